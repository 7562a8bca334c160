#include "wave/window/gui/DialogFramePlacing.h"
#include "wave/window/gui/FramePlacingSteps.h"

#include "platform/qt/FrameMarginsWait.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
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

QRect TitleBarButtons(const QRect& frame, const QMargins& margins)
{
    if (margins.top() <= 0 || frame.isEmpty())
        return {};
    const int width = std::min(frame.width(), 3 * margins.top());
    return {frame.left() + frame.width() - width, frame.top(), width, margins.top()};
}

QRect FrameOffTitleBarButtons(const QRect& area, const QRect& frame, const QRect& buttons, int leastHeight)
{
    if (buttons.isEmpty() || !frame.intersects(buttons))
        return frame;
    // Below the bar, whole.
    const int top = std::max(area.top(), buttons.top() + buttons.height());
    const int room = area.top() + area.height() - top;
    if (frame.height() <= room)
        return {frame.left(), top, frame.width(), frame.height()};
    // Left of the buttons, whole.
    const int left = buttons.left() - frame.width();
    if (left >= area.left())
        return {left, frame.top(), frame.width(), frame.height()};
    // Below the bar, cut to the room there.
    return room >= std::max(leastHeight, 1) ? QRect(frame.left(), top, frame.width(), room) : frame;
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

// ---------------------------------------------------------------- the steps

QRect PlacingArea(const QScreen& screen)
{
    const QRect area = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    return ratio == std::floor(ratio) ? area : area.adjusted(1, 1, -1, -1);
}

namespace {

QRect DialogFramePlacingArea(const QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    return screen ? PlacingArea(*screen) : QRect();
}

} // namespace

QMargins WindowFrameMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    // Read while kwin_x11 reparents the window into a frame not sized yet, Qt
    // measures it against that frame: margins below zero are none known yet.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return QMargins();
    return margins;
}

// The margins the dialog's frame has, or is taken to have until it is framed:
// those of its owner's.
QMargins WindowFrameGuess(const QWidget& dialog)
{
    const QMargins own = WindowFrameMargins(dialog);
    if (!own.isNull())
        return own;
    const QWidget* owner = dialog.parentWidget();
    return owner ? WindowFrameMargins(*owner->window()) : QMargins();
}

std::vector<ScreenArea> ScreenAreas()
{
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({screen->geometry(), PlacingArea(*screen)});
    return screens;
}

// The size Qt would give the window for the one asked: inside its own bounds.
QSize WindowSizeInBounds(const QWidget& dialog, const QSize& size)
{
    return size.boundedTo(dialog.maximumSize()).expandedTo(dialog.minimumSize());
}

namespace {

// The owner's title-bar buttons, where the owner is shown and framed; a
// pixel larger all round at a scale that is no whole number, where a frame
// put beside them may be rounded onto them (PlacingArea).
QRect OwnersTitleBarButtons(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return {};
    const QMargins margins = WindowFrameMargins(*owner);
    const QRect buttons = TitleBarButtons(owner->geometry().marginsAdded(margins), margins);
    const QScreen* screen = owner->screen();
    const bool whole = !screen || screen->devicePixelRatio() == std::floor(screen->devicePixelRatio());
    return whole || buttons.isEmpty() ? buttons : buttons.adjusted(-1, -1, 1, 1);
}

// The client area whose frame is kept off the owner's title-bar buttons.
QRect ClientOffOwnersTitleBarButtons(const QWidget& window, const QRect& area, const QRect& client,
                                     const QMargins& frame)
{
    const int least = window.minimumHeight() + frame.top() + frame.bottom();
    return FrameOffTitleBarButtons(area, client.marginsAdded(frame), OwnersTitleBarButtons(window), least)
        .marginsRemoved(frame);
}

} // namespace

// Where the client area goes for the frame's corner the rule gives, the
// dialog cut from the size wanted to the available area of the screen its
// frame lands on, less the frame. Cut, it is placed by the rule again and
// kept inside that area.
QRect ClientRectByCornerRule(const QWidget& dialog, const DialogCornerRule& rule, const QSize& wanted,
                            const QMargins& frame)
{
    const QPoint offset(frame.left(), frame.top());
    const QRect screenArea = DialogFramePlacingArea(dialog);
    const QSize framed = wanted.grownBy(frame);
    const QPoint corner = rule(screenArea, framed);
    const QRect area = AreaUnderFrame(ScreenAreas(), QRect(corner, framed), screenArea);
    const QSize fitted =
        WindowSizeInBounds(dialog, ClientSizeInsideArea(area, wanted, frame, dialog.minimumSize()));
    QRect client(corner + offset, fitted);
    if (fitted != wanted) {
        const QSize cut = fitted.grownBy(frame);
        client.moveTopLeft(FrameCornerInsideArea(area, rule(area, cut), cut) + offset);
    }
    return ClientOffOwnersTitleBarButtons(dialog, area, client, frame);
}

// Puts the client area at the rectangle in one request to the window system.
// Qt fills in a move with the size, and a resize with the place, that the
// window system last reported. While a window manager frames the window those
// may be stale: a resize alone took the window back to where it was mapped,
// over the place the window manager had just given it.
void SetClientRect(QWidget& dialog, const QRect& client)
{
    QWindow* window = dialog.isWindow() ? dialog.windowHandle() : nullptr;
    if (window && window->geometry() != client)
        window->setGeometry(client);
    if (dialog.geometry() != client)
        dialog.setGeometry(client);
}

// ---------------------------------------------------------------- the dialogs

namespace {

// The rule the window was last placed by, and where that put its frame's
// corner (or is to put it, while the placing waits for the frame).
class TDialogPlacingRule : public QObject {
public:
    explicit TDialogPlacingRule(QWidget& window) : QObject(&window) { setObjectName(Name); }

    static constexpr const char* Name = "DialogPlacingRule";
    DialogCornerRule Rule;
    QPoint Placed;
};

TDialogPlacingRule* DialogPlacingRuleOf(const QWidget& window)
{
    return dynamic_cast<TDialogPlacingRule*>(
        window.findChild<QObject*>(TDialogPlacingRule::Name, Qt::FindDirectChildrenOnly));
}

void KeepPlacingRule(QWidget& window, const DialogCornerRule& rule, const QPoint& placed)
{
    TDialogPlacingRule* kept = DialogPlacingRuleOf(window);
    if (!kept)
        kept = new TDialogPlacingRule(window);
    kept->Rule = rule;
    kept->Placed = placed;
}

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
                       const QSize& wanted, const QRect& asked, FramePlacingThen then)
        : QObject(&dialog), Dialog(dialog), Rule(std::move(rule)), Corner(corner), Client(client), Wanted(wanted),
          Asked(asked), Then(std::move(then))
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
    // The client area asked of the window system before the frame was known;
    // null when none was.
    const QRect& AskedBeforeFrame() const { return Asked; }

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
        const QMargins frame = WindowFrameMargins(Dialog);
        const bool early = !Exposed.hasExpired(FrameMarginsBoundMs);
        if (frame.isNull() && !Dialog.windowFlags().testFlag(Qt::FramelessWindowHint) && early)
            return LookAgain();
        if (!Used || *Used != frame) {
            Used = frame;
            Asked = QRect();
            // Cut by the frame it has now from the size the placing asked for.
            const QRect client = ClientRectByCornerRule(Dialog, Rule, Wanted, frame);
            Client = client.topLeft();
            Corner = Client - QPoint(frame.left(), frame.top());
            SetClientRect(Dialog, client);
            if (TDialogPlacingRule* kept = DialogPlacingRuleOf(Dialog))
                kept->Placed = Corner;
            if (FramePlacingThen then = std::exchange(Then, {}))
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
    QRect Asked;
    FramePlacingThen Then;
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

} // namespace

void PlaceFrameByRule(QWidget& dialog, DialogCornerRule rule, const QSize& size, FramePlacingThen then)
{
    const TDialogFramePlacer* waiting = DialogFramePlacingWaiting(dialog);
    const QRect askedBefore = waiting ? waiting->AskedBeforeFrame() : QRect();
    delete dialog.findChild<QObject*>(TDialogFramePlacer::Name, Qt::FindDirectChildrenOnly);
    const QMargins frame = WindowFrameGuess(dialog);
    const QSize wanted = WindowSizeInBounds(dialog, size);
    const QRect client = ClientRectByCornerRule(dialog, rule, wanted, frame);
    // A shown window that must be cut by a frame not known yet is left where
    // it is until framed: cut by no frame, it would cover the whole area, and
    // some window managers (mutter, metacity) take a client area the size of
    // the screen for a request to be full screen.
    const bool now = !frame.isNull() || client.size() == wanted || !dialog.isVisible();
    // The same place asked for again while the frame is awaited is not asked:
    // the window manager may have moved the window from it meanwhile to keep
    // the frame it gives inside the screen (openbox), and a report of that
    // move, handled once the window had gone back, hid from the toolkit that
    // it had: once framed the window was left off its place by the margins.
    if (now && askedBefore != client)
        SetClientRect(dialog, client);
    KeepPlacingRule(dialog, rule, client.topLeft() - QPoint(frame.left(), frame.top()));
    const QWindow* window = dialog.windowHandle();
    // Framed already: the frame is known, nothing to wait for.
    if (dialog.isVisible() && window && window->isExposed() && !frame.isNull() &&
        frame == WindowFrameMargins(dialog)) {
        if (then)
            then();
        return;
    }
    new TDialogFramePlacer(dialog, std::move(rule), client.topLeft() - QPoint(frame.left(), frame.top()),
                           now ? client.topLeft() : dialog.geometry().topLeft(), wanted,
                           now ? client : QRect(), std::move(then));
}

bool PlaceDialogAgainByItsRule(QWidget& dialog)
{
    const TDialogPlacingRule* kept = DialogPlacingRuleOf(dialog);
    if (!kept || !kept->Rule || DialogFrameCorner(dialog) != kept->Placed)
        return false;
    PlaceDialogFrame(dialog, kept->Rule);
    return true;
}

void KeepDialogNormal(QWidget& dialog)
{
    new TDialogNormalKeeper(dialog);
}

void PlaceDialogFrame(QWidget& dialog, DialogCornerRule rule)
{
    PlaceFrameByRule(dialog, std::move(rule), dialog.size());
}

void PlaceDialogAtMainFormEdges(QWidget& dialog)
{
    PlaceDialogFrame(dialog, [](const QRect& area, const QSize& frame) {
        return FrameCornerAtMainFormEdges(area, MainForm().GetMainFormRect(), frame);
    });
}

void LeaveFirstPlaceToRule(QWidget& dialog)
{
    // The toolkit centres only a dialog not moved yet.
    dialog.setAttribute(Qt::WA_Moved);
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
    const QRect fallback = ownerScreen ? PlacingArea(*ownerScreen) : QRect(corner, frame);
    return FrameCornerInsideArea(AreaUnderFrame(ScreenAreas(), QRect(corner, frame), fallback), corner,
                                 frame);
}

QPoint DialogFrameCorner(const QWidget& dialog)
{
    if (const TDialogFramePlacer* waiting = DialogFramePlacingWaiting(dialog))
        return waiting->WantedCorner();
    const QMargins frame = WindowFrameMargins(dialog);
    return dialog.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

bool DialogFrameFitsScreen(const QWidget& dialog)
{
    const QRect frame = dialog.geometry().marginsAdded(WindowFrameGuess(dialog));
    const QRect area = AreaUnderFrame(ScreenAreas(), frame, DialogFramePlacingArea(dialog));
    return area.contains(frame) && !frame.intersects(OwnersTitleBarButtons(dialog));
}
