/*
 * Checks the stave and note-group lists of a music model, and the player look-up across the
 * staves. It also covers the stave iterator, new staves and bars, what deleting notes or symbols
 * does to the unit's selection, and the part stack. MusicModel supplies the piece m.muz, its unit
 * m.unit, a stave m.stave with its one group m.group, and the bar m.bar. The list helpers walk the
 * forward links and check the back links as they go. LookupRecorder replaces the global player
 * access through SetNotePlayerAccess for one test, and the previous access is put back at the end.
 */
#include "music/CompoundPlayer.h"
#include "music/data/PartMuzStackItem.h"
#include "music/parts/ConcatPartMuz.h"
#include "music/staves/StaveIterator.h"
#include "tests/music/MusicTestSupport.h"

#include <algorithm>

namespace {

// Players as the stand-in finds them, with a record of every look-up.
class LookupRecorder : public NotePlayerAccess {
public:
    // Holds "set/player" for each look-up, in call order.
    std::vector<std::string> lookups;
    // Only this name is found; every other name gives nullptr.
    std::string known = "Flute";
    // Decides what Validate returns; the message is set only when this is false.
    bool valid = true;
    TCompoundPlayer flute{"Flute"};

    TCompoundPlayer* FindCompoundPlayer(const std::string& player, const std::string& set) override
    {
        // Every look-up is recorded before it is answered, including the ones that fail.
        lookups.push_back(set + "/" + player);
        return player == known ? &flute : nullptr;
    }
    bool Validate(TCompoundPlayer&, std::string& message) override
    {
        if (!valid)
            message = "in Player \"Flute\": broken part";
        return valid;
    }
};

struct Staves : MusicTest {
    MusicModel m;

    TNoteGroup* AddGroup(TNoteStave* stave, TNoteGroup* after)
    {
        // Passing nullptr as after puts the group at the head of the stave; the stave takes
        // ownership, and the raw pointer is kept for comparisons.
        auto group = std::make_unique<TNoteGroup>(stave);
        TNoteGroup* raw = group.get();
        stave->InsertNoteGroup(after, std::move(group));
        return raw;
    }
    std::vector<TNoteGroup*> Groups(const TNoteStave* stave) const
    {
        std::vector<TNoteGroup*> groups;
        // Follows GetNext from the start group until it reaches null.
        for (TNoteGroup* g = stave->GetStartNoteGroup(); g; g = g->GetNext())
            groups.push_back(g);
        return groups;
    }
    std::vector<TNoteStave*> StaveList() const
    {
        std::vector<TNoteStave*> staves;
        TNoteStave* prev = nullptr;
        for (TNoteStave* s = m.muz.GetStartStave(); s; s = s->GetNext()) {
            // Each stave's back link must point at the stave walked just before it, so a broken
            // GetPrev fails while the list is built.
            EXPECT_EQ(s->GetPrev(), prev);
            staves.push_back(s);
            prev = s;
        }
        return staves;
    }
};

} // namespace

TEST_F(Staves, NoteGroupList)
{
    TNoteGroup* first = m.group;
    // The stave's own group, first, is pushed behind the new head; the groups then go in at the
    // end (after first) and second (after head).
    TNoteGroup* head = AddGroup(m.stave, nullptr);
    EXPECT_EQ(Groups(m.stave), (std::vector<TNoteGroup*>{head, first}));
    TNoteGroup* last = AddGroup(m.stave, first);
    TNoteGroup* middle = AddGroup(m.stave, head);
    EXPECT_EQ(Groups(m.stave), (std::vector<TNoteGroup*>{head, middle, first, last}));
    // The head has no predecessor, and first's predecessor is the group inserted after head.
    EXPECT_EQ(m.stave->GetPrevNoteGroup(head), nullptr);
    EXPECT_EQ(m.stave->GetPrevNoteGroup(first), middle);

    // The deleted group comes back as an owner, so it stays alive until removed is reassigned.
    std::unique_ptr<TNoteGroup> removed = m.stave->DeleteNoteGroup(head);
    EXPECT_EQ(removed.get(), head);
    EXPECT_EQ(Groups(m.stave), (std::vector<TNoteGroup*>{middle, first, last}));
    removed = m.stave->DeleteNoteGroup(first);
    EXPECT_EQ(Groups(m.stave), (std::vector<TNoteGroup*>{middle, last}));
    EXPECT_EQ(messages.Count(), 0u);

    // A group of another stave, and the only group of a stave, stay where they are.
    TNoteStave* other = m.muz.NewNoteStave(m.stave, nullptr);
    // Both deletions are refused with nullptr, and each refusal shows one message, giving the
    // count of 2.
    EXPECT_EQ(m.stave->DeleteNoteGroup(other->GetStartNoteGroup()), nullptr);
    EXPECT_EQ(other->DeleteNoteGroup(other->GetStartNoteGroup()), nullptr);
    EXPECT_EQ(other->CountNoteGroups(), 1);
    EXPECT_EQ(messages.Count(), 2u);
}

TEST_F(Staves, PlayersAreLookedUpByNameOnEveryStave)
{
    EXPECT_EQ(messages.Count(), 0u);
    std::string message;
    // With no player set or player name given, the message carries empty quotes for both.
    EXPECT_FALSE(m.group->FindPlayer(message));
    EXPECT_EQ(message, "Cannot find Player \"\" in Player Set \"\".");

    LookupRecorder players;
    NotePlayerAccess* previous = SetNotePlayerAccess(&players);
    m.group->SetPlayerSet("Set A");
    m.group->SetPlayer("Flute");
    // A stave switched off for play and drawing is still looked up: its group is asked for "Set
    // B/Oboe" after m.group's look-up.
    TNoteStave* hidden = m.muz.NewNoteStave(m.stave, nullptr);
    hidden->EnablePlayAndDraw = false;
    hidden->GetStartNoteGroup()->SetPlayerSet("Set B");
    hidden->GetStartNoteGroup()->SetPlayer("Oboe");
    EXPECT_FALSE(m.stave->FindPlayers(message));
    EXPECT_EQ(players.lookups, (std::vector<std::string>{"Set A/Flute", "Set B/Oboe"}));
    EXPECT_EQ(message, "Cannot find Player \"Oboe\" in Player Set \"Set B\".");
    // The failed look-up on the other stave does not undo the player that m.group found.
    EXPECT_NE(m.group->GetFoundPlayer(), nullptr);

    // The player is found, but the validation message is passed through unchanged.
    players.valid = false;
    EXPECT_FALSE(m.group->FindPlayer(message));
    EXPECT_EQ(message, "in Player \"Flute\": broken part");
    SetNotePlayerAccess(previous);
}

TEST_F(Staves, StaveListInsertDeleteAndIterate)
{
    TNoteStave* first = m.stave;
    // When given the unit, NewNoteStave selects the new stave; a nullptr predecessor puts the
    // stave at the head.
    TNoteStave* second = m.muz.NewNoteStave(first, &m.unit);
    EXPECT_EQ(m.unit.GetSelNoteStave(), second);
    TNoteStave* head = m.muz.NewNoteStave(nullptr, &m.unit);
    EXPECT_EQ(StaveList(), (std::vector<TNoteStave*>{head, first, second}));

    FakeMusicView view;
    // With a window attached, deleting a stave reports PartsChanged to it exactly once.
    m.unit.SetWindow(&view);
    std::unique_ptr<TNoteStave> removed = m.muz.DeleteStave(head, &m.unit);
    EXPECT_EQ(removed.get(), head);
    EXPECT_EQ(StaveList(), (std::vector<TNoteStave*>{first, second}));
    EXPECT_EQ(first->GetPrev(), nullptr);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"PartsChanged"}));
    removed = m.muz.DeleteStave(second, &m.unit);
    removed = m.muz.DeleteStave(first, &m.unit);
    EXPECT_EQ(m.muz.GetStartStave(), nullptr);
    // The view is a local that dies when the test ends, while the unit lives on, so it is detached
    // here.
    m.unit.SetWindow(nullptr);
}

TEST_F(Staves, TheIteratorGivesStavesShownAndStartsOver)
{
    TStaveIterator none(m.muz);
    m.stave->EnablePlayAndDraw = false;
    // With the only stave switched off, Next finds nothing.
    EXPECT_EQ(none.Next(), nullptr);
    TNoteStave* b = m.muz.NewNoteStave(m.stave, nullptr);
    TNoteStave* c = m.muz.NewNoteStave(b, nullptr);
    TNoteStave* d = m.muz.NewNoteStave(c, nullptr);
    c->EnablePlayAndDraw = false;
    TStaveIterator staves(m.muz);
    // The switched-off staves m.stave and c are skipped; after returning null, Next starts over
    // from b.
    EXPECT_EQ(staves.Next(), b);
    EXPECT_EQ(staves.Next(), d);
    EXPECT_EQ(staves.Next(), nullptr);
    EXPECT_EQ(staves.Next(), b);
}

TEST_F(Staves, ANewStaveHasOneGroupAndAClefInEveryBar)
{
    // A second bar after the first, both below a sequence.
    TPartMuz* parent = nullptr;
    std::unique_ptr<TPartMuz>* link = nullptr;
    // DetachFromParent hands over the first bar and reports its parent and the slot that held it,
    // so the sequence can be put in that same place.
    std::unique_ptr<TPartMuz> firstBar = m.bar->DetachFromParent(parent, link);
    auto secondBar = std::make_unique<TSinglePartMuz>(&m.muz, UnitTempoFactor(), UnitTempoFactor());
    TMuzBar::Attach(*secondBar, 4, 3, 0);
    // The clefs are added before the new stave exists, so the clef the new stave gets on this bar
    // comes from NewNoteStave.
    secondBar->AddClefsForAllStaves();
    TSinglePartMuz* second = secondBar.get();
    *link = std::make_unique<TConcatPartMuz>(std::move(firstBar), std::move(secondBar), &m.muz);
    (*link)->SetParent(parent);

    TNoteStave* added = m.muz.NewNoteStave(m.stave, &m.unit);
    EXPECT_EQ(added->CountNoteGroups(), 1);
    EXPECT_EQ(added->GetSelectedNoteGroup(), added->GetStartNoteGroup());
    // The single group of the new stave is both its selected and its current group.
    EXPECT_EQ(added->GetCurrentNoteGroup(), added->GetStartNoteGroup());
    EXPECT_EQ(m.unit.GetSelNoteStave(), added);
    for (TSinglePartMuz* bar : {m.bar, second}) {
        ASSERT_NE(bar->GetStartClef(added), nullptr);
        EXPECT_EQ(bar->GetStartClef(added)->GetKeyKind(), clefKindG);
        // Each bar holds exactly one start clef, a G clef, for the new stave.
        EXPECT_EQ(bar->CountStartClefs(added), 1);
    }
    EXPECT_EQ(added->ForegroundColor, 0u);
    EXPECT_EQ(added->BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(added->RoomUp.GetValue(), 80);
    // Its rooms take the least room itself, as a music file does, and no less.
    std::string error;
    // Room Down accepts 30, while Room Up refuses 29 with this message.
    EXPECT_TRUE(added->RoomDown.SetFromText("30", "Room Down", error)) << error;
    EXPECT_FALSE(added->RoomUp.SetFromText("29", "Room Up", error));
    EXPECT_EQ(error, "In Room Up: Value must be more than 29.");
    EXPECT_EQ(added->AllowJoinFlags, 1);
}

TEST_F(Staves, ANewBarGetsStartClefsOnStavesSwitchedOff)
{
    TNoteStave* hidden = m.muz.NewNoteStave(m.stave, nullptr);
    hidden->EnablePlayAndDraw = false;
    TSinglePartMuz bar(&m.muz, UnitTempoFactor(), UnitTempoFactor());
    TMuzBar::Attach(bar, 4, 4, 0);
    // The switched-off stave gets a start clef just as the shown stave does.
    bar.AddClefsForAllStaves();
    EXPECT_NE(bar.GetStartClef(m.stave), nullptr);
    EXPECT_NE(bar.GetStartClef(hidden), nullptr);
}

TEST_F(Staves, TheFormatIsTheGeneratedWavesOnly)
{
    EXPECT_EQ(m.unit.GetSampleFreq(), 22050u);
    EXPECT_EQ(m.unit.GetMonoStereo(), 1);
    EXPECT_EQ(m.unit.GetBytesPSample(), 2);
    // The first props match the defaults read above, and the unit then reads back the second
    // props: 44100, 2 and 1.
    m.unit.ChangeFileProps(TWaveFileProps(1, 22050, 2), TWaveFileProps(2, 44100, 1));
    EXPECT_EQ(m.unit.GetSampleFreq(), 44100u);
    EXPECT_EQ(m.unit.GetMonoStereo(), 2);
    EXPECT_EQ(m.unit.GetBytesPSample(), 1);
    // The tempo is untouched by the format change.
    EXPECT_DOUBLE_EQ(m.muz.Tempo.GetValue(), 1.0);
}

TEST_F(Staves, DeletingAGroupsNotesDropsOnlyItsSelection)
{
    TNoteGroup* other = AddGroup(m.stave, m.group);
    // m.group's note is at 0, the other group's note at 0.25, and the rest at 0.5.
    TMuzNote* mine = m.Note(0, 3, 4, 0, sool, 0, nullptr, m.group);
    TMuzNote* theirs = m.Note(0.25, 3, 4, 0, sool, 0, nullptr, other);
    TRest* rest = m.Rest(0.5);

    m.unit.SetSelMuzSymbol(theirs);
    // Only m.group's note goes, and the selected note of the other group stays selected.
    m.muz.DeleteNoteGroupNotes(m.group, &m.unit);
    EXPECT_EQ(m.unit.GetSelectedSymbol(), theirs);
    EXPECT_EQ(m.Listing(), "K0#1 N0.25:3 R0.5/4");

    m.unit.SetSelMuzSymbol(rest);
    m.muz.DeleteNoteGroupNotes(other, &m.unit);
    // Deleting the other group's notes leaves the selected rest alone; mine was deleted before and
    // is kept only by name.
    EXPECT_EQ(m.unit.GetSelectedSymbol(), rest);
    (void)mine;

    TMuzNote* again = m.Note(0, 3, 4, 0, sool, 0, nullptr, other);
    m.unit.SetSelMuzSymbol(again);
    m.muz.DeleteNoteGroupNotes(other, &m.unit);
    // When the selected note belongs to the emptied group, the selection is cleared.
    EXPECT_EQ(m.unit.GetSelectedSymbol(), nullptr);
    EXPECT_EQ(m.Listing(), "K0#1 R0.5/4");
}

TEST_F(Staves, DeletingAStavesSymbolsDropsItsSelection)
{
    TNoteStave* other = m.muz.NewNoteStave(m.stave, nullptr);
    TRest* rest = m.Rest(0.5, 4, 0, sool, 0, other);
    m.unit.SetSelMuzSymbol(rest);
    // After the bar symbol is selected, the unit still reports the rest's stave as the stave
    // selected in.
    m.unit.SetSelMuzSymbol(m.bar->GetMuzBar());
    EXPECT_EQ(m.unit.GetSelectedInStave(), other);
    // Deleting that stave's symbols clears both the symbol and the stave selection, and m.stave's
    // listing stays as it was.
    m.muz.DeleteStaveSymbols(other, &m.unit);
    EXPECT_EQ(m.unit.GetSelectedSymbol(), nullptr);
    EXPECT_EQ(m.unit.GetSelectedInStave(), nullptr);
    EXPECT_EQ(m.Listing(other), "");
    EXPECT_EQ(m.Listing(), "K0#1");
}

TEST_F(Staves, ThePartStack)
{
    TPartMuzStackItem head;
    // head only anchors the list, so popping from an empty head gives nullptr.
    EXPECT_EQ(head.Pop(), nullptr);
    head.Append(std::make_unique<TPartMuzStackItem>(
        std::make_unique<TSinglePartMuz>(&m.muz, UnitTempoFactor(), UnitTempoFactor())));
    EXPECT_EQ(head.Count(), 1);
    // Pop hands over the one cell, which leaves head as the last item and empty again.
    std::unique_ptr<TPartMuzStackItem> cell = head.Pop();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(head.Count(), 0);
    EXPECT_TRUE(head.IsLast());
    EXPECT_EQ(head.Pop(), nullptr);
    // TakeContents gives back the bar the cell was built with.
    EXPECT_NE(cell->TakeContents(), nullptr);

    for (int i = 0; i < 3; ++i)
        head.Append(std::make_unique<TPartMuzStackItem>(
            std::make_unique<TSinglePartMuz>(&m.muz, UnitTempoFactor(), UnitTempoFactor())));
    EXPECT_EQ(head.Count(), 3);
    // Clear drops all three cells at once.
    head.Clear();
    EXPECT_EQ(head.Count(), 0);
}
