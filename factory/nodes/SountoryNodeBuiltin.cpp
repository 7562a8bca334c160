/*
 * This file implements the node that computes a catalogue function. The node stores only the
 * function number, and each method looks up the catalogue row through GetFunction, treating a
 * missing row as no function. Pins are built from the row's pin lists. Changing the function marks
 * the old pins, builds the new ones and merges them, so matching connections survive. Run skips a
 * node already run in this pass and sends the two switch functions through RunSwitch, which pulls
 * only the chosen branch.
 */
#include "factory/nodes/SountoryNodeBuiltin.h"

#include "factory/nodes/BuiltinRun.h"

#include "foundation/xml/XMLComplexElement.h"
#include "foundation/xml/XMLStringElement.h"

#include <algorithm>

TSountoryNodeBuiltin::TSountoryNodeBuiltin(std::string name, uint8_t function, TUnitSountory& owner,
                                           const TCanvasRect& rect, bool createPins)
    : TSountoryNode(std::move(name), owner, rect), BuiltinAction(function)
{
    if (createPins)
        CreateBuiltinPins(2);
}

std::unique_ptr<TXMLComplexElement> TSountoryNodeBuiltin::WriteKindXml() const
{
    auto kind = std::make_unique<TXMLComplexElement>("BuiltinNode");
    const TBuiltinFunction* row = GetFunction();
    // When the function number has no row, an empty action name is written.
    kind->AddItem(std::make_unique<TXMLStringElement>("NameBuiltinAction", row ? row->XmlName : ""));
    return kind;
}

bool TSountoryNodeBuiltin::HasVariableOperands() const
{
    const TBuiltinFunction* row = GetFunction();
    return row && row->VariableOperands;
}

std::string TSountoryNodeBuiltin::GetDisplayName() const
{
    const TBuiltinFunction* row = GetFunction();
    return row ? row->DisplayName : "";
}

int32_t TSountoryNodeBuiltin::GetPictureNumber() const
{
    const TBuiltinFunction* row = GetFunction();
    return row ? row->Image : -1;
}

std::string TSountoryNodeBuiltin::MissingComputation() const
{
    const TBuiltinFunction* row = GetFunction();
    if (!row)
        return "No function is chosen.";
    if (!row->Execute)
        return std::string("Function \"") + row->DisplayName + "\" cannot be computed.";
    return "";
}

bool TSountoryNodeBuiltin::ValidateNode(std::string& error)
{
    // The row is checked first, so the row's input rules are never consulted without a row.
    error = MissingComputation();
    if (!error.empty())
        return false;
    return ValidateBuiltinInputs(error) && CheckWaveNames(error);
}

bool TSountoryNodeBuiltin::Execute(StopFlag* stop, std::string& error)
{
    // Execute checks again because the next lines dereference both the row and its Execute.
    const std::string missing = MissingComputation();
    if (!missing.empty()) {
        error = missing;
        return false;
    }
    TBuiltinRun run(*this, stop, error);
    return GetFunction()->Execute(run);
}

void TSountoryNodeBuiltin::CreateBuiltinPins(int operandCount)
{
    const TBuiltinFunction* row = GetFunction();
    if (!row)
        return;
    for (const TBuiltinPin& pin : row->Inputs) {
        // A row pin with no name stands for the operand chain. It expands into operandCount inputs
        // at that place in the list.
        if (pin.Name) {
            AddInput(pin.Name, pin.Height, 1, pin.Kind, pin.Domain);
            continue;
        }
        CreateOperandInputs(operandCount, pin.Kind, pin.Domain);
    }
    for (const TBuiltinPin& pin : row->Outputs)
        AddOutput(pin.Name, pin.Height, 1, pin.Kind, pin.Domain);
}

namespace {

// "Operand " and a whole number from 1 on, as a chain numbers its operands.
bool IsOperandName(const std::string& name)
{
    const std::string prefix = "Operand ";
    // The name must have digits after the prefix, with no leading zero. For example, "Operand 3"
    // and "Operand 12" pass, but "Operand 0", "Operand 01" and "Operand " do not.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0')
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool TSountoryNodeBuiltin::FindFunctionPin(const std::string& name, bool input, ValueDomType& kind,
                                           ValueDomain& domain) const
{
    const TBuiltinFunction* row = GetFunction();
    if (!row)
        return false;
    for (const TBuiltinPin& pin : input ? row->Inputs : row->Outputs) {
        // A row pin with no name matches any operand name.
        if (pin.Name ? name == pin.Name : IsOperandName(name)) {
            kind = pin.Kind;
            domain = pin.Domain;
            return true;
        }
    }
    return false;
}

void TSountoryNodeBuiltin::ChangeBuiltinFunction(uint8_t function)
{
    // The count is taken before the function changes, so it is the old function's input count.
    // Marking before creation leaves only the old pins marked for the merge.
    const int operandCount = HasVariableOperands() ? CountInputs() : 2;
    MarkAllPins();
    BuiltinAction = function;
    CreateBuiltinPins(operandCount);
    // Returns a null pointer when the input wave is not a mono sound, with a message set through
    // Fail. Each caller returns false on null before it calls a mono-only operation.
    MergeMarkedPins();
}

bool TSountoryNodeBuiltin::Run(StopFlag* stop, std::string& error)
{
    // HasRun makes a second pull in the same factory run return at once, with the earlier outputs.
    if (HasRun)
        return true;
    if (BuiltinAction != FunctionSwitchWave && BuiltinAction != FunctionSwitchValue)
        return RunNode(stop, error);
    return RunSwitch(stop, error);
}

bool TSountoryNodeBuiltin::RunSwitch(StopFlag* stop, std::string& error)
{
    TSountoryNodeInput* condition = FindNodeInput("Switch", nullptr);
    TSountoryNodeInput* whenTrue = FindNodeInput("When True", nullptr);
    TSountoryNodeInput* whenFalse = FindNodeInput("When False", nullptr);
    // All three inputs are required before any pull.
    for (const TSountoryNodeInput* pin : {condition, whenTrue, whenFalse}) {
        if (!pin) {
            error = "At Node \"" + Name + "\": A Switch needs the Inputs \"Switch\", \"When True\" and \"When False\".";
            return false;
        }
    }
    // A value refused at the switch's own input names the switch, as at any
    // node; a failure from upstream already names the node where it arose.
    bool failed = false;
    auto refused = [&] {
        if (failed)
            error = "At Node \"" + Name + "\": " + error;
        return false;
    };
    if (!condition->Pull(stop, error, failed))
        return refused();
    // A Switch input with neither a connection value nor its own value cannot choose.
    if (!condition->HasValue()) {
        error = "At Node \"" + Name + "\": Input \"Switch\" is mandatory.";
        return false;
    }
    // Any value other than 0 chooses "When True", for example 0.5 or -1.
    const bool holds = condition->GetValue().Value != 0.0;
    TSountoryNodeInput* chosen = holds ? whenTrue : whenFalse;
    TSountoryNodeInput* unchosen = holds ? whenFalse : whenTrue;
    const bool pulled = chosen->Pull(stop, error, failed);
    // The branch not taken is not computed on this switch's behalf.
    unchosen->CancelDemand();
    if (!pulled)
        return refused();
    // Position references are checked only on the two inputs the switch uses.
    for (const TSountoryNodeInput* pin : {condition, chosen}) {
        if (!CheckPositionReference(*pin, error)) {
            error = "At Node \"" + Name + "\": " + error;
            SetRunState(sntRunFailed);
            return false;
        }
    }
    if (!ExecuteAndFinish(stop, error, {condition, chosen}))
        return false;
    condition->ReleaseSource();
    chosen->ReleaseSource();
    // HasRun is set only after a successful execution, so a failed switch is not marked as run.
    HasRun = 1;
    return true;
}
