#include "music/data/MusicGeneration.h"

#include "music/parts/PartTiming.h"
#include "platform/AllocationHook.h"
#include "tests/factory/FactoryTestSupport.h"
#include "tests/music/MusicTreeSupport.h"
#include "tests/support/StoppingWatcher.h"
#include "wave/LongestWave.h"
#include "wave/WaveLoops.h"

#include <set>

namespace {

// A music-process factory: a "Wave" input, a node working on it, a "Wave"
// output, and a "Horizontal Shift" of its own value when asked for.
struct ProcessFactory {
    TUnitSountory factory;
    TSountoryInput& in;
    TSountoryOutput& out;
    TScriptedNode* node = nullptr;
    SoundPtr seen;

    // Without a process the output is fed by the input itself.
    ProcessFactory(const std::string& name, std::function<SoundPtr(const Sound&)> process = nullptr)
        : factory(name, ""), in(factory.CreateInput("Wave", 0.5, 1, ValueDomType::Wave, ValueDomain::AllValues)),
          out(factory.CreateOutput("Wave", 0.5, 1, ValueDomType::Wave, ValueDomain::AllValues))
    {
        factory.FactoryKind = FactoryMusicProcessor;
        if (!process) {
            out.SetSource(&in);
            return;
        }
        node = &AddScripted(factory, name + " node");
        node->AddInput("In", 0.5, 0, ValueDomType::Wave, ValueDomain::AllValues).SetSource(&in);
        node->AddOutput("Out", 0.5, 0, ValueDomType::Wave, ValueDomain::AllValues);
        out.SetSource(node->Outputs().front().get());
        node->onExecute = [this, process](TScriptedNode& n, StopFlag*, std::string&) {
            seen = n.Inputs().front()->GetSound();
            SoundPtr made = process(*seen);
            made->ownedByRun = 1;
            n.Outputs().front()->SetSound(made);
            return true;
        };
    }
    void Shift(double seconds)
    {
        factory.CreateOutput("Horizontal Shift", 0.8, 1, ValueDomType::Time, ValueDomain::AllValues)
            .SetOwnValue({seconds, ValueType::Time}, EHS);
    }
};

SoundPtr Plus(const Sound& sound, int16_t value)
{
    StopFlag stop = 0;
    return sound.AddValue(&stop, value, 0, sound.GetValues());
}

double SampleAt(const Sound& sound, int32_t pos)
{
    double left = 0;
    double right = 0;
    double mono = 0;
    sound.GetValueAt(pos, left, right, mono);
    return mono;
}

struct MusicGeneration : MusicTree {
    FakeMainForm form;

    MusicGeneration()
    {
        SetTempo(1.0);
        TScriptedNode::order.clear();
    }
    void Use(ProcessFactory& process) { form.factories[process.factory.GetName()] = &process.factory; }
    static void UseFactory(TNoteStave& on, const std::string& name)
    {
        on.SetSoundFactory(name);
        on.SetUseFactory(true);
    }
    static void UseFactory(TNoteGroup& group, const std::string& name)
    {
        group.SetSoundFactory(name);
        group.SetUseSoundFactory(true);
    }
    TNoteGroup* SecondGroup(TNoteStave& on)
    {
        on.InsertNoteGroup(on.GetStartNoteGroup(), std::make_unique<TNoteGroup>(&on));
        return on.GetStartNoteGroup()->GetNext();
    }
    SoundPtr Make(TNoteStave* only = nullptr, TNoteGroup* group = nullptr, bool withGroups = true,
                  bool withStaves = true)
    {
        std::string message;
        EXPECT_TRUE(FindPlayers(muz, message)) << message;
        return MakeWave(muz, only, group, withGroups, withStaves);
    }
    // Nothing of a make-wave is left in the music.
    void ExpectNothingLeft()
    {
        EXPECT_EQ(muz.GetTargetSound(), nullptr);
        for (TNoteStave* s = muz.GetStartStave(); s; s = s->GetNext()) {
            EXPECT_EQ(s->RenderSound, nullptr);
            for (TNoteGroup* g = s->GetStartNoteGroup(); g; g = g->GetNext())
                EXPECT_EQ(g->RenderSound, nullptr);
        }
    }
    std::string LastMessage() const { return messages.Count() ? messages.Last().text : ""; }
};

} // namespace

TEST_F(MusicGeneration, NothingPlayableGivesAnEmptySoundOfTheMusicsFormat)
{
    muz.ChangeFileProps({1, 22050, 2}, {2, 11025, 1});
    SetRoot(BarWithNotes({0.0}));
    players.soundLength = 0.5;
    stave->EnablePlayAndDraw = false;
    SoundPtr sound = Make();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetValues(), 0);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleFreq, 11025);
    EXPECT_EQ(sound->GetBytesPSample(), 1);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicGeneration, TheSoundRunsFromTheLeadBeforeTheMusicToTheLatestEnd)
{
    SetRoot(BarWithNotes({0.0, 0.5}));
    players.lead = 0.1;
    players.soundLength = 0.5;
    SoundPtr sound = Make();
    ASSERT_TRUE(sound);
    // Lead 0.1 + end 1.0 seconds, plus one sample.
    EXPECT_EQ(sound->GetValues(), static_cast<int32_t>(1.1 * 22050 + 1.0));
    EXPECT_DOUBLE_EQ(SampleAt(*sound, 0), 1000);
    EXPECT_DOUBLE_EQ(SampleAt(*sound, static_cast<int32_t>(0.5 * 22050) - 10), 1000);
    EXPECT_DOUBLE_EQ(SampleAt(*sound, static_cast<int32_t>(0.9 * 22050)), 1000);
    // The second note sounds from 0.5 s to 1.0 s; placed a lead too early or
    // too late it would be silent at 0.95 s or sound at 1.05 s.
    EXPECT_DOUBLE_EQ(SampleAt(*sound, static_cast<int32_t>(0.95 * 22050)), 1000);
    EXPECT_DOUBLE_EQ(SampleAt(*sound, static_cast<int32_t>(1.05 * 22050)), 0);
    // The players saw the music's length raised to one whole note.
    EXPECT_DOUBLE_EQ(players.rendered[0].musicLength, 1.0);
    ExpectNothingLeft();
}

TEST_F(MusicGeneration, AClefOnlyBarEndsWithAMessageAndNoSound)
{
    TSinglePartMuz* empty = nullptr;
    SetRoot(Concat(BarWithNotes({0.0}), Bar(&empty)));
    EXPECT_EQ(Make(), nullptr);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "Cannot create music: The part \"part\" is played but holds no notes or rests.");
    EXPECT_EQ(messages.Last().caption, "Error");
    EXPECT_EQ(messages.Last().icon, MsgIcon::Stop);
}

TEST_F(MusicGeneration, GroupFactoriesRunBeforeTheStavesAndMixIntoItsSound)
{
    SetRoot(BarWithNotes({0.0}));
    players.soundLength = 0.1;
    ProcessFactory group("G", [](const Sound& s) { return Plus(s, 5); });
    ProcessFactory staveFactory("S", [](const Sound& s) { return Plus(s, 100); });
    Use(group);
    Use(staveFactory);
    UseFactory(*stave->GetStartNoteGroup(), "G");
    UseFactory(*stave, "S");
    // A second group without a factory renders into the stave's sound.
    TNoteGroup* plain = SecondGroup(*stave);
    TSinglePartMuz* bar = static_cast<TSinglePartMuz*>(muz.GetRootChild());
    Note(bar, 0.5, 3, 4, stave, plain);

    SoundPtr sound = Make();
    ASSERT_TRUE(sound) << LastMessage();
    EXPECT_EQ(TScriptedNode::order, (std::vector<std::string>{"G node", "S node"}));
    // The stave's factory saw its own group's note plus the group's result.
    ASSERT_TRUE(staveFactory.seen);
    EXPECT_DOUBLE_EQ(SampleAt(*staveFactory.seen, 0), 1005);
    EXPECT_DOUBLE_EQ(SampleAt(*staveFactory.seen, static_cast<int32_t>(0.5 * 22050)), 1005 + 0);
    EXPECT_DOUBLE_EQ(SampleAt(*sound, 0), 1105);
    EXPECT_DOUBLE_EQ(SampleAt(*sound, static_cast<int32_t>(0.5 * 22050) + 1), 1105);
    // Each render sound went through its own factory's "Wave" input once.
    EXPECT_EQ(group.in.GetSound(), nullptr);
    EXPECT_EQ(staveFactory.in.GetSound(), nullptr);
    ExpectNothingLeft();
}

TEST_F(MusicGeneration, AFailingFirstGroupDropsEveryRenderSoundAndRunsNothingMore)
{
    SetRoot(BarWithNotes({0.0}));
    players.soundLength = 0.1;
    ProcessFactory first("F1", [](const Sound& s) { return Plus(s, 1); });
    ProcessFactory second("F2", [](const Sound& s) { return Plus(s, 1); });
    ProcessFactory staveFactory("S", [](const Sound& s) { return Plus(s, 1); });
    Use(first);
    Use(second);
    Use(staveFactory);
    first.node->refusal = "refused";
    UseFactory(*stave->GetStartNoteGroup(), "F1");
    UseFactory(*SecondGroup(*stave), "F2");
    UseFactory(*stave, "S");
    EXPECT_EQ(Make(), nullptr);
    EXPECT_EQ(LastMessage(),
              "Cannot create music: Cannot run Soundfactory \"F1\" : Validation failed: In Node \"F1 node\": refused");
    EXPECT_EQ(second.node->executions, 0);
    EXPECT_EQ(staveFactory.node->executions, 0);
    ExpectNothingLeft();
}

TEST_F(MusicGeneration, AHorizontalShiftMovesTheResultByWholeSamples)
{
    SetRoot(Concat(BarWithNotes({0.0}), BarWithNotes({0.0})));
    players.soundLength = 0.1;
    ProcessFactory through("T");
    Use(through);
    UseFactory(*stave, "T");
    struct Case {
        double shift;
        int32_t firstSample;
    };
    // 0.30001 s at 22050 Hz is 6615.2 samples: the fraction is cut off.
    for (const Case c : {Case{0.0, 0}, Case{0.30001, 6615}, Case{-0.05, -1102}}) {
        SCOPED_TRACE(c.shift);
        ProcessFactory shifted("T");
        shifted.Shift(c.shift);
        form.factories["T"] = &shifted.factory;
        SoundPtr sound = Make();
        ASSERT_TRUE(sound) << LastMessage();
        // The first note's block starts at its sample, the second's a quarter later.
        const int32_t start = c.firstSample;
        if (start > 0) {
            EXPECT_DOUBLE_EQ(SampleAt(*sound, start - 1), 0);
        }
        EXPECT_DOUBLE_EQ(SampleAt(*sound, std::max(start, 0)), 1000);
        EXPECT_DOUBLE_EQ(SampleAt(*sound, start + static_cast<int32_t>(0.25 * 22050) + 5), 1000);
        // The block passed through the factory unchanged, mixed once.
        EXPECT_DOUBLE_EQ(SampleAt(*sound, start + 10), 1000);
    }
    // A shift far beyond both sounds mixes nothing and harms nothing.
    ProcessFactory far("T");
    far.Shift(1e300);
    form.factories["T"] = &far.factory;
    SoundPtr sound = Make();
    ASSERT_TRUE(sound);
    EXPECT_DOUBLE_EQ(SampleAt(*sound, 0), 0);
}

TEST_F(MusicGeneration, AWaveTheFactoryOnlyPassesOnStaysItsOwnersAndIsReadOnly)
{
    SetRoot(BarWithNotes({0.0}));
    players.soundLength = 0.1;
    // The factory's "Wave" output names an open wave window.
    const SoundPtr windowSound = RecordingPlayers::Silent(MonoSound(22050, 2), 0.2);
    TUnitWave window(windowSound, "W", "");
    form.waves["W"] = &window;
    ProcessFactory named("N");
    named.out.SetNameSound("W");
    Use(named);
    UseFactory(*stave, "N");
    SoundPtr sound = Make();
    ASSERT_TRUE(sound) << LastMessage();
    EXPECT_EQ(window.GetSound(), windowSound);
    EXPECT_DOUBLE_EQ(SampleAt(*windowSound, 0), 0);
    // The window's silence stood in for the stave's notes.
    EXPECT_DOUBLE_EQ(SampleAt(*sound, 0), 0);
}

TEST_F(MusicGeneration, MissingFactoriesAreNamedAndLookedUpOnlyWhenUsed)
{
    SetRoot(BarWithNotes({0.0}));
    TNoteGroup* group = stave->GetStartNoteGroup();
    UseFactory(*group, "Gone");
    EXPECT_EQ(Make(), nullptr);
    EXPECT_EQ(LastMessage(), "Cannot create music: Cannot find Music Process Factory \"Gone\" for a Note Group.");
    // With group factories off the group renders straight into the music.
    EXPECT_TRUE(Make(nullptr, group, false, false));
    UseFactory(*stave, "Lost");
    EXPECT_EQ(Make(stave, nullptr, true, true), nullptr);
    EXPECT_EQ(LastMessage(), "Cannot create music: Cannot find Music Process Factory \"Lost\" for a Stave.");
    // A note group alone passes stave factories off.
    messages.Clear();
    EXPECT_TRUE(Make(nullptr, group, false, false));
    EXPECT_EQ(messages.Count(), 0u);
    // A stave switched off is not searched at all.
    stave->EnablePlayAndDraw = false;
    EXPECT_TRUE(Make());
}

TEST_F(MusicGeneration, OneStavesMakeWaveBindsOnlyItsOwnFactories)
{
    TNoteStave* other = AddStave();
    TSinglePartMuz* bar = nullptr;
    SetRoot(Bar(&bar));
    Note(bar, 0.0, 0);
    Note(bar, 0.0, 0, 4, other);
    players.soundLength = 0.1;
    // The other stave's factory is missing, and would add a tone to anything.
    UseFactory(*other, "Gone");
    SoundPtr sound = Make(stave, nullptr, true, true);
    ASSERT_TRUE(sound) << LastMessage();
    EXPECT_EQ(players.rendered.size(), 1u);
}

// A note that its turns shift past every note there may be (pitch -43 with
// a double flat to 43 with a double sharp) is named, and nothing is made:
// neither silence for a shift beyond the numbers nor noise above the highest.
TEST_F(MusicGeneration, ANoteItsTurnsShiftPastEveryNoteIsNamed)
{
    players.soundLength = 0.1;
    // A bar of one note played in the one repetition of a repeat, shifted by
    // each turn of the turns parts around it, the outermost first.
    auto music = [this](int32_t pitch, std::vector<int32_t> shifts) {
        TSinglePartMuz* bar = nullptr;
        std::unique_ptr<TPartMuz> part = Bar(&bar);
        Note(bar, 0.25, pitch);
        for (auto shift = shifts.rbegin(); shift != shifts.rend(); ++shift) {
            auto turns = Select(std::move(part));
            AddTurn(*turns, 1, *shift, 1.0);
            part = Loop(1, std::move(turns));
        }
        SetRoot(std::move(part));
    };
    const std::string above = " semitones by its turns, past disis10, the highest note there may be.";
    const std::string below = " semitones by its turns, past beses-3, the lowest note there may be.";
    struct Case {
        int32_t pitch;
        std::vector<int32_t> shifts;
        std::string reason; // empty: made
    } cases[] = {
        // Pitch 43 sounds 65 semitones above A4, pitch -43 82 below it.
        {43, {2}, ""},
        {43, {3}, "Note d10 at 1/4 of the part \"part\" starting at 0 s is raised 3" + above},
        {-43, {-2}, ""},
        {-43, {-3}, "Note b-3 at 1/4 of the part \"part\" starting at 0 s is lowered 3" + below},
        {0, {100}, "Note c4 at 1/4 of the part \"part\" starting at 0 s is raised 100" + above},
        {0, {-151}, "Note c4 at 1/4 of the part \"part\" starting at 0 s is lowered 151" + below},
        // Each turn within its bound, together past the highest note.
        {0, {70, 70}, "Note c4 at 1/4 of the part \"part\" starting at 0 s is raised 140" + above},
        {0, {70, -70}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " shifted " + std::to_string(c.shifts.size()) + " times, first by " +
                     std::to_string(c.shifts.front()));
        messages.Clear();
        players.rendered.clear();
        music(c.pitch, c.shifts);
        const SoundPtr made = Make();
        if (c.reason.empty()) {
            EXPECT_TRUE(made) << LastMessage();
            EXPECT_EQ(players.rendered.size(), 1u);
            continue;
        }
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(players.rendered.empty());
        EXPECT_EQ(LastMessage(), "Cannot create music: " + c.reason);
        ExpectNothingLeft();
    }
}

TEST_F(MusicGeneration, FailuresAnywhereEndWithTheMessageAndNothingLeft)
{
    SetRoot(BarWithNotes({0.0}));
    players.soundLength = 0.1;
    ProcessFactory through("T");
    Use(through);
    UseFactory(*stave->GetStartNoteGroup(), "T");
    // A stave factory whose node fails when asked to.
    struct Failing {
        ProcessFactory process{"X", [](const Sound& s) { return Plus(s, 0); }};
        bool failing = false;
    } failing;
    failing.process.node->onExecute = [&failing](TScriptedNode& n, StopFlag*, std::string& error) {
        if (failing.failing) {
            error = "no";
            return false;
        }
        n.Outputs().front()->SetSound(n.Inputs().front()->GetSound());
        return true;
    };
    Use(failing.process);
    UseFactory(*stave, "X");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string reason;
    };
    const Case cases[] = {
        {"the music's silence", [] { AllocationHook::FailNext(1); },
         "There is not enough memmory for this operation."},
        {"a stop flag set in a note", [this] { players.stopInNote = true; }, "A note could not be rendered."},
        {"a note that fails", [this] { players.failAtPosition = 0.0; }, "in Player \"P\": broken"},
        {"the factory's run", [&failing] { failing.failing = true; }, "in Factory \"X\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        std::string message;
        ASSERT_TRUE(FindPlayers(muz, message));
        c.arrange();
        EXPECT_EQ(MakeWave(muz, nullptr, nullptr, true, true), nullptr);
        AllocationHook::Reset();
        players.stopInNote = false;
        players.failAtPosition = -1.0;
        failing.failing = false;
        EXPECT_EQ(LastMessage().substr(0, 21 + c.reason.size()), "Cannot create music: " + c.reason);
        EXPECT_EQ(messages.Last().caption, "Error");
        ExpectNothingLeft();
    }
}

TEST_F(MusicGeneration, ARenderSoundThatCannotBeMadeLeavesNoneBehind)
{
    SetRoot(BarWithNotes({0.0}));
    UseFactory(*stave->GetStartNoteGroup(), "T");
    UseFactory(*stave, "T");
    ProcessFactory through("T");
    Use(through);
    TMusicProcessFactories factories(muz.GetStartStave(), true, true);
    std::string message;
    ASSERT_TRUE(factories.FindSoundFactories(message)) << message;
    AllocationHook::FailNext(1);
    EXPECT_FALSE(factories.CreateRenderSounds(22050, 2, 1, 1.0));
    AllocationHook::Reset();
    ExpectNothingLeft();
    EXPECT_TRUE(factories.CreateRenderSounds(22050, 2, 1, 1.0));
    EXPECT_TRUE(stave->RenderSound);
    EXPECT_TRUE(stave->GetStartNoteGroup()->RenderSound);
    // Run with ok already false: dropped without running.
    bool ok = false;
    SoundPtr target = RecordingPlayers::Silent(MonoSound(22050, 2), 1.0);
    factories.RunSoundFactories(*target, ok, message);
    ExpectNothingLeft();
}

// A repeat counted in thousands of millions, or repeats nested sixty-four deep,
// is measured from its counts and refused before a pass is walked or a note
// rendered; the longest wave's message is the reason the music cannot be
// created, like any other failure's.
struct TooLongMusic : MusicGeneration {
    void ExpectRefused(std::unique_ptr<TPartMuz> root)
    {
        SetRoot(std::move(root));
        messages.Clear();
        players.rendered.clear();
        EXPECT_EQ(Make(), nullptr);
        ASSERT_EQ(messages.Count(), 1u) << LastMessage();
        EXPECT_EQ(LastMessage(), "Cannot create music: " + LongerThanTheLongestWave());
        EXPECT_EQ(messages.Last().caption, "Error");
        EXPECT_TRUE(players.rendered.empty());
        ExpectNothingLeft();
    }
};

TEST_F(TooLongMusic, ARepeatOfTheLargestCount)
{
    ExpectRefused(Loop(2147483647, BarWithNotes({0.0})));
}

TEST_F(TooLongMusic, RepeatsOfTwoNestedSixtyFourDeep)
{
    std::unique_ptr<TPartMuz> part = BarWithNotes({0.0});
    for (int i = 0; i < 64; ++i)
        part = Loop(2, std::move(part));
    ExpectRefused(std::move(part));
}

// Refused by the tempo before the walk, or by a note's sound once the music
// is measured.
TEST_F(TooLongMusic, ATempoOrANoteSoundingPastTheLongestWave)
{
    const double pastTheLongest = 2.0 * LongestWaveValues / muz.GetSampleFreq();
    const struct {
        const char* what;
        double tempo;
        double start;
        double soundLength;
    } cases[] = {
        {"a tempo of 1e+300 s", 1e300, 0.0, 0.0},
        {"a tempo of 200000 s, the note at the last quarter", 200000.0, 0.75, 0.0},
        {"a note sounding past it", 1.0, 0.0, pastTheLongest},
        {"a note at the farthest position a file holds", 1.0, TStaveSymbol::FarthestPosition, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetTempo(c.tempo);
        players.soundLength = c.soundLength;
        ExpectRefused(BarWithNotes({c.start}));
    }
}

// A row of the Music Result tree is made from its own bars: the repetitions
// before it are reckoned, not walked, so the count of the repeat around it
// decides nothing of whether it fits or how long it takes.
struct ResultRows : MusicGeneration {
    std::unique_ptr<TTreeDataResult> top;
    std::vector<TTreeDataResult*> rows;
    std::vector<std::string> labels;

    void List(const TResultListing& listing = {})
    {
        RecordingTreeSink sink;
        top = std::make_unique<TTreeDataResult>(nullptr, nullptr, 0, 0);
        AddTreeDataNode(*muz.GetStartPartMuz(), sink, TMusicTreeSink::TopNode, 0, *top, listing);
        rows.clear();
        labels.clear();
        for (const RecordingTreeSink::Node& node : sink.nodes) {
            rows.push_back(static_cast<TTreeDataResult*>(node.data));
            labels.push_back(node.text);
        }
    }
    SoundPtr MakeRow(TTreeDataResult& row)
    {
        messages.Clear();
        players.rendered.clear();
        ResetLoopCounts(muz);
        std::string message;
        EXPECT_TRUE(FindPlayers(muz, message)) << message;
        return MakeResultPartWave(muz, nullptr, nullptr, true, true, row);
    }
    // A bar of eleven quarter notes, 2.75 whole notes long.
    std::unique_ptr<TSinglePartMuz> LongBar()
    {
        TSinglePartMuz* bar = nullptr;
        auto owned = Bar(&bar);
        for (int32_t i = 0; i < 11; ++i)
            Note(bar, i * 0.25, 0);
        return owned;
    }
    static bool SameSamples(const Sound& a, const Sound& b)
    {
        if (a.GetValues() != b.GetValues())
            return false;
        for (int32_t i = 0; i < a.GetValues(); ++i)
            if (SampleAt(a, i) != SampleAt(b, i))
                return false;
        return true;
    }
};

TEST_F(ResultRows, ARowUnderARepeatOfAnyCountIsMadeFromItsOwnBars)
{
    players.soundLength = 0.5;
    SetRoot(Loop(100, LongBar()));
    List();
    ASSERT_EQ(labels[2], "part 2");
    const SoundPtr hundred = MakeRow(*rows[2]);
    ASSERT_TRUE(hundred) << LastMessage();
    // The last note starts 2.5 s into the row and sounds half a second.
    EXPECT_EQ(hundred->GetValues(), static_cast<int32_t>(3.0 * muz.GetSampleFreq() + 1));

    SetRoot(Loop(99999999, LongBar()));
    List();
    const int32_t listed = TResultListing().RepetitionsPerPass;
    ASSERT_EQ(labels.size(), static_cast<size_t>(1 + listed + 1));
    for (int32_t repetition : {2, listed}) {
        SCOPED_TRACE(repetition);
        ASSERT_EQ(labels[static_cast<size_t>(repetition)], "part " + std::to_string(repetition));
        const SoundPtr row = MakeRow(*rows[static_cast<size_t>(repetition)]);
        ASSERT_TRUE(row) << LastMessage();
        EXPECT_TRUE(SameSamples(*row, *hundred));
        // The players see the music's positions and its whole length.
        ASSERT_EQ(players.rendered.size(), 11u);
        EXPECT_DOUBLE_EQ(players.rendered[0].musicPosition, (repetition - 1) * 2.75);
        EXPECT_DOUBLE_EQ(players.rendered[0].time, 0.0);
        EXPECT_DOUBLE_EQ(players.rendered[0].musicLength, 99999999 * 2.75);
        EXPECT_EQ(messages.Count(), 0u);
    }
    // The repeat itself, and the row of its repetitions not listed, are as
    // long as their bars make them: too long, and refused before a note.
    ASSERT_EQ(labels.back(), "repetitions 1001 to 99999999, not listed");
    for (TTreeDataResult* tooLong : {rows.front(), rows.back()}) {
        EXPECT_EQ(MakeRow(*tooLong), nullptr);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(LastMessage(), "Cannot create music: " + LongerThanTheLongestWave());
        EXPECT_TRUE(players.rendered.empty());
        ExpectNothingLeft();
    }

    // A row not listed in which a turn plays once is as long as that turn.
    auto turns = Select(LongBar());
    AddTurn(*turns, 1, 0, 1.0);
    AddTurn(*turns, 1500, 0, 1.0);
    SetRoot(Loop(99999999, std::move(turns)));
    List();
    ASSERT_EQ(labels.back(), "repetitions 1001 to 99999999, not listed");
    const SoundPtr once = MakeRow(*rows.back());
    ASSERT_TRUE(once) << LastMessage();
    EXPECT_TRUE(SameSamples(*once, *hundred));
    ASSERT_EQ(players.rendered.size(), 11u);
    EXPECT_DOUBLE_EQ(players.rendered[0].musicPosition, 2.75);
    EXPECT_DOUBLE_EQ(players.rendered[0].musicLength, 2 * 2.75);
}

// A bar played for a row takes the tempo of its place in the repeats and
// turns parts around it as if the bars skipped were not there (the repeats
// skipped count), its turn's pitch and tempo, and the music's position.
TEST_F(ResultRows, ARowsBarsTakeTheirTempoFromWhatIsPlayedBeforeThemInTheirPass)
{
    // Four repetitions of a bar C, a repeat of two bars A, and a turns part
    // playing bar B in the third repetition an octave up and twice as fast;
    // the repeat slows to half speed over its 4 * 0.75 + 0.25 whole notes,
    // its seconds per whole note growing from 1 to 2 with what it played.
    players.soundLength = 0.1;
    TSinglePartMuz* c = nullptr;
    TSinglePartMuz* b = nullptr;
    auto turns = Select(BarWithNotes({0.0}, &b));
    AddTurn(*turns, 3, 12, 2.0);
    SetRoot(Loop(4, Concat(BarWithNotes({0.0}, &c), Concat(Loop(2, BarWithNotes({0.0})), std::move(turns))),
                 1.0, 0.5));
    List();
    struct Case {
        const char* what;
        TSinglePartMuz* bar;
        int32_t repetition;
        double position;
        double tempo;
        int32_t pitch;
    };
    const Case cases[] = {
        // The repeat of A reported its 0.5 whole notes before C's second repetition.
        {"C in the second repetition", c, 2, 0.75, 1.0 + 0.5 / 3.25, 0},
        // And three times before B's turn.
        {"B in the third repetition", b, 3, 2.25, 0.5 * (1.0 + 1.5 / 3.25), 12},
    };
    double plainPeriod = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const TTreeDataResult* r) {
            return r->GetPartMuz() == each.bar && r->GetCount() == each.repetition;
        });
        ASSERT_NE(row, rows.end());
        ASSERT_TRUE(MakeRow(**row)) << LastMessage();
        ASSERT_EQ(players.rendered.size(), 1u);
        EXPECT_DOUBLE_EQ(players.rendered[0].musicPosition, each.position);
        EXPECT_DOUBLE_EQ(players.rendered[0].tempo, each.tempo);
        EXPECT_DOUBLE_EQ(players.rendered[0].time, 0.0);
        if (each.pitch == 0)
            plainPeriod = players.rendered[0].period;
        else
            EXPECT_DOUBLE_EQ(players.rendered[0].period, plainPeriod / 2);
        EXPECT_DOUBLE_EQ(players.rendered[0].musicLength, 3.25);
    }
}

// A row's progress runs over the row, from its start to its end, as the
// whole music's runs over the music: a row far into the music does not sit
// near done until it jumps there.
TEST_F(ResultRows, ProgressRunsFromTheStartToTheEndOfWhatIsMade)
{
    SetTempo(0.01);
    players.soundLength = 0.01;
    TLoopPartMuz* far = nullptr;
    {
        auto row = Loop(50, BarWithNotes({0.0, 0.25, 0.5, 0.75}));
        far = row.get();
        SetRoot(Concat(Loop(2000, BarWithNotes({0.0})), std::move(row)));
    }
    List();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const TTreeDataResult* r) { return r->GetPartMuz() == far; });
    ASSERT_NE(row, rows.end());
    struct Case {
        const char* what;
        TTreeDataResult* row;
        int64_t total; // thousandths of whole notes
    };
    const Case cases[] = {
        // 2000 bars of a quarter, then 50 of four.
        {"the whole music", nullptr, 550 * 1000},
        {"the row of the last repeat", *row, 50 * 1000},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        StoppingWatcher watcher;
        ResetLoopCounts(muz);
        const SoundPtr made = each.row ? MakeRow(*each.row) : Make();
        ASSERT_TRUE(made) << LastMessage();
        // What the watcher heard once the first note was in, in order.
        std::vector<int64_t> done;
        std::set<int64_t> totals;
        for (const auto& [d, total] : watcher.seen)
            if (total != 0) {
                totals.insert(total);
                done.push_back(d);
            }
        EXPECT_EQ(totals, std::set<int64_t>{each.total});
        ASSERT_GE(done.size(), 2u);
        EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
        EXPECT_LE(done.front(), each.total / 10);
        EXPECT_GE(done.back(), each.total * 9 / 10);
        EXPECT_LE(done.back(), each.total);
    }
}

// Stop in the progress window ends a generation between two notes: no sound,
// nothing left of it, and no message.
TEST_F(MusicGeneration, AGenerationTheUserStopsEndsWithoutAMessage)
{
    std::unique_ptr<TPartMuz> bars = BarWithNotes({0.0, 0.25, 0.5, 0.75});
    for (int i = 0; i < 50; ++i)
        bars = Concat(std::move(bars), BarWithNotes({0.0, 0.25, 0.5, 0.75}));
    SetRoot(std::move(bars));
    players.soundLength = 0.2;
    StoppingWatcher watcher(3);
    EXPECT_EQ(Make(), nullptr);
    EXPECT_EQ(watcher.calls, 3);
    EXPECT_LT(players.rendered.size(), 204u);
    EXPECT_EQ(messages.Count(), 0u) << LastMessage();
    ExpectNothingLeft();
}
