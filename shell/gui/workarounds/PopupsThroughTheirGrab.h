#pragma once

class QObject;

// A menu or list the program pops up stays open on a busy machine, on X11.
// Popping it up, the toolkit takes the keyboard for it: the X server tells
// the window that had the keyboard that a grab took it, and the popup that
// it has it. The toolkit takes a loss that no gain follows within a tenth of
// a second for the program losing the keyboard to another, and closes every
// popup. On a busy machine the gain came later than that, and the menu of a
// right-click went again as it came, or was closed unseen. While a popup of
// the program's is open, a loss to a grab is the popup's own taking, and the
// toolkit is not told of it: the program keeps the keyboard through it.
// It goes with the owner.
void KeepPopupsThroughTheirGrab(QObject& owner);
