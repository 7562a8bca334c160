/*
 * Carries out one run of a built-in node. TBuiltinRun looks up the node's pins by name: an absent
 * or unset input reads as an empty value, and an output is written only when the pin exists.
 * ReadRange loads the input wave and its [Begin, End) range. RunWaveResult then hands that range
 * to a wave operation and stores the result and the two positions. The free functions fetch an
 * input's sound, check that inputs or operands share a unit type, and put the "Operand n" pins
 * into number order. A failure is a false return, with its text left in the run's Error or in the
 * given string.
 */
#include "factory/nodes/BuiltinRun.h"

#include "factory/graph/SountoryNodeInput.h"
#include "factory/graph/SountoryNodeOutput.h"
#include "factory/nodes/InputNumbers.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "foundation/StopReason.h"
#include "platform/SampleConvert.h"
#include "wave/LongestWave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// With no wave connected it succeeds and leaves Wave empty, Begin 0 and End -1. Otherwise End
// starts at the wave's length, so a position pin without a value means the whole wave. The bound
// checks run whenever the pin exists, set or not. Example: with 1000 values, Begin 200 and End 200
// pass only when emptyRangeAllowed is set, and End 1001 fails.
bool TBuiltinRun::ReadRange(bool emptyRangeAllowed)
{
    const TSountoryNodeInput* wave = Input("Wave");
    const TSountoryNodeInput* begin = Input("Position Begin");
    const TSountoryNodeInput* end = Input("Position End");
    if (!wave || !wave->HasValue())
        return true;
    if (!GetInputSound(*wave, Wave, Error))
        return false;
    Values = Wave->GetValues();
    // Values must be known before this, since it is the default end and the upper bound for both
    // positions.
    End = Values;
    if (begin && begin->HasValue())
        Begin = Integer("Position Begin");
    if (end && end->HasValue())
        End = Integer("Position End");
    if (begin) {
        if (Begin < 0)
            return Fail("Position Begin must be at least 0.");
        if (Begin > Values)
            return Fail("Position Begin must be before the end of the wave.");
    }
    if (end) {
        if (End < 0)
            return Fail("Position End must be at least 0.");
        if (End > Values)
            return Fail("Position End must be before the end of the wave.");
    }
    if (begin && end) {
        if (emptyRangeAllowed && End < Begin)
            return Fail("Position End must be greater or equal than Position Begin.");
        if (!emptyRangeAllowed && End <= Begin)
            return Fail("Position End must be greater than Position Begin.");
    }
    return true;
}

TSountoryNodeInput* TBuiltinRun::Input(const char* name) const
{
    // Null when the node has no pin of that name, which is how a node restored with fewer pins
    // reads as absent.
    return Node.FindNodeInput(name, nullptr);
}

bool TBuiltinRun::Has(const char* name) const
{
    const TSountoryNodeInput* pin = Input(name);
    return pin && pin->HasValue();
}

TSountoryValue TBuiltinRun::Value(const char* name) const
{
    // An absent or unset pin yields a default-built value, so Number and Flag read its Value field
    // without their own check.
    const TSountoryNodeInput* pin = Input(name);
    if (!pin || !pin->HasValue())
        return {};
    return pin->GetValue();
}

int32_t TBuiltinRun::Integer(const char* name) const
{
    return ToInt32(Number(name));
}

bool TBuiltinRun::SampleFreq(const char* name, int32_t& freq)
{
    // The conversion and its message come from SampleFreqFromInput, which writes into the run's
    // Error.
    return SampleFreqFromInput(name, Number(name), freq, Error);
}

bool TBuiltinRun::Count(const char* name, int32_t& count)
{
    return CountFromInput(name, Number(name), count, Error);
}

// Returns true when it refuses, so a caller writes "if (run.RefuseWaveLongerThanTheLongest(n))
// return false". The false that Fail returns is dropped here.
bool TBuiltinRun::RefuseWaveLongerThanTheLongest(double values)
{
    // A NaN comes of an infinite length or count times none: past every wave.
    if (FitsLongestWave(values))
        return false;
    Fail(LongerThanTheLongestWave());
    return true;
}

bool TBuiltinRun::RefuseRangeLongerThanTheLongest(double made)
{
    // The new wave keeps everything outside the range. Example: 1000 values, Begin 100, End 300
    // and 500 made values give 800 kept, and 1300 is checked. Without a wave only the made values
    // count.
    const double kept = Wave ? static_cast<double>(Values) - (End - Begin) : 0.0;
    return RefuseWaveLongerThanTheLongest(kept + made);
}

int16_t TBuiltinRun::Height16(const char* name) const
{
    return ToSample(Number(name));
}

bool TBuiltinRun::GetSound(const char* name, SoundPtr& sound)
{
    const TSountoryNodeInput* pin = Input(name);
    if (!pin)
        return Fail(std::string("Input \"") + name + "\" does not exists.");
    return GetInputSound(*pin, sound, Error);
}

double TBuiltinRun::Seconds() const
{
    // Example: a range of 44100 values at 22050 gives 2.0 seconds. With no wave, Frequency is 0
    // and the result is 0.0 rather than a division by zero.
    const int32_t frequency = Frequency();
    return frequency > 0 ? static_cast<double>(End - Begin) / frequency : 0.0;
}

TSountoryNodeOutput* TBuiltinRun::Output(const char* name) const
{
    return Node.FindNodeOutput(name, nullptr);
}

bool TBuiltinRun::Demanded(const char* name) const
{
    const TSountoryNodeOutput* pin = Output(name);
    // A demand above zero means something downstream asked for this output.
    return pin && pin->GetDemand() > 0;
}

void TBuiltinRun::SetValue(const char* name, const TSountoryValue& value)
{
    // An absent output is skipped silently.
    if (TSountoryNodeOutput* pin = Output(name))
        pin->SetValue(value);
}

void TBuiltinRun::SetMadeSound(const char* name, SoundPtr sound)
{
    // The sound is marked before the move, because the pointer is empty afterwards. It must not be
    // null, since it is dereferenced here.
    if (TSountoryNodeOutput* pin = Output(name)) {
        sound->ownedByRun = 1;
        pin->SetSound(std::move(sound));
    }
}

bool RunWaveResult(TBuiltinRun& run, bool emptyRangeAllowed, const TWaveOperation& operation)
{
    // A failed read has already set Error, through Fail or GetInputSound.
    if (!run.ReadRange(emptyRangeAllowed))
        return false;
    TSountoryNodeOutput* result = run.Output("Result");
    // A function whose row has no Result output has nothing to store, and the operation is never
    // run.
    if (!result)
        return true;
    // A function with a "Wave" works on it; a node restored without it, or
    // run unvalidated, is refused rather than reaching for no wave.
    const TBuiltinFunction* row = run.Node.GetFunction();
    // Scans the function's declared input pins by name. A pin with a null Name never matches.
    const bool needsWave = row && std::any_of(row->Inputs.begin(), row->Inputs.end(), [](const TBuiltinPin& pin) {
                               return pin.Name && std::strcmp(pin.Name, "Wave") == 0;
                           });
    // CheckMandatoryInput is consulted only when the wave is missing, and its false return carries
    // the message in Error.
    if (needsWave && !run.Wave && !run.Node.CheckMandatoryInput("Wave", run.Error))
        return false;
    // The positions are computed with the wave, so a wanted position never
    // shows an earlier run's range; the wave is kept only when it is wanted.
    const bool resultWanted = result->GetDemand() > 0;
    if (!resultWanted && !run.Demanded("Position Begin") && !run.Demanded("Position End"))
        return true;
    SoundPtr made;
    // The operation may move Begin and End, so the positions are written only after it returns.
    if (!operation(run, made))
        return false;
    if (!made)
        return run.Fail(StoppedRunReason());
    if (resultWanted) {
        // Compares pointers: the same object as the input means the wave was passed through
        // unchanged.
        if (made == run.Wave) {
            // Passed on unchanged: it stays someone else's, and the upstream
            // output keeps it for as long as this one holds it.
            if (TSountoryNodeInput* wave = run.Input("Wave"))
                wave->TakeOverSourceSound();
            result->SetSound(std::move(made));
        } else {
            made->ownedByRun = 1;
            result->SetSound(std::move(made));
        }
    }
    // An absent position output is skipped by SetValue. Both positions are stored as WaveCount
    // values.
    run.SetValue("Position Begin", {static_cast<double>(run.Begin), ValueType::WaveCount});
    run.SetValue("Position End", {static_cast<double>(run.End), ValueType::WaveCount});
    return true;
}

bool GetInputSound(const TSountoryNodeInput& pin, SoundPtr& sound, std::string& error)
{
    // On failure sound stays null. The message names the pin and the wave name it asked for.
    sound = pin.GetSound();
    if (sound)
        return true;
    error = "Node Input \"" + pin.Name + "\": cannot find Wave with name \"" + pin.GetNameSound() + "\".";
    return false;
}

bool CheckSameType(const TSountoryNodeInput& a, const TSountoryNodeInput& b, std::string& error)
{
    // Only the unit types of the two current values are compared, not the numbers.
    if (ValueUnitType(a.GetValue()) == ValueUnitType(b.GetValue()))
        return true;
    error = "Inputs \"" + a.Name + "\" and \"" + b.Name + "\" must be of the same type.";
    return false;
}

bool CheckOperandTypes(const std::vector<TSountoryValue>& operands, std::string& error)
{
    // Every operand is compared with operand 1, so no operands or a single operand always passes.
    // Example: types A, A, B fail at i = 2, and the message names "Operand 3".
    for (size_t i = 1; i < operands.size(); ++i) {
        if (ValueUnitType(operands[i]) != ValueUnitType(operands[0])) {
            error = "Inputs Operand 1 and Operand " + std::to_string(i + 1) + " must be of the same type.";
            return false;
        }
    }
    return true;
}

namespace {

constexpr char OperandPrefix[] = "Operand";

bool IsOperandPin(const TSountoryNodeInput& pin)
{
    // A plain prefix match, so "Operand", "Operands" or "OperandX" also count as operand pins.
    // They then fail the naming check in OperandSlots.
    return pin.Name.compare(0, std::strlen(OperandPrefix), OperandPrefix) == 0;
}

// The number n of a pin named exactly "Operand n" with 1 <= n <= count; 0 otherwise.
int OperandNumber(const std::string& name, int count)
{
    for (int n = 1; n <= count; ++n)
        if (name == "Operand " + std::to_string(n))
            return n;
    return 0;
}

// The slot of each operand pin in list order, or the message for the first
// pin that is no "Operand 1" to "Operand n" or repeats a number.
bool OperandSlots(const TSountoryNodeBuiltin& node, std::vector<const TSountoryNodeInput*>& slots,
                  std::string& error)
{
    // The operand pins are counted first, so n pins must carry exactly the numbers 1 to n.
    // Example: pins "Operand 2" and "Operand 1" give count 2 and the slots {second pin, first
    // pin}. An added "Operand 4" makes the count 3 and fails the naming check.
    int count = 0;
    for (const auto& pin : node.Inputs())
        if (IsOperandPin(*pin))
            ++count;
    slots.assign(static_cast<size_t>(count), nullptr);
    for (const auto& pin : node.Inputs()) {
        if (!IsOperandPin(*pin))
            continue;
        const int number = OperandNumber(pin->Name, count);
        if (number == 0) {
            error = "Input \"" + pin->Name + "\" must be named one of \"Operand 1\" to \"Operand "
                  + std::to_string(count) + "\".";
            return false;
        }
        // A slot that is already filled means two pins carry the same number.
        if (slots[static_cast<size_t>(number - 1)]) {
            error = "Input \"" + pin->Name + "\" is used twice.";
            return false;
        }
        slots[static_cast<size_t>(number - 1)] = pin.get();
    }
    return true;
}

} // namespace

bool CollectOperands(const TSountoryNodeBuiltin& node, std::vector<TSountoryValue>& operands, std::string& error)
{
    std::vector<const TSountoryNodeInput*> slots;
    if (!OperandSlots(node, slots, error))
        return false;
    // operands is cleared only after the names pass, so on failure it keeps its earlier contents.
    operands.clear();
    operands.reserve(slots.size());
    for (const TSountoryNodeInput* pin : slots)
        operands.push_back(pin->HasValue() ? pin->GetValue() : TSountoryValue{});
    return true;
}

bool CheckOperandNames(const TSountoryNodeBuiltin& node, std::string& error)
{
    std::vector<const TSountoryNodeInput*> slots;
    // The slots are built and then thrown away; only the naming result matters.
    return OperandSlots(node, slots, error);
}
