// The functions on factory values: arithmetic, logic, trigonometry, random
// draws, comparisons, switches, ranges and the conversions between wave
// positions and times. The arithmetic itself is the value operations'; here
// inputs are fed to them in order and the results stored.
#include "factory/graph/SountoryNodeInput.h"
#include "factory/graph/SountoryNodeOutput.h"
#include "factory/nodes/BuiltinHandlers.h"
#include "factory/nodes/BuiltinRun.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/values/ValueArithmetic.h"
#include "factory/values/ValueFunctions.h"
#include "factory/values/ValueLogic.h"
#include "factory/values/ValueRandom.h"
#include "foundation/values/NumericHelpers.h"
#include "platform/SampleConvert.h"

#include <cmath>

namespace {

uint8_t Function(const TBuiltinRun& run)
{
    // The node's action code. It is passed to the shared value operations to pick the variant,
    // such as which comparison or which mean.
    return run.Node.BuiltinAction;
}

TOptionalValue Optional(const TBuiltinRun& run, const char* name)
{
    // Absent or unset becomes nullopt, so a value operation can tell a factor that was not given
    // from a given 0.
    if (!run.Has(name))
        return std::nullopt;
    return run.Value(name);
}

// The operands in number order, all of operand 1's unit type when typed is set.
bool Operands(TBuiltinRun& run, std::vector<TSountoryValue>& operands, bool typed)
{
    if (!CollectOperands(run.Node, operands, run.Error))
        return false;
    // A chain needs something to chain: a node without operand inputs.
    if (operands.empty())
        return run.Fail("Input \"Operand 1\" does not exists.");
    // Untyped callers (Multiply, Divide, BooleanChain) let operands of different unit types reach
    // the value operation unchecked.
    return !typed || CheckOperandTypes(operands, run.Error);
}

bool Store(TBuiltinRun& run, const char* output, const TSountoryValue& value)
{
    // SetValue skips an absent output, and Store still reports success. This lets a handler end in
    // "Op(...) && Store(...)", which stores only when the operation succeeded.
    run.SetValue(output, value);
    return true;
}

bool Expression(TBuiltinRun& run, const TSountoryValue& value)
{
    return Store(run, "Expression", value);
}

// The inputs that a function compares by type must be there.
bool Inputs(TBuiltinRun& run, std::initializer_list<const char*> names)
{
    // Stops at the first missing name. Only the pin's existence is checked, which lets callers
    // dereference Input() afterwards.
    for (const char* name : names)
        if (!run.Input(name))
            return run.Fail(std::string("Input \"") + name + "\" does not exists.");
    return true;
}

// A wave position as a whole number of values, truncated toward zero (NaN as
// 0): a value passed on, not cut down to a position some wave could have.
double WholePosition(double position)
{
    // x == x is false only for NaN. Example: 12.9 gives 12 and -3.7 gives -3.
    return position == position ? std::trunc(position) : 0.0;
}

// The sample rate of 72 and 73: "Sample Freq" when given, else the wave's.
bool Rate(TBuiltinRun& run, double& rate)
{
    // ReadRange comes first so that Frequency() sees the input wave. Without a wave the frequency
    // is 0, and only Sample Freq can supply a rate.
    if (!run.ReadRange(NoEmptyRange))
        return false;
    int32_t freq = run.Frequency();
    // A given Sample Freq overrides the wave's own rate even when a wave is present.
    if (run.Has("Sample Freq") && !run.SampleFreq("Sample Freq", freq))
        return false;
    if (freq <= 0)
        return run.Fail("Input \"Wave\" must have a Sample Frequency greater than 0.");
    rate = freq;
    return true;
}

} // namespace

namespace BuiltinHandlers {

bool Plus(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, true))
        return false;
    TSountoryValue result;
    // Every operand has already been checked to share operand 1's unit type before AddValues sums
    // them.
    AddValues(result, operands);
    return Expression(run, result);
}

bool Multiply(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    TSountoryValue result;
    // Untyped, so a product may mix unit types. MultiplyValues may still refuse with its own
    // message.
    if (!Operands(run, operands, false) || !MultiplyValues(result, operands, run.Error))
        return false;
    return Expression(run, result);
}

bool Minus(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, true))
        return false;
    // Only operands 1 and 2 are used. Further operand pins are collected and type-checked but do
    // not enter the difference.
    if (operands.size() < 2)
        return run.Fail("Input \"Operand 2\" does not exists.");
    TSountoryValue a = operands[0];
    SubtractValues(a, operands[1]);
    return Expression(run, a);
}

bool Divide(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, false))
        return false;
    if (operands.size() < 2)
        return run.Fail("Input \"Operand 2\" does not exists.");
    TSountoryValue a = operands[0];
    // DivideValues decides which operand pairs it refuses, and it writes the message.
    if (!DivideValues(a, operands[1], run.Error))
        return false;
    return Expression(run, a);
}

bool Not(TBuiltinRun& run)
{
    // An absent or unset Operand gives the default value to negate.
    TSountoryValue v = run.Value("Operand");
    NotValue(v);
    return Expression(run, v);
}

bool BooleanChain(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, false))
        return false;
    TSountoryValue result;
    // The action code chooses which boolean operation is chained over all the operands.
    BooleanValues(result, Function(run), operands);
    return Expression(run, result);
}

bool Sine(TBuiltinRun& run)
{
    TSountoryValue angle = run.Value("Angle");
    // The operation works in place on angle, so angle holds the sine when it is stored. On failure
    // nothing is stored.
    return SineValue(angle, Optional(run, "Factor"), run.Error) && Expression(run, angle);
}

bool Cosine(TBuiltinRun& run)
{
    TSountoryValue angle = run.Value("Angle");
    return CosineValue(angle, Optional(run, "Factor"), run.Error) && Expression(run, angle);
}

bool Tangent(TBuiltinRun& run)
{
    TSountoryValue angle = run.Value("Angle");
    return TangentValue(angle, Optional(run, "Factor"), Optional(run, "Min"), Optional(run, "Max"), run.Error)
        && Expression(run, angle);
}

bool ArcSine(TBuiltinRun& run)
{
    // Reads the input named Expression and writes the output named Angle, the reverse of the pins
    // of Sine.
    TSountoryValue x = run.Value("Expression");
    return ArcSineValue(x, Optional(run, "Factor Repricoke"), run.Error) && Store(run, "Angle", x);
}

bool ArcCosine(TBuiltinRun& run)
{
    TSountoryValue x = run.Value("Expression");
    return ArcCosineValue(x, Optional(run, "Factor Repricoke"), run.Error) && Store(run, "Angle", x);
}

bool ArcTangent(TBuiltinRun& run)
{
    TSountoryValue x = run.Value("Expression");
    return ArcTangentValue(x, Optional(run, "Factor Repricoke"), run.Error) && Store(run, "Angle", x);
}

bool Power(TBuiltinRun& run)
{
    TSountoryValue base = run.Value("Base");
    return PowerValue(base, run.Value("Exponent"), Optional(run, "Factor"), run.Error) && Expression(run, base);
}

bool Root(TBuiltinRun& run)
{
    TSountoryValue base = run.Value("Base");
    const TSountoryValue root = run.Value("Root");
    // Outside these the power is no number.
    if (base.Value < 0)
        return run.Fail("Input \"Base\" must not be negative.");
    // A Root of exactly 0 is refused here, before RootValue is reached.
    if (root.Value == 0)
        return run.Fail("Input \"Root\" must not be 0.");
    return RootValue(base, root, Optional(run, "Factor"), run.Error) && Expression(run, base);
}

bool Log(TBuiltinRun& run)
{
    TSountoryValue base = run.Value("Base");
    const TSountoryValue x = run.Value("X");
    // The negated test also refuses a NaN base. A base of 1 has no logarithm for any X other than
    // 1. Example: base 2 with X 8 passes both checks.
    if (!(base.Value > 0) || base.Value == 1)
        return run.Fail("Input \"Base\" must be greater than 0 and other than 1.");
    if (!(x.Value > 0))
        return run.Fail("Input \"X\" must be greater than 0.");
    return LogValue(base, x, Optional(run, "Factor"), run.Error) && Expression(run, base);
}

bool RandomValue(TBuiltinRun& run)
{
    TSountoryValue begin = run.Value("Range Begin");
    // begin is overwritten with the drawn value before it is stored. An unset "Logaritmic" reads
    // as the default value.
    return RandomInRangeValue(begin, run.Value("Range End"), run.Value("Logaritmic"), run.Error)
        && Expression(run, begin);
}

bool GaussianRandomValue(TBuiltinRun& run)
{
    TSountoryValue mean = run.Value("Mean");
    // Max Dev is optional and reaches the operation as nullopt when unset. An unset Std Dev reads
    // as the default value.
    return GaussianRandomOfValues(mean, run.Value("Std Dev"), Optional(run, "Max Dev"), run.Error)
        && Expression(run, mean);
}

bool Compare(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, true))
        return false;
    TSountoryValue result;
    CompareValues(result, Function(run), operands);
    return Expression(run, result);
}

bool MinMax(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, true))
        return false;
    TSountoryValue result;
    MinMaxValues(result, Function(run), operands);
    return Expression(run, result);
}

bool Mean(TBuiltinRun& run)
{
    std::vector<TSountoryValue> operands;
    if (!Operands(run, operands, true))
        return false;
    // Action code 71 is the geometric mean. Every operand is checked before any is used, and the
    // message numbers them from 1.
    if (Function(run) == 71) {
        // The geometric mean is a number only over positive operands.
        for (size_t i = 0; i < operands.size(); ++i)
            if (!(operands[i].Value > 0))
                return run.Fail("Input \"Operand " + std::to_string(i + 1) + "\" must be greater than 0.");
    }
    TSountoryValue result;
    MeanValues(result, Function(run), operands);
    return Expression(run, result);
}

bool SwitchWave(TBuiltinRun& run)
{
    // Any nonzero Switch counts as true. If the chosen pin is absent, the run succeeds and Chosen
    // is left unwritten.
    TSountoryNodeInput* chosen = run.Input(run.Flag("Switch") ? "When True" : "When False");
    if (!chosen)
        return true;
    SoundPtr wave;
    if (!GetInputSound(*chosen, wave, run.Error))
        return false;
    // An input passed on: never marked, and its source keeps it.
    chosen->TakeOverSourceSound();
    // The wave is stored only when the node has a Chosen output.
    if (TSountoryNodeOutput* output = run.Output("Chosen"))
        output->SetSound(std::move(wave));
    return true;
}

bool SwitchValue(TBuiltinRun& run)
{
    // The chosen pin's value keeps its own unit type. An absent or unset pin stores the default
    // value.
    return Store(run, "Chosen", run.Value(run.Flag("Switch") ? "When True" : "When False"));
}

bool PositionToTime(TBuiltinRun& run)
{
    double rate = 0;
    if (!Rate(run, rate))
        return false;
    double position = 0;
    // With a wave, the position is taken as a plain number whatever its type. Without one, a Time
    // own value is first turned into values at the rate. Example: 0.5 s at 44100 gives 22050
    // values, stored as 0.5 s, and a count of 22050.7 truncates to 22050, which is also 0.5 s.
    if (run.Wave) {
        position = WholePosition(run.Number("Wave Position"));
    } else if (const TSountoryNodeInput* pin = run.Input("Wave Position")) {
        // Without a wave only a count or a time can be a position; validation
        // refuses the other kinds of own value.
        TSountoryValue value;
        // If no current value can be read, position stays 0 and the stored time is 0.
        if (pin->GetCurrentValue(value))
            position = WholePosition(value.Type == ValueType::Time ? value.Value * rate : value.Value);
    }
    return Store(run, "Time", {position / rate, ValueType::Time});
}

bool TimeToPosition(TBuiltinRun& run)
{
    double rate = 0;
    if (!Rate(run, rate))
        return false;
    // Example: 1.25 s at 8000 gives 10000. 1.3 s at 3 gives 3.9, which truncates to 3.
    return Store(run, "Wave Position", {WholePosition(rate * run.Number("Time")), ValueType::WaveCount});
}

bool PointInWave(TBuiltinRun& run)
{
    if (!run.ReadRange(NoEmptyRange))
        return false;
    // With no wave connected the run succeeds and writes no outputs.
    if (!run.Wave)
        return true;
    // Wave Position wins when it is set. Otherwise Time is scaled by the wave's frequency and
    // converted with ToInt32.
    const int32_t position = run.Has("Wave Position")
                               ? run.Integer("Wave Position")
                               : ToInt32(ScaleValue(run.Value("Time"), run.Frequency()).Value);
    // Checked before the bounds, so an empty wave gets its own message.
    if (run.Values == 0)
        return run.Fail("Wave is empty.");
    // Any index in [0, Values) is accepted, including one outside the [Begin, End) range that
    // ReadRange checked.
    if (position < 0 || position >= run.Values)
        return run.Fail("Pointed outside the Wave.");
    double left = 0;
    double right = 0;
    double mono = 0;
    // GetValueAt fills the left, right and mono readings, each stored as a WaveValue.
    run.Wave->GetValueAt(position, left, right, mono);
    run.SetValue("Wave Value Middle", {mono, ValueType::WaveValue});
    run.SetValue("Wave Value Left", {left, ValueType::WaveValue});
    run.SetValue("Wave Value Right", {right, ValueType::WaveValue});
    return true;
}

bool ModuloInRange(TBuiltinRun& run)
{
    // The three pins must exist, because the type checks below dereference them.
    if (!Inputs(run, {"Value", "Range Begin", "Range End"}))
        return false;
    const TSountoryNodeInput& value = *run.Input("Value");
    if (!CheckSameType(value, *run.Input("Range Begin"), run.Error)
        || !CheckSameType(value, *run.Input("Range End"), run.Error))
        return false;
    const ValueType type = ValueUnitType(value.GetValue());
    const double begin = run.Number("Range Begin");
    const double end = run.Number("Range End");
    const double v = run.Number("Value");
    // The negated test also refuses NaN bounds.
    if (!(begin < end))
        return run.Fail("Input \"Range Begin\" must be smaller than \"Range End\".");
    const double width = end - begin;
    // Example: begin 10, end 15, value 7 give width 5, steps floor(-0.6) = -1, put 12 and
    // remainder 2. A value of 22 gives steps 2 and put 12.
    const double steps = std::floor((v - begin) / width);
    const double put = v - steps * width;
    run.SetValue("Whole Steps", {steps, ValueType::Integer});
    // Remainder is the offset from begin, in Value's unit type, while Whole Steps is stored as an
    // Integer.
    run.SetValue("Remainder", {put - begin, type});
    run.SetValue("Put in Range", {put, type});
    return true;
}

bool ConvertRange(TBuiltinRun& run)
{
    if (!Inputs(run, {"Value", "Range Input Begin", "Range Input End", "Range Output Begin", "Range Output End"}))
        return false;
    const TSountoryNodeInput& value = *run.Input("Value");
    if (!CheckSameType(value, *run.Input("Range Input Begin"), run.Error)
        || !CheckSameType(value, *run.Input("Range Input End"), run.Error)
        || !CheckSameType(*run.Input("Range Output Begin"), *run.Input("Range Output End"), run.Error))
        return false;
    // The result takes the output range's unit type, not the input value's.
    const ValueType type = ValueUnitType(run.Value("Range Output Begin"));
    const double inBegin = run.Number("Range Input Begin");
    const double inEnd = run.Number("Range Input End");
    // Only equal input bounds are refused, since they give the input range no width.
    if (inBegin == inEnd)
        return run.Fail("Inputs \"Range Input Begin\" and \"Range Input End\" must have a different value.");
    const double mapped = LinearMap(run.Number("Value"), inBegin, inEnd, run.Number("Range Output Begin"),
                                    run.Number("Range Output End"));
    return Store(run, "Value", {mapped, type});
}

} // namespace BuiltinHandlers
