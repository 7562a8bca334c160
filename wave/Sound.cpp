/*
 * Carries sound operations from whole sounds down to their channels, the Wave objects. Each
 * operation turns seconds into samples at sampleFreq, and where it makes new values it first has
 * CountOfValuesOrRefuse check the count. It then runs a Wave method on each channel through
 * EachChannel, EachChannelRange or EachChannelInPlace, which give RunChannels the answer of
 * TwoThreads and wrap the resulting channels with MakeSound, keeping the channel count and bytes
 * per sample. Another sound used as an envelope comes per side through EnvelopeView, as it stands;
 * a sound that is mixed or replaced in comes through OtherAtRate, converted to this sound's rate.
 * A null wave from either channel makes the whole result null, and range operations report the
 * part they changed through b and e.
 */
#include "wave/Sound.h"

#include "platform/Assertions.h"
#include "platform/SampleConvert.h"
#include "wave/ChannelThreads.h"
#include "wave/MainFormAccess.h"
#include "wave/MonoSound.h"
#include "wave/StereoSound.h"
#include "wave/WaveFile.h"
#include "wave/WaveLoops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Seconds to a whole number of samples, truncated toward zero: a position or
// a shift, which the operations hold to the wave.
int32_t SamplesOf(double seconds, int32_t freq)
{
    // For example, 0.5 s at 44100 Hz gives 22050 samples.
    return ToInt32(seconds * freq);
}

// The samples per channel of an operation that makes `made` new ones in a sound of `values`.
int64_t WorkMaking(int32_t values, double made)
{
    // The new samples are clamped to 0..INT32_MAX before they are added, in 64 bits. So 1000
    // values making 3e10 more estimate 1000 + 2147483647 and do not wrap.
    return values + static_cast<int64_t>(std::clamp(made, 0.0, 2147483647.0));
}

// The samples per channel a mix of `other` into a sound at `freq` touches:
// the range mixed, however long the sound mixed into.
int64_t MixWork(const Sound& other, int32_t freq)
{
    // A rate of zero or below cannot be divided by, so the other sound's values are counted as
    // they stand.
    if (other.sampleFreq <= 0)
        return other.GetValues();
    // The other sound's length at this sound's rate: 1000 values at 22050 Hz mixed into a 44100 Hz
    // sound count as 2000.
    return static_cast<int64_t>(std::clamp(static_cast<double>(other.GetValues()) * freq / other.sampleFreq, 0.0,
                                           2147483647.0));
}

// A channel grown with silence at its end to n samples; itself when long enough.
RefPtr<Wave> PadTo(StopFlag* stop, RefPtr<Wave> wave, int32_t n)
{
    // A null wave is handed back as null, and a wave already n long comes back unchanged.
    if (!wave || wave->getValues() >= n)
        return wave;
    // NewWave may fail and give null, which is passed on to the caller.
    RefPtr<Wave> padded = NewWave(stop, n);
    if (!padded)
        return padded;
    // The old values are copied to the front and the rest is zeroed. A wave of 100 values padded
    // to 150 gets 0..100 copied and 100..150 silent.
    padded->copyRange(stop, *wave, 0, wave->getValues(), 0);
    padded->zeroRange(stop, wave->getValues(), n);
    return padded;
}

} // namespace

SoundPtr MakeSound(int16_t channels, RefPtr<Wave> left, RefPtr<Wave> right, int32_t sampleFreq,
                   int16_t bytesPerSample)
{
    // Without a left channel there is no sound. A mono sound ignores right.
    if (!left)
        return nullptr;
    if (channels == 1)
        return std::make_shared<MonoSound>(std::move(left), sampleFreq, bytesPerSample);
    if (!right)
        return nullptr;
    // Channels driven by different envelopes may come out of different
    // lengths; the shorter one is made up with silence instead of failing.
    if (left->getValues() != right->getValues()) {
        // MakeSound has no stop flag of its own, so the padding gets a local one. If anything sets
        // it, the padded channels may be incomplete and nothing is returned.
        StopFlag own = 0;
        const int32_t n = std::max(left->getValues(), right->getValues());
        left = PadTo(&own, std::move(left), n);
        right = PadTo(&own, std::move(right), n);
        if (!left || !right || own)
            return nullptr;
    }
    return std::make_shared<StereoSound>(std::move(left), std::move(right), sampleFreq, bytesPerSample);
}

Sound::Sound(int16_t channels, int32_t sampleFreq, int16_t bytesPerSample)
    : channels(channels), sampleFreq(sampleFreq), bytesPerSample(bytesPerSample)
{
}

double Sound::GetSeconds() const
{
    // A rate of zero reports zero seconds rather than dividing by it.
    return sampleFreq != 0 ? static_cast<double>(GetValues()) / sampleFreq : 0.0;
}

double Sound::ValuesAtFreq(int32_t freq) const
{
    const int32_t n = GetValues();
    if (freq == sampleFreq)
        return n;
    if (n == 0 || sampleFreq == 0)
        return 0;
    // The span between the first and last values is scaled, so both ends stay aligned. For
    // example, 1001 values at 22050 Hz give 1000 × 2 + 1 = 2001 at 44100 Hz. At the same rate the
    // count is returned exactly.
    return (n - 1) * std::fabs(static_cast<double>(freq) / sampleFreq) + 1;
}

const Wave& Sound::Channel(int side) const
{
    // Side 0 is left, and any other side is right.
    return side == 0 ? *GetLeftWave() : *GetRightWave();
}

// The envelope is not converted to this sound's rate. A mono sound takes the envelope's mono wave,
// and whether it was newly made does not matter, because the RefPtr holds it either way. A stereo
// sound takes the envelope's channel of the same side.
RefPtr<Wave> Sound::EnvelopeView(StopFlag* stop, const Sound& envelope, int side) const
{
    if (channels == 1) {
        bool isNew = false;
        return envelope.GetMonoWave(stop, isNew);
    }
    return RefPtr<Wave>(side == 0 ? envelope.GetLeftWave() : envelope.GetRightWave());
}

// Unlike EnvelopeView, the other sound is converted to this sound's rate. A mono sound takes its
// mono wave, a stereo one the channel of the given side.
RefPtr<Wave> Sound::OtherAtRate(StopFlag* stop, const Sound& other, int side) const
{
    bool isNew = false;
    if (channels == 1)
        return other.GetMonoWaveAtFreq(stop, sampleFreq, isNew);
    return side == 0 ? other.GetLeftWaveAtFreq(stop, sampleFreq, isNew)
                     : other.GetRightWaveAtFreq(stop, sampleFreq, isNew);
}

// At the same rate the channel itself is returned, with isNew false, and callers must treat it as
// shared. The const_cast is only there to fit RefPtr.
RefPtr<Wave> Sound::ChannelAtFreq(StopFlag* stop, const Wave& channel, int32_t freq, bool& isNew) const
{
    if (freq == sampleFreq) {
        isNew = false;
        return RefPtr<Wave>(const_cast<Wave*>(&channel));
    }
    isNew = true;
    // An empty channel, or a sound of rate zero, gives a new empty wave rather than a resampling.
    if (channel.getValues() == 0 || sampleFreq == 0)
        return NewWave(stop, 0);
    // The whole channel is resampled by freq / sampleFreq. resampleRange takes the range by
    // reference, so it gets locals.
    int32_t b = 0;
    int32_t e = channel.getValues();
    return channel.resampleRange(stop, static_cast<double>(freq) / sampleFreq, b, e);
}

SoundPtr Sound::Wrap(RefPtr<Wave> left, RefPtr<Wave> right) const
{
    // Keeps this sound's rate; the overload below lets ChangeSampleFreq give a new rate.
    return Wrap(std::move(left), std::move(right), sampleFreq);
}

SoundPtr Sound::Wrap(RefPtr<Wave> left, RefPtr<Wave> right, int32_t freq) const
{
    return MakeSound(channels, std::move(left), std::move(right), freq, bytesPerSample);
}

bool Sound::TwoThreads(int64_t work) const
{
    // Channels that are one Wave stay on one thread: an in-place change of
    // one would see the other's copy being made.
    return channels == 2 && GetLeftWave() != GetRightWave() && ChannelsApart(work);
}

// A mono sound runs op on side 0 alone and wraps it with an empty right. A stereo sound runs op
// once per side. A negative work falls back to the sound's length as the estimate given to
// TwoThreads.
template <class Op>
SoundPtr Sound::EachChannel(StopFlag*, Op op, int64_t work) const
{
    if (channels == 1)
        return Wrap(op(0, Channel(0)), {});
    RefPtr<Wave> left;
    RefPtr<Wave> right;
    RunChannels(
        TwoThreads(work < 0 ? GetValues() : work),
        [&] {
            left = op(0, Channel(0));
            return bool(left);
        },
        [&] { right = op(1, Channel(1)); });
    // A failed left channel fails the whole operation. A failed right channel makes MakeSound
    // return null inside Wrap.
    if (!left)
        return nullptr;
    return Wrap(std::move(left), std::move(right));
}

// b and e are in and out. The right side works on copies b2 and e2, so the two sides never write
// the same variables.
template <class Op>
SoundPtr Sound::EachChannelRange(StopFlag* stop, int32_t& b, int32_t& e, Op op, int64_t work) const
{
    if (channels == 1)
        return Wrap(op(0, Channel(0), b, e), {});
    int32_t b2 = b;
    int32_t e2 = e;
    RefPtr<Wave> left;
    RefPtr<Wave> right;
    RunChannels(
        TwoThreads(work < 0 ? GetValues() : work),
        [&] {
            left = op(0, Channel(0), b, e);
            return bool(left);
        },
        [&] { right = op(1, Channel(1), b2, e2); });
    if (!left)
        return nullptr;
    // When the right side failed or the operation was stopped, its range is not merged, and the
    // left range stands.
    if (!right || IsStopped(stop))
        return Wrap(std::move(left), std::move(right));
    // Equal channels give equal ranges; channels driven by different envelopes
    // may not, and then the range covers both.
    b = std::min(b, b2);
    // For example, left changing 100..300 and right 120..350 reports 100..350.
    e = std::max(e, e2);
    return Wrap(std::move(left), std::move(right));
}

// op gets ChannelRef, the sound's own RefPtr for the side, which it may change or replace.
template <class Op>
void Sound::EachChannelInPlace(Op op, int64_t work)
{
    if (channels == 1) {
        op(0, ChannelRef(0));
        return;
    }
    RunChannels(
        TwoThreads(work < 0 ? GetValues() : work),
        [&] {
            op(0, ChannelRef(0));
            return true;
        },
        [&] { op(1, ChannelRef(1)); });
}

// A freq of 0 means the sound's own rate. A wave newly made for the call already belongs to the
// caller. Otherwise the sound's own wave came back, and it is copied, so that the caller never
// gets a wave the sound shares.
RefPtr<Wave> Sound::CopyWaveMono(StopFlag* stop, int32_t freq) const
{
    bool isNew = false;
    RefPtr<Wave> wave = freq == 0 ? GetMonoWave(stop, isNew) : GetMonoWaveAtFreq(stop, freq, isNew);
    return isNew ? wave : NewWaveCopy(stop, wave.get());
}

RefPtr<Wave> Sound::CopyWaveLeft(StopFlag* stop, int32_t freq) const
{
    bool isNew = false;
    RefPtr<Wave> wave = freq == 0 ? RefPtr<Wave>(GetLeftWave()) : GetLeftWaveAtFreq(stop, freq, isNew);
    return isNew ? wave : NewWaveCopy(stop, wave.get());
}

RefPtr<Wave> Sound::CopyWaveRight(StopFlag* stop, int32_t freq) const
{
    bool isNew = false;
    RefPtr<Wave> wave = freq == 0 ? RefPtr<Wave>(GetRightWave()) : GetRightWaveAtFreq(stop, freq, isNew);
    return isNew ? wave : NewWaveCopy(stop, wave.get());
}

SoundPtr Sound::ChangeSampleFreq(StopFlag* stop, double newFreq) const
{
    // The factor is new rate over old: 44100 to 22050 Hz gives 0.5.
    const double factor = newFreq / sampleFreq;
    auto convert = [&](int side) {
        const Wave& channel = Channel(side);
        // Empty channels are copied rather than resampled.
        return channel.getValues() > 0 ? channel.resample(stop, factor) : NewWaveCopy(stop, &channel);
    };
    RefPtr<Wave> left;
    RefPtr<Wave> right;
    if (channels == 1) {
        left = convert(0);
    } else {
        RunChannels(
            TwoThreads(GetValues()),
            [&] {
                left = convert(0);
                return bool(left);
            },
            [&] { right = convert(1); });
    }
    // The new sound carries the new rate, made whole by ToInt32.
    return Wrap(std::move(left), std::move(right), ToInt32(newFreq));
}

// ---- generators ----

SoundPtr Sound::InsertSilence(StopFlag* stop, double seconds, int32_t& b, int32_t& e) const
{
    // For example, 0.01 s at 44100 Hz asks for 441 + 1 = 442 values. When the count is refused,
    // nothing is made and null is returned.
    int32_t n = 0;
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq + 1.0, n))
        return nullptr;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.insertSilence(stop, n, cb, ce);
    }, WorkMaking(GetValues(), n));
}

SoundPtr Sound::MakeSilence(StopFlag* stop, double count) const
{
    int32_t n = 0;
    if (!CountOfValuesOrRefuse(stop, count, n))
        return nullptr;
    // The silence is made by inserting n values into each whole channel, so its local range spans
    // the channel.
    return EachChannel(stop, [&](int, const Wave& w) {
        int32_t b = 0;
        int32_t e = w.getValues();
        return w.insertSilence(stop, n, b, e);
    }, WorkMaking(GetValues(), n));
}

SoundPtr Sound::MakeLine(StopFlag* stop, int16_t from, int16_t to, double seconds, bool exponential, int32_t& b,
                         int32_t& e) const
{
    int32_t n = 0;
    // Counted as in InsertSilence, with one value more than seconds × rate.
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq + 1.0, n))
        return nullptr;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return exponential ? w.makeExponentialLine(stop, from, to, n, cb, ce) : w.makeLine(stop, from, to, n, cb, ce);
    }, WorkMaking(GetValues(), n));
}

SoundPtr Sound::MakeBlockTriangle(StopFlag* stop, int16_t height1, int16_t height2, double period, double middle,
                                  double seconds, double start, bool triangle, int32_t& b, int32_t& e) const
{
    // The period is turned into samples. Here the count has no extra value, unlike MakeLine.
    const double per = period * sampleFreq;
    int32_t n = 0;
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq, n))
        return nullptr;
    // The generator takes the heights the other way round.
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.makeBlockTriangle(stop, height2, height1, per, middle, n, start, triangle, cb, ce);
    }, WorkMaking(GetValues(), n));
}

SoundPtr Sound::MakeBlockTriangleEnvelope(StopFlag* stop, int16_t height1, int16_t height2, double period,
                                          const Sound& middleEnvelope, double seconds, double start, bool triangle,
                                          int32_t& b, int32_t& e) const
{
    const double per = period * sampleFreq;
    int32_t n = 0;
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq, n))
        return nullptr;
    // A missing envelope view on either side fails the whole result.
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, middleEnvelope, side);
        return env ? w.makeBlockTriangleEnvelope(stop, height2, height1, per, env.get(), n, start, triangle, cb, ce)
                   : RefPtr<Wave>();
    }, WorkMaking(GetValues(), n));
}

SoundPtr Sound::MakeSinus(StopFlag* stop, int16_t high, int16_t low, double period, double periods,
                          double startAngle, int32_t& b, int32_t& e) const
{
    // No count is checked here. The work estimate is periods × period in samples: a 0.01 s period
    // at 44100 Hz is 441 samples, and 10 periods make 4410.
    const double per = period * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.makeSinus(stop, high, low, per, periods, startAngle, cb, ce);
    }, WorkMaking(GetValues(), periods * per));
}

SoundPtr Sound::MakeNoise(StopFlag* stop, int16_t volume, double seconds, int32_t& b, int32_t& e) const
{
    int32_t n = 0;
    // The work is 0 rather than negative, so the fallback to the sound's length is not used.
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq, n))
        return nullptr;
    // Both channels draw from the one shared generator, the left first: one thread.
    return EachChannelRange(
        stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) { return w.makeNoise(stop, volume, n, cb, ce); },
        0);
}

namespace {

// The components of a multi-frequency sound in samples: periods in samples and
// the volume factor per sample that multiplies a component by factors[i]
// every factorTimes[i] seconds.
struct MultiFrequencyArgs {
    // The period of each component, in samples.
    std::vector<double> periods;
    // The per-sample volume factor of each component.
    std::vector<double> factorsPerSample;

    MultiFrequencyArgs(int32_t count, int32_t freq, const double* periodSeconds, const double* factorTimes,
                       const double* factors)
    {
        // A count below zero gives empty vectors.
        const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
        periods.resize(n);
        factorsPerSample.resize(n);
        for (size_t i = 0; i < n; ++i) {
            periods[i] = periodSeconds[i] * freq;
            // The factor per sample is factors[i] raised to 1 / (freq × time). A factor of 0.5
            // every 2 s at 44100 Hz is 0.5^(1/88200), so after 88200 samples the component has
            // been multiplied by 0.5.
            factorsPerSample[i] = std::pow(factors[i], 1.0 / (freq * factorTimes[i]));
        }
    }
};

} // namespace

SoundPtr Sound::MakeMultiFrequency(StopFlag* stop, double seconds, int32_t count, const double* volumes,
                                   const double* periods, const double* factorTimes, const double* factors,
                                   const double* angles, int32_t& b, int32_t& e) const
{
    // args outlives the channel calls below, which take pointers into its vectors.
    const MultiFrequencyArgs args(count, sampleFreq, periods, factorTimes, factors);
    int32_t n = 0;
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq, n))
        return nullptr;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        // volumes and angles are passed as the caller gave them; only periods and factors are
        // turned into per-sample values.
        return w.multiFrequency(stop, n, count, volumes, args.periods.data(), angles, args.factorsPerSample.data(),
                                cb, ce);
    }, WorkMaking(GetValues(), n));
}

SoundPtr Sound::MakeMultiFrequencyWaveForm(StopFlag* stop, double seconds, const Sound& waveForm, int32_t count,
                                           const double* volumes, const double* periods,
                                           const double* factorTimes, const double* factors, const double* angles,
                                           int32_t& b, int32_t& e) const
{
    const MultiFrequencyArgs args(count, sampleFreq, periods, factorTimes, factors);
    int32_t n = 0;
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq, n))
        return nullptr;
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> form = EnvelopeView(stop, waveForm, side);
        return form ? w.multiFrequencyWaveForm(stop, n, form.get(), count, volumes, args.periods.data(), angles,
                                               args.factorsPerSample.data(), cb, ce)
                    : RefPtr<Wave>();
    }, WorkMaking(GetValues(), n));
}

void Sound::DrawSegment(StopFlag* stop, int32_t begin, int16_t valueBegin, int32_t end, int16_t valueEnd)
{
    // Wave::drawSegment gets the channel's own RefPtr, so it may swap in another wave.
    EachChannelInPlace(
        [&](int, RefPtr<Wave>& w) { Wave::drawSegment(stop, w, begin, valueBegin, end, valueEnd); });
}

// ---- resampling and rolls ----

SoundPtr Sound::ResampleRange(StopFlag* stop, double factor, int32_t& b, int32_t& e) const
{
    // No work estimate is given, so the sound's length is used.
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.resampleRange(stop, factor, cb, ce);
    });
}

SoundPtr Sound::Resample(StopFlag* stop, double factor) const
{
    return EachChannel(stop, [&](int, const Wave& w) { return w.resample(stop, factor); });
}

SoundPtr Sound::RollOutEnvelope(StopFlag* stop, const Sound& speedEnvelope, double lengthFactor, double speed,
                                double startPos, int32_t& b, int32_t& e) const
{
    // A null envelope view fails the whole result.
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, speedEnvelope, side);
        return env ? w.rollOutEnvelope(stop, env.get(), lengthFactor, speed, startPos, cb, ce) : RefPtr<Wave>();
    });
}

SoundPtr Sound::RollOut(StopFlag* stop, double seconds, double count, double startAngle, int32_t& b,
                        int32_t& e) const
{
    // The period of one roll, in samples.
    const double per = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        // The range itself is the form that is rolled out.
        int32_t beginf = cb;
        // A ce of -1 stands for the channel's end. The form's bounds are copied before rollOut,
        // which changes cb and ce.
        int32_t endf = ce == -1 ? w.getValues() : ce;
        // The channel is passed both as the wave rolled and as the form it rolls out.
        return w.rollOut(stop, &w, per, count, startAngle, cb, ce, beginf, endf);
    }, WorkMaking(GetValues(), std::fabs(per) * count));
}

SoundPtr Sound::RollIn(StopFlag* stop, double seconds, int32_t target, int32_t& b, int32_t& e) const
{
    int32_t n = 0;
    // The count has no extra value here, unlike InsertSilence.
    if (!CountOfValuesOrRefuse(stop, seconds * sampleFreq, n))
        return nullptr;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.rollIn(stop, n, target, cb, ce);
    }, WorkMaking(GetValues(), n));
}

// ---- edits ----

SoundPtr Sound::Rotate(StopFlag* stop, double seconds, int32_t b, int32_t e) const
{
    // The shift is truncated to whole samples. b and e are taken by value, so no changed range is
    // reported.
    const int32_t shift = SamplesOf(seconds, sampleFreq);
    return EachChannel(stop, [&](int, const Wave& w) { return w.rotate(stop, shift, b, e); });
}

SoundPtr Sound::DeleteRange(StopFlag* stop, int32_t b, int32_t e) const
{
    // Deleting everything makes an empty sound without calling the channels.
    if (b == 0 && e == GetValues())
        return NewEmpty();
    return EachChannel(stop, [&](int, const Wave& w) { return w.deleteRange(stop, b, e); });
}

SoundPtr Sound::NewEmpty() const
{
    // For a mono sound, MakeSound ignores the second empty wave.
    return Wrap(RefPtr<Wave>(new Wave()), RefPtr<Wave>(new Wave()));
}

SoundPtr Sound::Extract(StopFlag* stop, int32_t b, int32_t e) const
{
    // An empty range extracts an empty sound.
    if (e == b)
        return NewEmpty();
    return EachChannel(stop, [&](int, const Wave& w) { return w.extractRange(stop, b, e); });
}

SoundPtr Sound::Replace(StopFlag* stop, const Sound& other, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int side, const Wave& w) {
        // The replacement is converted to this sound's rate before it goes in; a failed conversion
        // fails the whole result.
        RefPtr<Wave> taken = OtherAtRate(stop, other, side);
        return taken ? w.replace(stop, taken.get(), b, e) : RefPtr<Wave>();
    });
}

SoundPtr Sound::Reverse(StopFlag* stop, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int, const Wave& w) { return w.reverse(stop, b, e); });
}

// ---- volume ----

int32_t Sound::MaxAbs(StopFlag* stop, int32_t b, int32_t e) const
{
    // The peak of both channels together, so that both are scaled by one factor.
    if (channels == 1)
        return Channel(0).getMaxAbs(stop, b, e);
    int32_t left = 0;
    int32_t right = 0;
    RunChannels(
        TwoThreads(GetValues()),
        [&] {
            left = Channel(0).getMaxAbs(stop, b, e);
            return true;
        },
        [&] { right = Channel(1).getMaxAbs(stop, b, e); });
    return std::max(left, right);
}

SoundPtr Sound::MaxVolume(StopFlag* stop, double fraction, int32_t b, int32_t e) const
{
    const int32_t peak = MaxAbs(stop, b, e);
    // The factor brings the peak to fraction × 32767: a peak of 16384 and a fraction of 0.7 give
    // about 1.4. A silent range (peak 0) gets factor 0 instead of a division by zero.
    return Volume(stop, peak != 0 ? fraction * 32767.0 / peak : 0.0, b, e);
}

void Sound::MaxVolumeInPlace(StopFlag* stop, double fraction, int32_t b, int32_t e)
{
    const int32_t peak = MaxAbs(stop, b, e);
    VolumeInPlace(stop, peak != 0 ? fraction * 32767.0 / peak : 0.0, b, e);
}

SoundPtr Sound::MaxVolumeFull(StopFlag* stop, int32_t b, int32_t e) const
{
    return MaxVolume(stop, 1.0, b, e);
}

void Sound::MaxVolumeFullInPlace(StopFlag* stop, int32_t b, int32_t e)
{
    MaxVolumeInPlace(stop, 1.0, b, e);
}

SoundPtr Sound::MaxVolume70(StopFlag* stop, int32_t b, int32_t e) const
{
    return MaxVolume(stop, 0.7, b, e);
}

void Sound::MaxVolume70InPlace(StopFlag* stop, int32_t b, int32_t e)
{
    MaxVolumeInPlace(stop, 0.7, b, e);
}

// ---- mixing ----

SoundPtr Sound::MixAlignEnd(StopFlag* stop, const Sound& other, int32_t endPos, int32_t length, bool takeEnd) const
{
    // Each side mixes in the other sound's channel at this sound's rate; a failed conversion fails
    // the result.
    return EachChannel(stop, [&](int side, const Wave& w) {
        RefPtr<Wave> taken = OtherAtRate(stop, other, side);
        return taken ? w.mixAlignEnd(stop, taken.get(), endPos, length, takeEnd) : RefPtr<Wave>();
    });
}

SoundPtr Sound::MixAlignBegin(StopFlag* stop, const Sound& other, int32_t pos, int32_t length, bool takeEnd) const
{
    return EachChannel(stop, [&](int side, const Wave& w) {
        RefPtr<Wave> taken = OtherAtRate(stop, other, side);
        return taken ? w.mixAt(stop, taken.get(), pos, length, takeEnd) : RefPtr<Wave>();
    });
}

SoundPtr Sound::MixStretch(StopFlag* stop, const Sound& other, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int side, const Wave& w) {
        // Taken through EnvelopeView, as it stands and not converted to this rate, since it is
        // stretched over b..e.
        RefPtr<Wave> stretched = EnvelopeView(stop, other, side);
        return stretched ? w.mixStretch(stop, stretched.get(), b, e) : RefPtr<Wave>();
    });
}

void Sound::MixAddAtTime(StopFlag* stop, const Sound& other, double seconds, double factor)
{
    // The time is truncated to a sample offset.
    MixAddFactorAt(stop, other, SamplesOf(seconds, sampleFreq), factor);
}

void Sound::MixAddFactorAt(StopFlag* stop, const Sound& other, int32_t offset, double factor)
{
    // The work estimate is the span being mixed, as MixWork reckons it. A side whose conversion
    // fails is left unchanged.
    EachChannelInPlace([&](int side, RefPtr<Wave>& w) {
        RefPtr<Wave> taken = OtherAtRate(stop, other, side);
        if (taken)
            Wave::mixAddFactor(stop, w, taken.get(), offset, factor);
    }, MixWork(other, sampleFreq));
}

void Sound::MixAddAt(StopFlag* stop, const Sound& other, int32_t offset)
{
    EachChannelInPlace([&](int side, RefPtr<Wave>& w) {
        RefPtr<Wave> taken = OtherAtRate(stop, other, side);
        if (taken)
            Wave::mixAdd(stop, w, taken.get(), offset);
    }, MixWork(other, sampleFreq));
}

void Sound::MixAddAligned(StopFlag* stop, const Sound& other, double relThis, double relOther)
{
    // The first side's converted wave is fetched once. Its length sets the other sound's position,
    // and the left side reuses it. If it fails, nothing is mixed.
    RefPtr<Wave> first = OtherAtRate(stop, other, 0);
    if (!first)
        return;
    // Positions come from fractions of each length: 1000 values at relThis 0.5 give 500.
    const int32_t posThis = ToInt32(GetValues() * relThis);
    const int32_t posOther = ToInt32(first->getValues() * relOther);
    EachChannelInPlace([&](int side, RefPtr<Wave>& w) {
        // Only the right side fetches its own converted wave.
        RefPtr<Wave> taken = side == 0 ? first : OtherAtRate(stop, other, side);
        if (taken)
            Wave::mixAddAligned(stop, w, taken.get(), posThis, posOther);
    }, MixWork(other, sampleFreq));
}

void Sound::MixAddAlignedFactor(StopFlag* stop, const Sound& other, double relThis, double relOther, double factor)
{
    // Done as in MixAddAligned, with a volume factor.
    RefPtr<Wave> first = OtherAtRate(stop, other, 0);
    if (!first)
        return;
    const int32_t posThis = ToInt32(GetValues() * relThis);
    const int32_t posOther = ToInt32(first->getValues() * relOther);
    EachChannelInPlace([&](int side, RefPtr<Wave>& w) {
        RefPtr<Wave> taken = side == 0 ? first : OtherAtRate(stop, other, side);
        if (taken)
            Wave::mixAddAlignedFactor(stop, w, taken.get(), posThis, posOther, factor);
    }, MixWork(other, sampleFreq));
}

void Sound::MixCycleAfterThis(StopFlag* stop, const Sound& other, int32_t after)
{
    // The work estimate is the values after `after`, and never below zero.
    EachChannelInPlace([&](int side, RefPtr<Wave>& w) {
        RefPtr<Wave> taken = OtherAtRate(stop, other, side);
        if (taken)
            Wave::mixCycleAfterThis(stop, w, taken.get(), after);
    }, std::max<int64_t>(GetValues() - int64_t(after), 0));
}

// ---- files and playing ----

bool Sound::SaveWaveFile(StopFlag* stop, const std::string& fileName, int32_t begin, int32_t end) const
{
    // Writes the range begin..end of this sound.
    return WriteWaveFile(stop, fileName, *this, begin, end);
}

void Sound::Play(bool maxVolume) const
{
    // Playing goes through the main form.
    MainForm().PlaySound(*this, maxVolume);
}

SoundPtr MaxVolumeCopyForPlaying(const Sound& sound, int32_t begin, int32_t end)
{
    // The copy runs with a local stop flag. If anything sets it, the copy may be incomplete, so
    // null is returned instead.
    StopFlag own = 0;
    SoundPtr copy = sound.MaxVolumeFull(&own, begin, end);
    if (own != 0)
        return nullptr;
    return copy;
}

// ---- shaping ----

SoundPtr Sound::AddValue(StopFlag* stop, int16_t value, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int, const Wave& w) { return w.addValue(stop, value, b, e); });
}

SoundPtr Sound::Centre(StopFlag* stop, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int, const Wave& w) { return w.centre(stop, b, e); });
}

SoundPtr Sound::BlockHold(StopFlag* stop, double seconds, int32_t levels, int32_t b, int32_t e) const
{
    // The hold step, in samples.
    const double step = seconds * sampleFreq;
    return EachChannel(stop, [&](int, const Wave& w) { return w.blockHold(stop, step, levels, b, e); });
}

SoundPtr Sound::Volume(StopFlag* stop, double factor, int32_t b, int32_t e) const
{
    // The copy counterpart of VolumeInPlace below.
    return EachChannel(stop, [&](int, const Wave& w) { return w.multiplyVolume(stop, factor, b, e); });
}

void Sound::VolumeInPlace(StopFlag* stop, double factor, int32_t b, int32_t e)
{
    EachChannelInPlace([&](int, RefPtr<Wave>& w) { Wave::multiplyVolumeInPlace(stop, w, factor, b, e); });
}

SoundPtr Sound::VolumeEnvelope(StopFlag* stop, const Sound& envelope, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int side, const Wave& w) {
        RefPtr<Wave> env = EnvelopeView(stop, envelope, side);
        // A missing envelope view fails the whole result.
        return env ? w.applyEnvelope(stop, env.get(), b, e) : RefPtr<Wave>();
    });
}

SoundPtr Sound::Distort(StopFlag* stop, const Sound& curve, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int side, const Wave& w) {
        RefPtr<Wave> view = EnvelopeView(stop, curve, side);
        // The curve comes through EnvelopeView like an envelope.
        return view ? w.distort(stop, view.get(), b, e) : RefPtr<Wave>();
    });
}

// ---- filters and echoes ----

SoundPtr Sound::FilterHighLow(StopFlag* stop, HighLowFilter filter, double seconds, double factor,
                              int32_t countBer, int32_t countCmd, int32_t b, int32_t e) const
{
    const double time = seconds * sampleFreq;
    // filter is a pointer to a Wave member, called on each channel with the time in samples.
    return EachChannel(stop, [&](int, const Wave& w) { return (w.*filter)(stop, time, factor, countBer, countCmd, b, e); });
}

SoundPtr Sound::FilterHighLowEnvelope(StopFlag* stop, HighLowEnvelopeFilter filter, const Sound& frequencyEnvelope,
                                      double factor, int32_t countBer, int32_t countCmd, int32_t b, int32_t e) const
{
    return EachChannel(stop, [&](int side, const Wave& w) {
        RefPtr<Wave> env = EnvelopeView(stop, frequencyEnvelope, side);
        // The envelope form takes the sound's rate as well.
        return env ? (w.*filter)(stop, env.get(), factor, countBer, countCmd, sampleFreq, b, e) : RefPtr<Wave>();
    });
}

SoundPtr Sound::FilterResNotch(StopFlag* stop, bool perConstant, bool widthConstant, double per, double width,
                               const Sound* perEnvelope, const Sound* widthEnvelope, ResNotchFilter constant,
                               ResNotchFreqEnvelopeFilter perEnveloped, ResNotchWidthEnvelopeFilter widthEnveloped,
                               ResNotchEnvelopesFilter both, int32_t b, int32_t e) const
{
    // A parameter that is neither constant nor given an envelope fails before any work.
    if ((!perConstant && !perEnvelope) || (!widthConstant && !widthEnvelope))
        return nullptr;
    // The resonator needs a period of at least one sample.
    const double perSamples = std::max(per * sampleFreq, 1.0);
    return EachChannel(stop, [&](int side, const Wave& w) {
        // Views are made only for the parameters that are not constant.
        RefPtr<Wave> perView = perConstant ? RefPtr<Wave>() : EnvelopeView(stop, *perEnvelope, side);
        RefPtr<Wave> widthView = widthConstant ? RefPtr<Wave>() : EnvelopeView(stop, *widthEnvelope, side);
        if ((!perConstant && !perView) || (!widthConstant && !widthView))
            return RefPtr<Wave>();
        // Of the four filters given, one is chosen by which parameters are constant. A constant
        // period with a varying width, for example, calls widthEnveloped with the period in
        // samples.
        if (perConstant && widthConstant)
            return (w.*constant)(stop, perSamples, width, b, e);
        if (widthConstant)
            return (w.*perEnveloped)(stop, perView.get(), width, sampleFreq, b, e);
        if (perConstant)
            return (w.*widthEnveloped)(stop, perSamples, widthView.get(), b, e);
        return (w.*both)(stop, perView.get(), widthView.get(), sampleFreq, b, e);
    });
}

SoundPtr Sound::BlockFilter(StopFlag* stop, double seconds, int32_t& b, int32_t& e) const
{
    // The block length, in samples.
    const double block = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.blockFilter(stop, block, cb, ce);
    });
}

SoundPtr Sound::BlockFilterEnvelope(StopFlag* stop, const Sound& blockEnvelope, double seconds, int32_t& b,
                                    int32_t& e) const
{
    // The largest block, in samples.
    const double maxBlock = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, blockEnvelope, side);
        return env ? w.blockFilterEnvelope(stop, maxBlock, env.get(), cb, ce) : RefPtr<Wave>();
    });
}

SoundPtr Sound::PeriodEcho(StopFlag* stop, double seconds, double volume, int32_t count, int32_t& b,
                           int32_t& e) const
{
    // The echo time, in samples.
    const double time = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return w.periodEcho(stop, time, volume, count, cb, ce);
    });
}

SoundPtr Sound::PeriodEchoVolumeEnvelope(StopFlag* stop, double seconds, const Sound& volumeEnvelope,
                                         int32_t count, int32_t& b, int32_t& e) const
{
    const double time = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, volumeEnvelope, side);
        // A missing envelope view fails the whole result.
        return env ? w.periodEchoVolumeEnvelope(stop, time, env.get(), count, cb, ce) : RefPtr<Wave>();
    });
}

SoundPtr Sound::PeriodEchoTimeEnvelope(StopFlag* stop, double seconds, const Sound& timeEnvelope, double volume,
                                       int32_t count, int32_t& b, int32_t& e) const
{
    const double time = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, timeEnvelope, side);
        return env ? w.periodEchoTimeEnvelope(stop, time, env.get(), volume, count, cb, ce) : RefPtr<Wave>();
    });
}

SoundPtr Sound::PeriodEchoEnvelopes(StopFlag* stop, double seconds, const Sound& timeEnvelope,
                                    const Sound& volumeEnvelope, int32_t count, int32_t& b, int32_t& e) const
{
    const double time = seconds * sampleFreq;
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> timeView = EnvelopeView(stop, timeEnvelope, side);
        RefPtr<Wave> volumeView = EnvelopeView(stop, volumeEnvelope, side);
        // Both envelope views are needed, or the result is null.
        return timeView && volumeView
                   ? w.periodEchoEnvelopes(stop, time, timeView.get(), volumeView.get(), count, cb, ce)
                   : RefPtr<Wave>();
    });
}

// ---- tempo and pitch ----

namespace {

bool Crossfading(uint8_t method)
{
    // Method 1 crossfades, and every other value uses the plain stretch.
    return method == 1;
}

} // namespace

SoundPtr Sound::TempoPitchWhole(StopFlag* stop, double speed, double startPos, double lengthFactor, double freq,
                                double blockSeconds, uint8_t method) const
{
    // The block is truncated to whole samples: 0.05 s at 44100 Hz is 2205.
    const int32_t block = SamplesOf(blockSeconds, sampleFreq);
    // Works on whole channels, so no range is reported.
    return EachChannel(stop, [&](int, const Wave& w) {
        return Crossfading(method) ? w.timeStretchCrossfade(stop, speed, startPos, lengthFactor, freq, block)
                                   : w.timeStretch(stop, speed, startPos, lengthFactor, freq, block);
    });
}

SoundPtr Sound::TempoPitch(StopFlag* stop, double speed, double startPos, double lengthFactor, double freq,
                           double blockSeconds, uint8_t method, int32_t& b, int32_t& e) const
{
    const int32_t block = SamplesOf(blockSeconds, sampleFreq);
    return EachChannelRange(stop, b, e, [&](int, const Wave& w, int32_t& cb, int32_t& ce) {
        return Crossfading(method)
                   ? w.timeStretchRangeCrossfade(stop, speed, startPos, lengthFactor, freq, block, cb, ce)
                   : w.timeStretchRange(stop, speed, startPos, lengthFactor, freq, block, cb, ce);
    });
}

SoundPtr Sound::TempoPitchFreqWave(StopFlag* stop, double speed, double startPos, double lengthFactor,
                                   double freqFactor, const Sound& frequencyEnvelope, double blockSeconds,
                                   uint8_t method, int32_t& b, int32_t& e) const
{
    const int32_t block = SamplesOf(blockSeconds, sampleFreq);
    // A missing frequency envelope view fails the whole result.
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, frequencyEnvelope, side);
        if (!env)
            return RefPtr<Wave>();
        return Crossfading(method) ? w.timeStretchFreqWaveCrossfade(stop, speed, startPos, lengthFactor, freqFactor,
                                                                    env.get(), block, cb, ce)
                                   : w.timeStretchFreqWave(stop, speed, startPos, lengthFactor, freqFactor,
                                                           env.get(), block, cb, ce);
    });
}

SoundPtr Sound::TempoPitchSpeedEnvelope(StopFlag* stop, double speedFactor, const Sound& speedEnvelope,
                                        double startPos, double lengthFactor, double freq, double blockSeconds,
                                        uint8_t method, int32_t& b, int32_t& e) const
{
    const int32_t block = SamplesOf(blockSeconds, sampleFreq);
    // The speed envelope comes through EnvelopeView, as it stands.
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> env = EnvelopeView(stop, speedEnvelope, side);
        if (!env)
            return RefPtr<Wave>();
        return Crossfading(method) ? w.timeStretchSpeedEnvelopeCrossfade(stop, speedFactor, env.get(), startPos,
                                                                         lengthFactor, freq, block, cb, ce)
                                   : w.timeStretchSpeedEnvelope(stop, speedFactor, env.get(), startPos,
                                                                lengthFactor, freq, block, cb, ce);
    });
}

SoundPtr Sound::TempoPitchSpeedFreq(StopFlag* stop, double speedFactor, const Sound& speedEnvelope,
                                    double startPos, double lengthFactor, double freqFactor,
                                    const Sound& frequencyEnvelope, double blockSeconds, uint8_t method,
                                    int32_t& b, int32_t& e) const
{
    const int32_t block = SamplesOf(blockSeconds, sampleFreq);
    return EachChannelRange(stop, b, e, [&](int side, const Wave& w, int32_t& cb, int32_t& ce) {
        RefPtr<Wave> speedView = EnvelopeView(stop, speedEnvelope, side);
        RefPtr<Wave> freqView = EnvelopeView(stop, frequencyEnvelope, side);
        // Both envelope views are needed, or the result is null.
        if (!speedView || !freqView)
            return RefPtr<Wave>();
        return Crossfading(method)
                   ? w.timeStretchSpeedFreqCrossfade(stop, speedFactor, speedView.get(), startPos, lengthFactor,
                                                     freqFactor, freqView.get(), block, cb, ce)
                   : w.timeStretchSpeedFreq(stop, speedFactor, speedView.get(), startPos, lengthFactor, freqFactor,
                                            freqView.get(), block, cb, ce);
    });
}
