#pragma once
#include "wave/window/gui/MDIChildQuarbel.h"

#include <QMdiArea>

#include <vector>

// The document windows of that kind in the area that are not closing, in the
// order asked for (the first made first, unless told otherwise).
template <class Window>
std::vector<Window*> OpenWindows(const QMdiArea& area, QMdiArea::WindowOrder order = QMdiArea::CreationOrder)
{
    std::vector<Window*> result;
    for (QMdiSubWindow* each : area.subWindowList(order))
        if (auto* window = qobject_cast<Window*>(each); window && !window->IsClosing())
            result.push_back(window);
    return result;
}
