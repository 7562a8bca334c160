// A double-click where the mouse is, its four button events handed to the X
// server at once, with the gap between the two clicks kept by the server
// itself (XTest's delay). A click tool that sleeps between the clicks on its
// own clock can wake too late on a busy machine, and a window manager with a
// short double-click time (250 ms) then sees two single clicks.
// The server too can wake late from that gap when the machine is busy, and
// stamps the second press late: what a window manager compares. So the gap
// the server stamped between the two presses is printed, in milliseconds.
// Arguments: the button and the gap in milliseconds. Exit status 0 once the
// server has made the four events, 2 without a display, without XTest or the
// X input extension 2, or with wrong arguments, 3 when the server did not
// show both presses within a minute.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether the server shows this client every press, also those another
// client has taken: raw events go to all who ask.
bool WatchRawPresses(Display* display)
{
    int opcode = 0, event = 0, error = 0;
    // Version 2.1 on: raw events come also while another client holds the
    // pointer, as a window manager does between the clicks it times.
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success || major * 10 + minor < 21)
        return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    return XISelectEvents(display, DefaultRootWindow(display), &mask, 1) == Success;
}

// The server's stamp of the next raw press of the button; 0 when none came
// within a minute.
Time NextPress(Display* display, int button)
{
    for (;;) {
        if (!XPending(display)) {
            pollfd ready{ConnectionNumber(display), POLLIN, 0};
            if (poll(&ready, 1, 60000) <= 0)
                return 0;
            if (!XPending(display))
                continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || !XGetEventData(display, cookie))
            continue;
        Time stamp = 0;
        if (cookie->evtype == XI_RawButtonPress) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            if (raw->detail == button)
                stamp = raw->time;
        }
        XFreeEventData(display, cookie);
        if (stamp)
            return stamp;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int button = argc == 3 ? std::atoi(argv[1]) : 0;
    const int gap = argc == 3 ? std::atoi(argv[2]) : -1;
    if (button < 1 || button > 5 || gap < 0 || gap > 1000)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor) || !WatchRawPresses(display)) {
        XCloseDisplay(display);
        return 2;
    }
    XSync(display, False);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, static_cast<unsigned long>(gap));
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    // Returns once the server has handled all four, the gap included.
    XSync(display, False);
    const Time first = NextPress(display, button);
    const Time second = first ? NextPress(display, button) : 0;
    XCloseDisplay(display);
    if (!second)
        return 3;
    std::printf("%lu\n", static_cast<unsigned long>(second - first));
    return 0;
}
