#pragma once

// How long a window's frame margins are waited for, and how often they are
// looked at meanwhile. Window managers give them a moment after a window is
// shown or asked for them (metacity and mutter take up to 0.2 s, a busy one
// longer), and fluxbox changes them once more. A window manager that frames
// no window (a tiling one, or none at all) never gives any: once the time is
// up the window is taken as framed by nothing, which is right for it.
constexpr int FrameMarginsBoundMs = 1500;
constexpr int FrameMarginsLookMs = 10;
