#pragma once
#include "shell/ProjectWorkspace.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// Where a document window read from a project stands in the document area:
// it can always be seen and reached, as the main window is always brought
// within the work area, and a place and size the program itself writes stay
// to the pixel.
// - Its size is at least its least size, the one the area lets the user drag
//   it down to, and at most FarthestProjectPlace each way.
// - A place within FarthestProjectPlace of the area's corner, each way, stays:
//   the area's scroll bars reach a window there, left of and above the view
//   as well as right of and below it.
// - A place beyond is none the program writes, but a number edited by hand:
//   the window comes inside the view by the least move, as the main window
//   comes inside the screen; one larger than the view keeps its top left
//   corner, and so its title bar, inside. Where it would hide the title bar
//   of a window already there (several stored at one far place all come to
//   one corner), it goes a cascade's step right and down, as far as the view
//   keeps its top left corner, until it hides none.

// The farthest place and the largest size a project keeps for a window.
inline constexpr int32_t FarthestProjectPlace = 32000;

// The normal rectangle of a window of that least size stored at the
// placement, in the coordinates of the area's view, whose rectangle is view;
// titleBars are those of the windows already in the area, step the cascade's.
QRect ProjectWindowRect(const TWindowPlacement& stored, const QSize& least, const QRect& view,
                        const std::vector<QRect>& titleBars, int step);
