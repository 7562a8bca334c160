#pragma once

class QWidget;

// Keeps a box's frame centred on its owner's while the box is shown: as it is
// shown, once the window manager has framed it, and whenever the owner moves
// or changes its size meanwhile. A box shown at start-up, before the window
// manager has placed the main window, was centred on a place the main window
// never had. The box is kept inside the available area of the owner's screen.
void KeepCentredOnOwner(QWidget& box, QWidget& owner);
