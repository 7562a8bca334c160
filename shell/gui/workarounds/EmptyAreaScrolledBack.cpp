#include "shell/gui/workarounds/EmptyAreaScrolledBack.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace {

// Watches the area's view, of which its windows are children. A closed
// window is hidden at once, and goes from the view only later.
class TEmptyAreaScrolledBack : public QObject {
public:
    explicit TEmptyAreaScrolledBack(QMdiArea& area) : QObject(&area), Area(area), View(*area.viewport())
    {
        View.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Asked nothing of the area on the way: the view's events come while it goes.
        if (event->type() != QEvent::ChildAdded || watched != &View)
            return false;
        auto* added = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child());
        if (!added || ShowsAnotherWindow(*added))
            return false;
        // The start lies in every range the area gives: the view holds it.
        Area.horizontalScrollBar()->setValue(0);
        Area.verticalScrollBar()->setValue(0);
        return false;
    }

private:
    bool ShowsAnotherWindow(const QMdiSubWindow& added) const
    {
        for (const QMdiSubWindow* each : View.findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly))
            if (each != &added && !each->isHidden())
                return true;
        return false;
    }

    QMdiArea& Area;
    QWidget& View;
};

} // namespace

void ScrollEmptyAreaBack(QMdiArea& area)
{
    new TEmptyAreaScrolledBack(area);
}
