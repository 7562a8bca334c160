/*
 * Builds a mono wave by running the used factory at points along the wave and joining its "Wave
 * Value" results with straight segments. MirrorFactoryPins and BindFactory tie the factory's
 * "Factor Position" and "Time Position" inputs and its "Wave Value" output to this node.
 * ValidateNode requires exactly one of the two length inputs, plus steps, frequency and bytes.
 * Execute reads and checks the inputs, sizes the wave, and calls EvaluateAt once per point; each
 * call sets both positions, runs one pass and turns the value into a 16-bit sample. "Result" gets
 * the sound only if every pass succeeded.
 */
#include "factory/nodes/SountoryNodeFormulaWave.h"

#include "factory/document/UnitSountory.h"
#include "factory/nodes/InputNumbers.h"
#include "foundation/StopReason.h"
#include "platform/SampleConvert.h"
#include "platform/WorkProgress.h"
#include "wave/LongestWave.h"
#include "wave/MonoSound.h"
#include "wave/WaveLoops.h"

namespace {

// Five inputs and one output; the output's Mono domain matches the single-channel sound Execute
// builds.
constexpr TFixedPin FormulaWavePins[] = {
    {"Time Length", true, 0.05, ValueDomType::Time, ValueDomain::PositiveNotZero},
    {"Wave Count Length", true, 0.15, ValueDomType::WaveCount, ValueDomain::PositiveNotZero},
    {"Steps", true, 0.3, ValueDomType::Integer, ValueDomain::PositiveNotZero},
    {"Sample Frequency", true, 0.45, ValueDomType::WaveSampleFrequency, ValueDomain::AllValues},
    {"Bytes per Sample", true, 0.55, ValueDomType::WaveBytesPerSample, ValueDomain::AllValues},
    {"Result", false, 0.5, ValueDomType::Wave, ValueDomain::Mono},
};

} // namespace

void TSountoryNodeFormulaWave::MirrorFactoryPins(const TUnitSountory& factory)
{
    MirrorFactoryInputs(factory, "Factor Position", "Time Position");
}

std::span<const TFixedPin> TSountoryNodeFormulaWave::FixedPins() const
{
    return FormulaWavePins;
}

bool TSountoryNodeFormulaWave::BindFactory(std::string& error)
{
    return TSountoryNodeUseFactory::BindFactory(error)
        && CheckFactoryInputs("Factor Position", "Time Position", error)
        && CheckFactoryOutputType("Wave Value", ValueDomType::WaveValue, error);
}

bool TSountoryNodeFormulaWave::ValidateNode(std::string& error)
{
    // Time Length and Wave Count Length are alternatives; exactly one must be given, and the other
    // three inputs are all mandatory.
    return CheckExactlyOneInput("Time Length", "Wave Count Length", error)
        && CheckMandatoryInput("Steps", error) && CheckMandatoryInput("Sample Frequency", error)
        && CheckMandatoryInput("Bytes per Sample", error);
}

bool TSountoryNodeFormulaWave::EvaluateAt(StopFlag* stop, std::string& error, double factorPosition,
                                          double timePosition, int16_t& sample)
{
    // Both lookups are used without a null check; Execute confirms both inputs exist before its
    // first call here.
    SountoryDef->FindInput("Factor Position", nullptr)->SetValue({factorPosition, ValueType::Factor});
    SountoryDef->FindInput("Time Position", nullptr)->SetValue({timePosition, ValueType::Time});
    // A failed pass returns false with the error RunPass left.
    if (!RunPass(stop, error))
        return false;
    const TSountoryOutput* value = SountoryDef->FindOutput("Wave Value", nullptr);
    if (!value->HasValue()) {
        error = "Output \"Wave Value\" has no value.";
        return false;
    }
    // The low 16 bits of the whole number, not clamped.
    sample = ToSample(value->GetValue().Value);
    return true;
}

bool TSountoryNodeFormulaWave::Execute(StopFlag* stop, std::string& error)
{
    // All five inputs are fetched before anything else; a missing one ends Execute with the error
    // FixedInput left.
    const TSountoryNodeInput* pins[5] = {};
    const char* const names[5] = {"Time Length", "Wave Count Length", "Steps", "Sample Frequency",
                                  "Bytes per Sample"};
    for (int i = 0; i < 5; ++i)
        if (!(pins[i] = FixedInput(names[i], error)))
            return false;
    TSountoryNodeOutput* resultPin = FindNodeOutput("Result", nullptr);
    if (!resultPin) {
        error = "Output \"Result\" does not exists.";
        return false;
    }
    // The binding follows the order of names above.
    const auto [timePin, countPin, stepsPin, frequencyPin, bytesPin] = pins;
    const int32_t bytes = ToInt32(bytesPin->GetValue().Value);
    if (bytes != 1 && bytes != 2) {
        error = "Input \"Bytes per Sample\" must be 1 or 2.";
        return false;
    }
    int32_t frequency = 0;
    if (!SampleFreqFromInput("Sample Frequency", frequencyPin->GetValue().Value, frequency, error))
        return false;
    int32_t count = 0;
    double timeLength = 0.0;
    const char* lengthName = "Time Length";
    bool fits = true;
    // If both lengths have values, Wave Count Length wins: it is checked second and overwrites
    // count, timeLength, lengthName and fits. Example: 0.5 s at 44100 Hz gives 22050 values; a
    // count of 1000 at 44100 Hz gives a time length of about 0.0227 s.
    if (timePin->HasValue()) {
        timeLength = timePin->GetValue().Value;
        fits = CountOfValues(timeLength * frequency, count);
    }
    if (countPin->HasValue()) {
        fits = CountOfValues(countPin->GetValue().Value, count);
        timeLength = static_cast<double>(count) / frequency;
        lengthName = "Wave Count Length";
    }
    if (!fits) {
        error = LongerThanTheLongestWave();
        return false;
    }
    // The points are drawn into at least one value, at least one step apart.
    if (count < 1) {
        // lengthName names whichever input set count, so the message points at the pin that was
        // used.
        error = std::string("Input \"") + lengthName + "\" must give at least one value.";
        return false;
    }
    int32_t steps = 0;
    if (!CountFromInput("Steps", stepsPin->GetValue().Value, steps, error))
        return false;
    if (steps < 1) {
        error = "Input \"Steps\" must be at least 1.";
        return false;
    }
    // From here on, errors clear done instead of returning, so FinishExecution is always reached.
    if (!StartExecution(error))
        return false;
    bool done = true;
    // A lookup that fails records the first missing position and skips the rest.
    for (const char* position : {"Factor Position", "Time Position"}) {
        if (done && !SountoryDef->FindInput(position, nullptr)) {
            error = std::string("Input \"") + position + "\" not found at Factory \"" + NameFactory + "\".";
            done = false;
        }
    }
    SoundPtr sound;
    if (done) {
        RefPtr<Wave> wave = NewWave(stop, count);
        if (!wave) {
            error = StoppedRunReason();
            done = false;
        } else {
            sound = std::make_shared<MonoSound>(std::move(wave), frequency, static_cast<int16_t>(bytes));
        }
    }
    int16_t y = 0;
    // With one step, the factory runs once at the middle (factor 0.5, half the time length) and
    // draws a flat line across all values.
    if (done && steps == 1) {
        done = EvaluateAt(stop, error, 0.5, 0.5 * timeLength, y);
        if (done)
            sound->DrawSegment(stop, 0, y, count - 1, y);
    } else if (done) {
        int16_t y0 = 0;
        int32_t x0 = 0;
        // With several steps, a first point at 0 is followed by one point per step at f =
        // (i+1)/steps and x = (count-1)*f, which makes steps+1 evaluations. Example: count 101 and
        // 4 steps give x = 25, 50, 75 and 100.
        done = EvaluateAt(stop, error, 0.0, 0.0, y0);
        for (int32_t i = 0; done && i < steps; ++i) {
            // Steps may run to the largest int: the progress window shows how far.
            ReportWork(i, steps);
            const double f = static_cast<double>(i + 1) / steps;
            const int32_t x = ToInt32((count - 1) * f);
            done = EvaluateAt(stop, error, f, f * timeLength, y);
            if (done)
                sound->DrawSegment(stop, x0, y0, x, y);
            x0 = x;
            y0 = y;
        }
    }
    if (done) {
        // The last value is the last point itself.
        sound->DrawSegment(stop, count - 1, y, count, y);
        // Stop is checked once, after all drawing, so a stop during DrawSegment turns into a
        // failure here.
        if (IsStopped(stop)) {
            error = StoppedRunReason();
            done = false;
        }
    }
    FinishExecution();
    if (!done)
        return false;
    sound->ownedByRun = 1;
    resultPin->SetSound(std::move(sound));
    return true;
}
