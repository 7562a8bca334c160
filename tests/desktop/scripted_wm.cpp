// A window manager of the tests' own, which does every time what real ones
// do only now and then. It draws no frame (the frame windows of two titles
// below stay empty): it says the frame's margins in _NET_FRAME_EXTENTS, as
// EWMH window managers do (Qt reads them there), and its work area leaves a
// panel of 30 pixels at the top of the screen. A window's client area stands
// where the window asked for it.
//
// The window's title, when it is shown, says what is done with it:
// - "Frame given late": shown without margins; they are given once the
//   window, shown, has asked for a place or size;
// - "Frame changed": shown with margins, which are changed once the window,
//   shown, has asked for a place or size, as fluxbox changes them;
// - "Busy": shown only once it has asked for another size meanwhile, as by a
//   window manager busy framing it: it gets that size but stays where it was
//   when it asked to be shown, and is told so;
// - "Margins stated before the map": its margins stated as soon as it asks
//   for them before the map, as xfwm4 and openbox do; then as any other;
// - "Seated late": put into a frame window of its own that stands where its
//   margins say, but with the client a row above its seat inside it; mapped
//   so. Only once told that the window was seen mapped does it seat the
//   client, the frame window standing still: what a busy fluxbox does tens of
//   milliseconds after the map;
// - "Frame moved late": as "Seated late", but it is the frame window that
//   first stands a row above its place, the client seated inside it, and is
//   moved there once told: a frame a user sees jump;
// - "Kept inside the work area": moved so that the frame it is to get lies
//   inside the work area, and told so, as openbox does as it frames a
//   window; given its margins and shown only once told that it was seen so.
//   A request for a place or size made meanwhile is held: the window is then
//   told again where it stands as it is shown, as openbox tells a window
//   more than once, and the request is granted at the next such word;
// - "Asked places listed": each place the window asks for before it is first
//   shown is added to its property _SCRIPTED_WM_ASKED (left and top, one
//   pair each); then as any other;
// - any other: shown with margins at once.
// It is told that a window was seen mapped by a client message to the root
// about the window, of the type _SCRIPTED_WM_SEEN_MAPPED: the tests send it
// once they have looked at the window, so that they are sure to see the
// window before the late step. A window of the script "Kept inside the work
// area" gets the property _SCRIPTED_WM_SEEN, the number of such words served.
// It lists the request for a frame's margins before the map
// (_NET_REQUEST_FRAME_EXTENTS) but answers it for no other window, as some
// window managers do. Every other request of a window is granted, and the
// window told where it stands.
// It runs until the X server ends.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Margins {
    long left, right, top, bottom;
};

// As _NET_FRAME_EXTENTS orders them: left, right, top, bottom.
constexpr Margins Given{4, 6, 21, 5};
constexpr Margins Changed{7, 3, 26, 8};
constexpr int PanelHeight = 30;

enum class Script { Plain, FrameGivenLate, FrameChanged, Busy, SeatedLate, FrameMovedLate, KeptInside };

struct Managed {
    Script script = Script::Plain;
    bool mapped = false;
    // The script's step after the window's first request once shown, done.
    bool stepped = false;
    // The frame window the window was put into, if any, and where the
    // window's outer corner stands on the screen once seated.
    Window frame = None;
    int left = 0, top = 0;
    // A request held until the window is seen (KeptInside).
    bool holding = false;
    XConfigureRequestEvent held{};
    // How many words that it was seen were served (KeptInside).
    long seen = 0;
};

Display* display;
Window root;
std::map<Window, Managed> windows;

Atom Intern(const char* name)
{
    return XInternAtom(display, name, False);
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    // A window may be gone before its request is served.
    return 0;
}

bool otherManager = false;
int NoteOtherManager(Display*, XErrorEvent*)
{
    otherManager = true;
    return 0;
}

std::string Title(Window window)
{
    XTextProperty property;
    std::string title;
    if (XGetTextProperty(display, window, &property, Intern("_NET_WM_NAME")) ||
        XGetWMName(display, window, &property)) {
        if (property.value)
            title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

Script ScriptOf(const std::string& title)
{
    if (title == "Frame given late")
        return Script::FrameGivenLate;
    if (title == "Frame changed")
        return Script::FrameChanged;
    if (title == "Busy")
        return Script::Busy;
    if (title == "Seated late")
        return Script::SeatedLate;
    if (title == "Frame moved late")
        return Script::FrameMovedLate;
    if (title == "Kept inside the work area")
        return Script::KeptInside;
    return Script::Plain;
}

void SetMargins(Window window, const Margins& margins)
{
    const long extents[] = {margins.left, margins.right, margins.top, margins.bottom};
    XChangeProperty(display, window, Intern("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(extents), 4);
}

void SetNormalState(Window window)
{
    const long state[] = {NormalState, None};
    XChangeProperty(display, window, Intern("WM_STATE"), Intern("WM_STATE"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
}

void Map(Window window, Managed& managed)
{
    SetNormalState(window);
    XMapWindow(display, window);
    managed.mapped = true;
}

// Tells the window where it stands, in the root's coordinates, as a window
// manager does after it has served or refused a request.
void Report(Window window)
{
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = None;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, root, -attributes.border_width, -attributes.border_width, &x, &y,
                               &child))
        return;
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = x;
    event.xconfigure.y = y;
    event.xconfigure.width = attributes.width;
    event.xconfigure.height = attributes.height;
    event.xconfigure.border_width = attributes.border_width;
    event.xconfigure.above = None;
    event.xconfigure.override_redirect = False;
    XSendEvent(display, window, False, StructureNotifyMask, &event);
}

// The width or height of a frame window that holds a window of that size and
// border with these margins.
unsigned Across(int size, int border, long before, long after)
{
    return static_cast<unsigned>(size + 2 * border + before + after);
}

// Puts the window into a frame window of its own that holds it with its
// margins, where the window stands now; a row off, as its script says; and
// shows both.
void Frame(Window window, Managed& managed)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    managed.left = attributes.x;
    managed.top = attributes.y;
    const int clientOff = managed.script == Script::SeatedLate ? 1 : 0;
    const int frameOff = managed.script == Script::FrameMovedLate ? 1 : 0;
    const int border = attributes.border_width;
    const int frameLeft = managed.left - static_cast<int>(Given.left);
    const int frameTop = managed.top - static_cast<int>(Given.top) - frameOff;
    managed.frame = XCreateSimpleWindow(display, root, frameLeft, frameTop,
                                        Across(attributes.width, border, Given.left, Given.right),
                                        Across(attributes.height, border, Given.top, Given.bottom), 0, 0, 0);
    // The window's own requests come here from now on, as they do to the root.
    XSelectInput(display, managed.frame, SubstructureRedirectMask | SubstructureNotifyMask);
    XAddToSaveSet(display, window);
    XReparentWindow(display, window, managed.frame, static_cast<int>(Given.left),
                    static_cast<int>(Given.top) - clientOff);
    SetMargins(window, Given);
    XMapWindow(display, window);
    XMapWindow(display, managed.frame);
    SetNormalState(window);
    managed.mapped = true;
}

// Takes a framed window's frame window to its place and the window to its
// seat inside it, moving only what stands elsewhere, and tells the window.
void Seat(Window window, const Managed& managed)
{
    XWindowAttributes client, frame;
    if (!XGetWindowAttributes(display, window, &client) || !XGetWindowAttributes(display, managed.frame, &frame))
        return;
    const int frameLeft = managed.left - static_cast<int>(Given.left);
    const int frameTop = managed.top - static_cast<int>(Given.top);
    if (frame.x != frameLeft || frame.y != frameTop)
        XMoveWindow(display, managed.frame, frameLeft, frameTop);
    if (client.x != Given.left || client.y != Given.top)
        XMoveWindow(display, window, static_cast<int>(Given.left), static_cast<int>(Given.top));
    Report(window);
}

// A framed window's request for a place, a size or a border: granted, the
// place in the root's coordinates; its frame window holds it with its
// margins, and it is seated.
void ConfigureFramed(const XConfigureRequestEvent& request, Managed& managed)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, request.window, &attributes))
        return;
    if (request.value_mask & CWX)
        managed.left = request.x;
    if (request.value_mask & CWY)
        managed.top = request.y;
    const int width = request.value_mask & CWWidth ? request.width : attributes.width;
    const int height = request.value_mask & CWHeight ? request.height : attributes.height;
    const int border = request.value_mask & CWBorderWidth ? request.border_width : attributes.border_width;
    XWindowChanges changes{};
    changes.width = width;
    changes.height = height;
    changes.border_width = border;
    XConfigureWindow(display, request.window, CWWidth | CWHeight | CWBorderWidth, &changes);
    XResizeWindow(display, managed.frame, Across(width, border, Given.left, Given.right),
                  Across(height, border, Given.top, Given.bottom));
    if ((request.value_mask & CWStackMode) && !(request.value_mask & CWSibling)) {
        changes.stack_mode = request.detail;
        XConfigureWindow(display, managed.frame, CWStackMode, &changes);
    }
    Seat(request.window, managed);
}

// Serves the request as asked, and tells the window where it stands.
void Grant(const XConfigureRequestEvent& request)
{
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;
    XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
    Report(request.window);
}

// Moves the window so that the frame it is to get lies inside the work area,
// and tells it.
void KeepInside(Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    const Screen* screen = DefaultScreenOfDisplay(display);
    const int right = WidthOfScreen(screen) - static_cast<int>(Given.right) - attributes.width;
    const int bottom = HeightOfScreen(screen) - static_cast<int>(Given.bottom) - attributes.height;
    const int x = std::max(static_cast<int>(Given.left), std::min(attributes.x, right));
    const int y = std::max(PanelHeight + static_cast<int>(Given.top), std::min(attributes.y, bottom));
    XMoveWindow(display, window, x, y);
    Report(window);
}

// Word that a window kept inside the work area was seen: shown the first
// time, told again where it stands if it asked for something meanwhile; that
// request granted the next time.
void SeenKeptInside(Window window, Managed& managed)
{
    if (!managed.mapped) {
        SetMargins(window, Given);
        if (managed.holding)
            Report(window);
        Map(window, managed);
    } else if (managed.holding) {
        managed.holding = false;
        Grant(managed.held);
    }
    ++managed.seen;
    XChangeProperty(display, window, Intern("_SCRIPTED_WM_SEEN"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&managed.seen), 1);
}

// The request for the margins before the map, answered for the window whose
// title asks for that; and word that a window was seen mapped, which a framed
// one waits for to be seated.
void OnClientMessage(const XClientMessageEvent& message)
{
    if (message.message_type == Intern("_NET_REQUEST_FRAME_EXTENTS") &&
        Title(message.window) == "Margins stated before the map")
        SetMargins(message.window, Given);
    if (message.message_type == Intern("_SCRIPTED_WM_SEEN_MAPPED")) {
        const auto found = windows.find(message.window);
        if (found != windows.end() && found->second.script == Script::KeptInside)
            SeenKeptInside(message.window, found->second);
        else if (found != windows.end() && found->second.frame != None && found->second.mapped)
            Seat(message.window, found->second);
    }
}

void OnMapRequest(const XMapRequestEvent& request)
{
    Managed& managed = windows[request.window];
    if (managed.frame != None) {
        // Shown again, in the frame window it has.
        XMapWindow(display, request.window);
        XMapWindow(display, managed.frame);
        SetNormalState(request.window);
        managed.mapped = true;
        return;
    }
    managed = Managed{ScriptOf(Title(request.window))};
    switch (managed.script) {
    case Script::FrameGivenLate:
        Map(request.window, managed);
        break;
    case Script::Busy:
        // Shown once it asks for another size.
        break;
    case Script::SeatedLate:
    case Script::FrameMovedLate:
        Frame(request.window, managed);
        break;
    case Script::FrameChanged:
    case Script::Plain:
        SetMargins(request.window, Given);
        Map(request.window, managed);
        break;
    case Script::KeptInside:
        KeepInside(request.window);
        break;
    }
}

// A busy window asking for another size before it is shown gets it where it
// was when it asked to be shown, and is shown; whether it was.
bool ShownBusy(const XConfigureRequestEvent& request, Managed& managed)
{
    XWindowAttributes attributes;
    if (managed.script != Script::Busy || managed.mapped || !XGetWindowAttributes(display, request.window, &attributes))
        return false;
    const int width = request.value_mask & CWWidth ? request.width : attributes.width;
    const int height = request.value_mask & CWHeight ? request.height : attributes.height;
    if (width == attributes.width && height == attributes.height)
        return false;
    XResizeWindow(display, request.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Report(request.window);
    SetMargins(request.window, Given);
    Map(request.window, managed);
    return true;
}

// A place asked for before the window is first shown, listed on the window
// whose title asks for that.
void ListAsked(const XConfigureRequestEvent& request)
{
    if ((request.value_mask & (CWX | CWY)) != (CWX | CWY) || Title(request.window) != "Asked places listed")
        return;
    const long place[] = {request.x, request.y};
    XChangeProperty(display, request.window, Intern("_SCRIPTED_WM_ASKED"), XA_CARDINAL, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(place), 2);
}

void OnConfigureRequest(const XConfigureRequestEvent& request)
{
    const auto found = windows.find(request.window);
    if (found != windows.end() && found->second.frame != None) {
        ConfigureFramed(request, found->second);
        return;
    }
    if (found != windows.end() && ShownBusy(request, found->second))
        return;
    if (found == windows.end())
        ListAsked(request);
    if (found != windows.end() && found->second.script == Script::KeptInside && !found->second.mapped) {
        found->second.held = request;
        found->second.holding = true;
        return;
    }
    Grant(request);
    if (found == windows.end() || !found->second.mapped || found->second.stepped)
        return;
    found->second.stepped = true;
    if (found->second.script == Script::FrameGivenLate)
        SetMargins(request.window, Given);
    else if (found->second.script == Script::FrameChanged)
        SetMargins(request.window, Changed);
}

// Says to the X clients that a window manager runs, what it supports and the work area.
void Announce()
{
    const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    for (const Window window : {root, check})
        XChangeProperty(display, window, Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    const char name[] = "scripted";
    XChangeProperty(display, check, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name), sizeof name - 1);
    const Atom supported[] = {Intern("_NET_SUPPORTED"), Intern("_NET_SUPPORTING_WM_CHECK"),
                              Intern("_NET_FRAME_EXTENTS"), Intern("_NET_REQUEST_FRAME_EXTENTS"),
                              Intern("_NET_WORKAREA")};
    XChangeProperty(display, root, Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), sizeof supported / sizeof supported[0]);
    const Screen* screen = DefaultScreenOfDisplay(display);
    const long area[] = {0, PanelHeight, WidthOfScreen(screen), HeightOfScreen(screen) - PanelHeight};
    XChangeProperty(display, root, Intern("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
}

} // namespace

int main()
{
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("scripted window manager: no display\n", stderr);
        return 2;
    }
    root = DefaultRootWindow(display);
    XSetErrorHandler(NoteOtherManager);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (otherManager) {
        std::fputs("scripted window manager: another window manager runs\n", stderr);
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    Announce();
    XSync(display, False);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case MapRequest:
            OnMapRequest(event.xmaprequest);
            break;
        case ConfigureRequest:
            OnConfigureRequest(event.xconfigurerequest);
            break;
        case ClientMessage:
            OnClientMessage(event.xclient);
            break;
        case UnmapNotify:
            if (const auto found = windows.find(event.xunmap.window); found != windows.end()) {
                found->second.mapped = false;
                // A framed window withdrawn takes its frame window with it.
                if (found->second.frame != None)
                    XUnmapWindow(display, found->second.frame);
            }
            break;
        case DestroyNotify:
            if (const auto found = windows.find(event.xdestroywindow.window); found != windows.end()) {
                if (found->second.frame != None)
                    XDestroyWindow(display, found->second.frame);
                windows.erase(found);
            }
            break;
        default:
            break;
        }
        XFlush(display);
    }
}
