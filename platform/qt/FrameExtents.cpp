#include "platform/qt/FrameExtents.h"

#include "platform/qt/XcbQueries.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstring>
#include <string>

#if QT_CONFIG(xcb)
namespace {

// The atoms of one connection, asked for once.
struct TFrameAtoms {
    xcb_atom_t request, extents, check, name, utf8;
};

const TFrameAtoms& FrameAtoms(xcb_connection_t* connection)
{
    static xcb_connection_t* known = nullptr;
    static TFrameAtoms atoms{};
    if (known != connection) {
        known = connection;
        const auto atom = [connection](const char* name) { return XcbAtom(connection, name); };
        atoms = {atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS"),
                 atom("_NET_SUPPORTING_WM_CHECK"), atom("_NET_WM_NAME"), atom("UTF8_STRING")};
    }
    return atoms;
}

std::string FrameExtentsManager(xcb_connection_t* connection, xcb_window_t root, const TFrameAtoms& atoms)
{
    const auto check = XcbProperty(connection, root, atoms.check, XCB_ATOM_WINDOW, 1);
    if (!check || xcb_get_property_value_length(check.get()) != 4)
        return {};
    const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const auto name = XcbProperty(connection, manager, atoms.name, atoms.utf8, 64);
    return name ? std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                              static_cast<size_t>(xcb_get_property_value_length(name.get())))
                : std::string();
}

// Whether the window manager gives the margins of a window not mapped yet
// when asked. Measured with an unmapped window asking once, and waiting 2 s:
// openbox, xfwm4 and icewm answer within 15 ms, metacity and mutter within
// 170 ms; kwin_x11 (5.27) does not list the request in _NET_SUPPORTED and
// gives the margins 0.1 s after the map; fluxbox (1.3.5) lists it but answers
// none, whatever the event mask of the request, and gives the margins 20 to
// 50 ms after the map. Asked, fluxbox would only keep the window from showing
// until the wait is up.
bool FrameExtentsBeforeMap(xcb_connection_t* connection, xcb_window_t root, const TFrameAtoms& atoms)
{
    return XcbSupported(connection, root, atoms.request) && XcbSupported(connection, root, atoms.extents) &&
           FrameExtentsManager(connection, root, atoms) != "Fluxbox";
}

} // namespace
#endif

namespace {

// The name the window manager of the window's screen gives itself; empty off X11.
std::string WindowManagerName(const QWindow& window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = XcbConnection();
    const xcb_window_t root =
        connection && window.handle() ? XcbRoot(connection, static_cast<xcb_window_t>(window.winId()))
                                      : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return {};
    return FrameExtentsManager(connection, root, FrameAtoms(connection));
#else
    Q_UNUSED(window);
    return {};
#endif
}

} // namespace

bool MaximisesLargeWindowAtMap(const QWindow& window, const QSize& client, const QRect& area)
{
    // Measured with windows mapped at the size of the area, a pixel narrower
    // and shorter, and at 90% of it; kwin_x11 also with a frame a pixel short
    // of the area, which it maps as it is.
    const std::string name = WindowManagerName(window);
    if (name == "KWin")
        return qint64{client.width()} * 4 > qint64{area.width()} * 3 ||
               qint64{client.height()} * 4 > qint64{area.height()} * 3;
    return name == "Xfwm4" || name == "Mutter" || name == "GNOME Shell";
}

bool LaysOutTitleBarButtonsOnlyBySize(const QWindow& window)
{
    return WindowManagerName(window) == "KWin";
}

FrameExtentsRequest RequestFrameExtents(QWindow& window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = XcbConnection();
    if (!connection)
        return FrameExtentsRequest::Unknown;
    const TFrameAtoms& atoms = FrameAtoms(connection);
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = XcbRoot(connection, id);
    if (root == XCB_WINDOW_NONE)
        return FrameExtentsRequest::Unknown;
    if (!FrameExtentsBeforeMap(connection, root, atoms))
        return FrameExtentsRequest::AfterMap;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atoms.request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return FrameExtentsRequest::Asked;
#else
    Q_UNUSED(window);
    return FrameExtentsRequest::Unknown;
#endif
}

std::optional<QMargins> FrameExtents(const QWindow& window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = XcbConnection();
    if (!connection || !window.handle())
        return std::nullopt;
    const auto reply = XcbProperty(connection, static_cast<xcb_window_t>(window.winId()),
                                FrameAtoms(connection).extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}
