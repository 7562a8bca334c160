#pragma once
#include "wave/window/gui/DialogFramePlacing.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QScreen;
class QWidget;

// The steps of placing a top-level window by its frame, shared by the placing
// of dialogs, of a shown main window and of one shown at the program's start.

// The available area of the screen as the placing takes it. At a scale that
// is no whole number (125 %) the toolkit rounds a window's place and its size
// to the screen's pixels each on its own, and an edge put at the area's may
// land a pixel past it: a dialog cut to the height of the area below a panel
// covered the panel's first row. There the area is a pixel smaller at each
// edge.
QRect PlacingArea(const QScreen& screen);

// The margins the window system reports for the window's frame; none while
// it is not framed.
QMargins WindowFrameMargins(const QWidget& window);

// The margins the window's frame has, or is taken to have until it is framed:
// those of its owner's.
QMargins WindowFrameGuess(const QWidget& window);

// Every screen, all of it and its available area.
std::vector<ScreenArea> ScreenAreas();

// The size Qt would give the window for the one asked: inside its own bounds.
QSize WindowSizeInBounds(const QWidget& window, const QSize& size);

// Where the client area goes for the frame's corner the rule gives, the
// window cut from the size wanted to the available area of the screen its
// frame lands on, less the frame. Cut, it is placed by the rule again and
// kept inside that area.
QRect ClientRectByCornerRule(const QWidget& window, const DialogCornerRule& rule, const QSize& wanted,
                             const QMargins& frame);

// Puts the client area at the rectangle in one request to the window system.
void SetClientRect(QWidget& window, const QRect& client);

// What is done once the window stands at its place: maximise it, say.
using FramePlacingThen = std::function<void()>;

// Places the window by the rule at the size asked for, and again once framed;
// then does what is to follow.
void PlaceFrameByRule(QWidget& window, DialogCornerRule rule, const QSize& size, FramePlacingThen then = {});

// The rule of a top-level window placed by its client area: the frame's
// corner by the margins it has now, none until framed, as the first placing
// guesses for a window without an owner.
DialogCornerRule ClientCornerRule(QWidget& window, const QPoint& client);
