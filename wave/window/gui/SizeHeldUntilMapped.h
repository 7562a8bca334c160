#pragma once

class QSize;
class QWidget;

// Some window managers maximise a window they take for one that wants the
// whole screen as they map it: xfwm4 and kwin_x11 one whose frame fills the
// available area in a direction, mutter one covering most of it. Each of
// them maximises only a window that can be resized. A top-level window shown
// at such a size is mapped with its size held (its least and largest size
// that one, whatever its layout asks for meanwhile), and given its own bounds
// back once it is mapped: nothing placed after the map is refused for the
// held size. Its own bounds are those its layout gives it.
void HoldSizeUntilMapped(QWidget& window, const QSize& size);
