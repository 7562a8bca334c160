/*
 * Checks the players presenter against a players set that each test builds fresh in the fixture.
 * Each test drives the presenter through its navigation, edit and switch calls, then checks the
 * set itself and the view that View() builds from it. A field edit is FieldEdited followed by
 * FieldExit, and refusals show up as messages in the recording message service.
 * BeginUpdate/EndUpdate and FieldsShown tell the presenter when the window fills its own fields,
 * which decides whether leaving a field commits, does nothing or is refused again. The set's
 * modified flag tells real edits apart from looking and navigating.
 */
#include "music/PlayersTestSupport.h"

#include "foundation/xml/XMLDocumentWriter.h"
#include "music/PlayersPresenter.h"
#include "platform/RecordingMessageService.h"

#include <gtest/gtest.h>

namespace {

using F = TPlayersField;
using R = TPlayersRefresh;

struct PlayersPresenterTest : ::testing::Test {
    // InitNewSet gives the set its starting content, which the first test shows to be one player,
    // "Player 1", with one part.
    PlayersPresenterTest() { set.InitNewSet(); }

    // The set holds players named after the letters, each with one default part.
    void Players(const std::string& names)
    {
        // Each name is appended behind the current last player, so "ABC" gives the order A, B, C.
        for (char name : names)
            set.InsertNewPlayer(set.GetLastPlayer()).SetName(std::string(1, name));
        // The player that InitNewSet created is still first and is removed here, so the set holds
        // exactly the lettered players.
        set.DeletePlayer(set.GetFirstPlayer());
        // The current player was the one just deleted, so the tests start on the first letter.
        set.SetCurrentPlayer(set.GetFirstPlayer());
    }
    std::string Names() const
    {
        // Single-letter names run together into a string such as "CBD" that shows the order;
        // longer names run together too, as in "BCPlayer 1Player 2D".
        std::string names;
        for (const auto& player : set.Players())
            names += player->GetName();
        return names;
    }
    // Typing the text into the field, then leaving it.
    bool Type(F field, const std::string& text)
    {
        // Without FieldEdited, FieldExit commits nothing, so both calls are needed to stand for
        // real typing; the result is true when the text is accepted.
        presenter.FieldEdited(field);
        return presenter.FieldExit(field, text);
    }
    // Returns a reference into the current part, so tests can set or read its properties directly
    // without going through the presenter.
    TOnePlayerProps& Props() { return set.GetCurrentOnePlayer()->OnePlayerProps; }

    FakePlayersForm form;
    // Collects every message the presenter shows, with caption and text, so tests can count them
    // and read the last one.
    RecordingMessageService messages;
    TUnitPlayers set{"Players 1", "/tmp/players.qby"};
    // Declared after set, because members are built in declaration order and the presenter takes
    // the set's address.
    TPlayersPresenter presenter{&set};
};

// Checks one navigator: the back flag covers First, Previous and MovePrev, the forward flag covers
// Next, Last and MoveNext, and the remove flag covers Delete; callers check Insert and Append
// themselves.
void ExpectNavigator(const TNavigatorView& view, const std::string& count, const std::string& cursor, bool back,
                     bool forward, bool remove)
{
    EXPECT_EQ(view.Count, count);
    EXPECT_EQ(view.Cursor, cursor);
    EXPECT_EQ(view.First, back);
    EXPECT_EQ(view.Previous, back);
    EXPECT_EQ(view.MovePrev, back);
    EXPECT_EQ(view.Next, forward);
    EXPECT_EQ(view.Last, forward);
    EXPECT_EQ(view.MoveNext, forward);
    EXPECT_EQ(view.Delete, remove);
}

} // namespace

TEST_F(PlayersPresenterTest, OnePlayerWithOnePartOffersOnlyInsertAndAppend)
{
    const TPlayersView view = presenter.View();
    // The same check runs on the player navigator and the part navigator: at 1 of 1 there is
    // nothing to go back or forward to, and the only entry cannot be deleted.
    for (const TNavigatorView* navigator : {&view.Players, &view.Parts}) {
        ExpectNavigator(*navigator, "1", "1", false, false, false);
        EXPECT_TRUE(navigator->Insert);
        EXPECT_TRUE(navigator->Append);
    }
    EXPECT_TRUE(view.NameEnabled);
    EXPECT_EQ(view.Text(F::NamePlayer), "Player 1");
    EXPECT_TRUE(view.PartEnabled);
    // The default part is a simple sampler, so that page is the one in force.
    EXPECT_EQ(view.Page, notePlayerSimpleSampler);
    EXPECT_EQ(view.Text(F::SOSSampleWave), "sample");
    EXPECT_EQ(view.Text(F::SOSBasicFreq), "1 khz");
    EXPECT_EQ(view.Text(F::VolumeFactor), "50 %");
    // Only the page in force is filled; the balance is off.
    EXPECT_EQ(view.Text(F::Factory), "");
    EXPECT_FALSE(view.BalanceChecked);
    EXPECT_EQ(view.Text(F::Balance), "");
    // VolDiff reads -1 while the balance is off, as it also does after the balance is switched off
    // in the balance tests.
    EXPECT_EQ(view.VolDiff, -1);
    // Looking changes nothing.
    EXPECT_FALSE(set.IsModified());
}

TEST_F(PlayersPresenterTest, WithoutAPlayerOnlyThePlayerNavigatorStaysUsable)
{
    // A set with no InitNewSet call holds no players at all.
    TUnitPlayers empty("Players for converted Music 1", "");
    presenter.SetUnitPlayers(&empty);
    TPlayersView view = presenter.View();
    // Both the count and the cursor read "0"; only Insert remains on.
    ExpectNavigator(view.Players, "0", "0", false, false, false);
    EXPECT_TRUE(view.Players.Insert);
    // With no player, the part navigator shows no count and is disabled as a whole.
    EXPECT_EQ(view.Parts.Count, "");
    EXPECT_FALSE(view.Parts.Enabled);
    EXPECT_FALSE(view.Parts.Insert || view.Parts.Append || view.Parts.First);
    EXPECT_FALSE(view.NameEnabled);
    EXPECT_FALSE(view.PartEnabled);
    // Page -1 means that no part page is in force.
    EXPECT_EQ(view.Page, -1);
    // A balance click has no part to act on, so no refresh is asked for.
    EXPECT_EQ(presenter.BalanceClicked(true), R::Nothing);
    // The appended player brings its own part, so the part fields become enabled.
    EXPECT_EQ(presenter.AppendPlayer(), R::PlayerControls);
    EXPECT_EQ(empty.CountPlayers(), 1);
    EXPECT_TRUE(presenter.View().PartEnabled);
}

TEST_F(PlayersPresenterTest, DeletingAndMovingPlayersKeepTheCursorRules)
{
    Players("ABC");
    set.SetCurrentPlayer(set.GetLastPlayer());
    // At 3 of 3, back and delete are on and forward is off.
    ExpectNavigator(presenter.View().Players, "3", "3", true, false, true);
    // The last goes: the cursor moves back.
    EXPECT_EQ(presenter.DeletePlayer(), R::PlayerControls);
    EXPECT_EQ(Names(), "AB");
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "B");
    EXPECT_TRUE(set.IsModified());
    // The first goes: the cursor is on the new first.
    set.InsertNewPlayer(set.GetLastPlayer()).SetName("C");
    presenter.MovePlayerCursor(TPlayersPresenter::TMove::First);
    presenter.DeletePlayer();
    EXPECT_EQ(Names(), "BC");
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "B");

    // The second of three up: first, and still current; the last cannot go down.
    set.InsertNewPlayer(set.GetLastPlayer()).SetName("D");
    presenter.MovePlayerCursor(TPlayersPresenter::TMove::First);
    presenter.MovePlayerCursor(TPlayersPresenter::TMove::Next);
    EXPECT_EQ(presenter.MovePlayerPrev(), R::PlayerControls);
    EXPECT_EQ(Names(), "CBD");
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "C");
    // Moving C down again gives back "BCD".
    presenter.MovePlayerNext();
    EXPECT_EQ(Names(), "BCD");
    presenter.MovePlayerCursor(TPlayersPresenter::TMove::Last);
    EXPECT_FALSE(presenter.View().Players.MoveNext);
    EXPECT_EQ(presenter.MovePlayerNext(), R::Nothing);

    // Insert goes in front of the current player, Append behind it.
    presenter.InsertPlayer();
    EXPECT_EQ(set.PositionOf(set.GetCurrentPlayer()), 3);
    presenter.AppendPlayer();
    EXPECT_EQ(set.PositionOf(set.GetCurrentPlayer()), 4);
    // The default names are numbered in the order the players were created.
    EXPECT_EQ(Names(), "BCPlayer 1Player 2D");
}

TEST_F(PlayersPresenterTest, DeletingAndMovingPartsKeepTheCursorRules)
{
    // The starting part is a; appending puts b and c behind the current part, giving a, b, c with
    // c current.
    TCompoundPlayer* player = set.GetCurrentPlayer();
    TOnePlayer* a = player->GetFirstOnePlayer();
    presenter.AppendPart();
    TOnePlayer* b = set.GetCurrentOnePlayer();
    presenter.AppendPart();
    TOnePlayer* c = set.GetCurrentOnePlayer();
    ExpectNavigator(presenter.View().Parts, "3", "3", true, false, true);
    // Insert in front of the current part.
    presenter.InsertPart();
    TOnePlayer* d = set.GetCurrentOnePlayer();
    EXPECT_EQ(player->PositionOf(d), 3);
    // Up: behind the predecessor's predecessor, and to the front from second place.
    presenter.MovePartPrev();
    EXPECT_EQ(player->PositionOf(d), 2);
    presenter.MovePartPrev();
    EXPECT_EQ(player->GetFirstOnePlayer(), d);
    EXPECT_EQ(set.GetCurrentOnePlayer(), d);
    // Moving down gives a, d, b, c again.
    presenter.MovePartNext();
    EXPECT_EQ(player->PositionOf(d), 2);
    EXPECT_EQ(player->PositionOf(a), 1);
    // Deleting the last moves back; deleting another moves on.
    presenter.MovePartCursor(TPlayersPresenter::TMove::Last);
    EXPECT_EQ(set.GetCurrentOnePlayer(), c);
    // c was last, so the cursor goes back to b; then a is deleted from the front and the cursor
    // moves on to d, leaving d and b.
    presenter.DeletePart();
    EXPECT_EQ(set.GetCurrentOnePlayer(), b);
    presenter.MovePartCursor(TPlayersPresenter::TMove::First);
    presenter.DeletePart();
    EXPECT_EQ(set.GetCurrentOnePlayer(), d);
    EXPECT_EQ(player->CountParts(), 2);
    // Navigation marks nothing.
    set.ClearModified();
    presenter.MovePartCursor(TPlayersPresenter::TMove::Next);
    EXPECT_FALSE(set.IsModified());
}

TEST_F(PlayersPresenterTest, AKindSwitchAndBackKeepsTheSettingsAndTheFileHoldsOnlyTheKindInForce)
{
    // The sampler values are typed first, so the test can show that they survive the switch to the
    // factory kind.
    ASSERT_TRUE(Type(F::SOSSampleWave, "piano"));
    ASSERT_TRUE(Type(F::SOSBasicFreq, "220 hz"));
    // The kind switch asks for a PartFields refresh, and the factory page then shows its default
    // name.
    EXPECT_EQ(presenter.ChangeKind(notePlayerFactory), R::PartFields);
    TPlayersView view = presenter.View();
    EXPECT_EQ(view.Page, notePlayerFactory);
    EXPECT_EQ(view.Text(F::Factory), "Factory 1");
    // The XML written for the set holds the factory element and none of the sampler's text.
    const std::string bytes = DocumentBytes(*set.BuildPlayersXml(), "_v9_1");
    EXPECT_NE(bytes.find("<FactoryPlayer>"), std::string::npos);
    EXPECT_EQ(bytes.find("piano"), std::string::npos);
    presenter.ChangeKind(notePlayerSimpleSampler);
    view = presenter.View();
    // Switching back shows the typed sampler values, so the part kept them while the factory kind
    // was in force.
    EXPECT_EQ(view.Text(F::SOSSampleWave), "piano");
    EXPECT_EQ(view.Text(F::SOSBasicFreq), "220 hz");
}

TEST_F(PlayersPresenterTest, LeavingATypedFieldCommitsIt)
{
    // Leaving without typing changes nothing.
    EXPECT_TRUE(presenter.FieldExit(F::FreqFactor, "300 %"));
    EXPECT_EQ(Props().FreqFactor.GetText(), "100 %");
    EXPECT_FALSE(set.IsModified());

    EXPECT_TRUE(Type(F::FreqFactor, "200 %"));
    // The text "200 %" is stored as the factor 2.0.
    EXPECT_EQ(Props().FreqFactor.GetValue(), 2.0);
    EXPECT_TRUE(set.IsModified());
    EXPECT_FALSE(presenter.HasPendingEdit());

    // A refused value: its message, the old value, modified all the same.
    set.ClearModified();
    EXPECT_FALSE(Type(F::VolumeFactor, "loud"));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Input Error");
    // rfind with start 0 returns 0 only when the text begins with the given prefix, so this checks
    // the start of the message only.
    EXPECT_EQ(messages.Last().text.rfind("In Volume Factor: ", 0), 0u);
    EXPECT_EQ(Props().VolumeFactor.GetText(), "50 %");
    EXPECT_TRUE(set.IsModified());
    EXPECT_FALSE(presenter.HasPendingEdit());

    // Each case is checked for a refusal, exactly one message, and a message starting with the
    // given prefix; for FreqUp only the field prefix is checked.
    struct Case {
        F field;
        const char* text;
        const char* message;
    } refusals[] = {
        {F::SOSSampleWave, "  ", "In Sample Wave: Field should not be empty."},
        {F::SOSBasicFreq, "0 hz", "In Basic Frequency: You cannot use 0 with 'Hz'."},
        {F::FreqUp, "1 %", "In Freq Up: "},
    };
    for (const Case& c : refusals) {
        messages.Clear();
        EXPECT_FALSE(Type(c.field, c.text)) << c.message;
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().text.rfind(c.message, 0), 0u) << messages.Last().text;
    }
    // None of the refused texts reached the sample wave, which keeps its default name.
    EXPECT_EQ(Props().SimpleSamplerProps.SampleWave.GetName(), "sample");

    // While the window fills its fields nothing happens.
    presenter.BeginUpdate();
    presenter.FieldEdited(F::FreqFactor);
    EXPECT_TRUE(presenter.FieldExit(F::FreqFactor, "1"));
    EXPECT_EQ(presenter.ChangeKind(0), R::Nothing);
    presenter.EndUpdate();
    EXPECT_EQ(Props().FreqFactor.GetValue(), 2.0);
    EXPECT_EQ(Props().NotePlayerKind, notePlayerSimpleSampler);
}

// A field refused and left again without typing is refused again, as long as
// it shows what was refused: another field left meanwhile does not end it,
// an accepted text or the window showing the set's values there does.
TEST_F(PlayersPresenterTest, ARefusedFieldIsRefusedAgainWhenLeftWithoutTyping)
{
    Players("AB");
    // The first refusal comes from typing; the second comes from leaving again without typing, and
    // that makes the second message.
    EXPECT_FALSE(Type(F::NamePlayer, ""));
    EXPECT_FALSE(presenter.FieldExit(F::NamePlayer, ""));
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Last().text, "In Name Player: Field should not be empty.");
    // Leaving another field without typing is accepted and changes nothing, but does not clear the
    // refusal on the name.
    EXPECT_TRUE(presenter.FieldExit(F::FreqFactor, "1"));
    EXPECT_EQ(Props().FreqFactor.GetText(), "100 %");
    // "B" is taken, so this third message gives the new reason, and the name stays "A".
    EXPECT_FALSE(presenter.FieldExit(F::NamePlayer, "B"));
    EXPECT_EQ(messages.Last().text, "In Name Player: Name already exists in the set of Players.");
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "A");
    EXPECT_TRUE(presenter.FieldExit(F::NamePlayer, "Lead"));
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "Lead");
    // Once "Lead" has been accepted, an untyped leave with an empty text is accepted and shows no
    // message: the count stays 3.
    EXPECT_TRUE(presenter.FieldExit(F::NamePlayer, ""));
    EXPECT_EQ(messages.Count(), 3u);

    // Shown anew: by the refreshes that fill the field, not by the others.
    EXPECT_FALSE(Type(F::VolumeFactor, "loud"));
    presenter.FieldsShown(R::BalanceGroup);
    EXPECT_FALSE(presenter.FieldExit(F::VolumeFactor, "loud"));
    presenter.FieldsShown(R::PartFields);
    EXPECT_TRUE(presenter.FieldExit(F::VolumeFactor, "50 %"));
    EXPECT_FALSE(Type(F::Balance, "left"));
    presenter.FieldsShown(R::BalanceSwitches);
    EXPECT_FALSE(presenter.FieldExit(F::Balance, "left"));
    presenter.FieldsShown(R::BalanceGroup);
    EXPECT_TRUE(presenter.FieldExit(F::Balance, ""));
    EXPECT_FALSE(Type(F::NamePlayer, ""));
    presenter.FieldsShown(R::PartControls);
    EXPECT_FALSE(presenter.FieldExit(F::NamePlayer, ""));
    presenter.FieldsShown(R::PlayerControls);
    EXPECT_TRUE(presenter.FieldExit(F::NamePlayer, "Lead"));
    EXPECT_EQ(messages.Count(), 9u);
    EXPECT_EQ(Props().VolumeFactor.GetText(), "50 %");
}

TEST_F(PlayersPresenterTest, NamesAreRefusedWhenTakenOrEmpty)
{
    Players("AB");
    // Before these lines the current player is A, so B is a name taken by another player.
    EXPECT_FALSE(Type(F::NamePlayer, "B"));
    EXPECT_EQ(messages.Last().text, "In Name Player: Name already exists in the set of Players.");
    EXPECT_EQ(messages.Last().caption, "Input Error");
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "A");
    // A player's own name is not counted as taken.
    EXPECT_TRUE(Type(F::NamePlayer, "A"));
    EXPECT_FALSE(Type(F::NamePlayer, " "));
    EXPECT_EQ(messages.Last().text, "In Name Player: Field should not be empty.");
    // Blanks around a name are not kept: the file would not give them back.
    EXPECT_TRUE(Type(F::NamePlayer, " Lead "));
    EXPECT_EQ(set.GetCurrentPlayer()->GetName(), "Lead");

    presenter.ChangeKind(notePlayerFactory);
    // The factory name follows the same empty-field rule under its own label.
    EXPECT_FALSE(Type(F::Factory, ""));
    EXPECT_EQ(messages.Last().text, "In Name Factory: Field should not be empty.");
    EXPECT_TRUE(Type(F::Factory, "Strings"));
    EXPECT_EQ(Props().FactoryPlayerProps.Factory, "Strings");
}

TEST_F(PlayersPresenterTest, TheBalanceSwitchesStartFromZeroDegreesAndVolume)
{
    // Filter with balance off: on, at 0 degrees, without time difference.
    Props().BalanceFactor = unitBalAngleFactor(0.7, EHNone);
    Props().TimeDiff = true;
    // Choosing a volume difference while the balance is off switches the balance on, resets the
    // factor to 0 degrees, drops the time difference and asks for a BalanceGroup refresh.
    EXPECT_EQ(presenter.VolDiffClicked(2), R::BalanceGroup);
    TPlayersView view = presenter.View();
    EXPECT_TRUE(view.BalanceChecked);
    EXPECT_EQ(view.Text(F::Balance), "0 '");
    EXPECT_EQ(view.VolDiff, 2);
    EXPECT_FALSE(view.TimeDiffChecked);
    EXPECT_TRUE(set.IsModified());

    // Off empties the group; on again starts from "0 '" and Volume.
    presenter.TimeDiffClicked(true);
    Props().BalanceFactor = unitBalAngleFactor(-0.5, EHNone);
    presenter.BalanceClicked(false);
    view = presenter.View();
    EXPECT_FALSE(view.BalanceChecked);
    EXPECT_EQ(view.Text(F::Balance), "");
    EXPECT_EQ(view.VolDiff, -1);
    EXPECT_FALSE(view.TimeDiffChecked);
    // The part keeps them, without effect.
    EXPECT_EQ(Props().BalanceFactor.GetValue(), -0.5);
    // Switching the balance on does not bring back -0.5: it starts at 0 degrees with VolDiff 1 and
    // no time difference.
    presenter.BalanceClicked(true);
    view = presenter.View();
    EXPECT_EQ(view.Text(F::Balance), "0 '");
    EXPECT_EQ(view.VolDiff, 1);
    EXPECT_FALSE(view.TimeDiffChecked);

    // Time difference with balance off switches it on first.
    presenter.BalanceClicked(false);
    // Asking for a time difference while the balance is off sets Balance, TimeDiff and VolDiff 1
    // together.
    presenter.TimeDiffClicked(true);
    EXPECT_TRUE(Props().Balance);
    EXPECT_TRUE(Props().TimeDiff);
    EXPECT_EQ(Props().VolDiff, 1);
}

TEST_F(PlayersPresenterTest, TypingABalanceWithBalanceOffStartsFromZeroDegrees)
{
    // A part read without balance carries the factor 1.0, hard to one side.
    Props().Balance = false;
    Props().BalanceFactor = unitBalAngleFactor(1.0, EHNone);
    Props().VolDiff = 0;
    // Starting to type in the balance field switches the balance on at 0.0 with VolDiff 1, and
    // asks for a BalanceSwitches refresh.
    EXPECT_EQ(presenter.FieldEdited(F::Balance), R::BalanceSwitches);
    EXPECT_TRUE(Props().Balance);
    EXPECT_EQ(Props().BalanceFactor.GetValue(), 0.0);
    EXPECT_EQ(Props().VolDiff, 1);
    // A refused text keeps the start, not the old factor.
    EXPECT_FALSE(presenter.FieldExit(F::Balance, "far left"));
    EXPECT_EQ(Props().BalanceFactor.GetValue(), 0.0);
    // The accepted text "-30'" is shown again as "-30 '".
    EXPECT_TRUE(Type(F::Balance, "-30'"));
    EXPECT_EQ(presenter.View().Text(F::Balance), "-30 '");
}
