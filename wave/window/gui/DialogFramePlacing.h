#pragma once
#include "wave/MainFormAccess.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QWidget;

// The modeless dialogs are placed by the top left corner of their frame, the
// title bar and borders included, on the screen's available area (the screen
// without the desktop's panels); one larger than that area is cut to it. A
// dialog is kept off the buttons of its owner's title bar, the main window's
// close button among them, where another place holds it. A window manager
// frames a window only after it is shown: until then the frame is guessed
// from the owner's, and the dialog is placed again once it is framed.

// ---------------------------------------------------------------- the arithmetic

// The size of the dialog with its frame. A dialog not framed yet (its frame
// still equals its client size) is taken to be framed as its owner is.
QSize DialogFrameSize(const QSize& client, const QSize& frame, const QMargins& ownerFrame);

// Where the corner of a frame of the size goes at the main window's right and
// bottom edges: Left = min(area right - frame width, main right), Top likewise
// from the bottoms, but never left of or above the area.
QPoint FrameCornerAtMainFormEdges(const QRect& area, const MainFormRect& main, const QSize& frame);

// The corner moved as little as the frame must to lie inside the area; a frame
// larger than the area keeps its top left corner inside.
QPoint FrameCornerInsideArea(const QRect& area, const QPoint& corner, const QSize& frame);

// The client size with which a frame of those margins fits the area: cut to
// the area in each direction it is too large for, never below the minimum.
QSize ClientSizeInsideArea(const QRect& area, const QSize& client, const QMargins& frame, const QSize& minimum);

// The buttons at the right end of a window's title bar (minimise, maximise,
// close: three as wide as the bar is high) for its frame and its margins;
// none while no title bar is known.
QRect TitleBarButtons(const QRect& frame, const QMargins& margins);

// A dialog's frame kept off the buttons of its owner's title bar: one that
// covers them goes down to just below the bar where the area holds it there,
// else left of the buttons where the area holds it there, else it is cut to
// the room below the bar where its least height allows; it stays where none
// does.
QRect FrameOffTitleBarButtons(const QRect& area, const QRect& frame, const QRect& buttons, int leastHeight);

// A screen: all of it, and its available area.
struct ScreenArea {
    QRect geometry;
    QRect available;
};

// The available area of the screen the frame falls on (the one it covers
// most); the fallback's when it falls on none.
QRect AreaUnderFrame(const std::vector<ScreenArea>& screens, const QRect& frame, const QRect& fallback);

// A modeless dialog of the given client size and frame (the client size while
// not framed) at the main window's edges, its frame guessed from the owner's.
QPoint DialogCornerAtMainFormEdges(const QRect& area, const MainFormRect& main, const QSize& client,
                                   const QSize& frame, const QMargins& ownerFrame);

// ---------------------------------------------------------------- the dialogs

// Where the frame's corner goes, from the available area and the frame's size.
using DialogCornerRule = std::function<QPoint(const QRect& area, const QSize& frame)>;

// Places a shown dialog by the rule: at once by its frame or a guess of it,
// and again by the same rule once the window manager has framed it. A later
// placing replaces one still waiting for the frame. A dialog too large for
// the available area of the screen it lands on is cut to it, less its frame,
// and placed by the rule with that size; one that fits keeps its size. Where
// that puts it over the buttons of its owner's title bar, it goes below them
// (FrameOffTitleBarButtons).
void PlaceDialogFrame(QWidget& dialog, DialogCornerRule rule);

// At the main window's right and bottom edges, inside the available area.
void PlaceDialogAtMainFormEdges(QWidget& dialog);

// For a dialog placed by a rule of its own as it is shown: the toolkit does
// not centre it on its owner first. That centring is a request to the window
// system of its own, made just before the rule's, at the first show.
void LeaveFirstPlaceToRule(QWidget& dialog);

// The frame's corner at the point, as a project keeps it, moved as little as
// needed to lie inside the available area of the screen it falls on (the
// owner's screen when it falls on none). A place that fits stays to the pixel.
void PlaceDialogFrameAt(QWidget& dialog, const QPoint& corner);

// Places the dialog again by the rule it was last placed by, for the size it
// has now, while it stands where that placing put it; false, and nothing
// done, when it was moved since or was never placed by a rule.
bool PlaceDialogAgainByItsRule(QWidget& dialog);

// The corner kept inside that area, for a frame of the size.
QPoint DialogFrameCornerOnScreen(const QWidget& dialog, const QPoint& corner, const QSize& frame);

// A tool box that a window manager maximises or makes full screen all the
// same (some offer Maximise to any window that can be resized) goes back to
// its place and size.
void KeepDialogNormal(QWidget& dialog);

// Where the frame's corner is, or is about to be while the dialog waits for its frame.
QPoint DialogFrameCorner(const QWidget& dialog);

// Whether the dialog stands as its placing would leave it: its frame, or the
// guess of it, inside the available area of its screen and off the buttons
// of its owner's title bar.
bool DialogFrameFitsScreen(const QWidget& dialog);
