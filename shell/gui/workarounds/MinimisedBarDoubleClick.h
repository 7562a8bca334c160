#pragma once

class QMdiArea;

// A double-click on the bar of a minimised document window restores it,
// whatever kind was active before. The first click activates the window, and
// its kind's tool bars, which stand below the area, change the area's height:
// the area keeps its minimised windows along its bottom, so the bar may no
// longer be under the pointer at the second click. The rest of a double-click
// begun on a minimised bar is then given to that bar, where it began.
// It goes with the area.
void KeepDoubleClicksOnMinimisedBars(QMdiArea& area);
