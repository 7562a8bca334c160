// The filters, the period echo and tempo and pitch: each picks the variant of
// its wave operation by which of its constant and envelope inputs are given.
#include "factory/nodes/BuiltinHandlers.h"
#include "factory/nodes/BuiltinRun.h"
#include "wave/FilterTable.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// std::get throws std::bad_variant_access when the table entry does not hold this kernel type.
template <class Kernel>
Kernel TableKernel(FilterTableIndex index)
{
    return std::get<Kernel>(FilterTable[static_cast<size_t>(index)]);
}

// One call running count passes, or with normalizing count single passes of
// a count-pass cascade, each brought back to 70 % of full scale.
bool RunHighLowFilter(TBuiltinRun& run, FilterTableIndex constantIndex, FilterTableIndex envelopeIndex)
{
    return RunWaveResult(run, NoEmptyRange, [=](TBuiltinRun& r, SoundPtr& result) {
        // The filter is constant unless an "Envelope" input is present; then "Frequency" is never
        // read.
        const bool constant = !r.Has("Envelope");
        int32_t count = 0;
        if (!r.Count("Filter Count", count))
            return false;
        const bool normalize = r.Flag("Normalize Volume");
        const double volume = r.Number("Volume Factor");
        double period = 0.0;
        SoundPtr envelope;
        if (constant)
            period = r.Number("Frequency");
        else if (!r.GetSound("Envelope", envelope))
            return false;
        // Both kernels are fetched whichever variant runs; the filter lambda then uses only one.
        const auto constantKernel = TableKernel<::HighLowFilter>(constantIndex);
        const auto envelopeKernel = TableKernel<HighLowEnvelopeFilter>(envelopeIndex);
        // The constant or envelope variant is chosen per call, always given the full count and the
        // passes to run now.
        auto filter = [&](const Sound& from, int32_t passesNow) {
            return constant ? from.FilterHighLow(r.Stop, constantKernel, period, volume, count, passesNow, r.Begin,
                                                 r.End)
                            : from.FilterHighLowEnvelope(r.Stop, envelopeKernel, *envelope, volume, count,
                                                         passesNow, r.Begin, r.End);
        };
        // Without normalizing, a single call runs all count passes.
        if (!normalize) {
            result = filter(*r.Wave, count);
            return true;
        }
        // With normalizing, the range is brought to 70 % first; each single pass is then
        // normalized in place, and the loop ends early when a pass gives nothing.
        SoundPtr current = r.Wave->MaxVolume70(r.Stop, r.Begin, r.End);
        for (int32_t pass = 0; current && pass < count; ++pass) {
            SoundPtr next = filter(*current, 1);
            if (next)
                next->MaxVolume70InPlace(r.Stop, r.Begin, r.End);
            current = std::move(next);
        }
        result = std::move(current);
        return true;
    });
}

bool RunResNotchFilter(TBuiltinRun& run, FilterTableIndex first)
{
    return RunWaveResult(run, NoEmptyRange, [=](TBuiltinRun& r, SoundPtr& result) {
        // Each of width and frequency is constant when its input is present; otherwise its
        // envelope is required.
        const bool widthConstant = r.Has("Frequency Width");
        const bool frequencyConstant = r.Has("Frequency");
        double width = 0.0;
        double period = 0.0;
        SoundPtr widthEnvelope;
        SoundPtr frequencyEnvelope;
        if (widthConstant)
            width = r.Number("Frequency Width");
        else if (!r.GetSound("Frequency Width Envelope", widthEnvelope))
            return false;
        if (frequencyConstant)
            period = r.Number("Frequency");
        else if (!r.GetSound("Frequency Envelope", frequencyEnvelope))
            return false;
        // Four consecutive table entries from first: constant, frequency envelope, width envelope
        // and both envelopes; FilterResNotch picks one by the two constant flags.
        const auto at = [first](int offset) { return static_cast<FilterTableIndex>(first + offset); };
        result = r.Wave->FilterResNotch(r.Stop, frequencyConstant, widthConstant, period, width,
                                        frequencyEnvelope.get(), widthEnvelope.get(),
                                        TableKernel<::ResNotchFilter>(at(0)),
                                        TableKernel<ResNotchFreqEnvelopeFilter>(at(1)),
                                        TableKernel<ResNotchWidthEnvelopeFilter>(at(2)),
                                        TableKernel<ResNotchEnvelopesFilter>(at(3)), r.Begin, r.End);
        return true;
    });
}

// Refuses echoes whose growth, as the wave engine makes room for them, would
// pass the longest wave: count echoes delayed by `time` values each, ahead of
// the range for a negative time, both ways with a time envelope.
bool RefuseEchoesLongerThanTheLongest(TBuiltinRun& run, double time, int32_t count, bool timeEnvelope)
{
    // No echo reaches nowhere, however far apart echoes would be.
    const double reach = count > 0 ? std::floor(std::fabs(time) + 1) * count : 0.0;
    // E.g. a time of 2.5 values and 3 echoes reach floor(3.5) × 3 = 9 values; with End 1000 and
    // Values 1005 the wave grows by 4 on the right.
    const double right = timeEnvelope || time > 0 ? std::max(run.End + reach - run.Values, 0.0) : 0.0;
    // Growth before the range's start, for a negative time or a time envelope.
    const double left = timeEnvelope || time < 0 ? std::max(reach - run.Begin, 0.0) : 0.0;
    // The growth is checked as the range's length plus both sides.
    return run.RefuseRangeLongerThanTheLongest(run.End - run.Begin + left + right);
}

} // namespace

namespace BuiltinHandlers {

bool LowFilter(TBuiltinRun& run)
{
    return RunHighLowFilter(run, filterTableLowPass, filterTableLowPassEnvelope);
}

bool HighFilter(TBuiltinRun& run)
{
    return RunHighLowFilter(run, filterTableHighPass, filterTableHighPassEnvelope);
}

bool ResonantFilter(TBuiltinRun& run)
{
    return RunResNotchFilter(run, filterTableResonance);
}

bool NotchFilter(TBuiltinRun& run)
{
    return RunResNotchFilter(run, filterTableNotch);
}

bool BlockFilter(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const double time = r.Number("Block Time");
        // The range grows by the block, with an envelope by a block on each side.
        const double block = std::fabs(time * r.Frequency()) + 1;
        // E.g. a block time of 0.01 at 44100 gives 441 + 1 = 442 values, doubled to 884 with an
        // envelope.
        if (r.RefuseRangeLongerThanTheLongest(r.End - r.Begin + (r.Has("Envelope") ? 2 * block : block)))
            return false;
        if (!r.Has("Envelope")) {
            result = r.Wave->BlockFilter(r.Stop, time, r.Begin, r.End);
            return true;
        }
        SoundPtr envelope;
        if (!r.GetSound("Envelope", envelope))
            return false;
        result = r.Wave->BlockFilterEnvelope(r.Stop, *envelope, time, r.Begin, r.End);
        return true;
    });
}

bool PeriodEcho(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const double time = r.Number("Time");
        int32_t count = 0;
        if (!r.Count("Echo Count", count))
            return false;
        // The constant volume is read only when no volume envelope is given; otherwise it stays 0.
        const bool volumeConstant = !r.Has("Volume Envelope");
        const double volume = volumeConstant ? r.Number("Volume") : 0.0;
        SoundPtr volumeEnvelope;
        SoundPtr timeEnvelope;
        if (!volumeConstant && !r.GetSound("Volume Envelope", volumeEnvelope))
            return false;
        if (r.Has("Time Envelope") && !r.GetSound("Time Envelope", timeEnvelope))
            return false;
        // The time is converted to values at the run's rate before the growth check.
        if (RefuseEchoesLongerThanTheLongest(r, time * r.Frequency(), count, timeEnvelope != nullptr))
            return false;
        // Each combination of a constant or enveloped volume and time has its own wave operation.
        if (volumeConstant && !timeEnvelope)
            result = r.Wave->PeriodEcho(r.Stop, time, volume, count, r.Begin, r.End);
        else if (volumeConstant)
            result = r.Wave->PeriodEchoTimeEnvelope(r.Stop, time, *timeEnvelope, volume, count, r.Begin, r.End);
        else if (!timeEnvelope)
            result = r.Wave->PeriodEchoVolumeEnvelope(r.Stop, time, *volumeEnvelope, count, r.Begin, r.End);
        else
            result = r.Wave->PeriodEchoEnvelopes(r.Stop, time, *timeEnvelope, *volumeEnvelope, count, r.Begin,
                                                 r.End);
        return true;
    });
}

bool TempoPitch(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        // "High Quality" selects method 1, otherwise method 0.
        const uint8_t method = r.Flag("High Quality") ? 1 : 0;
        const double block = r.Number("Block Size");
        const double frequency = r.Number("Frequency Factor");
        const double speed = r.Number("Speed Factor");
        const double start = r.Number("Start Position");
        SoundPtr frequencyEnvelope;
        SoundPtr speedEnvelope;
        if (r.Has("Frequency Factor Envelope") && !r.GetSound("Frequency Factor Envelope", frequencyEnvelope))
            return false;
        if (r.Has("Speed Factor Envelope") && !r.GetSound("Speed Factor Envelope", speedEnvelope))
            return false;
        // Later inputs override earlier ones: Length over Length Factor, and Count over both. E.g.
        // Length 2 over 4 seconds gives 0.5, and Count 8 at speed 2 gives 4.
        double lengthFactor = 1.0;
        if (r.Has("Length Factor"))
            lengthFactor = r.Number("Length Factor");
        if (r.Has("Length"))
            lengthFactor = r.Number("Length") / r.Seconds();
        if (r.Has("Count")) {
            // The speed's pin refuses 0 only for connected values.
            if (speed == 0.0)
                return r.Fail("Input \"Speed Factor\" must not be 0.");
            lengthFactor = r.Number("Count") / speed;
        }
        // The range's growth is its length times the factor, e.g. 1000 values × 0.5 = 500.
        if (r.RefuseRangeLongerThanTheLongest((r.End - r.Begin) * lengthFactor))
            return false;
        // Each combination of the two envelopes has its own wave operation.
        if (!frequencyEnvelope && !speedEnvelope)
            result = r.Wave->TempoPitch(r.Stop, speed, start, lengthFactor, frequency, block, method, r.Begin, r.End);
        else if (!speedEnvelope)
            result = r.Wave->TempoPitchFreqWave(r.Stop, speed, start, lengthFactor, frequency, *frequencyEnvelope,
                                                block, method, r.Begin, r.End);
        else if (!frequencyEnvelope)
            result = r.Wave->TempoPitchSpeedEnvelope(r.Stop, speed, *speedEnvelope, start, lengthFactor, frequency,
                                                     block, method, r.Begin, r.End);
        else
            result = r.Wave->TempoPitchSpeedFreq(r.Stop, speed, *speedEnvelope, start, lengthFactor, frequency,
                                                 *frequencyEnvelope, block, method, r.Begin, r.End);
        return true;
    });
}

} // namespace BuiltinHandlers
