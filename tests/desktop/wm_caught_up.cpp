// Tells the desktop tests that the window manager has handled every event
// that reached it before this probe asked it something: a window manager
// reads its events in order, and answers only after the ones before. What to
// ask, as window managers answer one thing or another:
// - extents: the frame margins of a window of the probe's own that is never
//   shown (_NET_REQUEST_FRAME_EXTENTS: openbox, xfwm4, metacity, mutter,
//   icewm);
// - selection: what the owner of the window manager's selection offers (WM_Sn,
//   which a window manager holds while it runs: metacity, mutter, kwin_x11);
// - map: to manage a window of the probe's own, shown 1 x 1 at the screen's
//   bottom right corner until the window manager says it has it (WM_STATE,
//   which every window manager sets): any window manager, fluxbox too, but
//   the window takes the focus.
// One question only: metacity, asked both extents and selection, answers the
// second to a window gone once the first was answered, and dies of it.
// Exit status 0 once the window manager has answered, 1 when it has not within
// the seconds given, 2 without a display or with wrong arguments.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

void AskForExtents(Display* display, Window window)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

// False when nothing holds the selection: the server itself would answer then.
bool AskSelectionOwner(Display* display, Window window)
{
    const std::string name = "WM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    if (XGetSelectionOwner(display, selection) == None)
        return false;
    XConvertSelection(display, selection, XInternAtom(display, "TARGETS", False),
                      XInternAtom(display, "_QB_WM_CAUGHT_UP", False), window, CurrentTime);
    return true;
}

void AskToManage(Display* display, Window window)
{
    const int screen = DefaultScreen(display);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = DisplayWidth(display, screen) - 1;
    hints.y = DisplayHeight(display, screen) - 1;
    hints.width = hints.height = 1;
    XMoveWindow(display, window, hints.x, hints.y);
    XSetWMNormalHints(display, window, &hints);
    XStoreName(display, window, "wm_caught_up");
    XMapWindow(display, window);
}

} // namespace

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    const double seconds = argc == 3 ? std::atof(argv[1]) : 0;
    const std::string question = argc == 3 ? argv[2] : "";
    if (seconds <= 0 || (question != "extents" && question != "selection" && question != "map"))
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom answer = XInternAtom(display, question == "map" ? "WM_STATE" : "_NET_FRAME_EXTENTS", False);
    if (question == "extents")
        AskForExtents(display, window);
    else if (question == "map")
        AskToManage(display, window);
    else if (!AskSelectionOwner(display, window)) {
        XCloseDisplay(display);
        return 1;
    }
    XFlush(display);

    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 1;
    while (status == 1) {
        while (status == 1 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if ((event.type == PropertyNotify && event.xproperty.window == window && event.xproperty.atom == answer) ||
                (event.type == SelectionNotify && event.xselection.requestor == window))
                status = 0;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (status != 1 || left <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
    XCloseDisplay(display);
    return status;
}
