#include "wave/window/gui/SizeHeldUntilMapped.h"

#include <QEvent>
#include <QLayout>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace {

// The widget itself is held, and not only its window system's window: a
// change of its least size before the map (a project's documents opening
// bring their kinds' tool bars) would write the widget's bounds to the window
// system again, and the window manager would find the window resizable when
// it maps it. It goes with the window system's window.
class TSizeHeldUntilMapped : public QObject {
public:
    TSizeHeldUntilMapped(QWidget& window, QWindow& handle) : QObject(&handle), Window(window), Handle(handle)
    {
        handle.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Exposed, it is mapped: the window manager has decided on its state.
        // Given back at once, before a placing that waits for the expose asks:
        // as bounds of no size of its own, so that its layout gives the least
        // size again.
        if (watched == &Handle && event->type() == QEvent::Expose && Handle.isExposed()) {
            Handle.removeEventFilter(this);
            Window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            Window.setMinimumSize(0, 0);
            if (QLayout* layout = Window.layout()) {
                layout->invalidate();
                layout->activate();
            }
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& Window;
    QWindow& Handle;
};

} // namespace

void HoldSizeUntilMapped(QWidget& window, const QSize& size)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    window.setMinimumSize(size);
    window.setMaximumSize(size);
    new TSizeHeldUntilMapped(window, *handle);
}
