// Tells the desktop tests whether a window is maximised from the moment it is
// mapped. Started before the program, it says "ready" on its output once it
// watches the screen; then it waits for the first window whose name begins
// with the text given to be mapped, and follows that window's state and
// frame for the time given (milliseconds) from its map on, from the X
// server's events alone. Exit status 0 when the window manager shows it
// maximised within that time (both maximised states set, its frame covering
// the work area, the screen when there is none), 1 when not, 2 without a
// display or arguments. It says on its output what it saw and when, and
// whether the window manager gave the window's frame margins before the map.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Atoms {
    Atom state, vertical, horizontal, extents, workArea, name, utf8;
};

// A property of 32-bit items: atoms, cardinals.
std::vector<long> Words(Display* display, Window window, Atom property, Atom type, long count)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actual, &format, &items, &after,
                           &data) == Success &&
        actual == type && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    if (data)
        XFree(data);
    return values;
}

std::string Name(Display* display, Window window, const Atoms& atoms)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, atoms.name, 0, 256, False, atoms.utf8, &actual, &format, &items, &after,
                           &data) == Success &&
        data && format == 8)
        name.assign(reinterpret_cast<char*>(data), items);
    if (data)
        XFree(data);
    if (name.empty()) {
        char* old = nullptr;
        if (XFetchName(display, window, &old) && old) {
            name = old;
            XFree(old);
        }
    }
    return name;
}

// What the window manager shows of the window now.
struct Seen {
    bool maximisedState = false;
    int frameWidth = 0, frameHeight = 0;
    bool covers = false;
    bool Maximised() const { return maximisedState && covers; }
};

Seen Look(Display* display, Window window, const Atoms& atoms, int areaWidth, int areaHeight)
{
    Seen seen;
    bool vertical = false, horizontal = false;
    for (long state : Words(display, window, atoms.state, XA_ATOM, 32)) {
        vertical = vertical || static_cast<Atom>(state) == atoms.vertical;
        horizontal = horizontal || static_cast<Atom>(state) == atoms.horizontal;
    }
    seen.maximisedState = vertical && horizontal;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return seen;
    std::vector<long> extents = Words(display, window, atoms.extents, XA_CARDINAL, 4);
    extents.resize(4, 0);
    seen.frameWidth = attributes.width + static_cast<int>(extents[0] + extents[1]);
    seen.frameHeight = attributes.height + static_cast<int>(extents[2] + extents[3]);
    seen.covers = seen.frameWidth >= areaWidth && seen.frameHeight >= areaHeight;
    return seen;
}

// A window that goes while it is looked at is no fault of the look.
int Ignore(Display*, XErrorEvent*)
{
    return 0;
}

long Since(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string prefix = argv[1];
    const long bound = std::atol(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Atoms atoms{XInternAtom(display, "_NET_WM_STATE", False),
                      XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                      XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False),
                      XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                      XInternAtom(display, "_NET_WORKAREA", False),
                      XInternAtom(display, "_NET_WM_NAME", False),
                      XInternAtom(display, "UTF8_STRING", False)};
    XSetErrorHandler(Ignore);
    const Window root = DefaultRootWindow(display);
    // New top-level windows, and what happens to each.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const long changes = StructureNotifyMask | PropertyChangeMask;
    Window window = None;
    // When the window manager gave each window's frame margins before its map.
    std::map<Window, Clock::time_point> framed;
    while (window == None) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == atoms.extents) {
            framed.emplace(event.xproperty.window, Clock::now());
        } else if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XSelectInput(display, event.xcreatewindow.window, changes);
            // Mapped before it was watched: taken as mapped now.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xcreatewindow.window, &attributes) &&
                attributes.map_state != IsUnmapped &&
                Name(display, event.xcreatewindow.window, atoms).rfind(prefix, 0) == 0)
                window = event.xcreatewindow.window;
        } else if (event.type == MapNotify && event.xmap.event == event.xmap.window &&
                   Name(display, event.xmap.window, atoms).rfind(prefix, 0) == 0) {
            window = event.xmap.window;
        }
    }
    const Clock::time_point mapped = Clock::now();
    std::string margins = "no frame margins before it";
    if (const auto given = framed.find(window); given != framed.end())
        margins = "its frame margins " +
                  std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(mapped - given->second).count()) +
                  " ms before it";

    std::vector<long> area = Words(display, root, atoms.workArea, XA_CARDINAL, 4);
    if (area.size() < 4)
        area = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    const int areaWidth = static_cast<int>(area[2]), areaHeight = static_cast<int>(area[3]);

    // Looked at on every change the X server reports until it is maximised;
    // late, it is followed a while longer to say when.
    const long limit = bound + 3000;
    Seen seen = Look(display, window, atoms, areaWidth, areaHeight);
    const int connection = ConnectionNumber(display);
    while (!seen.Maximised() && Since(mapped) <= limit) {
        pollfd wait{connection, POLLIN, 0};
        if (!XPending(display))
            poll(&wait, 1, static_cast<int>(limit - Since(mapped)) + 1);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        seen = Look(display, window, atoms, areaWidth, areaHeight);
    }
    const long at = Since(mapped);
    if (seen.Maximised()) {
        std::printf("maximised %ld ms after its map (%s)\n", at, margins.c_str());
        return at <= bound ? 0 : 1;
    }
    std::printf("not maximised %ld ms after its map (%s): %s, its frame %dx%d, the work area %dx%d\n", at,
                margins.c_str(), seen.maximisedState ? "maximised state" : "no maximised state", seen.frameWidth,
                seen.frameHeight, areaWidth, areaHeight);
    return 1;
}
