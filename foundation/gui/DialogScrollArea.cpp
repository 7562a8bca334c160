#include "foundation/gui/DialogScrollArea.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace {

// The least a cut dialog shows of its controls, in lines of its font.
constexpr int LeastLines = 8;

} // namespace

TDialogScrollArea::TDialogScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("DialogScrollArea");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Cut down where the screen is small, never grown past the controls.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto* controls = new QWidget;
    controls->setObjectName("DialogControls");
    setWidget(controls);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowFocused(now); });
}

QSize TDialogScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const QWidget* controls = widget();
    const QSize whole = controls ? controls->sizeHint().expandedTo(controls->minimumSizeHint()) : QSize();
    // As wide as the controls and the scroll bar they get when cut: only the height is cut.
    return whole + QSize(frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), frame);
}

QSize TDialogScrollArea::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    return {whole.width(), std::min(whole.height(), fontMetrics().height() * LeastLines)};
}

void TDialogScrollArea::ShowFocused(QWidget* focused)
{
    if (!focused || !widget() || !widget()->isAncestorOf(focused))
        return;
    // The whole control, not only a text cursor in it.
    const QRect control(focused->mapTo(widget(), QPoint(0, 0)), focused->size());
    ensureVisible(control.center().x(), control.center().y(), control.width() / 2 + 1, control.height() / 2 + 1);
}
