#pragma once

class QMdiArea;

// One click on a title-bar button of a document window acts, wherever the
// pointer went before. A sub-window keeps what the last place the pointer
// moved over on it meant (a move by the title, a resize by an edge) when the
// pointer leaves it, and the first move back onto it, straight onto a button,
// then does not mark the button as the one under the pointer: the press is
// taken as a press on the title, which only activates the window, and only a
// second click acts. Each press on a window of the area first tells the
// window where it lands, as moves there would.
// It goes with the area.
void KeepTitleBarButtonsAtFirstClick(QMdiArea& area);
