#include "foundation/draw/RecordingCanvas.h"
#include "music/dialogs/MusicStavesPresenter.h"
#include "music/layout/LayoutCheck.h"
#include "music/layout/MusicPainter.h"
#include "music/document/MDIChildMuzInitProps.h"
#include "tests/music/MusicTreeSupport.h"
#include "tests/support/NullCanvas.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

using Op = TRecordingCanvas::TOp;

struct MusicPainter : MusicTree {
    TRecordingCanvas canvas;
    static constexpr TCanvasRect Clip{0, 0, 4000, 1000};

    MusicPainter() { ResetLayoutCheckReports(); }

    int32_t Paint(const TXTouchMuzSymbol* selected = nullptr, int32_t left = 0)
    {
        canvas.Clear();
        TMusicPaintPass pass(muz, left, 0);
        return pass.Paint(canvas, Clip, selected);
    }
    TXTouchMuzSymbol* Hit(TCanvasPoint point)
    {
        double distance = 15000;
        TXTouchMuzSymbol* best = nullptr;
        FindNearestSymbol(*muz.GetStartPartMuz(), point, distance, best);
        return best;
    }
    TClef* MidClef(TSinglePartMuz* in, double position, TNoteStave* on = nullptr)
    {
        return static_cast<TClef*>(
            in->InsertSymbol(std::make_unique<TClef>(&muz, clefKindG, 0, position, on ? on : stave, 1, in)));
    }
    // The x of every bar line drawn on the stave whose middle line is at middle.
    std::vector<int32_t> BarLines(int32_t middle) const
    {
        std::vector<int32_t> xs;
        for (const auto& call : canvas.CallsOf(Op::Line)) {
            const auto& p = call.Points;
            if (p[0].X == p[1].X && p[0].Y == middle - 20 && p[1].Y == middle + 20)
                xs.push_back(p[0].X);
        }
        return xs;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : canvas.CallsOf(Op::TextOut))
            texts.push_back(call.Text);
        return texts;
    }
    static int32_t Middle(const TNoteStave& on) { return on.GetMiddleY(); }
};

} // namespace

TEST_F(MusicPainter, ABarOfOnlyAClefDrawsTheClefTheTimeAndItsBarLine)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    const int32_t end = Paint();
    TClef* clef = bar->GetStartClef(stave);
    EXPECT_EQ(clef->GetTouchLeft(), 5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"4", "4"}));
    // One bar line 3 px after the time signature, the closing bar 8 px after that.
    const int32_t timeEnd = bar->GetMuzBar()->GetTouchRight() - 2;
    EXPECT_EQ(BarLines(Middle(*stave)), (std::vector<int32_t>{timeEnd + 3}));
    EXPECT_EQ(end, timeEnd + 8);
}

TEST_F(MusicPainter, AClefInsideABarComesAfterTheNotesBeforeItAndBringsBackItsKey)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    TMuzNote* before = Note(bar, 0.0, -1 + clefKindG);
    before->SetNoteShift(noteShiftKruis);
    TMuzNote* plain = Note(bar, 0.25, 0 + clefKindG);
    TClef* clef = MidClef(bar, 0.5);
    TMuzNote* after = Note(bar, 0.5, -1 + clefKindG);
    after->SetNoteShift(noteShiftKruis);
    TMuzNote* again = Note(bar, 0.75, 6 + clefKindG);
    again->SetNoteShift(noteShiftKruis);
    Paint();
    EXPECT_GE(clef->GetTouchLeft(), plain->GetTouchRight());
    EXPECT_LE(clef->GetTouchRight(), after->GetTouchLeft());
    // The sharp before the clef holds no more after it: drawn again before
    // the head; the next F sharp (an octave up) needs none.
    EXPECT_GT(before->GetTouchRight() - before->GetTouchLeft(), 10);
    EXPECT_GT(after->GetTouchRight() - after->GetTouchLeft(), 10);
    EXPECT_EQ(again->GetTouchRight() - again->GetTouchLeft(), 10);
}

TEST_F(MusicPainter, ANoteBeyondAMeasureEndHasTheBarLineDrawnBeforeIt)
{
    TSinglePartMuz* bar = nullptr;
    auto owned = std::make_unique<TSinglePartMuz>(&muz, UnitTempoFactor(), UnitTempoFactor());
    bar = owned.get();
    TMuzBar::Attach(*bar, 4, 2, 0);
    bar->AddClefsForAllStaves();
    SetRoot(std::move(owned));
    TMuzNote* second = Note(bar, 0.25, 6);
    TMuzNote* third = Note(bar, 0.5, 6);
    Note(bar, 0.0, 6);
    Paint();
    const auto lines = BarLines(Middle(*stave));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(lines[0], second->GetTouchRight());
    EXPECT_LT(lines[0], third->GetTouchLeft());
}

TEST_F(MusicPainter, ARepeatIsDrawnOnceWithItsSignsWhateverItsCount)
{
    SetRoot(Loop(3, BarWithNotes({0.0})));
    Paint();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"3", "4", "4", "3"}));
    auto* loop = static_cast<TLoopPartMuz*>(muz.GetRootChild());
    EXPECT_LT(loop->GetLeftLoopSymbol()->GetTouchRight(), loop->GetRightLoopSymbol()->GetTouchLeft());
    EXPECT_EQ(canvas.CallsOf(Op::Ellipse).size(), 4u + 1u); // two dots per sign, one head
}

// A repeat whose count is too long for its signs' fixed width: on every
// stave what follows each sign (the clefs and time of its first bar, the
// clefs of the bar after it) starts after the count, and a point over the
// count picks the sign.
TEST_F(MusicPainter, ARepeatsLongCountPushesWhatFollowsItsSignsOnEveryStave)
{
    TNoteStave* second = AddStave();
    TSinglePartMuz* inside = nullptr;
    TSinglePartMuz* after = nullptr;
    SetRoot(Concat(Loop(2147483647, BarWithNotes({0.0}, &inside)), BarWithNotes({0.0}, &after)));
    Paint();
    auto* loop = static_cast<TLoopPartMuz*>(static_cast<TConcatPartMuz*>(muz.GetRootChild())->GetFirstPart());
    std::vector<std::pair<int32_t, int32_t>> counts; // from and to, in drawing order
    for (const auto& call : canvas.CallsOf(Op::TextOut)) {
        if (call.Text != "2147483647")
            continue;
        canvas.SetFont(call.Font);
        counts.push_back({call.Points[0].X, call.Points[0].X + canvas.TextWidth(call.Text)});
    }
    ASSERT_EQ(counts.size(), 4u); // two signs on two staves
    for (TNoteStave* on : {stave, second}) {
        SCOPED_TRACE(on == stave ? "first stave" : "second stave");
        const size_t i = on == stave ? 0 : 1;
        EXPECT_LE(counts[i].second, inside->GetStartClef(on)->GetTouchLeft());
        EXPECT_LE(counts[2 + i].second, after->GetStartClef(on)->GetTouchLeft());
    }
    EXPECT_LE(counts[0].second, loop->GetLeftLoopSymbol()->GetTouchRight());
    EXPECT_LE(counts[2].second, loop->GetRightLoopSymbol()->GetTouchRight());
    EXPECT_EQ(Hit({counts[0].second - 2, Middle(*stave) - 5}), loop->GetLeftLoopSymbol());
    EXPECT_EQ(Hit({counts[2].second - 2, Middle(*stave) - 5}), loop->GetRightLoopSymbol());
}

TEST_F(MusicPainter, APartSwitchedOffIsNeitherDrawnNorHit)
{
    TSinglePartMuz* shown = nullptr;
    TSinglePartMuz* hidden = nullptr;
    SetRoot(Concat(BarWithNotes({0.0}, &shown), BarWithNotes({0.0}, &hidden)));
    hidden->SetEnablePlayAndDraw(false, nullptr);
    Paint();
    auto* visible = static_cast<TMuzNote*>(shown->GetSymbols()->GetNext());
    auto* invisible = static_cast<TMuzNote*>(hidden->GetSymbols()->GetNext());
    ASSERT_TRUE(visible->IsNote() && invisible->IsNote());
    EXPECT_TRUE(visible->IsTouchValid());
    EXPECT_FALSE(invisible->IsTouchValid());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"4", "4"}));
    const int32_t headY = Middle(*stave) - 5 * visible->GetDrawHeight();
    EXPECT_EQ(Hit({visible->GetTouchLeft() + 3, headY}), visible);
    // Where the hidden bar would stand there is nothing but the closing bar's neighbourhood.
    EXPECT_NE(Hit({visible->GetTouchRight() + 200, headY}), invisible);
}

TEST_F(MusicPainter, EveryStaveGetsOneBarLineAtABarsEnd)
{
    TNoteStave* second = AddStave();
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    for (double at : {0.0, 0.25, 0.5, 0.75}) {
        Note(bar, at, 6);
        Note(bar, at, 6, 4, second);
    }
    Paint();
    EXPECT_EQ(BarLines(Middle(*stave)).size(), 1u);
    EXPECT_EQ(BarLines(Middle(*second)).size(), 1u);
    EXPECT_EQ(BarLines(Middle(*stave)), BarLines(Middle(*second)));
}

TEST_F(MusicPainter, ANoteAcrossABarLineIsTiedToItsPieceBelowTheHeads)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    Note(bar, 0.75, clefKindG, 2);
    Paint();
    // The piece after the bar line belongs to the bar: one bar line.
    const auto lines = BarLines(Middle(*stave));
    ASSERT_EQ(lines.size(), 1u);
    const auto polygons = canvas.CallsOf(Op::Polygon);
    const auto tie = std::find_if(polygons.begin(), polygons.end(), [](const auto& p) { return p.Points.size() == 48; });
    ASSERT_NE(tie, polygons.end());
    EXPECT_EQ(tie->Points.front().Y, Middle(*stave) + 7);
    EXPECT_LT(tie->Points.front().X, lines[0]);
    EXPECT_GT(tie->Points[24].X, lines[0]);
}

TEST_F(MusicPainter, TheNearestSymbolWinsAndTheFirstOfEqualOnes)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(BarWithNotes({0.0, 0.25}, &bar));
    Paint();
    auto* first = static_cast<TMuzNote*>(bar->GetSymbols()->GetNext());
    auto* secondNote = static_cast<TMuzNote*>(first->GetNext());
    const int32_t y = Middle(*stave) - 5 * first->GetDrawHeight();
    const int32_t between = (first->GetTouchRight() + secondNote->GetTouchLeft()) / 2;
    ASSERT_EQ((first->GetTouchRight() + secondNote->GetTouchLeft()) % 2, 0);
    EXPECT_EQ(Hit({between, y}), first);
    // The time signature is picked up to 10 px beside its range, far from the stave.
    TMuzBar* time = bar->GetMuzBar();
    EXPECT_EQ(Hit({time->GetTouchLeft() - 10, 900}), time);
    EXPECT_EQ(Hit({time->GetTouchLeft() - 11, 900}), nullptr);
}

TEST_F(MusicPainter, TheSelectedNoteIsDrawnOnItsOwnBox)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(BarWithNotes({0.0}, &bar));
    auto* note = static_cast<TMuzNote*>(bar->GetSymbols()->GetNext());
    Paint();
    const size_t plain = canvas.CallsOf(Op::FillRect).size();
    Paint(note);
    EXPECT_EQ(canvas.CallsOf(Op::FillRect).size(), plain + 1);
}

TEST_F(MusicPainter, TheLargestRoomsOfManyStavesFromTheFarthestViewStayInRange)
{
    constexpr int32_t Room = TNoteStave::RoomMaximum;
    constexpr int32_t Top = TMDIChildMuzInitProps::Farthest;
    TNoteStave* second = muz.NewNoteStave(stave, nullptr);
    for (TNoteStave* each : {stave, second}) {
        each->RoomUp.SetValue(Room);
        each->RoomDown.SetValue(Room);
        each->ExtraLines = true;
    }
    NullCanvas nothing;
    TMusicPaintPass(muz, -Top, Top).Paint(nothing, Clip, nullptr);
    EXPECT_EQ(Middle(*stave), Top + Room);
    EXPECT_EQ(Middle(*second), Top + 3 * Room);

    // Enough staves above them that the rooms add up past what a paint can
    // place: the staves beyond lie together at the farthest place, out of
    // every window.
    const int32_t staves = (TNoteStave::FarthestMiddleY - Top) / (2 * Room);
    const unitIntegerMoreUser room(Room, EHNone);
    TNoteStave* first = nullptr;
    for (int32_t i = 0; i < staves; ++i)
        first = muz.CreateStave(nullptr, 0, 0xFFFFFF, room, room, 1, false, false, "", true);
    TMusicPaintPass pass(muz, -Top, Top);
    EXPECT_EQ(pass.StartDrawStaves(), TNoteStave::FarthestMiddleY);
    EXPECT_EQ(Middle(*first), Top + Room);
    EXPECT_EQ(Middle(*stave), TNoteStave::FarthestMiddleY);
    EXPECT_EQ(Middle(*second), TNoteStave::FarthestMiddleY);
}

// A note far into its bar comes after its empty measures, 8 px each, as if
// each had been drawn; of their bar lines only those the window shows are.
TEST_F(MusicPainter, ANoteFarIntoItsBarFollowsItsEmptyMeasuresOfWhichOnlyThoseShownAreDrawn)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    Note(bar, 0.0, clefKindG);
    TMuzNote* far = Note(bar, 3.0, clefKindG);
    Paint();
    const int32_t near = far->GetTouchLeft();
    EXPECT_EQ(BarLines(Middle(*stave)).size(), 4u);

    // Still the bar's last symbol.
    far->SetPosition(TStaveSymbol::FarthestPosition);
    Paint();
    const auto measures = static_cast<int32_t>(TStaveSymbol::FarthestPosition) - 3;
    EXPECT_EQ(far->GetTouchLeft(), near + 8 * measures);
    EXPECT_LE(BarLines(Middle(*stave)).size(), static_cast<size_t>(Clip.Right / 8 + 4));

    // Scrolled to the note: the measures before it fill the window, a bar line every 8 px.
    Paint(nullptr, -(far->GetTouchLeft() - 400));
    EXPECT_EQ(far->GetTouchLeft(), 400);
    std::vector<int32_t> before;
    for (int32_t x : BarLines(Middle(*stave)))
        if (x >= Clip.Left - 8 && x < far->GetTouchLeft())
            before.push_back(x);
    std::sort(before.begin(), before.end());
    ASSERT_GE(before.size(), 400u / 8);
    EXPECT_LT(before.front(), 8);
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(before[i] - before[i - 1], 8) << i;
}

// Bars of the shortest measures, a 64th, each with a note as far in as a
// file may put it: the first is drawn in its place, and those a paint cannot
// place lie together at the farthest place, without overflowing, from the
// left edge and from the farthest view.
TEST_F(MusicPainter, BarsFartherOutThanAPaintPlacesLieTogetherAtTheFarthestPlace)
{
    constexpr int32_t Bars = 50;
    std::vector<TMuzNote*> notes;
    std::unique_ptr<TPartMuz> parts;
    for (int32_t i = 0; i < Bars; ++i) {
        auto bar = std::make_unique<TSinglePartMuz>(&muz, UnitTempoFactor(), UnitTempoFactor());
        TMuzBar::Attach(*bar, 64, 1, 0);
        bar->AddClefsForAllStaves();
        notes.push_back(Note(bar.get(), TStaveSymbol::FarthestPosition, clefKindG, 64));
        parts = parts ? Concat(std::move(parts), std::move(bar)) : std::move(bar);
    }
    SetRoot(std::move(parts));
    constexpr int32_t Farthest = TMusicPaintPass::FarthestX;
    for (int32_t left : {0, 200 - Farthest}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(Paint(nullptr, left), left + Farthest);
        EXPECT_GT(notes[0]->GetTouchLeft() - left, TStaveSymbol::FarthestPosition * 64 * 8);
        EXPECT_LT(notes[0]->GetTouchRight() - left, Farthest);
        for (TMuzNote* note : notes) {
            EXPECT_GE(note->GetTouchLeft(), notes[0]->GetTouchLeft());
            EXPECT_LE(note->GetTouchRight() - left, Farthest + 30);
        }
        EXPECT_GE(notes.back()->GetTouchLeft() - left, Farthest);
    }
}

namespace {

// A paint of the bars alone, drawn as far as shown and seen from left: what
// reached the rectangle shown, what else was drawn, and where every symbol
// of the bar can be touched.
struct PartsDrawn {
    int32_t end = 0;
    std::vector<TRecordingCanvas::TCall> reaching;
    size_t elsewhere = 0;
    std::vector<std::tuple<bool, int32_t, int32_t>> touches;
};

// The x range a call can colour, its pen's width around it.
std::pair<int32_t, int32_t> DrawnAcross(const TRecordingCanvas::TCall& call)
{
    int32_t left = call.Rect.Left;
    int32_t right = call.Rect.Right;
    if (!call.Points.empty()) {
        left = right = call.Points.front().X;
        for (const TCanvasPoint& point : call.Points) {
            left = std::min(left, point.X);
            right = std::max(right, point.X + 1);
        }
    }
    if (call.Op == Op::TextOut)
        right += 16 * static_cast<int32_t>(call.Text.size());
    return {left - call.Pen.Width, right + call.Pen.Width};
}

bool SameDrawing(const TRecordingCanvas::TCall& a, const TRecordingCanvas::TCall& b)
{
    return a.Op == b.Op && a.Rect == b.Rect && a.Points == b.Points && a.Text == b.Text && a.Number == b.Number &&
           a.Rule == b.Rule && a.Pen == b.Pen && a.Brush == b.Brush && a.Font == b.Font;
}

struct RestsPainter : MusicPainter {
    TSinglePartMuz* bar = nullptr;
    const TXTouchMuzSymbol* selected = nullptr;

    PartsDrawn PaintParts(const TCanvasRect& shown, int32_t left)
    {
        canvas.Clear();
        TMusicPaintPass pass(muz, left, 0);
        pass.StartDrawStaves();
        PartsDrawn drawn;
        drawn.end = pass.PaintParts(canvas, shown, selected);
        for (const auto& call : canvas.Calls()) {
            const auto [from, to] = DrawnAcross(call);
            if (from < shown.Right && to > shown.Left)
                drawn.reaching.push_back(call);
            else
                ++drawn.elsewhere;
        }
        for (TStaveSymbol* symbol = bar->GetSymbols(); symbol; symbol = symbol->GetNext())
            drawn.touches.emplace_back(symbol->IsTouchValid(), symbol->GetTouchLeft(), symbol->GetTouchRight());
        return drawn;
    }
    TRest* RestWith(double position, uint8_t length, int32_t points, TNoteStave* on)
    {
        TRest* rest = Rest(bar, position, length, on);
        rest->SetPoints(points);
        return rest;
    }
};

} // namespace

// Deleting a note group fills its stave with rests, one a measure, however
// far the stave's last note lies. A window shows a few of them: the paint
// draws those and passes the others with the room their drawing takes, so
// that what is shown and where every rest is touched stay as if all were
// drawn, from the start, the middle and the end of the music.
TEST_F(RestsPainter, RestsOutOfSightTakeTheirRoomWithoutBeingDrawn)
{
    constexpr double Far = 3000;
    SetRoot(Bar(&bar));
    Note(bar, 0.0, clefKindG);
    Note(bar, Far, clefKindG);
    TMusicStavesPresenter staves;
    staves.SetUnitMuz(&unit);
    staves.AppendGroup();
    Note(bar, 2.0, clefKindG + 2, 4, stave, staves.GetNoteGroup());
    staves.DeleteGroup();
    ASSERT_EQ(stave->CountNoteGroups(), 1);
    // A second stave with dotted and flagged rests in one measure.
    TNoteStave* lower = AddStave();
    TRest* dotted = RestWith(1500.0, 2, 1, lower);
    RestWith(1500.75, 8, 0, lower);
    RestWith(1500.875, 16, 1, lower);
    RestWith(1500.96875, 32, 0, lower);
    int32_t rests = 0;
    for (TStaveSymbol* symbol = bar->GetSymbols(); symbol; symbol = symbol->GetNext())
        if (symbol->IsRest() && symbol->GetNoteStave() == stave) {
            ++rests;
            if (symbol->GetPosition() == 1000.0)
                selected = symbol;
        }
    ASSERT_GE(rests, static_cast<int32_t>(Far) - 1);
    ASSERT_NE(selected, nullptr);

    constexpr TCanvasRect All{INT32_MIN / 2, 0, INT32_MAX / 2, 1000};
    const int32_t end = PaintParts(All, 0).end;
    const int32_t middle = dotted->GetTouchLeft();
    for (int32_t left : {0, Clip.Right / 2 - middle, Clip.Right - 100 - end}) {
        SCOPED_TRACE(left);
        const PartsDrawn whole = PaintParts(All, left);
        const PartsDrawn shown = PaintParts(Clip, left);
        EXPECT_EQ(shown.end, whole.end);
        EXPECT_TRUE(shown.touches == whole.touches);
        PartsDrawn seen = whole;
        seen.reaching.clear();
        for (const auto& call : whole.reaching) {
            const auto [from, to] = DrawnAcross(call);
            if (from < Clip.Right && to > Clip.Left)
                seen.reaching.push_back(call);
        }
        ASSERT_EQ(shown.reaching.size(), seen.reaching.size());
        for (size_t i = 0; i < seen.reaching.size(); ++i)
            EXPECT_TRUE(SameDrawing(shown.reaching[i], seen.reaching[i])) << i;
        // Of what lies out of sight only the bar's opening, the notes'
        // measures and the closing bar are drawn.
        EXPECT_LT(shown.elsewhere, shown.reaching.size());
    }
}
