/*
 * Carries out the factory window's context menu commands. MenuOpening ends any drag or connect,
 * records where the menu was asked for and reports the menu state. Run then dispatches the chosen
 * item, and most commands hit-test that stored point again through ClickedItem to find their
 * target. Commands that add a node or pin create it first, show its properties dialog, and remove
 * it again if the dialog is refused. Accepted edits go through Changed, which marks the factory
 * modified and repaints. In simple loop factories and nodes, an input and an output of the same
 * name are handled as a pair for properties and deletion.
 */
#include "factory/view/FactoryWindowCommands.h"

#include "factory/document/UnitSountory.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/nodes/SountoryNodeFormulaWave.h"
#include "factory/nodes/SountoryNodeMixLoop.h"
#include "factory/nodes/SountoryNodeSimpleLoop.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "factory/view/FactoryWindowModel.h"
#include "platform/Assertions.h"
#include "platform/HelpService.h"
#include "wave/MainFormAccess.h"

#include <algorithm>
#include <memory>

namespace {

// A new node of a kind that uses a factory: its name and class.
struct TNewUseNode {
    sntNodeKind Kind;
    const char* Name;
    // The number passed to NewFactoryForNode for nodes of this kind.
    int CreateKind;
};

// Builtin nodes have no row, so CreateKindForNode gives -1 for them and MakeNode names them
// itself.
constexpr TNewUseNode NewUseNodes[] = {
    {sntNodeUser, "User Node ", 5},
    {sntNodeMixLoop, "Mix Loop Node ", 7},
    {sntNodeSimpleLoop, "Simple Loop Node ", 9},
    {sntNodeFormulaWave, "Wave Formula Node ", 11},
};

// Linear search; kinds without a row give nullptr.
const TNewUseNode* NewUseNodeOf(sntNodeKind kind)
{
    for (const TNewUseNode& row : NewUseNodes)
        if (row.Kind == kind)
            return &row;
    return nullptr;
}

// For each factory-using kind, NewUseNodeOf is dereferenced unchecked; every such case has a row
// in the table. A kind with no case gives nullptr.
std::unique_ptr<TSountoryNode> MakeNode(sntNodeKind kind, TUnitSountory& factory, const TCanvasRect& rect)
{
    switch (kind) {
    case sntNodeBuiltin: return std::make_unique<TSountoryNodeBuiltin>("Builtin", 0, factory, rect, true);
    case sntNodeUser: return std::make_unique<TSountoryNodeUser>(NewUseNodeOf(kind)->Name, "Factory", factory, rect);
    case sntNodeMixLoop:
        return std::make_unique<TSountoryNodeMixLoop>(NewUseNodeOf(kind)->Name, "Factory", factory, rect, true);
    case sntNodeSimpleLoop:
        return std::make_unique<TSountoryNodeSimpleLoop>(NewUseNodeOf(kind)->Name, "Factory", factory, rect, true);
    case sntNodeFormulaWave:
        return std::make_unique<TSountoryNodeFormulaWave>(NewUseNodeOf(kind)->Name, "Factory", factory, rect, true);
    }
    return nullptr;
}

bool IsOperand(const TSountoryNodeInput& pin)
{
    // rfind from position 0 tests for a prefix: "Operand 3" matches, "My Operand" does not.
    return pin.Name.rfind("Operand ", 0) == 0;
}

} // namespace

int CreateKindForNode(const TSountoryNode& node)
{
    const TNewUseNode* row = NewUseNodeOf(node.GetSntNodeKind());
    // -1 means no factory can be created for this node; CreateFactoryForNode then does nothing.
    return row ? row->CreateKind : -1;
}

TFactoryWindowCommands::TFactoryWindowCommands(TFactoryWindowModel& model, TFactoryDialogs& dialogs)
    : Model(model), Dialogs(dialogs)
{
}

TUnitSountory& TFactoryWindowCommands::Factory() const
{
    return Model.Factory();
}

TFactoryHit TFactoryWindowCommands::ClickedItem() const
{
    return HitFactory(Factory(), Model.GetDragPoint(), false);
}

void TFactoryWindowCommands::Changed()
{
    Factory().SetModified();
    Model.Repaint();
}

// Returns base if it is free, otherwise base plus " 2", " 3" and so on, whichever is free first.
// Example: with "Input" and "Input 2" taken, the result is "Input 3".
std::string TFactoryWindowCommands::FreeName(const std::string& base,
                                             const std::function<bool(const std::string&)>& taken)
{
    if (!taken(base))
        return base;
    for (int n = 2;; ++n) {
        const std::string name = base + " " + std::to_string(n);
        if (!taken(name))
            return name;
    }
}

TFactoryMenuState TFactoryWindowCommands::MenuOpening(TCanvasPoint at)
{
    // Any drag or connect is ended before the click point is recorded and hit-tested.
    Model.EndDrag();
    Model.EndConnect();
    Model.MenuAskedAt(at);
    return FactoryMenuState(Factory(), ClickedItem(), Model.GetDragPoint());
}

void TFactoryWindowCommands::Run(TFactoryMenuItem item)
{
    using M = TFactoryMenuItem;
    // Types and values share one dialog entry point and differ only by its flag; Count does
    // nothing.
    switch (item) {
    case M::Properties: Properties(); break;
    case M::ConnMake: MakeConnection(); break;
    case M::ConnDel: DeleteConnections(); break;
    case M::SetInputTypes:
    case M::SetOutputTypes: Values(true); break;
    case M::SetInputValues:
    case M::SetOutputValues: Values(false); break;
    case M::AddBuiltinNode: AddNode(sntNodeBuiltin); break;
    case M::AddUserNode: AddNode(sntNodeUser); break;
    case M::AddSimpleLoopNode: AddNode(sntNodeSimpleLoop); break;
    case M::AddMixLoopNode: AddNode(sntNodeMixLoop); break;
    case M::AddFormulaWaveNode: AddNode(sntNodeFormulaWave); break;
    case M::AddInput: AddInputOutput(0); break;
    case M::AddOutput: AddInputOutput(1); break;
    case M::AddOutputInput: AddInputOutput(2); break;
    case M::AddInputOperand: AddInputOperand(); break;
    case M::AddPairedOutput: AddPairedOutput(); break;
    case M::SequenceInputs: Sequence(sntSountoryObjectInput); break;
    case M::SequenceOutputs: Sequence(sntSountoryObjectOutput); break;
    case M::CreateFactoryForNode: CreateFactoryForNode(); break;
    case M::Delete: Delete(); break;
    case M::HelpBuiltin: HelpBuiltin(); break;
    case M::Count: break;
    }
}

void TFactoryWindowCommands::FitPinsToFactory(TSountoryNodeUseFactory& node)
{
    // Pins are refitted only when a factory with the node's display name is found; otherwise they
    // stay as they are.
    if (TUnitSountory* used = MainForm().FindUnitSountory(node.GetDisplayName()))
        node.UpdatePins(*used);
}

void TFactoryWindowCommands::Properties()
{
    const TFactoryHit hit = ClickedItem();
    TUnitSountory& factory = Factory();
    bool ok = false;
    if (hit.Frame()) {
        ok = Dialogs.FactoryProperties(factory);
    } else if (TSountoryInput* input = hit.Input()) {
        TSountoryOutput* partner = nullptr;
        // A partner is kept only in a simple loop factory with an output of the same name;
        // otherwise the dialog edits the one pin.
        if (factory.FactoryKind != FactoryLoopSimple || !factory.FindOutputNamedAsInput(*input, partner))
            partner = nullptr;
        ok = Dialogs.PinProperties({sntSountoryObjectInput, input, partner});
    } else if (TSountoryOutput* output = hit.Output()) {
        TSountoryInput* partner = nullptr;
        if (factory.FactoryKind != FactoryLoopSimple || !factory.FindInputNamedAsOutput(*output, partner))
            partner = nullptr;
        ok = Dialogs.PinProperties({sntSountoryObjectOutput, output, partner});
    } else if (TSountoryNodeInput* pin = hit.NodeInput()) {
        TSountoryNodeOutput* partner = nullptr;
        TSountoryNode* node = pin->GetSountoryNode();
        if (node->GetSntNodeKind() != sntNodeSimpleLoop || !node->FindNodeOutputLike(*pin, partner))
            partner = nullptr;
        ok = Dialogs.PinProperties({sntSountoryObjectNodeInput, pin, partner});
    } else if (TSountoryNodeOutput* pin = hit.NodeOutput()) {
        TSountoryNodeInput* partner = nullptr;
        TSountoryNode* node = pin->GetSountoryNode();
        if (node->GetSntNodeKind() != sntNodeSimpleLoop || !node->FindNodeInputLike(*pin, partner))
            partner = nullptr;
        ok = Dialogs.PinProperties({sntSountoryObjectNodeOutput, pin, partner});
    } else if (TSountoryNode* node = hit.Node()) {
        // Builtin is tested first; any other node that uses a factory can ask, through useIO, to
        // have its pins refitted.
        if (auto* builtin = dynamic_cast<TSountoryNodeBuiltin*>(node)) {
            ok = Dialogs.BuiltinNodeProperties(*builtin);
        } else if (auto* user = dynamic_cast<TSountoryNodeUseFactory*>(node)) {
            bool useIO = false;
            ok = Dialogs.UserNodeProperties(*user, useIO);
            if (ok && useIO)
                FitPinsToFactory(*user);
        }
    }
    // Changed runs only for accepted dialogs, but the window repaints either way.
    if (ok)
        Changed();
    Model.Repaint();
}

void TFactoryWindowCommands::MakeConnection()
{
    Model.StartConnect();
}

void TFactoryWindowCommands::DeleteConnections()
{
    const TFactoryHit hit = ClickedItem();
    // Checks run in a fixed order and the first match wins; a click on nothing returns without
    // calling Changed.
    if (TSountoryInput* input = hit.Input())
        input->DisconnectTargets();
    else if (TSountoryOutput* output = hit.Output())
        output->Disconnect();
    else if (TSountoryNode* node = hit.Node())
        node->DisconnectAll();
    else if (TSountoryNodeInput* pin = hit.NodeInput())
        pin->Disconnect();
    else if (TSountoryNodeOutput* pin = hit.NodeOutput())
        pin->DisconnectTargets();
    else
        return;
    Changed();
}

void TFactoryWindowCommands::Values(bool types)
{
    const TFactoryHit hit = ClickedItem();
    bool ok = false;
    if (TSountoryNode* node = hit.Node())
        ok = Dialogs.NodeValues(*node, types);
    else if (hit.Frame())
        ok = Dialogs.OutputValues(Factory(), types);
    if (ok)
        Changed();
}

void TFactoryWindowCommands::AddNode(sntNodeKind kind)
{
    const TFactoryHit hit = ClickedItem();
    TUnitSountory& factory = Factory();
    // Nodes are added only when the click landed on this window's own factory frame.
    if (!QB_CHECK(hit.Frame() == &factory))
        return;
    TCanvasRect rect;
    // If no place is found, nothing is inserted.
    if (!PlaceNewNodeRect(factory, Model.GetDragPoint(), rect))
        return;
    GrowNodeRect(factory, 120, 105, rect);
    const TCanvasRect placed = rect;
    // InsertNode takes the new node and hands back a reference to it, which the dialog and the
    // resize below use.
    TSountoryNode& node = factory.InsertNode(MakeNode(kind, factory, rect));
    Model.Repaint();

    bool ok = false;
    if (auto* builtin = dynamic_cast<TSountoryNodeBuiltin*>(&node)) {
        ok = Dialogs.BuiltinNodeProperties(*builtin);
    } else if (auto* user = dynamic_cast<TSountoryNodeUseFactory*>(&node)) {
        // Unlike editing an existing node, a new node starts out asking to fit its pins to the
        // chosen factory.
        bool useIO = true;
        ok = Dialogs.UserNodeProperties(*user, useIO);
        if (ok && useIO)
            FitPinsToFactory(*user);
    }
    // A refused dialog removes the node it just added.
    if (!ok) {
        factory.DeleteNode(&node);
        Model.Repaint();
        return;
    }
    // The size follows the pins, grown again from the place first found.
    node.GetRectangle().Set(placed);
    TCanvasRect grown = placed;
    // The height is 25 per pin on the fuller side, at least 68. Example: 4 inputs and 2 outputs
    // give 100; 2 pins give 68.
    GrowNodeRect(factory, 170, std::max(68, 25 * std::max(node.CountInputs(), node.CountOutputs())), grown);
    node.GetRectangle().Set(grown);
    Changed();
}

void TFactoryWindowCommands::AddInputOutput(int mode)
{
    const TFactoryHit hit = ClickedItem();
    TUnitSountory& factory = Factory();
    const TCanvasPoint point = Model.GetDragPoint();
    static const char* const Bases[] = {"Input", "Output", "Input and Output"};
    // Mode 0 adds an input, 1 an output, and 2 an input and output pair sharing one name.
    const std::string base = Bases[std::clamp(mode, 0, 2)];
    const bool wantInput = mode == 0 || mode == 2;
    const bool wantOutput = mode == 1 || mode == 2;

    TSountoryInput* input = nullptr;
    TSountoryOutput* output = nullptr;
    TSountoryNodeInput* pinIn = nullptr;
    TSountoryNodeOutput* pinOut = nullptr;
    TPinSubject subject;
    if (hit.Frame()) {
        const TCanvasRect frame = factory.GetFrameRect();
        const double height = PinHeightAt(frame.Top, frame.Bottom, point.Y);
        // Only the sides being created count as taken, so in mode 2 a name is free only if neither
        // an input nor an output has it.
        const std::string name = FreeName(base, [&](const std::string& n) {
            return (wantInput && factory.FindInput(n, nullptr)) || (wantOutput && factory.FindOutput(n, nullptr));
        });
        if (wantInput)
            input = &factory.CreateInput(name, height, 0, ValueDomType::Wave, ValueDomain::AllValues, "", -1);
        if (wantOutput)
            output = &factory.CreateOutput(name, height, 0, ValueDomType::Wave, ValueDomain::AllValues, "", -1);
        // For a pair, the output is the dialog's subject and the input its partner.
        subject = output ? TPinSubject{sntSountoryObjectOutput, output, input}
                         : TPinSubject{sntSountoryObjectInput, input, nullptr};
    } else if (TSountoryNode* node = hit.Node()) {
        const TCanvasRect rect = node->GetWindowRect();
        const double height = PinHeightAt(rect.Top, rect.Bottom, point.Y);
        const std::string name = FreeName(base, [&](const std::string& n) {
            return (wantInput && node->FindNodeInput(n, nullptr)) || (wantOutput && node->FindNodeOutput(n, nullptr));
        });
        if (wantInput)
            pinIn = &node->AddInput(name, height, 0, ValueDomType::Wave, ValueDomain::AllValues);
        if (wantOutput)
            pinOut = &node->AddOutput(name, height, 0, ValueDomType::Wave, ValueDomain::AllValues);
        subject = pinOut ? TPinSubject{sntSountoryObjectNodeOutput, pinOut, pinIn}
                         : TPinSubject{sntSountoryObjectNodeInput, pinIn, nullptr};
    } else {
        // A click on neither the frame nor a node adds nothing.
        Model.Repaint();
        return;
    }
    Model.Repaint();
    if (Dialogs.PinProperties(subject)) {
        Changed();
        return;
    }
    // A refused dialog removes everything this call created.
    if (input)
        factory.DeleteInput(input);
    if (output)
        factory.DeleteOutput(output);
    if (pinIn)
        pinIn->GetSountoryNode()->RemoveInput(pinIn);
    if (pinOut)
        pinOut->GetSountoryNode()->RemoveOutput(pinOut);
    Model.Repaint();
}

void TFactoryWindowCommands::AddInputOperand()
{
    TSountoryNode* node = ClickedItem().Node();
    // Only nodes with a variable number of operands take another operand input.
    if (!node || !node->HasVariableOperands())
        return;
    node->AddOperandInput();
    Changed();
}

void TFactoryWindowCommands::AddPairedOutput()
{
    const TFactoryHit hit = ClickedItem();
    if (TSountoryInput* input = hit.Input()) {
        // The output copies the input's name, height, type and domain; a factory input also passes
        // on its description.
        Factory().CreateOutput(input->Name, input->GetHeight(), 0, input->ValueDomType, input->ValueDomain,
                               input->Description, -1);
    } else if (TSountoryNodeInput* pin = hit.NodeInput()) {
        pin->GetSountoryNode()->AddOutput(pin->Name, pin->GetHeight(), 0, pin->ValueDomType, pin->ValueDomain);
    } else {
        return;
    }
    Changed();
}

void TFactoryWindowCommands::Sequence(sntSountoryObject listKind)
{
    if (!ClickedItem().Frame())
        return;
    Dialogs.SequenceDialog(Factory(), listKind);
}

void TFactoryWindowCommands::CreateFactoryForNode()
{
    TSountoryNode* node = ClickedItem().Node();
    if (!node)
        return;
    const int kind = CreateKindForNode(*node);
    if (kind >= 0)
        Dialogs.NewFactoryForNode(kind, *node);
}

void TFactoryWindowCommands::Delete()
{
    const TFactoryHit hit = ClickedItem();
    TUnitSountory& factory = Factory();
    if (TSountoryInput* input = hit.Input()) {
        // Fixed inputs and outputs are never deleted.
        if (input->Fixed)
            return;
        TSountoryOutput* partner = nullptr;
        // In a simple loop factory, deleting an input also deletes its same-named output unless
        // that one is fixed; deleting an output leaves its input alone.
        if (factory.FactoryKind == FactoryLoopSimple && factory.FindOutputNamedAsInput(*input, partner) &&
            !partner->Fixed)
            factory.DeleteOutput(partner);
        factory.DeleteInput(input);
    } else if (TSountoryOutput* output = hit.Output()) {
        if (output->Fixed)
            return;
        factory.DeleteOutput(output);
    } else if (TSountoryNode* node = hit.Node()) {
        factory.DeleteNode(node);
    } else if (TSountoryNodeInput* pin = hit.NodeInput()) {
        TSountoryNode* owner = pin->GetSountoryNode();
        // An operand input may be deleted even when fixed, if the node allows it; the remaining
        // operands are renumbered after.
        const bool operand = owner->CanDeleteOperand() && IsOperand(*pin);
        if (pin->Fixed && !operand)
            return;
        TSountoryNodeOutput* partner = nullptr;
        if (owner->GetSntNodeKind() == sntNodeSimpleLoop && owner->FindNodeOutputLike(*pin, partner) &&
            !partner->Fixed)
            owner->RemoveOutput(partner);
        owner->RemoveInput(pin);
        if (operand)
            owner->RenumberOperands();
    } else if (TSountoryNodeOutput* pin = hit.NodeOutput()) {
        if (pin->Fixed)
            return;
        pin->GetSountoryNode()->RemoveOutput(pin);
    } else {
        return;
    }
    Changed();
}

void TFactoryWindowCommands::HelpBuiltin()
{
    auto* node = dynamic_cast<TSountoryNodeBuiltin*>(ClickedItem().Node());
    // Help opens only for a builtin node with a function, in a context taken from its action.
    if (node && node->GetFunction())
        Help().ShowContext(1024 + node->BuiltinAction);
}
