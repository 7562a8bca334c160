#include "shell/gui/workarounds/ActivationAfterWindowManager.h"

#include "foundation/gui/FieldReturn.h"
#include "platform/qt/XcbQueries.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

#if QT_CONFIG(xcb)

// The window the window manager says is the active one; none when it says none.
xcb_window_t ActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t active)
{
    const auto reply = XcbProperty(connection, root, active, XCB_ATOM_WINDOW, 1);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The window that has the keyboard, as the X server has it now.
xcb_window_t FocusWindow(xcb_connection_t* connection)
{
    const TXcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply ? reply->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether the X window is a shown window of the program's own.
bool ShownWindowOfOurs(xcb_window_t window)
{
    for (QWindow* each : QGuiApplication::topLevelWindows())
        if (each->isVisible() && each->handle() && static_cast<xcb_window_t>(each->winId()) == window)
            return true;
    return false;
}

// One window to activate at a time: a later return replaces an earlier one.
// Waiting for the window manager: its active window (the root's
// _NET_ACTIVE_WINDOW) is one of the program's shown windows, the box gone,
// or the one to activate, and has the keyboard (the X server's focus, looked
// at again as it moves). Then the time: an empty change of a property of
// the window, whose notice carries the X server's time, later than every
// change of the focus made before. The wait ends at a press or a key of the
// user's own, who is doing something else then.
class TActivationAfterWindowManager : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TActivationAfterWindowManager(QObject& owner) : QObject(&owner)
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        SetWindowReactivation([this](QWidget& window) { Activate(window); });
    }

    ~TActivationAfterWindowManager() override
    {
        SetWindowReactivation({});
        qApp->removeNativeEventFilter(this);
    }

    TActivationAfterWindowManager(const TActivationAfterWindowManager&) = delete;
    TActivationAfterWindowManager& operator=(const TActivationAfterWindowManager&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (step == TStep::None || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (step == TStep::WindowManager && (event->response_type & 0x7f) == XCB_FOCUS_IN) {
            WindowManagerChose();
            return false;
        }
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (step == TStep::WindowManager && notice->window == root && notice->atom == netActiveWindow)
            WindowManagerChose();
        else if (step == TStep::Time && notice->window == window && notice->atom == timeProperty)
            Ask(notice->time);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress: step = TStep::None; break;
        case QEvent::WindowActivate:
            if (watched == target)
                step = TStep::None;
            break;
        default: break;
        }
        return false;
    }

private:
    enum class TStep { None, WindowManager, Time };

    void Activate(QWidget& widget)
    {
        connection = XcbConnection();
        if (!connection || !widget.windowHandle()) {
            widget.activateWindow();
            return;
        }
        target = &widget;
        window = static_cast<xcb_window_t>(widget.winId());
        root = XcbRoot(connection, window);
        netActiveWindow = XcbAtom(connection, "_NET_ACTIVE_WINDOW");
        timeProperty = XcbAtom(connection, "_QUARBEL_ACTIVATION_TIME");
        if (root == XCB_WINDOW_NONE || !XcbSupported(connection, root, netActiveWindow)) {
            step = TStep::None;
            widget.activateWindow();
            return;
        }
        step = TStep::WindowManager;
        WindowManagerChose();
    }

    void WindowManagerChose()
    {
        const xcb_window_t active = ActiveWindow(connection, root, netActiveWindow);
        // No choice while the keyboard is elsewhere: as the box closes xfwm4
        // names the dialog, then gives the keyboard to the box's owner, at a
        // later time than one taken between the two.
        if (FocusWindow(connection) != active)
            return;
        if (active == window) {
            // Its choice: the toolkit hears of it.
            step = TStep::None;
            return;
        }
        // The box still, none yet, or one not the program's: it has not chosen.
        if (!ShownWindowOfOurs(active))
            return;
        activeBefore = active;
        step = TStep::Time;
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, timeProperty, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
    }

    void Ask(xcb_timestamp_t time)
    {
        step = TStep::None;
        if (!target)
            return;
        // As an application asks, for the user's act: the box closed.
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = netActiveWindow;
        request.data.data32[0] = 1;
        request.data.data32[1] = time;
        request.data.data32[2] = activeBefore;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection);
    }

    TStep step = TStep::None;
    QPointer<QWidget> target;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_window_t activeBefore = XCB_WINDOW_NONE;
    xcb_atom_t netActiveWindow = XCB_ATOM_NONE;
    xcb_atom_t timeProperty = XCB_ATOM_NONE;
};

#endif

} // namespace

void ActivateAfterWindowManager(QObject& owner)
{
#if QT_CONFIG(xcb)
    new TActivationAfterWindowManager(owner);
#else
    Q_UNUSED(owner);
#endif
}
