/*
 * Tests that move the selection through the music by chord, by stave and along a stave, and that
 * selecting scrolls the window to the symbol. A fixture builds the music with the MusicTree
 * helpers and attaches a ScrollingView, so every scroll request is recorded in order instead of
 * moving a real window. Tests whose moves depend on drawn positions call Paint first. The
 * selection is always read back from the unit. The last tests fill the played-order and structure
 * trees and check that a chosen row leaves its part selected, even after the row's tree is freed
 * and the file is saved and reloaded.
 */
#include "music/document/MusicNavigation.h"

#include "foundation/draw/RecordingCanvas.h"
#include "music/layout/MusicPainter.h"
#include "tests/music/MusicTreeSupport.h"

namespace {

// A window that writes down where it was asked to scroll.
class ScrollingView : public FakeMusicView {
public:
    // Each horizontal scroll request, kept in call order as (left, right) so a test can check both
    // how many there were and where the last one went.
    std::vector<std::pair<int32_t, int32_t>> across;
    std::vector<std::pair<int32_t, int32_t>> down;
    void ScrollIntoViewX(int32_t left, int32_t right) override { across.emplace_back(left, right); }
    void ScrollIntoViewY(int32_t top, int32_t bottom) override { down.emplace_back(top, bottom); }
};

struct MusicNavigation : MusicTree {
    ScrollingView view;
    TMusicNavigation navigation{unit};
    TSinglePartMuz* bar = nullptr;

    MusicNavigation()
    {
        // Without a window the scroll calls would have nowhere to go, so nothing would be
        // recorded.
        unit.SetWindow(&view);
        // Up and down within a chord are enabled only in this mode; the first test switches to
        // unitMuzNew to show they turn off.
        unit.UnitMuzMode = unitMuzSel;
        unit.SetAutoPlay(false);
    }
    // The view member is destroyed before the base's unit, so the window is detached first to keep
    // the unit from pointing at a freed view.
    ~MusicNavigation() override { unit.SetWindow(nullptr); }
    void Paint()
    {
        TRecordingCanvas canvas;
        // Paints the whole music into a 2000 by 1000 area, so the moves below can use the
        // positions the symbols were drawn at.
        TMusicPaintPass pass(muz, 0, 0);
        pass.Paint(canvas, {0, 0, 2000, 1000}, unit.GetSelectedSymbol());
    }
    TXTouchMuzSymbol* Selected() const { return unit.GetSelectedSymbol(); }
};

} // namespace

TEST_F(MusicNavigation, UpAndDownMoveWithinAChordOnly)
{
    SetRoot(Bar(&bar));
    TMuzNote* high = Note(bar, 0.0, 9);
    TMuzNote* middle = Note(bar, 0.0, 7);
    TMuzNote* low = Note(bar, 0.0, 5);
    Paint();
    // The lowest of the three chord notes is selected, so there is a way up but none down.
    navigation.SelectSymbol(low);
    EXPECT_TRUE(navigation.CanSelectUpExecute());
    EXPECT_FALSE(navigation.CanSelectDownExecute());
    navigation.SelectUpExecute();
    EXPECT_EQ(Selected(), middle);
    navigation.SelectUpExecute();
    EXPECT_EQ(Selected(), high);
    EXPECT_FALSE(navigation.CanSelectUpExecute());
    // Only while selecting.
    unit.UnitMuzMode = unitMuzNew;
    EXPECT_FALSE(navigation.CanSelectDownExecute());
}

TEST_F(MusicNavigation, ATupletsNextMemberIsNotBelowInTheChord)
{
    SetRoot(Bar(&bar));
    // Two triplet members share position 0.0. Down is still refused because the second note is the
    // tuplet's next member, not a lower note of a chord.
    TMuzNote* first = Note(bar, 0.0, 9, 4, nullptr, nullptr, triool, 0);
    Note(bar, 0.0, 5, 4, nullptr, nullptr, triool, 1);
    navigation.SelectSymbol(first);
    EXPECT_FALSE(navigation.CanSelectDownExecute());
}

TEST_F(MusicNavigation, PageDownSelectsTheNearestSymbolOfTheBarOnTheStaveBelow)
{
    TNoteStave* second = AddStave();
    SetRoot(Bar(&bar));
    Note(bar, 0.0, 6);
    TMuzNote* at = Note(bar, 0.5, 6);
    Note(bar, 0.0, 6, 2, second);
    // The note at 0.5 is nearest the one at 0.625 (0.125 away), ahead of 0.75 (0.25) and 0.0
    // (0.5), so Page Down lands on it.
    TMuzNote* below = Note(bar, 0.625, 6, 8, second);
    Note(bar, 0.75, 6, 4, second);
    Paint();
    navigation.SelectSymbol(at);
    navigation.SelectStaveDownExecute();
    EXPECT_EQ(Selected(), below);
    // On the last stave Page Down does nothing; Page Up goes back.
    navigation.SelectStaveDownExecute();
    EXPECT_EQ(Selected(), below);
    navigation.SelectStaveUpExecute();
    EXPECT_EQ(Selected(), at);
    navigation.SelectLastStaveExecute();
    EXPECT_EQ(Selected(), below);
    navigation.SelectFirstStaveExecute();
    EXPECT_EQ(Selected(), at);
}

TEST_F(MusicNavigation, LeftRightHomeAndEndWalkTheDrawnSymbolsOfTheStave)
{
    TSinglePartMuz* first = nullptr;
    TSinglePartMuz* second = nullptr;
    SetRoot(Concat(BarWithNotes({0.0, 0.25}, &first), BarWithNotes({0.0}, &second)));
    Paint();
    // The cast assumes the first note comes right after the bar's opening symbol, and the second
    // note directly after that.
    auto* a = static_cast<TMuzNote*>(first->GetSymbols()->GetNext());
    auto* b = static_cast<TMuzNote*>(a->GetNext());
    navigation.SelectSymbol(a);
    navigation.SelectNextExecute();
    EXPECT_EQ(Selected(), b);
    navigation.SelectPrevExecute();
    EXPECT_EQ(Selected(), a);
    // Home: the first drawn symbol of the stave in the whole music, in another bar.
    navigation.SelectSymbol(second->GetSymbols()->GetNext());
    navigation.SelectFirstInStaveExecute();
    EXPECT_EQ(Selected(), muz.GetFirstTouchSymbol(stave));
    navigation.SelectLastInStaveExecute();
    EXPECT_EQ(Selected(), muz.GetLastTouchSymbol(stave));
    // With nothing selected the moves do nothing and are disabled.
    navigation.SelectSymbol(nullptr);
    EXPECT_FALSE(navigation.CanSelectPrevExecute());
    EXPECT_FALSE(navigation.CanSelectNextExecute());
    navigation.SelectFirstInStaveExecute();
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(MusicNavigation, SelectingScrollsToTheSymbolAndANoteToItsHead)
{
    SetRoot(Bar(&bar));
    TMuzNote* note = Note(bar, 0.0, 10);
    TRest* rest = Rest(bar, 0.25);
    Paint();
    navigation.SelectSymbol(note);
    ASSERT_EQ(view.across.size(), 1u);
    EXPECT_EQ(view.across[0], std::make_pair(note->GetTouchLeft(), note->GetTouchRight()));
    // A note scrolls down to its head, ten pixels either side of middle minus five draw heights
    // for pitch 10. The rest below gets 25 pixels either side of the middle line.
    const int32_t y = stave->GetMiddleY() - 5 * note->GetDrawHeight();
    EXPECT_EQ(view.down.back(), std::make_pair(y - 10, y + 10));
    navigation.SelectSymbol(rest);
    EXPECT_EQ(view.down.back(), std::make_pair(stave->GetMiddleY() - 25, stave->GetMiddleY() + 25));
    // A bar symbol scrolls across only.
    navigation.SelectSymbol(bar->GetMuzBar());
    // The bar symbol adds a third horizontal request but no vertical one, so the vertical count
    // stays at two.
    EXPECT_EQ(view.across.size(), 3u);
    EXPECT_EQ(view.down.size(), 2u);
}

TEST_F(MusicNavigation, HidingAPartDropsASelectionInIt)
{
    TSinglePartMuz* shown = nullptr;
    TSinglePartMuz* hidden = nullptr;
    SetRoot(Concat(BarWithNotes({0.0}, &shown), BarWithNotes({0.0}, &hidden)));
    navigation.SelectSymbol(shown->GetSymbols()->GetNext());
    navigation.SelectSymbol(hidden->GetSymbols()->GetNext());
    shown->SetEnablePlayAndDraw(false, &unit);
    // The selection lies in the other part, so hiding this one leaves it in place.
    EXPECT_NE(Selected(), nullptr);
    hidden->SetEnablePlayAndDraw(false, &unit);
    EXPECT_EQ(Selected(), nullptr);
    // The stave of the last stave symbol stays for the moves that need one.
    EXPECT_EQ(unit.GetSelectedInStave(), stave);
}

TEST_F(MusicNavigation, TheResultTreeIsFilledAndTimed)
{
    SetTempo(2.0);
    SetRoot(Loop(2, BarWithNotes({0.0})));
    RecordingTreeSink sink;
    std::unique_ptr<TTreeDataResult> root = navigation.FillResultTree(sink);
    EXPECT_EQ(sink.Lines(), "-1>repeat 2[0] 0>part 1[1] 0>part 2[1] ");
    // At tempo 2.0 each one-whole-note bar lasts 0.5 s, so two repetitions end at 1.0 s and the
    // second starts at 0.5 s.
    navigation.UpdateResultTree(*root);
    EXPECT_DOUBLE_EQ(root->EndTime, 1.0);
    EXPECT_DOUBLE_EQ(root->GetFirstChild()->GetFirstChild()->GetNextSibling()->StartTime, 0.5);
    // The structure view marks the document's part-tree selection, or none.
    navigation.FillStructureTree(sink);
    // With no part-tree selection the top node is marked; selecting the root child marks node 0.
    EXPECT_EQ(sink.selected, TMusicTreeSink::TopNode);
    unit.SetSelMusTreeItem(muz.GetRootChild());
    navigation.FillStructureTree(sink);
    EXPECT_EQ(sink.selected, 0);
}

// The rows of the played-order view belong to the view and go with it: a row
// chosen leaves the part it stands for as the selection, which the structure
// view then marks and the file records.
TEST_F(MusicNavigation, ARowOfThePlayedOrderChosenSelectsItsPartAfterTheViewGoes)
{
    SetRoot(Concat(Loop(2, BarWithNotes({0.0})), BarWithNotes({0.0})));
    using Pick = TPartMuz* (*)(const TMuzData&);
    const struct {
        size_t row;
        Pick part;
        int32_t node; // its node in the structure view
    } cases[] = {
        {0, [](const TMuzData& m) { return static_cast<TConcatPartMuz*>(m.GetRootChild())->GetFirstPart(); }, 0},
        {2, [](const TMuzData& m) -> TPartMuz* { return m.GetFirstSinglePart(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        RecordingTreeSink sink;
        std::unique_ptr<TTreeDataResult> root = navigation.FillResultTree(sink);
        ASSERT_EQ(sink.Lines(), "-1>repeat 2[0] 0>part 1[1] 0>part 2[1] -1>part[1] ");
        unit.SetSelMusTreeItem(sink.nodes[c.row].data);
        // Freeing the tree frees the row data, so this checks that the selection was moved onto
        // the part itself before the row went away.
        root.reset();
        EXPECT_EQ(unit.GetSelMusTreeItem(), c.part(muz));
        navigation.FillStructureTree(sink);
        ASSERT_EQ(sink.Lines(), "-1>repeat 2[0] 0>part[1] -1>part[1] ");
        EXPECT_EQ(sink.selected, c.node);
        TUnitMuz saved("Music 2", "");
        std::unique_ptr<TMDIChildMuzInitProps> view;
        std::string message;
        // A reload of the saved bytes must bring back the same part as the selection, found by the
        // case's pick in the new music.
        ASSERT_TRUE(saved.LoadMusicBytes(SavedBytes(unit), message, view)) << message;
        EXPECT_EQ(saved.GetSelMusTreeItem(), c.part(saved.MuzData));
    }
}
