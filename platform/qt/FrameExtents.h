#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QWindow;

// The margins of the frame a window manager puts around a top-level window,
// as it states them on X11 (_NET_FRAME_EXTENTS on the window). Elsewhere
// (Wayland, offscreen) nothing is asked and nothing is known here: the window
// system's own frame margins are all there is.

// What a window manager does when asked for the margins of a frame before
// the window is mapped.
enum class FrameExtentsRequest {
    Asked,    // it answers: FrameExtents reads them once it has
    AfterMap, // an X11 window manager that gives them only once the window is mapped
    Unknown,  // off X11: nothing is asked
};

// Asks the window manager, before it maps the window, for the margins of the
// frame it will give it (_NET_REQUEST_FRAME_EXTENTS; the window is made for
// it). The answer is then read by FrameExtents, and by QWindow::frameMargins()
// once the window system has reported it.
FrameExtentsRequest RequestFrameExtents(QWindow& window);

// The margins the window manager has stated for the window's frame, none
// included: a window manager that draws no frame states zeros (kwin_x11
// without a decoration), which QWindow::frameMargins() does not tell from
// margins not given yet. Nothing while it has stated none, and off X11.
std::optional<QMargins> FrameExtents(const QWindow& window);

// Whether the window manager may maximise, as it maps it, a window that can
// be resized, with its client area of that size in that available area and
// whatever frame it then gets: one it takes for a window wanting the whole
// screen. xfwm4 takes one whose frame fills the area in a direction, mutter
// one covering most of it; kwin_x11 one whose frame reaches the area in a
// direction, and no frame it draws takes a quarter of the area, so a client
// area short of three quarters of it both ways is mapped as it is. Others map
// every window as it is. Off X11, no.
bool MaximisesLargeWindowAtMap(const QWindow& window, const QSize& client, const QRect& area);

// Whether the window manager lays out the buttons of a window's title bar
// only as it frames the window and as the window's size or maximised state
// changes: kwin_x11 (5.27, Breeze). A button it shows later, as the maximise
// button of a window that becomes resizable, is put after the buttons where
// they stand, and pushes the close button off the title bar's end.
bool LaysOutTitleBarButtonsOnlyBySize(const QWindow& window);
