// A double-click where the mouse is, its four button events handed to the X
// server at once, with the gap between the two clicks kept by the server
// itself (XTest's delay). A click tool that sleeps between the clicks on its
// own clock can wake too late on a busy machine, and a window manager with a
// short double-click time (250 ms) then sees two single clicks.
// Arguments: the button and the gap in milliseconds. Exit status 0 once the
// server has made the four events, 2 without a display, without XTest or with
// wrong arguments.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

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
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return 2;
    }
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, static_cast<unsigned long>(gap));
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    // Returns once the server has handled all four, the gap included.
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
