#pragma once

// A window maximised while the Wayland compositor is late with a frame of it
// ends the program. The toolkit takes a window whose last frame has gone
// unanswered for 0.1 s for one not shown, and while it is so grants the
// compositor's new size without telling it the window's new geometry: the
// window's next frame goes with its normal geometry in the maximised state,
// and the compositor ends the connection (weston: "xdg_surface geometry
// (706 x 533) does not match the configured maximized state (1920 x 1168)").
// A busy machine keeps the compositor that long. The toolkit is told to wait
// for frames without end: a window stays shown until the compositor says
// otherwise. Called before the application is made; each window reads it as
// it is made.
void KeepWindowsShownThroughLateFrames();
