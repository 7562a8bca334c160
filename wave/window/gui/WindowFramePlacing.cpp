#include "wave/window/gui/WindowFramePlacing.h"

#include "wave/window/gui/FramePlacingSteps.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

DialogCornerRule ClientCornerRule(QWidget& window, const QPoint& client)
{
    return [&window, client](const QRect&, const QSize& frame) {
        const QMargins margins = WindowFrameMargins(window);
        return DialogFrameCornerOnScreen(window, client - QPoint(margins.left(), margins.top()), frame);
    };
}

namespace {

// A window mapped maximised: taken out of maximised, the window manager
// brings it back to the place it was mapped at, or to one of its own: icewm
// leaves it at the maximised place, kwin_x11 brings one that covered the area
// back at a size of its own, and a place put by no frame, where none was
// known before the map, may have the title bar above the screen (fluxbox).
// The first time the window manager takes the window out of maximised, the
// window is placed at its normal rectangle by the frame it has then, unless
// it stands there already. A state the program asks for meanwhile ends the
// wait.
class TWindowComeBack : public QObject {
public:
    TWindowComeBack(QWidget& window, const QRect& normal) : QObject(&window), Window(window), Normal(normal)
    {
        Quiet.setSingleShot(true);
        Quiet.setInterval(QuietMs);
        connect(&Quiet, &QTimer::timeout, this, [this] { Look(); });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool state = type == QEvent::WindowStateChange;
        if (watched == &Window && state && !event->spontaneous())
            Finish();
        else if (watched == &Window && event->spontaneous() && (state || type == QEvent::Move || type == QEvent::Resize))
            Follow(state);
        return QObject::eventFilter(watched, event);
    }

private:
    // The window manager reports the way back in steps, its margins among
    // them, in an order of its own: the state first, then the maximised size
    // at the normal place, then the normal margins and size (openbox); the
    // state, then the place (kwin_x11); the place in steps, then the state
    // (fluxbox). The window is looked at once the window manager has reported
    // nothing for this long.
    static constexpr int QuietMs = 150;

    // The window manager reported a state or a place.
    void Follow(bool state)
    {
        if (!IsNormal()) {
            Back = false;
            Quiet.stop();
            return;
        }
        Back = Back || state;
        if (Back)
            Quiet.start();
    }

    void Look()
    {
        if (!IsNormal())
            return;
        // Where PlaceWindowOnScreen puts it by the frame it has now.
        const QRect placed =
            ClientRectByCornerRule(Window, ClientCornerRule(Window, Normal.topLeft()),
                                  WindowSizeInBounds(Window, Normal.size()), WindowFrameGuess(Window));
        if (Window.geometry() != placed)
            PlaceWindowOnScreen(Window, Normal);
        Finish();
    }

    bool IsNormal() const
    {
        return (Window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) == 0;
    }

    void Finish()
    {
        Quiet.stop();
        Window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& Window;
    const QRect Normal;
    // Taken out of maximised by the window manager.
    bool Back = false;
    QTimer Quiet;
};

} // namespace

void PlaceWindowOnScreen(QWidget& window, const QRect& client)
{
    PlaceFrameByRule(window, ClientCornerRule(window, client.topLeft()), client.size());
}

void PlaceWindowMaximised(QWidget& window, const QRect& normal)
{
    // The placer that runs it is the window's own child.
    PlaceFrameByRule(window, ClientCornerRule(window, normal.topLeft()), normal.size(),
                     [&window] { window.showMaximized(); });
}

void BringBackFromMaximised(QWidget& window, const QRect& normal)
{
    new TWindowComeBack(window, normal);
}
