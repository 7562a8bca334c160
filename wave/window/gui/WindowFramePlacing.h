#pragma once
#include <QRect>

class QWidget;

// A main window placed on the screen by its frame, as the dialogs are
// (DialogFramePlacing.h): at a project's place, or maximised with its normal
// place kept for when it comes back.

// A top-level window's client area put at the rectangle, its frame kept
// inside the available area as a dialog's, and cut to it: by the frame it
// has, or once the window manager has framed it.
void PlaceWindowOnScreen(QWidget& window, const QRect& client);

// A top-level window's normal place and size put at the rectangle as
// PlaceWindowOnScreen puts them, and the window maximised once it stands
// there by the frame the window manager gave it: taken out of maximised, it
// comes back to that place whole, its title bar inside the area. Nothing is
// asked of it once maximised.
void PlaceWindowMaximised(QWidget& window, const QRect& normal);

// For a window mapped maximised elsewhere than at its normal place, or before
// its frame was known: the first time the window manager takes it out of
// maximised, it is put at its normal rectangle as PlaceWindowOnScreen puts
// it, unless it stands there already. A state the program asks for meanwhile
// ends the wait.
void BringBackFromMaximised(QWidget& window, const QRect& normal);
