#include "shell/gui/ProjectWindowPlace.h"

#include "wave/window/gui/DialogFramePlacing.h"

#include <algorithm>

namespace {

bool WithinReach(int32_t place)
{
    return place >= -FarthestProjectPlace && place <= FarthestProjectPlace;
}

// Never below the least size, nor below a pixel whatever least the window tells.
int32_t KeptSide(int32_t stored, int least)
{
    return std::max({std::min(stored, FarthestProjectPlace), least, 1});
}

} // namespace

QRect ProjectWindowRect(const TWindowPlacement& stored, const QSize& least, const QRect& view)
{
    const QSize size(KeptSide(stored.Width, least.width()), KeptSide(stored.Height, least.height()));
    if (WithinReach(stored.Left) && WithinReach(stored.Top))
        return QRect(QPoint(stored.Left, stored.Top), size);
    return QRect(FrameCornerInsideArea(view, QPoint(stored.Left, stored.Top), size), size);
}
