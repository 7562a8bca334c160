/*
 * Tests how the factory window's right-click menu is built and what each menu command does,
 * driving the real window model and command set against a factory. A silent host and scripted
 * dialogs let the tests run with no window: they record each dialog caption and answer from the
 * test. Each test opens a menu at a point, which presses the right button on the model there and
 * then asks the commands for the menu state. It then either checks the visible and enabled items
 * and captions, or runs an item and checks the factory's inputs, outputs, nodes, names, sizes and
 * modified flag.
 */
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/nodes/SountoryNodeSimpleLoop.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "factory/view/FactoryWindowCommands.h"
#include "factory/view/FactoryWindowModel.h"
#include "platform/RecordingMessageService.h"
#include "support/RecordingHelpService.h"
#include "tests/factory/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using K = ValueDomType;
using D = ValueDomain;
using M = TFactoryMenuItem;

// Host that ignores every drawing, cursor and hint call; only its minimum frame top of 3 is a real
// value, the same top the fixture gives the factory frame.
class QuietHost : public TFactoryWindowHost {
public:
    void Invalidate() override {}
    void SetWindowCursor(int) override {}
    void SetScreenCursor(int) override {}
    void ShowHintWindow(const std::string&, TCanvasPoint) override {}
    void HideHintWindow() override {}
    int GetMinFrameTop() const override { return 3; }
};

// Dialogs that answer from the test: each records its caption and runs a
// script on what it was given; without a script it answers OK.
class ScriptedDialogs : public TFactoryDialogs {
public:
    bool FactoryProperties(TUnitSountory&) override { return Record("Properties Factory"); }
    // onBuiltin lets a test change the new node, such as its function or operand count, before the
    // dialog answers, so the sizing tests can check the size taken after the dialog.
    bool BuiltinNodeProperties(TSountoryNodeBuiltin& node) override
    {
        if (onBuiltin)
            onBuiltin(node);
        return Record("Properties Builtin Node");
    }
    // Stores the incoming useIO in lastUseIO and replaces it with keepUseIO, and points the node
    // at userFactoryName, so tests can see whether the caller asked for the named factory's pins.
    bool UserNodeProperties(TSountoryNodeUseFactory& node, bool& useIO) override
    {
        lastUseIO = useIO;
        useIO = keepUseIO;
        node.SetFactoryName(userFactoryName);
        return Record("User Node");
    }
    // lastPin keeps the subject so tests can check its Kind and its Partner pin after a paired
    // add.
    bool PinProperties(const TPinSubject& subject) override
    {
        lastPin = subject;
        return Record(PinDialogCaption(subject));
    }
    bool NodeValues(TSountoryNode&, bool types) override { return Record(types ? "Node Types" : "Node Values"); }
    bool OutputValues(TUnitSountory&, bool types) override
    {
        return Record(types ? "Output Types" : "Output Values");
    }
    // The sequence dialog returns nothing, so only its caption is recorded and answer has no
    // effect here.
    void SequenceDialog(TUnitSountory&, sntSountoryObject kind) override
    {
        Record(kind == sntSountoryObjectInput ? "Sequence Inputs" : "Sequence Outputs");
    }
    // The create kind goes into the caption, so a test can read which kind the command passed, as
    // in "New Factory 9".
    void NewFactoryForNode(int createKind, TSountoryNode&) override
    {
        Record("New Factory " + std::to_string(createKind));
    }

    // Every answering dialog returns this one shared flag, so setting answer to false makes
    // whichever dialog a command opens cancel.
    bool Record(const std::string& caption)
    {
        shown.push_back(caption);
        return answer;
    }

    std::vector<std::string> shown;
    bool answer = true;
    bool keepUseIO = true;
    bool lastUseIO = false;
    // Name given to a user node by its dialog unless a test sets another; the sizing test sets
    // "Used" to pick the registered factory.
    std::string userFactoryName = "Factory";
    TPinSubject lastPin;
    std::function<void(TSountoryNodeBuiltin&)> onBuiltin;
};

// A factory with its frame at {23, 3, 458, 243}.
struct CommandsTest : ::testing::Test {
    // The frame is 435 wide and 240 high (23 to 458, 3 to 243), which the pin points and the
    // height fractions below are measured against.
    CommandsTest()
    {
        factory.SetFrameRect(23, 3, 458, 243);
        factory.SetFileName("f.qbf");
    }

    // Right-click at a point: the state the menu shows.
    TFactoryMenuState OpenMenu(TCanvasPoint point)
    {
        // The right-button press on the model comes first, so MenuOpening at the same point builds
        // the menu for the object just clicked.
        model.MouseDown(TFactoryWindowModel::TButton::Right, point);
        return commands.MenuOpening(point);
    }
    void RunAt(TCanvasPoint point, M item)
    {
        OpenMenu(point);
        // Run acts on the menu last opened; tests also call Run straight after OpenMenu to act on
        // the item found there.
        commands.Run(item);
    }
    TCanvasPoint InputPoint(const TSountoryInput& input) const
    {
        const TCanvasRect frame = factory.GetFrameRect();
        // Factory inputs sit on the frame's left edge at their own pin height; outputs use the
        // right edge in the same way.
        return {frame.Left, input.GetPinY(frame)};
    }
    TCanvasPoint OutputPoint(const TSountoryOutput& output) const
    {
        const TCanvasRect frame = factory.GetFrameRect();
        return {frame.Right, output.GetPinY(frame)};
    }
    TCanvasPoint PinPoint(const TSountoryNodeInputOutput& pin, bool left) const
    {
        // Node pins are found on the node's window rectangle, with inputs on the left side and
        // outputs on the right.
        const TCanvasRect r = pin.GetSountoryNode()->GetWindowRect();
        return {left ? r.Left : r.Right, pin.GetPinY(r)};
    }
    std::vector<std::string> InputNames() const
    {
        std::vector<std::string> names;
        for (const auto& input : factory.Inputs())
            names.push_back(input->Name);
        return names;
    }

    // The services must exist before the model and commands; mainForm.factories is where a user
    // node looks up the factory it names.
    RecordingMessageService messages;
    FakeMainForm mainForm;
    TUnitSountory factory{"F", ""};
    QuietHost host;
    // Members are built in declaration order, so factory and host already exist when the model is
    // built from them, and the model and dialogs exist before the commands.
    TFactoryWindowModel model{factory, host};
    ScriptedDialogs dialogs;
    TFactoryWindowCommands commands{model, dialogs};
};

} // namespace

TEST_F(CommandsTest, OutsideTheFrameOnlySeparatorsRemain)
{
    // A click outside the frame hits nothing, so no item is visible and the connection caption
    // keeps its plural default.
    const TFactoryMenuState state = OpenMenu({600, 400});
    EXPECT_FALSE(state.AnyVisible());
    EXPECT_EQ(state.ConnDelCaption, "Delete Connections");
    // The layout keeps its separators between the groups.
    int separators = 0;
    // Separator lines are the layout entries whose Item is M::Count, so the layout length is the
    // item count plus these seven.
    for (const TFactoryMenuLine& line : FactoryMenuLayout())
        if (line.Item == M::Count)
            ++separators;
    EXPECT_EQ(separators, 7);
    EXPECT_EQ(static_cast<int>(FactoryMenuLayout().size()), FactoryMenuItemCount + 7);
}

TEST_F(CommandsTest, TheFramesMenuFollowsTheFactoryKind)
{
    factory.SetupKindInputsOutputs(0, nullptr); // changes a wave window
    // The point lies inside the frame but on no node, so this is the frame's own menu.
    TFactoryMenuState state = OpenMenu({300, 200});
    EXPECT_EQ(state[M::AddOutput], (TFactoryMenuItemState{true, false}));
    EXPECT_FALSE(state[M::AddOutputInput].Visible);
    EXPECT_EQ(state[M::Delete], (TFactoryMenuItemState{true, false}));
    EXPECT_EQ(state[M::AddBuiltinNode], (TFactoryMenuItemState{true, true}));
    EXPECT_EQ(state[M::SequenceInputs], (TFactoryMenuItemState{true, true}));
    EXPECT_FALSE(state[M::ConnMake].Visible);
    EXPECT_FALSE(state[M::HelpBuiltin].Visible);

    TUnitSountory loop("L", "");
    loop.SetFrameRect(23, 3, 458, 243);
    loop.SetupKindInputsOutputs(8, nullptr); // a new simple loop
    // The simple loop kind swaps the single Add Output item for the paired Output and Input item.
    model.SetFactory(loop);
    state = OpenMenu({300, 200});
    EXPECT_FALSE(state[M::AddOutput].Visible);
    EXPECT_EQ(state[M::AddOutputInput], (TFactoryMenuItemState{true, true}));
    model.SetFactory(factory);

    // Once the factory is free, Add Output is enabled as well as shown.
    factory.FactoryKind = FactoryFree;
    EXPECT_EQ(OpenMenu({300, 200})[M::AddOutput], (TFactoryMenuItemState{true, true}));
}

TEST_F(CommandsTest, ConnectionCaptionsAndCountsFollowTheItem)
{
    TSountoryInput& in = factory.CreateInput("In", 0.25, 0, K::Factor, D::AllValues);
    TSountoryOutput& out = factory.CreateOutput("Out", 0.5, 0, K::Factor, D::AllValues);
    // With nothing connected, Delete Connections is shown but disabled while Add Connection is
    // enabled.
    TFactoryMenuState state = OpenMenu(OutputPoint(out));
    EXPECT_EQ(state.ConnMakeCaption, "Add &Connection");
    EXPECT_EQ(state.ConnDelCaption, "Delete Connections");
    EXPECT_EQ(state[M::ConnDel], (TFactoryMenuItemState{true, false}));
    EXPECT_EQ(state[M::ConnMake], (TFactoryMenuItemState{true, true}));

    out.SetSountoryInputSource(&in);
    state = OpenMenu(OutputPoint(out));
    // Once the output has a source, the captions switch to the single-connection forms: Replace
    // and Delete Connection.
    EXPECT_EQ(state.ConnMakeCaption, "Replace &Connection");
    EXPECT_EQ(state.ConnDelCaption, "Delete Connection");
    EXPECT_TRUE(state[M::ConnDel].Enabled);
    state = OpenMenu(InputPoint(in));
    EXPECT_EQ(state.ConnMakeCaption, "Add &Connection");
    EXPECT_EQ(state.ConnDelCaption, "Delete Connection");
    // Its only target is fed already.
    EXPECT_EQ(state[M::ConnMake], (TFactoryMenuItemState{true, false}));

    // The last menu was opened on the input, and deleting its one connection clears the output's
    // source and marks the factory modified.
    commands.Run(M::ConnDel);
    EXPECT_EQ(out.GetSountoryInputSource(), nullptr);
    EXPECT_TRUE(factory.IsModified());
}

TEST_F(CommandsTest, NewInputsAreNamedByTheFirstFreeNumberAndPlacedWhereClicked)
{
    factory.CreateInput("Input", 0.1, 0, K::Wave, D::AllValues);
    factory.CreateInput("Input 2", 0.2, 0, K::Wave, D::AllValues);
    // A quarter of the way down the frame.
    RunAt({300, 3 + 60}, M::AddInput);
    ASSERT_EQ(factory.CountInputs(), 3);
    const TSountoryInput& added = *factory.Inputs().back();
    EXPECT_EQ(added.Name, "Input 3");
    // The click at y 63 is 60 below the frame top of 3, and 60 of the 240-pixel height gives 0.25.
    EXPECT_DOUBLE_EQ(added.GetHeight(), 0.25);
    EXPECT_EQ(added.ValueDomType, K::Wave);
    EXPECT_EQ(added.ValueDomain, D::AllValues);
    // Two inputs existed before this one, and the new input is expected to get Sequence 2.
    EXPECT_EQ(added.Sequence, 2);
    EXPECT_FALSE(added.Fixed);
    EXPECT_EQ(dialogs.shown.back(), "Input Properties");
    EXPECT_TRUE(factory.IsModified());

    // Cancel takes the new input away again.
    dialogs.answer = false;
    RunAt({300, 100}, M::AddInput);
    EXPECT_EQ(factory.CountInputs(), 3);
    dialogs.answer = true;

    // Deleting "Input 2" frees the number 2, so the next new input takes "Input 2" even though
    // "Input 3" still exists.
    RunAt(InputPoint(*factory.FindInput("Input 2", nullptr)), M::Delete);
    EXPECT_EQ(InputNames(), (std::vector<std::string>{"Input", "Input 3"}));
    RunAt({300, 150}, M::AddInput);
    EXPECT_EQ(factory.Inputs().back()->Name, "Input 2");

    // An output and an input of one name: both free.
    factory.FactoryKind = FactoryLoopSimple;
    // An input already holds the plain name, so the paired add moves on to the suffix 2 and uses
    // it for both the output and the input.
    factory.CreateInput("Input and Output", 0.9, 0, K::Wave, D::AllValues);
    RunAt({300, 180}, M::AddOutputInput);
    EXPECT_EQ(factory.Outputs().back()->Name, "Input and Output 2");
    EXPECT_EQ(factory.Inputs().back()->Name, "Input and Output 2");
    EXPECT_EQ(dialogs.shown.back(), "Output (and Input) Properties");
    // The pair's dialog is opened on the output, with the new input passed as its Partner.
    EXPECT_EQ(dialogs.lastPin.Kind, sntSountoryObjectOutput);
    EXPECT_EQ(dialogs.lastPin.Partner, factory.Inputs().back().get());
}

TEST_F(CommandsTest, DeletingInASimpleLoopTakesTheSameNamedOutputWithTheInput)
{
    factory.FactoryKind = FactoryLoopSimple;
    TSountoryInput& in = factory.CreateInput("X", 0.3, 0, K::Factor, D::AllValues);
    TSountoryOutput& out = factory.CreateOutput("X", 0.3, 0, K::Factor, D::AllValues);
    // In a simple loop, deleting an output leaves its same-named input in place.
    RunAt(OutputPoint(out), M::Delete);
    EXPECT_EQ(factory.CountOutputs(), 0);
    EXPECT_EQ(factory.CountInputs(), 1);
    // The paired output copies the input's name, height and value type.
    RunAt(InputPoint(in), M::AddPairedOutput);
    ASSERT_EQ(factory.CountOutputs(), 1);
    const TSountoryOutput& paired = *factory.Outputs().front();
    EXPECT_EQ(paired.Name, "X");
    EXPECT_DOUBLE_EQ(paired.GetHeight(), 0.3);
    EXPECT_EQ(paired.ValueDomType, K::Factor);
    // Deleting from the input side removes the same-named output with it.
    RunAt(InputPoint(*factory.FindInput("X", nullptr)), M::Delete);
    EXPECT_EQ(factory.CountOutputs(), 0);
    EXPECT_EQ(factory.CountInputs(), 0);
    // Fixed items stay, and their menu says so.
    TSountoryInput& fixed = factory.CreateInput("F", 0.5, 1, K::Factor, D::AllValues);
    EXPECT_FALSE(OpenMenu(InputPoint(fixed))[M::Delete].Enabled);
    // Running Delete on a fixed input does nothing, matching its disabled menu item.
    commands.Run(M::Delete);
    EXPECT_EQ(factory.CountInputs(), 1);
}

TEST_F(CommandsTest, OperandsAreRenumberedAfterADelete)
{
    auto& plus = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Plus", 40, factory, TCanvasRect{40, 40, 200, 140}, true));
    // The node starts with two operands, since one more added here gives three.
    RunAt({150, 100}, M::AddInputOperand);
    ASSERT_EQ(plus.CountInputs(), 3);
    TSountoryNodeInput* second = plus.FindNodeInput("Operand 2", nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(OpenMenu(PinPoint(*second, true))[M::Delete].Enabled);
    commands.Run(M::Delete);
    // After the delete the later operand is renamed, so the names stay numbered from 1 without a
    // gap.
    ASSERT_EQ(plus.CountInputs(), 2);
    EXPECT_EQ(plus.Inputs()[0]->Name, "Operand 1");
    EXPECT_EQ(plus.Inputs()[1]->Name, "Operand 2");
    // With two operands none may go.
    EXPECT_FALSE(OpenMenu(PinPoint(*plus.Inputs()[1], true))[M::Delete].Enabled);
    RunAt({150, 100}, M::AddInputOperand);
    EXPECT_EQ(plus.Inputs().back()->Name, "Operand 3");
}

TEST_F(CommandsTest, NewNodesAreSizedByTheirPinsAfterTheirDialog)
{
    // The frame is enlarged so that several new nodes find a free place.
    factory.SetFrameRect(23, 3, 823, 603);
    // Volume, as a new node starts, has five inputs: 25 pixels each.
    RunAt({200, 120}, M::AddBuiltinNode);
    ASSERT_EQ(factory.Nodes().size(), 1u);
    const TSountoryNode& volume = *factory.Nodes().front();
    EXPECT_EQ(volume.Name, "Builtin");
    EXPECT_EQ(volume.GetRectangle().Get().Width(), 160);
    EXPECT_EQ(volume.GetRectangle().Get().Height(), 125);
    EXPECT_EQ(dialogs.shown.back(), "Properties Builtin Node");

    // At most two pins a side: 68 high.
    dialogs.onBuiltin = [](TSountoryNodeBuiltin& node) { node.ChangeBuiltinFunction(44); };
    RunAt({600, 120}, M::AddBuiltinNode);
    ASSERT_EQ(factory.Nodes().size(), 2u);
    // Nodes().front() is the newest node, so each check below reads the node just added.
    EXPECT_EQ(factory.Nodes().front()->GetRectangle().Get().Width(), 160);
    EXPECT_EQ(factory.Nodes().front()->GetRectangle().Get().Height(), 68);

    // Four inputs want 100 pixels.
    dialogs.onBuiltin = [](TSountoryNodeBuiltin& node) {
        // The node starts with two operands, as the operand test shows, so two more give the four
        // inputs checked below.
        node.ChangeBuiltinFunction(40);
        node.AddOperandInput();
        node.AddOperandInput();
    };
    RunAt({200, 400}, M::AddBuiltinNode);
    ASSERT_EQ(factory.Nodes().size(), 3u);
    EXPECT_EQ(factory.Nodes().front()->CountInputs(), 4);
    EXPECT_EQ(factory.Nodes().front()->GetRectangle().Get().Width(), 160);
    EXPECT_EQ(factory.Nodes().front()->GetRectangle().Get().Height(), 100);
    dialogs.onBuiltin = nullptr;

    // Cancel: the node goes again.
    dialogs.answer = false;
    // The user node's dialog answers cancel, so the node it would have added is not kept.
    RunAt({600, 400}, M::AddUserNode);
    EXPECT_EQ(factory.Nodes().size(), 3u);
    dialogs.answer = true;

    // A user node's pins follow the factory it names when asked to.
    TUnitSountory used("Used", "");
    used.CreateInput("A", 0.5, 0, K::Factor, D::AllValues);
    used.CreateOutput("B", 0.5, 0, K::Factor, D::AllValues);
    // Registering "Used" lets the new user node find that factory by name and take its one input
    // and one output.
    mainForm.factories["Used"] = &used;
    dialogs.userFactoryName = "Used";
    RunAt({600, 400}, M::AddUserNode);
    ASSERT_EQ(factory.Nodes().size(), 4u);
    const TSountoryNode& user = *factory.Nodes().front();
    // A new user node's dialog is opened with useIO set, while the properties of an existing one
    // open with it cleared.
    EXPECT_TRUE(dialogs.lastUseIO);
    EXPECT_EQ(user.Name, "User Node ");
    ASSERT_EQ(user.CountInputs(), 1);
    EXPECT_EQ(user.Inputs().front()->Name, "A");
    EXPECT_EQ(user.GetRectangle().Get().Height(), 68);
}

TEST_F(CommandsTest, NoFreePlaceDisablesTheNewNodes)
{
    factory.InsertNode(std::make_unique<TScriptedNode>("Big", factory, TCanvasRect{15, 5, 420, 235}));
    // The large node covers the click, so the node's menu is shown rather than the frame's.
    const TFactoryMenuState state = OpenMenu({200, 120});
    EXPECT_EQ(state[M::Properties].Visible, true);
    // The click lies inside the node: the node's menu.
    EXPECT_TRUE(state[M::CreateFactoryForNode].Visible);
    factory.DeleteNode(factory.Nodes().front().get());
    factory.InsertNode(std::make_unique<TScriptedNode>("Left", factory, TCanvasRect{15, 5, 200, 235}));
    factory.InsertNode(std::make_unique<TScriptedNode>("Right", factory, TCanvasRect{230, 5, 420, 235}));
    const TFactoryMenuState between = OpenMenu({23 + 215, 120});
    // No free place is found at the click between the two nodes, so the new-node item is shown but
    // disabled.
    EXPECT_EQ(between[M::AddBuiltinNode], (TFactoryMenuItemState{true, false}));
    commands.Run(M::AddBuiltinNode);
    EXPECT_EQ(factory.Nodes().size(), 2u);
    // Running the disabled item adds no node and opens no dialog.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CommandsTest, NodeMenusByKind)
{
    auto& builtin = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Rev", 5, factory, TCanvasRect{40, 40, 200, 110}, true));
    TFactoryMenuState state = OpenMenu({120, 75});
    EXPECT_FALSE(state[M::AddInput].Visible);
    EXPECT_FALSE(state[M::AddOutput].Visible);
    // This builtin function takes no extra operands, so the item is shown but disabled, while its
    // help item is enabled.
    EXPECT_EQ(state[M::AddInputOperand], (TFactoryMenuItemState{true, false}));
    EXPECT_EQ(state[M::HelpBuiltin], (TFactoryMenuItemState{true, true}));
    EXPECT_EQ(state[M::CreateFactoryForNode], (TFactoryMenuItemState{true, false}));
    // The recording help service is created before the command runs, so it captures the help
    // context that HelpBuiltin sends.
    RecordingHelpService help;
    commands.Run(M::HelpBuiltin);
    EXPECT_EQ(help.contexts, (std::vector<int>{1029}));
    // The builtin is removed so that the same click point now falls on the loop node.
    factory.DeleteNode(&builtin);

    auto& loop = factory.InsertNode(
        std::make_unique<TSountoryNodeSimpleLoop>("Loop", "Inner", factory, TCanvasRect{40, 40, 200, 140}, true));
    state = OpenMenu({120, 75});
    EXPECT_FALSE(state[M::AddOutput].Visible);
    EXPECT_EQ(state[M::AddOutputInput], (TFactoryMenuItemState{true, true}));
    commands.Run(M::CreateFactoryForNode);
    EXPECT_EQ(dialogs.shown.back(), "New Factory 9");
    // Adding a pair on a loop node creates a same-named input and output on that node.
    commands.Run(M::AddOutputInput);
    TSountoryNodeInput* in = loop.FindNodeInput("Input and Output", nullptr);
    ASSERT_NE(in, nullptr);
    EXPECT_NE(loop.FindNodeOutput("Input and Output", nullptr), nullptr);
    EXPECT_EQ(dialogs.shown.back(), "Node Output (and Input) Properties");
    // The pair is edited together from either end, and deleted together from the input.
    RunAt(PinPoint(*in, true), M::Properties);
    EXPECT_EQ(dialogs.shown.back(), "Node Input (and Output) Properties");
    RunAt(PinPoint(*in, true), M::Delete);
    EXPECT_EQ(loop.FindNodeInput("Input and Output", nullptr), nullptr);
    EXPECT_EQ(loop.FindNodeOutput("Input and Output", nullptr), nullptr);

    // The user node lies apart from the loop node; its menu offers adding both plain inputs and
    // plain outputs.
    auto& user = factory.InsertNode(
        std::make_unique<TSountoryNodeUser>("User", "Inner", factory, TCanvasRect{250, 40, 400, 140}));
    state = OpenMenu({320, 90});
    EXPECT_EQ(state[M::AddOutput], (TFactoryMenuItemState{true, true}));
    EXPECT_EQ(state[M::AddInput], (TFactoryMenuItemState{true, true}));
    commands.Run(M::Properties);
    EXPECT_EQ(dialogs.shown.back(), "User Node");
    EXPECT_FALSE(dialogs.lastUseIO);
    // Deleting the user node leaves only the loop node.
    RunAt({320, 90}, M::Delete);
    EXPECT_EQ(factory.Nodes().size(), 1u);
    (void)user;
}
