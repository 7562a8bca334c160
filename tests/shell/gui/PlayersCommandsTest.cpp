/*
 * Drives a shown main form through the players-set commands as a user would, and checks the
 * windows, the sets, the files and the messages that result. The fixture shows and activates the
 * form, then swaps in a dialog script that records every dialog's title and, for a file dialog,
 * types the names in answers into it; the old script is put back on destruction. Run refreshes the
 * actions before executing one and processes events afterwards, so queued work has landed before
 * the checks. Messages are read from messages; files live in folder, written by SavedSet and read
 * back apart from the form by Read.
 */
#include "ScriptedFileDialogs.h"
#include "support/TempFolder.h"
#include "support/gui/UserHand.h"

#include "foundation/gui/ExecDialog.h"
#include "foundation/gui/PanelStatusBar.h"
#include "foundation/xml/XMLComplexElement.h"
#include "foundation/xml/XMLStringElement.h"
#include "music/NotePlayerAccess.h"
#include "music/UnitPlayers.h"
#include "music/gui/MDIChildDlgPlayers.h"
#include "music/gui/PlayersNavigator.h"
#include "platform/RecordingMessageService.h"
#include "shell/gui/DlgEditName.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFiles.h"
#include "shell/gui/MainFormPlayers.h"
#include "shell/gui/MainFormProjects.h"
#include "shell/gui/ModelessDialogsQt.h"
#include "tests/shell/gui/OpenWindows.h"
#include "wave/MainFormAccess.h"
#include "wave/document/UnitWave.h"
#include "wave/document/WaveFileProps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using A = ActionId;
using F = TPlayersField;

struct PlayersCommandsTest : ::testing::Test {
    PlayersCommandsTest()
    {
        // Showing and activating the form gives it focus, which the later key clicks and
        // QApplication::focusWidget need.
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        // Actions are enabled from the current state, so they are computed once before any command
        // runs.
        form.UpdateActions();
        // The user's part in the file dialogs: the files are typed into the
        // dialog's name field, quoted when there are several; none cancels.
        previousScript = SetDialogScript([this](QDialog& dialog) {
            dialogs.push_back(dialog.windowTitle().toStdString());
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            // A dialog that is not a file dialog, or an empty answers list, is rejected, which
            // acts as the user cancelling.
            if (!files || answers.empty())
                return static_cast<int>(QDialog::Rejected);
            QString typed;
            for (const std::string& answer : answers)
                typed += (answers.size() > 1 ? "\"" + QString::fromStdString(answer) + "\" " : QString::fromStdString(answer));
            // The typed text is answered relative to the temp folder, so bare names land there; a
            // name with a folder part, as none/set.qby, points below it.
            return AnswerFileDialog(*files, folder.Path().string(), typed.trimmed());
        });
    }
    // Restoring the earlier script keeps this fixture's lambda, which captures this, from
    // outliving the fixture.
    ~PlayersCommandsTest() override { SetDialogScript(previousScript); }

    // Creation order, and sub-windows already closing are left out, so indexes follow the order
    // the windows were made.
    std::vector<TMDIChildDlgPlayers*> Windows() const { return OpenWindows<TMDIChildDlgPlayers>(*form.MdiArea()); }

    // A players file of one player of that name.
    std::string SavedSet(const std::string& fileName, const std::string& player)
    {
        // The set is built and saved on its own, not through the form, so no window is opened for
        // it.
        TUnitPlayers set("x", "");
        set.InitNewSet();
        set.GetCurrentPlayer()->SetName(player);
        // A failed save is reported as a test failure, but the path is still returned.
        EXPECT_TRUE(set.SavePlayers(folder.File(fileName)));
        return folder.File(fileName);
    }

    // Updating first matters because Execute acts on the action state the form holds at that
    // moment.
    void Run(ActionId id)
    {
        form.UpdateActions();
        form.Execute(id);
        QApplication::processEvents();
    }

    // The set as its file holds it.
    static std::unique_ptr<TUnitPlayers> Read(const std::string& fileName)
    {
        // A fresh set read from the file shows what is on disk, not what a window holds in memory.
        auto set = std::make_unique<TUnitPlayers>("x", fileName);
        std::string error;
        EXPECT_TRUE(set->LoadPlayers(error)) << error;
        return set;
    }

    // Members are built in order and destroyed in reverse, so messages and folder outlive form:
    // the form can still report and reach its files while it closes.
    RecordingMessageService messages;
    TempFolder folder;
    TMainForm form;
    std::vector<std::string> dialogs;
    std::vector<std::string> answers;
    TDialogScript previousScript;
};

} // namespace

// Each New makes a set named from a running count, with one player.
TEST_F(PlayersCommandsTest, NewPlayersMakesANumberedSetInItsWindow)
{
    Run(A::FileNewPlay);
    Run(A::FileNewPlay);
    const std::vector<TMDIChildDlgPlayers*> windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->GetUnitName(), "Players 2");
    EXPECT_EQ(windows[1]->GetUnitPlayers()->GetFirstPlayer()->GetName(), "Player 1");
    // The newest window becomes the active players window.
    EXPECT_EQ(form.Players().ActivePlayersWindow(), windows[1]);
    // The kind's commands: Duplicate is offered, Save because it was never saved.
    EXPECT_TRUE(form.Action(A::DuplicatePlay)->isVisible());
    EXPECT_FALSE(form.Action(A::DuplicateWave)->isVisible());
    // The registry knows the sets and their players.
    std::vector<std::string> names;
    // The return is the number of sets, two here.
    EXPECT_EQ(MainForm().AddPlayerSetNames(names), 2);
    EXPECT_EQ(MainForm().FindCompoundPlayer("Player 1", "Players 2"), windows[1]->GetUnitPlayers()->GetFirstPlayer());
    std::string given;
    // Players 1 is already taken, so the new set gets a further suffix, Players 1 1, and starts
    // with no players.
    TUnitPlayers* converted = MainForm().NewUnitPlayers("Players 1", given);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(given, "Players 1 1");
    EXPECT_EQ(converted->CountPlayers(), 0);
}

// The bad name comes first, so the good file opening afterwards shows that one failure does not
// stop the rest.
TEST_F(PlayersCommandsTest, OpenReadsEveryGoodFileAndReportsTheBadOne)
{
    const std::string good = SavedSet("good.qby", "Lead");
    const std::string bad = folder.File("bad.qby");
    WriteWholeFile(bad, "not a players file");
    answers = {"bad.qby", "good.qby"};
    Run(A::FileOpenPlay);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "Open Players");
    // Exactly one message, for the bad file only.
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "File Error");
    // rfind with position 0 returns 0 only when the text starts with the prefix, so this checks
    // the start of the message and leaves the reader's own error text free.
    EXPECT_EQ(messages.Last().text.rfind("Cannot read file \"" + bad + "\": ", 0), 0u) << messages.Last().text;
    const std::vector<TMDIChildDlgPlayers*> windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    // A set read from a file shows its name and its path in the title, and is not marked as
    // needing saving.
    EXPECT_EQ(windows[0]->windowTitle().toStdString(), "Players 1 - " + good);
    EXPECT_EQ(windows[0]->GetUnitPlayers()->GetFirstPlayer()->GetName(), "Lead");
    EXPECT_FALSE(windows[0]->NeedsSaving());
    // The command line opens a set too.
    form.FormShow(good);
    EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(PlayersCommandsTest, SaveAsWritesTheSetThatThenReopensEqual)
{
    TUnitPlayers* set = form.Players().NewPlayersSet();
    set->GetCurrentPlayer()->SetName("Strings");
    set->GetCurrentOnePlayer()->SetRollOutSamplerProps(TRollOutSamplerProps());
    set->SetModified();
    // Cancelled: nothing changes.
    Run(A::FileSave);
    EXPECT_TRUE(set->HasNoFileName());
    EXPECT_TRUE(set->IsModified());
    const std::string file = folder.File("strings.qby");
    answers = {"strings.qby"};
    Run(A::FileSave);
    // Two dialogs now: the cancelled one and this one.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs.back(), "Save Players");
    EXPECT_EQ(set->GetFileName(), file);
    EXPECT_FALSE(set->IsModifiedOrNew());
    EXPECT_EQ(Windows()[0]->windowTitle().toStdString(), "Players 1 - " + file);

    // Players 1 is still open, so the reopened set is named Players 2; its player name and player
    // kind come back from the file.
    TUnitPlayers* reopened = form.Players().OpenPlayersFile(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetName(), "Players 2");
    EXPECT_EQ(reopened->GetFirstPlayer()->GetName(), "Strings");
    EXPECT_EQ(reopened->GetCurrentOnePlayer()->GetNotePlayerKind(), notePlayerRollOutSampler);
}

TEST_F(PlayersCommandsTest, AFailedSaveKeepsTheFileNameTheMarkAndTheWindow)
{
    const std::string file = SavedSet("kept.qby", "Lead");
    TUnitPlayers* set = form.Players().OpenPlayersFile(file);
    ASSERT_NE(set, nullptr);
    set->GetCurrentPlayer()->SetName("Changed");
    set->SetModified();
    // Making the file read-only makes the save fail.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(form.Files().SaveUnit(*set));
    ASSERT_EQ(messages.Count(), 1u);
    // The failed save is expected under the caption FileError.
    EXPECT_EQ(messages.Last().caption, "FileError");
    EXPECT_TRUE(set->IsModified());
    EXPECT_EQ(set->GetFileName(), file);
    // Yes to the close question: the save fails and the window stays.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_FALSE(Windows()[0]->close());
    EXPECT_EQ(Windows().size(), 1u);
    // Save As to a folder that does not exist: no new name either.
    answers = {folder.File("none/set.qby")};
    EXPECT_FALSE(form.Files().SaveAsUnit(*set));
    EXPECT_EQ(set->GetFileName(), file);
    EXPECT_TRUE(set->IsModified());
    // The file gets back its write permission before the test ends.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST_F(PlayersCommandsTest, RevertReadsTheFileAgainAndAFailureKeepsTheSet)
{
    const std::string file = SavedSet("revert.qby", "Lead");
    TUnitPlayers* set = form.Players().OpenPlayersFile(file);
    TMDIChildDlgPlayers* window = Windows()[0];
    set->GetCurrentPlayer()->SetName("Changed");
    set->SetModified();
    // Revert acts on the active sub-window, so this window is made active first.
    form.MdiArea()->setActiveSubWindow(window);
    Run(A::FileRevert);
    TUnitPlayers* reverted = window->GetUnitPlayers();
    // Revert puts a new set object in the window instead of changing the old one in place.
    EXPECT_NE(reverted, set);
    EXPECT_EQ(reverted->GetFirstPlayer()->GetName(), "Lead");
    EXPECT_EQ(reverted->GetName(), "Players 1");
    EXPECT_FALSE(reverted->IsModified());
    EXPECT_EQ(window->windowTitle().toStdString(), "Players 1 - " + file);

    reverted->GetCurrentPlayer()->SetName("Again");
    reverted->SetModified();
    // The file is spoiled so the second revert cannot read it.
    WriteWholeFile(file, "broken");
    Run(A::FileRevert);
    ASSERT_EQ(messages.Count(), 1u);
    // The revert error is expected to start "Cannot read file:" with a colon after "file", unlike
    // the Open message.
    EXPECT_EQ(messages.Last().text.rfind("Cannot read file: \"" + file + "\": ", 0), 0u);
    // After the failed read the window keeps the same set, with its unsaved change.
    EXPECT_EQ(window->GetUnitPlayers(), reverted);
    EXPECT_EQ(reverted->GetFirstPlayer()->GetName(), "Again");
}

TEST_F(PlayersCommandsTest, DuplicateCopiesTheActiveSetIntoANewWindow)
{
    TUnitPlayers* set = form.Players().NewPlayersSet();
    set->InsertNewPlayer(set->GetCurrentPlayer()).SetName("Bass");
    // Events are processed so the window takes in the inserted player before Duplicate runs.
    QApplication::processEvents();
    Run(A::DuplicatePlay);
    // The first copy became the active window, so the second Duplicate copies it.
    Run(A::DuplicatePlay);
    const std::vector<TMDIChildDlgPlayers*> windows = Windows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[1]->GetUnitName(), "Copy 1 of Players 1");
    // The second copy was made of the first copy, the active set then.
    EXPECT_EQ(windows[2]->GetUnitName(), "Copy 1 of Copy 1 of Players 1");
    TUnitPlayers* copy = windows[1]->GetUnitPlayers();
    ASSERT_EQ(copy->CountPlayers(), 2);
    EXPECT_EQ(copy->GetLastPlayer()->GetName(), "Bass");
    // A copy's current player is its first, and the copy has no file name.
    EXPECT_EQ(copy->GetCurrentPlayer(), copy->GetFirstPlayer());
    EXPECT_TRUE(copy->HasNoFileName());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(PlayersCommandsTest, APlayersWindowShowsItsKindAndOnlyEditNameFollowsIt)
{
    // A wave window is opened first, so the checks below show that the players window, once
    // active, hides the wave tools.
    form.NewWave(TWaveFileProps(2, 44100, 2));
    QApplication::processEvents();
    Run(A::FileNewPlay);
    auto& dialogs = dynamic_cast<TModelessDialogsQt&>(form.ModelessDialogs());
    ASSERT_NE(dialogs.GetEditNameDialog(), nullptr);
    // The Edit Name dialog follows the active unit and shows the set's name.
    EXPECT_EQ(dialogs.GetEditNameDialog()->editName->text(), "Players 1");
    // No wave tools or keys while a players window is active.
    EXPECT_FALSE(form.ToolBar("ToolBarWave1")->isVisible());
    EXPECT_FALSE(form.StatusBarWave()->isVisible());
    EXPECT_FALSE(form.Action(A::EditCut)->isEnabled());
    EXPECT_TRUE(form.Action(A::FileNewPlay)->isEnabled());
    EXPECT_TRUE(form.Action(A::DuplicatePlay)->isEnabled());
    // The players set binds Ctrl+D to Duplicate.
    EXPECT_EQ(form.ShortCuts().Get(A::DuplicatePlay).Text(), "Ctrl+D");
}

TEST_F(PlayersCommandsTest, AProjectKeepsItsPlayerSetsAndTheirChanges)
{
    // The new project file is named through the dialog answer.
    answers = {"Song.qbp"};
    Run(A::ProjectNew);
    ASSERT_EQ(form.GetProjectWriteFile(), folder.File("Song.qbp"));
    // One set saved and unchanged, one saved and changed, one never saved.
    const std::string savedFile = SavedSet("saved.qby", "Piano");
    const std::string changedFile = SavedSet("changed.qby", "Organ");
    TUnitPlayers* saved = form.Players().OpenPlayersFile(savedFile);
    // Renaming the first set frees the name Players 1 for the next set opened.
    saved->SetName("Keys");
    TUnitPlayers* changed = form.Players().OpenPlayersFile(changedFile);
    EXPECT_EQ(changed->GetName(), "Players 1");
    changed->GetCurrentPlayer()->SetName("Church Organ");
    changed->SetModified();
    TUnitPlayers* fresh = form.Players().NewPlayersSet();
    fresh->GetCurrentOnePlayer()->SetRepeatWaveFormProps(TRepeatWaveFormProps(unitUnitWave("cycle")));
    fresh->SetModified();
    QApplication::processEvents();

    // With no answers any file dialog would cancel; no messages are counted across the close.
    answers.clear();
    Run(A::ProjectClose);
    // Deleting the closed windows now, so Windows() finds none.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_TRUE(Windows().empty());
    // The files of the sets are as they were: only copies were written.
    TUnitPlayers check("x", changedFile);
    std::string error;
    ASSERT_TRUE(check.LoadPlayers(error)) << error;
    EXPECT_EQ(check.GetFirstPlayer()->GetName(), "Organ");

    answers = {"Song.qbp"};
    Run(A::ProjectOpen);
    EXPECT_EQ(messages.Count(), 0u);
    const std::vector<TMDIChildDlgPlayers*> windows = Windows();
    ASSERT_EQ(windows.size(), 3u);
    // Windows are keyed by unit name, since the order of windows after reopening is not what is
    // checked.
    std::map<std::string, TUnitPlayers*> sets;
    for (TMDIChildDlgPlayers* window : windows)
        sets[window->GetUnitName()] = window->GetUnitPlayers();
    ASSERT_EQ(sets.count("Keys"), 1u);
    EXPECT_EQ(sets["Keys"]->GetFileName(), savedFile);
    EXPECT_FALSE(sets["Keys"]->IsModifiedOrNew());
    // The changed set was opened as "Players 1" after the first one was renamed.
    ASSERT_EQ(sets.count("Players 1"), 1u);
    EXPECT_EQ(sets["Players 1"]->GetFileName(), changedFile);
    EXPECT_EQ(sets["Players 1"]->GetFirstPlayer()->GetName(), "Church Organ");
    EXPECT_TRUE(sets["Players 1"]->IsModified());
    ASSERT_EQ(sets.count("Players 2"), 1u);
    EXPECT_TRUE(sets["Players 2"]->HasNoFileName());
    // The never-saved set comes back without a file name, with its player kind and still marked
    // new or modified.
    EXPECT_EQ(sets["Players 2"]->GetCurrentOnePlayer()->GetNotePlayerKind(), notePlayerRepeatWaveForm);
    EXPECT_TRUE(sets["Players 2"]->IsModifiedOrNew());
}

TEST_F(PlayersCommandsTest, AnOldMusicFilesPlayersGetAWindowThatGoesQuietlyWhenTheMusicFails)
{
    // What an old note group holds: a player of one simple sampler.
    TXMLComplexElement player("CompoundPlayer");
    // Each property is held as a string element, as read from the file.
    auto sampler = std::make_unique<TXMLComplexElement>("SimpleOneSampler");
    sampler->AddItem(std::make_unique<TXMLStringElement>("BasicFreq", "440 hz"));
    sampler->AddItem(std::make_unique<TXMLStringElement>("SampleWave", "piano"));
    sampler->AddItem(std::make_unique<TXMLStringElement>("VolumeFactor", "1"));
    player.AddItem(std::move(sampler));
    std::string name, error;
    int32_t line = 0, column = 0;

    // The name asked for is free, so the set gets it unchanged.
    TConvertedPlayerSet* kept = NotePlayers().NewConvertedPlayerSet("Players for converted Music 1");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetName(), "Players for converted Music 1");
    // line and column are out-parameters for where an error was found; error is shown on failure.
    ASSERT_TRUE(kept->AddConvertedPlayer(player, name, error, line, column)) << error;
    EXPECT_EQ(name, "Player 1");
    // Keeping a converted set gives it a window; the navigator's count field shows its one player.
    NotePlayers().KeepConvertedPlayerSet(*kept);
    QApplication::processEvents();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->PlayerNavigator()->CountEdit()->text(), "1");
    EXPECT_EQ(MainForm().FindCompoundPlayer("Player 1", "Players for converted Music 1")->GetName(), "Player 1");

    // The same name is now taken, so this set gets the suffix " 1".
    TConvertedPlayerSet* dropped = NotePlayers().NewConvertedPlayerSet("Players for converted Music 1");
    EXPECT_EQ(dropped->GetName(), "Players for converted Music 1 1");
    ASSERT_TRUE(dropped->AddConvertedPlayer(player, name, error, line, column));
    // Closing the converted set drops it without a window or a message.
    NotePlayers().CloseConvertedPlayerSet(*dropped);
    QApplication::processEvents();
    // Deferred deletes run so any window made and dropped would be gone before the count.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_EQ(messages.Count(), 0u);
}

// A value typed or picked and not left yet makes Save do something, and Save
// takes it first, whichever way it is given: the key, the tool bar, the menu.
TEST_F(PlayersCommandsTest, AValueNotYetLeftIsSavedByEveryWayOfSaving)
{
    // Two waves, so Take can be picked as the sample wave.
    form.NewWave(TWaveFileProps(1, 44100, 2))->SetName("Alpha");
    form.NewWave(TWaveFileProps(1, 44100, 2))->SetName("Take");
    const std::string file = SavedSet("set.qby", "Lead");
    TUnitPlayers* set = form.Players().OpenPlayersFile(file);
    ASSERT_NE(set, nullptr);
    TMDIChildDlgPlayers* window = Windows()[0];
    QApplication::processEvents();
    QAction* save = form.Action(A::FileSave);
    QWidget* saveButton = form.ToolBar("ToolBarBasic")->widgetForAction(save);
    // Each case gives an edit left pending in its field, a way of saving, a reader of the stored
    // value and the value expected.
    const struct {
        const char* what;
        std::function<void()> edit;
        std::function<void()> saveIt;
        std::function<std::string(const TUnitPlayers&)> stored;
        std::string expected;
    } cases[] = {
        {"2 khz typed as the Basic Frequency, Ctrl+S",
         [&] { TypeWithoutLeaving(window->FieldEdit(F::SOSBasicFreq), "2 khz"); },
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); },
         [](const TUnitPlayers& s) {
             return s.GetCurrentOnePlayer()->OnePlayerProps.SimpleSamplerProps.BasicFreq.GetText();
         },
         "2 khz"},
        {"Take picked as the Sample Wave, the tool bar's Save",
         [&] {
             // PickFromList returns false when Take is not in the list.
             ASSERT_TRUE(PickFromList(qobject_cast<QComboBox*>(window->FieldWidget(F::SOSSampleWave)), "Take"));
         },
         [&] { QTest::mouseClick(saveButton, Qt::LeftButton); },
         [](const TUnitPlayers& s) {
             return s.GetCurrentOnePlayer()->OnePlayerProps.SimpleSamplerProps.SampleWave.GetName();
         },
         "Take"},
        {"Bass typed as the Name Player, File > Save",
         [&] { TypeWithoutLeaving(window->FieldEdit(F::NamePlayer), "Bass"); },
         [&] {
             QMenu* menu = form.Menu("MenuFile");
             menu->popup(form.mapToGlobal(QPoint(10, 10)));
             // The click is made only once the menu is the active popup, or it could land before
             // the menu is shown.
             ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }));
             // A valid geometry means Save is a visible item in the menu.
             ASSERT_TRUE(menu->actionGeometry(save).isValid());
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
         },
         [](const TUnitPlayers& s) { return s.GetCurrentPlayer()->GetName(); }, "Bass"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a saved set, so the earlier case's save must have cleared the
        // mark.
        ASSERT_FALSE(set->IsModifiedOrNew());
        // Action state is refreshed through events, so the test waits for Save to be disabled on
        // the clean set.
        ASSERT_TRUE(QTest::qWaitFor([save] { return !save->isEnabled(); }));
        c.edit();
        // A pending value in a field enables Save though the set is not marked modified yet, as
        // the next check shows.
        ASSERT_TRUE(QTest::qWaitFor([save] { return save->isEnabled(); }));
        EXPECT_TRUE(saveButton->isEnabled());
        EXPECT_FALSE(set->IsModified());
        c.saveIt();
        QApplication::processEvents();
        EXPECT_EQ(c.stored(*set), c.expected);
        // Both the set in memory and the file as reread hold the value.
        EXPECT_EQ(c.stored(*Read(file)), c.expected);
        EXPECT_FALSE(set->IsModifiedOrNew());
    }
    EXPECT_EQ(messages.Count(), 0u);
}

// A value that leaving its field would refuse is refused by Save and Exit
// alike: said once each time, the user back in the field, nothing written,
// the program open.
TEST_F(PlayersCommandsTest, AValueSaveOrExitWouldTakeIsRefusedAsLeavingWould)
{
    const std::string file = SavedSet("set.qby", "Lead");
    TUnitPlayers* set = form.Players().OpenPlayersFile(file);
    ASSERT_NE(set, nullptr);
    QLineEdit* volume = Windows()[0]->FieldEdit(F::VolumeFactor);
    QApplication::processEvents();
    // loud is not a volume, so leaving the field would refuse it.
    TypeWithoutLeaving(volume, "loud");
    const std::string before = ReadWholeFile(file);
    // The key goes to the volume field itself, as Ctrl+S typed there.
    QTest::keyClick(volume, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text.rfind("In Volume Factor: ", 0), 0u) << messages.Last().text;
    // The file is byte for byte as before, so nothing was written.
    EXPECT_EQ(ReadWholeFile(file), before);
    // Focus goes back to the field, and the typed text is kept for the user to fix.
    EXPECT_TRUE(QTest::qWaitFor([volume] { return volume->hasFocus(); }));
    EXPECT_EQ(volume->text(), "loud");
    // The user's next act comes once the program has handled what was queued.
    QApplication::processEvents();

    // Closing the form also tries the pending value, is refused and keeps the program open: one
    // more message, the window kept.
    EXPECT_FALSE(form.close());
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Last().text.rfind("In Volume Factor: ", 0), 0u) << messages.Last().text;
    EXPECT_EQ(Windows().size(), 1u);
    // The set keeps its stored value, 50 %, not the refused text.
    EXPECT_EQ(set->GetCurrentOnePlayer()->OnePlayerProps.VolumeFactor.GetText(), "50 %");
}

// With a project open, Exit and the window manager's close save the project
// without a question: a value typed and not left goes into the set's copy,
// and the set opens with it at the next start.
TEST_F(PlayersCommandsTest, AValueNotYetLeftSurvivesExitWithAProject)
{
    const std::string file = SavedSet("set.qby", "Lead");
    const struct {
        const char* what;
        std::function<void(TMainForm&)> exit;
    } ways[] = {
        {"File > Exit", [](TMainForm& main) { main.Execute(A::FileExit); }},
        {"the window manager's close", [](TMainForm& main) { main.windowHandle()->close(); }},
    };
    int n = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way gets its own project file, Song1.qbp then Song2.qbp.
        const std::string project = folder.File("Song" + std::to_string(++n) + ".qbp");
        {
            TMainForm first;
            first.show();
            QApplication::setActiveWindow(&first);
            answers = {project};
            first.UpdateActions();
            first.Execute(A::ProjectNew);
            ASSERT_EQ(first.GetProjectWriteFile(), project);
            ASSERT_NE(first.Players().OpenPlayersFile(file), nullptr);
            QApplication::processEvents();
            TypeWithoutLeaving(first.Players().ActivePlayersWindow()->FieldEdit(F::SOSBasicFreq), "2 khz");
            bool closed = false;
            // Closed is expected to fire during the exit, without any question being asked.
            QObject::connect(&first, &TMainForm::Closed, [&closed] { closed = true; });
            way.exit(first);
            EXPECT_TRUE(closed);
            // Deleting closed windows before the form goes out of scope.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(messages.Count(), 0u);
        TMainForm again;
        again.show();
        // The project is opened directly, with no dialog, on a fresh form.
        again.Projects().OpenProject(project);
        const std::vector<TMDIChildDlgPlayers*> windows = OpenWindows<TMDIChildDlgPlayers>(*again.MdiArea());
        ASSERT_EQ(windows.size(), 1u);
        TUnitPlayers* reopened = windows[0]->GetUnitPlayers();
        EXPECT_EQ(reopened->GetCurrentOnePlayer()->OnePlayerProps.SimpleSamplerProps.BasicFreq.GetText(), "2 khz");
        // The reopened set is marked modified and keeps its original file name, so only the
        // project held the typed value.
        EXPECT_TRUE(reopened->IsModified());
        EXPECT_EQ(reopened->GetFileName(), file);
        EXPECT_EQ(messages.Count(), 0u);
    }
}
