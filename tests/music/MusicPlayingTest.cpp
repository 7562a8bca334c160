/*
 * Tests TMusicPlaying, the commands that play and generate a music unit, on a MusicTree fixture.
 * Two fakes install themselves as the command host and main form for the test's lifetime and put
 * the previous ones back when destroyed. RecordingHost records busy nesting, the lengths of played
 * sounds and each opened wave as a "prefix|suffix|values" string, while PlayingMainForm records
 * what a note plays. The tests check each command's result, the messages shown, and that the busy
 * depth is back to zero after both success and failure.
 */
#include "music/document/MusicPlaying.h"

#include "music/data/MusicGeneration.h"
#include "wave/MainFormAccess.h"
#include "tests/music/MusicTreeSupport.h"

namespace {

// The main window as the music's commands see it.
class RecordingHost : public MusicCommandHost {
public:
    // The previous host is restored on destruction, so fakes must be destroyed in reverse order;
    // copying is deleted so that no second object restores the same host again.
    RecordingHost() { previous = SetMusicCommandHost(this); }
    ~RecordingHost() override { SetMusicCommandHost(previous); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // depth tracks nesting and busyCalls the total. The tests expect depth 0 after every command,
    // so each BeginBusy needs its EndBusy even when the command fails.
    void BeginBusy() override { ++depth, ++busyCalls; }
    void EndBusy() override { --depth; }
    // Only the sample count is kept, so the tests compare sound lengths, never sample data.
    void PlaySound(const Sound& sound) override { played.push_back(sound.GetValues()); }
    void OpenWave(SoundPtr sound, const std::string& prefix, const std::string& suffix) override
    {
        opened.push_back(prefix + "|" + suffix + "|" + std::to_string(sound->GetValues()));
    }

    int depth = 0;
    int busyCalls = 0;
    std::vector<int32_t> played;
    std::vector<std::string> opened;

private:
    MusicCommandHost* previous;
};

// The main window's player as a note's play reaches it.
class PlayingMainForm : public MainFormAccess {
public:
    PlayingMainForm() { previous = SetMainFormAccess(this); }
    ~PlayingMainForm() override { SetMainFormAccess(previous); }
    PlayingMainForm(const PlayingMainForm&) = delete;
    PlayingMainForm& operator=(const PlayingMainForm&) = delete;
    void PlaySound(const Sound& sound, bool) override { played.push_back(sound.GetValues()); }
    std::vector<int32_t> played;

private:
    MainFormAccess* previous;
};

// host and form are declared before playing, so they are installed before it is built and removed
// only after it is destroyed.
struct MusicPlaying : MusicTree {
    RecordingHost host;
    PlayingMainForm form;
    TMusicPlaying playing{unit};

    MusicPlaying()
    {
        // With tempo 1.0 a note's bar position reads as its start in seconds. With a sound length
        // of 0.1, a note at 0.5 ends at 0.6 s.
        SetTempo(1.0);
        players.soundLength = 0.1;
    }
    // GetSymbols() gives the bar's leading symbol, which cannot be played. The cast holds only
    // while the symbol after it is a note, as in bars built here.
    TMuzNote* FirstNote(TSinglePartMuz* bar) { return static_cast<TMuzNote*>(bar->GetSymbols()->GetNext()); }
};

} // namespace

TEST_F(MusicPlaying, PlayNoteIsForASelectedNoteAndShowsWhyItCannotSound)
{
    TSinglePartMuz* bar = nullptr;
    SetRoot(BarWithNotes({0.0}, &bar));
    Rest(bar, 0.25);
    EXPECT_FALSE(playing.CanPlayNoteExecute());
    unit.SetSelMuzSymbol(bar->GetMuzBar());
    EXPECT_FALSE(playing.CanPlayNoteExecute());
    unit.SetSelMuzSymbol(bar->GetSymbols());
    EXPECT_FALSE(playing.CanPlayNoteExecute());
    TMuzNote* note = FirstNote(bar);
    unit.SetSelMuzSymbol(note);
    ASSERT_TRUE(playing.CanPlayNoteExecute());

    // This sounds on the main form's player, not through the command host.
    playing.PlayNoteExecute();
    EXPECT_EQ(form.played.size(), 1u);
    EXPECT_EQ(messages.Count(), 0u);

    note->GetNoteGroup()->SetPlayer("missing");
    playing.PlayNoteExecute();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().caption, "Error");
    EXPECT_NE(messages.Last().text.find("missing"), std::string::npos);
    // Auto-play stays silent.
    unit.SetAutoPlay(true);
    // Auto-play of the note whose player is missing adds no second message.
    note->AutoPlay(unit);
    EXPECT_EQ(messages.Count(), 1u);

    note->GetNoteGroup()->SetPlayer("P");
    // The fake players fail on the note at position 0.0. The error is prefixed with the player's
    // name, and nothing further is played.
    players.failAtPosition = 0.0;
    playing.PlayNoteExecute();
    EXPECT_EQ(messages.Last().text, "in Player \"P\": broken");
    EXPECT_EQ(form.played.size(), 1u);
    EXPECT_EQ(host.depth, 0);
}

TEST_F(MusicPlaying, GeneratingFindsTheNeededPlayersFirst)
{
    TNoteStave* other = AddStave();
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    Note(bar, 0.0, 0);
    Note(bar, 0.0, 0, 4, other);
    other->GetStartNoteGroup()->SetPlayer("missing");
    other->GetStartNoteGroup()->SetPlayerSet("Players 1");
    // Finding players comes before any rendering, so the whole music fails on the other stave's
    // missing player.
    EXPECT_EQ(playing.GenerateWaveFromMusic(), nullptr);
    EXPECT_EQ(messages.Last().text,
              "Cannot create music: Cannot find Player \"missing\" in Player Set \"Players 1\".");
    EXPECT_EQ(messages.Last().caption, "Error");
    // One stave finds only its own players.
    EXPECT_TRUE(playing.GenerateStaveWave(*stave, true));
    EXPECT_TRUE(playing.GenerateNoteGroupWave(*stave->GetStartNoteGroup(), true));
    EXPECT_EQ(playing.GenerateNoteGroupWave(*other->GetStartNoteGroup(), true), nullptr);
    EXPECT_EQ(host.depth, 0);
    EXPECT_GE(host.busyCalls, 4);
}

TEST_F(MusicPlaying, APartRenderedTwiceSoundsTheSameAndIsNoRootAfter)
{
    TSinglePartMuz* plain = nullptr;
    auto select = Select(BarWithNotes({0.0}));
    AddTurn(*select, 2, 12, 2.0);
    SetRoot(Loop(2, Concat(BarWithNotes({0.0, 0.25}, &plain), std::move(select))));
    auto* loop = static_cast<TLoopPartMuz*>(muz.GetRootChild());
    SoundPtr first = playing.GeneratePartWave(*loop);
    SoundPtr second = playing.GeneratePartWave(*loop);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetValues(), second->GetValues());
    // Each of the two renders plays the same five notes, and the loop below checks that they fall
    // at the same times.
    EXPECT_EQ(players.rendered.size(), 2u * 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(players.rendered[i].time, players.rendered[i + 5].time);
    EXPECT_FALSE(loop->IsRoot());
    // Rendering a part leaves its loop's counter back at 1 and the part no longer root.
    EXPECT_EQ(loop->CurrentCount, 1);
    // A failure puts the marks back as well.
    players.failAtPosition = 0.0;
    EXPECT_EQ(playing.GeneratePartWave(*loop), nullptr);
    EXPECT_FALSE(loop->IsRoot());
    EXPECT_EQ(host.depth, 0);
}

// The Music Parts dialog plays and opens a row of the Music Result tree
// through the same rendering: a row under repeats in the thousands of
// millions, one in the other, is as short as its own bars, and the repeats
// are left where they were.
TEST_F(MusicPlaying, PlayAndGenerateOfARowUnderHugeRepeatsGiveItsOwnSound)
{
    SetRoot(Loop(99999999, Loop(99999999, BarWithNotes({0.0, 0.5}))));
    auto* outer = static_cast<TLoopPartMuz*>(muz.GetRootChild());
    auto* inner = static_cast<TLoopPartMuz*>(outer->GetLoopPart());
    RecordingTreeSink sink;
    TTreeDataResult top(nullptr, nullptr, 0, 0);
    AddTreeDataNode(*muz.GetStartPartMuz(), sink, TMusicTreeSink::TopNode, 0, top);
    // Row 4 of the recorded tree is the bars' part under both loops.
    ASSERT_EQ(sink.nodes[4].text, "part 3");
    auto& row = *static_cast<TTreeDataResult*>(sink.nodes[4].data);
    // The counters are set before rendering and checked afterwards: rendering a row must leave
    // them unchanged.
    outer->CurrentCount = 7;
    inner->CurrentCount = 8;
    TMusicPlaying::Play(playing.GenerateResultPartWave(row));
    playing.Open(playing.GenerateResultPartWave(row), "of Music Tree Music 1");
    // The second note, 0.5 s in, sounds 0.1 s.
    const int32_t values = static_cast<int32_t>(0.6 * muz.GetSampleFreq() + 1);
    EXPECT_EQ(host.played, (std::vector<int32_t>{values}));
    EXPECT_EQ(host.opened, (std::vector<std::string>{"Wave|of Music Tree Music 1|" + std::to_string(values)}));
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(outer->CurrentCount, 7);
    EXPECT_EQ(inner->CurrentCount, 8);
    EXPECT_EQ(host.depth, 0);
}

TEST_F(MusicPlaying, GenerateOpensOnlyASoundWithSamples)
{
    SetRoot(BarWithNotes({0.0}));
    playing.MusicGenerate();
    ASSERT_EQ(host.opened.size(), 1u);
    // The first 15 characters are exactly "Wave|of Music 1".
    EXPECT_EQ(host.opened[0].substr(0, 15), "Wave|of Music 1");
    // Nothing playable: an empty sound, not opened, no message.
    stave->EnablePlayAndDraw = false;
    // A disabled stave yields a sound with no samples, which is neither opened nor reported.
    playing.MusicGenerate();
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(messages.Count(), 0u);
}
