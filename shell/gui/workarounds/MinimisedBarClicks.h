#pragma once

class QMdiArea;

// A click on a button of a minimised document window's bar acts, and a
// double-click on the bar restores the window, whatever kind was active
// before. The press activates the window, and its kind's tool bars, which
// stand below the area, change the area's height: the area keeps its
// minimised windows along its bottom, so the bar may no longer be under the
// pointer at the release, or at the second click. The release of a click
// begun on a minimised bar, the pointer still there, and the rest of a
// double-click begun there are then given to that bar, where they began.
// It goes with the area.
void KeepClicksOnMinimisedBars(QMdiArea& area);
