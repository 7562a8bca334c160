/*
 * Tests, through the main form as a user drives it, how factories are made, named, saved, opened,
 * reverted, duplicated, validated and run on waves, and how each failure is told. The fixture
 * holds a recording message service, a temporary folder and the main form; each test gives
 * commands through Run and answers dialogs through SetDialogScript, which the destructor clears
 * again. HalvingFactory builds a factory whose one Volume node scales its wave by 0.5, and
 * ChooseToRun scripts the Run Factory dialog to pick a factory by name. Sine and Peak make and
 * measure a mono wave, so a halving run shows as a peak about half as high.
 */
#include "ScriptedFileDialogs.h"
#include "support/TempFolder.h"

#include "factory/document/FactoryStatusTexts.h"
#include "factory/document/UnitSountory.h"
#include "factory/gui/DlgSntRunAtWnd.h"
#include "factory/gui/DlgSntValues.h"
#include "factory/gui/MDIChildFact.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "foundation/gui/ExecDialog.h"
#include "foundation/gui/PanelStatusBar.h"
#include "platform/RecordingMessageService.h"
#include "shell/gui/DlgEditName.h"
#include "shell/gui/MainForm.h"
#include "shell/gui/MainFormFactories.h"
#include "shell/gui/MainFormProjects.h"
#include "shell/gui/ModelessDialogsQt.h"
#include "tests/factory/FactoryTestSupport.h"
#include "tests/shell/gui/OpenWindows.h"
#include "wave/MonoSound.h"
#include "wave/document/UnitWave.h"
#include "wave/gui/MDIChildWave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>

#include <cmath>
#include <map>

namespace {

using A = ActionId;
using K = ValueDomType;
using D = ValueDomain;

// Makes a mono wave of the given count of values, each 10000 * sin(i * 0.05), so its peak is just
// under 10000: at i = 31, sin(1.55) is 0.9998, giving 9997.
std::shared_ptr<Sound> Sine(int32_t values)
{
    StopFlag stop = 0;
    RefPtr<Wave> wave = NewWave(&stop, values);
    // With a step of 0.05 a period is about 126 values, so 1000 values hold about eight periods
    // and reach the peak several times.
    for (int32_t i = 0; i < values; ++i)
        wave->getData()[i] = static_cast<int16_t>(10000 * std::sin(i * 0.05));
    return std::make_shared<MonoSound>(wave, 44100, 2);
}

// The largest absolute value over the unit's values; for the values 3, -7 and 5 it is 7.
int16_t Peak(const TUnitWave& unit)
{
    // The static_cast assumes the unit's sound is a MonoSound, as every wave made by Sine is.
    const auto& sound = static_cast<const MonoSound&>(*unit.GetSound());
    int16_t peak = 0;
    for (int32_t i = 0; i < unit.GetValues(); ++i)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sound.GetWave()->getData()[i])));
    return peak;
}

struct FactoryShellTest : ::testing::Test {
    // Shows the form and makes it the active window before any command is given, so commands and
    // dialogs have a visible, active main window to work from.
    FactoryShellTest()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        form.UpdateActions();
    }
    ~FactoryShellTest() override
    {
        // The dialog script is a hook set by a free function, so it is cleared here to keep one
        // test's answers from reaching the dialogs of the next.
        SetDialogScript(nullptr);
    }

    // As the user: the states are current when the command is chosen.
    void Run(ActionId id)
    {
        // Updating the actions first makes the enabled and checked states follow the current
        // window, as they would when the user opens the menu.
        form.UpdateActions();
        form.Execute(id);
    }

    void Activate(QMdiSubWindow* window)
    {
        // Activating a window alone does not refresh the actions; the update makes later checks of
        // the actions see the new window.
        form.MdiArea()->setActiveSubWindow(window);
        form.UpdateActions();
    }

    // A change-wave factory that halves the volume.
    TUnitSountory* HalvingFactory()
    {
        // The factory gets the first free name, "Factory 1" in a fresh form, and its window
        // becomes the active one, which later tests rely on through ActiveFactWindow.
        TUnitSountory* factory = NewUnitSountory(form, 0, nullptr);
        auto& volume = factory->InsertNode(
            std::make_unique<TSountoryNodeBuiltin>("Volume", 0, *factory, TCanvasRect{60, 20, 220, 145}, true));
        // Wires the factory's Wave input into the node, gives the node's Factor its own value 0.5
        // and sends the node's Result to the factory's Result, so a run turns each value v into
        // about v / 2.
        volume.FindNodeInput("Wave", nullptr)->SetSountoryInputSource(factory->FindInput("Wave", nullptr));
        volume.FindNodeInput("Factor", nullptr)->SetOwnValue({0.5, ValueType::Factor}, EHNone);
        factory->FindOutput("Result", nullptr)->SetSountoryInputSource(volume.FindNodeOutput("Result", nullptr));
        return factory;
    }

    // Chooses the named factory in the Run Factory dialog.
    void ChooseToRun(const std::string& name)
    {
        // The name is captured by value, since the script runs later, when the Run Factory dialog
        // opens inside a command. Any other dialog, or a name not in the list, is rejected, so the
        // command sees a cancel.
        SetDialogScript([name](QDialog& dialog) {
            auto* run = dynamic_cast<TDlgSntRunAtWnd*>(&dialog);
            if (!run)
                return static_cast<int>(QDialog::Rejected);
            const auto items = run->lbSountories->findItems(QString::fromStdString(name), Qt::MatchExactly);
            if (items.isEmpty())
                return static_cast<int>(QDialog::Rejected);
            // The factory must be the current item before accept, as the dialog is read for its
            // choice once it closes.
            run->lbSountories->setCurrentItem(items.front());
            run->accept();
            return run->result();
        });
    }

    // The windows in the order the test that runs a create-wave factory twice compares against:
    // the source wave, the factory, then the waves its runs made.
    std::vector<TMDIChildQuarbel*> Windows() const { return OpenWindows<TMDIChildQuarbel>(*form.MdiArea()); }

    RecordingMessageService messages;
    TempFolder folder;
    // Members are built in the order declared and destroyed in reverse, so the form is destroyed
    // before the temporary folder and the message recorder.
    TMainForm form;
};

} // namespace

TEST_F(FactoryShellTest, ANewFactoryIsNamedByTheFirstFreeNumberOrAfterItsNode)
{
    // Every dialog the new factory command shows is accepted as it stands.
    SetDialogScript([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    Run(A::FileNewFactory);
    TUnitSountory* first = ActiveSountoryUnit(form);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Factory 1");
    EXPECT_EQ(first->FactoryKind, FactoryChangeWW);
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(ActiveFactWindow(form)->windowTitle().toStdString(), "Factory 1");
    auto& node = first->InsertNode(
        std::make_unique<TSountoryNodeUser>("Echo", "X", *first, TCanvasRect{20, 10, 120, 60}));
    // A factory made for a node is named after the node and numbered, and is of the free kind
    // rather than the change-wave kind of a plain new factory.
    TUnitSountory* forNode = NewUnitSountory(form, 5, &node);
    EXPECT_EQ(forNode->GetName(), "Echo 1");
    EXPECT_EQ(forNode->FactoryKind, FactoryFree);
}

TEST_F(FactoryShellTest, AnUnreadableFactoryFileGivesItsMessageAndNoWindow)
{
    const std::string bad = folder.File("bad.qbf");
    WriteWholeFile(bad, "not a factory");
    OpenFactoryFiles(form, {bad});
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "File Error");
    // rfind from position 0 matches only at the start, so this checks that the text begins with
    // the message and the file name; the reason after it is left free.
    EXPECT_EQ(messages.Last().text.rfind("Cannot read file \"" + bad + "\": ", 0), 0u);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(form.Registry().CountWindows(), 0);
}

TEST_F(FactoryShellTest, SavedFactoriesOpenAgainWithTheirModeAndFrame)
{
    TUnitSountory* factory = HalvingFactory();
    factory->View.Mode = ModeConnect;
    const TCanvasRect frame = factory->GetFrameRect();
    const std::string file = folder.File("halve.qbf");
    ScriptedFileDialogs dialogs;
    dialogs.answer = file;
    ASSERT_TRUE(SaveUnitSountory(form, *factory));
    // Saving a factory without a file asks once, in the dialog titled Save Factory, and takes the
    // scripted answer as its file.
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Save Factory"}));
    EXPECT_EQ(factory->GetFileName(), file);
    EXPECT_FALSE(factory->IsModified());
    EXPECT_EQ(ActiveFactWindow(form)->windowTitle().toStdString(), "Factory 1 - " + file);

    TUnitSountory* opened = OpenFactoryFile(form, file);
    ASSERT_NE(opened, nullptr);
    // The first factory is still open, so the one read from its file takes the next free number.
    EXPECT_EQ(opened->GetName(), "Factory 2");
    EXPECT_EQ(opened->View.Mode, ModeConnect);
    EXPECT_EQ(opened->Nodes().size(), 1u);
    EXPECT_EQ(opened->GetFrameRect().Width(), frame.Width());
    EXPECT_FALSE(opened->IsModified());
}

TEST_F(FactoryShellTest, AFactoryNamedOnTheCommandLineOpens)
{
    TUnitSountory* factory = HalvingFactory();
    const std::string file = folder.File("halve.qbf");
    ScriptedFileDialogs dialogs;
    dialogs.answer = file;
    ASSERT_TRUE(SaveUnitSountory(form, *factory));
    // FormShow with a file name stands for a name given on the command line; the factory opens
    // with no message.
    form.FormShow(file);
    EXPECT_EQ(messages.Count(), 0u);
    ASSERT_NE(ActiveFactWindow(form), nullptr);
    EXPECT_EQ(ActiveFactWindow(form)->GetUnitSountory()->GetFileName(), file);
    EXPECT_EQ(ActiveFactWindow(form)->GetUnitSountory()->GetName(), "Factory 2");
}

TEST_F(FactoryShellTest, AFailedSaveAsKeepsWindowNameFileAndMarks)
{
    TUnitSountory* factory = HalvingFactory();
    const std::string file = folder.File("first.qbf");
    ScriptedFileDialogs dialogs;
    dialogs.answer = file;
    ASSERT_TRUE(SaveAsUnitSountory(form, *factory));
    factory->SetModified();
    // A file that cannot be written (as root no file is read-only: a folder that is not there).
    dialogs.answer = folder.File("no such folder/f.qbf");
    EXPECT_FALSE(SaveAsUnitSountory(form, *factory));
    // The caption of this message is written without a space, unlike the "File Error" of reading.
    EXPECT_EQ(messages.Last().caption, "FileError");
    EXPECT_EQ(factory->GetFileName(), file);
    EXPECT_EQ(factory->GetName(), "Factory 1");
    EXPECT_TRUE(factory->IsModified());
    EXPECT_EQ(ActiveFactWindow(form)->GetUnitSountory(), factory);
    // Cancel in the dialog: nothing happens.
    dialogs.answer.clear();
    EXPECT_FALSE(SaveAsUnitSountory(form, *factory));
    EXPECT_EQ(factory->GetFileName(), file);
}

TEST_F(FactoryShellTest, AFailedRevertKeepsTheOldFactoryAndItsView)
{
    TUnitSountory* factory = HalvingFactory();
    const std::string file = folder.File("f.qbf");
    {
        ScriptedFileDialogs dialogs;
        dialogs.answer = file;
        // The scripted dialogs end with this block, once the factory has its file.
        ASSERT_TRUE(SaveUnitSountory(form, *factory));
    }
    TMDIChildFact* window = ActiveFactWindow(form);

    // A good file comes back in a new factory in the same window.
    factory->View.Mode = ModeConnect;
    factory->SetModified();
    ASSERT_TRUE(RevertFactory(form, *window));
    TUnitSountory* reverted = window->GetUnitSountory();
    // The file was saved before the mode was changed to connect, so the reverted factory comes
    // back in drag mode, unmodified and with the same name.
    EXPECT_EQ(reverted->View.Mode, ModeDrag);
    EXPECT_FALSE(reverted->IsModified());
    EXPECT_EQ(reverted->GetName(), "Factory 1");

    reverted->View.Mode = ModeConnect;
    reverted->SetModified();
    WriteWholeFile(file, "<broken");
    messages.Clear();
    Run(A::FileRevert);
    ASSERT_EQ(messages.Count(), 1u);
    // The revert's message puts a colon right after "file", unlike the message when opening a
    // file.
    EXPECT_EQ(messages.Last().text.rfind("Cannot read file: \"" + file + "\": ", 0), 0u);
    // A failed revert leaves the same factory object in the window, with the mode, nodes and
    // modified mark it had before.
    EXPECT_EQ(window->GetUnitSountory(), reverted);
    EXPECT_EQ(reverted->View.Mode, ModeConnect);
    EXPECT_EQ(reverted->Nodes().size(), 1u);
    EXPECT_TRUE(reverted->IsModified());
}

TEST_F(FactoryShellTest, ADuplicateIsACopyWithItsModeAndItsOwnName)
{
    TUnitSountory* factory = HalvingFactory();
    factory->View.Mode = ModeConnect;
    Run(A::DuplicateFact);
    TUnitSountory* copy = ActiveSountoryUnit(form);
    ASSERT_NE(copy, factory);
    // The copy has a name of its own, no file name, and the source's view mode and nodes.
    EXPECT_EQ(copy->GetName(), "Copy 1 of Factory 1");
    EXPECT_EQ(copy->View.Mode, ModeConnect);
    EXPECT_EQ(copy->Nodes().size(), 1u);
    EXPECT_TRUE(copy->HasNoFileName());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(FactoryShellTest, ActivatingAFactoryShowsItsNameInEditNameAndItsStatus)
{
    TUnitSountory* factory = HalvingFactory();
    form.CreateWaveFromSound(Sine(100), "Wave", "");
    // The wave window made just before took the focus, so the factory's window is activated again;
    // a factory without a window would pass a null window.
    Activate(factory->GetWindow() ? dynamic_cast<QMdiSubWindow*>(factory->GetWindow()) : nullptr);
    auto& dialogs = dynamic_cast<TModelessDialogsQt&>(form.ModelessDialogs());
    ASSERT_NE(dialogs.GetEditNameDialog(), nullptr);
    EXPECT_EQ(dialogs.GetEditNameDialog()->editName->text().toStdString(), "Factory 1");
    // The factory's own status bar shows while one of its windows is active, and drag is the mode
    // a new factory starts in.
    EXPECT_EQ(form.StatusBarFact()->isVisible(), true);
    EXPECT_TRUE(form.Action(A::SntValidate)->isEnabled());
    EXPECT_TRUE(form.Action(A::SntModeDrag)->isChecked());
    Run(A::SntModeConn);
    // Changing the mode through the command marks the factory modified, and the action shows as
    // checked only after the actions are updated.
    EXPECT_EQ(factory->View.Mode, ModeConnect);
    EXPECT_TRUE(factory->IsModified());
    form.UpdateActions();
    EXPECT_TRUE(form.Action(A::SntModeConn)->isChecked());
}

// "Create Wave Window Factory" and "Changed" were cut in a common desktop font.
TEST_F(FactoryShellTest, TheFactoryStatusPanelsHoldEveryTextTheyShow)
{
    const auto widest = WidestFactoryStatusTexts();
    ASSERT_EQ(widest.size(), 2u);
    // Two lists of texts, one for each of the two panels checked, the first with eight texts.
    EXPECT_EQ(widest[0].size(), 8u);
    TPanelStatusBar* bar = form.StatusBarFact();
    for (size_t i = 0; i < widest.size(); ++i)
        for (const std::string& text : widest[i]) {
            // Panels are counted from 1 here, one above the index of their list of texts, so panel
            // 0 is not checked.
            QLabel* panel = bar->Panel(static_cast<int>(i) + 1);
            EXPECT_GE(bar->PanelWidth(static_cast<int>(i) + 1),
                      TPanelStatusBar::WidthFor(panel, QString::fromStdString(text)))
                << text;
        }
}

TEST_F(FactoryShellTest, ValidationFailuresShowTheirReasonAndKeepTheEarlierUndo)
{
    TUnitSountory* factory = HalvingFactory();
    // The node names a factory that does not exist, so validation fails on it before any run.
    factory->InsertNode(
        std::make_unique<TSountoryNodeUser>("Lost", "Missing", *factory, TCanvasRect{300, 20, 400, 80}));
    Run(A::SntValidate);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Validation failed");
    EXPECT_EQ(messages.Last().text, "In Node \"Lost\": Factory \"Missing\" not found.");

    TMDIChildWave* wave = form.CreateWaveFromSound(Sine(1000), "Wave", "");
    Activate(wave);
    // Reverse leaves an undo behind; a run that fails must not remove it.
    Run(A::Reverse);
    ASSERT_TRUE(form.UndoSlot().CanUndo());
    const SoundPtr reversed = wave->GetUnitWave()->GetSound();
    ChooseToRun("Factory 1");
    messages.Clear();
    Run(A::WaveRunSountory);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Unable to run Soundfactory");
    // A run first validates the factory, and a failed validation comes back inside the run's
    // message, with the same reason that Validate showed.
    EXPECT_EQ(messages.Last().text, "Cannot run Soundfactor \"Factory 1\" : Validation failed: In Node \"Lost\": "
                                    "Factory \"Missing\" not found.");
    EXPECT_EQ(wave->GetUnitWave()->GetSound(), reversed);
    // The undo of the reverse is still there.
    Run(A::Undo);
    // Undo gives back the wave before the reverse, so the sound differs from the reversed one.
    EXPECT_NE(wave->GetUnitWave()->GetSound(), reversed);
}

TEST_F(FactoryShellTest, AChangeWaveRunIsUndoneByUndo)
{
    HalvingFactory();
    TMDIChildWave* wave = form.CreateWaveFromSound(Sine(1000), "Wave", "");
    // Clearing the changed mark first makes the mark afterwards come from the run alone.
    wave->GetUnitWave()->ClearChanged();
    Activate(wave);
    const int16_t before = Peak(*wave->GetUnitWave());
    ChooseToRun("Factory 1");
    Run(A::WaveRunSountory);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    // A factor of 0.5 halves the peak, about 10000 to about 5000; a tolerance of 1 allows for
    // rounding to whole values.
    EXPECT_NEAR(Peak(*wave->GetUnitWave()), before / 2, 1);
    EXPECT_TRUE(wave->GetUnitWave()->IsChanged());
    Run(A::Undo);
    EXPECT_EQ(Peak(*wave->GetUnitWave()), before);

    // Cancel in the run dialog: nothing.
    SetDialogScript([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    Run(A::WaveRunSountory);
    EXPECT_EQ(Peak(*wave->GetUnitWave()), before);
}

TEST_F(FactoryShellTest, CreateWaveRunsOpenNumberedWindowsWithACursorForTheWholeWave)
{
    TMDIChildWave* source = form.CreateWaveFromSound(Sine(800), "Wave", "");
    // A factory made with kind 1, whose run makes waves in new windows: its Result comes straight
    // from its Source input, from position 0 to 800.
    TUnitSountory* factory = NewUnitSountory(form, 1, nullptr);
    TSountoryInput& in = factory->CreateInput("Source", 0.5, 0, K::Wave, D::AllValues);
    factory->FindOutput("Result", nullptr)->SetSountoryInputSource(&in);
    factory->FindOutput("Position Begin", nullptr)->SetOwnValue({0, ValueType::WaveCount}, EHNone);
    factory->FindOutput("Position End", nullptr)->SetOwnValue({800, ValueType::WaveCount}, EHNone);
    // The values dialog asks for the source wave.
    SetDialogScript([](QDialog& dialog) {
        auto* values = dynamic_cast<TDlgSntValues*>(&dialog);
        if (!values)
            return static_cast<int>(QDialog::Rejected);
        // The values dialog's first row is a combo box; typing the name of the source wave chooses
        // it as Source.
        qobject_cast<QComboBox*>(values->RowEditor(0))->setEditText("Wave 1");
        values->accept();
        return values->result();
    });
    Run(A::SntRunCrWnd);
    // The first run's new wave window became the active one, so the factory's window is activated
    // again before the second run.
    form.MdiArea()->setActiveSubWindow(dynamic_cast<QMdiSubWindow*>(factory->GetWindow()));
    form.UpdateActions();
    Run(A::SntRunCrWnd);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    std::vector<std::string> names;
    for (TMDIChildQuarbel* window : Windows())
        names.push_back(window->GetUnitName());
    // Runs of a factory are numbered: the first made wave is "Wave 1 of Factory 1", the second
    // "Wave 2 of Factory 1".
    EXPECT_EQ(names, (std::vector<std::string>{"Wave 1", "Factory 1", "Wave 1 of Factory 1", "Wave 2 of Factory 1"}));
    auto* made = dynamic_cast<TMDIChildWave*>(Windows()[2]);
    ASSERT_NE(made, nullptr);
    // The made wave holds a sound of its own, not the source's, with its 800 values and its
    // selection at 0 to 0.
    EXPECT_NE(made->GetUnitWave()->GetSound(), source->GetUnitWave()->GetSound());
    EXPECT_EQ(made->GetUnitWave()->GetValues(), 800);
    EXPECT_EQ(made->GetUnitWave()->GetSelectBegin(), 0);
    EXPECT_EQ(made->GetUnitWave()->GetSelectEnd(), 0);
    EXPECT_TRUE(made->GetUnitWave()->IsChanged());

    // Cancelling the values dialog opens nothing and says nothing.
    form.MdiArea()->setActiveSubWindow(dynamic_cast<QMdiSubWindow*>(factory->GetWindow()));
    form.UpdateActions();
    SetDialogScript([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    Run(A::SntRunCrWnd);
    // Still the four windows of before: the cancelled run opened none.
    EXPECT_EQ(Windows().size(), 4u);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(FactoryShellTest, AProjectReopensAModifiedFactoryFromItsCopyMarkedModified)
{
    ScriptedFileDialogs dialogs;
    const std::string project = folder.File("Song.qbp");
    dialogs.answer = project;
    // The scripted answer names the project's file, so the new project writes to it.
    Run(A::ProjectNew);
    ASSERT_EQ(form.GetProjectWriteFile(), project);

    TUnitSountory* saved = HalvingFactory();
    const std::string file = folder.File("halve.qbf");
    dialogs.answer = file;
    ASSERT_TRUE(SaveUnitSountory(form, *saved));
    // After the save the factory is changed in memory only, so its file lacks the input Later
    // while the project keeps the changed copy.
    saved->CreateInput("Later", 0.9, 0, K::Factor, D::AllValues);
    saved->SetModified();
    saved->View.Mode = ModeConnect;
    TUnitSountory* fresh = NewUnitSountory(form, 4, nullptr);
    fresh->SetName("Sketch");

    ASSERT_TRUE(form.Projects().SaveProject(project, false));
    EXPECT_NE(ReadWholeFile(project).find("<Factory>"), std::string::npos);
    ASSERT_TRUE(form.Projects().CloseAllWindows());
    // Closed windows are deleted later through posted events; sending those events first lets
    // Windows() see none left.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Windows().empty());

    form.Projects().OpenProject(project);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    std::map<std::string, TUnitSountory*> factories;
    for (TMDIChildQuarbel* window : Windows())
        if (auto* fact = dynamic_cast<TMDIChildFact*>(window))
            factories[fact->GetUnitSountory()->GetName()] = fact->GetUnitSountory();
    // The size is checked before the lookups, as operator[] of the map would add a null entry for
    // a missing name.
    ASSERT_EQ(factories.size(), 2u);
    TUnitSountory* again = factories["Factory 1"];
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetFileName(), file);
    // The reopened factory keeps its file name but comes from the project's copy, so it has Later,
    // the connect mode and the modified mark.
    EXPECT_TRUE(again->IsModified());
    EXPECT_NE(again->FindInput("Later", nullptr), nullptr);
    EXPECT_EQ(again->View.Mode, ModeConnect);
    ASSERT_NE(factories["Sketch"], nullptr);
    EXPECT_TRUE(factories["Sketch"]->HasNoFileName());
    // Its own file is as it was saved.
    TUnitSountory onDisk("Disk", file);
    std::string error;
    ASSERT_TRUE(onDisk.LoadFromFile(error)) << error;
    EXPECT_EQ(onDisk.FindInput("Later", nullptr), nullptr);
}

TEST_F(FactoryShellTest, PropertiesOfAFactoryWindowIsItsPropertiesDialog)
{
    TUnitSountory* factory = HalvingFactory();
    // Cleared first so the modified mark afterwards comes from accepting the dialog.
    factory->ClearModified();
    factory->SetFileName(folder.File("f.qbf"));
    std::string title;
    SetDialogScript([&title](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        dialog.accept();
        return dialog.result();
    });
    Run(A::FileProperties);
    // Properties on a factory window shows the factory's properties dialog, and accepting it marks
    // the factory modified.
    EXPECT_EQ(title, "Properties Factory");
    EXPECT_TRUE(factory->IsModified());
}

TEST_F(FactoryShellTest, AFailedRunSaysWhyAndKeepsTheEarlierUndo)
{
    TUnitSountory* factory = HalvingFactory();
    // A range beyond the wave fails only when the node computes.
    TSountoryNode& volume = *factory->Nodes().front();
    // A begin of 1.0e9 values lies far past the 1000 of the wave; validation does not look at it,
    // so the failure comes when the node computes.
    volume.FindNodeInput("Position Begin", nullptr)->SetOwnValue({1.0e9, ValueType::WaveCount}, EHNone);
    TMDIChildWave* wave = form.CreateWaveFromSound(Sine(1000), "Wave", "");
    Activate(wave);
    Run(A::Reverse);
    const SoundPtr reversed = wave->GetUnitWave()->GetSound();
    ChooseToRun("Factory 1");
    Run(A::WaveRunSountory);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Runtime error");
    EXPECT_EQ(messages.Last().text.rfind("Running of Soundfactor \"Factory 1\" failed: ", 0), 0u);
    EXPECT_EQ(wave->GetUnitWave()->GetSound(), reversed);
    // The failed run changed nothing: the sound is the reversed one, the last command is not
    // marked as a change, and Undo still undoes the reverse.
    EXPECT_FALSE(wave->GetUnitWave()->LastCommandChanged());
    Run(A::Undo);
    EXPECT_NE(wave->GetUnitWave()->GetSound(), reversed);
}

// A stored factory whose sine has an own Frequency of 0 opens, and its run is
// refused in a box that blames the sine and its Frequency; no wave opens.
TEST_F(FactoryShellTest, ARunOfASineWithoutAPeriodNamesTheSineAndItsFrequency)
{
    const std::string file =
        std::string(QB_SOURCE_DIR) + "/fuzz/corpus/fuzz_factory_run/make_sinus_frequency_0_to_output.qbf";
    ASSERT_NE(OpenFactoryFile(form, file), nullptr);
    const size_t windows = Windows().size();
    Run(A::SntRunCrWnd);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Runtime error");
    EXPECT_EQ(messages.Last().text, "Running of Soundfactor \"Factory 1\" failed: At Node \"Make Sinus 1\" of "
                                    "Factory \"Factory 1\": Input \"Frequency\" must be positive and more than 0.");
    // The run stops before any wave is made, so the count of windows stays as it was.
    EXPECT_EQ(Windows().size(), windows);
}

// A stop inside a node comes back with the node's place in front of it; memory
// running out has told its own message and the user asked for the stop, so the
// run ends without a "Runtime error" that blames the user.
TEST_F(FactoryShellTest, ARunStoppedInsideANodeEndsWithoutAMessage)
{
    TUnitSountory* factory = NewUnitSountory(form, 1, nullptr);
    // Without the position outputs the run has no range to read from the factory.
    factory->DeleteOutputNamed("Position Begin");
    factory->DeleteOutputNamed("Position End");
    TScriptedNode& node = AddScripted(*factory, "Stopper");
    TSountoryNodeOutput& out = node.AddOutput("Out", 0.5, 0, K::Wave, D::AllValues);
    node.onExecute = [](TScriptedNode&, StopFlag*, std::string& error) {
        // This error text is taken as the user's stop, so the run ends with no message and no new
        // window.
        error = "Stopped by user.";
        return false;
    };
    factory->FindOutput("Result", nullptr)->SetSountoryInputSource(&out);
    const size_t windows = Windows().size();
    Run(A::SntRunCrWnd);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    EXPECT_EQ(Windows().size(), windows);

    // Any other failure of a node is told.
    node.onExecute = [](TScriptedNode&, StopFlag*, std::string& error) {
        error = "Stopped by the node.";
        return false;
    };
    // The messages were still empty, so this run's text is the only one, with the node and factory
    // named in front of the node's error.
    Run(A::SntRunCrWnd);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Running of Soundfactor \"Factory 1\" failed: At Node \"Stopper\" of Factory "
                                    "\"Factory 1\": Stopped by the node.");
}

TEST_F(FactoryShellTest, ACreateWaveRunWithoutPositionsShowsACursorAtTheStart)
{
    TMDIChildWave* source = form.CreateWaveFromSound(Sine(500), "Wave", "");
    source->GetUnitWave()->SetSelection(100, 200);
    TUnitSountory* factory = NewUnitSountory(form, 1, nullptr);
    factory->DeleteOutputNamed("Position Begin");
    factory->DeleteOutputNamed("Position End");
    TSountoryInput& in = factory->CreateInput("Source", 0.5, 0, K::Wave, D::AllValues);
    // The input names its source wave itself, so the values dialog only needs to be accepted.
    in.SetNameSound("Wave 1");
    factory->FindOutput("Result", nullptr)->SetSountoryInputSource(&in);
    SetDialogScript([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    Run(A::SntRunCrWnd);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    auto* made = dynamic_cast<TMDIChildWave*>(form.ActiveWaveWindow());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetUnitName(), "Wave 1 of Factory 1");
    // With no positions to read, the new wave gets its cursor at 0 and no selection, though the
    // source had a selection from 100 to 200.
    EXPECT_EQ(made->GetUnitWave()->GetCursorPos(), 0);
    EXPECT_EQ(made->GetUnitWave()->GetSelectEnd(), 0);
}

TEST_F(FactoryShellTest, ASavedFactoryClosesWithoutAQuestionAndAChangedOneAsks)
{
    TUnitSountory* factory = HalvingFactory();
    TMDIChildFact* window = ActiveFactWindow(form);
    {
        ScriptedFileDialogs dialogs;
        dialogs.answer = folder.File("closing.qbf");
        // The save's scripted dialogs end with this block, once the factory has a file.
        ASSERT_TRUE(SaveUnitSountory(form, *factory));
    }
    factory->SetModified();
    // The recorder answers the unsaved-changes question with Cancel, so close is refused and the
    // window stays.
    messages.Answer(MsgAnswer::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "You have unsaved changes");
    factory->ClearModified();
    // Unmodified, the window closes without a question, and the count of messages stays at one.
    EXPECT_TRUE(window->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(messages.Count(), 1u);
}
