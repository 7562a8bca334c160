#pragma once

class QObject;

// A dialog whose size follows what it shows stays wholly on the screen. Qt
// grows a shown window to a larger minimum in place, its top left corner
// kept, past the screen's edge, and never gives back what a smaller minimum
// no longer needs. So, once a dialog is shown, when what it shows changes:
// - it has the size the user or the program gave it, larger only where what
//   it shows needs more, and so smaller again once that needs less;
// - a new size places it again as it was placed (at the main window's edges,
//   at a project's place, ...), inside the available area of its screen;
//   one the user moved since stays where the user put it, moved as little as
//   it must be to lie inside that area, and comes back there.
// A dialog placed by no rule (centred by itself or by the toolkit, as the
// modal ones are) that its show leaves off the available area, or over the
// buttons of its owner's title bar, is placed again from where it stands:
// cut to the area where it may be, moved as little as it must be.
// One call covers every dialog of the application shown from then on; the
// watch ends with the owner.
void KeepDialogsOnScreen(QObject& owner);
