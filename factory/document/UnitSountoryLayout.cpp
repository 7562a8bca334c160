// The geometry the factory window asks of its factory: what lies under the
// mouse, where the frame may go and where a new node fits.
#include "factory/document/FactoryWindowAccess.h"
#include "factory/document/UnitSountory.h"
#include "factory/graph/TouchPartMoves.h"

#include <algorithm>

namespace {

// PointInObject starts its best distance here, so anything reporting 1000 or more counts as
// missed.
constexpr double NoHit = 1000.0;
constexpr int32_t MinFrameLeft = 23;
constexpr int32_t MinFrameWidth = 70;
constexpr int32_t MinFrameHeight = 40;
// The same margins and gaps the constructor gives the rectangle pool.
constexpr int32_t MarginX = 15;
constexpr int32_t MarginY = 5;
constexpr int32_t GapX = 10;
constexpr int32_t GapY = 3;
// How near a new node must stay to where it was dropped.
constexpr int32_t DropReach = 10;
// Pushing aside turns at most this often: each turn moves past every node in
// the way, and the drop point must stay near, so a place is found early or not.
constexpr int MaxPushDepth = 6;

// Lets the free-place search skip a push that would undo the previous one or work against the
// first.
bool Opposite(int a, int b)
{
    using U = TUnitSountory;
    return (a == U::PushLeft && b == U::PushRight) || (a == U::PushRight && b == U::PushLeft) ||
           (a == U::PushUp && b == U::PushDown) || (a == U::PushDown && b == U::PushUp);
}

// Grows [start, end] to the wanted length within [lo, hi]: half on each side
// first, then the rest to the end, and what still lacks to the start.
void GrowSpan(int32_t wanted, int32_t lo, int32_t hi, int32_t& start, int32_t& end)
{
    // Example: span 20..40, wanted 60, lo 15, hi 100: half of 40 is 20 but only 5 fits, so start
    // goes to 15; the remaining 35 goes to the end, 75; nothing is left, so the result is 15..75.
    // When both limits bind, the span stays shorter than wanted.
    int32_t d = wanted - (end - start);
    const int32_t half = d / 2;
    if (half > start - lo)
        start = lo;
    else
        start -= half;
    d = wanted - (end - start);
    if (d > hi - end)
        end = hi;
    else
        end += d;
    d = wanted - (end - start);
    if (d > start - lo)
        start = lo;
    else
        start -= d;
}

} // namespace

bool TUnitSountory::PointInObject(TCanvasPoint point, sntSountoryObject& kind, TSountoryTouchable*& item,
                                  sntTouchPart& part, bool forDragging)
{
    // Kind 0 with a null item is the no-hit answer.
    kind = static_cast<sntSountoryObject>(0);
    item = nullptr;
    part = sntTouchInside;
    double best = NoHit;
    // The strict comparison is what lets the earlier candidate win a tie, so the scan order below
    // sets the priority.
    auto consider = [&](TSountoryTouchable& candidate, sntSountoryObject candidateKind) {
        double distance = NoHit;
        sntTouchPart touched = sntTouchInside;
        if (candidate.PointInTouchable(point, distance, touched) && distance < best) {
            best = distance;
            kind = candidateKind;
            item = &candidate;
            part = touched;
        }
    };
    for (const auto& node : NodeItems) {
        for (const auto& pin : node->Inputs())
            consider(*pin, sntSountoryObjectNodeInput);
        for (const auto& pin : node->Outputs())
            consider(*pin, sntSountoryObjectNodeOutput);
        consider(*node, sntSountoryObjectNode);
    }
    for (const auto& input : InputItems)
        consider(static_cast<TSountoryInputOutput&>(*input), sntSountoryObjectInput);
    for (const auto& output : OutputItems)
        consider(static_cast<TSountoryInputOutput&>(*output), sntSountoryObjectOutput);
    consider(*this, sntSountoryObjectSountory);

    // The frame was the best hit here, yet a part that cannot be dragged clears the answer and
    // returns false.
    if (kind == sntSountoryObjectSountory && forDragging) {
        // Only the right and bottom edges of the frame can be dragged.
        switch (part) {
        case sntTouchLeft:
        case sntTouchTop:
        case sntTouchTopLeft:
        case sntTouchInside:
            kind = static_cast<sntSountoryObject>(0);
            item = nullptr;
            return false;
        // Corners are treated as the one draggable edge they touch.
        case sntTouchTopRight: part = sntTouchRight; break;
        case sntTouchBottomLeft: part = sntTouchBottom; break;
        default: break;
        }
    }
    return best < NoHit;
}

void TUnitSountory::ConstrainFrame(sntTouchPart part, TCanvasRect& rect) const
{
    // A whole-frame move keeps its size: when the top is too high, the bottom shifts by the same
    // amount. Example: minTop 3, top -7, bottom 200 becomes 3..210.
    const bool whole = part == sntTouchInside;
    // Without a window, the top limit is 3.
    const int32_t minTop = FactoryWindow ? FactoryWindow->GetMinFrameTop() : 3;
    if (rect.Top < minTop) {
        if (MovesTop(part)) {
            rect.Top = minTop;
        } else if (whole) {
            rect.Bottom += minTop - rect.Top;
            rect.Top = minTop;
        }
    }
    if (rect.Left < MinFrameLeft) {
        if (MovesLeft(part)) {
            rect.Left = MinFrameLeft;
        } else if (whole) {
            rect.Right += MinFrameLeft - rect.Left;
            rect.Left = MinFrameLeft;
        }
    }
    // The smallest size is 70 by 40, or larger where a frame-relative node needs room: a node with
    // right 400 and bottom 100 needs 415 by 105.
    int32_t h = MinFrameHeight;
    int32_t w = MinFrameWidth;
    for (const auto& node : NodeItems) {
        const TCanvasSize holding = FrameSizeHolding(node->GetRectangle().Get());
        h = std::max(h, holding.Height);
        w = std::max(w, holding.Width);
    }
    // Only a dragged edge gives way; a whole-frame move passes through unchanged.
    if (rect.Top + h > rect.Bottom) {
        if (MovesTop(part))
            rect.Top = rect.Bottom - h;
        else if (MovesBottom(part))
            rect.Bottom = rect.Top + h;
    }
    if (rect.Left + w > rect.Right) {
        if (MovesLeft(part))
            rect.Left = rect.Right - w;
        else if (MovesRight(part))
            rect.Right = rect.Left + w;
    }
    // The size rule must not undo the minimum edges: the far edge gives way instead.
    if (MovesLeft(part) && rect.Left < MinFrameLeft) {
        rect.Left = MinFrameLeft;
        rect.Right = std::max(rect.Right, rect.Left + w);
    }
    if (MovesTop(part) && rect.Top < minTop) {
        rect.Top = minTop;
        rect.Bottom = std::max(rect.Bottom, rect.Top + h);
    }
    // Nor does a frame grow past what a file holds: the moving edge stops there.
    if (rect.Right - rect.Left > CoordinateLimit) {
        if (MovesRight(part))
            rect.Right = rect.Left + CoordinateLimit;
        else if (MovesLeft(part))
            rect.Left = rect.Right - CoordinateLimit;
    }
    if (rect.Bottom - rect.Top > CoordinateLimit) {
        if (MovesBottom(part))
            rect.Bottom = rect.Top + CoordinateLimit;
        else if (MovesTop(part))
            rect.Top = rect.Bottom - CoordinateLimit;
    }
}

void TUnitSountory::ResizeFrame(int32_t width, int32_t height)
{
    // Neither pass names a left or top drag, so neither can move the left or top edge.
    TCanvasRect r = GetFrameRect();
    r.Right = r.Left + width;
    ConstrainFrame(sntTouchRight, r);
    r.Bottom = r.Top + height;
    ConstrainFrame(sntTouchBottom, r);
    Frame.Set(r);
}

TCanvasSize TUnitSountory::FrameSizeHolding(const TCanvasRect& node)
{
    // Node coordinates are relative to the frame, so the right edge plus the margin is the width
    // needed: right 400 gives 415.
    return {node.Right + MarginX, node.Bottom + MarginY};
}

TCanvasPoint TUnitSountory::FarthestNodeCorner()
{
    // These are 999985 and 999995, which FrameSizeHolding turns back into exactly CoordinateLimit.
    return {CoordinateLimit - MarginX, CoordinateLimit - MarginY};
}

void TUnitSountory::GrowFrameAroundNodes()
{
    // The frame only grows, to the right and down; its left and top stay, and a frame already big
    // enough is kept.
    int32_t width = GetFrameWidth();
    int32_t height = GetFrameHeight();
    for (const auto& node : NodeItems) {
        const TCanvasSize holding = FrameSizeHolding(node->GetRectangle().Get());
        width = std::max(width, holding.Width);
        height = std::max(height, holding.Height);
    }
    SetFrameWidth(width);
    SetFrameHeight(height);
}

bool TUnitSountory::AnyNodesOverlap() const
{
    // Each unordered pair is tested once.
    for (size_t i = 0; i < NodeItems.size(); ++i)
        for (size_t j = i + 1; j < NodeItems.size(); ++j)
            if (NodeItems[i]->OverlapsNode(*NodeItems[j]))
                return true;
    return false;
}

bool TUnitSountory::NodeOverlapsRect(const TCanvasRect& rect) const
{
    return std::any_of(NodeItems.begin(), NodeItems.end(),
                       [&rect](const auto& node) { return node->Overlaps(rect); });
}

bool TUnitSountory::RectFitsInFrame(const TCanvasRect& rect) const
{
    // Frame-relative: a frame 435 wide admits right edges up to 420.
    return rect.Top >= MarginY && rect.Left >= MarginX && rect.Bottom <= GetFrameHeight() - MarginY &&
           rect.Right <= GetFrameWidth() - MarginX;
}

bool TUnitSountory::PushRectAside(TCanvasRect& rect, int direction) const
{
    bool found = false;
    int32_t target = 0;
    // Keeps the farthest edge in the push direction, so one push clears every node in the way at
    // once.
    auto contribute = [&](int32_t edge, bool smaller) {
        if (!found)
            target = edge;
        else
            target = smaller ? std::min(target, edge) : std::max(target, edge);
        found = true;
    };
    // With overlapping allowed, nodes never block; only the margins can push.
    if (NodesCombination != NodesOverlap) {
        for (const auto& node : NodeItems) {
            if (!node->Overlaps(rect))
                continue;
            const TCanvasRect n = node->GetRectangle().Get();
            switch (direction) {
            case PushLeft: contribute(n.Left - GapX, true); break;
            case PushRight: contribute(n.Right + GapX, false); break;
            case PushUp: contribute(n.Top - GapY, true); break;
            case PushDown: contribute(n.Bottom + GapY, false); break;
            default: break;
            }
        }
    }
    // A margin counts only when the rectangle sticks out on the side opposite the push, so the
    // push brings it back inside.
    const int32_t maxRight = GetFrameWidth() - MarginX;
    const int32_t maxBottom = GetFrameHeight() - MarginY;
    switch (direction) {
    case PushLeft:
        if (rect.Right > maxRight)
            contribute(maxRight, true);
        break;
    case PushRight:
        if (rect.Left < MarginX)
            contribute(MarginX, false);
        break;
    case PushUp:
        if (rect.Bottom > maxBottom)
            contribute(maxBottom, true);
        break;
    case PushDown:
        if (rect.Top < MarginY)
            contribute(MarginY, false);
        break;
    default: break;
    }
    if (!found)
        return false;
    int32_t dx = 0;
    int32_t dy = 0;
    switch (direction) {
    // The move keeps the size. Example: a rectangle 100..150 pushed left from a node whose left
    // edge is 120 gets target 110, dx -40, and becomes 60..110.
    case PushLeft: dx = target - rect.Right; break;
    case PushRight: dx = target - rect.Left; break;
    case PushUp: dy = target - rect.Bottom; break;
    case PushDown: dy = target - rect.Top; break;
    default: break;
    }
    rect = {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
    return true;
}

bool TUnitSountory::FindFreePlace(TCanvasRect& rect, int first, int last, TCanvasPoint point) const
{
    return FindFreePlaceFrom(rect, first, last, point, 0);
}

bool TUnitSountory::FindFreePlaceFrom(TCanvasRect& rect, int first, int last, TCanvasPoint point, int depth) const
{
    // Every side must stay within 10 pixels of the point: for point x 200, the left edge may be at
    // most 210 and the right edge at least 190.
    if (point.X < rect.Left - DropReach || point.X > rect.Right + DropReach || point.Y < rect.Top - DropReach ||
        point.Y > rect.Bottom + DropReach)
        return false;
    if ((NodesCombination == NodesOverlap || !NodeOverlapsRect(rect)) && RectFitsInFrame(rect))
        return true;
    if (depth >= MaxPushDepth)
        return false;
    // Each direction starts from the same rectangle and is restored after a failure, so a failed
    // search leaves the caller's rectangle as it was.
    const TCanvasRect entry = rect;
    for (int direction : {PushLeft, PushRight, PushUp, PushDown}) {
        // first stays fixed through the recursion while last is the latest push, so a direction
        // opposite either one is never tried.
        if (Opposite(direction, first) || Opposite(direction, last))
            continue;
        // A push that leaves the rectangle where it was would recurse without progress, so it
        // counts as a failure.
        if (PushRectAside(rect, direction) && !(rect == entry) &&
            FindFreePlaceFrom(rect, first, direction, point, depth + 1))
            return true;
        rect = entry;
    }
    return false;
}

void TUnitSountory::WidenNewNodeRect(int32_t wantedWidth, TCanvasRect& rect) const
{
    // The limits start at the frame margins and tighten to each neighbour's far edge plus the gap.
    int32_t lo = MarginX;
    int32_t hi = GetFrameWidth() - MarginX;
    if (NodesCombination != NodesOverlap) {
        for (const auto& node : NodeItems) {
            const TCanvasRect n = node->GetRectangle().Get();
            // Only nodes whose vertical extent, widened by GapY, meets the rectangle's can limit
            // its width; a node entirely above or below is ignored.
            if (!(rect.Top - GapY < n.Bottom && rect.Bottom + GapY > n.Top))
                continue;
            if (n.Right + GapX <= rect.Left)
                lo = std::max(lo, n.Right + GapX);
            if (n.Left - GapX >= rect.Right)
                hi = std::min(hi, n.Left - GapX);
        }
    }
    // Growth stays within lo..hi, so the result may fall short of the wanted width.
    GrowSpan(wantedWidth, lo, hi, rect.Left, rect.Right);
}

void TUnitSountory::HeightenNewNodeRect(int32_t wantedHeight, TCanvasRect& rect) const
{
    int32_t lo = MarginY;
    int32_t hi = GetFrameHeight() - MarginY;
    if (NodesCombination != NodesOverlap) {
        for (const auto& node : NodeItems) {
            const TCanvasRect n = node->GetRectangle().Get();
            // The mirror of the width case: only nodes sharing a horizontal band, widened by GapX,
            // limit the height.
            if (!(rect.Left - GapX < n.Right && rect.Right + GapX > n.Left))
                continue;
            if (n.Bottom + GapY <= rect.Top)
                lo = std::max(lo, n.Bottom + GapY);
            if (n.Top - GapY >= rect.Bottom)
                hi = std::min(hi, n.Top - GapY);
        }
    }
    GrowSpan(wantedHeight, lo, hi, rect.Top, rect.Bottom);
}
