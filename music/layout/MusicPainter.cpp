/*
 * Draws the part tree's bars across every stave of a piece, and finds the symbol nearest a point.
 * PaintBar walks the tree with an explicit stack, drawing loop signs around their loop part and
 * handing single bars to PaintSingle. PaintSingle feeds clefs, notes and rests into per-stave
 * drawings and asks its MusicPaintHost for bar lines as positions cross them. TMusicPaintPass is
 * that host: it owns one drawing per stave, keeps their x aligned, and passes empty measures and
 * measures of rests lying out of sight without laying them out. Paint runs the steps in a fixed
 * order: staves placed, backgrounds, parts, then stave lines on top.
 */
#include "music/layout/MusicPainter.h"

#include "music/data/MuzData.h"
#include "music/parts/PartWalk.h"
#include "music/staves/NoteStave.h"
#include "music/staves/StaveIterator.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzNote.h"
#include "music/symbols/Rest.h"
#include "platform/Assertions.h"

#include <algorithm>
#include <limits>

using namespace PartWalk;

namespace {

// The measures drawn one by one while symbols wait to be drawn; a note can
// cross only so many bar lines.
constexpr int32_t MostFlushRounds = 10000;

// How far a measure passed unseen must lie outside what the paint shows.
constexpr int32_t PassMargin = 8;

// Every position a file holds is drawn in its place, even in measures of a 64th.
static_assert(TStaveSymbol::FarthestPosition * 64 * TMusicPaintPass::EmptyMeasureWidth < TMusicPaintPass::FarthestX);

// Whether a stave drawn holds symbols handed over and not drawn yet.
bool AnyWaiting(MusicPaintHost& host)
{
    // The host ends the list with nullptr, which stops the loop.
    for (int32_t i = 0; TStaveDrawing* drawing = host.GetDrawnStave(i); ++i)
        if (drawing->HasPositions())
            return true;
    return false;
}

void PaintSingle(TSinglePartMuz& bar, MusicPaintHost& host, TCanvas& canvas, const TXTouchMuzSymbol* selected)
{
    const TMuzData& music = *bar.GetMuzData();
    // Keeps the brush colour but makes it solid before any symbol is drawn.
    canvas.SetBrush({canvas.Brush().Color, TBrushStyle::Solid});

    // The clefs that open the bar, all at one x.
    int32_t x = host.GetStavesX();
    TStaveSymbol* cursor = bar.GetSymbols();
    // Only the clefs that lead the bar with a clef number of at most 1 count as opening clefs;
    // cursor is left on the first other symbol, and the main loop starts there.
    for (; cursor && cursor->IsClef() && static_cast<TClef*>(cursor)->GetClefNumber() <= 1;
         cursor = cursor->GetNext()) {
        TClef& clef = static_cast<TClef&>(*cursor);
        TStaveDrawing* drawing = host.GetStaveDrawing(*clef.GetNoteStave());
        if (!drawing)
            continue;
        drawing->SetClef(&clef);
        // Every opening clef starts at the same host x; its end becomes that stave's DrawX alone,
        // so staves can differ until the time signature.
        int32_t end = x;
        clef.Draw(canvas, x, end, selected == &clef);
        drawing->DrawX = end;
    }

    // The time signature.
    TMuzBar* muzBar = bar.GetMuzBar();
    if (!QB_CHECK(muzBar != nullptr))
        return;
    // The time signature goes at the largest stave x, behind the widest clef, and SetStavesX then
    // lines every stave up at its end.
    x = host.GetStavesX();
    // The first bar line after position 0.
    double barLine = muzBar->NextBarStart(0.0);
    int32_t end = x;
    muzBar->Draw(canvas, x, end, selected == muzBar, music);
    host.SetStavesX(end);

    // Clefs, notes and rests, with the bar lines of the measures they pass.
    for (TStaveSymbol *symbol = cursor, *next = nullptr; symbol; symbol = next) {
        // next is read first because PassRestMeasures may replace it.
        next = symbol->GetNext();
        TStaveDrawing* drawing = host.GetStaveDrawing(*symbol->GetNoteStave());
        if (!drawing)
            continue;
        const double p = symbol->GetPosition();
        // A clef keeps its touch range; a note or rest has its range reset before the layout gives
        // it a new one.
        if (!symbol->IsClef())
            symbol->ResetTouchRange();
        // Measure by measure while a symbol crosses their bar lines; the empty
        // ones after it are passed at once, however many they are.
        for (int32_t round = 0; barLine <= p && round < MostFlushRounds && AnyWaiting(host); ++round)
            host.DrawBarAcrossStaves(canvas, *muzBar, barLine);
        if (barLine <= p)
            host.PassEmptyMeasures(canvas, *muzBar, barLine, p);
        // Measures of rests out of sight take their room and no more; the
        // symbol after them starts over.
        if (symbol->IsRest() && !AnyWaiting(host)) {
            // from equal to symbol means no measure was passed, and the rest is laid out as usual.
            if (TStaveSymbol* from = host.PassRestMeasures(canvas, *muzBar, symbol, barLine); from != symbol) {
                next = from;
                continue;
            }
        }
        const bool isSelected = selected == symbol;
        if (symbol->IsClef()) {
            TClef& clef = static_cast<TClef&>(*symbol);
            int32_t queued = drawing->DrawX;
            // What is queued before the clef's position is drawn first, so the clef comes after
            // it.
            drawing->DrawBarSymbols(p, canvas, drawing->DrawX, queued);
            int32_t clefEnd = queued;
            clef.Draw(canvas, queued, clefEnd, isSelected);
            drawing->DrawX = clefEnd;
            drawing->SetClef(&clef);
        } else if (symbol->IsNote()) {
            drawing->AddNote(static_cast<TMuzNote&>(*symbol), isSelected);
        } else {
            drawing->AddRest(static_cast<TRest&>(*symbol), isSelected);
        }
        drawing->LastSymbolPosition = p;
    }

    // The bar's end: its last measures, across every stave, until nothing waits.
    bool waiting = true;
    // Runs at least once, so the bar's closing bar line is always drawn.
    for (int32_t round = 0; waiting && round < MostFlushRounds; ++round) {
        host.DrawBarAcrossStaves(canvas, *muzBar, barLine);
        waiting = AnyWaiting(host);
    }
}

void PaintSign(TLoopPartSymbol& sign, MusicPaintHost& host, TCanvas& canvas, const TXTouchMuzSymbol* selected,
               const TMuzData& music)
{
    // A loop sign starts at the largest stave x, and all staves go on after it.
    const int32_t x = host.GetStavesX();
    int32_t end = x;
    sign.Draw(canvas, x, end, selected == &sign, music);
    host.SetStavesX(end);
}

} // namespace

// A loop's frame has two steps: step 0 draws the left sign and descends into the loop part, step 1
// draws the right sign and ends the frame. Any other part steps through its children.
void PaintBar(TPartMuz& part, MusicPaintHost& host, TCanvas& canvas, const TXTouchMuzSymbol* selected)
{
    struct TFrame {
        TPartMuz* part;
        int32_t step = 0;
    };
    std::vector<TFrame> stack;
    // Single bars are painted at once and never pushed.
    auto visit = [&](TPartMuz& p) {
        if (p.GetPartMuzKind() == partMuzSingle)
            PaintSingle(AsBar(p), host, canvas, selected);
        else
            stack.push_back({&p});
    };
    // A null or switched-off child is skipped, but its parent's frame goes on, so a loop's right
    // sign is still drawn.
    auto switchedOn = [](TPartMuz* child) { return child && child->GetEnablePlayAndDraw(); };
    visit(part);
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        TPartMuz& p = *frame.part;
        TPartMuz* child = nullptr;
        bool done = false;
        if (p.GetPartMuzKind() == partMuzLoop) {
            TLoopPartMuz& loop = AsLoop(p);
            if (frame.step == 0) {
                PaintSign(*loop.GetLeftLoopSymbol(), host, canvas, selected, *p.GetMuzData());
                child = loop.GetLoopPart();
            } else {
                PaintSign(*loop.GetRightLoopSymbol(), host, canvas, selected, *p.GetMuzData());
                done = true;
            }
            // The step is advanced before visit, which may push and move the stack; frame is not
            // used after that.
            ++frame.step;
        } else if (frame.step < p.GetChildCount()) {
            child = p.GetChild(frame.step++);
        } else {
            done = true;
        }
        if (done)
            stack.pop_back();
        else if (switchedOn(child))
            visit(*child);
    }
}

void FindNearestSymbol(TPartMuz& part, TCanvasPoint point, double& bestDistance, TXTouchMuzSymbol*& best)
{
    // Strictly smaller wins, so among equal distances the first one offered stays.
    auto offer = [&](TXTouchMuzSymbol* symbol, double distance) {
        if (distance < bestDistance) {
            bestDistance = distance;
            best = symbol;
        }
    };
    auto signDistance = [&](const TXTouchMuzSymbol& symbol) {
        // Signs are weighed 12 times by x, notes 2.5 times, both squared: at a DistanceX of 1 a
        // sign scores 144, while a note at the same x distance and no y distance scores 6.25.
        const double d = 12.0 * symbol.DistanceX(point.X);
        return d * d;
    };
    struct TFrame {
        TPartMuz* part;
        bool played;
    };
    // The start part is always searched; any other part is searched only when played. A child
    // counts as played when ChildPlayed accepts it and its parent is the start part or was played.
    std::vector<TFrame> stack{{&part, part.IsEnabledPlayDraw()}};
    while (!stack.empty()) {
        const TFrame frame = stack.back();
        stack.pop_back();
        TPartMuz& p = *frame.part;
        const TPartMuzKind kind = p.GetPartMuzKind();
        if (kind != partMuzStart && !frame.played)
            continue;
        if (kind == partMuzLoop) {
            offer(AsLoop(p).GetLeftLoopSymbol(), signDistance(*AsLoop(p).GetLeftLoopSymbol()));
            offer(AsLoop(p).GetRightLoopSymbol(), signDistance(*AsLoop(p).GetRightLoopSymbol()));
        }
        if (kind == partMuzSingle) {
            TSinglePartMuz& bar = AsBar(p);
            if (bar.GetMuzBar())
                offer(bar.GetMuzBar(), signDistance(*bar.GetMuzBar()));
            for (TStaveSymbol* symbol = bar.GetSymbols(); symbol; symbol = symbol->GetNext()) {
                // Symbols with no stave, or on a stave switched off, cannot be picked.
                if (!symbol->GetNoteStave() || !symbol->GetNoteStave()->EnablePlayAndDraw)
                    continue;
                const double dx = 2.5 * symbol->DistanceX(point.X);
                const double dy = symbol->GetTouchDistanceY(point.Y);
                offer(symbol, dy * dy + dx * dx);
            }
            // A bar has nothing below it to search.
            continue;
        }
        // Children in reverse, so the first is looked at first.
        for (int32_t i = p.GetChildCount() - 1; i >= 0; --i)
            if (TPartMuz* child = p.GetChild(i))
                stack.push_back({child, ChildPlayed(child, true) && (kind == partMuzStart || frame.played)});
    }
}

TMusicPaintPass::TMusicPaintPass(TMuzData& music, int32_t leftOrigin, int32_t topOrigin)
    : Music(music), LeftOrigin(leftOrigin), TopOrigin(topOrigin)
{
    // One drawing per stave in the iterator's order; that order is the stave order everywhere
    // else.
    TStaveIterator staves(music);
    for (TNoteStave* stave = staves.Next(); stave; stave = staves.Next())
        Drawings.push_back(std::make_unique<TStaveDrawing>(*stave));
}

int32_t TMusicPaintPass::StartDrawStaves()
{
    // Kept in 64 bits while rooms are added. Each stave's middle is LaidOutY of y plus its RoomUp,
    // and y then moves on by its RoomDown.
    int64_t y = TopOrigin;
    for (const auto& drawing : Drawings) {
        y = TNoteStave::LaidOutY(y + drawing->GetStave().RoomUp.GetValue());
        drawing->StartDraw(static_cast<int32_t>(y), LeftOrigin + 5);
        y += drawing->GetStave().RoomDown.GetValue();
    }
    return TNoteStave::LaidOutY(y);
}

void TMusicPaintPass::DrawStaveBackgrounds(TCanvas& canvas, const TCanvasRect& clip) const
{
    // y follows the bottom of what the staves' rooms have covered; each gap above a stave's room
    // is filled grey, and so is the rest down to the clip's bottom.
    int32_t y = clip.Top;
    auto grey = [&](int32_t bottom) {
        if (y < bottom) {
            canvas.SetBrushColor(OutsideColor);
            canvas.FillRect({clip.Left, y, clip.Right, bottom});
        }
    };
    for (const auto& drawing : Drawings) {
        const TNoteStave& stave = drawing->GetStave();
        grey(std::min(drawing->GetMiddleY() - stave.RoomUp.GetValue(), clip.Bottom));
        drawing->DrawBackground(canvas, clip);
        y = std::max(y, drawing->GetMiddleY() + stave.RoomDown.GetValue());
    }
    grey(clip.Bottom);
}

int32_t TMusicPaintPass::PaintParts(TCanvas& canvas, const TCanvasRect& clip, const TXTouchMuzSymbol* selected)
{
    // Kept so that the passes of unseen measures can tell what the paint shows.
    Shown = clip;
    PaintBar(*Music.GetStartPartMuz(), *this, canvas, selected);
    // Every stave gets its end bar at the one common x.
    const int32_t x = GetStavesX();
    for (const auto& drawing : Drawings)
        drawing->DrawEndBar(canvas, x);
    return x;
}

void TMusicPaintPass::DrawStaveLines(TCanvas& canvas, const TCanvasRect& clip) const
{
    for (const auto& drawing : Drawings)
        drawing->DrawLines(canvas, clip);
}

int32_t TMusicPaintPass::Paint(TCanvas& canvas, const TCanvasRect& clip, const TXTouchMuzSymbol* selected)
{
    StartDrawStaves();
    DrawStaveBackgrounds(canvas, clip);
    const int32_t end = PaintParts(canvas, clip, selected);
    DrawStaveLines(canvas, clip);
    return end;
}

int32_t TMusicPaintPass::Placed(int64_t x) const
{
    // Takes 64 bits so that sums cannot overflow before they are clamped to LeftOrigin +
    // FarthestX.
    return static_cast<int32_t>(std::min(x, int64_t{LeftOrigin} + FarthestX));
}

int32_t TMusicPaintPass::GetStavesX()
{
    int32_t x = LeftOrigin;
    for (const auto& drawing : Drawings)
        x = std::max(x, drawing->DrawX);
    return Placed(x);
}

void TMusicPaintPass::SetStavesX(int32_t x)
{
    for (const auto& drawing : Drawings)
        drawing->DrawX = Placed(x);
}

void TMusicPaintPass::DrawBarAcrossStaves(TCanvas& canvas, const TMuzBar& bar, double& position)
{
    for (const auto& drawing : Drawings) {
        int32_t end = drawing->DrawX;
        drawing->DrawBarSymbols(position, canvas, drawing->DrawX, end);
        drawing->ExtendRight(end);
    }
    const int32_t x = GetStavesX();
    for (const auto& drawing : Drawings)
        drawing->DrawBarLine(canvas, x + 3);
    SetStavesX(x + EmptyMeasureWidth);
    position = bar.NextBarStart(position);
    // DrawBarSymbols is given the new position, then each stave's accidentals are reset for the
    // measure that starts.
    for (const auto& drawing : Drawings) {
        int32_t end = drawing->DrawX;
        drawing->DrawBarSymbols(position, canvas, drawing->DrawX, end);
        drawing->ExtendRight(end);
        drawing->ResetBarAccidentals();
    }
}

void TMusicPaintPass::PassEmptyMeasures(TCanvas& canvas, const TMuzBar& bar, double& position, double until)
{
    // The measures passed, all as empty ones.
    const int64_t count = bar.PassBarLines(position, until);
    const int64_t x = GetStavesX();
    // The bar lines within the rectangle shown, a measure more either side;
    // past the farthest place they all lie on one line.
    const int64_t first = std::max<int64_t>(0, (int64_t{Shown.Left} - x - 3) / EmptyMeasureWidth - 1);
    const int64_t last = std::min<int64_t>(count - 1, (int64_t{Shown.Right} - x - 3) / EmptyMeasureWidth + 1);
    const int32_t farthest = Placed(INT64_MAX);
    for (int64_t i = first; i <= last; ++i) {
        const int32_t at = Placed(x + i * EmptyMeasureWidth);
        for (const auto& drawing : Drawings)
            drawing->DrawBarLine(canvas, at + 3);
        // Once a line reaches the farthest place, every later one lands on it too.
        if (at == farthest)
            break;
    }
    for (const auto& drawing : Drawings) {
        // DrawX moves past all count measures, drawn or not.
        drawing->DrawX = Placed(x + count * EmptyMeasureWidth);
        drawing->ResetBarAccidentals();
    }
}

TStaveSymbol* TMusicPaintPass::PassRestMeasures(TCanvas& canvas, const TMuzBar& bar, TStaveSymbol* first,
                                                double& position)
{
    // One entry per stave drawn, filled anew by PlaceRests.
    PassedStaves.resize(Drawings.size());
    TStaveSymbol* symbol = first;
    while (symbol->IsRest()) {
        TStaveSymbol* next = nullptr;
        // Stops when the measure is not made only of plain rests, or when no symbol follows it
        // (the bar's last measure).
        if (!PlaceRests(symbol, position, next) || !next)
            break;
        // Everything the measure draws lies from its first rest (a selected
        // rest's box 3 px before it) to its bar line 3 px after x, within a
        // margin for the widest pen.
        int32_t from = INT32_MAX;
        int32_t x = LeftOrigin;
        for (size_t i = 0; i < Drawings.size(); ++i) {
            const TPassedStave& stave = PassedStaves[i];
            if (stave.any)
                from = std::min(from, stave.from);
            x = std::max({x, Drawings[i]->DrawX, stave.x});
        }
        x = Placed(x);
        // A measure that comes within PassMargin of the rectangle shown is left to the layout.
        if (int64_t{from} - PassMargin < Shown.Right && int64_t{x} + PassMargin > Shown.Left)
            break;
        PassPlacedMeasure(canvas, bar, position);
        const double p = next->GetPosition();
        // The next symbol may lie several bar lines further on; the empty measures before it are
        // passed here.
        if (position <= p)
            PassEmptyMeasures(canvas, bar, position, p);
        symbol = next;
    }
    // The first symbol not passed; it is first itself when nothing was passed.
    return symbol;
}

int32_t TMusicPaintPass::IndexOf(const TNoteStave& stave) const
{
    for (size_t i = 0; i < Drawings.size(); ++i)
        if (&Drawings[i]->GetStave() == &stave)
            return static_cast<int32_t>(i);
    return -1;
}

bool TMusicPaintPass::PlaceRests(TStaveSymbol* symbol, double end, TStaveSymbol*& next)
{
    PassedRests.clear();
    // Each stave's start values come from its DrawX.
    for (size_t i = 0; i < Drawings.size(); ++i)
        PassedStaves[i] = {Drawings[i]->DrawX, Drawings[i]->DrawX};
    for (; symbol; symbol = symbol->GetNext()) {
        const int32_t index = IndexOf(*symbol->GetNoteStave());
        // Symbols on staves not drawn are ignored.
        if (index < 0)
            continue;
        const double p = symbol->GetPosition();
        // The first symbol at or past the bar line ends the measure and becomes next.
        if (!(p < end))
            break;
        // A clef or note anywhere in the measure refuses it as a whole.
        if (!symbol->IsRest())
            return false;
        auto& rest = static_cast<TRest&>(*symbol);
        TPassedStave& stave = PassedStaves[static_cast<size_t>(index)];
        // A tuplet, a rest cut by the bar line or sharing its place: the layout decides.
        if (rest.GetMultiOol() != sool || rest.GetPosInOol() != 0 || end < p + rest.GetLength() ||
            (stave.any && !(stave.last < p)))
            return false;
        int32_t width = 0;
        rest.GetWidth(width);
        // The touch range is only recorded here; it is set on the rest when the measure is
        // actually passed.
        PassedRests.push_back({&rest, stave.x, rest.GetDrawnRight(stave.x)});
        stave.x += width;
        stave.last = p;
        stave.any = true;
    }
    // Stays nullptr when the bar's symbols end inside the measure, which stops PassRestMeasures.
    next = symbol;
    return true;
}

void TMusicPaintPass::PassPlacedMeasure(TCanvas& canvas, const TMuzBar& bar, double& position)
{
    // The rests get the touch ranges their drawing would have given them.
    for (const TPassedRest& passed : PassedRests)
        passed.rest->SetTouchRange(passed.left, passed.right);
    const TStaveDrawing* lastWithRests = nullptr;
    for (size_t i = 0; i < Drawings.size(); ++i)
        if (const TPassedStave& stave = PassedStaves[i]; stave.any) {
            Drawings[i]->ExtendRight(stave.x);
            Drawings[i]->LastSymbolPosition = stave.last;
            lastWithRests = Drawings[i].get();
        }
    const int32_t x = GetStavesX();
    // The rests, then the bar lines, leave their colours and the pen where
    // the last line ended, for what is drawn next.
    if (lastWithRests)
        canvas.SetBrushColor(lastWithRests->GetStave().ForegroundColor);
    if (!Drawings.empty()) {
        canvas.SetPenColor(Drawings.back()->GetStave().ForegroundColor);
        canvas.MoveTo(x + 3, Drawings.back()->GetMiddleY() + 20);
    }
    // Moves on as DrawBarAcrossStaves would, with nothing drawn.
    SetStavesX(x + EmptyMeasureWidth);
    position = bar.NextBarStart(position);
    for (const auto& drawing : Drawings)
        drawing->ResetBarAccidentals();
}

TStaveDrawing* TMusicPaintPass::GetStaveDrawing(const TNoteStave& stave)
{
    // A linear search over the drawings; a stave that is not drawn gives nullptr.
    const int32_t index = IndexOf(stave);
    return index < 0 ? nullptr : Drawings[static_cast<size_t>(index)].get();
}

TStaveDrawing* TMusicPaintPass::GetDrawnStave(int32_t index)
{
    // Returns nullptr past the last stave, which is what ends the loops over GetDrawnStave.
    return index >= 0 && index < static_cast<int32_t>(Drawings.size()) ? Drawings[static_cast<size_t>(index)].get()
                                                                          : nullptr;
}
