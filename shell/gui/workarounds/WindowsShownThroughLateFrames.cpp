#include "shell/gui/workarounds/WindowsShownThroughLateFrames.h"

#include <QByteArray>
#include <QtGlobal>

void KeepWindowsShownThroughLateFrames()
{
    // The Wayland platform's wait for a frame to be answered, in ms; 0 is none.
    qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0");
}
