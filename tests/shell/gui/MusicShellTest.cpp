/*
 * GUI tests that drive the main form's music commands much as a user would: creating, opening,
 * saving, reverting, duplicating, generating waves, playing without a device, setting the format,
 * auto-play, key relaying and projects. The MusicShell fixture holds a shown main form together
 * with a message recorder, a temporary folder, scripted file dialogs and a FormatDialogUser that
 * fills in the real format dialog whenever a command opens it. Most steps go through Run, which
 * refreshes the actions, executes one and then drains the event queue, so each assertion sees the
 * settled result.
 */
#include "ScriptedFileDialogs.h"
#include "support/TempFolder.h"

#include "foundation/gui/PanelStatusBar.h"
#include "music/UnitPlayers.h"
#include "music/document/UnitMuz.h"
#include "music/gui/DlgMusTree.h"
#include "music/gui/DlgMusic.h"
#include "music/gui/MDIChildDlgPlayers.h"
#include "music/gui/MDIChildMuz.h"
#include "music/parts/SinglePartMuz.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzNote.h"
#include "music/symbols/Rest.h"
#include "platform/FakeAudioDevice.h"
#include "platform/RecordingMessageService.h"
#include "shell/AudioPlayer.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFiles.h"
#include "shell/gui/MainFormMusic.h"
#include "shell/gui/MainFormPlayers.h"
#include "shell/gui/DlgWaveFileProp.h"
#include "shell/gui/MainFormProjects.h"
#include "shell/gui/ModelessDialogsQt.h"
#include "tests/shell/gui/OpenWindows.h"
#include "wave/MonoSound.h"
#include "wave/document/UnitWave.h"
#include "wave/document/WaveFileProps.h"
#include "wave/gui/MDIChildWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

namespace {

using A = ActionId;

// Plays the user's part in the real "Wave Properties" dialog when a command
// opens it: notes the format it shows, clicks the chosen entries, then OK or
// Cancel. Other dialogs go to the script that was there before.
class FormatDialogUser {
public:
    FormatDialogUser()
    {
        // SetDialogScript's return value is kept as previous, and every dialog that is not a
        // TDlgWaveFileProp is handed to it, so the file dialogs keep their own script.
        previous = SetDialogScript([this](QDialog& dialog) {
            auto* format = dynamic_cast<TDlgWaveFileProp*>(&dialog);
            return format ? Play(*format) : previous(dialog);
        });
    }
    // Puts the earlier script back, so no script is left calling through a destroyed this. Copying
    // is deleted because the installed lambda captures this.
    ~FormatDialogUser() { SetDialogScript(previous); }
    FormatDialogUser(const FormatDialogUser&) = delete;
    FormatDialogUser& operator=(const FormatDialogUser&) = delete;

    // Sets the choice and the button for every later opening until it is called again; one Expect
    // can serve several openings.
    void Expect(const TWaveFileProps& format, bool ok)
    {
        choose = format;
        pressOk = ok;
    }

    // opened counts the openings played so far. shown is the format read from the dialog before
    // any click, and stays {0, 0, 0} until the first opening.
    int opened = 0;
    TWaveFileProps shown{0, 0, 0};

private:
    // The first radio button stands for 1, the second for 2.
    static QRadioButton* Radio(QGroupBox* group, unsigned value)
    {
        // Any value other than 1 picks the second button, so the group must hold at least two
        // radio buttons as direct children.
        return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)[value == 1 ? 0 : 1];
    }

    static void Click(QAbstractButton* button)
    {
        // The click lands 4 pixels in from the left edge, halfway down the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    int Play(TDlgWaveFileProp& dialog)
    {
        // shown is read before any click, so it holds the format the dialog opened with rather
        // than the one being chosen. The clicks then go in a fixed order: sample size, frequency,
        // channels, and last OK or Cancel.
        ++opened;
        shown = Shown(dialog);
        Click(Radio(dialog.grpWaveValues, choose.BytesPSample));
        QListWidget* list = dialog.lbSampleFreq;
        // visualItemRect is given in viewport coordinates, which is why the click goes to the
        // viewport and not to the list itself.
        const QRect entry = list->visualItemRect(list->item(TWaveFileProps::FrequencyIndex(choose.SampleFreq)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        Click(Radio(dialog.grpMonoStereo, choose.MonoStereo));
        Click(pressOk ? dialog.OKButton() : dialog.CancelButton());
        // Returning the dialog's result gives the command the same accepted or rejected code that
        // a real user would produce.
        return dialog.result();
    }

    static TWaveFileProps Shown(TDlgWaveFileProp& dialog)
    {
        // With no selected row (currentRow is -1) the frequency is read as 0. Each radio group
        // counts as 2 when its second button is checked and as 1 otherwise.
        const int row = dialog.lbSampleFreq->currentRow();
        // The arguments go in the order channels, frequency, bytes per sample; {2, 44100, 2} is
        // stereo at 44100 Hz with two bytes per sample.
        return TWaveFileProps(Radio(dialog.grpMonoStereo, 2)->isChecked() ? 2 : 1,
                              row < 0 ? 0 : TWaveFileProps::Frequencies[row],
                              Radio(dialog.grpWaveValues, 2)->isChecked() ? 2 : 1);
    }

    TDialogScript previous;
    // These defaults apply when a test opens the dialog without calling Expect; pressOk starts
    // false, so the dialog is cancelled.
    TWaveFileProps choose{1, 22050, 2};
    bool pressOk = false;
};

void ExpectFormat(const TSoundUnit& unit, const TWaveFileProps& format)
{
    // Each field is checked on its own, so a failure names the part of the format that differs.
    EXPECT_EQ(unit.GetSampleFreq(), format.SampleFreq);
    EXPECT_EQ(unit.GetMonoStereo(), format.MonoStereo);
    EXPECT_EQ(unit.GetBytesPSample(), format.BytesPSample);
}

struct MusicShell : ::testing::Test {
    MusicShell()
    {
        // A shown, active form is what the key clicks and the visibility checks in the tests rely
        // on.
        form.resize(900, 700);
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.UpdateActions();
    }

    void Run(ActionId id)
    {
        // The actions are refreshed before each command so that they reflect the current active
        // window. processEvents afterwards lets posted work, such as window activation, finish
        // before anything is checked.
        form.UpdateActions();
        form.Execute(id);
        QApplication::processEvents();
    }

    std::vector<TMDIChildMuz*> MusicWindows() const { return OpenWindows<TMDIChildMuz>(*form.MdiArea()); }

    std::vector<std::string> WindowNames() const
    {
        std::vector<std::string> names;
        // Every TMDIChildQuarbel is listed, wave windows as well as music, which the Generate test
        // needs.
        for (const TMDIChildQuarbel* child : OpenWindows<TMDIChildQuarbel>(*form.MdiArea()))
            names.push_back(child->GetUnitName());
        return names;
    }

    // A music of one quarter note, saved.
    std::string SavedMusic(const std::string& name)
    {
        TUnitMuz unit("x", "");
        unit.NewMusic();
        TSinglePartMuz* bar = unit.MuzData.GetFirstSinglePart();
        TNoteStave* stave = unit.MuzData.GetStartStave();
        unit.MuzData.CreateNote(stave, 0, 4, 0, 5, stave->GetSelectedNoteGroup(), 2, 1, 0, 0, bar, 2);
        const std::string file = folder.File(name);
        // EXPECT rather than ASSERT: a failed save is reported, yet the path is still returned to
        // the caller.
        EXPECT_TRUE(unit.SaveMusic(file));
        return file;
    }

    // A wave window "sample" and a player set whose player samples it; the
    // music's note group plays through it.
    void Players(TUnitMuz& music)
    {
        // 4410 samples at 44100 Hz is 0.1 s; with 1000 cycles per second that gives 100 periods of
        // 44.1 samples each, at a peak of 8000.
        StopFlag stop = 0;
        RefPtr<Wave> wave = NewWave(&stop, 4410);
        for (int32_t i = 0; i < 4410; ++i)
            wave->getData()[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 1000 / 44100));
        // Creating this window makes it the active one, so callers activate the music window again
        // before running music commands.
        TMDIChildWave* sample = form.CreateWaveFromSound(std::make_shared<MonoSound>(wave, 44100, 2), "Wave", "");
        sample->GetUnitWave()->SetName("sample");
        TUnitPlayers* set = form.Players().NewPlayersSet();
        TNoteGroup* group = music.MuzData.GetStartStave()->GetSelectedNoteGroup();
        // The note group refers to the set and its player only by name, so renaming the set breaks
        // the link, as the Generate test does with "gone".
        group->SetPlayerSet(set->GetName());
        group->SetPlayer(set->GetFirstPlayer()->GetName());
    }

    TMDIChildWave* WaveNamed(const std::string& name) const
    {
        // The windows are searched in creation order, and the first one with the name wins; the
        // result is nullptr when none matches.
        for (QMdiSubWindow* window : form.MdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto* wave = qobject_cast<TMDIChildWave*>(window); wave && wave->GetUnitName() == name)
                return wave;
        return nullptr;
    }

    // Members are built in this order and torn down in reverse: the form goes before the recorder
    // and the folder. formatDialog comes after dialogs, so it wraps whatever dialog script is in
    // place at that point.
    RecordingMessageService messages;
    TempFolder folder;
    TMainForm form;
    ScriptedFileDialogs dialogs;
    FormatDialogUser formatDialog;
};

} // namespace

TEST_F(MusicShell, NewMusicIsNumberedAndShowsItsKind)
{
    // Two commands in a row: the second window must be numbered 2 and be the active one, and the
    // music-only commands show while the wave ones stay hidden.
    Run(A::FileNewMuz);
    Run(A::FileNewMuz);
    const std::vector<TMDIChildMuz*> windows = MusicWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->GetUnitName(), "Music 2");
    EXPECT_EQ(form.Music().ActiveMuzWindow(), windows[1]);
    EXPECT_TRUE(form.Action(A::DuplicateMuz)->isVisible());
    EXPECT_FALSE(form.Action(A::DuplicateWave)->isVisible());
    EXPECT_TRUE(form.StatusBarMuz()->isVisible());
    EXPECT_TRUE(form.Action(A::FileSave)->isEnabled()); // never saved
    EXPECT_FALSE(form.Action(A::FileRevert)->isEnabled());
    // The status bar tells the selected clef and that the music is new.
    EXPECT_EQ(form.StatusBarMuz()->PanelText(1), "Key");
    EXPECT_EQ(form.StatusBarMuz()->PanelText(7), "New");
}

// The music toolbars take room from the area once a new window is placed in
// it: what they push out of sight can still be scrolled to.
TEST_F(MusicShell, WindowsPushedOutOfTheAreaCanBeScrolledTo)
{
    // A wave window, a player window and then a music window are opened one after another; the
    // event queue is drained so that layout and toolbars settle before the geometry is read.
    form.NewWave(TWaveFileProps(2, 44100, 2));
    QApplication::processEvents();
    Run(A::FileNewPlay);
    Run(A::FileNewMuz);
    QApplication::processEvents();
    QMdiArea* area = form.MdiArea();
    ASSERT_NE(qobject_cast<TMDIChildMuz*>(area->activeSubWindow()), nullptr);
    const QRect shown = area->viewport()->rect();
    int pushedOut = 0;
    for (QMdiSubWindow* window : area->subWindowList()) {
        const QRect frame = window->geometry();
        const std::string title = window->windowTitle().toStdString();
        // A window that overruns both the bottom and the right edge counts twice, and each overrun
        // requires the matching scroll bar.
        if (frame.bottom() > shown.bottom()) {
            ++pushedOut;
            EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << title;
        }
        if (frame.right() > shown.right()) {
            ++pushedOut;
            EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << title;
        }
    }
    // This guards against a layout that never overflows, in which the loop would pass without
    // checking anything.
    EXPECT_GT(pushedOut, 0) << "the case this shows: a window reaches past the area";
}

TEST_F(MusicShell, OpenReadsGoodFilesAndReportsABadOne)
{
    const std::string good = SavedMusic("good.qbm");
    const std::string bad = folder.File("bad.qbm");
    // Three inputs: a valid saved music, a file holding only text, and an old-format file from the
    // fuzz corpus.
    WriteWholeFile(bad, "no music");
    const std::string old = folder.File("old.qbm");
    WriteWholeFile(old, ReadWholeFile(std::string(QB_SOURCE_DIR) + "/fuzz/corpus/fuzz_music_file/version71.qbm"));
    // The bad file comes first, yet only one message appears and both other files open, numbered 1
    // and 2; the failed read takes no number.
    form.Music().OpenMusicFiles({bad, good, old});
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "File Error");
    // rfind(..., 0) == 0 checks only the prefix; the reader's own reason follows the colon.
    EXPECT_EQ(messages.Last().text.rfind("Cannot read file \"" + bad + "\": ", 0), 0u) << messages.Last().text;
    const std::vector<TMDIChildMuz*> windows = MusicWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->windowTitle().toStdString(), "Music 1 - " + good);
    // An old file brings its players in a set of their own, which stays open.
    EXPECT_EQ(windows[1]->GetUnitName(), "Music 2");
    EXPECT_NE(form.Players().FindUnitPlayers("Players for converted Music 2"), nullptr);
    // Every music that was read counts as changed until it is saved.
    EXPECT_TRUE(windows[0]->NeedsSaving());
    // The command line opens music too.
    form.FormShow(good);
    // FormShow with a path opens it as a third window beside the two already open.
    EXPECT_EQ(MusicWindows().size(), 3u);
}

TEST_F(MusicShell, SaveSaveAsAndAFailedSave)
{
    TUnitMuz* unit = form.Music().NewMusic();
    dialogs.answer = folder.File("song.qbm");
    // A music that was never saved asks for a name exactly once, under the caption "Save Music".
    Run(A::FileSave);
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"Save Music"});
    EXPECT_EQ(unit->GetFileName(), folder.File("song.qbm"));
    EXPECT_FALSE(unit->IsModifiedOrNew());
    EXPECT_EQ(MusicWindows()[0]->windowTitle().toStdString(), "Music 1 - " + folder.File("song.qbm"));
    // Decision: a failed save keeps file name, mark and window.
    const std::string gone = folder.File("gone/song.qbm");
    unit->SetFileName(gone);
    unit->SetModified();
    EXPECT_FALSE(form.Files().SaveUnit(*unit));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "FileError");
    EXPECT_EQ(messages.Last().text.rfind("Cannot save Music: ", 0), 0u);
    EXPECT_TRUE(unit->IsModified());
    // Yes answers the next question; the save that closing then tries fails as well, and close()
    // returns false.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_FALSE(MusicWindows()[0]->close());
    dialogs.answer = folder.File("none/other.qbm");
    // Save As to a path in a folder that does not exist must leave the old file name and the
    // modified mark in place.
    EXPECT_FALSE(form.Files().SaveAsUnit(*unit));
    EXPECT_EQ(unit->GetFileName(), gone);
    EXPECT_TRUE(unit->IsModified());
}

TEST_F(MusicShell, RevertKeepsNameAndCaption)
{
    const std::string file = SavedMusic("revert.qbm");
    TUnitMuz* unit = form.Music().OpenMusicFile(file);
    ASSERT_NE(unit, nullptr);
    TMDIChildMuz* window = MusicWindows()[0];
    unit->SetName("Theme");
    // RoomUp is changed only in memory; after the revert it must read 80, the value stored in the
    // file.
    unit->MuzData.GetStartStave()->RoomUp.SetValue(200);
    Run(A::FileRevert);
    TUnitMuz* reverted = window->GetUnitMuz();
    // The revert builds a new unit in the same window, but the name set in memory ("Theme")
    // carries over into it and into the title.
    EXPECT_NE(reverted, unit);
    EXPECT_EQ(reverted->GetName(), "Theme");
    EXPECT_EQ(window->windowTitle().toStdString(), "Theme - " + file);
    EXPECT_EQ(reverted->MuzData.GetStartStave()->RoomUp.GetValue(), 80);
    // A file that went bad: the music stays.
    WriteWholeFile(file, "broken");
    Run(A::FileRevert);
    ASSERT_EQ(messages.Count(), 1u);
    // This message reads "Cannot read file:" with a colon, unlike the one that opening gives.
    EXPECT_EQ(messages.Last().text.rfind("Cannot read file: \"" + file + "\": ", 0), 0u);
    EXPECT_EQ(window->GetUnitMuz(), reverted);
}

TEST_F(MusicShell, DuplicateCopiesTheActiveMusic)
{
    TUnitMuz* unit = form.Music().NewMusic();
    // Tempo and view origin are set before duplicating, so the checks below can show that the copy
    // took both.
    unit->MuzData.Tempo.SetValue(3);
    MusicWindows()[0]->SetOrigin(-30, -10);
    Run(A::DuplicateMuz);
    const std::vector<TMDIChildMuz*> windows = MusicWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->GetUnitName(), "Copy 1 of Music 1");
    TUnitMuz* copy = windows[1]->GetUnitMuz();
    EXPECT_EQ(copy->MuzData.Tempo.GetValue(), 3);
    EXPECT_TRUE(copy->HasNoFileName());
    EXPECT_EQ(copy->GetSelectedSymbol(), copy->MuzData.GetFirstSymbol());
    // The copy keeps the view.
    EXPECT_EQ(windows[1]->GetViewOrigin().Left, -30);
    EXPECT_EQ(windows[1]->GetViewOrigin().Top, -10);
}

TEST_F(MusicShell, GenerateTwiceGivesTwoNumberedWaves)
{
    TUnitMuz* unit = form.Music().NewMusic();
    unit->MuzData.GetStartStave();
    // Inserts one note after the selection, so there is something to play.
    unit->KeySequenceNote(insertAfter, 0);
    Players(*unit);
    // Players leaves the new wave window active; Generate acts on the active music window.
    form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
    QApplication::processEvents();
    Run(A::MusicGenerate);
    // The new wave window is the active one: the music is made active again.
    form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
    QApplication::processEvents();
    Run(A::MusicGenerate);
    // On failure the message is streamed, which shows what went wrong.
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    const std::vector<std::string> names = WindowNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Wave 1 of Music 1"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Wave 2 of Music 1"), names.end());
    // Without the players nothing opens, and the user is told.
    form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
    // No set named "gone" exists, so the note group has no player and generating must fail with an
    // error box.
    unit->MuzData.GetStartStave()->GetSelectedNoteGroup()->SetPlayerSet("gone");
    Run(A::MusicGenerate);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text.rfind("Cannot create music: ", 0), 0u);
    EXPECT_EQ(messages.Last().caption, "Error");
}

// Without a device a music's Play and its Play Note say why, as a wave's Play
// does: the box once, the status bar each time.
TEST_F(MusicShell, WithoutADevicePlayAndPlayNoteSayWhy)
{
    // The fake device is built with false, and the player gets the temp folder as its path.
    form.SetAudioPlayer(std::make_unique<TAudioPlayer>(std::make_unique<FakeAudioDevice>(false), folder.Path().string()));
    TUnitMuz* unit = form.Music().NewMusic();
    // Auto-play is off, so inserting the note plays nothing before the keys are tested.
    unit->SetAutoPlay(false);
    unit->KeySequenceNote(insertAfter, 0);
    Players(*unit);
    form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    form.UpdateActions();
    ASSERT_TRUE(form.Action(A::MusicPlayNote)->isEnabled());
    const QString why = "There is no audio device: playing and recording are off.";
    for (auto [key, modifiers] : {std::pair{Qt::Key_P, Qt::KeyboardModifiers(Qt::AltModifier)},
                                  {Qt::Key_P, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        // The panel is cleared before each key, so each pass must write the reason anew. Together
        // with the single message counted afterwards, this shows the box once and the status bar
        // every time.
        form.StatusBarMuz()->SetPanelText(0, QString());
        QTest::keyClick(MusicWindows()[0], key, modifiers);
        EXPECT_EQ(form.StatusBarMuz()->Panel(0)->text(), why) << QKeySequence(key | modifiers).toString().toStdString();
    }
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, why.toStdString());
}

// File > Properties, Ctrl+P and the tool-bar button each open the format
// dialog on the music's format; OK gives the music the chosen one and marks
// it modified, Cancel leaves both as they were.
TEST_F(MusicShell, PropertiesSetsTheFormatOfTheMusic)
{
    TUnitMuz* unit = form.Music().NewMusic();
    QApplication::processEvents();
    form.UpdateActions();
    QAction* properties = form.Action(A::FileProperties);
    QWidget* button = form.ToolBar("ToolBarBasic")->widgetForAction(properties);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    struct Case {
        const char* how;
        std::function<void()> press;
        TWaveFileProps choose;
        bool ok;
    } cases[] = {
        {"File > Properties", [&] { properties->trigger(); }, {2, 44100, 2}, true},
        {"Ctrl+P", [&] { QTest::keyClick(MusicWindows()[0], Qt::Key_P, Qt::ControlModifier); }, {1, 11025, 1}, true},
        {"the Hz button", [&] { QTest::mouseClick(button, Qt::LeftButton); }, {2, 88200, 1}, true},
        {"Cancel", [&] { properties->trigger(); }, {1, 5512, 2}, false},
    };
    // format follows the format the music should have: it starts at the default and takes each
    // confirmed choice. For example, after the first case the Ctrl+P case must open on {2, 44100,
    // 2}, and Cancel must leave {2, 88200, 1}.
    TWaveFileProps format = TMuzData::DefaultFormat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The modified mark is cleared before each case, so IsModified reflects only that case.
        unit->ClearModified();
        // The dialog before took the focus; a window manager gives it back.
        QApplication::setActiveWindow(&form);
        form.UpdateActions();
        ASSERT_TRUE(properties->isEnabled());
        const int before = formatDialog.opened;
        formatDialog.Expect(c.choose, c.ok);
        c.press();
        QApplication::processEvents();
        EXPECT_EQ(formatDialog.opened, before + 1);
        EXPECT_EQ(formatDialog.shown.SampleFreq, format.SampleFreq);
        EXPECT_EQ(formatDialog.shown.MonoStereo, format.MonoStereo);
        EXPECT_EQ(formatDialog.shown.BytesPSample, format.BytesPSample);
        if (c.ok)
            format = c.choose;
        ExpectFormat(*unit, format);
        EXPECT_EQ(unit->IsModified(), c.ok);
    }
    // Changing the format leaves no undo step and raises no message.
    EXPECT_FALSE(form.UndoSlot().HasUndo());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicShell, GenerateAfterPropertiesMakesAWaveOfTheChosenFormat)
{
    TUnitMuz* unit = form.Music().NewMusic();
    unit->KeySequenceNote(insertAfter, 0);
    Players(*unit);
    // Activates the music window on every call, because each generated wave window takes over as
    // active; the result is nullptr when no window carries the expected name.
    auto generate = [&](const std::string& name) -> TUnitWave* {
        form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
        QApplication::processEvents();
        Run(A::MusicGenerate);
        TMDIChildWave* wave = WaveNamed(name);
        return wave ? wave->GetUnitWave() : nullptr;
    };
    TUnitWave* plain = generate("Wave 1 of Music 1");
    ASSERT_NE(plain, nullptr);
    ExpectFormat(*plain, TMuzData::DefaultFormat());

    form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
    QApplication::processEvents();
    // Stereo at 44100 Hz with one byte per sample.
    const TWaveFileProps chosen(2, 44100, 1);
    formatDialog.Expect(chosen, true);
    Run(A::FileProperties);
    ASSERT_EQ(formatDialog.opened, 1);
    TUnitWave* wave = generate("Wave 2 of Music 1");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    ExpectFormat(*wave, chosen);
    // The same music, twice the rate: about twice the values, the note on both sides.
    EXPECT_NEAR(wave->GetValues(), 2 * plain->GetValues(), 2);
    const SoundPtr sound = wave->GetSound();
    for (const Wave* side : {sound->GetLeftWave(), sound->GetRightWave()}) {
        ASSERT_NE(side, nullptr);
        const int16_t* data = side->getData();
        // A peak above 1000 on each channel shows that the note sounds on both sides.
        EXPECT_GT(*std::max_element(data, data + side->getValues()), 1000);
    }
}

TEST_F(MusicShell, AutoPlayIsEachMusicsOwn)
{
    TUnitMuz* first = form.Music().NewMusic();
    TUnitMuz* second = form.Music().NewMusic();
    form.UpdateActions();
    // A new music starts with auto-play on. The toggle changes only the active music (the second),
    // and switching back to the first shows that music's own state.
    EXPECT_TRUE(form.Action(A::MusicAutoPlay)->isChecked());
    Run(A::MusicAutoPlay);
    EXPECT_FALSE(second->GetAutoPlay());
    EXPECT_TRUE(first->GetAutoPlay());
    form.UpdateActions();
    EXPECT_FALSE(form.Action(A::MusicAutoPlay)->isChecked());
    form.MdiArea()->setActiveSubWindow(MusicWindows()[0]);
    QApplication::processEvents();
    form.UpdateActions();
    EXPECT_TRUE(form.Action(A::MusicAutoPlay)->isChecked());
}

TEST_F(MusicShell, TheActionsForwardWithTheirCodesAndRelayAltKeys)
{
    TUnitMuz* unit = form.Music().NewMusic();
    // The clef of F travels as -6: the insert clef in mode new.
    Run(A::MusicClefF);
    EXPECT_EQ(unit->GetInsertClef(), -6);
    EXPECT_EQ(unit->GetInsertModeKind(), insertModeClef);
    form.UpdateActions();
    EXPECT_TRUE(form.Action(A::MusicClefF)->isChecked());
    // Alt+L reaches the window's key handler, not a menu.
    Run(A::MusicModeEdit);
    // After switching to edit mode, the inserted note is the selection that the Alt keys act on.
    unit->KeySequenceNote(insertAfter, 0);
    ASSERT_NE(unit->GetSelectedNote(), nullptr);
    Run(A::AltKeyL);
    // Alt+L sets portato and Alt+Shift+L sets it back to normal; Alt+S leaves a rest selected.
    EXPECT_EQ(unit->GetSelectedNote()->GetNoteArtKind(), noteArtPortato);
    Run(A::AltShiftKeyL);
    EXPECT_EQ(unit->GetSelectedNote()->GetNoteArtKind(), noteArtNormal);
    Run(A::AltKeyS);
    EXPECT_NE(unit->GetSelectedRest(), nullptr);
    // Without a music window the music actions do nothing.
    form.MdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    messages.Clear();
    // Execute is called directly here rather than through Run, and with no window open it must
    // neither act nor raise a message.
    form.Execute(A::MusicNote4);
    form.Execute(A::AltKeyL);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicShell, AProjectKeepsMusicAndBothDialogsInPlace)
{
    dialogs.answer = folder.File("Song.qbp");
    Run(A::ProjectNew);
    ASSERT_EQ(form.GetProjectWriteFile(), folder.File("Song.qbp"));
    const std::string savedFile = SavedMusic("saved.qbm");
    TUnitMuz* saved = form.Music().OpenMusicFile(savedFile);
    // The opened music is marked unchanged, so the project need not copy it; fresh, on the other
    // hand, is changed, has no file and carries its own tempo, format and view.
    saved->ClearModified();
    TUnitMuz* fresh = form.Music().NewMusic();
    fresh->MuzData.Tempo.SetValue(2.5);
    fresh->ChangeFileProps(TMuzData::DefaultFormat(), TWaveFileProps(2, 44100, 2));
    fresh->SetModified();
    MusicWindows()[1]->SetOrigin(-40, -20);
    Run(A::MusicDialogStaves);
    Run(A::MusicDialogParts);
    auto& modeless = dynamic_cast<TModelessDialogsQt&>(form.ModelessDialogs());
    ASSERT_NE(modeless.GetMusicDialog(), nullptr);
    modeless.GetMusicDialog()->move(30, 40);
    modeless.GetMusTreeDialog()->setGeometry(60, 70, 500, 400);
    const QPoint stavesAt = modeless.GetMusicDialog()->pos();
    const QRect partsAt = modeless.GetMusTreeDialog()->geometry();

    // An empty answer goes to any file dialog while the project closes.
    dialogs.answer.clear();
    Run(A::ProjectClose);
    // Windows closed with the project are deleted only once their posted deferred deletes are
    // delivered; this sends them before checking.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_TRUE(MusicWindows().empty());
    // The dialogs are shown again and the staves dialog is moved away from 30,40, so only the
    // project can bring back the positions that were saved.
    modeless.ShowDialog(modelessDialogMusStave, false);
    modeless.ShowDialog(modelessDialogMusTree, false);
    modeless.GetMusicDialog()->move(300, 300);

    dialogs.answer = folder.File("Song.qbp");
    Run(A::ProjectOpen);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    const std::vector<TMDIChildMuz*> windows = MusicWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->GetUnitName(), "Music 1");
    EXPECT_EQ(windows[0]->GetUnitMuz()->GetFileName(), savedFile);
    // Only the changed music was copied; the saved one is read from its own file.
    int copies = 0;
    // The copies are kept in a "SongTempSaveFiles" folder beside the project file; only .qbm
    // entries are counted.
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("SongTempSaveFiles")))
        copies += entry.path().extension() == ".qbm";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(windows[1]->GetUnitName(), "Music 2");
    EXPECT_TRUE(windows[1]->GetUnitMuz()->HasNoFileName());
    EXPECT_EQ(windows[1]->GetUnitMuz()->MuzData.Tempo.GetValue(), 2.5);
    ExpectFormat(*windows[1]->GetUnitMuz(), TWaveFileProps(2, 44100, 2));
    EXPECT_EQ(windows[1]->GetViewOrigin().Left, -40);
    EXPECT_EQ(windows[1]->GetViewOrigin().Top, -20);
    // Both dialogs are back where they stood.
    EXPECT_TRUE(modeless.IsDialogVisible(modelessDialogMusStave));
    EXPECT_TRUE(modeless.IsDialogVisible(modelessDialogMusTree));
    EXPECT_EQ(modeless.GetMusicDialog()->pos(), stavesAt);
    EXPECT_EQ(modeless.GetMusTreeDialog()->geometry(), partsAt);
    // The project file names them.
    const std::string text = ReadWholeFile(folder.File("Song.qbp"));
    EXPECT_NE(text.find("<DlgMusStave>"), std::string::npos);
    EXPECT_NE(text.find("<DlgMusTree>"), std::string::npos);
    EXPECT_NE(text.find("<Music>"), std::string::npos);
}

