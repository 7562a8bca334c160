#include "shell/gui/workarounds/CloseButtonWhenSizeFreed.h"

#include "platform/qt/FrameExtents.h"

#include <QEvent>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window's shows: one at a size it cannot leave is followed to its
// first expose, and looked at again once that expose has been handled, by
// which time what held it has given its bounds back.
class TCloseButtonWhenSizeFreed : public QObject {
public:
    explicit TCloseButtonWhenSizeFreed(QWidget& window) : QObject(&window), Window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent before the window is mapped: the window manager frames it as it is now.
        if (watched == &Window && event->type() == QEvent::Show && Held() && !Handle) {
            Handle = Window.windowHandle();
            if (Handle)
                Handle->installEventFilter(this);
        } else if (watched == Handle && event->type() == QEvent::Expose && Handle->isExposed()) {
            Handle->removeEventFilter(this);
            Handle = nullptr;
            QMetaObject::invokeMethod(this, [this] { LayOutButtonsAgain(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Held() const { return Window.minimumSize() == Window.maximumSize(); }

    // Two requests sent together: the window manager reads the bounds given
    // back first, then the change of width.
    void LayOutButtonsAgain()
    {
        const QWindow* handle = Window.windowHandle();
        if (!handle || !Window.isVisible() || Held() || Window.windowState() != Qt::WindowNoState ||
            !LaysOutTitleBarButtonsOnlyBySize(*handle))
            return;
        const QSize size = Window.size();
        const int other = size.width() > Window.minimumWidth() ? size.width() - 1 : size.width() + 1;
        if (other > Window.maximumWidth())
            return;
        Window.resize(other, size.height());
        Window.resize(size);
    }

    QWidget& Window;
    QPointer<QWindow> Handle;
};

} // namespace

void KeepCloseButtonWhenSizeFreed(QWidget& window)
{
    new TCloseButtonWhenSizeFreed(window);
}
