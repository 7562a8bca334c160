/*
 * Tests the two walks over a music's part tree and the queries built on them. The dry walk
 * (GetStartAndLength) measures lead, end and position. The real walk (RenderNotes) hands each note
 * to recording players, which log time, tempo, period and music position in players.rendered. The
 * other queries tested are GetPartLength, HasEnabledBar, GetPlayedBound and ResetLoopCounts. Trees
 * come from the MusicTree helpers (Bar, BarWithNotes, Note, Loop, Concat, Select, AddTurn). Loops
 * keep their CurrentCount between walks, so a test resets them before a second walk that must
 * start at the first repetition. Every walk needs FindPlayers to succeed on the music first.
 */
#include "music/parts/PartTiming.h"

#include "music/data/MusicGeneration.h"
#include "music/layout/MusicPainter.h"
#include "music/parts/PartTreeViews.h"
#include "support/NullCanvas.h"
#include "tests/music/MusicTreeSupport.h"

#include <functional>

namespace {

// Fixture over the shared music muz that wraps both walks from the start part with the music's
// tempo. It keeps the last real walk's target sound and its final walk values for the assertions.
struct PartTiming : MusicTree {
    // The dry walk from the root with the music's tempo.
    TPartWalkValues Measure(const TPartWalkLimits& limits = {})
    {
        TPartWalkValues values;
        std::string message;
        // A failure is only reported here, not fatal, so the test still sees whatever the walk
        // then returns.
        EXPECT_TRUE(FindPlayers(muz, message)) << message;
        // Empty limits walk every part, staff and repetition; the returned values carry Lead, End
        // and Position.
        EXPECT_TRUE(GetStartAndLength(*muz.GetStartPartMuz(), values, limits, muz.Tempo.GetValue(), message))
            << message;
        return values;
    }
    // The real walk from part, into a sound long enough for anything here.
    bool Render(TPartMuz& part, std::string& message, const TPartWalkLimits& limits = {}, double time = 0.0)
    {
        // The log is shared by every walk in a test, so it is emptied here and each call's
        // assertions see only its own notes.
        players.rendered.clear();
        EXPECT_TRUE(FindPlayers(muz, message)) << message;
        target = RecordingPlayers::Silent(MonoSound(22050, 2), 20.0);
        // The sound is attached to the music only while the walk runs and is detached again once
        // it returns, whatever its result.
        muz.SetTargetSound(target);
        TPartWalkValues values;
        // The walk's clock starts at the given time, which lets a caller start it at the dry
        // walk's lead.
        values.Time = time;
        StopFlag stop = 0;
        const bool ok = RenderNotes(part, &stop, values, limits, 1.0, {}, muz.Tempo.GetValue(), 1, message);
        // Kept so tests can check the total Time and Position the walk reached.
        rendered = values;
        muz.SetTargetSound(nullptr);
        return ok;
    }
    void RenderRoot(const TPartWalkLimits& limits = {})
    {
        std::string message;
        EXPECT_TRUE(Render(*muz.GetStartPartMuz(), message, limits)) << message;
    }
    SoundPtr target;
    TPartWalkValues rendered;
};

} // namespace

TEST_F(PartTiming, ABarLastsItsLengthTimesTheTempoAndTheFactorsDivideIt)
{
    // Tempo 2 s per whole note, one bar of length 1 (notes at 0.5 and 0.75).
    SetTempo(2.0);
    // One bar's start and end tempo factors, with the bar's seconds and the first note's expected
    // start and tempo.
    struct Case {
        double tempoStart, tempoEnd;
        double barSeconds;
        double noteStart;  // of the note at 0.5
        double noteTempo;
    };
    // Worked cases at 2 s per whole note: factor 2 halves the bar to 1 s. For the third case, 2 ×
    // (1 − 0.25) gives the bar 1.5 s. The note at 0.5 takes 1 × (1 − 0.125) = 0.875, and its tempo
    // 2 × 0.875 = 1.75, both taken at the middle of the 0.5 already passed.
    const Case cases[] = {
        {1.0, 1.0, 2.0, 1.0, 2.0},
        {2.0, 2.0, 1.0, 0.5, 1.0},
        // The reciprocal of the speed varies linearly, 1 - 0.5 x; bar times
        // are taken at the middle of what has passed.
        {1.0, 2.0, 1.5, 0.875, 1.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempoStart);
        // Each case builds its own unit, because the factors belong to the bar and the fixture's
        // music is not used.
        TUnitMuz fresh("Music 2", "");
        TMuzData& m = fresh.MuzData;
        TNoteStave* s = m.NewNoteStave(nullptr, &fresh);
        auto bar = std::make_unique<TSinglePartMuz>(&m, Factor(c.tempoStart), Factor(c.tempoEnd));
        TMuzBar::Attach(*bar, 4, 4, 0);
        bar->AddClefsForAllStaves();
        for (double at : {0.5, 0.75})
            bar->InsertSymbol(std::make_unique<TMuzNote>(&m, s->GetSelectedNoteGroup(), 4, 0, at, 0, s,
                                                         noteShiftNormal, sool, 0, noteArtNormal, bar.get(),
                                                         drawStickAuto));
        m.SetRootChild(std::move(bar));
        m.Tempo = unitTimePosMore(2.0, EHS);
        std::string message;
        ASSERT_TRUE(FindPlayers(m, message)) << message;
        TPartWalkValues values;
        m.SetTargetSound(RecordingPlayers::Silent(MonoSound(22050, 2), 5.0));
        StopFlag stop = 0;
        // Tempo 2.0 is passed straight to the walk, matching the music's tempo set just above.
        ASSERT_TRUE(RenderNotes(*m.GetStartPartMuz(), &stop, values, {}, 1.0, {}, 2.0, 1, message)) << message;
        m.SetTargetSound(nullptr);
        EXPECT_DOUBLE_EQ(values.Time, c.barSeconds);
        // Position counts in whole notes, so one 4/4 bar ends at 1.0 whatever its factors.
        EXPECT_DOUBLE_EQ(values.Position, 1.0);
        ASSERT_EQ(players.rendered.size(), 2u);
        EXPECT_DOUBLE_EQ(players.rendered[0].time, c.noteStart);
        EXPECT_DOUBLE_EQ(players.rendered[0].tempo, c.noteTempo);
        EXPECT_DOUBLE_EQ(players.rendered[0].musicPosition, 0.5);
        // The players are the fixture's, so the log is cleared before the next case.
        players.rendered.clear();
    }
}

TEST_F(PartTiming, ALoopsRepetitionsTakeTheLoopsFactorAtTheirPlaceInIt)
{
    // Three repetitions of a bar of length 1, the loop slowing from 1 to 2.
    SetTempo(1.0);
    TSinglePartMuz* bar = nullptr;
    // Worked numbers: over the loop's 3 whole notes the reciprocal runs 1 − x/6, each repetition
    // taken at its middle. That gives 0.9167, 0.75 and 0.5833 s, which start the second and third
    // notes at 0.9167 and 1.6667 and end the walk at 2.25.
    auto owned = Bar(&bar);
    Note(bar, 0.0, 0, 1);
    SetRoot(Loop(3, std::move(owned), 1.0, 2.0));
    RenderRoot();
    ASSERT_EQ(players.rendered.size(), 3u);
    EXPECT_NEAR(players.rendered[1].time, 0.916667, 1e-6);
    EXPECT_NEAR(players.rendered[2].time, 0.916667 + 0.75, 1e-6);
    EXPECT_NEAR(rendered.Time, 2.25, 1e-12);
    EXPECT_DOUBLE_EQ(rendered.Position, 3.0);
    // The walk leaves the loop in its last repetition; a reset starts it over.
    auto* loop = static_cast<TLoopPartMuz*>(muz.GetRootChild());
    // A finished walk leaves CurrentCount on the last repetition, and only ResetLoopCounts puts it
    // back to 1.
    EXPECT_EQ(loop->CurrentCount, 3);
    ResetLoopCounts(*muz.GetStartPartMuz());
    EXPECT_EQ(loop->CurrentCount, 1);
}

TEST_F(PartTiming, ATurnPlaysOnlyInItsRepetitionHigherAndFaster)
{
    SetTempo(1.0);
    TSinglePartMuz* plain = nullptr;
    TSinglePartMuz* turned = nullptr;
    auto select = Select(BarWithNotes({0.0}, &turned));
    // The turn plays in repetition 2, a pitch of 12 semitones higher (an octave, so half the
    // period) and at tempo factor 2.
    AddTurn(*select, 2, 12, 2.0);
    TSelectPartMuz* turns = select.get();
    SetRoot(Loop(3, Concat(BarWithNotes({0.0}, &plain), std::move(select))));

    // Three plain bars of 0.25 plus one turn; the turns part counts only in the repetition it
    // names.
    EXPECT_DOUBLE_EQ(GetPartLength(*muz.GetStartPartMuz()), 3.0 * 0.25 + 0.25);
    RenderRoot();
    // Plain in each repetition; the turn once, after the second plain one.
    ASSERT_EQ(players.rendered.size(), 4u);
    EXPECT_DOUBLE_EQ(players.rendered[0].time, 0.0);
    EXPECT_DOUBLE_EQ(players.rendered[1].time, 0.25);
    EXPECT_DOUBLE_EQ(players.rendered[2].time, 0.5);
    // The turn at factor 2 halves tempo 1 to 0.5, so its 0.25 bar takes 0.125 s and the third
    // plain note starts at 0.625.
    EXPECT_DOUBLE_EQ(players.rendered[2].tempo, 0.5);
    EXPECT_NEAR(players.rendered[2].period, players.rendered[0].period / 2, 1e-15);
    EXPECT_DOUBLE_EQ(players.rendered[3].time, 0.5 + 0.125);
    EXPECT_DOUBLE_EQ(rendered.Time, 0.5 + 0.125 + 0.25);

    // Played alone (marked as the top) it plays once, without the turn's pitch or tempo.
    const double plainPeriod = players.rendered[0].period;
    ResetLoopCounts(*muz.GetStartPartMuz());
    // Marking the turns part as the top makes the walk treat it alone, outside the repeat. The
    // mark is taken off again at once so the shared tree is left as before.
    turns->SetRoot(true);
    std::string message;
    ASSERT_TRUE(Render(*turns, message)) << message;
    turns->SetRoot(false);
    ASSERT_EQ(players.rendered.size(), 1u);
    EXPECT_DOUBLE_EQ(players.rendered[0].tempo, 1.0);
    EXPECT_DOUBLE_EQ(players.rendered[0].period, plainPeriod);
}

TEST_F(PartTiming, ATurnsPartOutsideARepeatPlaysOnlyWithATurnForTheFirst)
{
    auto select = Select(BarWithNotes({0.0}));
    TSelectPartMuz* turns = select.get();
    SetRoot(std::move(select));
    // A turns part with no turn plays nothing, so the music has no length and no enabled bar.
    EXPECT_DOUBLE_EQ(GetPartLength(*muz.GetStartPartMuz()), 0.0);
    EXPECT_FALSE(HasEnabledBar(*muz.GetStartPartMuz()));
    // Outside any repeat the walk is in repetition 1, so only a turn naming 1 plays.
    AddTurn(*turns, 1, 0, 1.0);
    EXPECT_DOUBLE_EQ(GetPartLength(*muz.GetStartPartMuz()), 0.25);
    EXPECT_TRUE(HasEnabledBar(*muz.GetStartPartMuz()));
}

TEST_F(PartTiming, TheDryWalkFindsTheLeadAndTheLatestEnd)
{
    // A note at the music's start whose sound begins 0.1 s early.
    SetTempo(1.0);
    SetRoot(BarWithNotes({0.0, 0.75}));
    players.lead = 0.1;
    // The second note at 0.75 sounds for 0.5, so the latest end is 1.25, past the bar's own end at
    // 1.0.
    players.soundLength = 0.5;
    const TPartWalkValues values = Measure();
    EXPECT_DOUBLE_EQ(values.Lead, 0.1);
    EXPECT_DOUBLE_EQ(values.End, 1.25);
    EXPECT_DOUBLE_EQ(values.Position, 1.0);
    // The real walk starts its time at the lead: the note lands there.
    std::string message;
    // The lead from the dry walk seeds the real walk's start time, so the first note is placed at
    // 0.1 rather than 0.
    ASSERT_TRUE(Render(*muz.GetStartPartMuz(), message, {}, values.Lead)) << message;
    EXPECT_DOUBLE_EQ(players.rendered[0].time, 0.1);
}

TEST_F(PartTiming, TupletMembersStartAtTheirOwnPlaceInBothWalks)
{
    // A triplet of quarters spanning a half: its members at 0, 1/6 and 1/3.
    SetTempo(1.0);
    TSinglePartMuz* bar = nullptr;
    // A bar half a whole note long whose factor goes from 1 to 2, so the reciprocal falls as 1 − x
    // across it.
    auto owned = Bar(&bar, 1.0, 2.0);
    for (int32_t i = 0; i < 3; ++i)
        Note(bar, 0.0, 0, 2, nullptr, nullptr, triool, i);
    SetRoot(std::move(owned));
    players.soundLength = 0.0;
    RenderRoot();
    ASSERT_EQ(players.rendered.size(), 3u);
    // The bar is a half long: factor 1 - x at x, asked at the middle.
    for (int32_t i = 0; i < 3; ++i) {
        const double p = i / 6.0;
        // Worked for member 1: p = 1/6, tempo 1 − 1/12 = 0.9167, start 1/6 × 0.9167 = 0.1528 s.
        EXPECT_NEAR(players.rendered[static_cast<size_t>(i)].tempo, 1.0 - p / 2, 1e-12);
        EXPECT_NEAR(players.rendered[static_cast<size_t>(i)].time, p * (1.0 - p / 2), 1e-12);
        EXPECT_NEAR(players.rendered[static_cast<size_t>(i)].musicPosition, p, 1e-12);
    }
    players.lead = 0.0;
    players.soundLength = 1.0;
    // The last member starts at 1/3 × (1 − 1/6) = 0.2778 s and sounds for 1.0, so the dry walk's
    // end is 1.2778.
    EXPECT_NEAR(Measure().End, 1.0 / 3 * (1.0 - 1.0 / 6) + 1.0, 1e-12);
}

TEST_F(PartTiming, AStaveRenderedAloneKeepsTheMusicsLength)
{
    SetTempo(1.0);
    TNoteStave* second = AddStave();
    TSinglePartMuz* a = nullptr;
    TSinglePartMuz* b = nullptr;
    SetRoot(Concat(Bar(&a), Bar(&b)));
    Note(a, 0.0, 0, 1);
    // Bar b holds one note on the second stave at 0 and one on the first stave at 0.5.
    Note(b, 0.0, 0, 4, second);
    Note(b, 0.5, 0, 2);
    // The stave switched off still renders when asked for alone.
    second->EnablePlayAndDraw = false;
    std::string message;
    // Limiting to the second stave still walks both bars, so the note lands at 1.0 after bar a,
    // and the walk ends at 2.0.
    ASSERT_TRUE(Render(*muz.GetStartPartMuz(), message, {second, nullptr, nullptr})) << message;
    ASSERT_EQ(players.rendered.size(), 1u);
    EXPECT_DOUBLE_EQ(players.rendered[0].time, 1.0);
    EXPECT_DOUBLE_EQ(rendered.Time, 2.0);
    // Without a limit its notes are not playable.
    RenderRoot();
    // Unlimited, the two first-stave notes play and the switched-off stave's note does not.
    EXPECT_EQ(players.rendered.size(), 2u);
}

TEST_F(PartTiming, AResultNodeMovesTimeOnlyThroughItsOwnBars)
{
    SetTempo(1.0);
    TSinglePartMuz* first = nullptr;
    TSinglePartMuz* second = nullptr;
    SetRoot(Loop(2, Concat(BarWithNotes({0.0}, &first), BarWithNotes({0.0}, &second))));
    // The node of the second bar in the loop's second repetition.
    TTreeDataResult top(nullptr, nullptr, 0, 0);
    // A hand-built result path: the loop in repetition 1, with the second bar under it in
    // repetitions 1 and 2. Only the last node is used as the limit.
    TTreeDataResult* loopNode = TTreeDataResult::AddTo(top, muz.GetRootChild(), 0, 1);
    TTreeDataResult::AddTo(*loopNode, second, 0, 1);
    TTreeDataResult* secondNode = TTreeDataResult::AddTo(*loopNode, second, 0, 2);
    RenderRoot({nullptr, nullptr, secondNode});
    ASSERT_EQ(players.rendered.size(), 1u);
    // The players see the position in the whole music, the time of the node alone.
    EXPECT_DOUBLE_EQ(players.rendered[0].musicPosition, 0.75);
    EXPECT_DOUBLE_EQ(players.rendered[0].time, 0.0);
    EXPECT_DOUBLE_EQ(rendered.Position, 1.0);
    EXPECT_DOUBLE_EQ(rendered.Time, 0.25);
    // The loop's node takes both repetitions of both bars.
    ResetLoopCounts(*muz.GetStartPartMuz());
    RenderRoot({nullptr, nullptr, loopNode});
    // The loop's node covers every bar under it, so four notes come out a quarter apart with no
    // gap.
    EXPECT_EQ(RenderedTimes(), (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
}

TEST_F(PartTiming, APlayedBarWithoutNotesOrRestsEndsTheWalkWithAMessageNamingIt)
{
    TSinglePartMuz* empty = nullptr;
    SetRoot(Concat(BarWithNotes({0.0}), Bar(&empty)));
    empty->SetLabel("Coda");
    TPartWalkValues values;
    std::string message;
    ASSERT_TRUE(FindPlayers(muz, message));
    // The dry walk stops on the empty labelled bar and names it; the real walk below must give the
    // same message.
    EXPECT_FALSE(GetStartAndLength(*muz.GetStartPartMuz(), values, {}, 1.0, message));
    EXPECT_EQ(message, "The part \"Coda\" is played but holds no notes or rests.");
    message.clear();
    EXPECT_FALSE(Render(*muz.GetStartPartMuz(), message));
    EXPECT_EQ(message, "The part \"Coda\" is played but holds no notes or rests.");
    // Switched off, it is never asked.
    empty->SetEnablePlayAndDraw(false, nullptr);
    EXPECT_TRUE(GetStartAndLength(*muz.GetStartPartMuz(), values, {}, 1.0, message)) << message;
    // Once switched off, the bar is skipped without a message of any kind.
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(PartTiming, ANoteThatFailsStopsTheWalkWithItsMessage)
{
    SetRoot(Concat(BarWithNotes({0.0, 0.5}), BarWithNotes({0.0})));
    // The recording player fails on the note at music position 0.5, the second note of the first
    // bar.
    players.failAtPosition = 0.5;
    std::string message;
    EXPECT_FALSE(Render(*muz.GetStartPartMuz(), message));
    EXPECT_EQ(message, "in Player \"P\": broken");
    // Two entries: the failing note is logged too, and the second bar's note is never reached.
    EXPECT_EQ(players.rendered.size(), 2u);
}

// The bound is reckoned from counts and lengths: at least what the walks
// play (each part at its slowest tempo), and the steps they take.
TEST_F(PartTiming, ThePlayedBoundMultipliesCountsAndLengths)
{
    SetTempo(2.0);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TPartMuz>()> build;
        double seconds;
        double passes;
    };
    // Passes count the start part, the loop, then each repetition's parts. Three plain repeats
    // make 1 + 1 + 3 = 5. Seconds take every part at its slowest factor: 3 × 0.25 × 2 / 0.5 = 3.0
    // for the loop slowing to half. The turn is assumed taken in every repetition.
    const Case cases[] = {
        {"a repeat", [this] { return Loop(3, BarWithNotes({0.0})); }, 3 * 0.25 * 2, 5},
        {"a repeat slowing to half speed", [this] { return Loop(3, BarWithNotes({0.0}), 1.0, 0.5); }, 3.0, 5},
        {"a turn that plays twice as fast, taken every time",
         [this] {
             auto select = Select(BarWithNotes({0.0}));
             AddTurn(*select, 2, 0, 2.0);
             return Loop(3, Concat(BarWithNotes({0.0}), std::move(select)));
         },
         3 * (0.25 + 0.125) * 2, 1 + 1 + 3 * 4},
        {"a turns part without turns plays nothing",
         [this] { return Loop(3, Select(BarWithNotes({0.0}))); }, 0.0, 1 + 1 + 3 * 2},
        {"repeats of a switched-off bar still step", [this] {
             auto bar = BarWithNotes({0.0});
             bar->SetEnablePlayAndDraw(false, nullptr);
             return Loop(1000, std::move(bar));
         }, 0.0, 1 + 1 + 1000},
        {"repeats nested 64 deep", [this] {
             // 64 nested doubling loops expand to 2^64 bars at 0.5 s each. They need 2^65 − 1 loop
             // and bar passes plus 1 for the start part, far beyond any count that could be walked
             // one by one.
             std::unique_ptr<TPartMuz> part = BarWithNotes({0.0});
             for (int i = 0; i < 64; ++i)
                 part = Loop(2, std::move(part));
             return part;
         }, 0.25 * 2 * 18446744073709551616.0, 36893488147419103231.0 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRoot(c.build());
        // The bound is asked at tempo 2.0, the tempo set for the music.
        const TPlayedBound bound = GetPlayedBound(*muz.GetStartPartMuz(), 2.0);
        EXPECT_DOUBLE_EQ(bound.Seconds, c.seconds);
        EXPECT_DOUBLE_EQ(bound.Passes, c.passes);
    }
}

TEST_F(PartTiming, TheLengthQueriesLeaveTheCountersAsTheyFoundThem)
{
    SetRoot(Loop(4, Loop(3, BarWithNotes({0.0}))));
    auto* outer = static_cast<TLoopPartMuz*>(muz.GetRootChild());
    auto* inner = static_cast<TLoopPartMuz*>(outer->GetLoopPart());
    // Counters set by hand mid-repetition; the length and enabled-bar queries must compute without
    // disturbing them.
    outer->CurrentCount = 2;
    inner->CurrentCount = 3;
    EXPECT_DOUBLE_EQ(GetPartLength(*muz.GetStartPartMuz()), 12 * 0.25);
    EXPECT_TRUE(HasEnabledBar(*muz.GetStartPartMuz()));
    EXPECT_EQ(outer->CurrentCount, 2);
    EXPECT_EQ(inner->CurrentCount, 3);
    // Switching off the inner loop removes the only bar, so both queries see nothing to play.
    inner->SetEnablePlayAndDraw(false, nullptr);
    EXPECT_DOUBLE_EQ(GetPartLength(*muz.GetStartPartMuz()), 0.0);
    EXPECT_FALSE(HasEnabledBar(*muz.GetStartPartMuz()));
    // A part marked as the top plays whatever lies above it.
    inner->SetRoot(true);
    // Marked as the top, the inner loop is measured on its own even while switched off: 3 × 0.25.
    EXPECT_DOUBLE_EQ(GetPartLength(*inner), 3 * 0.25);
}

TEST_F(PartTiming, AVeryDeepTreeIsMeasuredPlayedPaintedAndShownOnASmallStack)
{
    // A sequence nested deep: every walk keeps its state off the stack. The
    // walks that measure every part they pass are quadratic, so they get a
    // shallower tree.
    auto chain = [this](int32_t depth) {
        std::unique_ptr<TPartMuz> part = BarWithNotes({0.0});
        for (int32_t i = 0; i < depth; ++i)
            part = Concat(std::move(part), BarWithNotes({0.0}));
        return part;
    };
    RunOnSmallStack([&] {
        // 10000 concatenations over the first bar give 10001 bars, each 0.25 long.
        SetRoot(chain(10000));
        TPartMuz& root = *muz.GetStartPartMuz();
        EXPECT_TRUE(HasEnabledBar(root));
        EXPECT_DOUBLE_EQ(GetPartLength(root), 10001 * 0.25);
        ResetLoopCounts(root);
        EXPECT_TRUE(CheckParents(root));
        RecordingTreeSink sink;
        AddTreeNode(root, sink, TMusicTreeSink::TopNode, nullptr);
        // One structure node per bar; the nested sequences add no rows of their own.
        EXPECT_EQ(sink.nodes.size(), 10001u);
        NullCanvas canvas;
        TMusicPaintPass pass(muz, 0, 0);
        pass.Paint(canvas, {0, 0, 100, 100}, nullptr);
        double distance = 15000;
        TXTouchMuzSymbol* best = nullptr;
        // A point far to the right with a 15000 limit finds no symbol, and the deep tree is still
        // walked without overflowing.
        FindNearestSymbol(root, {1 << 30, 0}, distance, best);
        EXPECT_EQ(best, nullptr);
        // The deep tree is dropped here, inside the small stack, before the shallower one replaces
        // it.
        muz.GetStartPartMuz()->SetPartMuz(nullptr).reset();

        SetRoot(chain(1000));
        std::string message;
        ASSERT_TRUE(FindPlayers(muz, message));
        TPartWalkValues values;
        // The dry walk and the result fill measure each part they pass, so they run on the
        // 1000-deep chain instead.
        EXPECT_TRUE(GetStartAndLength(root, values, {}, 1.0, message)) << message;
        EXPECT_DOUBLE_EQ(values.Position, 1001 * 0.25);
        TTreeDataResult top(nullptr, nullptr, 0, 0);
        AddTreeDataNode(root, sink, TMusicTreeSink::TopNode, 0, top);
        double position = 0;
        double time = 0;
        // UpdateTreeData sums the nodes' times at tempo 1, giving 1001 bars × 0.25 s.
        top.UpdateTreeData(position, time, 1.0, 1.0);
        EXPECT_DOUBLE_EQ(time, 1001 * 0.25);
    });
}

TEST_F(PartTiming, ARepeatsLengthIsReckonedWithoutAPassPerRepetition)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TPartMuz>()> build;
        double length;
    };
    // Lengths must come from multiplying counts, and the CurrentCount check shows no repetition
    // was stepped through.
    const Case cases[] = {
        {"repeats in a repeat, in thousands of millions each",
         [this] { return Loop(99999999, Loop(99999999, BarWithNotes({0.0}))); }, 0.25 * 99999999.0 * 99999999.0},
        {"turns that name two repetitions and one past the count",
         [this] {
             // Turns for 2 and 99999998 play, each adding its 0.5 bar; 100000000 lies past the
             // count of 99999999 and adds nothing.
             auto select = Select(BarWithNotes({0.0, 0.25}));
             AddTurn(*select, 2, 0, 1.0);
             AddTurn(*select, 99999998, 0, 1.0);
             AddTurn(*select, 100000000, 0, 1.0);
             return Loop(99999999, Concat(BarWithNotes({0.0}), std::move(select)));
         },
         99999999 * 0.25 + 2 * 0.5},
        {"a turn for every repetition", [this] {
             auto select = Select(BarWithNotes({0.0}));
             for (int32_t count = 1; count <= 3; ++count)
                 AddTurn(*select, count, 0, 1.0);
             return Loop(3, std::move(select));
         }, 3 * 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRoot(c.build());
        EXPECT_DOUBLE_EQ(GetPartLength(*muz.GetStartPartMuz()), c.length);
        // The query leaves the top loop on its first repetition.
        EXPECT_EQ(static_cast<TLoopPartMuz*>(muz.GetRootChild())->CurrentCount, 1);
    }
}

TEST_F(PartTiming, ARowOfRepetitionsNotListedPlaysThoseRepetitions)
{
    // Five repetitions, the view lists two: the row for the other three
    // plays them, whether the repeat holds a bar or a sequence.
    SetTempo(1.0);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TPartMuz>()> build;
        std::vector<double> times;
    };
    const Case cases[] = {
        {"a bar", [this] { return BarWithNotes({0.0}); }, {0.0, 0.25, 0.5}},
        {"a sequence", [this] { return Concat(BarWithNotes({0.0}), BarWithNotes({0.0})); },
         {0.0, 0.25, 0.5, 0.75, 1.0, 1.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRoot(Loop(5, c.build()));
        RecordingTreeSink sink;
        TTreeDataResult top(nullptr, nullptr, 0, 0);
        // Listing {2, 100} lists two repetitions, so the sink's last node is the row standing for
        // repetitions 3 to 5.
        AddTreeDataNode(*muz.GetStartPartMuz(), sink, TMusicTreeSink::TopNode, 0, top, {2, 100});
        auto* rest = static_cast<TTreeDataResult*>(sink.nodes.back().data);
        ASSERT_TRUE(rest->IsUnlisted());
        // Counters are reset because the fill left the loop on its last listed repetition.
        ResetLoopCounts(*muz.GetStartPartMuz());
        RenderRoot({nullptr, nullptr, rest});
        ASSERT_EQ(RenderedTimes(), c.times);
        // The row's notes keep their place in the whole music: two of five repetitions in, 2/5 of
        // the total length.
        EXPECT_DOUBLE_EQ(players.rendered.front().musicPosition, 2 * GetPartLength(*muz.GetStartPartMuz()) / 5);
    }
}
