/*
 * Turns the window's mouse events into edits of the factory drawing. A left press hit-tests the
 * point and either starts a drag or, in connect mode on anything but the frame or a node, starts a
 * connection, keeping the hit in Pressed. Later moves do one of two things. They resize or shift
 * the frame, a node or a pin by the distance from DragPoint. Or they rate the item under the mouse
 * as the other end of the connection and show the rating through its touch state. Release makes
 * the connection or ends the drag. DragPoint is shared by all these steps and is updated at the
 * end of every move. AnchorFrame and ScrollForFrame tie the frame's place to the scroll bars, and
 * every visible change is reported to the host.
 */
#include "factory/view/FactoryWindowModel.h"

#include "factory/document/UnitSountory.h"
#include "factory/graph/ConnectionArrow.h"
#include "factory/graph/TouchPartMoves.h"
#include "factory/graph/ConnectionRating.h"
#include "platform/MessageService.h"

namespace {

// Left margin of the frame in window pixels: AnchorFrame puts the frame's left edge here less the
// horizontal scroll position, and ScrollForFrame counts the margin on both sides of the frame.
constexpr int MinFrameLeft = 23;
// Cursor numbers in the host's convention; the sizing cursors come from CursorForTouchPart.
constexpr int CursorDefault = 0;
constexpr int CursorDrag = -12;

// The frame and the nodes are the rectangles that get moved and sized. A press on any other kind
// starts a connection when in connect mode.
bool IsRectangleKind(sntSountoryObject kind)
{
    return kind == sntSountoryObjectSountory || kind == sntSountoryObjectNode;
}

// The mouse point corrected by what the constraint refused, so that the
// grabbed edge stays under the mouse.
TCanvasPoint Corrected(TCanvasPoint point, sntTouchPart part, const TCanvasRect& wanted, const TCanvasRect& got)
{
    // A whole-rectangle move is corrected by the left and top shifts alone. Example: wanted.Left
    // 100 but got.Left 90 moves point.X back by 10, so the next delta is measured from where the
    // edge really is and the edge stays under the mouse.
    const bool whole = part == sntTouchInside;
    if (MovesLeft(part) || whole)
        point.X += got.Left - wanted.Left;
    if (MovesTop(part) || whole)
        point.Y += got.Top - wanted.Top;
    if (MovesRight(part))
        point.X += got.Right - wanted.Right;
    if (MovesBottom(part))
        point.Y += got.Bottom - wanted.Bottom;
    return point;
}

} // namespace

// Holds the factory by pointer so SetFactory can replace it; neither the factory nor the host
// belongs to the model.
TFactoryWindowModel::TFactoryWindowModel(TUnitSountory& factory, TFactoryWindowHost& host)
    : Sountory(&factory), Host(host)
{
}

// Pressed, TouchedItem and HintItem hold items hit in the old factory, so all are dropped with the
// drag and connect flags. The screen cursor is given back in case a drag was under way.
void TFactoryWindowModel::SetFactory(TUnitSountory& factory)
{
    Sountory = &factory;
    Dragging = false;
    Connecting = false;
    Pressed = {};
    TouchedItem = nullptr;
    HintItem = nullptr;
    Host.HideHintWindow();
    Host.SetScreenCursor(CursorDefault);
}

// Opposite edges share one sizing cursor and so do opposite corners. Any other part, inside
// included, gets the drag cursor only when insideDrags is set: StartDrag passes true, Hover passes
// false.
int TFactoryWindowModel::CursorForTouchPart(sntTouchPart part, bool insideDrags)
{
    switch (part) {
    case sntTouchLeft:
    case sntTouchRight: return -9;
    case sntTouchTop:
    case sntTouchBottom: return -7;
    case sntTouchTopLeft:
    case sntTouchBottomRight: return -8;
    case sntTouchTopRight:
    case sntTouchBottomLeft: return -6;
    default: return insideDrags ? CursorDrag : CursorDefault;
    }
}

// ---------------------------------------------------------------- highlight and hint

void TFactoryWindowModel::SetTouched(TSountoryTouchable* item, uint8_t state)
{
    // Repaints only on change. The previous item loses its highlight when another item or null
    // replaces it. The new item takes the state only when it was not already the touched item, so
    // a second call with the same item keeps its earlier state.
    if (TouchedItem && TouchedItem != item) {
        TouchedItem->TouchState = 0;
        Host.Invalidate();
    }
    if (item && item != TouchedItem) {
        item->TouchState = state;
        Host.Invalidate();
    }
    TouchedItem = item;
}

// Repaints every time, even when nothing was touched.
void TFactoryWindowModel::ClearTouched()
{
    if (TouchedItem)
        TouchedItem->TouchState = 0;
    TouchedItem = nullptr;
    Host.Invalidate();
}

void TFactoryWindowModel::ShowHintFor(TSountoryTouchable* item, TCanvasPoint point)
{
    // With hints switched off in the factory's view, nothing is shown and HintItem keeps its
    // value.
    if (!Sountory->View.ShowHints)
        return;
    // The popup opens only when the item changes, so moving within one item does not reopen it. A
    // null item only records that nothing is hinted; it does not hide the popup.
    if (item && item != HintItem)
        Host.ShowHintWindow(item->GetHintText(), point);
    HintItem = item;
}

void TFactoryWindowModel::HideHint()
{
    HintItem = nullptr;
    Host.HideHintWindow();
}

// ---------------------------------------------------------------- mouse

void TFactoryWindowModel::MouseDown(TButton button, TCanvasPoint point)
{
    // DragPoint is taken for every button and even while connecting, because the next move
    // measures its delta from it.
    DragPoint = point;
    if (Connecting || button != TButton::Left)
        return;
    const TFactoryHit hit = HitFactory(*Sountory, DragPoint, false);
    // A press on empty canvas starts nothing.
    if (!hit.Found())
        return;
    // In connect mode a press on the frame or a node still drags it, so rectangles stay movable in
    // both modes.
    if (Sountory->View.Mode == ModeConnect && !IsRectangleKind(hit.Kind))
        StartConnect();
    else
        StartDrag();
    // A pressed node comes to the front whether it is being dragged or is the first end of a
    // connection.
    if (TSountoryNode* node = hit.Node())
        Sountory->BringNodeToFront(node);
}

void TFactoryWindowModel::StartDrag()
{
    // Hit-tests DragPoint again, so DragPoint must already be set. The hit stays in Pressed for
    // Drag to act on; an empty hit leaves Dragging false.
    const TFactoryHit hit = HitFactory(*Sountory, DragPoint, true);
    if (!hit.Found())
        return;
    Dragging = true;
    Pressed = hit;
    // The cursor is set for the whole screen so it holds while the mouse leaves the window.
    // Rectangles get the cursor of the grabbed part, and pins the default one.
    Host.SetScreenCursor(IsRectangleKind(hit.Kind) ? CursorForTouchPart(hit.Part, true) : CursorDefault);
}

void TFactoryWindowModel::StartConnect()
{
    // Keeps the first end in Pressed; the other end is chosen at the release point by MouseUp.
    const TFactoryHit hit = HitFactory(*Sountory, DragPoint, false);
    if (!hit.Found())
        return;
    Connecting = true;
    Pressed = hit;
}

void TFactoryWindowModel::EndDrag()
{
    // Runs on every release, so the flag and the screen cursor are reset even when no drag was
    // under way.
    Dragging = false;
    Host.SetScreenCursor(CursorDefault);
}

void TFactoryWindowModel::EndConnect()
{
    // DrawConnecting draws only while Connecting, so one repaint after clearing the flag removes
    // the rubber band. Without a connection, no repaint is asked here beyond ClearTouched's.
    const bool was = Connecting;
    Connecting = false;
    ClearTouched();
    HideHint();
    if (was)
        Host.Invalidate();
}

void TFactoryWindowModel::MouseMove(bool leftHeld, bool rightHeld, TCanvasPoint point)
{
    // next stays the raw point unless a drag corrects it, so DragPoint follows the edge that
    // actually moved.
    TCanvasPoint next = point;
    // Hover runs only when idle; during a drag or connection the highlight belongs to that
    // operation.
    if (!Dragging && !Connecting)
        Hover(point);
    // The drag goes on while either button is held. A move with neither held leaves Dragging set
    // until MouseUp.
    if (Dragging && (leftHeld || rightHeld))
        next = Drag(point.X - DragPoint.X, point.Y - DragPoint.Y, point);
    if (Connecting) {
        RateConnectTarget();
        Host.SetWindowCursor(CursorDrag);
        Host.Invalidate();
    }
    DragPoint = next;
}

void TFactoryWindowModel::Hover(TCanvasPoint point)
{
    // Three cases. Over nothing, the highlight and hint go. Over the frame or a node, only the
    // cursor of the touched part shows. Over any other item, it is highlighted with state 1 and
    // hinted.
    const TFactoryHit hit = HitFactory(*Sountory, point, true);
    if (!hit.Found()) {
        Host.SetWindowCursor(CursorDefault);
        ClearTouched();
        HideHint();
    } else if (IsRectangleKind(hit.Kind)) {
        ClearTouched();
        HideHint();
        Host.SetWindowCursor(CursorForTouchPart(hit.Part, false));
    } else {
        Host.SetWindowCursor(CursorDefault);
        SetTouched(hit.Item, 1);
        ShowHintFor(hit.Item, point);
    }
}

TCanvasPoint TFactoryWindowModel::Drag(int dx, int dy, TCanvasPoint point)
{
    const sntTouchPart part = Pressed.Part;
    // The frame is moved by the part and delta and limited by ConstrainFrame. The mouse point is
    // then corrected by whatever the limit refused.
    if (TUnitSountory* frame = Pressed.Frame()) {
        const TCanvasRect wanted = MovedBy(frame->GetFrameRect(), part, dx, dy);
        TCanvasRect r = wanted;
        frame->ConstrainFrame(part, r);
        // Marked modified only when the rectangle really changed, so pushing against a limit
        // leaves the factory unmodified.
        if (!(r == frame->GetFrameRect()))
            frame->SetModified();
        frame->SetFrameRect(r.Left, r.Top, r.Right, r.Bottom);
        point = Corrected(point, part, wanted, r);
    } else if (TSountoryNode* node = Pressed.Node()) {
        const TCanvasRect wanted = MovedBy(node->GetRectangle().Get(), part, dx, dy);
        TCanvasRect r = wanted;
        node->ConstrainRectangle(part, r);
        // The constraint may have pushed neighbours; the node itself is set here.
        if (!(r == node->GetRectangle().Get()))
            Sountory->SetModified();
        node->GetRectangle().Set(r);
        point = Corrected(point, part, wanted, r);
    } else {
        // Inputs, outputs and node pins move only vertically: y0 is the place before, wanted the
        // asked place, y1 where DragTo left it. If the pressed item is neither, all three stay 0
        // and the point is unchanged.
        int y0 = 0;
        int y1 = 0;
        int wanted = 0;
        if (auto* item = dynamic_cast<TSountoryInputOutput*>(Pressed.Item)) {
            y0 = item->GetWindowPoint();
            wanted = y0 + dy;
            item->DragTo(wanted);
            y1 = item->GetWindowPoint();
        } else if (auto* pin = dynamic_cast<TSountoryNodeInputOutput*>(Pressed.Item)) {
            y0 = pin->GetWindowPoint();
            wanted = y0 + dy;
            pin->DragTo(wanted);
            y1 = pin->GetWindowPoint();
        }
        if (y1 != y0)
            Sountory->SetModified();
        // Example: y0 100 and dy 15 ask for 115; DragTo stops at 110, so point.Y drops by 5 and
        // the pin stays under the mouse.
        point.Y += y1 - wanted;
    }
    Host.Invalidate();
    return point;
}

bool TFactoryWindowModel::PairWith(const TFactoryHit& hit, TSountoryInputSource*& source,
                                   TSountoryOutputTarget*& target) const
{
    // Each role is filled from the press when it has that role, else from the hit. Example:
    // pressing a source and hitting a target takes the source from Pressed and the target from the
    // hit. Two items that are only sources leave target null.
    source = Pressed.Source() ? Pressed.Source() : hit.Source();
    target = Pressed.Target() ? Pressed.Target() : hit.Target();
    // One end pressed, the other one hit.
    return source && target && ((Pressed.Source() && hit.Target()) || (Pressed.Target() && hit.Source()));
}

void TFactoryWindowModel::RateConnectTarget()
{
    // The item under the previous mouse point.
    const TFactoryHit hit = HitFactory(*Sountory, DragPoint, false);
    TSountoryInputSource* source = nullptr;
    TSountoryOutputTarget* target = nullptr;
    // Not two ends of a connection: no highlight and no hint.
    if (!hit.Found() || !PairWith(hit, source, target)) {
        ClearTouched();
        HideHint();
        return;
    }
    // A pair that can never connect is marked with touch state 5. Otherwise the state comes from
    // how well the two pins' value domains and types match.
    if (!target->CanConnect(*source)) {
        SetTouched(hit.Item, 5);
        return;
    }
    const TSountoryAlgInputOutput& from = source->SourcePin();
    const TSountoryAlgInputOutput& to = target->TargetPin();
    SetTouched(hit.Item,
               RatingToTouchState(RateTypeMatch(from.ValueDomain, from.ValueDomType, to.ValueDomain, to.ValueDomType)));
}

void TFactoryWindowModel::MouseUp(bool leftHeld)
{
    // Nothing ends while the left button is still held.
    if (leftHeld)
        return;
    if (Connecting) {
        // The release is tested at DragPoint, the point of the last move, not at a point of its
        // own.
        const TFactoryHit hit = HitFactory(*Sountory, DragPoint, false);
        TSountoryInputSource* source = nullptr;
        TSountoryOutputTarget* target = nullptr;
        if (hit.Found() && PairWith(hit, source, target) && target->CanConnect(*source)) {
            const TSountoryAlgInputOutput& from = source->SourcePin();
            const TSountoryAlgInputOutput& to = target->TargetPin();
            const uint8_t rating = RateTypeMatch(from.ValueDomain, from.ValueDomType, to.ValueDomain, to.ValueDomType);
            bool connect = true;
            // A rating of 0 asks the user first; Cancel drops the connection and leaves the
            // factory unmodified.
            if (rating == 0)
                connect = Messages().Show("Values out from the Source of this connection will never match the Target.",
                                          "Make Connection", MsgIcon::Exclamation, MsgButtons::OkCancel) ==
                          MsgAnswer::Ok;
            if (connect) {
                // The connection lives in the target, which takes the source.
                target->SetSountoryInputSource(source);
                Sountory->SetModified();
            }
        }
        // Every release ends both operations, whichever was under way.
        EndConnect();
    }
    EndDrag();
}

// ---------------------------------------------------------------- frame and scroll bars

void TFactoryWindowModel::AnchorFrame(int horizontalPosition, int verticalPosition)
{
    // A frame just read keeps its place until ScrollForFrame clears the flag. Example: scroll
    // positions 0 and 0, frame Left 50, minimum top 40 and Top 60 give dx 27 and dy 20, moving the
    // frame to 23, 40. A horizontal position of 10 would put Left at 13.
    if (Sountory->View.FrameJustRead)
        return;
    const TCanvasRect frame = Sountory->GetFrameRect();
    const int dx = horizontalPosition + frame.Left - MinFrameLeft;
    const int dy = verticalPosition + frame.Top - Host.GetMinFrameTop();
    Sountory->SetFrameRect(frame.Left - dx, frame.Top - dy, frame.Right - dx, frame.Bottom - dy);
}

TFactoryScroll TFactoryWindowModel::ScrollForFrame()
{
    // The inverse of AnchorFrame. The position is how far the frame's left edge lies before the
    // margin, so a frame at 23 gives 0 and one at 13 gives 10. The range is the width plus both
    // margins: width 500 gives 546. The vertical range adds the minimum top and 3 to the height.
    const TCanvasRect frame = Sountory->GetFrameRect();
    const int minTop = Host.GetMinFrameTop();
    // Cleared here so that AnchorFrame moves the frame again on later scrolls.
    Sountory->View.FrameJustRead = 0;
    return {frame.Width() + MinFrameLeft + MinFrameLeft,
            MinFrameLeft - frame.Left,
            frame.Height() + minTop + 3,
            minTop - frame.Top,
            MinFrameLeft + TUnitSountory::CoordinateLimit,
            minTop + TUnitSountory::CoordinateLimit};
}

// ---------------------------------------------------------------- rubber band

void TFactoryWindowModel::DrawConnecting(TCanvas& canvas) const
{
    if (!Connecting)
        return;
    const TSountoryAlgInputOutput* pin = Pressed.Pin();
    if (!pin)
        return;
    // Wave pins draw two pixels wide and others one, in the colour of the pressed pin's type.
    const int width = pin->IsWave() ? 2 : 1;
    const TCanvasColor color = pin->GetTypeColor();
    // From a pressed source the band runs from its connection point to the mouse. From a pressed
    // target it runs from the mouse to the target, and the fourth argument depends on whether the
    // target is an output.
    if (TSountoryInputSource* source = Pressed.Source())
        DrawConnectionArrow(canvas, source->GetConnectionPoint(), DragPoint, 0, width, color);
    else if (TSountoryOutputTarget* target = Pressed.Target())
        DrawConnectionArrow(canvas, DragPoint, target->GetConnectionPoint(),
                            Pressed.Kind == sntSountoryObjectOutput ? 10 : 6, width, color);
}
