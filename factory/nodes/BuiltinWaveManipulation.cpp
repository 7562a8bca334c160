// The functions that manipulate and filter a sound: each turns its inputs
// into the arguments of one operation of the wave engine on the range.
#include "factory/nodes/BuiltinHandlers.h"
#include "factory/nodes/BuiltinRun.h"
#include "foundation/values/NumericHelpers.h"
#include "platform/SampleConvert.h"
#include "wave/MonoSound.h"
#include "wave/StereoSound.h"

#include <algorithm>
#include <cmath>

namespace {

// The input wave as a mono sound, for the operations only mono sounds have.
// A named wave reaches a node unchecked, so its channels are checked here.
const MonoSound* AsMono(TBuiltinRun& run)
{
    const auto* mono = dynamic_cast<const MonoSound*>(run.Wave.get());
    if (!mono)
        run.Fail("Node Input \"Wave\" must be Mono, but is Stereo.");
    return mono;
}

// Returns a null pointer when the input wave is not a stereo sound, with a message set through
// Fail. Each caller returns false on null before it calls a stereo-only operation.
const StereoSound* AsStereo(TBuiltinRun& run)
{
    const auto* stereo = dynamic_cast<const StereoSound*>(run.Wave.get());
    if (!stereo)
        run.Fail("Node Input \"Wave\" must be Stereo, but is Mono.");
    return stereo;
}

// Refuses a move by a shift between lo and hi values whose margins, as the
// wave engine grows the wave for them, would pass the longest wave.
bool RefuseMoveLongerThanTheLongest(TBuiltinRun& run, double lo, double hi)
{
    // The right margin is how far the shifted range end passes run.Values, and 0 when it stays
    // inside. For example, End 900, hi 150.2 and Values 1000 give ceil 151, so 900+151-1000 = 51.
    const double right = std::max(run.End + std::ceil(hi) - run.Values, 0.0);
    // The left margin is how far a negative shift carries Begin below zero. For example, lo -20.5
    // and Begin 10 give floor -21, so 21-10 = 11. A positive lo gives a negative value, which is
    // clamped to 0.
    const double left = std::max(-std::floor(lo) - run.Begin, 0.0);
    // The length checked is the range plus both margins. For example, Begin 10 and End 900 with
    // the margins above give 890+11+51 = 952.
    return run.RefuseRangeLongerThanTheLongest(run.End - run.Begin + left + right);
}

} // namespace

namespace BuiltinHandlers {

bool Volume(TBuiltinRun& run)
{
    // Each handler gives RunWaveResult a lambda that fills result. A false from the lambda is
    // passed on as a failed run.
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        // When "Factor" is given, it scales the range and the envelope is not read.
        if (r.Has("Factor")) {
            result = r.Wave->Volume(r.Stop, r.Number("Factor"), r.Begin, r.End);
            return true;
        }
        SoundPtr envelope;
        if (!r.GetSound("Envelope", envelope))
            return false;
        result = r.Wave->VolumeEnvelope(r.Stop, *envelope, r.Begin, r.End);
        return true;
    });
}

bool Balance(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        // The flags are read and checked before the channel check. A stereo wave with both flags
        // set is therefore refused for the flags first.
        const bool time = r.Flag("Time Difference");
        const bool volume = r.Flag("Volume Difference");
        const bool filter = r.Flag("Filter Difference");
        if (volume && filter)
            return r.Fail("You cannot set both flags \"Volume Difference\" and \"Filter Difference\".");
        const MonoSound* mono = AsMono(r);
        if (!mono)
            return false;
        if (r.Has("Angle")) {
            // Unlike most handlers here, neither balance call receives Begin or End.
            result = mono->Balance(r.Stop, r.Number("Angle"), time, volume, filter);
            return true;
        }
        SoundPtr envelope;
        if (!r.GetSound("Envelope", envelope))
            return false;
        result = mono->BalanceEnvelope(r.Stop, *envelope, time, volume, filter);
        return true;
    });
}

bool MaxVolume(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        result = r.Wave->MaxVolumeFull(r.Stop, r.Begin, r.End);
        return true;
    });
}

bool RollIn(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const double length = r.Number("Length");
        // The length in values is checked before ToInt32 converts it, so an overlong length is
        // refused rather than converted. For example, 0.5 s at 44100 Hz gives n = 22050.
        if (r.RefuseRangeLongerThanTheLongest(r.Frequency() * length))
            return false;
        const int32_t n = ToInt32(r.Frequency() * length);
        // The start wraps into the roll, which needs at least one value.
        if (n <= 0)
            return r.Fail("Input \"Length\" must last at least one value of the Wave.");
        // The start is wrapped as the whole number it is, not as one cut down
        // to 32 bits first.
        double start = 0;
        if (r.Has("Position Roll Begin"))
            start = std::trunc(r.Number("Position Roll Begin") * n);
        // "Position Roll End" is assigned last, so it wins when both inputs are given. For
        // example, n 100, fraction 0.25, Begin 0 and End 1000 give trunc(25-1000) = -975, which is
        // then wrapped into 0 to n.
        if (r.Has("Position Roll End"))
            start = std::trunc(r.Number("Position Roll End") * n + r.Begin - r.End);
        // A fraction of NaN or infinity leaves start non-finite, so start is set to 0 before
        // wrapping.
        if (!std::isfinite(start))
            start = 0;
        result = r.Wave->RollIn(r.Stop, length, ToInt32(WrapIntoRange(start, 0.0, n)), r.Begin, r.End);
        return true;
    });
}

bool NormalizeVertically(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        result = r.Wave->Centre(r.Stop, r.Begin, r.End);
        return true;
    });
}

bool Reverse(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        result = r.Wave->Reverse(r.Stop, r.Begin, r.End);
        return true;
    });
}

bool MoveVertically(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        result = r.Wave->AddValue(r.Stop, r.Height16("Add Value"), r.Begin, r.End);
        return true;
    });
}

bool MixLeftRight(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const StereoSound* stereo = AsStereo(r);
        if (!stereo)
            return false;
        result = stereo->MixLeftRight(r.Stop, r.Number("Volume Left to Left"), r.Number("Volume Left to Right"),
                                      r.Number("Volume Right to Left"), r.Number("Volume Right to Right"), r.Begin,
                                      r.End);
        return true;
    });
}

bool Distort(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        SoundPtr curve;
        if (!r.GetSound("Envelope", curve))
            return false;
        result = r.Wave->Distort(r.Stop, *curve, r.Begin, r.End);
        return true;
    });
}

bool ChangeLength(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        // Without "Length" or "Length Factor", the factor stays 1.
        double factor = 1.0;
        if (r.Has("Length")) {
            const double seconds = r.Seconds();
            // The range's duration becomes the divisor on the next line, so a duration of 0 is
            // refused.
            if (seconds == 0.0)
                return r.Fail("No part of the Wave is selected.");
            // The factor is the wanted duration over the current one. For example, 2 s wanted from
            // a 0.5 s range gives a factor of 4. "Length Factor" below overrides it when both are
            // given.
            factor = r.Number("Length") / seconds;
        }
        if (r.Has("Length Factor"))
            factor = r.Number("Length Factor");
        // The result length is estimated from the range's first-to-last span. For example, 1001
        // values at factor 4 give 1000*4+1 = 4001. A negative factor is sized by its magnitude.
        if (r.RefuseRangeLongerThanTheLongest((r.End - r.Begin - 1) * std::fabs(factor) + 1))
            return false;
        result = r.Wave->ResampleRange(r.Stop, factor, r.Begin, r.End);
        return true;
    });
}

bool RollOut(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const double speed = r.Number("Speed Factor");
        const bool enveloped = r.Has("Speed Envelope");
        // The precedence is "Length Factor", then "Length", then "Count", each later one
        // overwriting the earlier. Only a directly given factor is checked at once.
        double lengthFactor = 1.0;
        if (r.Has("Length Factor")) {
            lengthFactor = r.Number("Length Factor");
            if (!(lengthFactor > 0.0))
                return r.Fail("Length Factor must be greater than 0.");
        }
        const double start = r.Number("Start Position");
        const double seconds = r.Seconds();
        const char* lengthFrom = nullptr;
        if (r.Has("Length")) {
            lengthFactor = r.Number("Length") / seconds;
            lengthFrom = "Length";
        }
        const bool byCount = r.Has("Count");
        // Without an envelope the speed divides the length; with "Count" it
        // divides the count.
        if (speed == 0.0 && (!enveloped || byCount))
            return r.Fail("Input \"Speed Factor\" must not be 0.");
        if (byCount) {
            // For example, Count 3 at speed 1.5 gives a length factor of 2.
            lengthFactor = r.Number("Count") / speed;
            lengthFrom = "Count";
        }
        // A length factor from "Length" or "Count" must be positive. The negated test also refuses
        // a NaN.
        if (lengthFrom && !(lengthFactor > 0.0))
            return r.Fail(std::string("Input \"") + lengthFrom + "\" must give a Length Factor greater than 0.");
        // The output is the range length times the length factor.
        if (r.RefuseRangeLongerThanTheLongest((r.End - r.Begin) * lengthFactor))
            return false;
        if (enveloped) {
            SoundPtr envelope;
            if (!r.GetSound("Speed Envelope", envelope))
                return false;
            result = r.Wave->RollOutEnvelope(r.Stop, *envelope, lengthFactor, speed, start, r.Begin, r.End);
            return true;
        }
        // The duration passed keeps the speed's sign, and the factor passed uses its magnitude.
        // For example, 2 s at speed -0.5 with length factor 1 passes -4 and 0.5.
        result = r.Wave->RollOut(r.Stop, seconds / speed, std::fabs(speed) * lengthFactor, start, r.Begin, r.End);
        return true;
    });
}

bool MoveHorizontallyMono(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const MonoSound* mono = AsMono(r);
        if (!mono)
            return false;
        const double time = r.Number("Time Move");
        // The shift is measured in values. For example, 0.01 s at 44100 Hz is 441 values.
        const double shift = time * r.Frequency();
        const bool enveloped = r.Has("Envelope");
        // With an envelope the range may move as far either way.
        if (enveloped ? RefuseMoveLongerThanTheLongest(r, -std::fabs(shift), std::fabs(shift))
                      : RefuseMoveLongerThanTheLongest(r, shift, shift))
            return false;
        if (!enveloped) {
            result = mono->MoveHorizontally(r.Stop, time, r.Begin, r.End);
            return true;
        }
        SoundPtr envelope;
        if (!r.GetSound("Envelope", envelope))
            return false;
        result = mono->MoveHorizontallyEnvelope(r.Stop, time, *envelope, r.Begin, r.End);
        return true;
    });
}

bool MoveHorizontallyStereo(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const StereoSound* stereo = AsStereo(r);
        if (!stereo)
            return false;
        const double left = r.Number("Time Move Left");
        const double right = r.Number("Time Move Right");
        const bool enveloped = r.Has("Envelope");
        // With an envelope, both channels are sized by the larger move in either direction.
        // Without one, the smaller and larger moves bound the margins. For example, left -0.1 s
        // and right 0.2 s at 1000 Hz give -100 and 200.
        const double farthest = std::max(std::fabs(left), std::fabs(right)) * r.Frequency();
        if (enveloped ? RefuseMoveLongerThanTheLongest(r, -farthest, farthest)
                      : RefuseMoveLongerThanTheLongest(r, std::min(left, right) * r.Frequency(),
                                                       std::max(left, right) * r.Frequency()))
            return false;
        if (!enveloped) {
            result = stereo->MoveHorizontally(r.Stop, left, right, r.Begin, r.End);
            return true;
        }
        SoundPtr envelope;
        if (!r.GetSound("Envelope", envelope))
            return false;
        result = stereo->MoveHorizontallyEnvelope(r.Stop, left, right, *envelope, r.Begin, r.End);
        return true;
    });
}

bool Block(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        double seconds = 0.0;
        int32_t levels = 0;
        if (r.Has("Count Horizontal")) {
            int32_t count = 0;
            // Count reports its own error and returns false when the number cannot be used.
            if (!r.Count("Count Horizontal", count))
                return false;
            // The count is a divisor on the next line, so 0 is refused. "Time Horizontal"
            // overrides the duration it gives.
            if (count == 0)
                return r.Fail("Input \"Count Horizontal\" must not be 0.");
            seconds = r.Seconds() / count;
        }
        if (r.Has("Time Horizontal"))
            seconds = r.Number("Time Horizontal");
        // When "Height" is given, it overwrites any level count from "Count Vertical". When
        // neither is given, levels stays 0.
        if (r.Has("Count Vertical") && !r.Count("Count Vertical", levels))
            return false;
        if (r.Has("Height")) {
            const int32_t height = r.Integer("Height");
            if (height == 0)
                return r.Fail("Input \"Height\" must not be 0.");
            // 65572, as stored factories have always divided.
            levels = 65572 / height;
        }
        // When neither horizontal input is given, seconds is passed as 0.
        result = r.Wave->BlockHold(r.Stop, seconds, levels, r.Begin, r.End);
        return true;
    });
}

} // namespace BuiltinHandlers
