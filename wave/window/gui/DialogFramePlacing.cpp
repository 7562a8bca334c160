#include "wave/window/gui/DialogFramePlacing.h"

#include "platform/qt/FrameExtents.h"
#include "platform/qt/FrameMarginsWait.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

// ---------------------------------------------------------------- the arithmetic

QSize DialogFrameSize(const QSize& client, const QSize& frame, const QMargins& ownerFrame)
{
    return frame != client ? frame : client.grownBy(ownerFrame);
}

QPoint FrameCornerAtMainFormEdges(const QRect& area, const MainFormRect& main, const QSize& frame)
{
    const int left = std::max(area.left(), std::min(area.left() + area.width() - frame.width(), main.right));
    const int top = std::max(area.top(), std::min(area.top() + area.height() - frame.height(), main.bottom));
    return {left, top};
}

QPoint FrameCornerInsideArea(const QRect& area, const QPoint& corner, const QSize& frame)
{
    const int left = std::max(area.left(), std::min(corner.x(), area.left() + area.width() - frame.width()));
    const int top = std::max(area.top(), std::min(corner.y(), area.top() + area.height() - frame.height()));
    return {left, top};
}

QSize ClientSizeInsideArea(const QRect& area, const QSize& client, const QMargins& frame, const QSize& minimum)
{
    return client.boundedTo(area.size().shrunkBy(frame)).expandedTo(minimum);
}

QRect AreaUnderFrame(const std::vector<ScreenArea>& screens, const QRect& frame, const QRect& fallback)
{
    QRect area = fallback;
    long long most = 0;
    for (const ScreenArea& screen : screens) {
        const QRect common = screen.geometry.intersected(frame);
        const long long covered = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        if (covered > most) {
            most = covered;
            area = screen.available;
        }
    }
    return area;
}

QPoint DialogCornerAtMainFormEdges(const QRect& area, const MainFormRect& main, const QSize& client,
                                   const QSize& frame, const QMargins& ownerFrame)
{
    return FrameCornerAtMainFormEdges(area, main, DialogFrameSize(client, frame, ownerFrame));
}

// ---------------------------------------------------------------- the dialogs

namespace {

QMargins DialogFramePlacingMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The margins the dialog's frame has, or is taken to have until it is framed:
// those of its owner's.
QMargins DialogFramePlacingGuess(const QWidget& dialog)
{
    const QMargins own = DialogFramePlacingMargins(dialog);
    if (!own.isNull())
        return own;
    const QWidget* owner = dialog.parentWidget();
    return owner ? DialogFramePlacingMargins(*owner->window()) : QMargins();
}

std::vector<ScreenArea> DialogFramePlacingScreens()
{
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({screen->geometry(), screen->availableGeometry()});
    return screens;
}

QRect DialogFramePlacingArea(const QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The size Qt would give the window for the one asked: inside its own bounds.
QSize DialogFramePlacingBounded(const QWidget& dialog, const QSize& size)
{
    return size.boundedTo(dialog.maximumSize()).expandedTo(dialog.minimumSize());
}

// Where the client area goes for the frame's corner the rule gives, the
// dialog cut from the size wanted to the available area of the screen its
// frame lands on, less the frame. Cut, it is placed by the rule again and
// kept inside that area.
QRect DialogFramePlacingFit(const QWidget& dialog, const DialogCornerRule& rule, const QSize& wanted,
                            const QMargins& frame)
{
    const QPoint offset(frame.left(), frame.top());
    const QRect screenArea = DialogFramePlacingArea(dialog);
    const QSize framed = wanted.grownBy(frame);
    const QPoint corner = rule(screenArea, framed);
    const QRect area = AreaUnderFrame(DialogFramePlacingScreens(), QRect(corner, framed), screenArea);
    const QSize fitted =
        DialogFramePlacingBounded(dialog, ClientSizeInsideArea(area, wanted, frame, dialog.minimumSize()));
    if (fitted == wanted)
        return QRect(corner + offset, fitted);
    const QSize cut = fitted.grownBy(frame);
    return QRect(FrameCornerInsideArea(area, rule(area, cut), cut) + offset, fitted);
}

// Puts the client area at the rectangle in one request to the window system.
// Qt fills in a move with the size, and a resize with the place, that the
// window system last reported. While a window manager frames the window those
// may be stale: a resize alone took the window back to where it was mapped,
// over the place the window manager had just given it.
void DialogFramePlacingSet(QWidget& dialog, const QRect& client)
{
    QWindow* window = dialog.isWindow() ? dialog.windowHandle() : nullptr;
    if (window && window->geometry() != client)
        window->setGeometry(client);
    if (dialog.geometry() != client)
        dialog.setGeometry(client);
}

// What is done once the window stands at its place: maximise it, say.
using DialogFramePlacingThen = std::function<void()>;

// Waits until the window manager has framed the dialog (its window is then
// exposed, and its frame margins given) and places it by the rule again with
// the frame it got; then does what was to follow. It goes when done, when
// another placing replaces it, and when the program moved the dialog
// meanwhile: that place stands. A move or a resize the window system reports
// does not count: nobody drags a window before it is framed, a window manager
// may move it by its margins to keep the frame on the screen, and the size
// the window was mapped with may be reported as it is framed. The size to
// keep is the one the placing asked for; once framed, a resize by the user or
// the window manager stands. A window maximised or made full screen meanwhile
// is asked nothing: some window managers take any request for an end of it. A
// dialog hidden before it was framed keeps it waiting for the next show.
class TDialogFramePlacer : public QObject {
public:
    TDialogFramePlacer(QWidget& dialog, DialogCornerRule rule, const QPoint& corner, const QPoint& client,
                       const QSize& wanted, DialogFramePlacingThen then)
        : QObject(&dialog), Dialog(dialog), Rule(std::move(rule)), Corner(corner), Client(client), Wanted(wanted),
          Then(std::move(then))
    {
        setObjectName(Name);
        dialog.installEventFilter(this);
        Watch();
        // Shown already, it waits only for its margins.
        if (dialog.isVisible() && Window && Window->isExposed()) {
            StopWatching();
            Exposed.start();
            QMetaObject::invokeMethod(this, [this] { PlaceAgain(); }, Qt::QueuedConnection);
        }
    }

    static constexpr const char* Name = "DialogFramePlacer";
    bool Waiting() const { return !objectName().isEmpty(); }
    const QPoint& WantedCorner() const { return Corner; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Dialog && event->type() == QEvent::Hide) {
            // Hidden before it was framed, it still stands where it was
            // wanted: read back so, and placed once framed when shown again.
            StopWatching();
            Exposed.invalidate();
        } else if (watched == &Dialog && event->type() == QEvent::Show) {
            Watch();
        } else if (watched == &Dialog && event->type() == QEvent::Move && !event->spontaneous() &&
                   Dialog.geometry().topLeft() != Client) {
            // Moved by the program.
            Finish();
        } else if (watched == Window && event->type() == QEvent::Expose && Window->isExposed()) {
            // After the expose is handled, so that the move is not made inside it.
            StopWatching();
            Exposed.start();
            QMetaObject::invokeMethod(this, [this] { PlaceAgain(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch()
    {
        QWindow* window = Dialog.windowHandle();
        if (!window || window == Window)
            return;
        Window = window;
        window->installEventFilter(this);
    }

    void StopWatching()
    {
        if (Window)
            Window->removeEventFilter(this);
        Window = nullptr;
    }

    // Placed by no margins, or by the first of those fluxbox gives, the frame
    // would stand off its place by them: looked at for a while after the expose.
    void PlaceAgain()
    {
        // Moved by the program since it was exposed, or hidden: gone already,
        // or waiting for the next show.
        if (!Waiting() || !Exposed.isValid())
            return;
        if (Dialog.isMaximized() || Dialog.isFullScreen()) {
            Finish();
            return;
        }
        const QMargins frame = DialogFramePlacingMargins(Dialog);
        const bool early = !Exposed.hasExpired(FrameMarginsBoundMs);
        if (frame.isNull() && !Dialog.windowFlags().testFlag(Qt::FramelessWindowHint) && early)
            return LookAgain();
        if (!Used || *Used != frame) {
            Used = frame;
            // Cut by the frame it has now from the size the placing asked for.
            const QRect client = DialogFramePlacingFit(Dialog, Rule, Wanted, frame);
            Client = client.topLeft();
            Corner = Client - QPoint(frame.left(), frame.top());
            DialogFramePlacingSet(Dialog, client);
            if (DialogFramePlacingThen then = std::exchange(Then, {}))
                then();
        }
        // Some window managers (fluxbox) change the margins once more a
        // moment after they give them: looked at until the time is up.
        if (early && Waiting())
            return LookAgain();
        Finish();
    }

    void LookAgain() { QTimer::singleShot(FrameMarginsLookMs, this, [this] { PlaceAgain(); }); }

    // Found no more, gone at the next turn of the event loop.
    void Finish()
    {
        setObjectName(QString());
        Dialog.removeEventFilter(this);
        StopWatching();
        deleteLater();
    }

    QWidget& Dialog;
    QWindow* Window = nullptr;
    DialogCornerRule Rule;
    QPoint Corner;
    // Where the client area was put.
    QPoint Client;
    // The size the program asked for, before it was cut to the screen.
    QSize Wanted;
    DialogFramePlacingThen Then;
    // Since the window was exposed; not valid while it waits for that.
    QElapsedTimer Exposed;
    // The margins it was last placed by once exposed.
    std::optional<QMargins> Used;
};

TDialogFramePlacer* DialogFramePlacingWaiting(const QWidget& dialog)
{
    auto* placer = dynamic_cast<TDialogFramePlacer*>(
        dialog.findChild<QObject*>(TDialogFramePlacer::Name, Qt::FindDirectChildrenOnly));
    return placer && placer->Waiting() ? placer : nullptr;
}

// Takes the dialog out of a maximised or full-screen state once the event
// that reported it is handled.
class TDialogNormalKeeper : public QObject {
public:
    explicit TDialogNormalKeeper(QWidget& dialog) : QObject(&dialog), Dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Dialog && event->type() == QEvent::WindowStateChange && Unwanted())
            QMetaObject::invokeMethod(this, [this] { TakeOut(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr Qt::WindowStates UnwantedStates = Qt::WindowMaximized | Qt::WindowFullScreen;
    bool Unwanted() const { return (Dialog.windowState() & UnwantedStates) != 0; }

    void TakeOut()
    {
        if (Unwanted())
            Dialog.setWindowState(Dialog.windowState() & ~UnwantedStates);
    }

    QWidget& Dialog;
};

// Places the window by the rule at the size asked for, and again once framed;
// then does what is to follow.
void DialogFramePlacingStart(QWidget& dialog, DialogCornerRule rule, const QSize& size,
                             DialogFramePlacingThen then = {})
{
    delete dialog.findChild<QObject*>(TDialogFramePlacer::Name, Qt::FindDirectChildrenOnly);
    const QMargins frame = DialogFramePlacingGuess(dialog);
    const QSize wanted = DialogFramePlacingBounded(dialog, size);
    const QRect client = DialogFramePlacingFit(dialog, rule, wanted, frame);
    // A shown window that must be cut by a frame not known yet is left where
    // it is until framed: cut by no frame, it would cover the whole area, and
    // some window managers (mutter, metacity) take a client area the size of
    // the screen for a request to be full screen.
    const bool now = !frame.isNull() || client.size() == wanted || !dialog.isVisible();
    if (now)
        DialogFramePlacingSet(dialog, client);
    const QWindow* window = dialog.windowHandle();
    // Framed already: the frame is known, nothing to wait for.
    if (dialog.isVisible() && window && window->isExposed() && !frame.isNull() &&
        frame == DialogFramePlacingMargins(dialog)) {
        if (then)
            then();
        return;
    }
    new TDialogFramePlacer(dialog, std::move(rule), client.topLeft() - QPoint(frame.left(), frame.top()),
                           now ? client.topLeft() : dialog.geometry().topLeft(), wanted, std::move(then));
}

// The rule of a top-level window placed by its client area: the frame's
// corner by the margins it has now, none until framed, as the first placing
// guesses for a window without an owner.
DialogCornerRule DialogFramePlacingClientRule(QWidget& window, const QPoint& client)
{
    return [&window, client](const QRect&, const QSize& frame) {
        const QMargins margins = DialogFramePlacingMargins(window);
        return DialogFrameCornerOnScreen(window, client - QPoint(margins.left(), margins.top()), frame);
    };
}

// A window mapped maximised: taken out of maximised, the window manager
// brings it back to the place it was mapped at, or to one of its own: icewm
// leaves it at the maximised place, kwin_x11 brings one that covered the area
// back at a size of its own, and a place put by no frame, where none was
// known before the map, may have the title bar above the screen (fluxbox).
// The first time the window manager takes the window out of maximised, the
// window is placed at its normal rectangle by the frame it has then, unless
// it stands there already. A state the program asks for meanwhile ends the
// wait.
class TDialogFramePlacingComeBack : public QObject {
public:
    TDialogFramePlacingComeBack(QWidget& window, const QRect& normal) : QObject(&window), Window(window), Normal(normal)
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
            DialogFramePlacingFit(Window, DialogFramePlacingClientRule(Window, Normal.topLeft()),
                                  DialogFramePlacingBounded(Window, Normal.size()), DialogFramePlacingGuess(Window));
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

// The window put at its normal place by no frame and mapped maximised: the
// window manager gives no frame before the map, and shows the window
// maximised from its map on all the same.
void DialogFramePlacingShowUnframed(QWidget& window, const QRect& normal)
{
    const QSize wanted = DialogFramePlacingBounded(window, normal.size());
    DialogFramePlacingSet(window, DialogFramePlacingFit(window, DialogFramePlacingClientRule(window, normal.topLeft()),
                                                        wanted, QMargins()));
    window.showMaximized();
    new TDialogFramePlacingComeBack(window, normal);
}

// Shows a window never shown yet maximised, its normal place put by the
// frame margins its window manager was asked for before the map, once they
// are given; what follows is done at the next turn of the event loop. Given
// none within the wait, the window is only shown, as where nothing is known
// of frames. It goes when done, and without showing the window when the
// window was shown, hidden or closed meanwhile.
class TDialogFramePlacingShow : public QObject {
public:
    TDialogFramePlacingShow(QWidget& window, const QRect& normal, DialogFramePlacingThen shown)
        : QObject(&window), Window(window), Normal(normal), Shown(std::move(shown))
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
        if (Asked.hasExpired(FrameMarginsBoundMs)) {
            Window.removeEventFilter(this);
            Window.show();
            return Done();
        }
        QTimer::singleShot(FrameMarginsLookMs, this, [this] { Look(); });
    }

    // Placed by the frame and maximised before it is mapped: the window
    // manager maps it so.
    void Show(const QMargins& frame)
    {
        Window.removeEventFilter(this);
        const QPoint corner = Normal.topLeft() - QPoint(frame.left(), frame.top());
        const DialogCornerRule rule = [this, corner](const QRect&, const QSize& framed) {
            return DialogFrameCornerOnScreen(Window, corner, framed);
        };
        const QSize wanted = DialogFramePlacingBounded(Window, Normal.size());
        DialogFramePlacingSet(Window, DialogFramePlacingFit(Window, rule, wanted, frame));
        Window.showMaximized();
        new TDialogFramePlacingComeBack(Window, Normal);
        Done();
    }

    void Done()
    {
        if (DialogFramePlacingThen shown = std::exchange(Shown, {}))
            QMetaObject::invokeMethod(&Window, std::move(shown), Qt::QueuedConnection);
        deleteLater();
    }

    QWidget& Window;
    const QRect Normal;
    DialogFramePlacingThen Shown;
    // Since the window manager was asked.
    QElapsedTimer Asked;
};

} // namespace

void KeepDialogNormal(QWidget& dialog)
{
    new TDialogNormalKeeper(dialog);
}

void PlaceDialogFrame(QWidget& dialog, DialogCornerRule rule)
{
    DialogFramePlacingStart(dialog, std::move(rule), dialog.size());
}

void PlaceDialogAtMainFormEdges(QWidget& dialog)
{
    PlaceDialogFrame(dialog, [](const QRect& area, const QSize& frame) {
        return FrameCornerAtMainFormEdges(area, MainForm().GetMainFormRect(), frame);
    });
}

void PlaceDialogFrameAt(QWidget& dialog, const QPoint& corner)
{
    PlaceDialogFrame(dialog, [&dialog, corner](const QRect&, const QSize& frame) {
        return DialogFrameCornerOnScreen(dialog, corner, frame);
    });
}

QPoint DialogFrameCornerOnScreen(const QWidget& dialog, const QPoint& corner, const QSize& frame)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : &dialog;
    const QScreen* ownerScreen = owner->screen();
    const QRect fallback = ownerScreen ? ownerScreen->availableGeometry() : QRect(corner, frame);
    return FrameCornerInsideArea(AreaUnderFrame(DialogFramePlacingScreens(), QRect(corner, frame), fallback), corner,
                                 frame);
}

void PlaceWindowOnScreen(QWidget& window, const QRect& client)
{
    DialogFramePlacingStart(window, DialogFramePlacingClientRule(window, client.topLeft()), client.size());
}

void PlaceWindowMaximised(QWidget& window, const QRect& normal)
{
    // The placer that runs it is the window's own child.
    DialogFramePlacingStart(window, DialogFramePlacingClientRule(window, normal.topLeft()), normal.size(),
                            [&window] { window.showMaximized(); });
}

void ShowWindowMaximised(QWidget& window, const QRect& normal, std::function<void()> shown)
{
    window.winId();
    switch (RequestFrameExtents(*window.windowHandle())) {
    case FrameExtentsRequest::Asked:
        new TDialogFramePlacingShow(window, normal, std::move(shown));
        return;
    case FrameExtentsRequest::AfterMap:
        DialogFramePlacingShowUnframed(window, normal);
        break;
    case FrameExtentsRequest::Unknown:
        window.show();
        break;
    }
    if (shown)
        QMetaObject::invokeMethod(&window, std::move(shown), Qt::QueuedConnection);
}

QPoint DialogFrameCorner(const QWidget& dialog)
{
    if (const TDialogFramePlacer* waiting = DialogFramePlacingWaiting(dialog))
        return waiting->WantedCorner();
    const QMargins frame = DialogFramePlacingMargins(dialog);
    return dialog.geometry().topLeft() - QPoint(frame.left(), frame.top());
}
