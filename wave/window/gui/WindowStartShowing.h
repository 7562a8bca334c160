#pragma once
#include <QRect>

#include <functional>

class QWidget;

// A top-level window shown for the first time at a place it was given before
// (a project's main window at the program's start), seen there from its
// first frame on: placed by the frame margins the window manager is asked
// for before the map (X11). Then, once Qt has seen margins too (or after a
// wait), at a later turn of the event loop, shown is called; not when the
// window was shown, hidden or closed meanwhile. Off X11 the window is only
// shown, for shown to place it (WindowFramePlacing.h), and so is a maximised
// one where the window manager gives no margins within a wait.

// Its client area at the rectangle, placed as PlaceWindowOnScreen places it,
// and never maximised by the window manager as it maps it
// (SizeHeldUntilMapped.h). A window manager that gives the margins only after
// the map (kwin_x11, fluxbox) has it mapped there by no frame, and
// PlaceWindowOnScreen keeps its frame inside the area once it is framed.
void ShowWindowAt(QWidget& window, const QRect& client, std::function<void()> shown);

// Maximised from its map on, its normal place and size put at the rectangle
// as PlaceWindowMaximised puts them: it is never seen at its normal size
// first, and taken out of maximised it comes back whole at that place. A
// window manager that gives the margins only after the map has it mapped
// maximised all the same, at the size it has maximised, and brought back to
// its normal place by its frame when it first takes it out of maximised.
void ShowWindowMaximised(QWidget& window, const QRect& normal, std::function<void()> shown);
