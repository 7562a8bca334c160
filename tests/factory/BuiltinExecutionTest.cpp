/*
 * Runs built-in function nodes of a factory, each chosen by its number, through the BuiltinFixture
 * helpers, and checks what a run gives: range checks and their messages, the exact calls a spy
 * wave records, the positions and values the outputs hold, which branches and outputs are
 * computed, and how over-long or stopped runs end. Most tests are tables of cases. Each case
 * builds a node with Node, feeds waves with Feed, sets inputs with Set, asks for an output with
 * Want and runs. It then deletes that output and the node, so the next case starts from the same
 * factory. Other tests load stored factories from the run fuzzer's corpus under QB_SOURCE_DIR, and
 * one edits a file's bytes before loading it.
 */
#include "foundation/StopReason.h"
#include "tests/factory/BuiltinTestSupport.h"
#include "tests/support/StoppingWatcher.h"
#include "wave/LongestWave.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using K = ValueDomType;
using D = ValueDomain;
using VT = ValueType;

// Adds nothing to BuiltinFixture and only gives these tests their own suite name; LongestWaveTest
// below derives from it.
struct ExecutionTest : BuiltinFixture {};

// An input given for a case: a number of a type, or a wave.
struct Given {
    // The input's name as the node shows it, passed to Set.
    const char* name;
    // The input's own number, in the unit its type stands for; Boolean inputs take 0 for false
    // and, as the switch cases show, -0.5 for true.
    double value;
    // Factor whenever a case gives no type, so plain numbers need no third field.
    VT type = VT::Factor;
};

} // namespace

TEST_F(ExecutionTest, RangeChecksOfTheFrame)
{
    // Each case runs function 5 or function 26 on a 10-value wave. An empty message means the run
    // must succeed; any other message is the whole error after the node prefix. Begin 10 passes
    // its own check on 10 values, so that case fails on the order of the two positions. Begin and
    // End both at 4 is refused by function 5 but runs for function 26, which only needs End at
    // least Begin.
    const struct {
        uint8_t function;
        double begin;
        double end;
        // Empty for a case that must run.
        const char* message;
    } cases[] = {
        // Negative positions count back from the end: -1 is the last value but one.
        {5, -12, 5, "Position Begin must be at least 0."},
        {5, 11, 11, "Position Begin must be before the end of the wave."},
        {5, 2, -12, "Position End must be at least 0."},
        {5, 2, -1, ""},
        {5, 2, 11, "Position End must be before the end of the wave."},
        {5, 4, 4, "Position End must be greater than Position Begin."},
        {5, 10, 10, "Position End must be greater than Position Begin."},
        {26, 4, 3, "Position End must be greater or equal than Position Begin."},
        {26, 4, 4, ""},
        {5, 2, 8, ""},
    };
    for (const auto& c : cases) {
        // Each case's node is named N0, N1, ... after its index in cases. The expected prefix
        // reads the name back from node.Name, so the two always agree.
        TSountoryNodeBuiltin& node = Node(c.function, 2, "N" + std::to_string(&c - cases));
        Feed(node, "Wave", MonoOf(10));
        Set(node, "Position Begin", c.begin, VT::WaveCount);
        Set(node, "Position End", c.end, VT::WaveCount);
        // Only function 26 is given a Length, 0.001 s; the other cases leave it as the node has
        // it.
        if (c.function == 26)
            Set(node, "Length", 0.001, VT::Time);
        // Wanting Result is what makes the run compute the node.
        TSountoryOutput& out = Want(node, "Result");
        const std::string prefix = "At Node \"" + node.Name + "\" of Factory \"F\": ";
        const bool ran = Run();
        // A case must run exactly when its message is empty; streaming error shows the text when a
        // case expected to run does not.
        EXPECT_EQ(ran, *c.message == 0) << error;
        if (!ran) {
            EXPECT_EQ(error, prefix + c.message);
        }
        // Removes this case's output and node, so the next case does not find them in the factory.
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
    }
}

TEST_F(ExecutionTest, ArgumentsReachTheWaveOperations)
{
    // Each case runs one function over positions 2 to 8 of a 10-value spy wave and compares the
    // first call the spy logged; the last two arguments are always 2 and 8 from those positions.
    // For Length 12/44100 s over those 6 values, ResampleRange gets factor 2. BlockHold's
    // 6.80272e-05 is 3/44100 s: the 6 values split by Count Horizontal 2. For Height 3277, 65572 /
    // 3277 = 20.009 gives 20, where 65536 / 3277 = 19.998 would give 19.
    const struct {
        uint8_t function;
        // The inputs are set after the two positions, each with its own type.
        std::vector<Given> inputs;
        // The call as the spy logs it, with the arguments in the operation's own order: TempoPitch
        // takes Speed Factor first and Frequency Factor fourth. MakeBlockTriangle's 0.03 is Count
        // 3 times the period 0.01, and without normalizing FilterHighLow repeats Filter Count 3 as
        // its fourth argument. Empty when the run must fail.
        const char* call;
    } cases[] = {
        {0, {{"Factor", 1.0}}, "Volume(1, 2, 8)"},
        // Roll in: n = 44100 x 0.001 = 44; start = trunc(0 x 44 + 2 - 8) = -6 wraps to 38.
        {3, {{"Length", 0.001, VT::Time}, {"Position Roll End", 0}}, "RollIn(0.001, 38, 2, 8)"},
        {3, {{"Length", 0.001, VT::Time}, {"Position Roll Begin", 0.5}}, "RollIn(0.001, 22, 2, 8)"},
        {9, {{"Length Factor", -2}}, "ResampleRange(-2, 2, 8)"},
        {9, {{"Length", 12.0 / 44100, VT::Time}}, "ResampleRange(2, 2, 8)"},
        {10, {{"Speed Factor", -2}, {"Count", 3}, {"Start Position", 0.25}}, ""},
        {10, {{"Speed Factor", 2}, {"Count", 3}, {"Start Position", 0.25}},
         "RollOut(6.80272e-05, 3, 0.25, 2, 8)"},
        // 65572, not 65536, over the height.
        {15, {{"Height", 3277, VT::WaveValue}}, "BlockHold(0, 20, 2, 8)"},
        {15, {{"Count Horizontal", 2, VT::Integer}, {"Count Vertical", 5, VT::Integer}},
         "BlockHold(6.80272e-05, 5, 2, 8)"},
        {16, {{"Frequency", 0.01, VT::Time}, {"Volume Factor", 0.5}, {"Filter Count", 3, VT::Integer},
              {"Normalize Volume", 0, VT::Boolean}},
         "FilterHighLow(0.01, 0.5, 3, 3, 2, 8)"},
        {21, {{"Time", 0.001, VT::Time}, {"Volume", 0.5}, {"Echo Count", 2, VT::Integer}},
         "PeriodEcho(0.001, 0.5, 2, 2, 8)"},
        {25, {{"Frequency Factor", 2}, {"Speed Factor", 0.5}, {"Length Factor", 1.5}, {"Start Position", 0.1},
              {"High Quality", 1, VT::Boolean}, {"Block Size", 0.01, VT::Time}},
         "TempoPitch(0.5, 0.1, 1.5, 2, 0.01, 1, 2, 8)"},
        {28, {{"Height 1", 70000, VT::WaveValue}, {"Height 2", -5, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Middle", 0.5}, {"Count", 3}, {"Start Position", 0}},
         "MakeBlockTriangle(4464, -5, 0.01, 0.5, 0.03, 0, 0, 2, 8)"},
        {30, {{"Height 1", 100, VT::WaveValue}, {"Height 2", 50, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Length", 0.05, VT::Time}, {"Count", 2}, {"Start Position", 0.5}},
         "MakeSinus(100, 50, 0.01, 2, 0.5, 2, 8)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.function));
        SpyLog log = std::make_shared<std::vector<std::string>>();
        // Function 15 gets a stereo spy and every other function a mono one; both write to the
        // same shared log.
        SoundPtr wave = c.function == 15 ? SoundPtr(StereoSpy::Of(10, log)) : SoundPtr(SpySound::Of(10, log));
        TSountoryNodeBuiltin& node = Node(c.function, 2, "N" + std::to_string(&c - cases));
        Feed(node, "Wave", wave);
        Set(node, "Position Begin", 2, VT::WaveCount);
        Set(node, "Position End", 8, VT::WaveCount);
        for (const Given& g : c.inputs)
            Set(node, g.name, g.value, g.type);
        TSountoryOutput& out = Want(node, "Result");
        const bool ran = Run();
        // An empty call: the run fails and the spy saw nothing, so the refusal comes before any
        // wave operation is called.
        if (*c.call == 0) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(log->empty());
        } else {
            ASSERT_TRUE(ran) << error;
            ASSERT_FALSE(log->empty());
            // Only the first logged call is compared; any later ones are not checked.
            EXPECT_EQ(log->front(), c.call);
        }
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
    }
}

TEST_F(ExecutionTest, VolumeOfOneIsANewMarkedSound)
{
    // No range is set on this node, so it works over all 10 values and Position End reads back 10.
    auto wave = SpySound::Of(10);
    TSountoryNodeBuiltin& node = Node(0);
    Feed(node, "Wave", wave);
    Set(node, "Factor", 1.0);
    Want(node, "Result");
    TSountoryOutput& end = Want(node, "Position End");
    ASSERT_TRUE(Run()) << error;
    const SoundPtr result = ReadSound("N", "Result");
    ASSERT_TRUE(result);
    // A factor of 1 still hands out a new sound marked as made by the run, and the fed wave stays
    // unmarked.
    EXPECT_NE(result, wave);
    EXPECT_TRUE(result->ownedByRun);
    EXPECT_FALSE(wave->ownedByRun);
    EXPECT_DOUBLE_EQ(end.GetValue().Value, 10);
}

TEST_F(ExecutionTest, NormalizingLowFilterCascadesSinglePasses)
{
    auto wave = SpySound::Of(10);
    TSountoryNodeBuiltin& node = Node(16);
    Feed(node, "Wave", wave);
    Set(node, "Frequency", 0.01, VT::Time);
    Set(node, "Volume Factor", 0.5);
    Set(node, "Filter Count", 3, VT::Integer);
    Set(node, "Normalize Volume", 1, VT::Boolean);
    Want(node, "Result");
    ASSERT_TRUE(Run()) << error;
    // With Normalize Volume set and no range given, the whole 0..10 is first brought to
    // MaxVolume70. Each of the Filter Count 3 passes then runs FilterHighLow with one pass (fourth
    // argument 1, not 3) and normalizes in place after it.
    const std::vector<std::string> expected = {
        "MaxVolume70(0, 10)",
        "FilterHighLow(0.01, 0.5, 3, 1, 0, 10)", "MaxVolume70InPlace(0, 10)",
        "FilterHighLow(0.01, 0.5, 3, 1, 0, 10)", "MaxVolume70InPlace(0, 10)",
        "FilterHighLow(0.01, 0.5, 3, 1, 0, 10)", "MaxVolume70InPlace(0, 10)",
    };
    EXPECT_EQ(*wave->log, expected);
}

TEST_F(ExecutionTest, PositionsAreComputedWhenWantedAndTheWaveKeptOnlyWhenWanted)
{
    TSountoryNodeBuiltin& node = Node(22);
    Feed(node, "Wave", MonoOf(300));
    Set(node, "Position Begin", 100, VT::WaveCount);
    Set(node, "Position End", 200, VT::WaveCount);
    // Only the positions are wanted, not Result. Function 22 takes the values 100 to 200 out of
    // 300, so End falls back onto Begin, 100, and the node keeps no Result sound.
    TSountoryOutput& end = Want(node, "Position End");
    TSountoryOutput& begin = Want(node, "Position Begin");
    ASSERT_TRUE(Run()) << error;
    EXPECT_DOUBLE_EQ(begin.GetValue().Value, 100);
    EXPECT_DOUBLE_EQ(end.GetValue().Value, 100);
    EXPECT_FALSE(node.FindNodeOutput("Result", nullptr)->GetSound());

    // Nothing wanted: nothing computed, nothing written.
    factory.DeleteOutput(&end);
    factory.DeleteOutput(&begin);
    // A marker value: -7 can only survive the second run if the node, with no output wanted,
    // neither computes nor writes its positions.
    node.FindNodeOutput("Position Begin", nullptr)->SetValue({-7, VT::WaveCount});
    ASSERT_TRUE(Run()) << error;
    EXPECT_DOUBLE_EQ(node.FindNodeOutput("Position Begin", nullptr)->GetValue().Value, -7);
}

TEST_F(ExecutionTest, EditingFunctionsMoveTheRange)
{
    // begin and end are the position outputs after the run, values the Result's length. From 300
    // values with Begin 100, function 22 leaves 300 - 100 = 200 with End on Begin, and 23 keeps
    // only the 100 values of the range. Function 26 with Length 0.001 s puts in 45 values, so End
    // is 145 and there are 345 values in all. Function 34 at 22050 Hz halves every count: 300
    // becomes 150, and the positions become 50 and 100.
    const struct {
        uint8_t function;
        std::vector<Given> inputs;
        SoundPtr insert;
        int begin;
        int end;
        int values;
    } cases[] = {
        {22, {}, nullptr, 100, 100, 200},
        {23, {}, nullptr, 0, 100, 100},
        // 1000 values at 22050 Hz become 1999 at 44100 Hz: the end follows
        // what was inserted, not 2000.
        {24, {}, MonoAt(1000, 22050), 100, 2099, 2299},
        {26, {{"Length", 0.001, VT::Time}}, nullptr, 100, 145, 345},
        {34, {{"Sample Frequency", 22050, VT::WaveSampleFrequency}}, nullptr, 50, 100, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.function));
        TSountoryNodeBuiltin& node = Node(c.function, 2, "N" + std::to_string(&c - cases));
        Feed(node, "Wave", MonoOf(300));
        Set(node, "Position Begin", 100, VT::WaveCount);
        // Functions 24 and 26 put something in at a point, so their End equals Begin, 100; the
        // others get a range of 100 values.
        Set(node, "Position End", c.function == 24 || c.function == 26 ? 100 : 200, VT::WaveCount);
        for (const Given& g : c.inputs)
            Set(node, g.name, g.value, g.type);
        // Only function 24's case has an Insert Wave: 1000 values at 22050 Hz, which become 1999
        // at the fed wave's rate, so End is 100 + 1999 = 2099.
        if (c.insert)
            Feed(node, "Insert Wave", c.insert);
        TSountoryOutput& result = Want(node, "Result");
        TSountoryOutput& begin = Want(node, "Position Begin");
        TSountoryOutput& end = Want(node, "Position End");
        ASSERT_TRUE(Run()) << error;
        EXPECT_DOUBLE_EQ(begin.GetValue().Value, c.begin);
        EXPECT_DOUBLE_EQ(end.GetValue().Value, c.end);
        EXPECT_EQ(result.GetSound()->GetValues(), c.values);
        for (TSountoryOutput* o : {&result, &begin, &end})
            factory.DeleteOutput(o);
        factory.DeleteNode(&node);
    }
}

TEST_F(ExecutionTest, AWavePassedOnIsCopiedByTheRunAMadeOneHandedOver)
{
    SoundPtr window = MonoOf(50);
    TSountoryNodeBuiltin& node = Node(34);
    Feed(node, "Wave", window);
    // A factory output, not a node output, fed from the node's Result; RunCreateWave fills sound
    // from it.
    TSountoryOutput& result = factory.CreateOutput("Result", 0.5, 1, K::Wave, D::AllValues);
    result.SetSountoryInputSource(node.FindNodeOutput("Result", nullptr));
    ScriptedAsker asker;
    SoundPtr sound;
    int32_t begin = 0;
    int32_t end = 0;
    ASSERT_TRUE(factory.RunCreateWave(error, sound, begin, end, asker)) << error;
    // Function 34 with no input changed still gives a sound that is not the fed window, with the
    // same 50 values.
    EXPECT_NE(sound, window);
    EXPECT_EQ(sound->GetValues(), 50);

    Set(node, "Bytes Per Sample", 1, VT::WaveBytesPerSample);
    ASSERT_TRUE(factory.RunCreateWave(error, sound, begin, end, asker)) << error;
    // With one byte per sample the node makes its own sound, and that very sound reaches the
    // caller, while the fed window keeps its 2 bytes.
    EXPECT_EQ(sound, node.FindNodeOutput("Result", nullptr)->GetSound());
    EXPECT_EQ(sound->bytesPerSample, 1);
    EXPECT_EQ(window->bytesPerSample, 2);
}

TEST_F(ExecutionTest, ValueFunctions)
{
    // Each case sets a value function's inputs, runs it and reads one output to within 1e-9, or
    // expects the run's message. For 75, 7 in 0..5 is 1 whole step of 5 with 2 left, and -1 put in
    // range is -1 + 5 = 4. 22 in 10..15 leaves (22 - 10) mod 5 = 2. For 76, 5 halfway through
    // 0..10 maps to 150 in 100..200, and 0 maps to the reversed range's first end, 200.
    const struct {
        uint8_t function;
        std::vector<Given> inputs;
        const char* output;
        // 73 gives 0.5 s x 44100 = 22050 and 1e6 s x 44100 = 4.41e10, past what 32 bits hold, and
        // 72 turns both back. 57 raises -2 to the Integer 3 for -8; 71 takes 4 and 9 to 6; 40 adds
        // a Factor to an Integer, 1 + 2 = 3.
        double expected;
        // The text after the prefix naming the node and Factory F; empty for a case that must run.
        const char* message;
    } cases[] = {
        {75, {{"Value", 7}, {"Range Begin", 0}, {"Range End", 5}}, "Whole Steps", 1, ""},
        {75, {{"Value", 7}, {"Range Begin", 0}, {"Range End", 5}}, "Remainder", 2, ""},
        {75, {{"Value", 7}, {"Range Begin", 0}, {"Range End", 5}}, "Put in Range", 2, ""},
        {75, {{"Value", -1}, {"Range Begin", 0}, {"Range End", 5}}, "Put in Range", 4, ""},
        {75, {{"Value", 22}, {"Range Begin", 10}, {"Range End", 15}}, "Remainder", 2, ""},
        {75, {{"Value", 1}, {"Range Begin", 5}, {"Range End", 5}}, "", 0,
         "Input \"Range Begin\" must be smaller than \"Range End\"."},
        {75, {{"Value", 1, VT::Time}, {"Range Begin", 0}, {"Range End", 5}}, "", 0,
         "Inputs \"Value\" and \"Range Begin\" must be of the same type."},
        {76, {{"Value", 5}, {"Range Input Begin", 0}, {"Range Input End", 10}, {"Range Output Begin", 100},
              {"Range Output End", 200}}, "Value", 150, ""},
        {76, {{"Value", 0}, {"Range Input Begin", 0}, {"Range Input End", 10}, {"Range Output Begin", 200},
              {"Range Output End", 100}}, "Value", 200, ""},
        {76, {{"Value", 0}, {"Range Input Begin", 3}, {"Range Input End", 3}, {"Range Output Begin", 200},
              {"Range Output End", 100}}, "", 0,
         "Inputs \"Range Input Begin\" and \"Range Input End\" must have a different value."},
        {40, {{"Operand 1", 1, VT::Time}, {"Operand 2", 2, VT::Time}}, "Expression", 3, ""},
        {40, {{"Operand 1", 1, VT::Time}, {"Operand 2", 2, VT::Frequency}}, "", 0,
         "Inputs Operand 1 and Operand 2 must be of the same type."},
        {40, {{"Operand 1", 1, VT::Factor}, {"Operand 2", 2, VT::Integer}}, "Expression", 3, ""},
        {42, {{"Operand 1", 5}, {"Operand 2", 2}}, "Expression", 3, ""},
        {67, {{"Operand 1", 5}, {"Operand 2", 9}}, "Expression", 9, ""},
        {69, {{"When True", 4}, {"When False", 8}, {"Switch", -0.5, VT::Boolean}}, "Chosen", 4, ""},
        {69, {{"When True", 4}, {"When False", 8}, {"Switch", 0, VT::Boolean}}, "Chosen", 8, ""},
        {73, {{"Sample Freq", 44100, VT::WaveSampleFrequency}, {"Time", 0.5, VT::Time}}, "Wave Position", 22050, ""},
        {72, {{"Sample Freq", 44100, VT::WaveSampleFrequency}, {"Wave Position", 22050, VT::WaveCount}}, "Time", 0.5,
         ""},
        // Positions are whole numbers, not cut down to what 32 bits hold; a
        // rate past the largest is refused.
        {73, {{"Sample Freq", 44100, VT::WaveSampleFrequency}, {"Time", 1e6, VT::Time}}, "Wave Position", 4.41e10, ""},
        {72, {{"Sample Freq", 44100, VT::WaveSampleFrequency}, {"Wave Position", 4.41e10, VT::WaveCount}}, "Time", 1e6,
         ""},
        {73, {{"Sample Freq", 2147483648, VT::WaveSampleFrequency}, {"Time", 0.5, VT::Time}}, "", 0,
         "Input \"Sample Freq\" must be below 2147483648."},
        {58, {{"Base", 9}, {"Root", 2}}, "Expression", 3, ""},
        {58, {{"Base", -9}, {"Root", 2}}, "", 0, "Input \"Base\" must be positive."},
        {58, {{"Base", 9}, {"Root", 0}}, "", 0, "Input \"Root\" must be not 0."},
        {59, {{"Base", 1}, {"X", 2}}, "", 0, "Input \"Base\" must be more than 1."},
        {59, {{"Base", 2}, {"X", 0}}, "", 0, "Input \"X\" must be positive and more than 0."},
        {59, {{"Base", 2}, {"X", 8}}, "Expression", 3, ""},
        {71, {{"Operand 1", 4}, {"Operand 2", 0}}, "", 0, "Input \"Operand 2\" must be positive and more than 0."},
        {71, {{"Operand 1", 4}, {"Operand 2", 9}}, "Expression", 6, ""},
        // Kept as stored factories compute: 0 at a pole, and a base not above 0
        // refused for an exponent that is no Integer.
        {53, {{"Angle", 0.25}}, "Expression", 0, ""},
        {57, {{"Base", -2}, {"Exponent", 2}}, "", 0,
         "Value of Input Base must be greater than 0, when Input Exponent is not an Integer."},
        {57, {{"Base", -2}, {"Exponent", 3, VT::Integer}}, "Expression", -8, ""},
        // Random draws compare unit types: an Integer mean with a Factor spread.
        {61, {{"Mean", 5, VT::Integer}, {"Std Dev", 0}}, "Expression", 5, ""},
        {60, {{"Range Begin", 2, VT::Integer}, {"Range End", 2}, {"Logaritmic", 0, VT::Boolean}}, "Expression", 2,
         ""},
    };
    for (const auto& c : cases) {
        // The trace names the function, output and message, so a failing row can be told apart
        // from others of the same function.
        SCOPED_TRACE(std::to_string(c.function) + " " + c.output + c.message);
        TSountoryNodeBuiltin& node = Node(c.function, 2, "N" + std::to_string(&c - cases));
        for (const Given& g : c.inputs)
            Set(node, g.name, g.value, g.type);
        // Validation must pass for every case, refused ones included: every message comes from the
        // run, not from ValidateNode.
        ASSERT_TRUE(node.ValidateNode(error)) << error;
        // An empty output falls back on the node's first output; only cases that expect a refusal
        // leave it empty.
        TSountoryOutput& out = Want(node, *c.output ? c.output : node.Outputs().front()->Name.c_str());
        const bool ran = Run();
        const std::string prefix = "At Node \"" + node.Name + "\" of Factory \"F\": ";
        if (*c.message) {
            EXPECT_FALSE(ran);
            EXPECT_EQ(error, prefix + c.message);
        } else {
            ASSERT_TRUE(ran) << error;
            // EXPECT_NEAR allows for rounding, as in the root and logarithm cases that give 3.
            EXPECT_NEAR(out.GetValue().Value, c.expected, 1e-9);
        }
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
    }
}

TEST_F(ExecutionTest, PointInWaveStopsAtTheLastValue)
{
    TSountoryNodeBuiltin& node = Node(74);
    Feed(node, "Wave", MonoOf(10));
    // Position 9 is the last of 10 values and reads back 9; 10 is one past the end and is refused.
    Set(node, "Wave Position", 9, VT::WaveCount);
    TSountoryOutput& middle = Want(node, "Wave Value Middle");
    ASSERT_TRUE(Run()) << error;
    EXPECT_DOUBLE_EQ(middle.GetValue().Value, 9);
    Set(node, "Wave Position", 10, VT::WaveCount);
    // RunError gives the error text alone, without the node prefix that Run's error carries.
    EXPECT_EQ(RunError(), "Pointed outside the Wave.");
}

TEST_F(ExecutionTest, ASwitchComputesOnlyTheChosenBranch)
{
    TSountoryNodeBuiltin& node = Node(68);
    // Two scripted nodes, Yes and No, each with one wave output, feed the switch's branches;
    // executions counts how often each one ran.
    TScriptedNode& yes = AddScripted(factory, "Yes");
    TScriptedNode& no = AddScripted(factory, "No");
    for (TScriptedNode* branch : {&yes, &no})
        branch->AddOutput("Out", 0.5, 0, K::Wave, D::AllValues);
    node.FindNodeInput("When True", nullptr)->SetSountoryInputSource(yes.Outputs().front().get());
    node.FindNodeInput("When False", nullptr)->SetSountoryInputSource(no.Outputs().front().get());
    // Switch 0 is false. Only No runs, Yes's output is never asked for (demand 0), and Chosen is
    // No's sound itself.
    Set(node, "Switch", 0, VT::Boolean);
    TSountoryOutput& chosen = Want(node, "Chosen");
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(yes.executions, 0);
    EXPECT_EQ(yes.Outputs().front()->GetDemand(), 0);
    EXPECT_EQ(no.executions, 1);
    EXPECT_EQ(chosen.GetSound(), no.Outputs().front()->GetSound());

    // -0.5 counts as true: Yes now runs once, and No's count stays at 1.
    Set(node, "Switch", -0.5, VT::Boolean);
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(yes.executions, 1);
    EXPECT_EQ(no.executions, 1);
}

// Each gap the functions leave open is refused with a message naming the input.
TEST_F(ExecutionTest, OpenGapsFailWithInputMessages)
{
    // Each case feeds a 10-value wave (stereo for function 15) and expects the run's message
    // alone. Length 0.00001 s is 0.441 values at 44100 Hz, less than one value. Function 11
    // refuses both Position 0 and Position 10. 3e9 is past 2147483647, the largest 32-bit int.
    const struct {
        uint8_t function;
        std::vector<Given> inputs;
        const char* message;
    } cases[] = {
        {3, {{"Length", 0.00001, VT::Time}, {"Position Roll Begin", 0}},
         "Input \"Length\" must last at least one value of the Wave."},
        {15, {{"Height", 0.5, VT::WaveValue}}, "Input \"Height\" must not be 0."},
        {10, {{"Speed Factor", 0}, {"Length Factor", 1}, {"Start Position", 0}},
         "Input \"Speed Factor\" must not be 0."},
        {10, {{"Speed Factor", -1}, {"Count", 2}, {"Start Position", 0}},
         "Input \"Count\" must give a Length Factor greater than 0."},
        {10, {{"Speed Factor", 1}, {"Length Factor", -1}, {"Start Position", 0}},
         "Input \"Length Factor\" must be positive and more than 0."},
        {11, {{"Position", 0, VT::WaveCount}}, "Input \"Position\" must lie inside the Wave."},
        {11, {{"Position", 10, VT::WaveCount}}, "Input \"Position\" must lie inside the Wave."},
        {9, {{"Length", 1, VT::Time}, {"Position Begin", 3, VT::WaveCount}, {"Position End", 3, VT::WaveCount}},
         "Position End must be greater than Position Begin."},
        {1, {{"Angle", 0, VT::BalanceAngle}, {"Time Difference", 0, VT::Boolean},
             {"Volume Difference", 1, VT::Boolean}, {"Filter Difference", 1, VT::Boolean}},
         "You cannot set both flags \"Volume Difference\" and \"Filter Difference\"."},
        {27, {{"Length", 0.001, VT::Time}, {"Height Begin", 5, VT::WaveValue}, {"Height End", -5, VT::WaveValue},
              {"Linear", 0, VT::Boolean}, {"Exponential", 1, VT::Boolean}},
         "A exponential line cannot cross the x-axis."},
        {27, {{"Length", 0.001, VT::Time}, {"Height Begin", 5, VT::WaveValue}, {"Height End", 5, VT::WaveValue},
              {"Linear", 0, VT::Boolean}, {"Exponential", 0, VT::Boolean}},
         "You must set one of the flags \"Linear\" or \"Exponential\"."},
        {34, {{"Mono Stereo", 3, VT::WaveMonoStereo}}, "Input \"Mono Stereo\" must be 1 or 2."},
        {34, {{"Sample Frequency", 0, VT::WaveSampleFrequency}}, "Input \"Sample Frequency\" must be greater than 0."},
        {34, {{"Sample Frequency", 2147483648, VT::WaveSampleFrequency}},
         "Input \"Sample Frequency\" must be below 2147483648."},
        // Counts that 32 bits cannot hold are refused, not taken as the largest int.
        {16, {{"Frequency", 0.01, VT::Time}, {"Volume Factor", 0.5}, {"Filter Count", 3e9, VT::Integer},
              {"Normalize Volume", 0, VT::Boolean}},
         "Input \"Filter Count\" must be at most 2147483647."},
        {21, {{"Time", 0.001, VT::Time}, {"Volume", 0.5}, {"Echo Count", 3e9, VT::Integer}},
         "Input \"Echo Count\" must be at most 2147483647."},
        {15, {{"Count Horizontal", 3e9, VT::Integer}}, "Input \"Count Horizontal\" must be at most 2147483647."},
        {15, {{"Count Vertical", 3e9, VT::Integer}}, "Input \"Count Vertical\" must be at most 2147483647."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.function));
        // A filter count taken as the largest int would run for hours: the
        // watcher stops it, and the next case starts afresh.
        StoppingWatcher watcher(3);
        // stop is cleared, so a stop left by the previous case's watcher does not end this run at
        // once.
        stop = 0;
        // Every case can use the name N, since each node is deleted before the next one is made.
        TSountoryNodeBuiltin& node = Node(c.function, 2, "N");
        Feed(node, "Wave", c.function == 15 ? StereoOf(10) : MonoOf(10));
        for (const Given& g : c.inputs)
            Set(node, g.name, g.value, g.type);
        // The node's first output, whatever its name, is wanted so that the node runs.
        TSountoryOutput& out = Want(node, node.Outputs().front()->Name);
        EXPECT_EQ(RunError(), c.message);
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
    }
}

TEST_F(ExecutionTest, FormatsFromInputsAreChecked)
{
    // Each format is tried on function 36, given a Length of 0.01 s, and on function 38, fed a
    // mono wave before a stereo one. Only 8000 Hz, 1 byte and 2 channels is valid, and both
    // functions must then make a stereo result in exactly that format.
    const struct {
        double frequency;
        double bytes;
        double channels;
        const char* message;
    } cases[] = {
        {44100, 3, 1, "Input \"Bytes Per Sample\" must be 1 or 2."},
        {44100, 2, 0, "Input \"Mono Stereo\" must be 1 or 2."},
        {-5, 2, 2, "Input \"Sample Frequency\" must be greater than 0."},
        {2147483648, 2, 2, "Input \"Sample Frequency\" must be below 2147483648."},
        {8000, 1, 2, ""},
    };
    for (const auto& c : cases) {
        for (uint8_t function : {36, 38}) {
            SCOPED_TRACE(std::to_string(function) + c.message);
            TSountoryNodeBuiltin& node = Node(function);
            Set(node, "Sample Frequency", c.frequency, VT::WaveSampleFrequency);
            Set(node, "Bytes Per Sample", c.bytes, VT::WaveBytesPerSample);
            Set(node, "Mono Stereo", c.channels, VT::WaveMonoStereo);
            if (function == 36)
                Set(node, "Length", 0.01, VT::Time);
            if (function == 38) {
                Feed(node, "Wave Before", MonoOf(10));
                Feed(node, "Wave After", StereoOf(10));
            }
            TSountoryOutput& out = Want(node, "Result");
            EXPECT_EQ(RunError(), c.message);
            if (!*c.message) {
                EXPECT_EQ(out.GetSound()->channels, 2);
                EXPECT_EQ(out.GetSound()->bytesPerSample, 1);
                EXPECT_EQ(out.GetSound()->sampleFreq, 8000);
            }
            factory.DeleteOutput(&out);
            factory.DeleteNode(&node);
        }
    }
}

TEST_F(ExecutionTest, MergesAndSplits)
{
    // Merge Horizontally: an empty first wave keeps its own format, as
    // stored factories have always merged.
    TSountoryNodeBuiltin& merge = Node(38, 2, "H");
    // The empty first wave at 8000 Hz, mono; the result takes its format, with 2 bytes per sample,
    // over the stereo 100 values after it.
    Feed(merge, "Wave Before", std::make_shared<MonoSound>(8000, 1));
    Feed(merge, "Wave After", StereoOf(100));
    TSountoryOutput& merged = Want(merge, "Result");
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(merged.GetSound()->channels, 1);
    EXPECT_EQ(merged.GetSound()->sampleFreq, 8000);
    EXPECT_EQ(merged.GetSound()->bytesPerSample, 2);

    // Merge Vertically of equal durations at other rates: both at the target
    // rate, padded to one length.
    TSountoryNodeBuiltin& vertical = Node(39, 2, "V");
    // 441 values at 44100 Hz and 100 at 10000 Hz both last 0.01 s, so the stereo result has 441
    // values at 44100 Hz.
    Feed(vertical, "Wave Left", MonoAt(441, 44100));
    Feed(vertical, "Wave Right", MonoAt(100, 10000));
    Set(vertical, "Align Begin", 1, VT::Boolean);
    Set(vertical, "Align End", 0, VT::Boolean);
    Set(vertical, "Stretch Shortest Wave", 0, VT::Boolean);
    Set(vertical, "Stretch Longest Wave", 0, VT::Boolean);
    TSountoryOutput& stereo = Want(vertical, "Result");
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(stereo.GetSound()->channels, 2);
    EXPECT_EQ(stereo.GetSound()->sampleFreq, 44100);
    EXPECT_EQ(stereo.GetSound()->GetValues(), 441);

    TSountoryNodeBuiltin& split = Node(12, 2, "S");
    SoundPtr both = StereoOf(20);
    Feed(split, "Wave", both);
    // Only Result Left is wanted. It is the fed wave's own left channel, not a copy, so it is not
    // marked as made by the run, and Result Right stays empty.
    TSountoryOutput& left = Want(split, "Result Left");
    ASSERT_TRUE(Run()) << error;
    EXPECT_FALSE(left.GetSound()->ownedByRun);
    EXPECT_EQ(left.GetSound()->GetLeftWave(), both->GetLeftWave());
    EXPECT_FALSE(split.FindNodeOutput("Result Right", nullptr)->GetSound());

    TSountoryNodeBuiltin& extract = Node(33, 2, "E");
    Feed(extract, "Wave", MonoOf(20));
    // Values 5 to 10 of 20 give an extract of 5 values, a new sound owned by the run, while the
    // unwanted Result Rest is not made.
    Set(extract, "Position Begin", 5, VT::WaveCount);
    Set(extract, "Position End", 10, VT::WaveCount);
    TSountoryOutput& part = Want(extract, "Result Extract");
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(part.GetSound()->GetValues(), 5);
    EXPECT_TRUE(part.GetSound()->ownedByRun);
    EXPECT_FALSE(extract.FindNodeOutput("Result Rest", nullptr)->GetSound());
}

TEST_F(ExecutionTest, AnOperationWithoutResultStopsTheNode)
{
    TSountoryNodeBuiltin& node = Node(5);
    Feed(node, "Wave", MonoOf(10));
    Want(node, "Result");
    // With stop set before the run, the operation gives no result, and the node fails with the
    // out-of-memory text.
    stop = 1;
    EXPECT_EQ(RunError(), NotEnoughMemoryText);
}

// Every number a function uses is held to its input's domain when the node
// runs, an own value as a connected one: it is refused with the node and the
// input named, in the words a field uses for that domain. A number the domain
// takes, such as a count of 0 that makes a sine of one value, runs.
TEST_F(ExecutionTest, OwnNumbersOutsideTheirInputsDomainAreRefusedWhenTheNodeRuns)
{
    // The sine's inputs other than Frequency; with copies them and adds one Given, so each case
    // changes one input on the same base.
    const std::vector<Given> sinus = {{"Height 1", 10000, VT::WaveValue},
                                      {"Height 2", -10000, VT::WaveValue},
                                      {"Length", 0.03, VT::Time},
                                      {"Start Position", 0.25}};
    auto with = [](std::vector<Given> inputs, Given given) {
        inputs.push_back(given);
        return inputs;
    };
    // An empty message means the run succeeds and the node ends in sntRunDone; any other message
    // means sntRunFailed. Frequency -500 of type Frequency is refused as not positive, while 0 Hz
    // cannot become a period at all. Count 0 runs and Count -1 is refused. An Echo Count of 0.5
    // with a Time of 1e308 s runs.
    const struct {
        uint8_t function;
        std::vector<Given> inputs;
        const char* message;
    } cases[] = {
        {30, with(sinus, {"Frequency", 0, VT::Time}), "Input \"Frequency\" must be positive and more than 0."},
        {30, with(sinus, {"Frequency", -0.002, VT::Time}), "Input \"Frequency\" must be positive and more than 0."},
        {30, with(sinus, {"Frequency", -500, VT::Frequency}), "Input \"Frequency\" must be positive and more than 0."},
        {30, with(sinus, {"Frequency", 0, VT::Frequency}),
         "Cannot convert Input \"Frequency\" from type Frequency to type Time, because frequency is 0 Hertz."},
        {30, with(sinus, {"Frequency", 0.01, VT::Time}), ""},
        {30, {{"Height 1", 1, VT::WaveValue}, {"Height 2", 1, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Count", 0}, {"Start Position", 0}}, ""},
        {30, {{"Height 1", 1, VT::WaveValue}, {"Height 2", 1, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Count", -1}, {"Start Position", 0}}, "Input \"Count\" must be positive."},
        {30, {{"Height 1", 1, VT::WaveValue}, {"Height 2", 1, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Count", 1}, {"Start Position", 1}},
         "Input \"Start Position\" is too high. (maximum: less than 1 or 100 %)"},
        // The roll's start was wrapped from any number; its input takes a fraction of the roll.
        {3, {{"Length", 0.001, VT::Time}, {"Position Roll Begin", 2.5e10}},
         "Input \"Position Roll Begin\" is too high. (maximum: less than 1 or 100 %)"},
        {16, {{"Frequency", 0.01, VT::Time}, {"Volume Factor", 1}, {"Filter Count", 3, VT::Integer},
              {"Normalize Volume", 0, VT::Boolean}}, "Input \"Volume Factor\" must be less than 1."},
        {1, {{"Angle", 2, VT::BalanceAngle}}, "Input \"Angle\" is too high. (maximum: 1 or 100 %)"},
        // No echo reaches nowhere, however far apart the echoes would be.
        {21, {{"Time", 1e308, VT::Time}, {"Volume", 0.5}, {"Echo Count", 0.5, VT::Integer}}, ""},
        {43, {{"Operand 1", 1}, {"Operand 2", 0}}, "Input \"Operand 2\" must be not 0."},
        {59, {{"Base", 0.5}, {"X", 2}}, "Input \"Base\" must be more than 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases) + ": function " + std::to_string(c.function));
        TSountoryNodeBuiltin& node = Node(c.function);
        // A 10-value mono wave goes only where the node has a Wave input, so value functions such
        // as 43 and 59 run without one.
        if (node.FindNodeInput("Wave", nullptr))
            Feed(node, "Wave", MonoOf(10));
        for (const Given& g : c.inputs)
            Set(node, g.name, g.value, g.type);
        // Result where the node has one, else Expression, the output of the value functions.
        TSountoryOutput& out = Want(node, node.FindNodeOutput("Result", nullptr) ? "Result" : "Expression");
        EXPECT_EQ(RunError(), c.message);
        EXPECT_EQ(node.RunState, *c.message ? sntRunFailed : sntRunDone);
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
    }
}

// A number that arrives through a connection is refused as it enters, outside
// its input's domain as a value that is no number or infinite; none of them
// makes a wave.
TEST_F(ExecutionTest, NumbersGivenThroughAConnectionAreRefusedWithTheNodeAndTheInput)
{
    const struct {
        std::vector<Given> operands; // multiplied into the sine's input
        // The sine input that takes the product in place of its own value.
        const char* input;
        // Domain refusals name only the node; the other refusals also name Factory F.
        const char* message;
    } cases[] = {
        {{{"Operand 1", 0, VT::Time}, {"Operand 2", 1}}, "Frequency",
         "At Node \"N\": Node Input \"Frequency\" with Value \"0\" does not fit in Domain \"Positive Not Zero\"."},
        {{{"Operand 1", -0.002, VT::Time}, {"Operand 2", 1}}, "Frequency",
         "At Node \"N\": Node Input \"Frequency\" with Value \"-0.002\" does not fit in Domain \"Positive Not "
         "Zero\"."},
        // An infinite period over no periods made a wave of one value.
        {{{"Operand 1", 1e308, VT::Time}, {"Operand 2", 10}}, "Frequency",
         "At Node \"N\" of Factory \"F\": Input \"Frequency\" is too large."},
        // An infinite count times none is no number; as a position it counted as 0.
        {{{"Operand 1", 1e308, VT::WaveCount}, {"Operand 2", 10}, {"Operand 3", 0}}, "Position Begin",
         "At Node \"N\" of Factory \"F\": Input \"Position Begin\" is not a number."},
        {{{"Operand 1", 1e308, VT::WaveCount}, {"Operand 2", 10}}, "Position End",
         "At Node \"N\" of Factory \"F\": Input \"Position End\" is too large."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        TSountoryNodeBuiltin& sinus = Node(30, 2, "N");
        Feed(sinus, "Wave", MonoOf(10));
        for (const Given& g : std::vector<Given>{{"Height 1", 100, VT::WaveValue}, {"Height 2", -100, VT::WaveValue},
                                                 {"Frequency", 0.01, VT::Time}, {"Count", 0}, {"Start Position", 0}})
            Set(sinus, g.name, g.value, g.type);
        // A node of function 41 with as many operands as the case gives; its Expression output is
        // wired into the sine's input. 1e308 x 10 overflows to infinity, so Frequency and Position
        // End are too large. Multiplied by an Operand 3 of 0, that infinity becomes NaN, which
        // Position Begin reports as not a number.
        TSountoryNodeBuiltin& multiply = Node(41, static_cast<int>(c.operands.size()), "Multiply");
        for (const Given& g : c.operands)
            Set(multiply, g.name, g.value, g.type);
        sinus.FindNodeInput(c.input, nullptr)->SetSountoryInputSource(multiply.FindNodeOutput("Expression", nullptr));
        TSountoryOutput& out = Want(sinus, "Result");
        EXPECT_FALSE(Run());
        EXPECT_EQ(error, c.message);
        // No refused case leaves a sound on the sine's Result.
        EXPECT_FALSE(out.GetSound());
        factory.DeleteOutput(&out);
        factory.DeleteNode(&sinus);
        factory.DeleteNode(&multiply);
    }
}

// The factories of a sine with an own Frequency of 0, straight to the output
// and inside a fuller factory, blame the sine and its Frequency, not the node
// after it, and make no wave.
TEST_F(ExecutionTest, StoredFactoriesOfASineWithoutAPeriodBlameTheSine)
{
    // Both files come from the run fuzzer's corpus. The run must fail on the sine's own Frequency
    // of 0 and leave the factory's Result empty.
    for (const char* name : {"make_sinus_frequency_0_to_output.qbf", "make_sinus_frequency_0.qbf"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(QB_SOURCE_DIR) + "/fuzz/corpus/fuzz_factory_run/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        TUnitSountory stored("Factory 1", "");
        ASSERT_TRUE(stored.LoadFromBytes(bytes, error)) << error;
        ASSERT_TRUE(stored.Validate(1, error)) << error;
        // Validation passes; the refusal comes only when the factory runs, with stop as its stop
        // flag.
        EXPECT_FALSE(stored.Run(error, &stop));
        EXPECT_EQ(error, "At Node \"Make Sinus 1\" of Factory \"Factory 1\": Input \"Frequency\" must be positive "
                         "and more than 0.");
        EXPECT_FALSE(stored.FindOutput("Result", nullptr)->GetSound());
    }
}

namespace {

// Every sample of the sound, channel after channel.
std::vector<int16_t> SamplesOf(const Sound& sound)
{
    // The left channel first, then the right, each the getValues() samples from getData(); used to
    // compare two sounds sample by sample.
    std::vector<int16_t> samples;
    for (const Wave* wave : {sound.GetLeftWave(), sound.GetRightWave()})
        samples.insert(samples.end(), wave->getData(), wave->getData() + wave->getValues());
    return samples;
}

} // namespace

// A file edited by hand may give a function's pin another kind or domain;
// the function reads its pins as it made them all the same. A sine whose
// Frequency the file calls a number of any sign, a wave position or a
// frequency is held to a period above 0, and a period given there is read
// as a period, not turned into a frequency.
TEST_F(ExecutionTest, AStoredFunctionPinKeepsTheFunctionsKindAndDomain)
{
    // The stored sine with an own Frequency of 0: every edit below starts from these bytes.
    std::ifstream file(std::string(QB_SOURCE_DIR) + "/fuzz/corpus/fuzz_factory_run/make_sinus_frequency_0_to_output.qbf",
                       std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The sine's Frequency pin with the kind, domain and own value given.
    auto edited = [&stored](const std::string& kind, const std::string& domain, const std::string& number) {
        // The pin's name is searched for only after the node's name, so the Frequency pin of Make
        // Sinus 1 is the one edited.
        const size_t pin = stored.find("<Name>Frequency</Name>", stored.find("<Name>Make Sinus 1</Name>"));
        const size_t from = stored.find("<ValueDomType>", pin);
        // Everything from the pin's first <ValueDomType> up to its </Double> is replaced by the
        // kind, the domain, a <Fixed /> flag and the new number; the rest of the file, from
        // </Double> on, is kept.
        const size_t to = stored.find("</Double>", pin);
        return stored.substr(0, from) + "<ValueDomType>" + kind + "</ValueDomType><ValueDomain>" + domain
             + "</ValueDomain><Fixed /><Value><Double>" + number + stored.substr(to);
    };
    auto run = [this](const std::string& bytes, SoundPtr& made) {
        TUnitSountory stored("Factory 1", "");
        EXPECT_TRUE(stored.LoadFromBytes(bytes, error)) << error;
        // Whatever the file says, the loaded pin must be of kind Time and domain PositiveNotZero,
        // the function's own.
        const TSountoryNodeInput* pin = stored.FindNode("Make Sinus 1", nullptr)->FindNodeInput("Frequency", nullptr);
        EXPECT_EQ(pin->ValueDomType, K::Time);
        EXPECT_EQ(pin->ValueDomain, D::PositiveNotZero);
        // Run only if Validate passes; made is the factory's Result sound, or null when the
        // factory did not run.
        const bool ran = stored.Validate(1, error) && stored.Run(error, &stop);
        made = ran ? stored.FindOutput("Result", nullptr)->GetSound() : nullptr;
        return ran;
    };
    SoundPtr expected;
    // The reference: a period of 0.002 s given as Time and PositiveNotZero. Each case that runs
    // must make exactly its samples.
    ASSERT_TRUE(run(edited("Time", "PositiveNotZero", "0.002"), expected)) << error;
    const char* const refused =
        "At Node \"Make Sinus 1\" of Factory \"Factory 1\": Input \"Frequency\" must be positive and more than 0.";
    // A pin of kind Frequency holding 0.002 makes the reference's samples, so the number is read
    // as a period of 0.002 s, not as 0.002 Hz. A pin of kind WavePos with domain AllValues is
    // still held to a period above 0.
    const struct {
        const char* kind;
        const char* domain;
        const char* number;
        const char* message; // empty: the sine of a period of 0.002 s
    } cases[] = {
        {"Time", "AllValues", "0", refused},
        {"Time", "AllValues", "-0.002", refused},
        {"WavePos", "AllValues", "-0.002", refused},
        {"Factor", "Positive", "0", refused},
        {"Frequency", "PositiveNotZero", "0.002", ""},
        {"WavePos", "AllValues", "0.002", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.domain + " " + c.number);
        SoundPtr made;
        const bool ran = run(edited(c.kind, c.domain, c.number), made);
        EXPECT_EQ(ran, *c.message == 0);
        if (!ran) {
            EXPECT_EQ(error, c.message);
            continue;
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(SamplesOf(*made), SamplesOf(*expected));
    }
}

namespace {

// The same fixture, with a LargeAllocationsFail member alive for each test of this suite.
struct LongestWaveTest : ExecutionTest {
    LargeAllocationsFail largeAllocationsFail;
};

// A wave input of a case, fed to the node under that name.
struct Fed {
    // The input's name on the node, passed to Feed.
    const char* name;
    SoundPtr sound;
};

} // namespace

// Every function that makes or lengthens a wave from numbers refuses a result
// past the longest wave with the message the wave commands give, before it
// asks for the memory, and shows nothing of its own.
TEST_F(LongestWaveTest, ResultsPastTheLongestWaveAreRefusedBeforeTheMemory)
{
    // 100000 values at 1 Hz. Brought to 2147483647 Hz it would be 100000 x 2147483647, about
    // 2.1e14 values.
    const SoundPtr slow = MonoAt(100000, 1);
    // Each case asks for a result past the longest wave. 1e9 s at 22050 Hz is 2.205e13 values, and
    // a Count of 1e12 periods of 1 s or a Length Factor of 1e12 is just as far past it.
    const struct {
        uint8_t function;
        std::vector<Given> inputs;
        // Waves fed under their names, after the default Wave.
        std::vector<Fed> waves;
    } cases[] = {
        // 1e9 s at 22050 Hz made the longest wave, 27 hours, 4 GB.
        {36, {{"Sample Frequency", 22050, VT::WaveSampleFrequency}, {"Bytes Per Sample", 1, VT::WaveBytesPerSample},
              {"Mono Stereo", 1, VT::WaveMonoStereo}, {"Length", 1e9, VT::Time}}, {}},
        {36, {{"Sample Frequency", 22050, VT::WaveSampleFrequency}, {"Bytes Per Sample", 2, VT::WaveBytesPerSample},
              {"Mono Stereo", 2, VT::WaveMonoStereo}, {"Length", 1e9, VT::Time}}, {}},
        // A period so short that its count of periods is infinite.
        {30, {{"Height 1", 100, VT::WaveValue}, {"Height 2", -100, VT::WaveValue}, {"Frequency", 4.9e-324, VT::Time},
              {"Length", 1, VT::Time}, {"Start Position", 0}}, {}},
        {30, {{"Height 1", 100, VT::WaveValue}, {"Height 2", -100, VT::WaveValue}, {"Frequency", 1, VT::Time},
              {"Count", 1e12}, {"Start Position", 0}}, {}},
        {28, {{"Height 1", 100, VT::WaveValue}, {"Height 2", -100, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Middle", 0.5}, {"Count", 1.7e308}, {"Start Position", 0}}, {}},
        {29, {{"Height 1", 100, VT::WaveValue}, {"Height 2", -100, VT::WaveValue}, {"Frequency", 0.01, VT::Time},
              {"Middle", 0.5}, {"Length", 1e9, VT::Time}, {"Start Position", 0}}, {}},
        {31, {{"Volume", 100, VT::WaveValue}, {"Length", 1e9, VT::Time}}, {}},
        {26, {{"Length", 1e9, VT::Time}}, {}},
        {27, {{"Length", 1e9, VT::Time}, {"Height Begin", 1, VT::WaveValue}, {"Height End", 2, VT::WaveValue},
              {"Linear", 1, VT::Boolean}, {"Exponential", 0, VT::Boolean}}, {}},
        {3, {{"Length", 1e9, VT::Time}, {"Position Roll Begin", 0}}, {}},
        {9, {{"Length Factor", 1e12}}, {}},
        // One value made infinitely long is no number of values.
        {9, {{"Length", 1e308, VT::Time}, {"Position Begin", 0, VT::WaveCount}, {"Position End", 1, VT::WaveCount}},
         {}},
        {10, {{"Speed Factor", 1}, {"Length Factor", 1e12}, {"Start Position", 0}}, {}},
        {25, {{"Frequency Factor", 1}, {"Speed Factor", 1}, {"Length Factor", 1e12}, {"Start Position", 0},
              {"High Quality", 0, VT::Boolean}, {"Block Size", 0.01, VT::Time}}, {}},
        {13, {{"Time Move", 1e9, VT::Time}}, {}},
        {14, {{"Time Move Left", 1e9, VT::Time}, {"Time Move Right", 0, VT::Time}}, {{"Wave", StereoOf(10)}}},
        {20, {{"Block Time", 1e9, VT::Time}}, {}},
        {21, {{"Time", 0.001, VT::Time}, {"Volume", 0.5}, {"Echo Count", 2147483647, VT::Integer}}, {}},
        // Waves at 1 Hz brought to the wave's rate, or a wave brought to the largest rate.
        {24, {}, {{"Insert Wave", slow}}},
        {32, {{"Align Begin", 1, VT::Boolean}, {"Align End", 0, VT::Boolean}, {"Stretch", 0, VT::Boolean}},
         {{"Mix Wave", slow}}},
        {34, {{"Sample Frequency", 2147483647, VT::WaveSampleFrequency}}, {{"Wave", slow}}},
        {38, {{"Sample Frequency", 2147483647, VT::WaveSampleFrequency}},
         {{"Wave Before", slow}, {"Wave After", MonoOf(10)}}},
        {39, {{"Sample Frequency", 2147483647, VT::WaveSampleFrequency}, {"Align Begin", 1, VT::Boolean},
              {"Align End", 0, VT::Boolean}, {"Stretch Shortest Wave", 0, VT::Boolean},
              {"Stretch Longest Wave", 0, VT::Boolean}},
         {{"Wave Left", slow}, {"Wave Right", MonoOf(10)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases) + ": function " + std::to_string(c.function));
        TSountoryNodeBuiltin& node = Node(c.function);
        // True when the case feeds its own Wave, so the default 10-value one is not fed as well.
        const bool ownWave = std::any_of(c.waves.begin(), c.waves.end(),
                                         [](const Fed& fed) { return std::string(fed.name) == "Wave"; });
        if (node.FindNodeInput("Wave", nullptr) && !ownWave)
            Feed(node, "Wave", MonoOf(10));
        for (const Fed& fed : c.waves)
            Feed(node, fed.name, fed.sound);
        for (const Given& g : c.inputs)
            Set(node, g.name, g.value, g.type);
        TSountoryOutput& out = Want(node, "Result");
        // Messages are cleared so that the count below sees only what this run shows.
        messages.Clear();
        EXPECT_EQ(RunError(), LongerThanTheLongestWave());
        // Nothing of the node's own is shown: the only report is the run's error.
        EXPECT_EQ(messages.Count(), 0u);
        EXPECT_FALSE(out.GetSound());
        factory.DeleteOutput(&out);
        factory.DeleteNode(&node);
        // stop is cleared after each case, so the next case runs with no stop set.
        stop = 0;
    }
}

// A filter node of the largest count over a thousand values would run for
// hours; a stop asked for from the progress watcher sets the run's flag, which
// its caller reports as the user's stop (shown as no message).
TEST_F(ExecutionTest, AFilterCountRunUntilTheWatcherAsksForAStopEndsWithTheFlagSet)
{
    TSountoryNodeBuiltin& node = Node(16);
    Feed(node, "Wave", MonoOf(1000));
    Set(node, "Frequency", 0.01, VT::Time);
    Set(node, "Volume Factor", 0.5);
    // 2147483647 passes, at 32 bits at most 2147483647, unlike the 3e9 refused above.
    Set(node, "Filter Count", 2147483647, VT::Integer);
    Want(node, "Result");
    // After the run, calls of 3 shows the run called the watcher three times before it ended. stop
    // is then set, StoppedRunReason reports the user's stop, and messages stay empty.
    StoppingWatcher watcher(3);
    // Run's result is not checked: the test is about the flag and the reason.
    Run();
    EXPECT_EQ(watcher.calls, 3);
    EXPECT_NE(stop, 0);
    EXPECT_EQ(StoppedRunReason(), StoppedByUserText);
    EXPECT_EQ(messages.Count(), 0u);
}

// The run fuzzer's seeds that stand for working factories do run.
TEST_F(ExecutionTest, StoredFactoriesRunOnAWave)
{
    // Each seed is loaded and, where it has a Wave input, given a 1000-value mono wave. It must
    // then validate, run and leave a sound on Result.
    for (const char* name : {"run_wave_chain.qbf", "run_make_and_merge.qbf"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(QB_SOURCE_DIR) + "/fuzz/corpus/fuzz_factory_run/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        TUnitSountory stored("Factory 1", "");
        ASSERT_TRUE(stored.LoadFromBytes(bytes, error)) << error;
        if (TSountoryInput* wave = stored.FindInput("Wave", nullptr))
            wave->SetSound(MonoOf(1000));
        ASSERT_TRUE(stored.Validate(1, error)) << error;
        ASSERT_TRUE(stored.Run(error, &stop)) << error;
        EXPECT_TRUE(stored.FindOutput("Result", nullptr)->GetSound());
    }
}
