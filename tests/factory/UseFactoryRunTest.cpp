/*
 * Runs factories that use another factory (a simple loop, a free user node, a mix loop and a wave
 * formula) through validation and a run of the outer factory "F". Each test checks the results,
 * the error texts, and that the used factory "G" keeps no sounds or links afterwards. Inner builds
 * nodes inside "G", and Use places the one node under test in "F". UpdatePins gives that node pins
 * matching G's inputs and outputs, so G's pins must be set up before Use is called. MixTest and
 * FormulaTest build a fixed graph inside "G" in their constructors, which single tests then change
 * or partly delete.
 */
#include "factory/nodes/SountoryNodeFormulaWave.h"
#include "factory/nodes/SountoryNodeMixLoop.h"
#include "factory/nodes/SountoryNodeSimpleLoop.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "foundation/StopReason.h"
#include "tests/factory/BuiltinTestSupport.h"
#include "tests/support/StoppingWatcher.h"
#include "wave/LongestWave.h"

#include <cmath>

namespace {

using K = ValueDomType;
using D = ValueDomain;
using VT = ValueType;

struct UseFactoryRunTest : BuiltinFixture {
    // The used factory; every node made by Use names it as "G", and errors from inside it read 'of
    // Factory "G"'.
    TUnitSountory used{"G", "g.qbf"};
    // Both factories are listed in the form under their names, the outer one as "F" and the used
    // one as "G".
    UseFactoryRunTest() { form.factories = {{"F", &factory}, {"G", &used}}; }

    // A built-in node inside the used factory.
    TSountoryNodeBuiltin& Inner(uint8_t function, const std::string& name)
    {
        // Every inner node gets the same rectangle and flag; only the function number and the name
        // differ between calls.
        return used.InsertNode(
            std::make_unique<TSountoryNodeBuiltin>(name, function, used, TCanvasRect{10, 10, 90, 90}, true));
    }
    // Extra arguments go to the node's constructor after the rectangle; the loop and formula nodes
    // are given true there, the user node nothing.
    template <class Node, class... Args>
    Node& Use(Args&&... args)
    {
        // Every node under test is named "U" and names "G", which is why each expected error
        // begins 'At Node "U" of Factory "F"'.
        auto& node = factory.InsertNode(std::make_unique<Node>("U", "G", factory, TCanvasRect{}, args...));
        node.UpdatePins(used);
        return node;
    }
    // Run is skipped when Validate fails, so after a false result error holds the validation
    // message. Each call within a test passes a new stamp.
    bool ValidateAndRun(int stamp)
    {
        return factory.Validate(stamp, error) && Run();
    }
};

} // namespace

TEST_F(UseFactoryRunTest, ASimpleLoopCarriesStateThroughItsPasses)
{
    // Fitting G to the simple-loop kind adds the loop's own pins: the node gains a Count input
    // beside X, and G gets the Counter input read below.
    used.FitKindInputsOutputs(FactoryLoopSimple);
    // X := X + 1, and the last counter seen.
    TSountoryInput& x = used.CreateInput("X", 0.5, 0, K::Factor, D::AllValues);
    // The first operand takes X and the second the constant 1, and G's X output takes the result,
    // so each pass adds 1: three passes from 10 give 13.
    TSountoryNodeBuiltin& plus = Inner(40, "Plus");
    plus.Inputs()[0]->SetSountoryInputSource(&x);
    plus.Inputs()[1]->SetOwnValue({1, VT::Factor}, EHNone);
    used.CreateOutput("X", 0.5, 0, K::Factor, D::AllValues).SetSountoryInputSource(plus.Outputs().front().get());

    auto& loop = Use<TSountoryNodeSimpleLoop>(true);
    EXPECT_EQ(InputNames(loop), "Count; X");
    Set(loop, "X", 10);
    Set(loop, "Count", 3, VT::Integer);
    TSountoryOutput& out = Want(loop, "X");
    ASSERT_TRUE(ValidateAndRun(1)) << error;
    EXPECT_DOUBLE_EQ(out.GetValue().Value, 13);
    EXPECT_DOUBLE_EQ(used.FindInput("Counter", nullptr)->GetValue().Value, 3);

    // A Count of 0 runs no pass, so X comes out as the 10 given.
    Set(loop, "Count", 0, VT::Integer);
    ASSERT_TRUE(ValidateAndRun(2)) << error;
    EXPECT_DOUBLE_EQ(out.GetValue().Value, 10);
    // Taken as an integer, 2.9 gives two passes (10 + 2 = 12), so the fraction is dropped rather
    // than rounded.
    Set(loop, "Count", 2.9, VT::Integer);
    ASSERT_TRUE(ValidateAndRun(3)) << error;
    EXPECT_DOUBLE_EQ(out.GetValue().Value, 12);
    // A count past what 32 bits hold is refused before any pass: taken as the
    // largest int it would run for hours (the watcher stops it).
    {
        // The watcher would stop a run after its third progress call; calls staying at 0 shows
        // that not a single pass began.
        StoppingWatcher watcher(3);
        // 3e9 is above 2147483647, the largest value a 32-bit int holds, so validation refuses it.
        Set(loop, "Count", 3e9, VT::Integer);
        EXPECT_FALSE(ValidateAndRun(4));
        EXPECT_EQ(error, "At Node \"U\" of Factory \"F\": Input \"Count\" must be at most 2147483647.");
        EXPECT_EQ(watcher.calls, 0);
    }
    // No link outlives the run.
    for (const auto& pin : loop.Inputs())
        EXPECT_EQ(pin->UsedInput, nullptr);
    for (const auto& pin : loop.Outputs())
        EXPECT_EQ(pin->UsedOutput, nullptr);
}

TEST_F(UseFactoryRunTest, AUserNodeRunsOnceAndKeepsItsOutputsOnFailure)
{
    used.FactoryKind = FactoryFree;
    TSountoryInput& wave = used.CreateInput("Wave", 0.5, 0, K::Wave, D::AllValues);
    // Out is the given wave passed through "Vol" with a factor of 0.5, while Same is wired
    // straight to G's Wave input and returns the sound unchanged.
    TSountoryNodeBuiltin& volume = Inner(0, "Vol");
    volume.FindNodeInput("Wave", nullptr)->SetSountoryInputSource(&wave);
    volume.FindNodeInput("Factor", nullptr)->SetOwnValue({0.5, VT::Factor}, EHNone);
    used.CreateOutput("Out", 0.5, 0, K::Wave, D::AllValues)
        .SetSountoryInputSource(volume.FindNodeOutput("Result", nullptr));
    used.CreateOutput("Same", 0.5, 0, K::Wave, D::AllValues).SetSountoryInputSource(&wave);

    auto& user = Use<TSountoryNodeUser>();
    // A mono wave of 100 values; Out is checked to have the same length.
    SoundPtr source = MonoOf(100);
    Feed(user, "Wave", source);
    TSountoryOutput& out = Want(user, "Out");
    TSountoryOutput& same = Want(user, "Same");
    ASSERT_TRUE(ValidateAndRun(1)) << error;
    ASSERT_TRUE(out.GetSound());
    EXPECT_EQ(out.GetSound()->GetValues(), 100);
    // ownedByRun marks a sound made during the run; the wave passed through unchanged stays
    // unmarked.
    EXPECT_TRUE(out.GetSound()->ownedByRun);
    // The caller's wave comes back as it went in, shared and unmarked.
    EXPECT_EQ(same.GetSound(), source);
    EXPECT_FALSE(source->ownedByRun);
    // The used factory lets go of every sound of the execution.
    EXPECT_FALSE(wave.GetSound());
    EXPECT_FALSE(volume.FindNodeOutput("Result", nullptr)->GetSound());

    // A Position End of 500 lies past the end of the 100-value wave, so Vol fails during the run.
    // Vol's message comes nested inside the outer node's prefix.
    volume.FindNodeInput("Position End", nullptr)->SetOwnValue({500, VT::WaveCount}, EHNone);
    EXPECT_FALSE(ValidateAndRun(2));
    EXPECT_EQ(error, "At Node \"U\" of Factory \"F\": At Node \"Vol\" of Factory \"G\": Position End must be "
                     "before the end of the wave.");
}

// A node that uses a factory holds its own numbers to the domains of the
// factory's inputs, as a built-in function holds its own.
TEST_F(UseFactoryRunTest, OwnNumbersOutsideAUsedFactorysInputDomainsAreRefused)
{
    used.FactoryKind = FactoryFree;
    // Period's domain is PositiveNotZero, so the node's own 0.01 passes and 0 is refused during
    // validation, in the domain's wording, at the outer node.
    TSountoryInput& period = used.CreateInput("Period", 0.5, 0, K::Time, D::PositiveNotZero);
    TSountoryNodeBuiltin& plus = Inner(40, "Plus");
    plus.Inputs()[0]->SetSountoryInputSource(&period);
    plus.Inputs()[1]->SetOwnValue({0, VT::Time}, EHNone);
    used.CreateOutput("Out", 0.5, 0, K::Time, D::AllValues).SetSountoryInputSource(plus.Outputs().front().get());
    auto& user = Use<TSountoryNodeUser>();
    Want(user, "Out");
    Set(user, "Period", 0.01, VT::Time);
    ASSERT_TRUE(ValidateAndRun(1)) << error;
    Set(user, "Period", 0, VT::Time);
    EXPECT_FALSE(ValidateAndRun(2));
    EXPECT_EQ(error, "At Node \"U\" of Factory \"F\": Input \"Period\" must be positive and more than 0.");
}

namespace {

// A loop-and-mix factory whose sample is its "Wave" input's first values,
// placed at fractions of the result.
struct MixTest : UseFactoryRunTest {
    MixTest()
    {
        // Fitting G to the mix-loop kind provides the Wave input and the Sample, Position in
        // Sample, Position in Result and Volume outputs wired below.
        used.FitKindInputsOutputs(FactoryLoopMix);
        // Kept in the member so tests can check trim's run state and output, or delete it.
        TSountoryNodeBuiltin& trim = *(this->trim = &Inner(23, "Trim"));
        trim.FindNodeInput("Wave", nullptr)->SetSountoryInputSource(used.FindInput("Wave", nullptr));
        // Positions 0 to 10 cut the sample from the first ten values of the given wave.
        trim.FindNodeInput("Position Begin", nullptr)->SetOwnValue({0, VT::WaveCount}, EHNone);
        trim.FindNodeInput("Position End", nullptr)->SetOwnValue({10, VT::WaveCount}, EHNone);
        used.FindOutput("Sample", nullptr)->SetSountoryInputSource(trim.FindNodeOutput("Result", nullptr));
        // The sample's start is placed at the middle of the result at full volume: for a 20-value
        // wave the sample begins at value 10.
        used.FindOutput("Position in Sample", nullptr)->SetOwnValue({0, VT::Factor}, EHNone);
        used.FindOutput("Position in Result", nullptr)->SetOwnValue({0.5, VT::Factor}, EHNone);
        used.FindOutput("Volume", nullptr)->SetOwnValue({1, VT::Factor}, EHNone);
    }
    TSountoryNodeBuiltin* trim = nullptr;
};

} // namespace

TEST_F(MixTest, PassesAddUpInOneCopyOfTheWave)
{
    auto& mix = Use<TSountoryNodeMixLoop>(true);
    SoundPtr source = MonoOf(20);
    Feed(mix, "Wave", source);
    Set(mix, "Count", 2, VT::Integer);
    TSountoryOutput& out = Want(mix, "Result");
    ASSERT_TRUE(ValidateAndRun(1)) << error;
    const SoundPtr result = out.GetSound();
    ASSERT_TRUE(result);
    // The result is a new sound. Lines further down check that the source keeps its 20 values and
    // its value 15 unchanged.
    EXPECT_NE(result, source);
    EXPECT_TRUE(result->ownedByRun);
    const int16_t* values = static_cast<const MonoSound&>(*result).GetWave()->getData();
    EXPECT_EQ(values[9], 9);
    // Each pass adds the sample onto the same copy: at 15, two passes each add sample value 5,
    // giving 15 + 10.
    EXPECT_EQ(values[10], 10 + 2 * 0);
    EXPECT_EQ(values[15], 15 + 2 * 5);
    EXPECT_EQ(source->GetValues(), 20);
    EXPECT_EQ(static_cast<const MonoSound&>(*source).GetWave()->getData()[15], 15);
    // Nothing of the passes is kept by the used factory.
    EXPECT_FALSE(trim->FindNodeOutput("Result", nullptr)->GetSound());
    EXPECT_FALSE(used.FindInput("Wave", nullptr)->GetSound());

    // A volume of 0.5 halves the sample first; a stereo wave gives a stereo result.
    used.FindOutput("Volume", nullptr)->SetOwnValue({0.5, VT::Factor}, EHNone);
    // Sets the new wave on F's first input, in place of the one fed before.
    factory.Inputs().front()->SetSound(StereoOf(20));
    Set(mix, "Count", 1, VT::Integer);
    ASSERT_TRUE(ValidateAndRun(2)) << error;
    EXPECT_EQ(out.GetSound()->channels, 2);
    // One pass at volume 0.5: left value 14 gets sample value 4 halved, 14 + 2.
    EXPECT_EQ(static_cast<const StereoSound&>(*out.GetSound()).GetWaveLeft()->getData()[14], 14 + 2);
}

TEST_F(MixTest, AnEmptyWaveFailsBeforeAnyPassAndCountZeroCopies)
{
    auto& mix = Use<TSountoryNodeMixLoop>(true);
    // A sound holding no values; the node refuses it during the run before G is entered, and trim
    // staying idle shows no pass ran.
    Feed(mix, "Wave", std::make_shared<MonoSound>(44100, 2));
    Set(mix, "Count", 3, VT::Integer);
    TSountoryOutput& out = Want(mix, "Result");
    EXPECT_FALSE(ValidateAndRun(1));
    EXPECT_EQ(error, "At Node \"U\" of Factory \"F\": Input Wave must not be empty.");
    EXPECT_EQ(trim->RunState, sntRunIdle);

    factory.Inputs().front()->SetSound(MonoOf(20));
    // A Count of 0 returns a new copy of the 20-value wave, marked as made by the run.
    Set(mix, "Count", 0, VT::Integer);
    ASSERT_TRUE(ValidateAndRun(2)) << error;
    EXPECT_EQ(out.GetSound()->GetValues(), 20);
    EXPECT_TRUE(out.GetSound()->ownedByRun);

    // A node rebuilt without its "Wave" fails with the pin's name.
    mix.RemoveInput(mix.FindNodeInput("Wave", nullptr));
    used.DeleteInputNamed("Wave");
    trim->FindNodeInput("Wave", nullptr)->SetNameSound("w");
    ASSERT_TRUE(mix.BindFactory(error)) << error;
    EXPECT_FALSE(mix.Execute(&stop, error));
    EXPECT_EQ(error, "Input \"Wave\" does not exists.");
}

TEST_F(MixTest, AStopEndsTheLoopAndDropsTheResult)
{
    auto& mix = Use<TSountoryNodeMixLoop>(true);
    Feed(mix, "Wave", MonoOf(20));
    Set(mix, "Count", 3, VT::Integer);
    TSountoryOutput& out = Want(mix, "Result");
    ASSERT_TRUE(factory.Validate(1, error)) << error;
    // Setting stop after validation makes the run fail with the not-enough-memory text; the Result
    // output keeps no sound.
    stop = 1;
    EXPECT_FALSE(Run());
    EXPECT_EQ(error, std::string("At Node \"U\" of Factory \"F\": ") + NotEnoughMemoryText);
    EXPECT_FALSE(out.GetSound());
}

// A sample that no wave could hold at the result's rate is refused before it
// is brought there, and a count past what 32 bits hold before any pass: a
// count taken as the largest int would run for hours (the watcher stops it).
TEST_F(MixTest, ASampleOrACountPastWhatAWaveHoldsIsRefused)
{
    // The sample: 101 values at 1 Hz, into a result at the largest rate.
    TSountoryNodeBuiltin& make = Inner(36, "Make");
    // At 1 Hz a Length of 100 s gives 101 values. At a result rate of 2147483647 these would need
    // about 101 × 2147483647 values, more than any wave holds.
    make.FindNodeInput("Sample Frequency", nullptr)->SetOwnValue({1, VT::WaveSampleFrequency}, EHNone);
    make.FindNodeInput("Bytes Per Sample", nullptr)->SetOwnValue({2, VT::WaveBytesPerSample}, EHNone);
    make.FindNodeInput("Mono Stereo", nullptr)->SetOwnValue({1, VT::WaveMonoStereo}, EHNone);
    make.FindNodeInput("Length", nullptr)->SetOwnValue({100, VT::Time}, EHNone);
    used.FindOutput("Sample", nullptr)->SetSountoryInputSource(make.FindNodeOutput("Result", nullptr));
    // trim is deleted here and not used again in this test; the Make node now supplies the sample.
    used.DeleteNode(trim);
    auto& mix = Use<TSountoryNodeMixLoop>(true);
    Feed(mix, "Wave", MonoAt(20, 2147483647));
    Set(mix, "Count", 1, VT::Integer);
    TSountoryOutput& out = Want(mix, "Result");
    {
        // Large allocations fail while this guard lives; the length message, rather than a memory
        // failure, shows the sample is refused before anything large is allocated.
        LargeAllocationsFail largeAllocationsFail;
        EXPECT_FALSE(ValidateAndRun(1));
    }
    EXPECT_EQ(error, "At Node \"U\" of Factory \"F\": " + LongerThanTheLongestWave());
    // The refusal comes back only as the error text; no message is shown.
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_FALSE(out.GetSound());

    factory.Inputs().front()->SetSound(MonoOf(20));
    Set(mix, "Count", 3e9, VT::Integer);
    // stop is cleared so that only the count check can end this run.
    stop = 0;
    StoppingWatcher watcher(3);
    EXPECT_FALSE(ValidateAndRun(2));
    EXPECT_EQ(error, "At Node \"U\" of Factory \"F\": Input \"Count\" must be at most 2147483647.");
}

// The positions the used factory hands on are fractions of the sample and
// of the result: one outside 0 to 1 placed the sample outside the result,
// which came back as the wave given without a word, and an infinite volume
// wrote nonsense into it. Each is refused where the used factory hands it on.
TEST_F(MixTest, APositionOrVolumeOutsideItsOutputsDomainIsRefused)
{
    TSountoryNodeBuiltin& times = Inner(41, "Times");
    // 1e308 times 10 overflows a double to infinity, which is then handed to Volume.
    times.Inputs()[0]->SetOwnValue({1e308, VT::Factor}, EHNone);
    times.Inputs()[1]->SetOwnValue({10, VT::Factor}, EHNone);
    auto& mix = Use<TSountoryNodeMixLoop>(true);
    Feed(mix, "Wave", MonoOf(20));
    Set(mix, "Count", 1, VT::Integer);
    TSountoryOutput& out = Want(mix, "Result");
    const struct {
        const char* output;
        double own; // NaN: the product of Times
        const char* message;
    } cases[] = {
        {"Position in Result", 2, "Output \"Position in Result\" must be no more than 1."},
        {"Position in Sample", -0.5, "Output \"Position in Sample\" must be positive."},
        {"Volume", std::nan(""), "Output \"Volume\" is too large."},
    };
    // Each case validates twice, once failing and once after restoring, so the stamp advances
    // twice per case.
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        TSountoryOutput* output = used.FindOutput(c.output, nullptr);
        // The output's own value is kept so it can be put back after the case.
        const TSountoryValue kept = output->GetOwnValue();
        if (std::isnan(c.own))
            output->SetSountoryInputSource(times.Outputs().front().get());
        else
            output->SetOwnValue({c.own, VT::Factor}, EHNone);
        EXPECT_FALSE(ValidateAndRun(++stamp));
        EXPECT_EQ(error, std::string("At Node \"U\" of Factory \"F\": ") + c.message);
        EXPECT_FALSE(out.GetSound());
        output->SetOwnValue(kept, EHNone);
        // With the value restored the run passes again, showing the failure came only from that
        // one output.
        ASSERT_TRUE(ValidateAndRun(++stamp)) << error;
    }
}

namespace {

// A wave-formula factory whose "Wave Value" is its factor position times a
// scale given as the own value of a Multiply node's second operand.
struct FormulaTest : UseFactoryRunTest {
    FormulaTest()
    {
        // Fitting G to the formula-wave kind provides the Factor Position input and the Wave Value
        // output wired below.
        used.FitKindInputsOutputs(FactoryFormulaWave);
        multiply = &Inner(41, "Times");
        multiply->Inputs()[0]->SetSountoryInputSource(used.FindInput("Factor Position", nullptr));
        multiply->Inputs()[1]->SetOwnValue({1000, VT::WaveValue}, EHNone);
        // This node is left without its Operand; most tests delete it, and
        // AFailingPassReleasesTheWave wires it in to make validation fail.
        convert = &Inner(44, "Unused");
        TSountoryOutput* value = used.FindOutput("Wave Value", nullptr);
        // The connection is made while the output's type is AllComputable, and the type is then
        // set back to WaveValue.
        value->ValueDomType = K::AllComputable;
        value->SetSountoryInputSource(multiply->Outputs().front().get());
        value->ValueDomType = K::WaveValue;
    }
    TSountoryNodeFormulaWave& Formula(double steps, double frequency = 44100)
    {
        auto& node = Use<TSountoryNodeFormulaWave>(true);
        Set(node, "Steps", steps, VT::Integer);
        Set(node, "Sample Frequency", frequency, VT::WaveSampleFrequency);
        Set(node, "Bytes per Sample", 2, VT::WaveBytesPerSample);
        return node;
    }
    // Casts to MonoSound, so it may be used only on a mono result.
    const int16_t* Values(const TSountoryOutput& out)
    {
        return static_cast<const MonoSound&>(*out.GetSound()).GetWave()->getData();
    }
    TSountoryNodeBuiltin* multiply = nullptr;
    TSountoryNodeBuiltin* convert = nullptr;
};

} // namespace

TEST_F(FormulaTest, PointsJoinedByLinesAtTheirFractions)
{
    used.DeleteNode(convert);
    auto& node = Formula(4);
    // With 4 steps the points lie at fractions 0, 0.25, 0.5, 0.75 and 1, that is at values 0, 25,
    // 50, 75 and 100 of 101, each holding the scale times its fraction.
    Set(node, "Wave Count Length", 101, VT::WaveCount);
    TSountoryOutput& out = Want(node, "Result");
    ASSERT_TRUE(ValidateAndRun(1)) << error;
    ASSERT_EQ(out.GetSound()->GetValues(), 101);
    EXPECT_TRUE(out.GetSound()->ownedByRun);
    const int16_t* v = Values(out);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[25], 250);
    EXPECT_EQ(v[50], 500);
    EXPECT_EQ(v[75], 750);
    EXPECT_EQ(v[100], 1000);
    // Each segment ends one value before the next point: 0 .. 24 run up to 250.
    EXPECT_EQ(v[10], 104);
    // The value before each point is that point's value, not one short of it.
    int stamp = 1;
    for (double scale : {1000.0, 100.0}) {
        SCOPED_TRACE(scale);
        multiply->Inputs()[1]->SetOwnValue({scale, VT::WaveValue}, EHNone);
        ASSERT_TRUE(ValidateAndRun(++stamp)) << error;
        for (int point : {25, 50, 75, 100}) {
            EXPECT_EQ(Values(out)[point - 1], scale * point / 100) << point;
            EXPECT_EQ(Values(out)[point], scale * point / 100) << point;
        }
    }

    // With one step the only point lies at 0.5, so every value is 1000 × 0.5 = 500.
    Set(node, "Steps", 1, VT::Integer);
    multiply->Inputs()[1]->SetOwnValue({1000, VT::WaveValue}, EHNone);
    ASSERT_TRUE(ValidateAndRun(++stamp)) << error;
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(Values(out)[i], 500);
}

TEST_F(FormulaTest, LengthsSamplesAndLowSixteenBits)
{
    used.DeleteNode(convert);
    auto& node = Formula(1, 11025);
    // At 11025 Hz, 0.001 s is 11.025 values, and the wave holds 11.
    Set(node, "Time Length", 0.001, VT::Time);
    TSountoryOutput& out = Want(node, "Result");
    const struct {
        double scale;
        int16_t sample;
    } cases[] = {{-3.4, -1}, {80000, -25536}}; // halved: the one point lies at 0.5
    int stamp = 0;
    for (const auto& c : cases) {
        multiply->Inputs()[1]->SetOwnValue({c.scale, VT::WaveValue}, EHNone);
        ASSERT_TRUE(ValidateAndRun(++stamp)) << error;
        ASSERT_EQ(out.GetSound()->GetValues(), 11);
        EXPECT_EQ(Values(out)[10], c.sample);
    }
}

TEST_F(FormulaTest, LengthsStepsAndFormatsThatMakeNoWave)
{
    used.DeleteNode(convert);
    // Every case is refused before the first pass, which would fail; and a
    // wave cut down to the longest would ask for more than is handed out.
    TSountoryNodeBuiltin& log = Inner(59, "Log");
    // The Log node is wired as the wave value so that a pass would fail; each expected text is a
    // validation message, which shows the case was refused first.
    log.FindNodeInput("Base", nullptr)->SetOwnValue({1, VT::Factor}, EHNone);
    log.FindNodeInput("X", nullptr)->SetOwnValue({2, VT::Factor}, EHNone);
    TSountoryOutput* value = used.FindOutput("Wave Value", nullptr);
    value->ValueDomType = K::AllComputable;
    value->SetSountoryInputSource(log.Outputs().front().get());
    value->ValueDomType = K::WaveValue;
    // The guard makes a wave cut down to the longest fail to allocate, which the length messages
    // must come before.
    LargeAllocationsFail largeAllocationsFail;
    const struct {
        const char* name;
        double value;
        VT type;
        std::string message;
    } cases[] = {
        {"Time Length", 0.00001, VT::Time, "Input \"Time Length\" must give at least one value."},
        {"Steps", 0.5, VT::Integer, "Input \"Steps\" must be at least 1."},
        {"Bytes per Sample", 4, VT::WaveBytesPerSample, "Input \"Bytes per Sample\" must be 1 or 2."},
        {"Sample Frequency", 0, VT::WaveSampleFrequency, "Input \"Sample Frequency\" must be greater than 0."},
        {"Sample Frequency", 2147483648, VT::WaveSampleFrequency,
         "Input \"Sample Frequency\" must be below 2147483648."},
        {"Time Length", 1e9, VT::Time, LongerThanTheLongestWave()},
        {"Wave Count Length", 3e9, VT::WaveCount, LongerThanTheLongestWave()},
        {"Steps", 3e9, VT::Integer, "Input \"Steps\" must be at most 2147483647."},
    };
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears any stop left by an earlier case.
        stop = 0;
        auto& node = Formula(2);
        // Every case but Wave Count Length gets a valid Time Length, so the field under test is
        // the only one wrong.
        if (std::string(c.name) != "Wave Count Length")
            Set(node, "Time Length", 0.01, VT::Time);
        Set(node, c.name, c.value, c.type);
        TSountoryOutput& out = Want(node, "Result");
        EXPECT_FALSE(ValidateAndRun(++stamp));
        EXPECT_EQ(error, std::string("At Node \"U\" of Factory \"F\": ") + c.message);
        // The node and its output are deleted so the next case's Formula can make a new "U"
        // without a name clash.
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
    }
}

TEST_F(FormulaTest, ManyStepsShowHowFarTheyAreAndStop)
{
    used.DeleteNode(convert);
    // 2147483647 steps with only 100 values; the watcher stops the run after its fifth progress
    // call.
    auto& node = Formula(2147483647);
    Set(node, "Wave Count Length", 100, VT::WaveCount);
    TSountoryOutput& out = Want(node, "Result");
    StoppingWatcher watcher(5);
    EXPECT_FALSE(ValidateAndRun(1));
    EXPECT_EQ(watcher.calls, 5);
    // The total reported equals the step count, so progress is counted in steps, not in values.
    EXPECT_EQ(watcher.lastTotal, 2147483647);
    EXPECT_GT(watcher.lastDone, 0);
    EXPECT_FALSE(out.GetSound());
}

TEST_F(FormulaTest, AFailingPassReleasesTheWave)
{
    auto& node = Formula(3);
    Set(node, "Wave Count Length", 50, VT::WaveCount);
    TSountoryOutput& out = Want(node, "Result");
    // Wiring Wave Value to the node with no operand makes validation fail; the message nests the
    // inner node's error, and the Result output gets no sound.
    used.FindOutput("Wave Value", nullptr)->SetSountoryInputSource(convert->Outputs().front().get());
    ASSERT_FALSE(factory.Validate(1, error));
    EXPECT_EQ(error, "In Node \"U\": at Factory \"G\": In Node \"Unused\": Input \"Operand\" is mandatory.");
    EXPECT_FALSE(out.GetSound());
}
