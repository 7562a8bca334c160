// Tells the desktop tests how a window is shown from the moment it is mapped:
// its first frame and every change after it, from the X server's events
// alone. Started before the program, it says "ready" on its output once it
// watches the screen; then it waits for the first window whose name begins
// with the text given to be mapped, and follows it until SIGUSR1 or the
// window's end. With --window it follows that window, mapped already, from
// now on: it says "ready" once it has looked at it, so that what a test does
// after that is seen as a change from what was shown before. Then it says on
// its output what it saw and when, and whether the window manager gave the
// window's frame margins before the map, and exits 0 when everything seen was
// as wanted, 1 when not, 2 without a display or with wrong arguments. What is
// wanted, from the first frame on:
// - maximised: both maximised states set, the frame covering the work area
//   (the screen when there is none);
// - normal [WIDTH HEIGHT]: neither maximised state set, wherever the window
//   is; with a size, the client area never larger than it;
// - maximisable: as normal, and the window manager allows maximising and
//   closing it (_NET_WM_ALLOWED_ACTIONS, where it states them), as it states
//   first and never otherwise: its title bar keeps the buttons it was framed
//   with (one a title bar shows later may be laid out wrong: kwin_x11 then
//   pushes the close button off the title bar's end);
// - client LEFT TOP WIDTH HEIGHT: the client area there;
// - size WIDTH HEIGHT: the client area of that size, wherever it is;
// - frame LEFT TOP WIDTH HEIGHT: the frame there (the client area by the
//   margins the window manager states; inside it while it states none);
// - filling LEFT TOP WIDTH HEIGHT: as frame, or a pixel short of it to the
//   right or bottom (where a window manager maximises a window mapped with
//   its frame filling the work area);
// - unasked: the program asks for no place or size (it leaves the window's
//   size hints, which it writes with each such request, untouched).
// A window manager that frames a window moves the client inside its frame
// window on its own, in steps of its own: fluxbox maps the frame with the
// client a row above the place it then moves it to, the frame standing still,
// and a busy fluxbox leaves it so for tens of milliseconds (a bare Xlib
// window that asks for nothing after its map goes through the same). No
// program can ask for that step (it moves its window, the frame with it), and
// the frame a user sees stands where it stays: a look after which the client
// only moved inside its frame window, which stood still at the same place and
// size, is taken as the look after it, and says so.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>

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
    Atom state, vertical, horizontal, extents, workArea, name, utf8, allowed, maximiseVertically,
        maximiseHorizontally, close;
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

struct Rect {
    long left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    bool Inside(const Rect& other) const
    {
        return left >= other.left && top >= other.top && left + width <= other.left + other.width &&
               top + height <= other.top + other.height;
    }
    std::string Text() const
    {
        return std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
               std::to_string(height);
    }
};

// What the window manager shows of the window at one moment.
struct Seen {
    bool viewable = false;
    bool maximisedState = false;
    // Maximised in one direction only.
    bool halfMaximised = false;
    bool framed = false;
    // The window manager allows maximising and closing it, or states nothing.
    bool maximisable = true;
    Rect client, frame;
    // The window the window manager put the client into, a child of the root
    // (the client itself when it put it into none), with its border.
    Window outer = None;
    Rect outerRect;
    // What is shown: the frame window counts only for SeatedBy.
    bool operator==(const Seen& other) const
    {
        return viewable == other.viewable && maximisedState == other.maximisedState &&
               halfMaximised == other.halfMaximised && framed == other.framed && client == other.client &&
               frame == other.frame && maximisable == other.maximisable;
    }
    std::string Text() const
    {
        if (!viewable)
            return "not shown";
        const char* state = maximisedState  ? "maximised state"
                            : halfMaximised ? "maximised in one direction"
                                            : "normal state";
        return std::string(state) + ", client " + client.Text() +
               (framed ? ", frame " + frame.Text() : ", no frame margins") +
               (maximisable ? "" : ", not allowed to be maximised or closed");
    }
    // The next look differs from this one only by the window manager's moving
    // the client inside its frame window, which stood still.
    bool SeatedBy(const Seen& next) const
    {
        return viewable && next.viewable && outer != None && next.outer == outer && next.outerRect == outerRect &&
               next.client.width == client.width && next.client.height == client.height &&
               (next.client.left != client.left || next.client.top != client.top) &&
               next.maximisedState == maximisedState && next.halfMaximised == halfMaximised &&
               next.maximisable == maximisable;
    }
};

// The child of the root that holds the window: its frame window, or itself.
Window Outer(Display* display, Window window)
{
    for (int depth = 0; depth < 16; ++depth) {
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
    return None;
}

Seen Look(Display* display, Window window, const Atoms& atoms)
{
    Seen seen;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return seen;
    seen.viewable = true;
    bool vertical = false, horizontal = false;
    for (long state : Words(display, window, atoms.state, XA_ATOM, 32)) {
        vertical = vertical || static_cast<Atom>(state) == atoms.vertical;
        horizontal = horizontal || static_cast<Atom>(state) == atoms.horizontal;
    }
    seen.maximisedState = vertical && horizontal;
    seen.halfMaximised = vertical != horizontal;
    const std::vector<long> allowed = Words(display, window, atoms.allowed, XA_ATOM, 64);
    const auto allows = [&allowed](Atom action) {
        for (long each : allowed)
            if (static_cast<Atom>(each) == action)
                return true;
        return false;
    };
    seen.maximisable = allowed.empty() || ((allows(atoms.maximiseVertically) || allows(atoms.maximiseHorizontally)) &&
                                           allows(atoms.close));
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    seen.client = {x, y, attributes.width, attributes.height};
    const std::vector<long> extents = Words(display, window, atoms.extents, XA_CARDINAL, 4);
    seen.framed = extents.size() == 4;
    seen.frame = seen.client;
    if (seen.framed)
        seen.frame = {x - extents[0], y - extents[2], attributes.width + extents[0] + extents[1],
                      attributes.height + extents[2] + extents[3]};
    XWindowAttributes outer;
    seen.outer = Outer(display, window);
    if (seen.outer != None && XGetWindowAttributes(display, seen.outer, &outer))
        seen.outerRect = {outer.x, outer.y, outer.width + 2L * outer.border_width,
                          outer.height + 2L * outer.border_width};
    else
        seen.outer = None;
    return seen;
}

// What the test wants to see.
struct Wanted {
    enum Kind { Maximised, Normal, Maximisable, Client, Size, Frame, Filling, Unasked } kind = Maximised;
    Rect rect;
};

bool Parse(int count, char** words, Wanted& wanted)
{
    const std::string kind = count > 0 ? words[0] : "";
    if (count == 1 && (kind == "maximised" || kind == "normal" || kind == "maximisable" || kind == "unasked")) {
        wanted.kind = kind == "maximised"     ? Wanted::Maximised
                      : kind == "normal"      ? Wanted::Normal
                      : kind == "maximisable" ? Wanted::Maximisable
                                              : Wanted::Unasked;
        return true;
    }
    if ((kind == "size" || kind == "normal") && count == 3) {
        wanted.kind = kind == "size" ? Wanted::Size : Wanted::Normal;
        wanted.rect = {0, 0, std::atol(words[1]), std::atol(words[2])};
        return true;
    }
    if ((kind != "client" && kind != "frame" && kind != "filling") || count != 5)
        return false;
    wanted.kind = kind == "client" ? Wanted::Client : kind == "frame" ? Wanted::Frame : Wanted::Filling;
    wanted.rect = {std::atol(words[1]), std::atol(words[2]), std::atol(words[3]), std::atol(words[4])};
    return true;
}

bool AsWanted(const Seen& seen, const Wanted& wanted, const Rect& area)
{
    if (!seen.viewable)
        return true;
    switch (wanted.kind) {
    case Wanted::Maximised:
        return seen.maximisedState && seen.frame.width >= area.width && seen.frame.height >= area.height;
    case Wanted::Normal:
        return !seen.maximisedState && !seen.halfMaximised &&
               (wanted.rect.width == 0 ||
                (seen.client.width <= wanted.rect.width && seen.client.height <= wanted.rect.height));
    case Wanted::Maximisable:
        return !seen.maximisedState && !seen.halfMaximised && seen.maximisable;
    case Wanted::Client:
        return seen.client == wanted.rect;
    case Wanted::Size:
        return seen.client.width == wanted.rect.width && seen.client.height == wanted.rect.height;
    case Wanted::Frame:
        return seen.framed ? seen.frame == wanted.rect : seen.client.Inside(wanted.rect);
    case Wanted::Filling: {
        const Rect& frame = seen.frame;
        const Rect& whole = wanted.rect;
        if (!seen.framed)
            return seen.client.Inside(whole);
        return frame.left == whole.left && frame.top == whole.top && frame.width <= whole.width &&
               frame.width >= whole.width - 1 && frame.height <= whole.height && frame.height >= whole.height - 1;
    }
    case Wanted::Unasked:
        return true;
    }
    return false;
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
    if (argc < 3)
        return 2;
    const bool mappedAlready = std::strcmp(argv[1], "--window") == 0;
    if (mappedAlready && argc < 4)
        return 2;
    Wanted wanted;
    if (!Parse(argc - (mappedAlready ? 3 : 2), argv + (mappedAlready ? 3 : 2), wanted))
        return 2;
    // SIGUSR1 ends the watch, read as an event.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGUSR1);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    const int stopped = signalfd(-1, &stop, SFD_CLOEXEC);
    Display* display = XOpenDisplay(nullptr);
    if (!display || stopped < 0)
        return 2;
    const Atoms atoms{XInternAtom(display, "_NET_WM_STATE", False),
                      XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                      XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False),
                      XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                      XInternAtom(display, "_NET_WORKAREA", False),
                      XInternAtom(display, "_NET_WM_NAME", False),
                      XInternAtom(display, "UTF8_STRING", False),
                      XInternAtom(display, "_NET_WM_ALLOWED_ACTIONS", False),
                      XInternAtom(display, "_NET_WM_ACTION_MAXIMIZE_VERT", False),
                      XInternAtom(display, "_NET_WM_ACTION_MAXIMIZE_HORZ", False),
                      XInternAtom(display, "_NET_WM_ACTION_CLOSE", False)};
    XSetErrorHandler(Ignore);
    const Window root = DefaultRootWindow(display);
    // New top-level windows, and what happens to each; frames moved on the root.
    XSelectInput(display, root, SubstructureNotifyMask);
    const long changes = StructureNotifyMask | PropertyChangeMask;
    Window window = None;
    if (mappedAlready) {
        window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
        XSelectInput(display, window, changes);
    }
    XSync(display, False);
    const auto ready = [] {
        std::printf("ready\n");
        std::fflush(stdout);
    };
    if (!mappedAlready)
        ready();

    // When the window manager gave each window's frame margins before its map.
    std::map<Window, Clock::time_point> framed;
    // How many times it stated what it allows each window.
    std::map<Window, int> stated;
    const std::string prefix = argv[1];
    const int connection = ConnectionNumber(display);
    while (window == None) {
        pollfd wait[2] = {{connection, POLLIN, 0}, {stopped, POLLIN, 0}};
        if (!XPending(display))
            poll(wait, 2, -1);
        if (wait[1].revents & POLLIN) {
            std::printf("not as wanted: no window mapped\n");
            return 1;
        }
        if (!XPending(display))
            continue;
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == atoms.extents) {
            framed.emplace(event.xproperty.window, Clock::now());
        } else if (event.type == PropertyNotify && event.xproperty.atom == atoms.allowed) {
            ++stated[event.xproperty.window];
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
    const Clock::time_point start = Clock::now();
    std::string said;
    if (!mappedAlready) {
        said = "no frame margins before its map";
        if (const auto given = framed.find(window); given != framed.end())
            said = "its frame margins " +
                   std::to_string(
                       std::chrono::duration_cast<std::chrono::milliseconds>(start - given->second).count()) +
                   " ms before its map";
    }

    std::vector<long> words = Words(display, root, atoms.workArea, XA_CARDINAL, 4);
    if (words.size() < 4)
        words = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    const Rect area{words[0], words[1], words[2], words[3]};

    // Looked at on every change the X server reports, until told to stop.
    const Atom hints = XA_WM_NORMAL_HINTS;
    bool gone = false;
    // Every change seen, and every request for a place or size, in order:
    // judged once the watch ends, when the look after each is known.
    struct Step {
        long ms;
        bool asked;
        Seen seen;
    };
    std::vector<Step> steps;
    Seen last;
    const auto look = [&] {
        const Seen seen = Look(display, window, atoms);
        if (seen == last)
            return;
        last = seen;
        steps.push_back({Since(start), false, seen});
    };
    look();
    if (mappedAlready)
        ready();
    for (bool watching = true; watching && !gone;) {
        pollfd wait[2] = {{connection, POLLIN, 0}, {stopped, POLLIN, 0}};
        if (!XPending(display))
            poll(wait, 2, -1);
        // The events that came before the stop are looked at first.
        watching = !(wait[1].revents & POLLIN);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                gone = true;
            else if (event.type == PropertyNotify && event.xproperty.window == window &&
                     event.xproperty.atom == hints && wanted.kind == Wanted::Unasked)
                steps.push_back({Since(start), true, {}});
            else if (event.type == PropertyNotify && event.xproperty.window == window &&
                     event.xproperty.atom == atoms.allowed)
                ++stated[window];
        }
        if (!gone)
            look();
    }
    bool right = true;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        said += (said.empty() ? "" : "; ") + std::to_string(step.ms) + " ms: ";
        if (step.asked) {
            right = false;
            said += "the program asked for a place or size";
            continue;
        }
        said += step.seen.Text();
        size_t next = n + 1;
        while (next < steps.size() && steps[next].asked)
            ++next;
        if (next < steps.size() && step.seen.SeatedBy(steps[next].seen)) {
            said += " (then moved inside its frame window by the window manager alone, the frame standing at " +
                    step.seen.outerRect.Text() + ": taken as seated)";
            continue;
        }
        right = right && AsWanted(step.seen, wanted, area);
    }
    // Each statement is seen, however soon the next follows it.
    if (wanted.kind == Wanted::Maximisable && stated[window] > 1) {
        right = false;
        said += "; the window manager stated " + std::to_string(stated[window]) + " times what it allows the window";
    }
    std::printf("%s: %s\n", right ? "as wanted" : "not as wanted", said.c_str());
    return right ? 0 : 1;
}
