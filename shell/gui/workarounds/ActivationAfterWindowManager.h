#pragma once

class QObject;

// A window the program makes active again once a message box is gone (the
// field whose value the box refused) becomes the active one, on every window
// manager. The toolkit asks the window manager with the time of the last event
// it has read (the key or click that closed the box), and the window manager,
// which made a window active itself when the box closed (the box's owner, the
// main window), does so at a later time: xfwm4 hands the program's request on
// with its earlier time, which the X server drops as older than the last
// change of the focus, and the toolkit, told by the window manager to take the
// focus, takes the window for the active one all the same. The keys went to
// the main window while the dialog was drawn active, and the next way out of
// the field told its refusal a second time. On X11 the program waits until
// the window manager has made its own choice after the box (the window it
// names active has the keyboard: xfwm4 names the dialog first and gives the
// keyboard to the main window next), and asks for the window with the time
// the X server gives it then. Elsewhere the toolkit asks.
// It goes with the owner.
void ActivateAfterWindowManager(QObject& owner);
