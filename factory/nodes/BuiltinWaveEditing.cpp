// The functions that make, cut, join and describe sounds.
#include "factory/graph/SountoryNodeOutput.h"
#include "factory/nodes/BuiltinHandlers.h"
#include "factory/nodes/BuiltinRun.h"
#include "foundation/StopReason.h"
#include "platform/SampleConvert.h"
#include "wave/MonoSound.h"
#include "wave/StereoSound.h"

#include <algorithm>

namespace {

// Reports the stop reason as the run's failure and passes back Fail's result; the handlers call it
// wherever a wave operation or copy gave no sound.
bool Stopped(TBuiltinRun& run)
{
    return run.Fail(StoppedRunReason());
}

// A copy of sound with its own samples; none when the copy could not be made.
SoundPtr CopyOf(TBuiltinRun& run, const Sound& sound, int16_t channels)
{
    // A channel count of 1 makes a mono copy, and any other value makes a stereo one.
    SoundPtr copy;
    if (channels == 1)
        copy = std::make_shared<MonoSound>(run.Stop, sound);
    else
        copy = std::make_shared<StereoSound>(run.Stop, sound);
    // The stop flag decides, not the pointer: a copy whose construction was stopped still exists
    // but is thrown away, so callers see null.
    return *run.Stop ? nullptr : copy;
}

// A format read from inputs, checked as Set Wave Properties checks its own;
// a rate given by an input is read here (none given: the waves' own).
bool CheckFormat(TBuiltinRun& run, const char* bytesName, int32_t bytes, const char* channelsName,
                 int32_t channels, const char* frequencyName, int32_t& frequency)
{
    // The byte size is always checked, but the channel count only when a name is given;
    // MergeVertically passes a null name because its result is always stereo.
    if (bytes != 1 && bytes != 2)
        return run.Fail(std::string("Input \"") + bytesName + "\" must be 1 or 2.");
    if (channelsName && channels != 1 && channels != 2)
        return run.Fail(std::string("Input \"") + channelsName + "\" must be 1 or 2.");
    // When the rate input is present, SampleFreq reads it into frequency and its result is
    // returned as is, so the check below only guards the caller's default.
    if (run.Has(frequencyName))
        return run.SampleFreq(frequencyName, frequency);
    // Without a rate input the caller's value stands; MakeNewWave starts it at 0, so there a
    // missing "Sample Frequency" input fails here.
    if (frequency <= 0)
        return run.Fail(std::string("Input \"") + frequencyName + "\" must be greater than 0.");
    return true;
}

bool MakeBlockTriangle(TBuiltinRun& run, bool triangle)
{
    // The same lambda serves both shapes; only the triangle flag passed to the wave operation
    // differs.
    return RunWaveResult(run, EmptyRangeAllowed, [triangle](TBuiltinRun& r, SoundPtr& result) {
        const int16_t h1 = r.Height16("Height 1");
        const int16_t h2 = r.Height16("Height 2");
        const double period = r.Number("Frequency");
        const double start = r.Number("Start Position");
        // Length wins over Count; a count is turned into a length by whole periods, e.g. Count 4
        // with a period of 0.01 gives 0.04.
        const double length = r.Has("Length") ? r.Number("Length") : r.Number("Count") * period;
        // The length times the run's Frequency() is the growth checked, e.g. 0.04 × 44100 = 1764
        // values.
        if (r.RefuseRangeLongerThanTheLongest(length * r.Frequency()))
            return false;
        // With an envelope the "Middle" input is never read; the envelope variant takes its place.
        if (r.Has("Middle Envelope")) {
            SoundPtr middle;
            if (!r.GetSound("Middle Envelope", middle))
                return false;
            result = r.Wave->MakeBlockTriangleEnvelope(r.Stop, h1, h2, period, *middle, length, start, triangle,
                                                       r.Begin, r.End);
            return true;
        }
        result = r.Wave->MakeBlockTriangle(r.Stop, h1, h2, period, r.Number("Middle"), length, start, triangle,
                                           r.Begin, r.End);
        return true;
    });
}

// Exactly one of the flags set.
bool ExactlyOneFlag(const TBuiltinRun& run, std::initializer_list<const char*> names)
{
    // Counts the set flags, so none set and several set both fail.
    int set = 0;
    for (const char* name : names)
        set += run.Flag(name) ? 1 : 0;
    return set == 1;
}

// Refuses a mix aligned at the range whose result, or the mix wave brought to
// the wave's rate, would pass the longest wave: length values of the mix wave
// (-1: all of it) from Begin on, or ending at End.
bool RefuseMixLongerThanTheLongest(TBuiltinRun& run, const Sound& mix, int32_t length)
{
    // The mix wave's value count at the run's rate, which is the length it will have once brought
    // to that rate.
    const double atRate = mix.ValuesAtFreq(run.Frequency());
    // A length of -1 uses the whole mix; otherwise no more than the mix has, e.g. length 500
    // against 300 values at the rate gives 300.
    const double used = length == -1 ? atRate : std::min<double>(length, atRate);
    // Aligned at the end, the part of the mix reaching before value 0 grows the wave; aligned at
    // the begin, the part passing the last value does. E.g. Values 1000, Begin 900, used 300 gives
    // a growth of 200.
    const double grown = run.Flag("Align End") ? used - run.End : run.Begin + used - run.Values;
    // Negative growth counts as none, and the mix at the rate must fit on its own as well; for the
    // example the check is max(atRate, 1200).
    return run.RefuseWaveLongerThanTheLongest(std::max(atRate, run.Values + std::max(grown, 0.0)));
}

// A Wave of n zero values; none when it could not be made.
RefPtr<Wave> Silence(StopFlag* stop, int32_t n)
{
    // NewWave can give nothing, so the zeroes are written only into a wave that was made.
    RefPtr<Wave> wave = NewWave(stop, n);
    if (wave)
        std::fill_n(wave->getData(), n, int16_t{0});
    return wave;
}

} // namespace

namespace BuiltinHandlers {

bool SplitHorizontally(TBuiltinRun& run)
{
    // ReadRange still validates the range even though only "Position" decides the split.
    if (!run.ReadRange(NoEmptyRange))
        return false;
    // With no wave there is nothing to split; the run succeeds and no output is set.
    if (!run.Wave)
        return true;
    // E.g. with 100 values, position 1 gives 1 and 99 values, while 0 and 100 are refused.
    const int32_t position = run.Integer("Position");
    // Each side must hold a value: an extract of nothing is no sound.
    if (position <= 0 || position >= run.Values)
        return run.Fail("Input \"Position\" must lie inside the Wave.");
    SoundPtr before;
    SoundPtr after;
    // Only demanded sides are extracted; a null extract is taken as a stop.
    if (run.Demanded("Result Before") && !(before = run.Wave->Extract(run.Stop, 0, position)))
        return Stopped(run);
    if (run.Demanded("Result After") && !(after = run.Wave->Extract(run.Stop, position, run.Values)))
        return Stopped(run);
    // Outputs are set only once both extracts succeeded, so a stop on the second side leaves
    // neither output set.
    if (before)
        run.SetMadeSound("Result Before", std::move(before));
    if (after)
        run.SetMadeSound("Result After", std::move(after));
    return true;
}

bool SplitVertically(TBuiltinRun& run)
{
    if (!run.ReadRange(NoEmptyRange))
        return false;
    if (!run.Wave)
        return true;
    // Only a stereo input can be split; a mono one fails with the message below.
    const auto* stereo = dynamic_cast<const StereoSound*>(run.Wave.get());
    if (!stereo)
        return run.Fail("Node Input \"Wave\" must be Stereo, but is Mono.");
    // The channels are shared with the input, so the results stay unmarked.
    const struct {
        const char* name;
        Wave* channel;
    } sides[] = {{"Result Left", stereo->GetWaveLeft()}, {"Result Right", stereo->GetWaveRight()}};
    // Only outputs with a positive demand get a sound; each wraps one channel wave with the
    // input's rate and byte size.
    for (const auto& side : sides) {
        TSountoryNodeOutput* output = run.Output(side.name);
        if (output && output->GetDemand() > 0)
            output->SetSound(std::make_shared<MonoSound>(RefPtr<Wave>(side.channel), stereo->sampleFreq,
                                                         stereo->bytesPerSample));
    }
    return true;
}

bool Delete(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        // The deleted values are gone from the result, so the range handed back is collapsed to an
        // empty range at Begin.
        result = r.Wave->DeleteRange(r.Stop, r.Begin, r.End);
        r.End = r.Begin;
        return true;
    });
}

bool Trim(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        result = r.Wave->Extract(r.Stop, r.Begin, r.End);
        // The range is moved into the extract's own positions, e.g. Begin 100, End 300 becomes 0
        // to 200.
        r.End -= r.Begin;
        r.Begin = 0;
        return true;
    });
}

bool InsertReplace(TBuiltinRun& run)
{
    return RunWaveResult(run, EmptyRangeAllowed, [](TBuiltinRun& r, SoundPtr& result) {
        SoundPtr insert;
        if (!r.GetSound("Insert Wave", insert))
            return false;
        // The insert is checked at its length at the run's rate, the length it has once it is
        // inside the wave.
        if (r.RefuseRangeLongerThanTheLongest(insert->ValuesAtFreq(r.Frequency())))
            return false;
        // E.g. Values 1000, range 100 to 300 and a result of 1100 values: End becomes 100 + 1100 −
        // (1000 − 200) = 400, so 300 inserted values.
        result = r.Wave->Replace(r.Stop, *insert, r.Begin, r.End);
        // The end follows the values actually inserted, as a paste's does.
        if (result)
            r.End = r.Begin + result->GetValues() - (r.Values - (r.End - r.Begin));
        return true;
    });
}

bool MakeSilence(TBuiltinRun& run)
{
    return RunWaveResult(run, EmptyRangeAllowed, [](TBuiltinRun& r, SoundPtr& result) {
        const double length = r.Number("Length");
        // One value more than length times rate is checked, e.g. 0.5 × 44100 + 1 = 22051.
        if (r.RefuseRangeLongerThanTheLongest(length * r.Frequency() + 1))
            return false;
        result = r.Wave->InsertSilence(r.Stop, length, r.Begin, r.End);
        return true;
    });
}

bool MakeLine(TBuiltinRun& run)
{
    return RunWaveResult(run, EmptyRangeAllowed, [](TBuiltinRun& r, SoundPtr& result) {
        const double length = r.Number("Length");
        const int16_t from = r.Height16("Height Begin");
        const int16_t to = r.Height16("Height End");
        const bool linear = r.Flag("Linear");
        const bool exponential = r.Flag("Exponential");
        // The two flags are an exclusive choice; both set and neither set fail with their own
        // messages.
        if (linear && exponential)
            return r.Fail("You cannot set both flags \"Linear\" and \"Exponential\".");
        if (!linear && !exponential)
            return r.Fail("You must set one of the flags \"Linear\" or \"Exponential\".");
        // The product is positive only when both heights are nonzero and share a sign, so 100 and
        // −50, or 0 and 100, are refused; the int16 values are multiplied as int, so 32767 × 32767
        // cannot overflow.
        if (exponential && !(from * to > 0))
            return r.Fail("A exponential line cannot cross the x-axis.");
        if (r.RefuseRangeLongerThanTheLongest(length * r.Frequency() + 1))
            return false;
        result = r.Wave->MakeLine(r.Stop, from, to, length, exponential, r.Begin, r.End);
        return true;
    });
}

bool MakeBlock(TBuiltinRun& run)
{
    return MakeBlockTriangle(run, false);
}

bool MakeTriangle(TBuiltinRun& run)
{
    return MakeBlockTriangle(run, true);
}

bool MakeSinus(TBuiltinRun& run)
{
    return RunWaveResult(run, EmptyRangeAllowed, [](TBuiltinRun& r, SoundPtr& result) {
        const double period = r.Number("Frequency");
        // Count wins here, Length in the block and triangle.
        const double periods = r.Has("Count") ? r.Number("Count") : r.Number("Length") / period;
        // Periods times values per period, e.g. Count 10, period 0.005 at 44100 gives 10 × 220.5 =
        // 2205 values.
        if (r.RefuseRangeLongerThanTheLongest(periods * (period * r.Frequency())))
            return false;
        result = r.Wave->MakeSinus(r.Stop, r.Height16("Height 1"), r.Height16("Height 2"), period, periods,
                                   r.Number("Start Position"), r.Begin, r.End);
        return true;
    });
}

bool MakeNoise(TBuiltinRun& run)
{
    return RunWaveResult(run, EmptyRangeAllowed, [](TBuiltinRun& r, SoundPtr& result) {
        const double length = r.Number("Length");
        // Noise grows the wave by length times rate, without the extra value the silence and line
        // checks add.
        if (r.RefuseRangeLongerThanTheLongest(length * r.Frequency()))
            return false;
        result = r.Wave->MakeNoise(r.Stop, r.Height16("Volume"), length, r.Begin, r.End);
        return true;
    });
}

bool Mix(TBuiltinRun& run)
{
    return RunWaveResult(run, EmptyRangeAllowed, [](TBuiltinRun& r, SoundPtr& result) {
        SoundPtr mix;
        if (!r.GetSound("Mix Wave", mix))
            return false;
        // An empty range or an empty wave mixes the whole mix wave (-1); otherwise the mix is
        // limited to the range's length.
        const int32_t length = r.Begin == r.End || r.Values == 0 ? -1 : r.End - r.Begin;
        if (!ExactlyOneFlag(r, {"Align Begin", "Align End", "Stretch"}))
            return r.Fail("You must set exactly one of the flags \"Align Begin\", \"Align End\" or \"Stretch\".");
        // Only the two aligned modes get the growth check; Stretch goes straight to MixStretch.
        if (!r.Flag("Stretch") && RefuseMixLongerThanTheLongest(r, *mix, length))
            return false;
        // Align End places the mix against End, Align Begin against Begin.
        if (r.Flag("Align End")) {
            result = r.Wave->MixAlignEnd(r.Stop, *mix, r.End, length, true);
        } else if (r.Flag("Align Begin")) {
            result = r.Wave->MixAlignBegin(r.Stop, *mix, r.Begin, length, false);
        } else {
            // Stretching into an empty range means the whole wave; after that an End of 0 can only
            // mean the wave has no values.
            if (r.Begin == r.End) {
                r.Begin = 0;
                r.End = r.Values;
            }
            if (r.End == 0)
                return r.Fail("Cannot Stretch into an empty Wave.");
            result = r.Wave->MixStretch(r.Stop, *mix, r.Begin, r.End);
        }
        return true;
    });
}

bool Extract(TBuiltinRun& run)
{
    if (!run.ReadRange(NoEmptyRange))
        return false;
    if (!run.Wave)
        return true;
    SoundPtr rest;
    SoundPtr extract;
    // The rest is a full-length copy on which DrawSegment is called from Begin to End with both
    // heights 0.
    if (run.Demanded("Result Rest")) {
        rest = CopyOf(run, *run.Wave, run.Wave->channels);
        // A copy that could not be made is taken as a stop.
        if (!rest)
            return Stopped(run);
        rest->DrawSegment(run.Stop, run.Begin, 0, run.End, 0);
    }
    if (run.Demanded("Result Extract") && !(extract = run.Wave->Extract(run.Stop, run.Begin, run.End)))
        return Stopped(run);
    // As in the horizontal split, both outputs are set only after both sounds exist.
    if (rest)
        run.SetMadeSound("Result Rest", std::move(rest));
    if (extract)
        run.SetMadeSound("Result Extract", std::move(extract));
    return true;
}

bool SetWaveProperties(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        const Sound& wave = *r.Wave;
        const int32_t f = wave.sampleFreq;
        const int32_t b = wave.bytesPerSample;
        const int32_t c = wave.channels;
        int32_t nf = f;
        // An input left unset keeps the wave's own byte size or channel count.
        const int32_t nb = r.Has("Bytes Per Sample") ? r.Integer("Bytes Per Sample") : b;
        const int32_t nc = r.Has("Mono Stereo") ? r.Integer("Mono Stereo") : c;
        // nf starts at the wave's own rate, so without a "Sample Frequency" input the rate does
        // not change.
        if (!CheckFormat(r, "Bytes Per Sample", nb, "Mono Stereo", nc, "Sample Frequency", nf))
            return false;
        // The whole wave is checked at the new rate, e.g. 44100 values at 44100 moved to 88200
        // give 88200.
        if (r.RefuseWaveLongerThanTheLongest(wave.ValuesAtFreq(nf)))
            return false;
        SoundPtr current = r.Wave;
        // Tracks whether current is already a new sound; the byte size must not be written into
        // the input's own sound.
        bool made = false;
        // Channels are reduced before the rate change and added after it, so the resampling works
        // on the fewer channels.
        if (c > nc) {
            current = CopyOf(r, *current, 1);
            made = true;
        }
        // Each later step is skipped once a copy or resampling gave nothing, and the result is
        // then null.
        if (current && nf != f) {
            current = current->ChangeSampleFreq(r.Stop, nf);
            made = true;
            // The range follows the rate ratio, e.g. Begin 22050 at 44100 becomes 11025 at 22050.
            r.Begin = ToInt32(static_cast<double>(r.Begin) * nf / f);
            r.End = ToInt32(static_cast<double>(r.End) * nf / f);
        }
        if (current && c < nc) {
            current = CopyOf(r, *current, 2);
            made = true;
        }
        if (current && nb != b) {
            // Unmade here means no channel change happened, so nc equals the wave's own count and
            // the copy keeps it.
            if (!made)
                current = CopyOf(r, *current, static_cast<int16_t>(nc));
            if (current)
                current->bytesPerSample = static_cast<int16_t>(nb);
        }
        result = std::move(current);
        return true;
    });
}

bool GetWaveProperties(TBuiltinRun& run)
{
    if (!run.ReadRange(NoEmptyRange))
        return false;
    if (!run.Wave)
        return true;
    const Sound& wave = *run.Wave;
    // Each value is reported with its own type so that later inputs read it as a rate, size,
    // channel count, time or count.
    run.SetValue("Sample Frequency", {static_cast<double>(wave.sampleFreq), ValueType::WaveSampleFrequency});
    run.SetValue("Bytes Per Sample", {static_cast<double>(wave.bytesPerSample), ValueType::WaveBytesPerSample});
    run.SetValue("Mono Stereo", {static_cast<double>(wave.channels), ValueType::WaveMonoStereo});
    run.SetValue("Length", {wave.GetSeconds(), ValueType::Time});
    // "Position End" is the wave's value count, the position just past its last value.
    run.SetValue("Position End", {static_cast<double>(run.Values), ValueType::WaveCount});
    return true;
}

bool MakeNewWave(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        // Starting at 0 makes the "Sample Frequency" input required: without it CheckFormat fails.
        int32_t f = 0;
        const int32_t b = r.Integer("Bytes Per Sample");
        const int32_t c = r.Integer("Mono Stereo");
        const double length = r.Number("Length");
        if (!CheckFormat(r, "Bytes Per Sample", b, "Mono Stereo", c, "Sample Frequency", f))
            return false;
        // A length of 0 or less needs no room and is not checked.
        if (length > 0 && r.RefuseWaveLongerThanTheLongest(f * length + 1))
            return false;
        // The range is reset so the silence is inserted at the start of the empty sound.
        r.Begin = 0;
        r.End = 0;
        SoundPtr empty;
        if (c == 1)
            empty = std::make_shared<MonoSound>(f, static_cast<int16_t>(b));
        else
            empty = std::make_shared<StereoSound>(f, static_cast<int16_t>(b));
        // A length of 0 or less gives the empty sound in the requested format.
        result = length > 0 ? empty->InsertSilence(r.Stop, length, r.Begin, r.End) : empty;
        return true;
    });
}

bool WaveStatistics(TBuiltinRun& run)
{
    if (!run.ReadRange(NoEmptyRange))
        return false;
    if (!run.Wave)
        return true;
    int16_t high = 0;
    int16_t low = 0;
    int16_t absolute = 0;
    // GetPeak fills the three peaks for the range; each starts at 0.
    run.Wave->GetPeak(run.Stop, run.Begin, run.End, high, low, absolute);
    run.SetValue("Peak High", {static_cast<double>(high), ValueType::WaveValue});
    run.SetValue("Peak Low", {static_cast<double>(low), ValueType::WaveValue});
    run.SetValue("Peak Absolute", {static_cast<double>(absolute), ValueType::WaveValue});
    return true;
}

bool MergeHorizontally(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        SoundPtr before;
        SoundPtr after;
        if (!r.GetSound("Wave Before", before) || !r.GetSound("Wave After", after))
            return false;
        // Defaults are the larger rate, byte size and channel count of the two waves.
        int32_t f = std::max(before->sampleFreq, after->sampleFreq);
        const int32_t b = r.Has("Bytes Per Sample") ? r.Integer("Bytes Per Sample")
                                                    : std::max(before->bytesPerSample, after->bytesPerSample);
        const int32_t c = r.Has("Mono Stereo") ? r.Integer("Mono Stereo")
                                               : std::max(before->channels, after->channels);
        if (!CheckFormat(r, "Bytes Per Sample", b, "Mono Stereo", c, "Sample Frequency", f))
            return false;
        // The first wave is brought to the rate, unless it has no values; the
        // second to the first's rate then.
        const int32_t resultFreq = before->GetValues() > 0 ? f : before->sampleFreq;
        // The result's length is both waves' value counts at the result rate added.
        if (r.RefuseWaveLongerThanTheLongest(before->ValuesAtFreq(resultFreq) + after->ValuesAtFreq(resultFreq)))
            return false;
        // An input without values keeps its format: the result then has the
        // first wave's format, as stored factories have always merged.
        for (SoundPtr* side : {&before, &after}) {
            // Stereo waves are mixed down before the rate change, so only one channel is
            // resampled; empty waves are left as they are.
            if (c == 1 && (*side)->channels == 2 && (*side)->GetValues() > 0 && !(*side = CopyOf(r, **side, 1)))
                return Stopped(r);
        }
        // Only the first wave is resampled here; an empty first wave keeps its rate.
        if (f != before->sampleFreq && before->GetValues() > 0 && !(before = before->ChangeSampleFreq(r.Stop, f)))
            return Stopped(r);
        for (SoundPtr* side : {&before, &after}) {
            if (c == 2 && (*side)->channels == 1 && (*side)->GetValues() > 0 && !(*side = CopyOf(r, **side, 2)))
                return Stopped(r);
        }
        // Replacing the empty range at the first wave's end appends the second wave.
        const int32_t n = before->GetValues();
        result = before->Replace(r.Stop, *after, n, n);
        // The requested byte size is set on the result only.
        if (result)
            result->bytesPerSample = static_cast<int16_t>(b);
        return true;
    });
}

bool MergeVertically(TBuiltinRun& run)
{
    return RunWaveResult(run, NoEmptyRange, [](TBuiltinRun& r, SoundPtr& result) {
        SoundPtr left;
        SoundPtr right;
        if (!r.GetSound("Wave Left", left) || !r.GetSound("Wave Right", right))
            return false;
        // The larger of the two rates is the default; both channels are brought to it below.
        int32_t f = std::max(left->sampleFreq, right->sampleFreq);
        const int32_t b = r.Has("Bytes Per Sample") ? r.Integer("Bytes Per Sample")
                                                    : std::max(left->bytesPerSample, right->bytesPerSample);
        if (!CheckFormat(r, "Bytes Per Sample", b, nullptr, 0, "Sample Frequency", f))
            return false;
        // Both channels at the rate, the shorter padded to the longer.
        if (r.RefuseWaveLongerThanTheLongest(std::max(left->ValuesAtFreq(f), right->ValuesAtFreq(f))))
            return false;
        // Checked after the growth check, so an oversized merge fails on its size first.
        if (!ExactlyOneFlag(r, {"Align Begin", "Align End", "Stretch Shortest Wave", "Stretch Longest Wave"}))
            return r.Fail("You must set exactly one of the flags \"Align Begin\", \"Align End\", \"Stretch Shortest "
                          "Wave\" or \"Stretch Longest Wave\".");
        // Durations are compared in seconds, before the waves are brought to one rate.
        const double secondsLeft = left->GetSeconds();
        const double secondsRight = right->GetSeconds();
        bool newLeft = false;
        bool newRight = false;
        // Each input becomes one mono wave at rate f; an empty wave means a stop.
        RefPtr<Wave> wl = left->GetMixDownAtFreq(r.Stop, f, newLeft);
        RefPtr<Wave> wr = right->GetMixDownAtFreq(r.Stop, f, newRight);
        if (!wl || !wr)
            return Stopped(r);
        // Inserts count silent values at the start or the end, replacing the wave; false when
        // nothing came back.
        auto padAt = [&r](RefPtr<Wave>& wave, int32_t count, bool atStart) {
            int32_t begin = atStart ? 0 : wave->getValues();
            int32_t end = begin;
            wave = wave->insertSilence(r.Stop, count, begin, end);
            return static_cast<bool>(wave);
        };
        const int32_t nl = wl->getValues();
        const int32_t nr = wr->getValues();
        if (secondsLeft != secondsRight) {
            bool ok = true;
            if (r.Flag("Align End") || r.Flag("Align Begin")) {
                // Align End pads the shorter channel at its start so both end together, Align
                // Begin pads at its end; e.g. 1000 against 600 values under Align End puts 400
                // silent values before the right channel.
                const bool atStart = r.Flag("Align End");
                ok = nl > nr ? padAt(wr, nl - nr, atStart) : padAt(wl, nr - nl, atStart);
            } else if (r.Flag("Stretch Shortest Wave")) {
                // An empty channel becomes silence as long as the other; otherwise the shorter is
                // resampled to the longer's length.
                if (nl == 0 && nr > 0)
                    ok = static_cast<bool>(wl = Silence(r.Stop, nr));
                else if (nr == 0 && nl > 0)
                    ok = static_cast<bool>(wr = Silence(r.Stop, nl));
                else if (nl > 0 && nr > 0)
                    ok = nr < nl ? static_cast<bool>(wr = wr->resampleToLength(r.Stop, nl, false))
                                 : static_cast<bool>(wl = wl->resampleToLength(r.Stop, nr, false));
            } else {
                // An empty channel empties the other too; otherwise the longer is resampled to the
                // shorter's length.
                if (nl == 0 && nr > 0)
                    wr = RefPtr<Wave>(new Wave());
                else if (nr == 0 && nl > 0)
                    wl = RefPtr<Wave>(new Wave());
                else if (nl > 0 && nr > 0)
                    ok = nr > nl ? static_cast<bool>(wr = wr->resampleToLength(r.Stop, nl, false))
                                 : static_cast<bool>(wl = wl->resampleToLength(r.Stop, nr, false));
            }
            if (!ok)
                return Stopped(r);
        }
        // Equal durations may still differ by a value after resampling: the
        // shorter channel is padded at its end so that both have one length.
        const int32_t ml = wl->getValues();
        const int32_t mr = wr->getValues();
        // E.g. 1000 and 999 values: one silent value is added to the end of the right channel.
        if (ml != mr && !(ml < mr ? padAt(wl, mr - ml, false) : padAt(wr, ml - mr, false)))
            return Stopped(r);
        // The result owns both channels.
        if (wl.get() == left->GetLeftWave() || wl.get() == left->GetRightWave())
            wl = NewWaveCopy(r.Stop, wl.get());
        // The mixdown may hand back one of the input's own channel waves unchanged; only that case
        // is copied.
        if (wr.get() == right->GetLeftWave() || wr.get() == right->GetRightWave())
            wr = NewWaveCopy(r.Stop, wr.get());
        // A copy that could not be made is taken as a stop.
        if (!wl || !wr)
            return Stopped(r);
        result = std::make_shared<StereoSound>(wl, wr, f, static_cast<int16_t>(b));
        return true;
    });
}

} // namespace BuiltinHandlers
