#pragma once
#include <QtGui/qtguiglobal.h>

// The few X11 questions the program asks the window manager itself, over the
// toolkit's own connection. Only where the toolkit speaks X11.
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

struct TXcbReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};
// A reply, freed as xcb asks.
template <typename Reply>
using TXcbReply = std::unique_ptr<Reply, TXcbReplyFree>;

// The toolkit's connection; null off X11.
xcb_connection_t* XcbConnection();
// The atom of that name, made if need be; none when the server fails.
xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name);
// The root window of the window's screen; none for a window gone.
xcb_window_t XcbRoot(xcb_connection_t* connection, xcb_window_t window);
// The window's property of that type, read up to words 32-bit words; null
// when it is missing or of another type.
TXcbReply<xcb_get_property_reply_t> XcbProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property, xcb_atom_t type, uint32_t words);
// Whether the window manager lists the atom in the root's _NET_SUPPORTED.
bool XcbSupported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted);
#endif
