#pragma once

class QWidget;

// kwin_x11 (5.27, Breeze) loses the close button of a window that becomes
// resizable after it was framed. Its decoration lays the title bar's buttons
// out as it frames the window, and again only when the window's size or
// maximised state changes; a button it shows in between is put after the
// others from where they begin. A window mapped at a size it cannot leave is
// framed without a maximise button; once it can be resized, the maximise
// button comes where the close button stood and the close button goes past
// the title bar's end, so a click there maximises the window. Whether the
// decoration laid the buttons out before kwin_x11 read the new bounds is a
// race, which a program slow to answer its first expose loses. A window shown
// at a size it cannot leave and given its bounds back as it is first exposed
// (SizeHeldUntilMapped.h) is then made a pixel narrower and given its width
// back at once, which has kwin_x11 lay the buttons out again.
// It goes with the window.
void KeepCloseButtonWhenSizeFreed(QWidget& window);
