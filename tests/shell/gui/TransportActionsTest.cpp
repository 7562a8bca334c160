// The transport actions of the main window on the test device.
#include "support/TempFolder.h"

#include "foundation/gui/PanelStatusBar.h"
#include "platform/FakeAudioDevice.h"
#include "platform/RecordingMessageService.h"
#include "shell/AudioPlayer.h"
#include "shell/gui/MainForm.h"
#include "wave/MainFormAccess.h"
#include "wave/MonoSound.h"
#include "wave/WaveFile.h"
#include "wave/document/UnitWave.h"
#include "wave/document/WaveFileProps.h"
#include "wave/gui/MDIChildWave.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using A = ActionId;

// Sample i is 100 * (i % 50) + 1, so samples 0, 49 and 50 hold 1, 4901 and 1: a repeating ramp
// that is never zero. The rate 11025 and the 2 match the TWaveFileProps(1, 11025, 2) of the new
// waves made below.
SoundPtr MonoRamp(int32_t values)
{
    StopFlag stop = 0;
    RefPtr<Wave> wave = NewWave(&stop, values);
    for (int32_t i = 0; i < values; ++i)
        wave->getData()[i] = static_cast<int16_t>(100 * (i % 50) + 1);
    return std::make_shared<MonoSound>(wave, 11025, 2);
}

struct TransportActionsTest : ::testing::Test {
    TransportActionsTest() { Install(true); }

    // Called again by a test after the constructor has already called it, this replaces the player
    // and its device, so the earlier device pointer is dropped.
    void Install(bool available)
    {
        auto owned = std::make_unique<FakeAudioDevice>(available);
        // The raw pointer is taken before the unique_ptr moves into the player; from then on the
        // form's player owns the device, and the pointer stays valid only until the next Install.
        device = owned.get();
        form.SetAudioPlayer(std::make_unique<TAudioPlayer>(std::move(owned), folder.Path().string()));
        // Action states are only recomputed here, so without this call they would still describe
        // the previous device.
        form.UpdateActions();
    }

    // Unlike Enabled, this does not refresh the actions first, so it reads the check mark exactly
    // as the last command or update left it.
    bool Checked(ActionId id) const { return form.Action(id)->isChecked(); }
    bool Enabled(ActionId id)
    {
        form.UpdateActions();
        return form.Action(id)->isEnabled();
    }

    // Members are destroyed in reverse order, so the form goes before the folder and the message
    // service it reports to.
    RecordingMessageService messages;
    TempFolder folder;
    TMainForm form;
    FakeAudioDevice* device = nullptr;
};

} // namespace

// The device ends a play on its own thread; the player hears of it only on
// the GUI thread, through the event loop.
TEST_F(TransportActionsTest, TheEndOfAPlayArrivesThroughTheEventLoop)
{
    form.CreateWaveFromSound(MonoRamp(1000), "Wave", "");
    form.UpdateActions();
    form.Execute(A::FilePlay);
    EXPECT_TRUE(Checked(A::FilePlay));
    EXPECT_TRUE(Enabled(A::FileStop));

    // Joining before the next check makes sure the device has finished and posted its report; the
    // check mark must still be on until that event is delivered.
    std::thread audioThread([this] { device->FinishPlay(); });
    audioThread.join();
    EXPECT_TRUE(Checked(A::FilePlay)); // not yet: the report waits in the queue
    // Delivering the posted events hands the report to the player on the GUI thread, which clears
    // Play and returns the device to NotReady.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Checked(A::FilePlay));
    EXPECT_FALSE(Enabled(A::FileStop));
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
}

TEST_F(TransportActionsTest, PauseCarriesItsCheckMark)
{
    EXPECT_TRUE(form.Action(A::FilePause)->isCheckable());
    form.CreateWaveFromSound(MonoRamp(1000), "Wave", "");
    form.UpdateActions();
    form.Execute(A::FilePause);
    form.UpdateActions();
    EXPECT_TRUE(Checked(A::FilePause));
    // Play Maximal while paused is accepted and checked, but the device stays Stopped until Pause
    // is released below.
    form.Execute(A::FilePlayMax);
    EXPECT_TRUE(Checked(A::FilePlayMax));
    EXPECT_EQ(device->Mode(), AudioMode::Stopped); // waits for Pause
    form.Execute(A::FilePause);
    form.UpdateActions();
    EXPECT_FALSE(Checked(A::FilePause));
    EXPECT_EQ(device->Mode(), AudioMode::Playing);
}

TEST_F(TransportActionsTest, RecordIntoAnEmptyWaveWithPlayOffMeanwhile)
{
    TUnitWave* played = form.CreateWaveFromSound(MonoRamp(1000), "Wave", "")->GetUnitWave();
    // The new empty wave becomes the active window, and Record goes to it; a wave with values
    // disables Record, as the enable-rule test shows.
    TUnitWave* target = form.NewWave(TWaveFileProps(1, 11025, 2));
    EXPECT_TRUE(Enabled(A::FileRecord));
    form.Execute(A::FileRecord);
    EXPECT_TRUE(Checked(A::FileRecord));
    EXPECT_TRUE(Enabled(A::FileStop));
    EXPECT_FALSE(Enabled(A::FilePause));

    // While recording, no window plays.
    form.MdiArea()->setActiveSubWindow(form.MdiArea()->subWindowList().front());
    ASSERT_EQ(form.ActiveWaveUnit(), played);
    EXPECT_FALSE(Enabled(A::FilePlay));
    EXPECT_FALSE(Enabled(A::FilePlayMax));

    const std::string take = folder.File("take.wav");
    StopFlag stop = 0;
    const SoundPtr heard = MonoRamp(300);
    // The take is written before Stop: the fake device hands this file back as the recording, so
    // the target ends with its 300 values and is marked changed.
    ASSERT_TRUE(WriteWaveFile(&stop, take, *heard, 0, 300));
    device->SetRecording(take);
    form.Execute(A::FileStop);
    EXPECT_FALSE(Checked(A::FileRecord));
    EXPECT_EQ(target->GetValues(), 300);
    EXPECT_TRUE(target->IsChanged());
    EXPECT_TRUE(Enabled(A::FilePlay));
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(TransportActionsTest, ClosingTheRecordedWindowStopsTheDeviceAndDropsTheRecording)
{
    form.NewWave(TWaveFileProps(1, 11025, 2));
    form.UpdateActions();
    form.Execute(A::FileRecord);
    ASSERT_EQ(device->Mode(), AudioMode::Recording);

    form.ActiveChild()->close();
    // close only schedules the deletion; delivering DeferredDelete destroys the window, and that
    // is what stops the device and clears the record target.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
    EXPECT_EQ(form.AudioPlayer().RecordTarget(), nullptr);
    form.UpdateActions();
    EXPECT_FALSE(Checked(A::FileRecord));
    EXPECT_FALSE(form.Action(A::FileStop)->isEnabled());
    // Stop with nothing playing or recording must not raise a message box.
    form.Execute(A::FileStop);
    EXPECT_EQ(messages.Count(), 0u);
}

// A machine without a sound card: Play and Record stay on and, however the
// user reaches them, say why they cannot: in a box the first time, in the
// status bar every time. Their hints say it too; Pause and Stop, with nothing
// to act on, are off.
TEST_F(TransportActionsTest, WithoutADevicePlayAndRecordSayWhyHoweverReached)
{
    // The device is replaced by one that is not available.
    Install(false);
    form.show();
    form.activateWindow();
    // The form must be the active window so that key presses and clicks reach its shortcuts.
    QApplication::setActiveWindow(&form);
    form.CreateWaveFromSound(MonoRamp(1000), "Wave", "");
    const QString why = "There is no audio device: playing and recording are off.";
    EXPECT_TRUE(Enabled(A::FilePlay));
    EXPECT_TRUE(Enabled(A::FilePlayMax));
    EXPECT_FALSE(Enabled(A::FilePause));
    EXPECT_FALSE(Enabled(A::FileStop));
    EXPECT_EQ(form.Action(A::FilePlay)->toolTip(), "Play (P)\n" + why);
    EXPECT_EQ(form.Action(A::FilePlay)->statusTip(), "Play the Window. " + why);
    for (ActionId id : {A::FilePlayMax, A::FilePause, A::FileStop, A::FileRecord, A::MusicPlayNote}) {
        EXPECT_TRUE(form.Action(id)->toolTip().endsWith('\n' + why)) << ActionInfo(id).name;
        EXPECT_TRUE(form.Action(id)->statusTip().endsWith(". " + why)) << ActionInfo(id).name;
    }
    EXPECT_FALSE(form.Action(A::MakeSinus)->toolTip().contains(why));

    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : QApplication::activeWindow(), key, modifiers);
    };
    auto menuItem = [this](ActionId id) {
        QMenu* file = form.Menu("MenuFile");
        file->popup(form.mapToGlobal(QPoint(10, 10)));
        // The click is sent only once the menu is the active popup; a click sent earlier would
        // land on a menu that is not shown yet.
        ASSERT_TRUE(QTest::qWaitFor([file] { return QApplication::activePopupWidget() == file; }));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(form.Action(id)).center());
    };
    auto button = [this](ActionId id) {
        QTest::mouseClick(form.ToolBar("ToolBarBasic")->widgetForAction(form.Action(id)), Qt::LeftButton);
    };
    struct Way {
        const char* what;
        std::function<void()> use;
        bool emptyWave = false;
    };
    const Way ways[] = {
        {"the key P", [&] { press(Qt::Key_P); }},
        {"the key Shift+P", [&] { press(Qt::Key_P, Qt::ShiftModifier); }},
        {"File > Play", [&] { menuItem(A::FilePlay); }},
        {"File > Play Maximal", [&] { menuItem(A::FilePlayMax); }},
        {"the Play button", [&] { button(A::FilePlay); }},
        {"the key Alt+R", [&] { press(Qt::Key_R, Qt::AltModifier); }, true},
        {"File > Record", [&] { menuItem(A::FileRecord); }, true},
        {"the Record button", [&] { button(A::FileRecord); }, true},
    };
    for (const Way& way : ways) {
        if (way.emptyWave && form.ActiveWaveUnit()->GetValues() != 0)
            form.NewWave(TWaveFileProps(1, 11025, 2));
        form.UpdateActions();
        // The panel is cleared so that each way has to write the reason itself.
        form.StatusBarWave()->SetPanelText(0, QString());
        way.use();
        EXPECT_EQ(form.StatusBarWave()->Panel(0)->text(), why) << way.what;
    }
    // Eight attempts produce only one box, because only the first one shows it.
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, why.toStdString());
    // Each attempt looks for a device once, so the log holds one "Rescan" per way: eight in all.
    EXPECT_EQ(device->Log(), std::vector<std::string>(std::size(ways), "Rescan"));

    // A play the program asks for says the same, without looking for a device.
    form.StatusBarWave()->SetPanelText(0, QString());
    // A play requested through MainForm() shows the reason but adds no rescan and no second box.
    MainForm().PlaySound(*MonoRamp(10), false);
    EXPECT_EQ(form.StatusBarWave()->Panel(0)->text(), why);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(device->Log().size(), std::size(ways));
}

// A device connected after the start plays at the next Play, and the hints
// no longer speak of its absence.
TEST_F(TransportActionsTest, ADeviceConnectedLaterPlaysAtTheNextPlay)
{
    Install(false);
    form.CreateWaveFromSound(MonoRamp(1000), "Wave", "");
    form.UpdateActions();
    // The device appears during the rescan that this Play triggers, so the same command already
    // plays.
    device->ConnectAtRescan();
    form.Execute(A::FilePlay);
    EXPECT_TRUE(Checked(A::FilePlay));
    EXPECT_TRUE(Enabled(A::FileStop));
    // Once a device is found, the tips drop the sentence about its absence.
    EXPECT_EQ(form.Action(A::FilePlay)->toolTip(), "Play (P)");
    EXPECT_EQ(form.Action(A::FilePlay)->statusTip(), "Play the Window");
    EXPECT_EQ(messages.Count(), 0u);
}
