/*
 * Tests that UpdateCommandStates turns a TCommandSnapshot of the active window into the enabled,
 * visible and checked flags of the actions and the shown menu parts held in TCommandStates. Most
 * tests build a snapshot with WaveSnapshot, change a field or two, and read the result through
 * After, which starts from a fresh TCommandStates. Other tests keep one TCommandStates across
 * several calls, because the update also reads what is already in it: the checked Record flag that
 * the audio player sets, the enabled flags left by an earlier call, and lastKind, which decides
 * whether menus are rebuilt.
 */
#include "shell/CommandStates.h"
#include "shell/DocumentKind.h"
#include "wave/document/UnitWave.h"
#include "wave/document/WaveCommandState.h"
#include "wave/document/WaveFileProps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using A = ActionId;
using M = MenuPart;

// A snapshot of one wave window with a usable player, where hasContent follows values:
// WaveSnapshot(0) is an empty wave and WaveSnapshot(10) one with content. Channels keep the
// snapshot's default, which ChannelsChooseBalanceOrMixAndSplit shows is not treated as mono.
TCommandSnapshot WaveSnapshot(int64_t values)
{
    TCommandSnapshot snap;
    snap.kind = documentKindWave;
    snap.documentWindows = 1;
    snap.playerUsable = true;
    snap.wave.values = values;
    snap.wave.hasContent = values > 0;
    return snap;
}

// Each call updates a new TCommandStates, so lastKind, checked flags and the rebuild count from
// earlier updates cannot affect the result.
TCommandStates After(const TCommandSnapshot& snap)
{
    TCommandStates states;
    UpdateCommandStates(states, snap);
    return states;
}

} // namespace

// With no window, every menu part except the view items must end up hidden, and document commands
// go off while commands that need no document stay on.
TEST(CommandStates, FirstUpdateWithoutWindowHidesEveryKindMenu)
{
    TCommandStates states;
    EXPECT_TRUE(states.Shown(M::MenuFactory)); // the form shows it until the first update
    UpdateCommandStates(states, TCommandSnapshot{});
    EXPECT_EQ(states.lastKind, documentKindNone);
    for (int i = 0; i < MenuPartCount; ++i) {
        MenuPart part = static_cast<MenuPart>(i);
        // The view items from MenuItemViewWave to MenuItemDialMusic are skipped because an update
        // without a window leaves them as they were, as the end of
        // MenusAreRebuiltOnlyWhenTheKindChanges shows.
        bool viewItem = part >= M::MenuItemViewWave && part <= M::MenuItemDialMusic;
        if (!viewItem) {
            EXPECT_FALSE(states.Shown(part)) << i;
        }
    }
    for (ActionId id : {A::FileRecord, A::FileSave, A::FileSaveAs, A::FileProperties, A::DuplicateWave, A::FileClose,
                        A::DuplicatePlay, A::Volume, A::EditPaste, A::SntRunCrWnd, A::ProjectClose})
        EXPECT_FALSE(states[id].enabled) << ActionInfo(id).name;
    // For the duplicate commands visibility is what changes: without a window of their kind they
    // are hidden, not just greyed out.
    EXPECT_FALSE(states[A::DuplicateMuz].visible);
    // These commands need no open document, so they stay enabled even after the no-window update.
    for (ActionId id : {A::MoveH, A::SelectWave, A::FileNewWave, A::ProjectOpen, A::HelpAbout, A::WaveRunSountory})
        EXPECT_TRUE(states[id].enabled) << ActionInfo(id).name;
}

// An empty wave can be recorded into or generated into, but no command that reads samples is on.
TEST(CommandStates, EmptyWaveRecordsButDoesNotPlay)
{
    TCommandStates states = After(WaveSnapshot(0));
    EXPECT_TRUE(states[A::FileRecord].enabled);
    EXPECT_FALSE(states[A::FilePlay].enabled);
    EXPECT_FALSE(states[A::FilePlayMax].enabled);
    EXPECT_FALSE(states[A::FileSaveAs].enabled);
    EXPECT_FALSE(states[A::Length].enabled);
    EXPECT_FALSE(states[A::EditPaste].enabled);
    for (ActionId id : {A::EditDelete, A::EditCopy, A::Reverse, A::FilterLow, A::Volume, A::Balance})
        EXPECT_FALSE(states[id].enabled) << ActionInfo(id).name;
    for (ActionId id : {A::MakeSilence, A::MakeSinus, A::MakeMFreq, A::ViewWave, A::ViewVold, A::DuplicateWave,
                        A::FileClose})
        EXPECT_TRUE(states[id].enabled) << ActionInfo(id).name;

    // A clipboard alone is enough for Paste and Mix into an empty wave, but Swap stays off.
    TCommandSnapshot withClipboard = WaveSnapshot(0);
    withClipboard.clipboard = true;
    states = After(withClipboard);
    EXPECT_TRUE(states[A::EditPaste].enabled);
    EXPECT_TRUE(states[A::EditMix].enabled);
    EXPECT_FALSE(states[A::EditSwap].enabled);

    // hasContent is set by hand because WaveSnapshot(0) derived it as false. Drawing then counts
    // as content for Save As and Length, yet it still blocks the generators and Volume.
    TCommandSnapshot drawing = WaveSnapshot(0);
    drawing.wave.drawing = true;
    drawing.wave.hasContent = true;
    states = After(drawing);
    EXPECT_TRUE(states[A::FileSaveAs].enabled);
    EXPECT_TRUE(states[A::Length].enabled);
    EXPECT_FALSE(states[A::MakeSinus].enabled);
    EXPECT_FALSE(states[A::Volume].enabled); // no drawn points yet
}

// Each case sets a selection in a 100-value wave. SplitH is on only when begin is above 0 and end
// is below 100: {0, 50} and {10, 100} leave it off, while {10, 50} and the empty {30, 30} turn it
// on. Trim needs begin and end to differ, so {0, 0} and {30, 30} leave it off.
TEST(CommandStates, SelectionsAtTheEnds)
{
    struct Case {
        int64_t begin, end;
        bool splitH, trim;
    };
    const Case cases[] = {
        {0, 0, false, false},   {0, 50, false, true},   {10, 100, false, true},
        {10, 50, true, true},   {30, 30, true, false},  {0, 100, false, true},
    };
    for (const Case& c : cases) {
        TCommandSnapshot snap = WaveSnapshot(100);
        snap.wave.selectBegin = c.begin;
        snap.wave.selectEnd = c.end;
        TCommandStates states = After(snap);
        EXPECT_EQ(states[A::SplitH].enabled, c.splitH) << c.begin << ".." << c.end;
        EXPECT_EQ(states[A::EditTrim].enabled, c.trim) << c.begin << ".." << c.end;
    }
}

// Setting channels to 1 enables Balance. The default channel count of WaveSnapshot enables
// MixLeftRight and SplitV instead.
TEST(CommandStates, ChannelsChooseBalanceOrMixAndSplit)
{
    TCommandSnapshot mono = WaveSnapshot(10);
    mono.wave.channels = 1;
    TCommandStates states = After(mono);
    EXPECT_TRUE(states[A::Balance].enabled);
    EXPECT_FALSE(states[A::MixLeftRight].enabled);
    EXPECT_FALSE(states[A::SplitV].enabled);
    states = After(WaveSnapshot(10));
    EXPECT_FALSE(states[A::Balance].enabled);
    EXPECT_TRUE(states[A::MixLeftRight].enabled);
    EXPECT_TRUE(states[A::SplitV].enabled);
}

// Here zoomMode 2 checks ZoomIn, showKind 1 checks ViewVold instead of ViewWave, and the two true
// dialogVisible flags check SelectWave and EditNameAction.
TEST(CommandStates, ChecksFollowTheWindow)
{
    TCommandSnapshot snap = WaveSnapshot(10);
    snap.wave.zoomMode = 2;
    snap.wave.showKind = 1;
    snap.dialogVisible = {true, false, false, true};
    TCommandStates states = After(snap);
    EXPECT_TRUE(states[A::ZoomIn].checked);
    EXPECT_FALSE(states[A::ViewWave].checked);
    EXPECT_TRUE(states[A::ViewVold].checked);
    EXPECT_TRUE(states[A::SelectWave].checked);
    EXPECT_TRUE(states[A::EditNameAction].checked);
}

// menuRebuilds goes up once for each change of kind and stays the same when a snapshot of the same
// kind is repeated.
TEST(CommandStates, MenusAreRebuiltOnlyWhenTheKindChanges)
{
    TCommandStates states;
    TCommandSnapshot wave = WaveSnapshot(10);
    TCommandSnapshot music;
    music.kind = documentKindMusic;
    UpdateCommandStates(states, wave);
    EXPECT_EQ(states.menuRebuilds, 1);
    EXPECT_TRUE(states.Shown(M::MenuEffects));
    EXPECT_EQ(states.toolbarTop[static_cast<int>(M::ToolBarWave3)], 102);
    UpdateCommandStates(states, wave);
    EXPECT_EQ(states.menuRebuilds, 1);
    UpdateCommandStates(states, music);
    EXPECT_EQ(states.menuRebuilds, 2);
    EXPECT_FALSE(states.Shown(M::MenuEffects));
    EXPECT_TRUE(states.Shown(M::MenuMusic));
    EXPECT_FALSE(states.Shown(M::MenuItemViewWave));
    EXPECT_TRUE(states.Shown(M::MenuItemDialMusic));
    UpdateCommandStates(states, wave);
    EXPECT_EQ(states.menuRebuilds, 3);
    // Two updates without a window add only one rebuild, because after the first one lastKind is
    // already documentKindNone.
    UpdateCommandStates(states, TCommandSnapshot{});
    UpdateCommandStates(states, TCommandSnapshot{});
    EXPECT_EQ(states.menuRebuilds, 4);
    EXPECT_TRUE(states.Shown(M::MenuItemViewWave)); // unchanged with no window
}

// Stop and Pause depend on the checked flag of FileRecord in the same states object, which the
// player sets. That is why this test keeps one TCommandStates across the calls.
TEST(CommandStates, CommonRules)
{
    TCommandStates states;
    TCommandSnapshot snap = WaveSnapshot(10);
    UpdateCommandStates(states, snap);
    EXPECT_FALSE(states[A::FileStop].enabled);
    EXPECT_TRUE(states[A::FilePause].enabled);
    EXPECT_FALSE(states[A::Undo].enabled);

    states[A::FileRecord].checked = true; // the audio player marks what runs
    UpdateCommandStates(states, snap);
    EXPECT_TRUE(states[A::FileStop].enabled);
    EXPECT_FALSE(states[A::FilePause].enabled);
    // pendingRecord brings Pause back even though Record stays checked. undoUsable enables Undo
    // and DeleteUndo, and projectOpen enables ProjectExport.
    snap.pendingRecord = true;
    snap.undoUsable = true;
    snap.projectOpen = true;
    UpdateCommandStates(states, snap);
    EXPECT_TRUE(states[A::FilePause].enabled);
    EXPECT_TRUE(states[A::Undo].enabled);
    EXPECT_TRUE(states[A::DeleteUndo].enabled);
    EXPECT_TRUE(states[A::ProjectExport].enabled);
}

TEST(CommandStates, OtherKindsOfferTheirDuplicateAndRules)
{
    TCommandSnapshot factory;
    factory.kind = documentKindFactory;
    // Of the eight factory kinds tried, only 0 and 4 enable SntRunCrWnd.
    for (int kind = 0; kind < 8; ++kind) {
        factory.factory.factoryKind = kind;
        EXPECT_EQ(After(factory)[A::SntRunCrWnd].enabled, kind == 0 || kind == 4) << kind;
    }
    // After the loop, factoryKind is still 7, so these checks run on a factory for which
    // SntRunCrWnd is off.
    TCommandStates states = After(factory);
    EXPECT_TRUE(states[A::DuplicateFact].visible);
    EXPECT_FALSE(states[A::DuplicateWave].visible);
    EXPECT_TRUE(states[A::SntModeDrag].checked);
    EXPECT_FALSE(states[A::FilePlay].enabled);

    TCommandSnapshot players;
    players.kind = documentKindPlayers;
    players.players.modifiedOrNew = true;
    states = After(players);
    EXPECT_TRUE(states[A::DuplicatePlay].enabled);
    EXPECT_TRUE(states[A::FileSave].enabled);
    EXPECT_FALSE(states[A::FileRevert].enabled);
    // Nothing to show as properties of a player set.
    EXPECT_FALSE(states[A::FileProperties].enabled);
    // Revert needs a change and also a file name to go back to; modifiedOrNew alone enables only
    // Save.
    players.players.hasFileName = true;
    EXPECT_TRUE(After(players)[A::FileRevert].enabled);

    TCommandSnapshot music;
    music.kind = documentKindMusic;
    // Notes are indexed flags: index 2 enables and checks MusicNote4 and leaves MusicNote8 off. A
    // music window cannot record, but it can play with no samples at all.
    music.music.canNote[2] = true;
    music.music.noteChecked[2] = true;
    music.music.canArticulation[2] = true; // staccatissimo
    states = After(music);
    EXPECT_TRUE(states[A::MusicNote4].enabled);
    EXPECT_TRUE(states[A::MusicNote4].checked);
    EXPECT_FALSE(states[A::MusicNote8].enabled);
    EXPECT_TRUE(states[A::MusicStaccatissimo].enabled);
    EXPECT_FALSE(states[A::MusicStaccato].enabled);
    EXPECT_FALSE(states[A::FileRecord].enabled);
    EXPECT_TRUE(states[A::FilePlay].enabled);
}

// A value typed or picked into a field and not yet left is the document's
// change as much as a marked one: Save and Revert are on for it, whatever
// the document's own mark says.
TEST(CommandStates, AValueNotYetTakenCountsAsAChangeForSaveAndRevert)
{
    // The hasFileName flag of every kind is set, so one snapshot serves whichever kind the loop
    // picks. With no pending edit, Save and Revert stay off; editPending alone turns both on.
    for (unsigned char kind : {documentKindWave, documentKindMusic, documentKindFactory, documentKindPlayers}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TCommandSnapshot snap = WaveSnapshot(100);
        snap.kind = kind;
        snap.wave.hasFileName = snap.music.hasFileName = snap.factory.hasFileName = snap.players.hasFileName = true;
        TCommandStates states = After(snap);
        EXPECT_FALSE(states[A::FileSave].enabled);
        EXPECT_FALSE(states[A::FileRevert].enabled);
        snap.editPending = true;
        states = After(snap);
        EXPECT_TRUE(states[A::FileSave].enabled);
        EXPECT_TRUE(states[A::FileRevert].enabled);
    }
}

// Playing would cut a recording off: in every kind of window Play and Play
// Maximal are off then.
TEST(CommandStates, NoPlayWhileRecording)
{
    for (unsigned char kind : {documentKindWave, documentKindMusic}) {
        TCommandSnapshot snap = WaveSnapshot(10);
        snap.kind = kind;
        TCommandStates states = After(snap);
        EXPECT_TRUE(states[A::FilePlay].enabled) << int(kind);
        // Record is marked checked the way the player marks it, and then the same states are
        // updated again.
        states[A::FileRecord].checked = true;
        UpdateCommandStates(states, snap);
        EXPECT_FALSE(states[A::FilePlay].enabled) << int(kind);
        EXPECT_FALSE(states[A::FilePlayMax].enabled) << int(kind);
        EXPECT_TRUE(states[A::FileStop].enabled) << int(kind);
    }
}

// Without a device, what plays or records stays on where it would be on with
// one (used, it says why); Pause and Stop have nothing to act on.
TEST(CommandStates, WithoutADevicePlayAndRecordStayOnAndPauseAndStopOff)
{
    struct Case {
        const char* what;
        unsigned char kind;
        int32_t values;
        ActionId id;
        bool enabled;
    };
    const Case cases[] = {
        {"a wave's Play", documentKindWave, 10, A::FilePlay, true},
        {"a wave's Play Maximal", documentKindWave, 10, A::FilePlayMax, true},
        {"an empty wave's Record", documentKindWave, 0, A::FileRecord, true},
        {"a music's Play", documentKindMusic, 0, A::FilePlay, true},
        {"a music's Play Note", documentKindMusic, 0, A::MusicPlayNote, true},
        {"a wave's Pause", documentKindWave, 10, A::FilePause, false},
        {"a music's Pause", documentKindMusic, 0, A::FilePause, false},
        {"an empty wave's Stop", documentKindWave, 0, A::FileStop, false},
    };
    // Each case turns the player off but keeps everything else that would enable the command.
    // canPlayNote is set so that Play Note has a note, and music cases use 0 values because music
    // plays without samples.
    for (const Case& c : cases) {
        TCommandSnapshot snap = WaveSnapshot(c.values);
        snap.kind = c.kind;
        snap.music.canPlayNote = true;
        snap.playerUsable = false;
        EXPECT_EQ(After(snap)[c.id].enabled, c.enabled) << c.what;
    }
}

// In a music window, canPlayNote alone decides MusicPlayNote.
TEST(CommandStates, PlayNoteNeedsANote)
{
    TCommandSnapshot snap = WaveSnapshot(0);
    snap.kind = documentKindMusic;
    snap.music.canPlayNote = true;
    EXPECT_TRUE(After(snap)[A::MusicPlayNote].enabled);
    snap.music.canPlayNote = false;
    EXPECT_FALSE(After(snap)[A::MusicPlayNote].enabled);
}

// The wave state comes from a real TUnitWave through WaveCommandStateOf, not from a hand-built
// snapshot. This checks that a new, empty unit reports no values, one channel, no content, no
// change and no file name, and that the commands follow from those.
TEST(CommandStates, ANewEmptyWaveDocument)
{
    TUnitWave unit(TWaveFileProps(1, 22050, 2), "Wave 1", "");
    TCommandSnapshot snap;
    snap.kind = documentKindWave;
    snap.playerUsable = true;
    snap.wave = WaveCommandStateOf(unit);
    EXPECT_EQ(snap.wave.values, 0);
    EXPECT_EQ(snap.wave.channels, 1);
    EXPECT_FALSE(snap.wave.hasContent);
    EXPECT_FALSE(snap.wave.isChanged); // an empty wave asks no save question
    EXPECT_FALSE(snap.wave.hasFileName);
    TCommandStates states = After(snap);
    EXPECT_TRUE(states[A::FileRecord].enabled);
    EXPECT_FALSE(states[A::FilePlay].enabled);
    EXPECT_FALSE(states[A::FileSave].enabled);
    EXPECT_FALSE(states[A::SplitV].enabled);
}

TEST(CommandStates, LeavingTheLastWindowDisablesExactlyTheDocumentCommands)
{
    TCommandStates states;
    UpdateCommandStates(states, WaveSnapshot(10));
    // Every action is switched on by hand first, so the only actions found disabled afterwards are
    // the ones the no-window update itself turned off.
    for (TActionState& state : states.actions)
        state.enabled = true;
    UpdateCommandStates(states, TCommandSnapshot{}); // no window, no player, no undo, no project

    std::set<std::string> disabled;
    for (const TActionInfo& info : ActionCatalogue())
        if (!states[info.id].enabled)
            disabled.insert(info.name);
    // The comparison is exact, so an action added to or dropped from what the update disables
    // makes the two sets differ.
    const std::set<std::string> expected = {
        // the no-window update
        "FileProperties", "FileSave", "FileSaveAs", "FileRevert", "FilePlay", "FilePlayMax", "FileRecord",
        "DuplicateWave", "DuplicateMuz", "DuplicateFact", "DuplicatePlay",
        "EditDelete", "EditTrim", "EditClearClipboard", "EditSwap", "EditExtract", "EditMix", "EditCut", "EditCopy",
        "EditPaste", "NoZoom", "ZoomIn", "ViewWave", "ViewVold", "MergeH", "MergeV", "SplitV", "SplitH",
        "MakeSilence", "MakeLine", "MakeBlock", "MakeTriangle", "MakeSinus", "MakeNoise", "MakeMFreq", "DrawWaveLin",
        "DrawWave3G", "MaxVolume", "Volume", "Reverse", "MoveV", "Block", "RollOut", "Rotate", "RollIn", "Length",
        "Distort", "NormalizeVertically", "MixLeftRight", "Balance", "RndEcho", "PerEcho", "TempoPitch",
        "FilterBlock", "FilterLow", "FilterHigh", "FilterRes", "FilterNotch", "SntRunCrWnd",
        // the common rules without player, undo snapshot, project or active window
        "FileStop", "FilePause", "Undo", "DeleteUndo", "FileClose", "ProjectClose", "ProjectSave", "ProjectExport"};
    EXPECT_EQ(disabled, expected);
    // With no window, the duplicate commands are hidden as well as disabled.
    for (ActionId id : {A::DuplicateWave, A::DuplicateMuz, A::DuplicateFact, A::DuplicatePlay})
        EXPECT_FALSE(states[id].visible) << ActionInfo(id).name;
}
