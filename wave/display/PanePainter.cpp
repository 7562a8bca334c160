/*
 * Paints a wave pane onto a pixel canvas and works out which rectangles of it need painting again.
 * PaintPane sends a pane either to the hand-drawing view or to PaintViewRect. PaintViewRect clips
 * the asked rectangle to the canvas, cuts its columns at the selection's pixel edges, paints each
 * part through PaintViewPart and then draws the cursor line. PaintViewPart draws either the volume
 * diagram, or a background, an optional faded backdrop of another open wave, and the waveform on
 * top. Every painter reads the pane's group and pixel map, and draws nothing when the pane has no
 * group or unit wave.
 */
#include "wave/display/PanePainter.h"

#include "foundation/values/NumericHelpers.h"
#include "platform/Assertions.h"
#include "platform/SampleConvert.h"
#include "wave/MainFormAccess.h"
#include "wave/display/PixelCanvas.h"
#include "wave/display/VolumePainter.h"
#include "wave/display/WaveDisplayGroup.h"
#include "wave/display/WaveformPainter.h"
#include "wave/document/DrawNode.h"
#include "wave/document/UnitWave.h"
#include "wave/view/ViewWaveState.h"

#include <algorithm>

namespace {

const TUnitWave* UnitOf(const TPaneView& pane)
{
    return pane.group ? pane.group->GetUnitWave() : nullptr;
}

// The group that shows the backdrop named in the settings, if it is open.
const TWaveDisplayGroup* BackdropGroup(const TWaveViewProps& props)
{
    // A strength of zero would fade the backdrop away entirely, so no lookup is made.
    if (!props.DrawEnvelope || props.EnvelopeStrength.GetValue() == 0)
        return nullptr;
    TUnitWave* other = MainForm().FindUnitWave(props.Envelope.GetName());
    const TWaveDisplayGroup* group = TWaveDisplayGroup::OfUnit(other);
    // A backdrop counts only if its group, unit wave and sound all exist, so PaintViewPart can
    // dereference them without further checks.
    return group && group->GetUnitWave() && group->GetUnitWave()->GetSound() ? group : nullptr;
}

} // namespace

void PaintPane(TPixelCanvas& canvas, const TPaneView& pane, const TPaneRect& rect)
{
    const TUnitWave* unit = UnitOf(pane);
    if (!unit)
        return;
    if (unit->IsUserDrawing()) {
        PaintUserDrawView(canvas, pane);
        return;
    }
    // The props are copied so they can be passed on as one set alongside the show kind.
    TWaveViewProps waveProps = pane.group->GetWaveViewProps();
    TVoldViewProps voldProps = pane.group->GetVoldViewProps();
    PaintViewRect(canvas, pane, rect, pane.group->GetShowKind(), waveProps, voldProps);
}

void PaintViewRect(TPixelCanvas& canvas, const TPaneView& pane, const TPaneRect& asked, uint8_t showKind,
                   const TWaveViewProps& waveProps, const TVoldViewProps& voldProps)
{
    const TUnitWave* unit = UnitOf(pane);
    // Only the columns the picture holds: a pane far larger than the part of
    // it that can be seen costs what is seen.
    const TPaneRect rect = asked.Intersected(canvas.Bounds());
    if (!unit || rect.IsEmpty())
        return;
    const TPaneRect& client = pane.map.rect;
    // Paints keep the columns of the clipped rect but always span the client's full height.
    TPaneRect full{rect.left, client.top, rect.right, client.bottom};
    // An empty wave or a client narrower than 2 pixels gets only the background, and no cursor
    // line.
    if (unit->GetValues() == 0 || client.Width() < 2) {
        canvas.FillRect(rect, waveProps.BackgroundColor);
        return;
    }
    int32_t cursor = unit->GetCursorPos(), anchor = unit->GetAnchorPos();
    // With no selection the whole clipped span is a single part that is not inverted.
    if (cursor == anchor) {
        PaintViewPart(canvas, pane, full, false, false, waveProps, voldProps, showKind);
    } else {
        // Selection edges are clamped to rect, so each of the three parts below is painted only
        // when it spans at least one column.
        int32_t xb = std::clamp(pane.map.WavePosToPixel(std::min(cursor, anchor)), rect.left, rect.right);
        int32_t xe = std::clamp(pane.map.WavePosToPixel(std::max(cursor, anchor)), rect.left, rect.right);
        if (rect.left < xb)
            PaintViewPart(canvas, pane, {rect.left, client.top, xb, client.bottom}, false, false, waveProps,
                          voldProps, showKind);
        // Only the middle part, which lies between the selection's edges, is painted inverted.
        if (xb < xe)
            PaintViewPart(canvas, pane, {xb, client.top, xe, client.bottom}, true, false, waveProps, voldProps,
                          showKind);
        if (xe < rect.right)
            PaintViewPart(canvas, pane, {xe, client.top, rect.right, client.bottom}, false, false, waveProps,
                          voldProps, showKind);
    }
    int32_t x = pane.map.WavePosToPixel(cursor);
    // The right edge is included, so a cursor on the last column of rect is still drawn.
    if (rect.left <= x && x <= rect.right)
        DrawCursorLine(canvas, pane, showKind, waveProps, voldProps);
}

void DrawCursorLine(TPixelCanvas& canvas, const TPaneView& pane, uint8_t showKind, const TWaveViewProps& waveProps,
                    const TVoldViewProps& voldProps)
{
    const TUnitWave* unit = UnitOf(pane);
    if (!unit)
        return;
    int32_t position = unit->GetCursorPos();
    // A cursor at the end of the wave is drawn one value earlier, keeping the line on the last
    // value's column.
    if (position == unit->GetValues() && position > 0)
        --position;
    int32_t x = pane.map.WavePosToPixel(position);
    // The volume diagram and the waveform each have their own cursor colour.
    uint32_t color = showKind == waveWindVolume ? voldProps.CursorColor : waveProps.CursorColor;
    canvas.VerticalLine(x, pane.map.rect.top, pane.map.rect.bottom, color);
}

void PaintViewPart(TPixelCanvas& canvas, const TPaneView& pane, const TPaneRect& part, bool inverted,
                   bool userDraw, const TWaveViewProps& waveProps, const TVoldViewProps& voldProps,
                   uint8_t showKind)
{
    QB_ASSERT(!userDraw || !inverted);
    // While a full repaint is pending, partial paints return without drawing.
    if (pane.repaintPending || !pane.group)
        return;
    const TWaveDisplayGroup& group = *pane.group;
    const TPaneRect& client = pane.map.rect;
    double first = pane.map.first, last = pane.map.last;
    if (showKind == waveWindVolume) {
        QB_ASSERT(!userDraw);
        // The volume diagram takes the whole part, with no backdrop or waveform.
        PaintVolumeColumns(group, canvas, client, part, first, last, voldProps, inverted);
        return;
    }
    uint32_t background = inverted ? waveProps.SingleColor : waveProps.BackgroundColor;
    TPaneRect fullPart{part.left, client.top, part.right, client.bottom};
    const TWaveDisplayGroup* other = BackdropGroup(waveProps);
    if (!other) {
        canvas.FillRect(fullPart, background);
    } else {
        const TUnitWave& otherUnit = *other->GetUnitWave();
        // The shown range first..last of this wave, taken within 0..n, is passed to LinearMap
        // along with the backdrop's operation range, so the backdrop shows its part that lines up
        // with these columns.
        double n = group.GetUnitWave()->GetValues();
        double b = otherUnit.GetOperationBegin(), e = otherUnit.GetOperationEnd();
        double otherFirst = LinearMap(first, 0, n, b, e);
        double otherLast = LinearMap(last, 0, n, b, e);
        double strength = waveProps.EnvelopeStrength.GetValue();
        if (other->GetShowKind() == waveWindWave) {
            TWaveViewProps faded = other->GetWaveViewProps();
            // Fading the backdrop's colours towards this part's background by the configured
            // strength keeps the backdrop paler than the waveform drawn on it.
            faded.FadeColors(background, strength);
            // Only the wave-kind backdrop gets a background fill here before its columns are
            // painted.
            canvas.FillRect(fullPart, inverted ? faded.SingleColor : faded.BackgroundColor);
            PaintWaveColumns(*other, canvas, client, part, otherFirst, otherLast, faded, inverted);
        } else {
            TVoldViewProps faded = other->GetVoldViewProps();
            faded.FadeColors(background, strength);
            PaintVolumeColumns(*other, canvas, client, part, otherFirst, otherLast, faded, inverted);
        }
    }
    // The own waveform is painted last, so it sits on top of any backdrop.
    PaintWaveColumns(group, canvas, client, part, first, last, waveProps, inverted);
}

void PaintUserDrawView(TPixelCanvas& canvas, const TPaneView& pane)
{
    const TUnitWave* unit = UnitOf(pane);
    if (!unit || pane.map.rect.Width() < 2)
        return;
    const TWaveViewProps& props = pane.group->GetWaveViewProps();
    const TPaneRect& client = pane.map.rect;
    // The columns the picture holds, as PaintViewRect paints them.
    const TPaneRect shown = client.Intersected(canvas.Bounds());
    // The wave so far is painted only once there are at least two nodes, and as a user-draw part
    // it is never inverted.
    if (!shown.IsEmpty() && unit->GetDrawNodes() && unit->GetDrawNodes()->GetNext())
        PaintViewPart(canvas, pane, shown, false, true, props, pane.group->GetVoldViewProps(), waveWindWave);
    DrawNodeFrame frame{static_cast<double>(client.left),  static_cast<double>(client.top),
                        static_cast<double>(client.right), static_cast<double>(client.bottom),
                        pane.map.first,                    pane.map.last,
                        static_cast<double>(unit->GetValues())};
    for (const TDrawNode* node = unit->GetDrawNodes(); node; node = node->GetNext()) {
        if (!node->Visible)
            continue;
        // Each visible node becomes a 7 by 7 ellipse centred on its position, with its centre
        // pixel set as well; for example, x = 10 gives columns 7 to 11.
        int32_t x = ToInt32(node->GetX(frame)), y = ToInt32(node->GetY(frame));
        canvas.Ellipse({x - 3, y - 3, x + 4, y + 4}, props.SingleColor, props.GridColor);
        canvas.SetColor(x, y, props.SingleColor);
    }
}

TPaneRect RepaintWaveRangeRect(const TPaneView& pane, int32_t begin, int32_t end)
{
    // The range is clamped to one value beyond each end of the shown range, then widened by one
    // pixel per side, so the lines into neighbouring values are repainted as well.
    int32_t b = ToInt32(std::max<double>(begin, pane.map.first - 1));
    int32_t e = ToInt32(std::min<double>(end, pane.map.last + 1));
    TPaneRect rect = pane.map.rect;
    rect.left = pane.map.WavePosToPixel(b) - 1;
    rect.right = pane.map.WavePosToPixel(e) + 1;
    return rect;
}

TPaneRect RepaintWavePosRect(const TPaneView& pane, int32_t position)
{
    int32_t x = pane.map.WavePosToPixel(position);
    TPaneRect rect = pane.map.rect;
    // The rectangle covers the column to each side of the position, over the pane's full height.
    rect.left = x - 1;
    rect.right = x + 1;
    return rect;
}
