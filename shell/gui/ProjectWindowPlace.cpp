/*
 * Computes the rectangle of a document window read from a project. The size is clamped first. A
 * place within reach is taken as it stands, and a farther one is brought inside the view and then
 * cascaded until it covers no title bar already there.
 */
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
    // For example, a stored 40000 with a least of 120 gives 32000, and a stored 0 with a least of
    // 0 gives 1.
    return std::max({std::min(stored, FarthestProjectPlace), least, 1});
}

} // namespace

QRect ProjectWindowRect(const TWindowPlacement& stored, const QSize& least, const QRect& view,
                        const std::vector<QRect>& titleBars, int step)
{
    const QSize size(KeptSide(stored.Width, least.width()), KeptSide(stored.Height, least.height()));
    if (WithinReach(stored.Left) && WithinReach(stored.Top))
        return QRect(QPoint(stored.Left, stored.Top), size);
    const QRect inside(FrameCornerInsideArea(view, QPoint(stored.Left, stored.Top), size), size);
    auto hidesNone = [&titleBars](const QRect& place) {
        return std::ranges::none_of(titleBars, [&place](const QRect& bar) { return place.intersects(bar); });
    };
    // A step below 1 becomes 1, so each pass moves the place toward the view's edge and the loop
    // ends.
    step = std::max(step, 1);
    for (QRect place = inside; view.contains(place.topLeft()); place.translate(step, step))
        if (hidesNone(place))
            return place;
    // When every cascade place hides some title bar, the first place inside the view is used.
    return inside;
}
