#include "wave/window/gui/WindowStartShowing.h"

#include "platform/qt/FrameExtents.h"
#include "platform/qt/FrameMarginsWait.h"
#include "wave/window/gui/FramePlacingSteps.h"
#include "wave/window/gui/NormalGeometryKeeper.h"
#include "wave/window/gui/SizeHeldUntilMapped.h"
#include "wave/window/gui/WindowFramePlacing.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

// Where the client area goes for the frame's corner at the client's place
// less the margins.
QRect WindowStartClientRect(QWidget& window, const QRect& client, const QMargins& frame)
{
    const QPoint corner = client.topLeft() - QPoint(frame.left(), frame.top());
    const DialogCornerRule rule = [&window, corner](const QRect&, const QSize& framed) {
        return DialogFrameCornerOnScreen(window, corner, framed);
    };
    return ClientRectByCornerRule(window, rule, WindowSizeInBounds(window, client.size()), frame);
}

// The available area of the screen the place falls on: where the window
// stands maximised.
QRect WindowStartArea(const QRect& place)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return AreaUnderFrame(ScreenAreas(), place, primary ? primary->availableGeometry() : place);
}

// Shown at its place. Where the window manager may take it for one that
// wants the whole screen and maximise it (SizeHeldUntilMapped.h), it is mapped
// with its size held: a window stored normal stays so, whatever the margins,
// known or not, add to its size. Elsewhere it is mapped as a window that can
// be resized, as it stays: held, it has no maximise button until it is given
// its bounds back.
void WindowStartShowAt(QWidget& window, const QRect& client)
{
    SetClientRect(window, client);
    if (const QWindow* handle = window.windowHandle();
        handle && MaximisesLargeWindowAtMap(*handle, client.size(), WindowStartArea(client)))
        HoldSizeUntilMapped(window, client.size());
    window.show();
}

// A window manager that gives the frame margins only after the map. A normal
// window is mapped at its place by no frame. Where its frame then does not
// fit the area, the placing that follows cuts it once framed: fluxbox showed
// a window larger than the screen with its title bar above it for 20 ms,
// the one step that no frame known before the map can spare (the program
// shows no other window before its main one to learn the margins from).
// kwin_x11 maps every window's frame at the screen's corner and moves it to
// its place 20 to 50 ms later: there only the size is right from the first
// frame, and only where the frame fits; one that does not is held at its size
// until mapped, so that kwin_x11 does not maximise it, and cut once framed. A maximised one is mapped at the place and size it has maximised:
// mapped at its normal place, kwin_x11 showed it unframed there at its
// normal size for up to 0.2 s, fluxbox for 30 ms, before maximising it. Its
// normal place is put once the window manager first takes it out of
// maximised, by the frame it has then.
void WindowStartUnframed(QWidget& window, const QRect& normal, bool maximised)
{
    const QRect placed = WindowStartClientRect(window, normal, QMargins());
    if (!maximised) {
        WindowStartShowAt(window, placed);
        return;
    }
    SetClientRect(window, WindowStartArea(placed));
    window.showMaximized();
    SetNormalGeometry(window, placed);
    BringBackFromMaximised(window, normal);
}

// Shows a window never shown yet at its place, or maximised, placed by the
// frame margins its window manager was asked for before the map, once they
// are given; what follows is done once Qt has them too. Given none within the
// wait, a normal window is placed by no frame, and a maximised one only shown,
// as where nothing is known of frames. It goes when done, and without showing
// the window when the window was shown, hidden or closed meanwhile.
class TWindowStartShowing : public QObject {
public:
    TWindowStartShowing(QWidget& window, const QRect& normal, bool maximised, FramePlacingThen shown)
        : QObject(&window), Window(window), Normal(normal), Maximised(maximised), Shown(std::move(shown))
    {
        window.installEventFilter(this);
        Asked.start();
        Look();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &Window && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Close)) {
            Window.removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Looked at until given, or for a while; meanwhile nothing of the program
    // is on the screen.
    void Look()
    {
        const QWindow* handle = Window.windowHandle();
        if (const std::optional<QMargins> frame = handle ? FrameExtents(*handle) : std::nullopt)
            return Show(*frame);
        // Given none, a normal window is put at its place by no frame, as
        // where none is known before the map.
        if (Asked.hasExpired(FrameMarginsBoundMs) && !Maximised)
            return Show(QMargins());
        if (Asked.hasExpired(FrameMarginsBoundMs)) {
            Window.removeEventFilter(this);
            Window.show();
            return Done();
        }
        QTimer::singleShot(FrameMarginsLookMs, this, [this] { Look(); });
    }

    // Placed by the frame before it is mapped, and maximised so: the window
    // manager maps it so.
    void Show(const QMargins& frame)
    {
        Window.removeEventFilter(this);
        const QRect client = WindowStartClientRect(Window, Normal, frame);
        if (Maximised) {
            SetClientRect(Window, client);
            Window.showMaximized();
            BringBackFromMaximised(Window, Normal);
        } else {
            WindowStartShowAt(Window, client);
        }
        Done();
    }

    // What follows reads the margins from Qt, which sees them only once its
    // event loop has handled their change: it waits until Qt has some where
    // the window manager states some, or for a while. (Placed again at once on
    // a busy machine, the main window was put by none, and xfwm4 moved its
    // frame off the screen's edge.)
    void Done()
    {
        const QWindow* handle = Window.windowHandle();
        const std::optional<QMargins> stated = handle ? FrameExtents(*handle) : std::nullopt;
        if (!Seen.isValid())
            Seen.start();
        if (Shown && stated && !stated->isNull() && handle->frameMargins().isNull() &&
            !Seen.hasExpired(FrameMarginsBoundMs)) {
            QTimer::singleShot(FrameMarginsLookMs, this, [this] { Done(); });
            return;
        }
        if (FramePlacingThen shown = std::exchange(Shown, {}))
            QMetaObject::invokeMethod(&Window, std::move(shown), Qt::QueuedConnection);
        deleteLater();
    }

    QWidget& Window;
    const QRect Normal;
    const bool Maximised;
    FramePlacingThen Shown;
    // Since the window manager was asked.
    QElapsedTimer Asked;
    // Since the window was shown.
    QElapsedTimer Seen;
};

void WindowStartShow(QWidget& window, const QRect& normal, bool maximised, std::function<void()> shown)
{
    window.winId();
    switch (RequestFrameExtents(*window.windowHandle())) {
    case FrameExtentsRequest::Asked:
        new TWindowStartShowing(window, normal, maximised, std::move(shown));
        return;
    case FrameExtentsRequest::AfterMap:
        WindowStartUnframed(window, normal, maximised);
        break;
    case FrameExtentsRequest::Unknown:
        window.show();
        break;
    }
    if (shown)
        QMetaObject::invokeMethod(&window, std::move(shown), Qt::QueuedConnection);
}

} // namespace

void ShowWindowAt(QWidget& window, const QRect& client, std::function<void()> shown)
{
    WindowStartShow(window, client, false, std::move(shown));
}

void ShowWindowMaximised(QWidget& window, const QRect& normal, std::function<void()> shown)
{
    WindowStartShow(window, normal, true, std::move(shown));
}
