#pragma once
#include <functional>

class QWidget;

// A field whose value was refused takes the user back once the message box
// is gone: the field has the focus and its window is the active one again,
// whatever window the way out of the field or the box's closing made active
// (a window manager's choice, often the box's owner, the main window). Asked
// from inside the focus change or the command that met the refusal too.
void ReturnToField(QWidget* field);

// Whether the user is being taken back to the field after its refusal: from
// the refusal until the field has the focus in the active window, or the user
// presses a key or a mouse button first. Meanwhile the field is refused again
// without a word: whatever else the way out sets off (another window made
// active, a document shown) is the same leaving, told once.
bool ReturningTo(const QWidget* field);

// How the program asks for one of its windows to be made the active one again
// once a box is gone: the toolkit's own request, unless another is installed
// for window managers that do not honour that one. An empty one puts the
// toolkit's back.
using TWindowReactivation = std::function<void(QWidget& window)>;
void SetWindowReactivation(TWindowReactivation reactivation);
