#include "platform/qt/ShownPart.h"

#include <QWidget>

QRect ShownPart(const QWidget& widget)
{
    QRect shown = widget.rect();
    // Where the widget's origin lies in the coordinates of each parent in turn.
    QPoint origin(0, 0);
    for (const QWidget* each = &widget; !each->isWindow() && each->parentWidget(); each = each->parentWidget()) {
        origin += each->pos();
        shown &= each->parentWidget()->rect().translated(-origin);
    }
    return shown;
}
