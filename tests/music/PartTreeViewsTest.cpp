/*
 * Tests the two tree views of a part tree. AddTreeNode writes the structure, where a repeat is one
 * node. AddTreeDataNode writes the played order, spelling out repetitions and turns as
 * TTreeDataResult nodes linked to their parent result. UpdateTreeData then fills those nodes'
 * positions, times and tempi. RecordingTreeSink keeps each node with its text, parent index and
 * data, and Lines() renders them as "parent>label[...]". The fixture fills both views from the
 * start part. Later tests check rows standing for unlisted repetitions, IsResultOf against loop
 * counters, and CheckParents.
 */
#include "music/parts/PartTreeViews.h"

#include "music/parts/PartTiming.h"
#include "tests/music/MusicTreeSupport.h"

namespace {

// Fixture holding the structure sink, the played-order sink and the top result node that the
// played-order nodes hang from.
struct PartTreeViews : MusicTree {
    RecordingTreeSink structure;
    RecordingTreeSink result;
    TTreeDataResult top{nullptr, nullptr, 0, 0};

    void Fill()
    {
        // The unit's selected tree item is passed in so the structure sink can record which node
        // is selected.
        AddTreeNode(*muz.GetStartPartMuz(), structure, TMusicTreeSink::TopNode, unit.GetSelMusTreeItem());
        AddTreeDataNode(*muz.GetStartPartMuz(), result, TMusicTreeSink::TopNode, 0, top);
    }
    TTreeDataResult* ResultNode(size_t index) const
    {
        // Each played-order node's data is its TTreeDataResult, in the order the sink received
        // them.
        return static_cast<TTreeDataResult*>(result.nodes[index].data);
    }
};

} // namespace

TEST_F(PartTreeViews, ASequenceOfThreeBarsIsThreeSiblingsInBothViews)
{
    // Nested sequences flatten: the three bars come out as siblings under the top (parent −1) in
    // both views.
    SetRoot(Concat(Concat(BarWithNotes({0.0}), BarWithNotes({0.0})), BarWithNotes({0.0})));
    Fill();
    EXPECT_EQ(structure.Lines(), "-1>part[1] -1>part[1] -1>part[1] ");
    EXPECT_EQ(result.Lines(), "-1>part[1] -1>part[1] -1>part[1] ");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ResultNode(i)->GetParentResult(), &top);
    EXPECT_TRUE(CheckParents(*muz.GetStartPartMuz()));
}

TEST_F(PartTreeViews, ARepeatIsOneNodeInTheStructureAndSpelledOutInPlayedOrder)
{
    TSinglePartMuz* first = nullptr;
    SetRoot(Loop(3, Concat(BarWithNotes({0.0}, &first), BarWithNotes({0.0}))));
    first->SetLabel("intro");
    unit.SetSelMusTreeItem(first);
    Fill();
    // Index 1 is the intro bar, the item selected before the fill, and the repeat node is
    // expanded.
    EXPECT_EQ(structure.Lines(), "-1>repeat 3[0] 0>intro[1] 0>part[1] ");
    EXPECT_EQ(structure.selected, 1);
    EXPECT_TRUE(structure.nodes[0].expandedSet);
    EXPECT_EQ(result.Lines(),
              "-1>repeat 3[0] 0>intro 1[1] 0>part 1[1] 0>intro 2[1] 0>part 2[1] 0>intro 3[1] 0>part 3[1] ");
    // The result nodes form the view's tree, each with its repetition.
    TTreeDataResult* loopNode = ResultNode(0);
    EXPECT_EQ(loopNode->GetParentResult(), &top);
    EXPECT_EQ(ResultNode(5)->GetParentResult(), loopNode);
    EXPECT_EQ(ResultNode(5)->GetCount(), 3);
    // The fill leaves the loop at its last repetition.
    EXPECT_EQ(static_cast<TLoopPartMuz*>(muz.GetRootChild())->CurrentCount, 3);
}

TEST_F(PartTreeViews, ATurnsPartShowsOnlyInItsRepetitionWithItsPitch)
{
    auto select = Select(BarWithNotes({0.0}));
    AddTurn(*select, 2, 7, 1.0);
    select->GetSelectPartItems()->GetNextTurn()->SetLabel("second time");
    SetRoot(Loop(3, std::move(select)));
    Fill();
    // The structure lists the turn and its bar under the turns part. The played order keeps only
    // repetition 2, where the turn plays.
    EXPECT_EQ(structure.Lines(), "-1>repeat 3[0] 0>turns[3] 1>second time[2] 1>part[1] ");
    EXPECT_EQ(result.Lines(), "-1>repeat 3[0] 0>turns 2[3] 1>part 2[1] ");
    // The turn's pitch 7 is on the turns node and also on the bar below it.
    EXPECT_EQ(ResultNode(1)->GetPitch(), 7);
    EXPECT_EQ(ResultNode(1)->GetNameTurnPartItem(), "second time");
    EXPECT_EQ(ResultNode(2)->GetPitch(), 7);
}

TEST_F(PartTreeViews, ARepeatWhoseChildIsOffHasNoPlayedNode)
{
    TSinglePartMuz* inner = nullptr;
    SetRoot(Concat(BarWithNotes({0.0}), Loop(2, BarWithNotes({0.0}, &inner))));
    inner->SetEnablePlayAndDraw(false, nullptr);
    Fill();
    // The structure still shows the repeat and its switched-off bar, while the played order drops
    // the repeat altogether.
    EXPECT_EQ(structure.Lines(), "-1>part[1] -1>repeat 2[0] 1>part[1] ");
    EXPECT_EQ(result.Lines(), "-1>part[1] ");
}

TEST_F(PartTreeViews, TimesAddUpThroughTheNodesAndATurnsTempoHalvesItsBars)
{
    SetTempo(2.0);
    auto select = Select(BarWithNotes({0.0, 0.25}));
    AddTurn(*select, 1, 0, 2.0);
    SetRoot(Concat(BarWithNotes({0.0}), Concat(std::move(select), BarWithNotes({0.0}))));
    Fill();
    ASSERT_EQ(result.Lines(), "-1>part[1] -1>turns[3] 1>part[1] -1>part[1] ");
    double position = 0.0;
    double time = 0.0;
    // Worked times at 2 s per whole note: the first bar takes 0.5 s. The turned bar, two notes
    // long (0.5), takes 0.5 × 2 / 2 = 0.5 s at tempo 1. The last bar follows at 1.0, ending at
    // 1.5.
    top.UpdateTreeData(position, time, std::max(GetPartLength(*muz.GetStartPartMuz()), 1.0), muz.Tempo.GetValue());
    struct Expected {
        double startPosition, endPosition, startTime, endTime, tempo;
    };
    const Expected expected[] = {
        {0.0, 0.25, 0.0, 0.5, 2.0},
        {0.25, 0.75, 0.5, 1.0, 1.0},
        {0.25, 0.75, 0.5, 1.0, 1.0},
        {0.75, 1.0, 1.0, 1.5, 2.0},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TTreeDataResult& node = *ResultNode(i);
        EXPECT_DOUBLE_EQ(node.StartPosition, expected[i].startPosition);
        EXPECT_DOUBLE_EQ(node.EndPosition, expected[i].endPosition);
        EXPECT_DOUBLE_EQ(node.StartTime, expected[i].startTime);
        EXPECT_DOUBLE_EQ(node.EndTime, expected[i].endTime);
        EXPECT_DOUBLE_EQ(node.TempoAtStart, expected[i].tempo);
        EXPECT_DOUBLE_EQ(node.TempoAtEnd, expected[i].tempo);
    }
    EXPECT_DOUBLE_EQ(top.EndTime, 1.5);
    EXPECT_DOUBLE_EQ(position, 1.0);
}

TEST_F(PartTreeViews, AResultNodeStandsForItsPartOnlyInItsRepetitions)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(Loop(2, Loop(2, BarWithNotes({0.0}, &bar))));
    Fill();
    // outer 1 > inner 1 > bar 1, bar 2; outer 2 > inner 2 > bar 1, bar 2 (the
    // inner repeat's repetition shows after its label in each).
    ASSERT_EQ(result.nodes.size(), 7u);
    TTreeDataResult* lastBar = ResultNode(6);
    auto* outer = static_cast<TLoopPartMuz*>(muz.GetRootChild());
    auto* inner = static_cast<TLoopPartMuz*>(outer->GetLoopPart());
    outer->CurrentCount = 2;
    inner->CurrentCount = 2;
    // IsResultOf holds only while every loop counter above matches the node's repetitions, and
    // never for a different part such as the inner loop.
    EXPECT_TRUE(lastBar->IsResultOf(bar));
    inner->CurrentCount = 1;
    EXPECT_FALSE(lastBar->IsResultOf(bar));
    inner->CurrentCount = 2;
    outer->CurrentCount = 1;
    EXPECT_FALSE(lastBar->IsResultOf(bar));
    EXPECT_FALSE(lastBar->IsResultOf(inner));
}

TEST_F(PartTreeViews, CheckParentsReportsAPartHeldByAnotherThanItsParent)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(Concat(BarWithNotes({0.0}, &bar), BarWithNotes({0.0})));
    EXPECT_TRUE(CheckParents(*muz.GetStartPartMuz()));
    // Pointing the bar's parent at the start part, not the sequence holding it, makes CheckParents
    // fail with one message. The real parent is restored afterwards.
    bar->SetParent(muz.GetStartPartMuz());
    EXPECT_FALSE(CheckParents(*muz.GetStartPartMuz()));
    EXPECT_EQ(messages.Count(), 1u);
    bar->SetParent(muz.GetRootChild());
}

TEST_F(PartTreeViews, ARepeatOfAnyCountListsItsFirstRepetitionsAndOneRowForTheRest)
{
    // Repeats in a repeat, in thousands of millions each: the rows stay few.
    SetTempo(2.0);
    SetRoot(Concat(Loop(99999999, Loop(99999999, BarWithNotes({0.0}))), BarWithNotes({0.0})));
    // Listing {3, 10}: each pass lists 3 repetitions and one row for the rest. Once the view is
    // full, the outer repeat gives its remaining repetitions a single row, node 11.
    AddTreeDataNode(*muz.GetStartPartMuz(), result, TMusicTreeSink::TopNode, 0, top, {3, 10});
    const std::string rest = "repetitions 4 to 99999999, not listed[-1] ";
    EXPECT_EQ(result.Lines(), "-1>repeat 99999999[0] "
                              "0>repeat 99999999 1[0] 1>part 1[1] 1>part 2[1] 1>part 3[1] 1>" + rest +
                              "0>repeat 99999999 2[0] 6>part 1[1] 6>part 2[1] 6>part 3[1] 6>" + rest +
                              "0>repetitions 3 to 99999999, not listed[-1] -1>part[1] ");
    TTreeDataResult* outerRest = ResultNode(11);
    // The outer row stands for the inner repeat, the outer loop's child, in repetitions 3 to
    // 99999999.
    EXPECT_EQ(outerRest->GetPartMuz(), static_cast<TLoopPartMuz*>(muz.GetRootChild()->GetChild(0))->GetLoopPart());
    EXPECT_EQ(outerRest->GetCount(), 3);
    EXPECT_EQ(outerRest->GetLastCount(), 99999999);
    // The bar after them starts where all of them end.
    double position = 0.0;
    double time = 0.0;
    top.UpdateTreeData(position, time, 1.0, muz.Tempo.GetValue());
    const double length = 0.25 * 99999999.0 * 99999999.0;
    const TTreeDataResult& after = *ResultNode(12);
    EXPECT_NEAR(after.StartPosition, length, length * 1e-14);
    EXPECT_NEAR(after.StartTime, 2 * length, length * 1e-14);
    // The outer row starts after two full inner repeats (2 × 0.25 × 99999999) and ends where all
    // of them end. The last bar starts there, at twice that in seconds.
    EXPECT_NEAR(outerRest->StartPosition, 2 * 0.25 * 99999999.0, 1e-6);
    EXPECT_NEAR(outerRest->EndPosition, length, length * 1e-14);

    // The view's own bounds: each pass lists its first repetitions, and
    // once the view is full a repeat lists its first only.
    result.Clear();
    TTreeDataResult fresh(nullptr, nullptr, 0, 0);
    AddTreeDataNode(*muz.GetStartPartMuz(), result, TMusicTreeSink::TopNode, 0, fresh);
    const TResultListing listing;
    EXPECT_GE(result.nodes.size(), static_cast<size_t>(listing.Rows));
    EXPECT_LE(result.nodes.size(), static_cast<size_t>(listing.Rows) + 3);
    // Under the default listing the first pass's rest row sits after the outer node, the first
    // inner node and its listed repetitions.
    EXPECT_EQ(result.nodes[1 + listing.RepetitionsPerPass + 1].text,
              "repetitions " + std::to_string(listing.RepetitionsPerPass + 1) + " to 99999999, not listed");
}

namespace {

// Where a result node stands: its part in its repetition, and so on up.
std::vector<std::pair<const TPartMuz*, int32_t>> PlaceOf(const TTreeDataResult& node)
{
    // Collected from the node up to the top, so index 0 is the node itself and index 1 its parent.
    std::vector<std::pair<const TPartMuz*, int32_t>> place;
    for (const TTreeDataResult* each = &node; each; each = each->GetParentResult())
        place.emplace_back(each->GetPartMuz(), each->GetCount());
    return place;
}

} // namespace

TEST_F(PartTreeViews, TheRowsOfRepetitionsNotListedTakeTheTimesTheirRepetitionsWouldTake)
{
    // Tempi that change over repeats, turns that name repetitions with their
    // own tempo, bars of several lengths: every time shown, listed or not,
    // is the one the whole played order shows.
    SetTempo(2.0);
    TSinglePartMuz* slowing = nullptr;
    auto turns = Select(BarWithNotes({0.0, 0.25, 0.5}));
    AddTurn(*turns, 2, 12, 2.0);
    AddTurn(*turns, 6, 0, 0.5);
    auto inner = Loop(4, Bar(&slowing, 1.0, 1.5), 2.0, 1.0);
    Note(slowing, 0.0, 0);
    Note(slowing, 0.5, 0);
    SetRoot(Concat(Concat(Loop(7, Concat(BarWithNotes({0.0}), std::move(turns)), 1.0, 2.0),
                          Loop(5, std::move(inner), 1.0, 0.75)),
                   BarWithNotes({0.0, 0.25})));
    // Fills a fresh result tree with the given listing and computes its times. It returns the
    // nodes in the order the sink got them.
    auto fill = [&](TTreeDataResult& into, const TResultListing& listing) {
        RecordingTreeSink sink;
        AddTreeDataNode(*muz.GetStartPartMuz(), sink, TMusicTreeSink::TopNode, 0, into, listing);
        double position = 0.0;
        double time = 0.0;
        into.UpdateTreeData(position, time, std::max(GetPartLength(*muz.GetStartPartMuz()), 1.0),
                            muz.Tempo.GetValue());
        std::vector<TTreeDataResult*> nodes;
        for (const RecordingTreeSink::Node& node : sink.nodes)
            nodes.push_back(static_cast<TTreeDataResult*>(node.data));
        return nodes;
    };
    TTreeDataResult allTop(nullptr, nullptr, 0, 0);
    // INT32_MAX for both bounds lists every repetition, giving the reference played order.
    const std::vector<TTreeDataResult*> all = fill(allTop, {INT32_MAX, INT32_MAX});
    TTreeDataResult fewTop(nullptr, nullptr, 0, 0);
    const std::vector<TTreeDataResult*> few = fill(fewTop, {2, 12});
    ASSERT_LT(few.size(), all.size());
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
    size_t rests = 0;
    for (const TTreeDataResult* node : few) {
        const auto place = PlaceOf(*node);
        SCOPED_TRACE(node->GetPartMuz()->GetTreeLabel() + " " + std::to_string(node->GetCount()));
        // The listed nodes of the whole view standing where the row stands.
        const TTreeDataResult* begins = nullptr;
        const TTreeDataResult* ends = nullptr;
        for (const TTreeDataResult* each : all) {
            auto there = PlaceOf(*each);
            // An unlisted row matches the reference nodes under the same parent chain whose
            // repetition lies between its first and last counts.
            if (node->IsUnlisted()) {
                // The whole view's nodes of the repeat's child in those repetitions.
                if (there.size() < 2 || there[1] != place[1] ||
                    std::vector(there.begin() + 1, there.end()) != std::vector(place.begin() + 1, place.end()) ||
                    each->GetCount() < node->GetCount() || each->GetCount() > node->GetLastCount())
                    continue;
            } else if (there != place) {
                continue;
            }
            // The first match gives the start values and the last match the end values.
            if (!begins)
                begins = each;
            ends = each;
        }
        ASSERT_NE(begins, nullptr);
        rests += node->IsUnlisted() ? 1 : 0;
        EXPECT_PRED2(near, node->StartTime, begins->StartTime);
        EXPECT_PRED2(near, node->EndTime, ends->EndTime);
        EXPECT_PRED2(near, node->StartPosition, begins->StartPosition);
        EXPECT_PRED2(near, node->EndPosition, ends->EndPosition);
        // Tempi are compared only for listed nodes, since a row spans repetitions whose tempi
        // differ.
        if (!node->IsUnlisted()) {
            EXPECT_PRED2(near, node->TempoAtStart, begins->TempoAtStart);
            EXPECT_PRED2(near, node->TempoAtEnd, begins->TempoAtEnd);
        }
    }
    // The first repeat's rows, and one in each pass of the inner repeat and
    // one for the outer's.
    EXPECT_GE(rests, 3u);
    // Listing fewer rows must not change where the whole music ends in time or position.
    EXPECT_PRED2(near, fewTop.EndTime, allTop.EndTime);
    EXPECT_PRED2(near, fewTop.EndPosition, allTop.EndPosition);
}
