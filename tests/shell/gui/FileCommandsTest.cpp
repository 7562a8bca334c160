/*
 * Drives the main form's file commands (Save, Save As, Revert and Duplicate) through a live
 * TMainForm and checks what lands on disk and in the documents. The fixture records every message
 * box in a RecordingMessageService and answers save dialogs through ScriptedFileDialogs: tests set
 * `answer` and read back `asked`. The helpers write ramp sounds into a temporary folder, open them
 * as wave windows and read files back, so that left-channel samples can be compared with a
 * document's sound. Some tests instead install a script that types into the real file dialog, to
 * check its extension, replace and folder messages.
 */
#include "ScriptedFileDialogs.h"
#include "support/TempFolder.h"

#include "factory/document/UnitSountory.h"
#include "music/UnitPlayers.h"
#include "music/document/UnitMuz.h"
#include "platform/RecordingMessageService.h"
#include "shell/FileDialogs.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFactories.h"
#include "shell/gui/MainFormFiles.h"
#include "shell/gui/MainFormMusic.h"
#include "shell/gui/MainFormPlayers.h"
#include "wave/StereoSound.h"
#include "wave/WaveFile.h"
#include "wave/document/UnitWave.h"
#include "wave/document/UnitWaveSideFile.h"
#include "wave/document/WaveFileProps.h"
#include "wave/gui/MDIChildWave.h"
#include "wave/gui/ViewWave.h"
#include "wave/gui/ViewWaveGroup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using A = ActionId;

// Builds a stereo sound whose left channel counts up from start and whose right channel is its
// negation. For example, values 3 and start 100 give left 100, 101, 102 and right -100, -101,
// -102. The sizes the tests use stay inside the int16_t range, so the casts never wrap.
std::shared_ptr<Sound> Ramp(int32_t values, int16_t start = 0)
{
    StopFlag stop = 0;
    RefPtr<Wave> left = NewWave(&stop, values);
    RefPtr<Wave> right = NewWave(&stop, values);
    for (int32_t i = 0; i < values; ++i) {
        left->getData()[i] = static_cast<int16_t>(start + i);
        right->getData()[i] = static_cast<int16_t>(-start - i);
    }
    return std::make_shared<StereoSound>(left, right, 44100, 2);
}

// Copies the whole left channel, so that EXPECT_EQ can compare documents and files sample by
// sample.
std::vector<int16_t> LeftSamples(const Sound& sound)
{
    const Wave* wave = sound.GetLeftWave();
    return std::vector<int16_t>(wave->getData(), wave->getData() + wave->getValues());
}

// When the read fails, the test failure carries the reader's text, and an empty vector is returned
// instead of dereferencing a null sound.
std::vector<int16_t> FileSamples(const std::string& fileName)
{
    SoundPtr sound;
    std::string text;
    EXPECT_TRUE(ReadWaveFile(fileName, sound, text)) << text;
    return sound ? LeftSamples(*sound) : std::vector<int16_t>{};
}

// Members are built in declaration order, so the message recorder and the temp folder exist before
// the form and are destroyed after it.
struct FileCommands : ::testing::Test {
    // Showing and activating the form lets the Ctrl+S key click and the active-window queries
    // reach it.
    FileCommands()
    {
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
    }

    // Writes the ramp to fileName and opens it through the form as a user would. It returns null
    // when opening fails, so callers can ASSERT_NE on the result.
    TMDIChildWave* Open(const std::string& fileName, int32_t values, int16_t start = 0)
    {
        StopFlag stop = 0;
        EXPECT_TRUE(WriteWaveFile(&stop, fileName, *Ramp(values, start), 0, values));
        TUnitWave* unit = form.OpenWaveFile(false, fileName, "");
        return unit ? dynamic_cast<TMDIChildWave*>(unit->GetChildWave()) : nullptr;
    }

    // Refreshes the actions' enabled states before executing, as the tests' own isEnabled checks
    // do.
    void Run(ActionId id)
    {
        form.UpdateActions();
        form.Execute(id);
    }

    RecordingMessageService messages;
    TempFolder folder;
    TMainForm form;
    ScriptedFileDialogs dialogs;
    std::string& answer = dialogs.answer;
    std::vector<std::string>& asked = dialogs.asked;
};

} // namespace

TEST_F(FileCommands, CtrlSWritesAChangedWaveToItsFile)
{
    const std::string file = folder.File("take.wav");
    TMDIChildWave* window = Open(file, 500);
    ASSERT_NE(window, nullptr);
    TUnitWave* unit = window->GetUnitWave();
    // Reverse makes the samples differ from the file, and SetChanged marks the document so that
    // FileSave becomes enabled.
    unit->Reverse();
    unit->SetChanged();
    form.UpdateActions();
    ASSERT_TRUE(form.Action(A::FileSave)->isEnabled());

    // The key goes to the child window, so the shortcut must reach the form's FileSave action from
    // there.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(FileSamples(file), LeftSamples(*unit->GetSound()));
    EXPECT_FALSE(unit->IsChanged());
    // A wave that already has a file name is saved without any dialog.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(messages.Count(), 0u);
    form.UpdateActions();
    EXPECT_FALSE(form.Action(A::FileSave)->isEnabled());
}

TEST_F(FileCommands, ANeverSavedWaveAsksForItsFile)
{
    // A wave created from a sound has no file name, so Save must fall back to asking for one.
    TMDIChildWave* window = form.CreateWaveFromSound(Ramp(300), "Wave", "");
    TUnitWave* unit = window->GetUnitWave();

    // Cancelled: nothing written, nothing changed.
    Run(A::FileSave);
    EXPECT_EQ(asked, std::vector<std::string>{"Save Wave"});
    EXPECT_TRUE(unit->HasNoFileName());
    EXPECT_TRUE(unit->IsChanged());

    answer = folder.File("new.wav");
    Run(A::FileSave);
    EXPECT_EQ(unit->GetFileName(), answer);
    EXPECT_FALSE(unit->IsChanged());
    EXPECT_EQ(FileSamples(answer), LeftSamples(*unit->GetSound()));
    // Saving also writes a side file next to the wave.
    EXPECT_TRUE(fs::exists(SideFileName(answer)));
    // The fresh form numbers its first wave 1, and the title joins that name with the saved path.
    EXPECT_EQ(window->windowTitle().toStdString(), "Wave 1 - " + answer);
}

TEST_F(FileCommands, SaveAsWritesEverythingUnderTheNewName)
{
    const std::string file = folder.File("take.wav");
    TMDIChildWave* window = Open(file, 400);
    TUnitWave* unit = window->GetUnitWave();
    answer = folder.File("other.wav");
    Run(A::FileSaveAs);
    EXPECT_EQ(asked, std::vector<std::string>{"Save Wave"});
    EXPECT_EQ(unit->GetFileName(), answer);
    // The wave was not edited, so the new file must hold the same samples as the old one.
    EXPECT_EQ(FileSamples(answer), FileSamples(file));
    EXPECT_EQ(window->windowTitle().toStdString(), "Wave 1 - " + answer);
}

// The close question's Yes runs the save; when the writer fails, the window
// stays with its changes, its file name and its marks.
TEST_F(FileCommands, AFailedSaveKeepsTheWindowItsNameAndItsMarks)
{
    fs::create_directory(folder.File("locked"));
    const std::string file = folder.File("locked/take.wav");
    TMDIChildWave* window = Open(file, 600);
    TUnitWave* unit = window->GetUnitWave();
    unit->Reverse();
    unit->SetChanged();
    const std::vector<int16_t> changed = LeftSamples(*unit->GetSound());
    // Even a user whom the system lets write anywhere may not replace a read-only file.
    fs::permissions(file, fs::perms::owner_read);
    // With read and execute only, nothing can be created or replaced in the folder, so the writer
    // fails.
    fs::permissions(folder.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    messages.Answer(MsgAnswer::Yes);

    // The close question is answered Yes, which runs the save; close returns false because the
    // save failed.
    EXPECT_FALSE(window->close());

    // Permissions are restored before the assertions, so an ASSERT that returns early still leaves
    // a folder TempFolder can delete.
    fs::permissions(folder.File("locked"), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_all);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.All()[0].caption, "You have unsaved changes");
    EXPECT_EQ(messages.All()[1].caption, "FileError");
    EXPECT_FALSE(window->IsClosing());
    EXPECT_EQ(form.ActiveWaveWindow(), window);
    EXPECT_TRUE(unit->IsChanged());
    EXPECT_EQ(unit->GetFileName(), file);
    EXPECT_EQ(unit->GetName(), "Wave 1");
    EXPECT_EQ(LeftSamples(*unit->GetSound()), changed);
    // The file on disk still holds the original ramp, not the reversed samples.
    EXPECT_NE(FileSamples(file), changed);

    // Save As to a folder that cannot take the file keeps the old name too.
    answer = folder.File("missing/other.wav");
    EXPECT_FALSE(form.Files().SaveAsUnit(*unit));
    EXPECT_EQ(unit->GetFileName(), file);
    EXPECT_TRUE(unit->IsChanged());
}

// A dotted name typed without its kind's extension gets it, so that the
// program opens what it saved; a name with one of the dialog's extensions is kept.
TEST_F(FileCommands, EverySaveAsWritesANameTheProgramOpens)
{
    // Each document kind gets its own extension added when the typed name's suffix is not one the
    // dialog offers. "SONG.QBM" shows that the match ignores case.
    struct Case {
        TFileUnit* unit;
        const char* typed;
        const char* saved;
    } cases[] = {
        {form.CreateWaveFromSound(Ramp(300), "Wave", "")->GetUnitWave(), "take.3", "take.3.wav"},
        {form.Music().NewMusic(), "song.v2", "song.v2.qbm"},
        {NewUnitSountory(form, 0, nullptr), "osc.v1", "osc.v1.qbf"},
        {form.Players().NewPlayersSet(), "band.2026", "band.2026.qby"},
        {form.Music().NewMusic(), "SONG.QBM", "SONG.QBM"},
        {form.Music().NewMusic(), "song.xml", "song.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answer = folder.File(c.typed);
        ASSERT_TRUE(form.Files().SaveAsUnit(*c.unit));
        EXPECT_EQ(c.unit->GetFileName(), folder.File(c.saved));
        EXPECT_TRUE(fs::exists(folder.File(c.saved)));
        // The typed name itself exists only in the cases where no extension was added.
        EXPECT_EQ(fs::exists(answer), std::string(c.typed) == c.saved);
    }
    // The wave saved as take.3.wav also got its side file under the same stem.
    EXPECT_TRUE(fs::exists(folder.File("take.3.qbw")));
    EXPECT_EQ(messages.Count(), 0u);

    const int windows = form.CountChildWindows();
    // Reopening each saved file must open a window without a message, which proves the program
    // recognises the names it wrote.
    for (const char* saved : {"take.3.wav", "song.v2.qbm", "osc.v1.qbf", "band.2026.qby"})
        form.FormShow(folder.File(saved));
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    EXPECT_EQ(form.CountChildWindows(), windows + 4);
}

// The real dialog, typed into: the extension is added before the file is
// checked, so the question about replacing a file names the file that is
// written, and No writes nothing.
TEST_F(FileCommands, TheSaveDialogAsksToReplaceTheFileItWillWrite)
{
    TUnitWave* unit = form.CreateWaveFromSound(Ramp(300), "Wave", "")->GetUnitWave();
    const std::string file = folder.File("take.3.wav");
    // An existing file under the completed name makes the dialog ask about replacing it.
    WriteWholeFile(file, "old");
    // SetDialogScript returns the script it replaces, so it can be restored afterwards.
    const TDialogScript previous = SetDialogScript([&](QDialog& dialog) {
        return AnswerFileDialog(dynamic_cast<QFileDialog&>(dialog), folder.Path().string(), "take.3");
    });
    // The question must name the completed file, take.3.wav, and default to No.
    const RecordingMessageService::Shown question{"take.3.wav already exists.\nDo you want to replace it?",
                                                  "Save Wave", MsgIcon::Exclamation, MsgButtons::YesNoDefaultNo, {}};

    // No: the dialog stays, nothing is written.
    messages.Answer(MsgAnswer::No);
    EXPECT_FALSE(form.Files().SaveAsUnit(*unit));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, question.text);
    EXPECT_EQ(messages.Last().caption, question.caption);
    EXPECT_EQ(messages.Last().buttons, question.buttons);
    // No leaves the old content untouched and gives the unit no name.
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_TRUE(unit->HasNoFileName());

    messages.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(form.Files().SaveAsUnit(*unit));
    SetDialogScript(previous);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Last().text, question.text);
    EXPECT_EQ(unit->GetFileName(), file);
    EXPECT_EQ(FileSamples(file), LeftSamples(*unit->GetSound()));
    EXPECT_TRUE(fs::exists(folder.File("take.3.qbw")));
    // The bare typed name was never written.
    EXPECT_FALSE(fs::exists(folder.File("take.3")));
}

// A name typed into another folder than the one the dialog shows is named by
// its whole path in the dialog's messages, ".." taken as the file system
// takes it; in the folder shown, reached by a link or by "..", by its own name.
TEST_F(FileCommands, TheSaveDialogNamesAFileOutsideTheFolderShownByItsWholePath)
{
    TUnitWave* unit = form.CreateWaveFromSound(Ramp(300), "Wave", "")->GetUnitWave();
    const fs::path c1 = folder.Path() / "c1";
    fs::create_directories(c1 / "sub");
    fs::create_directories(c1 / "other/deep");
    fs::create_directories(c1 / "other/box.2.wav");
    // "up" links to other/deep, so "up/../x.1" resolves on disk to other/x.1, not to c1/x.1.
    fs::create_directory_symlink(c1 / "other/deep", c1 / "up");
    fs::create_directory_symlink(c1 / "sub", c1 / "view");
    WriteWholeFile((c1 / "other/x.1.wav").string(), "other");
    WriteWholeFile((c1 / "sub/x.1.wav").string(), "sub");
    // The expected messages use the resolved folder, so it is made canonical here.
    const fs::path otherFolder = fs::canonical(c1 / "other");
    const std::string other = (otherFolder / "x.1.wav").string();
    const std::string replace = " already exists.\nDo you want to replace it?";
    // Each case gives the folder the dialog shows, the text typed and the one message expected.
    const struct {
        const char* shown;
        QString typed;
        std::string message;
    } cases[] = {
        {"sub", "../other/x.1", other + replace},
        {"sub", "../other/box.2", (otherFolder / "box.2.wav").string() + " is a folder: type another name."},
        // ".." after the link leads into the linked folder's parent.
        {"up", "../x.1", other + replace},
        {"sub", "../sub/x.1", "x.1.wav" + replace},
        {"view", "../sub/x.1", "x.1.wav" + replace},
        {"view", "x.1", "x.1.wav" + replace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " " + c.typed.toStdString());
        messages.Clear();
        // No keeps every replace question from writing, so both x.1.wav files keep their contents.
        messages.Answer(MsgAnswer::No);
        const TDialogScript previous = SetDialogScript([&](QDialog& dialog) {
            return AnswerFileDialog(dynamic_cast<QFileDialog&>(dialog), (c1 / c.shown).string(), c.typed);
        });
        EXPECT_FALSE(form.Files().SaveAsUnit(*unit));
        SetDialogScript(previous);
        std::vector<std::string> texts;
        for (const auto& shown : messages.All())
            texts.push_back(shown.text);
        // Exactly one message per case: the replace question, or the refusal of a folder.
        EXPECT_EQ(texts, std::vector<std::string>{c.message});
        EXPECT_EQ(ReadWholeFile((c1 / "other/x.1.wav").string()), "other");
        EXPECT_EQ(ReadWholeFile((c1 / "sub/x.1.wav").string()), "sub");
        EXPECT_TRUE(unit->HasNoFileName());
    }
}

// Several names typed at once, quoted: a file is saved under one name, so
// they are refused, and no file is written, the existing one least of all.
// A name that ends up a folder is refused too.
TEST_F(FileCommands, TheSaveDialogWritesNothingUnaskedUnderTypedNames)
{
    TUnitWave* unit = form.CreateWaveFromSound(Ramp(300), "Wave", "")->GetUnitWave();
    WriteWholeFile(folder.File("x.1.wav"), "old");
    // A folder named box.2.wav makes the typed "box.2" end up a folder once the extension is
    // added.
    fs::create_directory(folder.File("box.2.wav"));
    const struct {
        QString typed;
        std::string message;
    } cases[] = {
        {"\"x.1\" \"y.2\"", "Type one file name: a file is saved under one name."},
        {"\"y.2\" \"x.1\"", "Type one file name: a file is saved under one name."},
        {"box.2", "box.2.wav is a folder: type another name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.Clear();
        const TDialogScript previous = SetDialogScript([&](QDialog& dialog) {
            // If some other dialog shows up, the test fails with its title and returns 0 for it
            // instead of crashing on the cast.
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr) << dialog.windowTitle().toStdString();
            return files ? AnswerFileDialog(*files, folder.Path().string(), c.typed) : 0;
        });
        EXPECT_FALSE(form.Files().SaveAsUnit(*unit));
        SetDialogScript(previous);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().text, c.message);
        EXPECT_EQ(messages.Last().caption, "Save Wave");
        // Neither quoted name was written, and the existing file kept its content.
        EXPECT_EQ(ReadWholeFile(folder.File("x.1.wav")), "old");
        EXPECT_FALSE(fs::exists(folder.File("y.2.wav")));
        EXPECT_FALSE(fs::exists(folder.File("x.1")));
        EXPECT_TRUE(unit->HasNoFileName());
    }
}

TEST_F(FileCommands, RevertReadsTheFileAgainIntoTheSameDocument)
{
    const std::string file = folder.File("take.wav");
    TMDIChildWave* window = Open(file, 700);
    TUnitWave* unit = window->GetUnitWave();
    const std::vector<int16_t> original = LeftSamples(*unit->GetSound());
    unit->Reverse();
    unit->SetChanged();
    form.UpdateActions();
    ASSERT_TRUE(form.Action(A::FileRevert)->isEnabled());

    Run(A::FileRevert);
    EXPECT_EQ(form.ActiveWaveWindow(), window);
    // Revert reloads into the same unit object instead of opening a new document.
    EXPECT_EQ(window->GetUnitWave(), unit);
    EXPECT_EQ(LeftSamples(*unit->GetSound()), original);
    EXPECT_FALSE(unit->IsChanged());
    EXPECT_EQ(messages.Count(), 0u);

    // A file gone meanwhile: the document stays as it is.
    unit->Reverse();
    unit->SetChanged();
    // Removing the file makes the next revert fail.
    fs::remove(file);
    Run(A::FileRevert);
    ASSERT_EQ(messages.Count(), 1u);
    // rfind at position 0 checks that the message text starts with this prefix.
    EXPECT_EQ(messages.Last().text.rfind("Cannot revert the file: \"" + file + "\"", 0), 0u) << messages.Last().text;
    EXPECT_EQ(messages.Last().caption, "File Error");
    EXPECT_NE(LeftSamples(*unit->GetSound()), original);
    EXPECT_TRUE(unit->IsChanged());
}

// The panes follow the reverted sound's length and channels when they paint
// next; that is no change of the user's, so the wave stays saved.
TEST_F(FileCommands, ARevertedWaveStaysUnchangedAfterItsWindowHasPainted)
{
    const std::string file = folder.File("take.wav");
    TMDIChildWave* window = Open(file, 700);
    TUnitWave* unit = window->GetUnitWave();
    // Letting the window paint once first makes the later repaint follow a real change of layout.
    QApplication::processEvents();
    for (bool toMono : {false, true}) {
        SCOPED_TRACE(toMono ? "made mono" : "trimmed");
        if (toMono) {
            // Per the trace label, this turns the wave from stereo to mono.
            TWaveFileProps from{2, 44100, 2}, to{1, 44100, 2};
            unit->ChangeFileProps(from, to);
        } else {
            // Trimming to samples 100..300 shortens the wave from 700 samples.
            unit->SelectRange(100, 300);
            unit->EditTrim();
        }
        unit->SetChanged();
        window->SoundChanged();
        QApplication::processEvents();
        // Guards that the edit really changed the length or the channel count, since otherwise the
        // revert would prove nothing.
        ASSERT_NE(unit->GetValues() == 700 && unit->GetMonoStereo() == 2, true);

        Run(A::FileRevert);
        // The panes adjust to the reverted sound while painting here, and that adjustment must not
        // mark the unit changed.
        QApplication::processEvents();
        EXPECT_EQ(unit->GetValues(), 700);
        EXPECT_FALSE(unit->IsChanged());
        form.UpdateActions();
        EXPECT_FALSE(form.Action(A::FileRevert)->isEnabled());
        EXPECT_FALSE(form.Action(A::FileSave)->isEnabled());
    }
}

TEST_F(FileCommands, DuplicateCopiesTheSelectionUnderTheNextCopyName)
{
    TMDIChildWave* source = nullptr;
    // Three waves are named Wave 1 to Wave 3, and source ends as the last of them.
    for (int i = 0; i < 3; ++i)
        source = form.CreateWaveFromSound(Ramp(1000), "Wave", "");
    ASSERT_EQ(source->GetUnitName(), "Wave 3");
    Run(A::DuplicateWave);
    TMDIChildWave* first = form.ActiveWaveWindow();
    ASSERT_NE(first, source);
    EXPECT_EQ(first->GetUnitName(), "Copy 1 of Wave 3");
    // With no selection, the whole sound of 1000 samples is copied.
    EXPECT_EQ(first->GetUnitWave()->GetValues(), 1000);

    form.MdiArea()->setActiveSubWindow(source);
    // The selection from 100 to 300 copies 200 samples; the ramp starts at 0, so they are
    // 100..299.
    source->GetUnitWave()->SetSelection(100, 300);
    Run(A::DuplicateWave);
    TMDIChildWave* second = form.ActiveWaveWindow();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetUnitName(), "Copy 2 of Wave 3");
    TUnitWave* copy = second->GetUnitWave();
    std::vector<int16_t> expected(200);
    for (int i = 0; i < 200; ++i)
        expected[i] = static_cast<int16_t>(100 + i);
    EXPECT_EQ(LeftSamples(*copy->GetSound()), expected);
    EXPECT_TRUE(copy->HasNoFileName());
    // Not marked changed, but never saved: closing it asks.
    EXPECT_TRUE(second->NeedsSaving());
}

TEST_F(FileCommands, ADuplicateKeepsTheSplitAndTheZoomOfEachPane)
{
    TMDIChildWave* source = form.CreateWaveFromSound(Ramp(20000), "Wave", "");
    QApplication::processEvents();
    TViewWaveGroup* group = source->GetViewWaveGroup();
    group->SetSplitPosition(0.3);
    // Only pane 2 is zoomed, so the copy must keep pane 1 unzoomed.
    group->GetPane(2)->ZoomToRange(4000, 9000, false);
    const double split = group->GetSplitPosition();
    const double first = group->GetPane(2)->FirstVisibleWavePos();
    const double last = group->GetPane(2)->LastVisibleWavePos();

    Run(A::DuplicateWave);
    TMDIChildWave* copy = form.ActiveWaveWindow();
    ASSERT_NE(copy, source);
    TViewWaveGroup* copyGroup = copy->GetViewWaveGroup();
    EXPECT_NEAR(copyGroup->GetSplitPosition(), split, 0.01);
    EXPECT_FALSE(copyGroup->GetPane(1)->IsZoomed());
    ASSERT_TRUE(copyGroup->GetPane(2)->IsZoomed());
    // A zoom lands on whole pixels: the same range within one pixel's samples.
    const double pixel = (last - first) / copyGroup->GetPane(2)->width();
    EXPECT_NEAR(copyGroup->GetPane(2)->FirstVisibleWavePos(), first, 1.5 * pixel);
    EXPECT_NEAR(copyGroup->GetPane(2)->LastVisibleWavePos(), last, 1.5 * pixel);
}
