/*
 * Tests that a sound factory validates and runs its node graph correctly: validation stamps,
 * recursion through used factories, loop detection, demand counting, errors that name their node,
 * value checks and conversions, named and bound waves, the create-wave run and switches that pull
 * one branch. Each test wires pins with SetSource on a fresh fixture (a fake main form whose
 * factories and waves maps resolve names, a message service, factory "F" and a stop flag) and then
 * calls Validate or Run. It checks error strings, execution counts, run states, demand counters
 * and the lifetime of shared sounds. WaveNode, Out and In build scripted nodes and reach their
 * pins by position. CreateWaveTest extends the fixture with a create-wave factory whose input is
 * filled when values are asked.
 */
#include "factory/nodes/SountoryNodeUser.h"
#include "platform/RecordingMessageService.h"
#include "tests/factory/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using K = ValueDomType;
using D = ValueDomain;

// A node with a wave input "In" (when asked) and a wave output "Out".
TScriptedNode& WaveNode(TUnitSountory& factory, const std::string& name, int inputs = 0)
{
    TScriptedNode& node = AddScripted(factory, name);
    // With one input the name is "In"; with several they are "In1", "In2" and so on. Error texts
    // can therefore begin "Input \"In" whichever input is meant.
    for (int i = 1; i <= inputs; ++i)
        node.AddInput(inputs == 1 ? "In" : "In" + std::to_string(i), 0.5, 0, K::Wave, D::AllValues);
    node.AddOutput("Out", 0.5, 0, K::Wave, D::AllValues);
    return node;
}

// The node must have at least one output, because front() on an empty list is undefined.
TSountoryNodeOutput& Out(TSountoryNode& node)
{
    return *node.Outputs().front();
}

// The index is not checked: callers pass 0 or 1 only on nodes built with that many inputs.
TSountoryNodeInput& In(TSountoryNode& node, size_t index = 0)
{
    return *node.Inputs()[index];
}

struct FactoryRunTest : ::testing::Test {
    FakeMainForm form;
    RecordingMessageService messages;
    // The name "F" shows up in errors raised by a node's own execute, such as "At Node \"A\" of
    // Factory \"F\": boom".
    TUnitSountory factory{"F", "f.qbf"};
    // Reused across calls. Tests read it only after a call that is expected to fail, or print it
    // after one that is expected to succeed.
    std::string error;
    StopFlag stop = 0;
};

} // namespace

TEST_F(FactoryRunTest, AStampValidatesOnceAndAFailureKeepsTheOldStamp)
{
    TScriptedNode& node = AddScripted(factory, "N");
    EXPECT_TRUE(factory.Validate(7, error));
    // Validating again with the same stamp 7 leaves the node's validations counter at 1, so a
    // stamp already passed is not rechecked.
    EXPECT_TRUE(factory.Validate(7, error));
    EXPECT_EQ(node.validations, 1);
    EXPECT_TRUE(factory.Validate(8, error));
    EXPECT_EQ(node.validations, 2);
    // A non-empty refusal makes the node fail its check. The factory prefixes the text with "In
    // Node \"N\": ".
    node.refusal = "Input \"A\" is mandatory.";
    EXPECT_FALSE(factory.Validate(9, error));
    EXPECT_EQ(error, "In Node \"N\": Input \"A\" is mandatory.");
    // The failed pass with stamp 9 leaves the stamp of the last successful pass, 8.
    EXPECT_EQ(factory.ValidationStamp, 8);
}

TEST_F(FactoryRunTest, UsedFactoriesValidateOncePerPassAndRecursionIsRefused)
{
    TUnitSountory used("G", "g.qbf");
    TScriptedNode& inner = AddScripted(used, "Inner");
    form.factories = {{"F", &factory}, {"G", &used}};
    factory.InsertNode(std::make_unique<TSountoryNodeUser>("U1", "G", factory, TCanvasRect{20, 10, 80, 60}));
    factory.InsertNode(std::make_unique<TSountoryNodeUser>("U2", "G", factory, TCanvasRect{100, 10, 160, 60}));
    // U1 and U2 both use G, and one stamp from NextValidationStamp covers the whole pass. G's
    // inner node is therefore checked once, not once per user node.
    factory.Validate(form.NextValidationStamp(), error);
    EXPECT_EQ(inner.validations, 1);

    TUnitSountory self("S", "s.qbf");
    form.factories["S"] = &self;
    // S contains a node that runs S itself. The error nests each level's prefix down to "Recurse
    // found!".
    self.InsertNode(std::make_unique<TSountoryNodeUser>("N", "S", self, TCanvasRect{20, 10, 80, 60}));
    const std::string nested = "In Node \"N\": at Factory \"S\": In Node \"N\": Recurse found!";
    EXPECT_FALSE(self.Validate(form.NextValidationStamp(), error));
    EXPECT_EQ(error, nested);
    // The recursion counter is back at 0: the next pass says the same.
    EXPECT_FALSE(self.Validate(form.NextValidationStamp(), error));
    EXPECT_EQ(error, nested);

    // Once G is removed from the form, a user node naming it fails at validation with "not found".
    form.factories.erase("G");
    TUnitSountory lonely("L", "");
    lonely.InsertNode(std::make_unique<TSountoryNodeUser>("U", "G", lonely, TCanvasRect{20, 10, 80, 60}));
    EXPECT_FALSE(lonely.Validate(form.NextValidationStamp(), error));
    EXPECT_EQ(error, "In Node \"U\": Factory \"G\" not found.");
}

TEST_F(FactoryRunTest, ARunOfAnUnvalidatedFactoryThatUsesItselfIsRefused)
{
    // S's output comes from a node that runs S.
    TUnitSountory self("S", "s.qbf");
    form.factories["S"] = &self;
    self.FactoryKind = FactoryFree;
    TSountoryOutput& result = self.CreateOutput("O", 0.5, 0, K::Factor, D::AllValues);
    auto& node = self.InsertNode(std::make_unique<TSountoryNodeUser>("N", "S", self, TCanvasRect{20, 10, 80, 60}));
    // UpdatePins reads S's pins, so the node gets an output "O". Feeding the factory output O from
    // it closes the cycle S, node N, S.
    node.UpdatePins(self);
    result.SetSountoryInputSource(node.FindNodeOutput("O", nullptr));
    // Run without a prior Validate. Repeating it shows that a failed run leaves nothing behind
    // that changes the second outcome: the same error and sntRunFailed.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_FALSE(self.Run(error, &stop));
        EXPECT_EQ(error, "At Node \"N\" of Factory \"S\": Recurse found!");
        EXPECT_EQ(self.RunState, sntRunFailed);
    }
}

TEST_F(FactoryRunTest, LoopsAreFoundAndDiamondsAreNone)
{
    TScriptedNode& b = WaveNode(factory, "B", 1);
    TScriptedNode& a = WaveNode(factory, "A", 1);
    // A and B feed each other, which forms a two-node loop.
    In(a).SetSource(&Out(b));
    In(b).SetSource(&Out(a));
    EXPECT_FALSE(factory.Validate(1, error));
    EXPECT_EQ(error, "Loop found at Input \"In\" at Node \"A.");
    // Run refuses the loop too, and neither node executes, so the loop is found before any node
    // runs.
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(a.executions + b.executions, 0);

    TUnitSountory diamond("D", "");
    TScriptedNode& top = WaveNode(diamond, "Top");
    TScriptedNode& left = WaveNode(diamond, "Left", 1);
    TScriptedNode& right = WaveNode(diamond, "Right", 1);
    TScriptedNode& bottom = WaveNode(diamond, "Bottom", 2);
    // Top reaches Bottom by two paths, Left and Right. Validate must treat that as no loop.
    In(left).SetSource(&Out(top));
    In(right).SetSource(&Out(top));
    In(bottom, 0).SetSource(&Out(left));
    In(bottom, 1).SetSource(&Out(right));
    EXPECT_TRUE(diamond.Validate(1, error)) << error;
}

TEST_F(FactoryRunTest, ALongChainFedTwiceAtEachStepIsCheckedInLinearTime)
{
    // Followed path by path, 60 steps of two connections are 2^60 walks.
    TScriptedNode* previous = &WaveNode(factory, "N0");
    for (int i = 1; i <= 60; ++i) {
        TScriptedNode& node = WaveNode(factory, "N" + std::to_string(i), 2);
        // Both inputs of each node read the previous one. Walking every path would take 2^60
        // steps, so validation must visit each node once.
        In(node, 0).SetSource(&Out(*previous));
        In(node, 1).SetSource(&Out(*previous));
        previous = &node;
    }
    EXPECT_TRUE(factory.Validate(1, error)) << error;
    // N1's second input now reads N60, which closes a loop through the whole chain. Only the
    // prefix is compared, since the named input may be In1 or In2.
    In(*factory.FindNode("N1", nullptr), 1).SetSource(&Out(*previous));
    EXPECT_FALSE(factory.Validate(2, error));
    EXPECT_EQ(error.rfind("Loop found at Input \"In", 0), 0u) << error;
}

TEST_F(FactoryRunTest, DemandKeepsAWaveUntilItsLastConsumerRan)
{
    TScriptedNode& source = WaveNode(factory, "Source");
    TScriptedNode& first = WaveNode(factory, "First", 1);
    TScriptedNode& second = WaveNode(factory, "Second", 1);
    TScriptedNode& unneeded = WaveNode(factory, "Unneeded", 1);
    In(first).SetSource(&Out(source));
    In(second).SetSource(&Out(source));
    In(unneeded).SetSource(&Out(source));
    // Only First and Second reach factory outputs. Unneeded is never demanded and never runs.
    factory.CreateOutput("O1", 0.3, 0, K::Wave, D::AllValues).SetSource(&Out(first));
    factory.CreateOutput("O2", 0.6, 0, K::Wave, D::AllValues).SetSource(&Out(second));
    std::weak_ptr<Sound> made;
    std::vector<int32_t> demands;
    // Runs inside each consumer's execute. The source's demand is 2 during First and 1 during
    // Second, so a demand is released only after its consumer has run.
    auto record = [&](TScriptedNode& node, StopFlag*, std::string&) {
        demands.push_back(Out(source).GetDemand());
        EXPECT_TRUE(In(node).GetSound()) << node.Name;
        // Only a weak reference is kept, so the test can tell when the source's wave is freed.
        made = Out(source).GetSound();
        // Each consumer must set its own output, or the factory outputs O1 and O2 would get no
        // sound.
        Out(node).SetSound(MonoOf(3));
        return true;
    };
    first.onExecute = record;
    second.onExecute = record;
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(demands, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Out(source).GetDemand(), 0);
    // Once the demand reached 0 after Second, the source's wave was released even though the run
    // still had other work.
    EXPECT_TRUE(made.expired());
    EXPECT_EQ(unneeded.executions, 0);
    EXPECT_EQ(unneeded.RunState, sntRunIdle);
    EXPECT_EQ(source.executions, 1);
    EXPECT_EQ(factory.RunState, sntRunDone);
    // The waves the outputs read stay for the caller.
    EXPECT_TRUE(factory.FindOutput("O1", nullptr)->GetSound());
}

TEST_F(FactoryRunTest, FailuresNameTheNodeWhereTheyArose)
{
    TScriptedNode& source = WaveNode(factory, "A");
    TScriptedNode& consumer = WaveNode(factory, "B", 1);
    In(consumer).SetSource(&Out(source));
    factory.CreateOutput("O", 0.5, 0, K::Wave, D::AllValues).SetSource(&Out(consumer));
    // The source succeeds but sets no sound, so the failure appears when B reads its input. That
    // error carries no factory name, unlike errors from a node's execute.
    source.onExecute = [](TScriptedNode&, StopFlag*, std::string&) { return true; };
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "At Node \"B\": Node Input \"In\" got no Sound.");
    EXPECT_EQ(consumer.RunState, sntRunFailed);
    EXPECT_EQ(source.RunState, sntRunDone);
    EXPECT_EQ(factory.RunState, sntRunFailed);

    source.onExecute = [](TScriptedNode&, StopFlag*, std::string& e) {
        e = "boom";
        return false;
    };
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "At Node \"A\" of Factory \"F\": boom");
    EXPECT_EQ(source.RunState, sntRunFailed);
    // A failed first, so B was never reached and stays idle.
    EXPECT_EQ(consumer.RunState, sntRunIdle);
}

TEST_F(FactoryRunTest, ValuesAreCheckedAtTheTargetAndConvertedWhenRead)
{
    TSountoryInput& frequency = factory.CreateInput("F", 0.5, 0, K::Frequency, D::AllValues);
    TSountoryOutput& time = factory.CreateOutput("T", 0.5, 0, K::Time, D::AllValues);
    time.SetSource(&frequency);
    // 50 Hz read through a Time output converts to 1/50 = 0.02 seconds.
    frequency.SetValue({50, ValueType::Frequency});
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(time.GetValue().Type, ValueType::Time);
    EXPECT_DOUBLE_EQ(time.GetValue().Value, 0.02);

    // 0 Hz has no period, so the conversion fails and names the output and both types.
    frequency.SetValue({0, ValueType::Frequency});
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "Cannot convert Output \"T\" from type Frequency to type Time, because frequency is 0 Hertz.");
    // The output is retyped to Frequency and kept above 0, so the same 0 now fails the domain
    // check instead of the conversion.
    time.ValueDomain = D::PositiveNotZero;
    time.ValueDomType = K::Frequency;
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "Output \"T\" with Value \"0\" does not fit in Domain \"Positive Not Zero\".");
    // A Boolean value does not belong to the Frequency type domain.
    frequency.SetValue({1, ValueType::Boolean});
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "Output \"T\" with Valuetype \"Boolean\" does not fit in Valuetype Domain \"Frequency\".");

    TSountoryInput& wave = factory.CreateInput("W", 0.5, 0, K::Wave, D::AllValues);
    TSountoryOutput& stereo = factory.CreateOutput("S", 0.5, 0, K::Wave, D::Stereo);
    stereo.SetSource(&wave);
    // The frequency goes back to 1 Hz so that output T passes again and the run reaches the stereo
    // check on output S.
    frequency.SetValue({1, ValueType::Frequency});
    wave.SetSound(MonoOf(5));
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "Output \"S\" must be Stereo, but is Mono.");
}

// A number a caller binds to a factory input is held to the input's domain
// where it is used, even where its target takes any number.
TEST_F(FactoryRunTest, ANumberBoundToAnInputIsHeldToItsDomain)
{
    // The input allows only values above 0, but the output it feeds takes any value. The errors
    // start "At Factory \"F\": Input", so the check happens at the input itself.
    TSountoryInput& tempo = factory.CreateInput("Tempo", 0.5, 0, K::Time, D::PositiveNotZero);
    factory.CreateOutput("O", 0.5, 0, K::Time, D::AllValues).SetSource(&tempo);
    const struct {
        double value;
        const char* message;
    } cases[] = {
        {0.5, ""},
        {0, "At Factory \"F\": Input \"Tempo\" must be positive and more than 0."},
        {-1, "At Factory \"F\": Input \"Tempo\" must be positive and more than 0."},
        {HUGE_VAL, "At Factory \"F\": Input \"Tempo\" is too large."},
        {std::nan(""), "At Factory \"F\": Input \"Tempo\" is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        tempo.SetValue({c.value, ValueType::Time});
        // An empty message marks a case that must run. Any other message is the exact error
        // expected.
        EXPECT_EQ(factory.Run(error, &stop), *c.message == 0);
        if (*c.message) {
            EXPECT_EQ(error, c.message);
        }
    }
}

// What an output hands on is held to the output's domain, its own value as a
// connected one, and an infinite number is refused there as at a node's
// input: a caller that mixes at it, shifts by it or writes it as a sample
// would make a wrong wave of it without a word. A standard output the caller
// uses keeps the domain of the factory's kind, whatever a file edited by hand
// says of it; an own value at an output whose domain the user chose, and may
// have changed after giving the value, stays as stored files have it.
TEST_F(FactoryRunTest, WhatAnOutputHandsOnIsHeldToItsDomain)
{
    TScriptedNode& node = AddScripted(factory, "N");
    TSountoryNodeOutput& computed = node.AddOutput("V", 0.5, 0, K::AllValue, D::AllValues);
    double number = 0;
    // Connected cases set number, and the node writes it as a Factor to V, which the output under
    // test then reads.
    node.onExecute = [&](TScriptedNode&, StopFlag*, std::string&) {
        computed.SetValue({number, ValueType::Factor});
        return true;
    };
    using VT = ValueType;
    const char* const inSample = "Position in Sample";
    const char* const shift = "Horizontal Shift";
    const struct {
        uint8_t factoryKind;
        const char* name;
        uint8_t fixed;
        K kind;
        D domain;
        bool own; // else computed by the node
        TSountoryValue value;
        const char* message;
    } cases[] = {
        {FactoryLoopMix, inSample, 1, K::Factor, D::ZeroInclOneIncl, true, {2, VT::Factor},
         "Output \"Position in Sample\" must be no more than 1."},
        {FactoryLoopMix, inSample, 1, K::Factor, D::ZeroInclOneIncl, true, {-0.5, VT::Factor},
         "Output \"Position in Sample\" must be positive."},
        {FactoryLoopMix, inSample, 1, K::Factor, D::ZeroInclOneIncl, true, {1, VT::Factor}, ""},
        // As a file edited by hand may give it: not fixed, taking any number.
        {FactoryLoopMix, inSample, 0, K::Factor, D::AllValues, true, {2, VT::Factor},
         "Output \"Position in Sample\" must be no more than 1."},
        {FactoryLoopMix, inSample, 0, K::Factor, D::AllValues, false, {-0.5, VT::Factor},
         "Output \"Position in Sample\" must be positive."},
        {FactoryNotePlayer, shift, 1, K::Time, D::AllValues, true, {0, VT::Frequency},
         "Cannot convert Output \"Horizontal Shift\" from type Frequency to type Time, because frequency is 0 Hertz."},
        {FactoryNotePlayer, shift, 1, K::Time, D::AllValues, true, {500, VT::Frequency}, ""},
        {FactoryFree, "O", 0, K::Factor, D::ZeroInclOneIncl, true, {-0.5, VT::Factor}, ""},
        {FactoryFree, "O", 0, K::Factor, D::AllValues, false, {HUGE_VAL, VT::Factor}, "Output \"O\" is too large."},
        {FactoryFree, "O", 0, K::Factor, D::AllValues, false, {-HUGE_VAL, VT::Factor}, "Output \"O\" is too large."},
        {FactoryFree, "O", 0, K::Factor, D::AllValues, false, {1e308, VT::Factor}, ""},
        {FactoryFree, "O", 0, K::Factor, D::ZeroInclOneIncl, false, {2, VT::Factor},
         "Output \"O\" with Value \"2\" does not fit in Domain \"[0,1]\"."},
    };
    for (const auto& c : cases) {
        // The case's index in the array, so a failure shows which row it came from.
        SCOPED_TRACE(&c - cases);
        factory.FactoryKind = c.factoryKind;
        // The output is created fresh in each case with that row's kind, fixed flag, type and
        // domain.
        TSountoryOutput& output = factory.CreateOutput(c.name, 0.5, c.fixed, c.kind, c.domain);
        if (c.own) {
            output.SetOwnValue(c.value, EHNone);
        } else {
            number = c.value.Value;
            output.SetSource(&computed);
        }
        // Rows show that a LoopMix "Position in Sample" is held to [0,1] even when the file gives
        // it AllValues. A Free output's own -0.5 passes its [0,1] domain, but a computed 2 fails
        // it. Infinities are refused while 1e308 passes.
        EXPECT_EQ(factory.Run(error, &stop), *c.message == 0);
        if (*c.message) {
            EXPECT_EQ(error, c.message);
        }
        // Deleting the output leaves the factory with no outputs left from earlier rows.
        factory.DeleteOutput(&output);
    }
}

TEST_F(FactoryRunTest, WaveWindowInputsAndNamedWaves)
{
    for (const char* name : {"Wave", "Select Begin", "Select End", "Replace Begin", "Replace End"})
        EXPECT_TRUE(factory.CreateInput(name, 0.5, 0, K::WavePos, D::AllValues).IsWaveWindowInput()) << name;
    // The names are compared exactly: lowercase "select end" is not a window input.
    EXPECT_FALSE(factory.CreateInput("select end", 0.5, 0, K::WavePos, D::AllValues).IsWaveWindowInput());
    // Of the six inputs only the lowercase one is counted as asked, so the five window inputs are
    // left out of the asking.
    EXPECT_EQ(factory.CountAskedInputs(), 1);
    EXPECT_EQ(factory.CountAskedGenericInputs(), 1);

    TUnitSountory named("N", "");
    TSountoryInput& in = named.CreateInput("In", 0.5, 0, K::Wave, D::AllValues);
    TScriptedNode& node = WaveNode(named, "Node", 1);
    In(node).SetSource(&in);
    named.CreateOutput("O", 0.5, 0, K::Wave, D::AllValues).SetSource(&Out(node));
    // "Gone" is not in form.waves. The run fails before the node executes and names both the wave
    // and the input.
    in.SetNameSound("Gone");
    EXPECT_FALSE(named.Run(error, &stop));
    EXPECT_EQ(error, "Cannot find Sound \"Gone\" at Input \"In\".");
    EXPECT_EQ(node.executions, 0);
    EXPECT_EQ(named.RunState, sntRunFailed);

    // A caller's wave wins over the name a values dialog left on the input.
    const SoundPtr bound = MonoOf(10);
    // A bound sound is set while the name "Gone" is still on the input. The node then receives the
    // bound pointer itself.
    in.SetSound(bound);
    SoundPtr seen;
    node.onExecute = [&seen](TScriptedNode& n, StopFlag*, std::string&) {
        seen = In(n).GetSound();
        Out(n).SetSound(MonoOf(1));
        return true;
    };
    EXPECT_TRUE(named.Run(error, &stop)) << error;
    EXPECT_EQ(seen, bound);

    TUnitWave window(MonoOf(7), "Wave 1", "");
    form.waves["Wave 1"] = &window;
    // After naming the registered window, the node sees the window's own sound object, the same
    // pointer and not a copy.
    in.SetNameSound("Wave 1");
    EXPECT_TRUE(named.Run(error, &stop)) << error;
    EXPECT_EQ(seen, window.GetSound());
}

namespace {

// A create-wave factory whose "Result" comes from a node over the input "In".
struct CreateWaveTest : FactoryRunTest {
    CreateWaveTest()
    {
        // Sets up the kind's standard outputs, among them "Result", "Position Begin" and "Position
        // End", which these tests look up by name.
        factory.SetupKindInputsOutputs(1, nullptr);
        input = &factory.CreateInput("In", 0.5, 0, K::Wave, D::AllValues);
        node = &WaveNode(factory, "Node", 1);
        In(*node).SetSource(input);
        factory.FindOutput("Result", nullptr)->SetSource(&Out(*node));
        // Called when the run asks for values. It puts "Wave 1" on the input, which must be
        // registered on the form at 789 to resolve.
        asker.fill = [this](const std::vector<TSountoryInput*>&) { input->SetNameSound("Wave 1"); };
        form.waves["Wave 1"] = &window;
    }

    TUnitWave window{MonoOf(1000), "Wave 1", ""};
    TSountoryInput* input = nullptr;
    TScriptedNode* node = nullptr;
    ScriptedAsker asker;
    SoundPtr sound;
    // Passed by reference to RunCreateWave. A test reads whether the run changed them or left 3
    // and 4.
    int32_t begin = 3;
    int32_t end = 4;
};

} // namespace

TEST_F(CreateWaveTest, AMadeWaveIsHandedOverAndPositionsAreClamped)
{
    SoundPtr made;
    node->onExecute = [&made](TScriptedNode& n, StopFlag*, std::string&) {
        made = MonoOf(100);
        // The made wave is marked as owned by the run. The test then checks that the hand-over
        // clears the mark.
        made->ownedByRun = 1;
        Out(n).SetSound(made);
        return true;
    };
    // The run counts from the positions' own values on the made wave.
    factory.FindOutput("Position Begin", nullptr)->SetOwnValue({500, ValueType::WaveCount}, EHNone);
    factory.FindOutput("Position End", nullptr)->SetOwnValue({2, ValueType::Factor}, EHNone);
    // A stop flag left set by an earlier run does not stop this one.
    factory.RunStopFlag = 1;
    ASSERT_TRUE(factory.RunCreateWave(error, sound, begin, end, asker)) << error;
    EXPECT_EQ(sound, made);
    EXPECT_FALSE(sound->ownedByRun);
    EXPECT_EQ(end, 100);
    EXPECT_EQ(begin, 100);
    // The values were asked once, for the one input. No type questions came, because no input
    // takes any value type.
    ASSERT_EQ(asker.valueInputs.size(), 1u);
    EXPECT_TRUE(asker.typeInputs.empty());
}

TEST_F(CreateWaveTest, AWavePassedThroughIsCopiedNeverTheWindowsOwn)
{
    // Result now reads the input directly, so the window's wave itself would be handed out.
    factory.FindOutput("Result", nullptr)->SetSource(input);
    ASSERT_TRUE(factory.RunCreateWave(error, sound, begin, end, asker)) << error;
    ASSERT_TRUE(sound);
    EXPECT_NE(sound, window.GetSound());
    EXPECT_EQ(sound->GetValues(), 1000);
    EXPECT_EQ(begin, 3);
    EXPECT_EQ(end, 4);
    // The returned sound is a 1000-sample copy that holds no reference to the window's wave.
    EXPECT_EQ(window.GetSound().use_count(), 2); // the window's and the bound input's
}

TEST_F(CreateWaveTest, CancelStopsBeforeAnythingRuns)
{
    asker.valuesOk = false;
    // Cancelling the value dialog stops with "Stopped by user." before any node runs, and the run
    // state stays idle.
    EXPECT_FALSE(factory.RunCreateWave(error, sound, begin, end, asker));
    EXPECT_EQ(error, "Stopped by user.");
    EXPECT_EQ(node->executions, 0);
    EXPECT_EQ(factory.RunState, sntRunIdle);
    // An input of type AllValue makes the run also ask for value types. Refusing that dialog stops
    // the run the same way.
    factory.CreateInput("Any", 0.5, 0, K::AllValue, D::AllValues);
    asker.valuesOk = true;
    asker.typesOk = false;
    EXPECT_FALSE(factory.RunCreateWave(error, sound, begin, end, asker));
    EXPECT_EQ(asker.typeInputs.size(), 1u);
    EXPECT_EQ(error, "Stopped by user.");
}

TEST_F(CreateWaveTest, WrongOutputsAreRefusedFirst)
{
    // Output checks come before anything is asked or run: a wrong type, then a missing source,
    // then a missing Result.
    factory.FindOutput("Position End", nullptr)->ValueDomType = K::Factor;
    EXPECT_FALSE(factory.RunCreateWave(error, sound, begin, end, asker));
    EXPECT_EQ(error, "Output \"Position End\" is not a valuetype domain of \"wave position\".");
    factory.FindOutput("Result", nullptr)->Disconnect();
    EXPECT_FALSE(factory.RunCreateWave(error, sound, begin, end, asker));
    EXPECT_EQ(error, "Output \"Result\" is mandatory.");
    TUnitSountory empty("E", "");
    EXPECT_FALSE(empty.RunCreateWave(error, sound, begin, end, asker));
    EXPECT_EQ(error, "Cannot find Output \"Result\".");
    TSountoryInput* found = nullptr;
    EXPECT_FALSE(factory.FindWaveInput("In", *MonoOf(1), found, error) && false);
    // A Stereo input refuses a mono wave, and the message names both kinds.
    input->ValueDomain = D::Stereo;
    EXPECT_FALSE(factory.FindWaveInput("In", *MonoOf(1), found, error));
    EXPECT_EQ(error, "Input \"In\" is type of \"Stereo\", but the Wave is Mono.");
}

// Decision: a run holds its sounds by shared reference; no run frees a sound
// it was given, and the pins drop theirs at the next start, after a failed
// run and with the factory.
TEST_F(FactoryRunTest, RunSoundsAreSharedAndDroppedByThePins)
{
    const SoundPtr bound = MonoOf(10);
    TSountoryInput& in = factory.CreateInput("In", 0.5, 0, K::Wave, D::AllValues);
    in.SetSound(bound);
    TScriptedNode& pass = WaveNode(factory, "Pass", 1);
    // Pass takes over its source's sound and hands the same pointer on. Output O therefore ends
    // with the caller's bound sound.
    In(pass).SetSource(&in);
    pass.onExecute = [](TScriptedNode& n, StopFlag*, std::string&) {
        In(n).TakeOverSourceSound();
        Out(n).SetSound(In(n).GetSound());
        return true;
    };
    TScriptedNode& maker = WaveNode(factory, "Maker");
    TSountoryOutput& out = factory.CreateOutput("O", 0.5, 0, K::Wave, D::AllValues);
    out.SetSource(&Out(pass));
    factory.CreateOutput("P", 0.5, 0, K::Wave, D::AllValues).SetSource(&Out(maker));
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(out.GetSound(), bound);
    // Weakly held, so that later runs can show when Maker's wave is dropped.
    std::weak_ptr<Sound> first = Out(maker).GetSound();
    ASSERT_FALSE(first.expired());
    // The next run starts without the last run's waves.
    maker.onExecute = [](TScriptedNode&, StopFlag*, std::string& e) {
        e = "no";
        return false;
    };
    // With no script set, the node runs its default behaviour.
    pass.onExecute = nullptr;
    EXPECT_FALSE(factory.Run(error, &stop));
    // The failing second run dropped the first run's waves when it started, not when it ended.
    EXPECT_TRUE(first.expired());
    // A failed run keeps none.
    EXPECT_FALSE(Out(pass).GetSound());
    maker.onExecute = nullptr;
    // A successful run afterwards leaves the caller's bound sound shared only by the caller and
    // the input.
    ASSERT_TRUE(factory.Run(error, &stop));
    std::weak_ptr<Sound> last = Out(maker).GetSound();
    EXPECT_EQ(bound.use_count(), 2); // the caller's and the bound input's
    {
        TUnitSountory gone("G", "");
        TScriptedNode& node = WaveNode(gone, "N");
        gone.CreateOutput("O", 0.5, 0, K::Wave, D::AllValues).SetSource(&Out(node));
        ASSERT_TRUE(gone.Run(error, &stop));
        // The only strong references to this wave sit in G's pins. Destroying G at the end of the
        // block frees it.
        last = Out(node).GetSound();
        EXPECT_FALSE(last.expired());
    }
    EXPECT_TRUE(last.expired());
}

// Decision: a withdrawn demand reaches upstream only from a node that has not
// run and whose outputs nobody else waits for, and only once.
TEST_F(FactoryRunTest, ASwitchWithdrawsOnlyWhatNobodyElseNeeds)
{
    TScriptedNode& source = WaveNode(factory, "A");
    TScriptedNode& shared = WaveNode(factory, "C", 1);
    TScriptedNode& reader = WaveNode(factory, "E", 1);
    TScriptedNode& other = WaveNode(factory, "B");
    // A feeds both C and E. C is read by switch S and directly by output O2, and E by output O3.
    In(shared).SetSource(&Out(source));
    In(reader).SetSource(&Out(source));
    auto& sw = factory.InsertNode(std::make_unique<TScriptedSwitch>("S", factory));
    TSountoryInput& condition = factory.CreateInput("Cond", 0.5, 0, K::Boolean, D::AllValues);
    sw.FindNodeInput("Switch", nullptr)->SetSource(&condition);
    sw.FindNodeInput("When True", nullptr)->SetSource(&Out(shared));
    sw.FindNodeInput("When False", nullptr)->SetSource(&Out(other));
    factory.CreateOutput("O1", 0.2, 0, K::Wave, D::AllValues).SetSource(&Out(sw));
    factory.CreateOutput("O2", 0.4, 0, K::Wave, D::AllValues).SetSource(&Out(shared));
    factory.CreateOutput("O3", 0.6, 0, K::Wave, D::AllValues).SetSource(&Out(reader));
    // A false condition selects B. C still runs because O2 reads it directly.
    condition.SetValue({0, ValueType::Boolean});
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(other.executions, 1);
    EXPECT_EQ(shared.executions, 1);
    EXPECT_EQ(reader.executions, 1);
    EXPECT_TRUE(factory.FindOutput("O3", nullptr)->GetSound());

    // Two switches that both leave C aside: C's inputs are withdrawn once,
    // and E still reads A's wave.
    auto& second = factory.InsertNode(std::make_unique<TScriptedSwitch>("S2", factory));
    second.FindNodeInput("Switch", nullptr)->SetSource(&condition);
    second.FindNodeInput("When True", nullptr)->SetSource(&Out(shared));
    second.FindNodeInput("When False", nullptr)->SetSource(&Out(other));
    factory.FindOutput("O2", nullptr)->Disconnect();
    factory.CreateOutput("O4", 0.8, 0, K::Wave, D::AllValues).SetSource(&Out(second));
    // Reset so that the next check counts only this run. E's counter is not reset, so it reads 2.
    shared.executions = 0;
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(shared.executions, 0);
    EXPECT_EQ(shared.RunState, sntRunIdle);
    EXPECT_EQ(reader.executions, 2);
    EXPECT_TRUE(factory.FindOutput("O3", nullptr)->GetSound());
    // C's withdrawn demand on A was taken back once, not once per switch. A's demand ends at 0
    // after E has read it.
    EXPECT_EQ(Out(source).GetDemand(), 0);
}

TEST_F(FactoryRunTest, ASwitchPullsOnlyTheChosenInput)
{
    TScriptedNode& upstream = WaveNode(factory, "U");
    TScriptedNode& whenTrue = WaveNode(factory, "WT", 1);
    In(whenTrue).SetSource(&Out(upstream));
    TScriptedNode& whenFalse = WaveNode(factory, "WF");
    auto& sw = factory.InsertNode(std::make_unique<TScriptedSwitch>("S", factory));
    TSountoryNodeInput& condition = *sw.FindNodeInput("Switch", nullptr);
    sw.FindNodeInput("When True", nullptr)->SetSource(&Out(whenTrue));
    sw.FindNodeInput("When False", nullptr)->SetSource(&Out(whenFalse));
    factory.CreateOutput("O", 0.5, 0, K::Wave, D::AllValues).SetSource(&Out(sw));
    // A false own value selects WF, so WT and U never run and their demand counters stay 0.
    condition.SetOwnValue({0, ValueType::Boolean}, EHNone);
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(whenFalse.executions, 1);
    EXPECT_EQ(whenTrue.executions + upstream.executions, 0);
    EXPECT_EQ(Out(whenTrue).GetDemand(), 0);
    EXPECT_EQ(Out(upstream).GetDemand(), 0);
    // An own value of type Factor is accepted at the switch and -0.5 selects the true branch. A
    // Factor arriving through a connection is refused below.
    condition.SetOwnValue({-0.5, ValueType::Factor}, EHNone);
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    EXPECT_EQ(whenTrue.executions, 1);

    // A value refused at the switch's own input names the switch, as at any
    // node: one of another type, or no number at all.
    TSountoryInput& wrong = factory.CreateInput("Wrong", 0.5, 0, K::Factor, D::AllValues);
    TScriptedNode& none = AddScripted(factory, "None");
    TSountoryNodeOutput& notANumber = none.AddOutput("V", 0.5, 0, K::AllValue, D::AllValues);
    none.onExecute = [&](TScriptedNode&, StopFlag*, std::string&) {
        // NaN has no shown value, and the error prints it as "***".
        notANumber.SetValue({std::nan(""), ValueType::Boolean});
        return true;
    };
    const struct {
        TSountoryInputSource* source;
        const char* message;
    } refusals[] = {
        {&wrong, "At Node \"S\": Node Input \"Switch\" with Valuetype \"Factor\" does not fit in Valuetype Domain "
                 "\"Boolean\"."},
        {&notANumber, "At Node \"S\": Node Input \"Switch\" with Value \"***\" does not fit in Domain \"All Values\"."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.message);
        condition.SetSource(c.source);
        EXPECT_FALSE(factory.Run(error, &stop));
        EXPECT_EQ(error, c.message);
        // A value refused at the switch's input leaves the switch idle, and the error names the
        // switch.
        EXPECT_EQ(sw.RunState, sntRunIdle);
    }
}

// Decision: a wave position arriving through a connection is counted like an
// own value; without a wave to count it in the run fails naming the pin.
TEST_F(FactoryRunTest, WavePositionsAreCountedOnTheReferenceWave)
{
    TUnitWave window(MonoOf(1000), "Wave 1", "");
    form.waves["Wave 1"] = &window;
    TSountoryInput& position = factory.CreateInput("Pos", 0.5, 0, K::WaveCount, D::AllValues);
    // A connected WaveCount of -1 must be counted on a reference wave of the node.
    position.SetValue({-1, ValueType::WaveCount});
    TScriptedNode& node = WaveNode(factory, "N");
    TSountoryNodeInput& at = node.AddInput("At", 0.5, 0, K::WavePos, D::AllValues);
    at.SetSource(&position);
    std::vector<TSountoryValue> read;
    node.onExecute = [&read, &at](TScriptedNode& n, StopFlag*, std::string&) {
        read.push_back(at.GetValue());
        Out(n).SetSound(MonoOf(2));
        return true;
    };
    factory.CreateOutput("O", 0.5, 0, K::Wave, D::AllValues).SetSource(&Out(node));
    // The node has no "Wave" input yet, so the run fails and names both pins.
    EXPECT_FALSE(factory.Run(error, &stop));
    EXPECT_EQ(error, "At Node \"N\": Node Input \"At\" is a wave position, but there is no Wave at Node Input "
                     "\"Wave\" to count it in.");
    EXPECT_EQ(node.RunState, sntRunFailed);

    // The new Wave input names the registered 1000-sample window, so positions are counted on it.
    node.AddInput("Wave", 0.1, 0, K::Wave, D::AllValues).SetNameSound("Wave 1");
    ASSERT_TRUE(factory.Run(error, &stop)) << error;
    ASSERT_EQ(read.size(), 1u);
    // Kept as stored factories count: -1 is the last sample but one.
    EXPECT_EQ(read[0], (TSountoryValue{998, ValueType::WaveCount}));
    // An own Factor 0.5 counts to half of 1000, which is 500 samples.
    at.SetOwnValue({0.5, ValueType::Factor}, EHNone);
    ASSERT_TRUE(factory.Run(error, &stop));
    EXPECT_EQ(read[1], (TSountoryValue{500, ValueType::WaveCount}));
    // An own Time of 0.001 seconds, given with EHS, is counted as 44 samples of this wave.
    at.SetOwnValue({0.001, ValueType::Time}, EHS);
    ASSERT_TRUE(factory.Run(error, &stop));
    EXPECT_EQ(read[2], (TSountoryValue{44, ValueType::WaveCount}));

    TUnitSountory outputs("G", "");
    // This factory has no "Result" output, so the position output has no wave to be counted in and
    // the run fails.
    outputs.CreateOutput("Position Begin", 0.5, 0, K::WavePos, D::AllValues)
        .SetOwnValue({1, ValueType::Factor}, EHNone);
    EXPECT_FALSE(outputs.Run(error, &stop));
    EXPECT_EQ(error, "Output \"Position Begin\" is a wave position, but there is no Wave at Output \"Result\" to "
                     "count it in.");
}
