#include "wave/window/gui/SizeHeldUntilMapped.h"

#include <QEvent>
#include <QLayout>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace {

// Only the window system's window is held: the widget keeps its own bounds,
// which are given back. It goes with the window system's window.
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
        // Given back at once, before a placing that waits for the expose asks.
        if (watched == &Handle && event->type() == QEvent::Expose && Handle.isExposed()) {
            Handle.removeEventFilter(this);
            Handle.setMinimumSize(Window.minimumSize());
            Handle.setMaximumSize(Window.maximumSize());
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
    // A layout first activated as the window is shown would set the widget's
    // bounds on the window again, over the held ones, before the map.
    if (QLayout* layout = window.layout())
        layout->activate();
    handle->setMinimumSize(size);
    handle->setMaximumSize(size);
    new TSizeHeldUntilMapped(window, *handle);
}
