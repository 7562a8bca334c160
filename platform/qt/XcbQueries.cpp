/*
 * Wraps the few xcb round trips the program needs. Each one sends a request on the toolkit's
 * connection and blocks for its reply, which TXcbReply frees. XcbSupported builds on XcbAtom and
 * XcbProperty to read the root's _NET_SUPPORTED list.
 */
#include "platform/qt/XcbQueries.h"

#if QT_CONFIG(xcb)
#include <QGuiApplication>

#include <cstring>

xcb_connection_t* XcbConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name)
{
    const TXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t XcbRoot(xcb_connection_t* connection, xcb_window_t window)
{
    const TXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

TXcbReply<xcb_get_property_reply_t> XcbProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property, xcb_atom_t type, uint32_t words)
{
    TXcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, words), nullptr));
    // A property of another type comes back with its actual type and no value, so it is treated as
    // missing.
    return reply && reply->type == type ? std::move(reply) : nullptr;
}

bool XcbSupported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted)
{
    // The _NET_SUPPORTED atom is interned once per connection and kept; a different connection
    // interns it again.
    static xcb_connection_t* known = nullptr;
    static xcb_atom_t supported = XCB_ATOM_NONE;
    if (known != connection) {
        known = connection;
        supported = XcbAtom(connection, "_NET_SUPPORTED");
    }
    // At most 4096 atoms of the list are read; any listed past them are not seen.
    const auto reply = XcbProperty(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, and at format 32 each atom takes 4, so 40 bytes hold 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int n = 0; n < count; ++n)
        if (listed[n] == wanted)
            return true;
    return false;
}
#endif
