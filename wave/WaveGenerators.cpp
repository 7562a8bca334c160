/*
 * Generators of the Wave class that replace a clamped begin..end range with silence, straight or
 * exponential lines, noise, block or triangle waves, sines, or sums of decaying periodic
 * components, and one that draws a straight segment into a wave in place. Each generator computes
 * a sample count n and hands ReplaceRange a filler that writes the new samples over [a, b) chunks
 * of the output. Running values such as the phase live outside the filler and are captured by
 * reference, so they carry on from one chunk to the next. Afterwards end is set to begin + n, so
 * the caller learns where the new samples stop.
 */
#include "foundation/GuiMessages.h"
#include "platform/Random15.h"
#include "wave/SinusTable.h"
#include "wave/Wave.h"
#include "wave/WaveLoops.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

// A generated length the caller got wrong (negative) makes nothing.
int32_t GeneratedLength(int32_t length)
{
    // A negative length becomes 0, so no samples are generated.
    return length < 0 ? 0 : length;
}

// Lines always have a first and a last point.
int32_t LineLength(int32_t length)
{
    // makeLine divides by n - 1, so a length of 1 is raised to 2.
    return length == 1 ? 2 : GeneratedLength(length);
}

// One sample of a block or triangle at phase p.
inline double BlockTriangleValue(bool triangle, double p, double middle, double height1, double height2,
                                 double rising, double falling)
{
    if (!triangle)
        return p < middle ? height1 : height2;
    // The triangle climbs from height1 at p = 0 to height2 at p = middle, then falls back to
    // height1 at p = 1. With middle 0.5, heights 0 and 100: p 0.25 gives 50, and p 0.75 gives 0 +
    // (-200)(-0.25) = 50.
    return p < middle ? height1 + rising * p : height1 + falling * (p - 1);
}

// The sine table, or, when it could not be made at start-up, one made for this
// call (none when that fails too: the flag is then set).
RefPtr<Wave> SineWaveForm(StopFlag* stop)
{
    if (SinusTable)
        return SinusTable;
    // Made with NewWave; a failure returns an empty pointer to the caller.
    RefPtr<Wave> table = NewWave(stop, SinusTableLength);
    if (table)
        FillSinusTable(*table);
    return table;
}

} // namespace

RefPtr<Wave> Wave::insertSilence(StopFlag* stop, int32_t length, int32_t& begin, int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = GeneratedLength(length);
    // The new range is zeroed; the samples around it are kept by ReplaceRange.
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [](int16_t* out, int32_t a, int32_t b) {
        std::fill(out + a, out + b, int16_t(0));
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::makeLine(StopFlag* stop, int16_t from, int16_t to, int32_t length, int32_t& begin,
                            int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = LineLength(length);
    // Spreads the change over n - 1 steps, so the last sample is to: from 0 to 100 with length 5
    // gives 0, 25, 50, 75, 100.
    const double step = double(int32_t(to) - int32_t(from)) / double(n - 1);
    double running = from;
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k) {
            out[k] = ToSampleFast(running);
            running += step;
        }
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::makeExponentialLine(StopFlag* stop, int16_t from, int16_t to, int32_t length, int32_t& begin,
                                       int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = LineLength(length);
    // The ratio reaches `to` one step after the last sample.
    const double ratio = std::pow(double(to) / double(from), 1.0 / n);
    double running = from;
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k) {
            out[k] = ToSampleFast(running);
            running *= ratio;
        }
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::makeNoise(StopFlag* stop, int16_t volume, int32_t length, int32_t& begin, int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = GeneratedLength(length);
    const double scale = volume * 6.1035156e-5;
    Random15& random = SharedRandom();
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k)
            out[k] = ToSampleFast((random.Next() - 16384) * scale);
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::makeBlockTriangle(StopFlag* stop, int16_t height1, int16_t height2, double period,
                                     double middle, int32_t length, double start, bool triangle, int32_t& begin,
                                     int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = GeneratedLength(length);
    const double h1 = height1;
    const double h2 = height2;
    // A middle of 0 or 1 would divide by zero; the slope that cannot occur is set to 0 instead.
    const double rising = middle != 0 ? (h2 - h1) / middle : 0;
    const double falling = middle != 1 ? (h1 - h2) / (1 - middle) : 0;
    // period is the number of samples per cycle: a period of 100 moves the phase 0.01 each sample.
    const double step = 1 / period;
    double p = start;
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k) {
            out[k] = ToSampleFast(BlockTriangleValue(triangle, p, middle, h1, h2, rising, falling));
            p = WrapIntoWindow(p + step, 0, 1);
        }
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::makeBlockTriangleEnvelope(StopFlag* stop, int16_t height1, int16_t height2, double period,
                                             const Wave* middleEnvelope, int32_t length, double start,
                                             bool triangle, int32_t& begin, int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = GeneratedLength(length);
    const double h1 = height1;
    const double h2 = height2;
    const double step = 1 / period;
    // A missing or empty envelope reads as 0, that is a middle of one half.
    static const int16_t silent = 0;
    const bool hasEnvelope = middleEnvelope != nullptr && middleEnvelope->values > 0;
    // Points at one zero sample when there is no envelope, so ReadInterpolated always has a value
    // to read.
    const int16_t* env = hasEnvelope ? middleEnvelope->data.get() : &silent;
    const int32_t envLast = hasEnvelope ? middleEnvelope->values - 1 : 0;
    // One output sample (or a one-sample envelope) never moves along the envelope.
    const double qStep = n > 1 ? double(envLast) / double(n - 1) : 0.0;
    double q = 0;
    double p = start;
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k) {
            const double e = ReadInterpolated(env, envLast, q);
            const double middle = static_cast<double>(e * WaveOneBy65535 + 0.5);
            const double rising = (h2 - h1) / middle;
            const double falling = (h1 - h2) / (1 - middle);
            out[k] = ToSampleFast(BlockTriangleValue(triangle, p, middle, h1, h2, rising, falling));
            p = WrapIntoWindow(p + step, 0, 1);
            q += qStep;
        }
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::makeSinus(StopFlag* stop, int16_t high, int16_t low, double period, double periods,
                             double startAngle, int32_t& begin, int32_t& end) const
{
    ClampRange(values, begin, end);
    RefPtr<Wave> table = SineWaveForm(stop);
    if (!table)
        return table;
    int32_t n = 0;
    // The number of samples is periods * period; a refusal returns no wave.
    if (!CountOfValuesOrRefuse(stop, periods * period, n))
        return {};
    // At least one sample is always generated.
    if (n <= 0)
        n = 1;
    const int16_t* sine = table->data.get();
    const int32_t last = table->values - 1;
    const double scale = static_cast<double>((int32_t(high) - int32_t(low)) * WaveOneBy65535);
    const double centre = ToSampleFast((int32_t(high) + int32_t(low)) * 0.5);
    const double step = 1 / period;
    double p = startAngle;
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k) {
            // The phase p in [0, 1) picks a position in the table, which is then scaled and placed
            // around the midpoint of high and low.
            out[k] = BoundedSample()(ReadInterpolated(sine, last, last * p) * scale + centre);
            p += step;
            // Going forward, only the whole part is dropped: 1.03 becomes 0.03.
            if (p >= 1)
                p -= std::trunc(p);
            else if (p < 0)
                p = WrapIntoWindow(p, 0, 1); // only a period below 0 gets here
        }
    });
    end = begin + n;
    return result;
}

RefPtr<Wave> Wave::multiFrequency(StopFlag* stop, int32_t length, int32_t count, const double* startVolumes,
                                  const double* periods, const double* startAngles, const double* volumeFactors,
                                  int32_t& begin, int32_t& end) const
{
    // The sine table serves as the wave form of every component.
    RefPtr<Wave> table = SineWaveForm(stop);
    if (!table)
        return table;
    return multiFrequencyWaveForm(stop, length, table.get(), count, startVolumes, periods, startAngles,
                                  volumeFactors, begin, end);
}

RefPtr<Wave> Wave::multiFrequencyWaveForm(StopFlag* stop, int32_t length, const Wave* waveForm, int32_t count,
                                          const double* startVolumes, const double* periods,
                                          const double* startAngles, const double* volumeFactors, int32_t& begin,
                                          int32_t& end) const
{
    ClampRange(values, begin, end);
    const int32_t n = GeneratedLength(length);
    // Without components or a wave form to read, every sample is 0.
    if (startVolumes == nullptr || periods == nullptr || startAngles == nullptr || volumeFactors == nullptr ||
        waveForm == nullptr || waveForm->values == 0 || count < 0)
        count = 0;
    const int16_t* form = count > 0 ? waveForm->data.get() : nullptr;
    const int32_t formLast = count > 0 ? waveForm->values - 1 : 0;
    // Positions are indices into the form: with 1000 values, a start angle of 0.25 starts at 250,
    // and a period of 250 samples steps 4 indices per sample.
    const double l = count > 0 ? waveForm->values : 0;
    std::vector<double> volume;
    std::vector<double> position;
    std::vector<double> step;
    // The component state needs three vectors; if they cannot be allocated, the user is told, the
    // stop flag is set, and no wave is returned.
    try {
        volume.resize(size_t(count));
        position.resize(size_t(count));
        step.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        // No room for the components: reported as lack of memory.
        TGuiMessages().ErrorNotEnoughMemory();
        SetStopped(stop);
        return {};
    }
    for (int32_t c = 0; c < count; ++c) {
        volume[c] = startVolumes[c];
        position[c] = l * startAngles[c];
        step[c] = l / periods[c];
    }
    RefPtr<Wave> result = ReplaceRange(stop, *this, begin, end, n, [&](int16_t* out, int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k) {
            int16_t sample = 0;
            for (int32_t c = 0; c < count; ++c) {
                const double pos = position[c];
                // A position outside the form, such as one from a negative start angle,
                // contributes 0.
                const double value = (pos < 0 || pos > formLast) ? 0.0 : ReadInterpolated(form, formLast, pos);
                // The sum is converted after each component is added, not once at the end.
                sample = ToSampleFast(value * volume[c] + sample);
                // Each component's volume decays geometrically: a factor of 0.999 scales it by
                // 0.999 per sample.
                volume[c] *= volumeFactors[c];
                // Positions wrap within 0..formLast, not within the form's full length.
                position[c] = WrapIntoWindow(pos + step[c], 0, formLast);
            }
            out[k] = sample;
        }
    });
    end = begin + n;
    return result;
}

void Wave::drawSegment(StopFlag* stop, RefPtr<Wave>& wave, int32_t begin, int16_t value0, int32_t end,
                       int16_t value1)
{
    // Draws a straight line from value0 at begin to value1 at end - 1 into the wave itself, after
    // detach; a missing wave or an empty segment changes nothing.
    if (!wave || end <= begin)
        return;
    // Only the part of the segment inside the Wave is written.
    const int32_t values = wave->values;
    const int32_t first = std::max(begin, 0);
    const int32_t stopAt = std::min(end, values);
    if (first >= stopAt || !detach(stop, wave))
        return;
    int16_t* d = wave->data.get();
    // A one-sample segment gets the mean of both ends. It reaches here only when begin lies inside
    // the wave, since otherwise first equals stopAt.
    if (end == begin + 1) {
        if (!IsStopped(stop))
            d[begin] = ToSampleFast((int32_t(value0) + int32_t(value1)) * 0.5);
        return;
    }
    // Each value from the segment's start, the product before the quotient: a
    // value the line passes exactly (the last one, value1, above all) is met
    // exactly, where a running sum of the step can fall just short of it.
    const double rise = double(int32_t(value1) - int32_t(value0));
    // Computed in 64 bits, so end - begin cannot overflow; with begin 0, end 5, value0 0 and
    // value1 100, run is 4 and the sample at k = 4 is exactly 100.
    const double run = double(int64_t(end) - begin - 1);
    // A segment that starts before the wave begins partway along the line: with begin -10, sample
    // 0 gets the value at position 10.
    const int32_t offset = first - begin;
    ForEachChunk(stop, stopAt - first, [&](int32_t a, int32_t b) {
        for (int32_t k = a; k < b; ++k)
            d[first + k] = ToSampleFast(value0 + double(offset + k) * rise / run);
    });
}
