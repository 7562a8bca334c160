/*
 * Tests TAudioPlayer against a FakeAudioDevice it owns, with a temporary folder for its play and
 * record files and a RecordingMessageService that collects every box the player shows. The fixture
 * keeps a raw pointer to the device so a test can script it: make it refuse to start or fail to
 * save, hand over a recorded take, or end a play. The device's end-of-play reports are queued, not
 * passed on; a test hands them to PlayerNotify with DeliverReports, so it can choose when a report
 * arrives relative to a newer play. Units are attached to a fake window, so the tests can count
 * the sound changes the window is told about.
 */
#include "support/TempFolder.h"
#include "wave/document/DocumentFakes.h"

#include "platform/AllocationHook.h"
#include "platform/FakeAudioDevice.h"
#include "shell/AudioPlayer.h"
#include "wave/WaveFile.h"
#include "wave/document/WaveFileProps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct AudioPlayerTest : ::testing::Test {
    AudioPlayerTest()
    {
        // The pointer is taken before ownership moves into the player, and stays valid as long as
        // the player keeps the device.
        auto owned = std::make_unique<FakeAudioDevice>();
        device = owned.get();
        // The handler only queues the id, so the player sees no report until DeliverReports.
        device->SetPlayEndHandler([this](uint64_t id) { reports.push_back(id); });
        player = std::make_unique<TAudioPlayer>(std::move(owned), folder.Path().string());
    }

    // The end reports reach the player later and in order, as the main
    // window's queued calls bring them.
    void DeliverReports()
    {
        // Exchanging the queue for an empty one first means a report raised inside PlayerNotify
        // waits for the next delivery instead of changing the vector under the loop.
        for (uint64_t id : std::exchange(reports, {}))
            player->PlayerNotify(id);
    }

    // Names the marks that are on, in a fixed order, separated by single blanks: play and pause on
    // gives "Play Pause", none on gives "".
    std::string Marks() const
    {
        const TTransportMarks& m = player->Marks();
        std::string text;
        for (auto [on, name] : {std::pair{m.play, "Play"}, {m.playMax, "PlayMax"}, {m.pause, "Pause"},
                                {m.record, "Record"}})
            if (on)
                text += text.empty() ? name : std::string(" ") + name;
        return text;
    }

    // A failed read adds a test failure with the reader's own text and returns a null sound, so
    // callers assert on the result before using it.
    static SoundPtr ReadWave(const std::string& fileName)
    {
        SoundPtr sound;
        std::string text;
        EXPECT_TRUE(ReadWaveFile(fileName, sound, text)) << text;
        return sound;
    }

    // The unit is attached to the fixture's window, so its changes are counted in
    // window.soundChanged.
    std::unique_ptr<TUnitWave> Unit(SoundPtr sound)
    {
        auto unit = std::make_unique<TUnitWave>(std::move(sound), "Wave 1", "");
        unit->SetChildWave(&window);
        return unit;
    }
    // Built from props alone, the unit has no samples but does have a format, which is what
    // recording needs.
    std::unique_ptr<TUnitWave> EmptyUnit(const TWaveFileProps& props)
    {
        auto unit = std::make_unique<TUnitWave>(props, "Wave 2", "");
        unit->SetChildWave(&window);
        return unit;
    }

    // What the device will have recorded when it saves.
    void DeviceHears(const Sound& sound)
    {
        // The take is written whole, from value 0, with the stop flag left clear; the device is
        // then told to hand this file over when it saves.
        const std::string take = folder.File("take.wav");
        StopFlag stop = 0;
        ASSERT_TRUE(WriteWaveFile(&stop, take, sound, 0, sound.GetValues()));
        device->SetRecording(take);
    }

    bool DeviceWasOpened() const
    {
        // The device logs each call by name, so one "Open" entry means a play or recording got as
        // far as the device.
        return std::count(device->Log().begin(), device->Log().end(), "Open") > 0;
    }

    // Members are destroyed in reverse order, so the player goes first, while the folder holding
    // its files and the window its units report to still exist.
    RecordingMessageService messages;
    FakeHost host;
    FakeWaveWindow window;
    TempFolder folder;
    FakeAudioDevice* device = nullptr;
    std::vector<uint64_t> reports;
    std::unique_ptr<TAudioPlayer> player;
};

// Copies the samples in [begin, end); the caller must keep end within the wave's data.
std::vector<int16_t> SamplesBetween(const Wave* wave, int32_t begin, int32_t end)
{
    return std::vector<int16_t>(wave->getData() + begin, wave->getData() + end);
}

} // namespace

TEST_F(AudioPlayerTest, TheTemporaryFilesHaveTheirNamesInTheFolder)
{
    // Both names are fixed and lie inside the folder given to the player; with a device and a
    // usable folder, play and record are on.
    EXPECT_EQ(player->GetPlayFileName(), folder.File("qbtempplaywave.wav"));
    EXPECT_EQ(player->GetRecordFileName(), folder.File("qbtemprecwave.wav"));
    EXPECT_TRUE(player->PlayRecordEnabled());
}

TEST_F(AudioPlayerTest, AnEmptySelectionPlaysTheWholeWaveASelectionOnlyItself)
{
    // An empty selection plays all 1000 values; after SetSelection(100, 300) only the 200 values
    // from 100 up to 300 are played.
    auto unit = Unit(RampSound(1000));
    player->FilePlay(false, unit.get());
    SoundPtr played = ReadWave(player->GetPlayFileName());
    ASSERT_TRUE(played);
    EXPECT_EQ(SamplesBetween(played->GetLeftWave(), 0, played->GetValues()), SamplesBetween(unit->GetSound()->GetLeftWave(), 0, 1000));
    EXPECT_EQ(device->OpenedFile(), player->GetPlayFileName());
    EXPECT_EQ(device->Mode(), AudioMode::Playing);
    EXPECT_EQ(Marks(), "Play");

    unit->SetSelection(100, 300);
    player->FilePlay(false, unit.get());
    played = ReadWave(player->GetPlayFileName());
    ASSERT_TRUE(played);
    EXPECT_EQ(SamplesBetween(played->GetLeftWave(), 0, played->GetValues()),
              SamplesBetween(unit->GetSound()->GetLeftWave(), 100, 300));
}

TEST_F(AudioPlayerTest, NothingToPlayInAnEmptyWaveOrWithoutAWave)
{
    // An empty wave and a null unit are both refused quietly: no device call, no mark and no box.
    auto empty = EmptyUnit(TWaveFileProps(1, 22050, 2));
    player->FilePlay(false, empty.get());
    player->FilePlay(true, nullptr);
    EXPECT_FALSE(DeviceWasOpened());
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(AudioPlayerTest, APlayFileThatCannotBeWrittenPlaysNothing)
{
    // A folder with the play file's name stops the file from being written.
    std::filesystem::create_directories(player->GetPlayFileName()); // a folder in its place
    auto unit = Unit(RampSound(100));
    player->FilePlay(false, unit.get());
    EXPECT_FALSE(DeviceWasOpened());
    EXPECT_EQ(Marks(), "");
    ASSERT_EQ(messages.Count(), 1u); // the writer's own
    EXPECT_EQ(messages.Last().caption, "FileError");
}

// A second play cuts the first: the first one's end report comes after the
// second began and must not end it.
TEST_F(AudioPlayerTest, AStaleEndReportDoesNotStopTheNewerPlay)
{
    // Starting the second play ends the first, and that ending queues exactly one report.
    auto unit = Unit(RampSound(1000));
    player->FilePlay(false, unit.get());
    player->FilePlay(true, unit.get());
    ASSERT_EQ(reports.size(), 1u); // the end of the first play
    DeliverReports();
    EXPECT_EQ(Marks(), "PlayMax");
    EXPECT_EQ(device->Mode(), AudioMode::Playing);

    // The same after a pause and a stop.
    player->PausePlayer();
    player->StopPlayer();
    player->PausePlayer(); // disarm
    // After the stop, the Pause below disarms, so this play starts at once; the reports delivered
    // next are from before it and leave it running.
    player->FilePlay(false, unit.get());
    DeliverReports();
    EXPECT_EQ(Marks(), "Play");

    // FinishPlay ends the running play on the device; its report is current, so delivering it
    // clears the marks and closes the device.
    device->FinishPlay();
    DeliverReports();
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
    // A report that arrives twice, or for nothing, changes nothing.
    player->PlayerNotify(device->RunningPlay());
    player->PlayerNotify(12345);
    EXPECT_EQ(Marks(), "");
}

TEST_F(AudioPlayerTest, PlayMaximalPlaysALouderCopyAndLeavesTheWaveAlone)
{
    StopFlag stop = 0;
    RefPtr<Wave> quiet = NewWave(&stop, 2000);
    // Values run from -100 to 99 and repeat, so the peak is 100; a maximal play has to raise it to
    // at least 32000.
    for (int32_t i = 0; i < 2000; ++i)
        quiet->getData()[i] = static_cast<int16_t>(i % 200 - 100);
    auto unit = Unit(std::make_shared<MonoSound>(quiet, 22050, 2));
    const Sound* sound = unit->GetSound().get();
    const bool changed = unit->IsWaveChanged();

    player->FilePlay(true, unit.get());
    const SoundPtr played = ReadWave(player->GetPlayFileName());
    ASSERT_TRUE(played);
    ASSERT_EQ(played->GetValues(), 2000);
    const int16_t* data = played->GetLeftWave()->getData();
    const int peak = std::abs(*std::max_element(data, data + 2000, [](int a, int b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GE(peak, 32000);
    EXPECT_EQ(Marks(), "PlayMax");
    // The unit keeps the same sound object, its first samples are still -100, -99, -98, and its
    // changed flag is unaltered, so only the copy was scaled.
    EXPECT_EQ(unit->GetSound().get(), sound);
    EXPECT_EQ(SamplesBetween(sound->GetLeftWave(), 0, 3), (std::vector<int16_t>{-100, -99, -98}));
    EXPECT_EQ(unit->IsWaveChanged(), changed);
}

TEST_F(AudioPlayerTest, PlayMaximalWithoutMemoryPlaysNothingAndGoesOn)
{
    auto unit = Unit(RampSound(1000));
    // One allocation fails during the maximal play: the player shows a "System Error" box and
    // plays nothing. The hook is reset before the next checks, so the second attempt shows that no
    // state was left behind.
    AllocationHook::FailNext(1);
    player->FilePlay(true, unit.get());
    AllocationHook::Reset();
    EXPECT_FALSE(DeviceWasOpened());
    EXPECT_EQ(Marks(), "");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "System Error");

    player->FilePlay(true, unit.get());
    EXPECT_EQ(Marks(), "PlayMax");
}

TEST_F(AudioPlayerTest, PauseArmsHoldsResumesAndSurvivesAStop)
{
    auto unit = Unit(RampSound(1000));
    // Pressed while nothing plays, Pause is armed: the next play only opens.
    player->PausePlayer();
    EXPECT_EQ(Marks(), "Pause");
    player->FilePlay(false, unit.get());
    EXPECT_EQ(Marks(), "Play Pause");
    EXPECT_TRUE(player->PendingPlay());
    // Stopped here means the device was opened but not started.
    EXPECT_EQ(device->Mode(), AudioMode::Stopped);
    // The next Pause starts it and is unchecked.
    player->PausePlayer();
    EXPECT_EQ(Marks(), "Play");
    EXPECT_EQ(device->Mode(), AudioMode::Playing);
    EXPECT_FALSE(player->IsPaused());

    // Pause holds a play; the held play's end report is stale.
    player->PausePlayer();
    EXPECT_EQ(Marks(), "Play Pause");
    EXPECT_EQ(device->Mode(), AudioMode::Paused);
    // The reports delivered here come from plays before the hold and must not end the held play.
    DeliverReports();
    EXPECT_EQ(Marks(), "Play Pause");
    // Pause again goes on from there.
    player->PausePlayer();
    EXPECT_EQ(Marks(), "Play");
    EXPECT_EQ(device->Mode(), AudioMode::Playing);

    // Stopping a held play leaves the pause armed.
    player->PausePlayer();
    player->StopPlayer();
    EXPECT_EQ(Marks(), "Pause");
    EXPECT_TRUE(player->IsPaused());
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
    // Pressed again while nothing plays, it is disarmed.
    player->PausePlayer();
    EXPECT_EQ(Marks(), "");
    EXPECT_FALSE(player->IsPaused());
}

TEST_F(AudioPlayerTest, RecordingGoesOnlyIntoAnEmptyWaveInItsFormat)
{
    // A wave that already has samples, and a null unit, are refused before the device is touched.
    auto full = Unit(RampSound(10));
    player->RecordIntoWave(full.get());
    player->RecordIntoWave(nullptr);
    EXPECT_FALSE(DeviceWasOpened());
    EXPECT_EQ(Marks(), "");

    auto empty = EmptyUnit(TWaveFileProps(2, 22050, 1));
    player->RecordIntoWave(empty.get());
    EXPECT_EQ(Marks(), "Record");
    EXPECT_EQ(device->Mode(), AudioMode::Recording);
    EXPECT_EQ(player->RecordTarget(), empty.get());
    // The device was opened on an empty file of the wave's format.
    EXPECT_EQ(device->OpenedFile(), player->GetRecordFileName());
    const SoundPtr format = ReadWave(player->GetRecordFileName());
    ASSERT_TRUE(format);
    EXPECT_EQ(format->GetValues(), 0);
    EXPECT_EQ(format->channels, 2);
    EXPECT_EQ(format->sampleFreq, 22050);
    EXPECT_EQ(format->bytesPerSample, 1);

    // Record pressed again stops and puts the recording into the wave.
    const SoundPtr take = RampSound(500, 22050, 2);
    // The take is given one byte per sample, so it already matches the target's format of 2
    // channels, 22050 and 1 byte.
    take->bytesPerSample = 1;
    DeviceHears(*take);
    player->RecordIntoWave(empty.get());
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(player->RecordTarget(), nullptr);
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
    ASSERT_EQ(empty->GetValues(), 500);
    EXPECT_EQ(empty->GetMonoStereo(), 2);
    const SoundPtr expected = ReadWave(folder.File("take.wav"));
    EXPECT_EQ(SamplesBetween(empty->GetSound()->GetRightWave(), 0, 500), SamplesBetween(expected->GetRightWave(), 0, 500));
    EXPECT_TRUE(empty->IsChanged());
    // The window was told of the new sound exactly once.
    EXPECT_EQ(window.soundChanged, 1);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(AudioPlayerTest, ARecordingInAnotherFormatIsConvertedToTheWaves)
{
    auto empty = EmptyUnit(TWaveFileProps(2, 22050, 2));
    player->RecordIntoWave(empty.get());
    // 300 mono values at 11025 become stereo at 22050; doubling the rate gives about 600 values,
    // and the tolerance of 2 allows for how the ends are resampled.
    DeviceHears(*RampSound(300, 11025, 1));
    player->StopPlayer();
    EXPECT_EQ(empty->GetMonoStereo(), 2);
    EXPECT_EQ(empty->GetSampleFreq(), 22050u);
    EXPECT_EQ(empty->GetBytesPSample(), 2);
    EXPECT_NEAR(empty->GetValues(), 600, 2);
    EXPECT_TRUE(empty->IsChanged());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(AudioPlayerTest, AFailedRecordingUnchecksRecordAndLeavesTheWaveEmpty)
{
    struct Case {
        const char* name;
        std::function<void(AudioPlayerTest&)> arrange;
        std::string message;
        std::string caption;
    };
    // Taken before the cases because the expected read error names this file.
    const std::string recordFile = player->GetRecordFileName();
    const std::vector<Case> cases = {
        {"read back fails",
         [](AudioPlayerTest& t) {
             WriteWholeFile(t.folder.File("take.wav"), "not a wave");
             t.device->SetRecording(t.folder.File("take.wav"));
         },
         "Cannot read the file: \"" + recordFile + "\", \"RIFF\" not found.", "File Error"},
        {"save fails", [](AudioPlayerTest& t) { t.device->SetSaveFails(true); },
         "Cannot save the recording: The device could not save.", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        auto empty = EmptyUnit(TWaveFileProps(1, 11025, 2));
        player->RecordIntoWave(empty.get());
        // Each case breaks the recording after it has started, so the failure only shows when the
        // stop saves and reads back.
        c.arrange(*this);
        player->StopPlayer();
        EXPECT_EQ(Marks(), "");
        EXPECT_EQ(player->RecordTarget(), nullptr);
        EXPECT_EQ(empty->GetValues(), 0);
        EXPECT_FALSE(empty->IsChanged());
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().text, c.message);
        EXPECT_EQ(messages.Last().caption, c.caption);
        // Cleared after each case so the save failure does not carry into the next one.
        device->SetSaveFails(false);
    }
}

TEST_F(AudioPlayerTest, TheRecordedWaveClosingStopsTheDeviceAndDropsTheRecording)
{
    auto empty = EmptyUnit(TWaveFileProps(1, 11025, 2));
    player->RecordIntoWave(empty.get());
    DeviceHears(*RampSound(100, 11025, 1));
    // Closing with no unit, or closing a unit that is not the record target, leaves the recording
    // running.
    player->UnitClosing(nullptr);
    player->UnitClosing(Unit(RampSound(3)).get()); // another document: nothing
    EXPECT_EQ(device->Mode(), AudioMode::Recording);

    player->UnitClosing(empty.get());
    // The unit is destroyed before the checks below, so they also show that the player no longer
    // touches it.
    empty.reset();
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(player->RecordTarget(), nullptr);
    player->StopPlayer();
    player->RecordIntoWave(nullptr);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(AudioPlayerTest, APlayDuringARecordingKeepsTheRecordingFirst)
{
    auto empty = EmptyUnit(TWaveFileProps(1, 11025, 2));
    auto other = Unit(RampSound(50, 11025, 1));
    player->RecordIntoWave(empty.get());
    DeviceHears(*RampSound(100, 11025, 1));
    // The recording is stopped and saved into its wave (100 values) before the play opens the
    // device on the play file.
    player->FilePlay(false, other.get());
    EXPECT_EQ(empty->GetValues(), 100);
    EXPECT_EQ(Marks(), "Play");
    EXPECT_EQ(device->OpenedFile(), player->GetPlayFileName());

    // And a recording started during a play ends that play.
    auto second = EmptyUnit(TWaveFileProps(1, 11025, 2));
    player->RecordIntoWave(second.get());
    // The play that the recording ended reports afterwards, and that report must leave the
    // recording running.
    DeliverReports();
    EXPECT_EQ(Marks(), "Record");
}

TEST_F(AudioPlayerTest, AnArmedPauseHoldsARecordingUntilPauseAndStopDropsIt)
{
    auto empty = EmptyUnit(TWaveFileProps(1, 11025, 2));
    player->PausePlayer();
    // With Pause armed, the recording only opens the device and waits; the next Pause starts it.
    player->RecordIntoWave(empty.get());
    EXPECT_TRUE(player->PendingRecord());
    EXPECT_EQ(Marks(), "Pause Record");
    EXPECT_EQ(device->Mode(), AudioMode::Stopped);
    player->PausePlayer();
    EXPECT_FALSE(player->PendingRecord());
    EXPECT_EQ(Marks(), "Record");
    EXPECT_EQ(device->Mode(), AudioMode::Recording);
    // Pause does not hold a running recording (its action is off then).
    player->PausePlayer();
    EXPECT_EQ(device->Mode(), AudioMode::Recording);
    player->StopPlayer();

    // A recording that waits and is stopped never started: nothing is kept.
    auto second = EmptyUnit(TWaveFileProps(1, 11025, 2));
    player->PausePlayer();
    player->RecordIntoWave(second.get());
    // A waiting recording that is stopped puts nothing into its wave and leaves Pause armed.
    player->StopPlayer();
    EXPECT_EQ(Marks(), "Pause");
    EXPECT_EQ(player->RecordTarget(), nullptr);
    EXPECT_EQ(second->GetValues(), 0);
}

TEST_F(AudioPlayerTest, ADeviceThatRefusesToStartGivesItsReason)
{
    auto unit = Unit(RampSound(100));
    auto empty = EmptyUnit(TWaveFileProps(1, 11025, 2));
    // Every start fails, so the play and the recording each give one box, in call order, with the
    // device's reason after their own text.
    device->SetStartFails(true);
    player->FilePlay(false, unit.get());
    player->RecordIntoWave(empty.get());
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(device->Mode(), AudioMode::NotReady);
    EXPECT_EQ(player->RecordTarget(), nullptr);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.All()[0].text, "Cannot play the sound: The device refused to start.");
    EXPECT_EQ(messages.All()[1].text, "Cannot record: The device refused to start.");
}

namespace {

// A player whose device is not there.
struct AudioPlayerWithoutDevice : ::testing::Test {
    RecordingMessageService messages;
    TempFolder folder;
    FakeHost host;
    // Constructed with false, the device reports itself absent. owned is declared before device
    // and player, so the raw pointer is taken before the player receives ownership.
    std::unique_ptr<FakeAudioDevice> owned = std::make_unique<FakeAudioDevice>(false);
    FakeAudioDevice* device = owned.get();
    TAudioPlayer player{std::move(owned), folder.Path().string()};
};

} // namespace

// Every refusal says why in the status bar; the box comes once in the run.
TEST_F(AudioPlayerWithoutDevice, EveryPlayOrRecordingSaysWhyAndTheBoxComesOnce)
{
    std::vector<std::string> refusals;
    // The callback receives each refusal's reason, as a status bar would show it.
    player.SetRefused([&refusals](const std::string& reason) { refusals.push_back(reason); });
    const std::string noDevice = "There is no audio device: playing and recording are off.";
    EXPECT_FALSE(player.PlayRecordEnabled());
    EXPECT_EQ(player.OffReason(), noDevice);
    EXPECT_EQ(messages.Count(), 0u); // nothing at start

    TUnitWave unit(RampSound(100), "Wave 1", "");
    TUnitWave empty(TWaveFileProps(1, 11025, 2), "Wave 2", "");
    player.FilePlay(false, &unit);
    player.PlaySound(*unit.GetSound(), true);
    player.RecordIntoWave(&empty);
    player.PausePlayer();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, noDevice);
    // All four calls were refused with the same reason, but the box came only at the first.
    EXPECT_EQ(refusals, std::vector<std::string>(4, noDevice));
    // Nothing was asked of the device, nor was it looked for again.
    EXPECT_TRUE(device->Log().empty());
    EXPECT_EQ(player.Marks(), TTransportMarks{});

    // The same without any device at all.
    TAudioPlayer none(nullptr, folder.Path().string());
    EXPECT_FALSE(none.PlayRecordEnabled());
    EXPECT_EQ(none.OffReason(), noDevice);
}

// Asked by the user, the player looks for a device connected since the start
// and plays on it without a word; a play the program asks for (a note played
// as it is entered) does not look, which takes a moment.
TEST_F(AudioPlayerWithoutDevice, ADeviceConnectedLaterIsFoundWhenTheUserAsks)
{
    int refusals = 0;
    player.SetRefused([&refusals](const std::string&) { ++refusals; });
    TUnitWave unit(RampSound(100), "Wave 1", "");

    // The first look finds nothing and logs one rescan; ConnectAtRescan then lets the next rescan
    // find the device.
    EXPECT_FALSE(player.LookForDevice());
    EXPECT_EQ(device->Log(), std::vector<std::string>{"Rescan"});
    device->ConnectAtRescan();
    // Passing false here, the program's own play does not rescan: the log is unchanged and the
    // play is refused once.
    player.PlaySound(*unit.GetSound(), false);
    EXPECT_EQ(device->Log(), std::vector<std::string>{"Rescan"});
    EXPECT_EQ(refusals, 1);

    // The user's look finds the device and turns play and record on, so the next play runs with no
    // new box or refusal.
    EXPECT_TRUE(player.LookForDevice());
    player.FilePlay(false, &unit);
    EXPECT_TRUE(player.PlayRecordEnabled());
    EXPECT_EQ(player.OffReason(), "");
    EXPECT_EQ(device->Mode(), AudioMode::Playing);
    EXPECT_TRUE(player.Marks().play);
    EXPECT_EQ(messages.Count(), 1u); // the one refusal's
    EXPECT_EQ(refusals, 1);
}

TEST(AudioPlayerWithoutFolder, AFolderThatCannotBeMadeTurnsPlayAndRecordOff)
{
    RecordingMessageService messages;
    TempFolder folder;
    // A regular file where a folder is needed means the temporary folder cannot be made below it.
    WriteWholeFile(folder.File("file"), "x");
    const std::string unusable = folder.File("file") + "/temp";
    TAudioPlayer player(std::make_unique<FakeAudioDevice>(), unusable);
    std::vector<std::string> refusals;
    player.SetRefused([&refusals](const std::string& reason) { refusals.push_back(reason); });
    // The player shows the failure in a box once, while it is being constructed, and keeps the
    // same text as its reason for being off.
    EXPECT_FALSE(player.PlayRecordEnabled());
    const std::string why = "Could not create directory \"" + unusable + "\". Play and Record disabled";
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, why);
    EXPECT_EQ(player.OffReason(), why);
    // Said in a box at start; a play asked for says it in the status bar.
    player.PlaySound(*RampSound(10), false);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(refusals, std::vector<std::string>{why});
}
