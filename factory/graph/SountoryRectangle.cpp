#include "factory/graph/SountoryRectangle.h"

#include "factory/graph/RectanglePool.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

TSountoryRectangle::TSountoryRectangle(const TCanvasRect& rect, TRectanglePool* pool)
    : Left(rect.Left), Top(rect.Top), Right(rect.Right), Bottom(rect.Bottom), Pool(pool)
{
    if (Pool)
        Pool->AddRectangle(this);
}

TSountoryRectangle::~TSountoryRectangle()
{
    if (Pool)
        Pool->RemoveRectangle(this);
}

void TSountoryRectangle::Set(const TCanvasRect& rect)
{
    Left = rect.Left;
    Top = rect.Top;
    Right = rect.Right;
    Bottom = rect.Bottom;
}

bool TSountoryRectangle::PointInRectangle(TCanvasPoint point, double& distance, sntTouchPart& part) const
{
    const int32_t x = point.X;
    const int32_t y = point.Y;
    if (!(Left - 6 <= x && x <= Right + 6 && Top - 6 <= y && y <= Bottom + 6))
        return false;
    const int32_t bandX = Right - Left < 18 ? (Right - Left) / 3 : 6;
    const int32_t bandY = Bottom - Top < 18 ? (Bottom - Top) / 3 : 6;
    const int32_t dx = std::min(std::abs(Left - x), std::abs(Right - x));
    const int32_t dy = std::min(std::abs(Top - y), std::abs(Bottom - y));
    distance = std::min(dx, dy);
    const bool nearLeft = Left + bandX > x;
    const bool nearRight = x > Right - bandX;
    const bool nearTop = Top + bandY > y;
    const bool nearBottom = y > Bottom - bandY;
    // Later rules win: bottom beats top and right beats left.
    part = sntTouchInside;
    if (nearLeft)
        part = sntTouchLeft;
    if (nearRight)
        part = sntTouchRight;
    if (nearTop)
        part = nearRight ? sntTouchTopRight : nearLeft ? sntTouchTopLeft : sntTouchTop;
    if (nearBottom)
        part = nearRight ? sntTouchBottomRight : nearLeft ? sntTouchBottomLeft : sntTouchBottom;
    return true;
}

namespace {

// The fields of one axis, so that the horizontal and the vertical moves are
// one algorithm.
struct Axis {
    int32_t TSountoryRectangle::* low;
    int32_t TSountoryRectangle::* high;
    int32_t TRectanglePool::* gap;
    int32_t TRectanglePool::* margin;
    uint8_t TRectanglePool::* freeFlag;
    int backward;
    int forward;
};

constexpr Axis AxisX{&TSountoryRectangle::Left,   &TSountoryRectangle::Right,       &TRectanglePool::GapX,
                     &TRectanglePool::MarginX,    &TRectanglePool::ShiftRightFree, TRectanglePool::Left,
                     TRectanglePool::Right};
constexpr Axis AxisY{&TSountoryRectangle::Top,    &TSountoryRectangle::Bottom,     &TRectanglePool::GapY,
                     &TRectanglePool::MarginY,    &TRectanglePool::ShiftDownFree,  TRectanglePool::Up,
                     TRectanglePool::Down};

using Reaches = std::unordered_map<const TSountoryRectangle*, int64_t>;

// How far r can move along the axis, forward or back, pushing the neighbours
// in its way: to the frame's margin (forward where the frame grows, to the
// margin of the largest frame), and past each neighbour its clearance and
// that one's own reach. A reach does not depend on the move asked for, so
// each rectangle's is found once: a crowd of nodes costs the square of their
// number, not the number of the chains through them.
int64_t Reach(const TSountoryRectangle& r, bool forward, const Axis& a, Reaches& known)
{
    if (const auto it = known.find(&r); it != known.end())
        return it->second;
    known[&r] = 0; // a rectangle met again on its own chain goes nowhere
    const TRectanglePool& pool = *r.GetPool();
    int64_t reach = std::numeric_limits<int64_t>::max();
    if (const TSountoryRectangle* frame = pool.Frame) {
        const int64_t margin = pool.*a.margin;
        if (forward) {
            int64_t size = static_cast<int64_t>(frame->*a.high) - frame->*a.low;
            if (pool.*a.freeFlag)
                size = std::max<int64_t>(size, pool.FrameLimit);
            reach = size - r.*a.high - margin;
        } else {
            reach = r.*a.low - margin;
        }
    }
    const int64_t gap = pool.*a.gap;
    const int direction = forward ? a.forward : a.backward;
    for (const TSountoryRectangle* n : pool.Rectangles()) {
        if (n == &r || !pool.IsNeighbour(r, *n, direction))
            continue;
        const int64_t space = forward ? n->*a.low - static_cast<int64_t>(r.*a.high) - gap
                                      : r.*a.low - static_cast<int64_t>(n->*a.high) - gap;
        reach = std::min(reach, space + std::max<int64_t>(Reach(*n, forward, a, known), 0));
    }
    known[&r] = reach;
    return reach;
}

int32_t Allowed(const TSountoryRectangle& r, int32_t d, const Axis& a)
{
    if (d == 0 || !r.GetPool())
        return d;
    Reaches known;
    const int64_t reach = std::max<int64_t>(Reach(r, d > 0, a, known), 0);
    const int64_t moved = std::min<int64_t>(std::abs(static_cast<int64_t>(d)), reach);
    return static_cast<int32_t>(d > 0 ? moved : -moved);
}

void Shift(TSountoryRectangle& r, int32_t d, bool moveSelf, const Axis& a)
{
    if (d == 0)
        return;
    TRectanglePool* pool = r.GetPool();
    if (pool) {
        const int32_t gap = pool->*a.gap;
        const int direction = d > 0 ? a.forward : a.backward;
        for (TSountoryRectangle* n = pool->FindNeighbour(r, direction, nullptr); n;
             n = pool->FindNeighbour(r, direction, n)) {
            if (d > 0) {
                const int32_t need = d - (n->*a.low - r.*a.high - gap);
                if (need > 0)
                    Shift(*n, need, true, a);
            } else {
                const int32_t need = (r.*a.low - n->*a.high - gap) + d;
                if (need < 0)
                    Shift(*n, need, true, a);
            }
        }
        // The frame grows whatever the flags say; only the allowed move reads them.
        if (TSountoryRectangle* frame = pool->Frame; frame && d > 0) {
            const int32_t margin = pool->*a.margin;
            if (r.*a.high + d + margin > frame->*a.high - frame->*a.low)
                frame->*a.high = frame->*a.low + r.*a.high + d + margin;
        }
    }
    if (moveSelf) {
        r.*a.low += d;
        r.*a.high += d;
    }
}

} // namespace

int32_t TSountoryRectangle::AllowedShiftX(int32_t dx) const
{
    return Allowed(*this, dx, AxisX);
}

int32_t TSountoryRectangle::AllowedShiftY(int32_t dy) const
{
    return Allowed(*this, dy, AxisY);
}

void TSountoryRectangle::ShiftX(int32_t dx, bool moveSelf)
{
    Shift(*this, dx, moveSelf, AxisX);
}

void TSountoryRectangle::ShiftY(int32_t dy, bool moveSelf)
{
    Shift(*this, dy, moveSelf, AxisY);
}
