#pragma once
#include <functional>

class QObject;
class QWidget;

// A press on a window of the program other than the active one leaves the
// field a value waits in before it acts, on every window manager. Most make
// the pressed window the active one first, and the field is left as its
// window goes inactive; fluxbox hands the press over first: the main
// window's menu opened, a wave took the click, another document became the
// active one and the dialogs showed it, all while the field in a dialog still
// had the focus, so that its value was taken only afterwards, or dropped with
// the dialog's refill, neither taken nor told. Before the press reaches
// another window, leave (that window) takes the values waiting in fields
// outside it; false when one was refused (its box shown), and the press goes
// no further. It goes with the owner.
void LeaveFieldsBeforePressElsewhere(QObject& owner, std::function<bool(QWidget& window)> leave);
