/*
 * Tests the sound classes over their waves: mono and stereo conversion, channel access, queries,
 * generators, edits, mixing and playing. Each test checks exact sample values, or calls the Wave
 * operation directly with arguments already converted to samples and compares the two results.
 * Each test owns a RecordingMessageService, which receives the messages the operations show, and a
 * StopFlag that the operations set when they give up; a test expecting failure checks both.
 * AllocationHook makes allocations fail on demand, and TearDown resets it so a planned failure
 * never reaches the next test.
 */
#include "SoundTestSupport.h"

#include "foundation/values/NumericHelpers.h"
#include "platform/AllocationHook.h"
#include "platform/Assertions.h"
#include "platform/RecordingMessageService.h"
#include "wave/FilterTable.h"
#include "wave/LongestWave.h"
#include "wave/MainFormAccess.h"
#include "wave/SinusTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

class SoundTest : public ::testing::Test {
protected:
    using Make = std::function<SoundPtr(int32_t& b, int32_t& e)>;
    // A case's name, shown through SCOPED_TRACE when it fails, and the call expected to refuse; b
    // and e are passed by reference because most generators take a range and move it.
    struct NamedMake {
        const char* name;
        Make make;
    };

    // Without this reset, a FailNext or FailAbove still armed would fail allocations in whichever
    // test runs next.
    void TearDown() override { AllocationHook::Reset(); }

    // Each makes nothing, stops, and says once that it would pass the longest wave.
    void ExpectEachRefusedAsPastTheLongestWave(const std::vector<NamedMake>& cases)
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The flag and messages are reset per case, so the single message and the set flag
            // checked below are this case's own.
            stop = 0;
            messages.Clear();
            int32_t b = 0, e = -1;
            EXPECT_FALSE(c.make(b, e));
            EXPECT_NE(stop, 0);
            // Exactly one message: a refusal reported twice, or not at all, stops here before the
            // text is compared.
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_EQ(messages.Last().text, LongerThanTheLongestWave());
        }
    }

    RecordingMessageService messages;
    StopFlag stop = 0;
};

// A sound made from a rate and byte count alone has no values. Its converting copies keep the rate
// and, being empty, must leave the flag at zero as only a failure would set it.
TEST_F(SoundTest, AnEmptySoundAndItsCopiesAreEmptyAndLeaveTheFlagAlone)
{
    MonoSound mono(44100, 2);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.GetValues(), 0);
    EXPECT_EQ(mono.GetSeconds(), 0.0);
    EXPECT_EQ(mono.ownedByRun, 0);
    StereoSound stereo(&stop, mono);
    MonoSound back(&stop, stereo);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.GetValues(), 0);
    EXPECT_EQ(back.GetValues(), 0);
    EXPECT_EQ(back.sampleFreq, 44100);
    EXPECT_EQ(stop, 0);
}

TEST_F(SoundTest, ConvertingCopiesChannelsOrTheirMean)
{
    // The mean truncates toward zero, below zero too: -7.5 gives -7.
    auto stereo = Stereo({100, -100, 7, -7}, {300, 100, 8, -8}, 22050, 1);
    MonoSound mono(&stop, *stereo);
    // Means of the pairs (100, 300), (−100, 100), (7, 8) and (−7, −8): 200, 0, 7 from 7.5, and −7.
    EXPECT_EQ(LeftOf(mono), (Samples{200, 0, 7, -7}));
    EXPECT_EQ(mono.sampleFreq, 22050);
    EXPECT_EQ(mono.GetBytesPSample(), 1);

    auto source = Mono({1, 2, 3});
    StereoSound fromMono(&stop, *source);
    EXPECT_EQ(LeftOf(fromMono), (Samples{1, 2, 3}));
    EXPECT_EQ(RightOf(fromMono), (Samples{1, 2, 3}));
    // The source's wave is copied into each channel, shared neither with the source nor between
    // the two channels.
    EXPECT_NE(fromMono.GetLeftWave(), source->GetWave());
    EXPECT_NE(fromMono.GetLeftWave(), fromMono.GetRightWave());
}

TEST_F(SoundTest, AConvertingCopyThatCannotBeMadeIsEmptyWithTheFlagSet)
{
    auto source = Mono({1, 2, 3});
    // The copy's allocation fails; the copy is left with no values and the flag becomes 1.
    AllocationHook::FailNext(1);
    MonoSound copy(&stop, *source);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(copy.GetValues(), 0);
}

TEST_F(SoundTest, ChannelAccessLendsAtItsOwnRateAndMakesNewWavesOtherwise)
{
    auto mono = Mono({0, 1000, 2000, 3000}, 44100);
    bool isNew = true;
    // At the sound's own rate the wave is lent: isNew is false and the pointer is the sound's own
    // Wave.
    RefPtr<Wave> same = mono->GetLeftWaveAtFreq(&stop, 44100, isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(same.get(), mono->GetWave());
    // At twice the rate a new wave is made, and the 4 values become 7, that is 2 · 4 − 1.
    RefPtr<Wave> other = mono->GetLeftWaveAtFreq(&stop, 88200, isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(other.get(), mono->GetWave());
    EXPECT_EQ(other->getValues(), 7);
    // A mono sound's mono wave is its only wave, so nothing new is made.
    mono->GetMonoWave(&stop, isNew);
    EXPECT_FALSE(isNew);

    RefPtr<Wave> copy = mono->CopyWaveLeft(&stop, 0);
    EXPECT_NE(copy.get(), mono->GetWave());
    EXPECT_EQ(SamplesOf(copy.get()), LeftOf(*mono));

    auto stereo = Stereo({10, 20}, {30, -20});
    RefPtr<Wave> mixed = stereo->GetMonoWave(&stop, isNew);
    EXPECT_TRUE(isNew);
    // Mixed to mono by the mean: (10 + 30) / 2 = 20 and (20 − 20) / 2 = 0.
    EXPECT_EQ(SamplesOf(mixed.get()), (Samples{20, 0}));
    // A stereo sound's mono wave is new even at its own rate, since its two channels have to be
    // mixed.
    stereo->GetMonoWaveAtFreq(&stop, 44100, isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(stereo->GetWaveLeft(), stereo->GetLeftWave());
}

TEST_F(SoundTest, QueriesReadPeaksValuesAndEnvelopes)
{
    int16_t max = 0, minMagnitude = 0, larger = 0;
    // Over all three values, max is the largest positive value, minMagnitude the size of the most
    // negative, and larger the greater of the two.
    Stereo({0, 1000, 0}, {0, -2000, 0})->GetPeak(&stop, 0, 3, max, minMagnitude, larger);
    EXPECT_EQ(max, 1000);
    EXPECT_EQ(minMagnitude, 2000);
    EXPECT_EQ(larger, 2000);

    double left = 0, right = 0, mono = 0;
    auto stereo = Stereo({0, 100}, {1000, 3000});
    // A quarter of the way from the first to the last value: left 0 to 100 gives 25, right 1000 to
    // 3000 gives 1500, and mono is their mean, 762.5.
    stereo->GetValueAt(0.25, left, right, mono);
    EXPECT_DOUBLE_EQ(left, 25);
    EXPECT_DOUBLE_EQ(right, 1500);
    EXPECT_DOUBLE_EQ(mono, 762.5);
    stereo->GetValueAt(1, left, right, mono); // the last position reads one sample
    EXPECT_DOUBLE_EQ(left, 100);

    auto curve = Mono({-32768, 0, 32767});
    // The envelope maps −32768 to 32767 linearly onto the last argument to the one before it: the
    // lowest value gives 2, the highest gives 10.
    EXPECT_DOUBLE_EQ(curve->GetEnvelopeValue(&stop, 0, 10, 2), 2);
    EXPECT_DOUBLE_EQ(curve->GetEnvelopeValue(&stop, 1, 10, 2), 10);
    // A stereo envelope reads the mean of its channels, (32767 − 32768) / 2 = −0.5, halfway along
    // the map from 2 to 10, which gives 6.
    EXPECT_DOUBLE_EQ(Stereo({32767}, {-32768})->GetEnvelopeValue(&stop, 0.5, 10, 2), 6);
    // Exactly the shared linear map: a value an ulp away can truncate differently.
    const double mapped = LinearMap(-32735, -32768, 32767, 0, 100);
    EXPECT_EQ(Mono({-32735})->GetEnvelopeValue(&stop, 0, 100, 0), mapped);
    // Equal channels must give the very same double as the mono case.
    EXPECT_EQ(Stereo({-32735}, {-32735})->GetEnvelopeValue(&stop, 0, 100, 0), mapped);
}

TEST_F(SoundTest, ChangeSampleFreqKeepsTheDurationAndTruncatesTheRate)
{
    // 100 values at 44100 moved to 22050.7: the rate truncates to 22050, and keeping the duration
    // leaves about 50 values.
    SoundPtr changed = Mono(Samples(100, 5), 44100)->ChangeSampleFreq(&stop, 22050.7);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->sampleFreq, 22050);
    EXPECT_NEAR(changed->GetValues(), 50, 1);
    // An empty sound changes its rate with no values to convert, and keeps its two channels.
    SoundPtr empty = StereoSound(44100, 2).ChangeSampleFreq(&stop, 8000);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->channels, 2);
    EXPECT_EQ(empty->sampleFreq, 8000);
    EXPECT_EQ(empty->GetValues(), 0);
}

TEST_F(SoundTest, GeneratorsConvertSecondsToSamples)
{
    MonoSound empty(44100, 2);
    int32_t b = 0, e = 0;
    SoundPtr silence = empty.InsertSilence(&stop, 1.0, b, e);
    // One second at 44100 gives 44101 values, one more than seconds times rate, and e moves to the
    // new end.
    EXPECT_EQ(silence->GetValues(), 44101);
    EXPECT_EQ(e, 44101);
    b = e = 0;
    EXPECT_EQ(empty.InsertSilence(&stop, 0.0, b, e)->GetValues(), 1);
    b = e = 0;
    // A line of zero seconds from 0 to 100 still has two values.
    EXPECT_EQ(empty.MakeLine(&stop, 0, 100, 0.0, false, b, e)->GetValues(), 2);

    // MakeSilence takes a count of values, not seconds: 10 zeros in each channel, whatever the
    // source held.
    SoundPtr ten = Stereo(Samples(100, 9), Samples(100, -9))->MakeSilence(&stop, 10);
    EXPECT_EQ(LeftOf(*ten), Samples(10, 0));
    EXPECT_EQ(RightOf(*ten), Samples(10, 0));

    // The heights reach the generator the other way round.
    b = e = 0;
    SoundPtr block = empty.MakeBlockTriangle(&stop, 1000, -1000, 0.001, 0.5, 0.01, 0, false, b, e);
    int32_t wb = 0, we = 0;
    // At 44100, 0.001 s becomes 44.1 samples and 0.01 s becomes 441.
    RefPtr<Wave> direct = RefPtr<Wave>(new Wave())->makeBlockTriangle(&stop, -1000, 1000, 44.1, 0.5, 441, 0, false, wb, we);
    EXPECT_EQ(LeftOf(*block), SamplesOf(direct.get()));
}

// A count of values past the longest wave is refused as such, not cut down to
// the longest and made: over a whole (or empty) wave a cut count would fit and
// ask for gigabytes, which above the hook's size fail as memory running out.
TEST_F(SoundTest, CountsPastTheLongestWaveAreRefusedNotCut)
{
    // 64 << 20 bytes is 64 MiB; a refusal must come before any allocation of that size.
    AllocationHook::FailAbove(size_t{64} << 20);
    const MonoSound empty(44100, 2);
    const auto two = Mono({1, 2});
    // One-element arrays: MakeMultiFrequency is given a single component.
    const double volume[] = {9000}, period[] = {0.01}, factorTime[] = {1}, factor[] = {1}, angle[] = {0};
    ExpectEachRefusedAsPastTheLongestWave({
        {"InsertSilence", [&](int32_t& b, int32_t& e) { return empty.InsertSilence(&stop, 1e9, b, e); }},
        {"MakeSilence", [&](int32_t&, int32_t&) { return two->MakeSilence(&stop, 3e9); }},
        {"MakeLine", [&](int32_t& b, int32_t& e) { return empty.MakeLine(&stop, 0, 9, 1e9, false, b, e); }},
        {"MakeBlockTriangle",
         [&](int32_t& b, int32_t& e) { return empty.MakeBlockTriangle(&stop, 9, -9, 0.01, 0.5, 1e9, 0, true, b, e); }},
        {"MakeNoise", [&](int32_t& b, int32_t& e) { return empty.MakeNoise(&stop, 9, 1e9, b, e); }},
        {"MakeMultiFrequency",
         [&](int32_t& b, int32_t& e) {
             return empty.MakeMultiFrequency(&stop, 1e9, 1, volume, period, factorTime, factor, angle, b, e);
         }},
        {"MakeSinus", [&](int32_t& b, int32_t& e) { return empty.MakeSinus(&stop, 9, -9, 1, 1e12, 0, b, e); }},
        {"RollIn", [&](int32_t& b, int32_t& e) { return two->RollIn(&stop, 1e9, 0, b, e); }},
        {"RollOut", [&](int32_t& b, int32_t& e) { return two->RollOut(&stop, 1, 1e9, 0, b, e); }},
        {"RollOutEnvelope",
         [&](int32_t& b, int32_t& e) { return two->RollOutEnvelope(&stop, *Mono({100}), 1.5e9, 1, 0, b, e); }},
        {"ResampleRange", [&](int32_t& b, int32_t& e) { return two->ResampleRange(&stop, 3e9, b, e); }},
        {"ChangeSampleFreq", [&](int32_t&, int32_t&) { return Mono({1, 2}, 1)->ChangeSampleFreq(&stop, 2147483647); }},
        {"MoveHorizontally", [&](int32_t& b, int32_t& e) { return empty.MoveHorizontally(&stop, 1e9, b, e); }},
    });
}

// A count of values that is no number (an infinite length times none) is
// refused as past every wave, not taken as none: a sine of no period made a
// wave of one value.
TEST_F(SoundTest, CountsThatAreNoNumberAreRefused)
{
    const MonoSound empty(44100, 2);
    const auto two = Mono({1, 2});
    // NaN times any rate is NaN, which each generator must refuse rather than read as zero.
    const double nan = std::nan("");
    ExpectEachRefusedAsPastTheLongestWave({
        {"MakeSinus", [&](int32_t& b, int32_t& e) { return empty.MakeSinus(&stop, 9, -9, 0, HUGE_VAL, 0, b, e); }},
        {"InsertSilence", [&](int32_t& b, int32_t& e) { return empty.InsertSilence(&stop, nan, b, e); }},
        {"MakeSilence", [&](int32_t&, int32_t&) { return two->MakeSilence(&stop, nan); }},
        {"MakeNoise", [&](int32_t& b, int32_t& e) { return empty.MakeNoise(&stop, 9, nan, b, e); }},
        {"ResampleRange", [&](int32_t& b, int32_t& e) { return two->ResampleRange(&stop, nan, b, e); }},
        {"RollOut", [&](int32_t& b, int32_t& e) { return two->RollOut(&stop, 1, nan, 0, b, e); }},
    });
}

// A fuzz target allows a shorter longest wave: what passes it is refused, in
// its own words, and what fits is made.
TEST_F(SoundTest, AShorterLongestWaveAllowedIsTheOneAsked)
{
    // Narrows the longest wave to 100 values for this test alone. The destructor restores
    // LongestWaveValues even when an ASSERT returns early.
    struct Allowed {
        Allowed() { AllowLongestWave(100); }
        ~Allowed() { AllowLongestWave(LongestWaveValues); }
    } allowed;
    const MonoSound empty(100, 2);
    int32_t b = 0, e = 0;
    // One second at a rate of 100 gives 101 values, one past the 100 allowed.
    EXPECT_FALSE(empty.InsertSilence(&stop, 1.0, b, e));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "The result would be longer than the longest wave, of 100 values.");
    stop = 0;
    b = e = 0;
    // 0.99 s at 100 gives 99 + 1 = 100 values, exactly the longest allowed.
    SoundPtr fits = empty.InsertSilence(&stop, 0.99, b, e);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->GetValues(), 100);
}

// What an operation hands its Wave operation: times in samples (whole where a
// length is wanted), the chosen entry and form, the factors per sample.
struct Conversion {
    const char* name;
    // The Sound call with its times in seconds; wave is the Wave call with those times already
    // converted at the test rate of 8000.
    std::function<SoundPtr(const Sound&, StopFlag*, const Sound& envelope)> sound;
    std::function<RefPtr<Wave>(const Wave&, StopFlag*, const Wave* envelope)> wave;
};

TEST_F(SoundTest, OperationsConvertTheirArgumentsForTheWaveOperation)
{
    const double volumes[] = {9000};
    const double periods[] = {0.0025};
    const double factorTimes[] = {0.01};
    const double factors[] = {0.25};
    const double angles[] = {0.5};
    // 0.0025 s at 8000 is 20 samples.
    const double periodSamples[] = {20};
    // A factor of 0.25 over 0.01 s, which is 80 samples at 8000, becomes its 80th root for each
    // sample.
    const double factorPerSample[] = {std::pow(0.25, 1.0 / 80)};
    // std::get picks each filter's kind out of the table's variant; a table entry of another kind
    // would throw std::bad_variant_access.
    auto res = [](int i) { return std::get<ResNotchFilter>(FilterTable[static_cast<size_t>(i)]); };
    auto resFreq = [](int i) { return std::get<ResNotchFreqEnvelopeFilter>(FilterTable[static_cast<size_t>(i)]); };
    auto resWidth = [](int i) { return std::get<ResNotchWidthEnvelopeFilter>(FilterTable[static_cast<size_t>(i)]); };
    auto resBoth = [](int i) { return std::get<ResNotchEnvelopesFilter>(FilterTable[static_cast<size_t>(i)]); };
    // Both envelopes get the same sound; the two constant flags decide which of the four filters
    // passed the Wave side has to match.
    auto resNotch = [&](const Sound& s, StopFlag* f, bool perConstant, bool widthConstant, double per,
                        const Sound* env) {
        return s.FilterResNotch(f, perConstant, widthConstant, per, 0.3, env, env, res(filterTableResonance),
                                resFreq(filterTableResonanceFreqEnvelope), resWidth(filterTableResonanceWidthEnvelope),
                                resBoth(filterTableResonanceEnvelopes), 50, 150);
    };
    // Shared by reference with the lambdas; each case that takes a range sets it to 50 and 150
    // first, as its Wave side does.
    int32_t b = 0, e = 0;
    // At 8000 per second: Rotate truncates 0.00126 s (10.08) to 10 whole samples, while BlockHold
    // and PeriodEcho keep 0.00101 s as 8.08. MakeSinus takes 0.001 s as 8, MakeMultiFrequency
    // takes 0.0126 s as 100, and RollIn takes 10. TempoPitch takes 0.0013 s as 10 and picks the
    // plain or crossfading form from its last argument. The resonance gets 8, a period of 0.00001
    // s (0.08) is raised to 1, and the envelope forms get the rate 8000.
    const Conversion cases[] = {
        {"Rotate by whole samples", [](const Sound& s, StopFlag* f, const Sound&) { return s.Rotate(f, 0.00126, 50, 150); },
         [](const Wave& w, StopFlag* f, const Wave*) { return w.rotate(f, 10, 50, 150); }},
        {"BlockHold by fractional samples", [](const Sound& s, StopFlag* f, const Sound&) { return s.BlockHold(f, 0.00101, 4, 50, 150); },
         [](const Wave& w, StopFlag* f, const Wave*) { return w.blockHold(f, 8.08, 4, 50, 150); }},
        {"MakeSinus period", [&](const Sound& s, StopFlag* f, const Sound&) { b = 50, e = 150; return s.MakeSinus(f, 5000, -5000, 0.001, 3.5, 0.25, b, e); },
         [](const Wave& w, StopFlag* f, const Wave*) { int32_t wb = 50, we = 150; return w.makeSinus(f, 5000, -5000, 8, 3.5, 0.25, wb, we); }},
        {"MakeMultiFrequency factor per sample", [&](const Sound& s, StopFlag* f, const Sound&) { b = 50, e = 150; return s.MakeMultiFrequency(f, 0.0126, 1, volumes, periods, factorTimes, factors, angles, b, e); },
         [&](const Wave& w, StopFlag* f, const Wave*) { int32_t wb = 50, we = 150; return w.multiFrequency(f, 100, 1, volumes, periodSamples, angles, factorPerSample, wb, we); }},
        {"PeriodEcho time", [&](const Sound& s, StopFlag* f, const Sound&) { b = 50, e = 150; return s.PeriodEcho(f, 0.00101, 0.5, 2, b, e); },
         [](const Wave& w, StopFlag* f, const Wave*) { int32_t wb = 50, we = 150; return w.periodEcho(f, 8.08, 0.5, 2, wb, we); }},
        {"RollIn length", [&](const Sound& s, StopFlag* f, const Sound&) { b = 50, e = 150; return s.RollIn(f, 0.00126, 3, b, e); },
         [](const Wave& w, StopFlag* f, const Wave*) { int32_t wb = 50, we = 150; return w.rollIn(f, 10, 3, wb, we); }},
        {"TempoPitch block and plain form", [&](const Sound& s, StopFlag* f, const Sound&) { b = 50, e = 150; return s.TempoPitch(f, 0.9, 0, 1.1, 1.2, 0.0013, 2, b, e); },
         [](const Wave& w, StopFlag* f, const Wave*) { int32_t wb = 50, we = 150; return w.timeStretchRange(f, 0.9, 0, 1.1, 1.2, 10, wb, we); }},
        {"TempoPitchWhole crossfading form", [](const Sound& s, StopFlag* f, const Sound&) { return s.TempoPitchWhole(f, 0.9, 0, 1.1, 1.2, 0.0013, 1); },
         [](const Wave& w, StopFlag* f, const Wave*) { return w.timeStretchCrossfade(f, 0.9, 0, 1.1, 1.2, 10); }},
        {"FilterResNotch constants", [&](const Sound& s, StopFlag* f, const Sound&) { return resNotch(s, f, true, true, 0.001, nullptr); },
         [](const Wave& w, StopFlag* f, const Wave*) { return w.resonance(f, 8, 0.3, 50, 150); }},
        {"FilterResNotch period below one sample", [&](const Sound& s, StopFlag* f, const Sound&) { return resNotch(s, f, true, true, 0.00001, nullptr); },
         [](const Wave& w, StopFlag* f, const Wave*) { return w.resonance(f, 1, 0.3, 50, 150); }},
        {"FilterResNotch period envelope", [&](const Sound& s, StopFlag* f, const Sound& env) { return resNotch(s, f, false, true, 0.001, &env); },
         [](const Wave& w, StopFlag* f, const Wave* env) { return w.resonanceFreqEnvelope(f, env, 0.3, 8000, 50, 150); }},
        {"FilterResNotch width envelope", [&](const Sound& s, StopFlag* f, const Sound& env) { return resNotch(s, f, true, false, 0.001, &env); },
         [](const Wave& w, StopFlag* f, const Wave* env) { return w.resonanceWidthEnvelope(f, 8, env, 50, 150); }},
        {"FilterResNotch both envelopes", [&](const Sound& s, StopFlag* f, const Sound& env) { return resNotch(s, f, false, false, 0.001, &env); },
         [](const Wave& w, StopFlag* f, const Wave* env) { return w.resonanceEnvelopes(f, env, env, 8000, 50, 150); }},
    };
    // The sine generators read SinusTable, which is made here only when no earlier test made it.
    if (!SinusTable)
        CreateSinusTable(&stop);
    auto sound = Mono(Ramp(300, 1), 8000);
    auto envelope = Mono(Ramp(30, 2), 8000);
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        SoundPtr viaSound = c.sound(*sound, &stop, *envelope);
        RefPtr<Wave> direct = c.wave(*sound->GetWave(), &stop, envelope->GetWave());
        // A set flag would mean one side gave up partway; both results must exist before their
        // samples are compared.
        ASSERT_EQ(stop, 0);
        ASSERT_TRUE(viaSound && direct);
        EXPECT_EQ(LeftOf(*viaSound), SamplesOf(direct.get()));
    }
}

TEST_F(SoundTest, DeletingOrExtractingNothingGivesAnEmptySoundOfTheSameFormat)
{
    auto stereo = Stereo({1, 2, 3}, {4, 5, 6}, 8000, 1);
    // Deleting 0 to 3 removes all three values, Extract(1, 1) takes none, and NewEmpty makes none;
    // each result keeps two channels, the rate and one byte per sample.
    for (SoundPtr empty : {stereo->DeleteRange(&stop, 0, 3), stereo->Extract(&stop, 1, 1), stereo->NewEmpty()}) {
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->channels, 2);
        EXPECT_EQ(empty->GetValues(), 0);
        EXPECT_EQ(empty->sampleFreq, 8000);
        EXPECT_EQ(empty->GetBytesPSample(), 1);
    }
}

TEST_F(SoundTest, MaxVolumeScalesBothChannelsByTheLargerPeak)
{
    // An all-zero range has no peak to scale by and stays zeros.
    SoundPtr silent = Mono(Samples(5, 0))->MaxVolumeFull(&stop, 0, 5);
    EXPECT_EQ(LeftOf(*silent), Samples(5, 0));

    auto stereo = Stereo({16000, 100}, {8000, -100});
    SoundPtr full = stereo->MaxVolumeFull(&stop, 0, 2);
    // The larger peak of both channels, 16000, sets one factor of 32767 / 16000 for both: 100
    // gives 204 (204.79 truncated), and 8000 gives 16383.
    EXPECT_EQ(LeftOf(*full), (Samples{32767, 204}));
    EXPECT_EQ(RightOf(*full), (Samples{16383, -204}));
    // MaxVolumeFull returns a new sound and leaves its source unchanged.
    EXPECT_EQ(LeftOf(*stereo), (Samples{16000, 100}));

    stereo->MaxVolume70InPlace(&stop, 0, 2);
    // Scaled in place to 0.7 · 32767 ≈ 22936.9 at the peak: 16000 becomes 22936, and 100 becomes
    // 143.
    EXPECT_EQ(LeftOf(*stereo), (Samples{22936, 143}));
}

TEST_F(SoundTest, MixLeftRightSwapsOrMixesTheChannels)
{
    auto stereo = Stereo({100, 200, 300}, {-100, -200, -300});
    // The factors run left to left, left to right, right to left, right to right, so (0, 1, 1, 0)
    // swaps the channels.
    SoundPtr swapped = stereo->MixLeftRight(&stop, 0, 1, 1, 0, 0, 3);
    EXPECT_EQ(LeftOf(*swapped), (Samples{-100, -200, -300}));
    EXPECT_EQ(RightOf(*swapped), (Samples{100, 200, 300}));
    // Halves of both into both over values 1 to 2: the middle value becomes 200/2 − 200/2 = 0 in
    // each channel, and the values outside the range stay as they were.
    SoundPtr part = stereo->MixLeftRight(&stop, 0.5, 0.5, 0.5, 0.5, 1, 2);
    EXPECT_EQ(LeftOf(*part), (Samples{100, 0, 300}));
    EXPECT_EQ(RightOf(*part), (Samples{-100, 0, -300}));
    EXPECT_EQ(StereoSound(8000, 2).MixLeftRight(&stop, 0, 1, 1, 0, 0, 0)->GetValues(), 0);
}

// One way only: a factor of one direction must not stand in for the other's.
TEST_F(SoundTest, MixLeftRightOneWayLeavesTheOtherChannel)
{
    // Left into right: −10 + 0.5 · 100 = 40, then 80 and 120, with the left unchanged. Right into
    // left: 100 + 0.5 · (−10) = 95, then 190 and 285, with the right unchanged.
    const struct {
        const char* name;
        double leftToLeft, leftToRight, rightToLeft, rightToRight;
        Samples left, right;
    } cases[] = {
        {"left into right", 1, 0.5, 0, 1, {100, 200, 300}, {40, 80, 120}},
        {"right into left", 1, 0, 0.5, 1, {95, 190, 285}, {-10, -20, -30}},
    };
    auto stereo = Stereo({100, 200, 300}, {-10, -20, -30});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundPtr mixed = stereo->MixLeftRight(&stop, c.leftToLeft, c.leftToRight, c.rightToLeft, c.rightToRight, 0, 3);
        ASSERT_TRUE(mixed);
        EXPECT_EQ(LeftOf(*mixed), c.left);
        EXPECT_EQ(RightOf(*mixed), c.right);
    }
}

TEST_F(SoundTest, MixingBringsTheOtherSoundToThisRateButStretchingDoesNot)
{
    auto slow = Mono(Samples(100, 1000), 22050);
    auto fast = Mono(Samples(400, 0), 44100);
    // The 100 values at 22050 are brought to 44100 before they are added, so about 199 of the 400
    // change.
    fast->MixAddAt(&stop, *slow, 0);
    const Samples mixed = LeftOf(*fast);
    const auto touched = std::count_if(mixed.begin(), mixed.end(), [](int16_t v) { return v != 0; });
    EXPECT_NEAR(touched, 199, 2);

    // MixStretch changes exactly as many values as the other sound has, 100, with no change of
    // rate.
    SoundPtr stretched = Mono(Samples(400, 0), 44100)->MixStretch(&stop, *slow, 0, 100);
    const Samples s = LeftOf(*stretched);
    EXPECT_EQ(std::count_if(s.begin(), s.end(), [](int16_t v) { return v != 0; }), 100);

    auto middle = Mono(Samples(11, 0));
    // With 0.5 and 0.5, the other sound's middle value lands at index 5, the middle of the 11.
    middle->MixAddAligned(&stop, *Mono({0, 0, 5, 0, 0}), 0.5, 0.5);
    EXPECT_EQ(LeftOf(*middle)[5], 5);
}

TEST_F(SoundTest, BalanceMakesAStereoSoundOfTheSameFormat)
{
    // Balance of a mono sound gives two channels and keeps the rate and the one byte per sample.
    SoundPtr placed = Mono(Ramp(500, 1), 22050, 1)->Balance(&stop, 0.5, true, true, false);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->channels, 2);
    EXPECT_EQ(placed->sampleFreq, 22050);
    EXPECT_EQ(placed->GetBytesPSample(), 1);
}

TEST_F(SoundTest, StereoMovesShareTheMarginsAndReturnTheRangeOfBothChannels)
{
    auto stereo = Stereo(Ramp(10, 1), Ramp(10, 2), 100);
    int32_t b = 2, e = 8;
    // At 100 per second, 0.1 s is 10 samples to the right and −0.1 s is 10 to the left.
    SoundPtr moved = stereo->MoveHorizontally(&stop, 0.1, -0.1, b, e);
    ASSERT_TRUE(moved);
    // Left 10 samples to the right, right 10 to the left: margins of 8 on both sides.
    int32_t lb = 2, le = 8, rb = 2, re = 8;
    RefPtr<Wave> left = stereo->GetWaveLeft()->moveHorizontally(&stop, 10, 8, 8, lb, le);
    RefPtr<Wave> right = stereo->GetWaveRight()->moveHorizontally(&stop, -10, 8, 8, rb, re);
    EXPECT_EQ(LeftOf(*moved), SamplesOf(left.get()));
    EXPECT_EQ(RightOf(*moved), SamplesOf(right.get()));
    EXPECT_EQ(b, rb); // the right channel's new begin ...
    EXPECT_EQ(e, le); // ... to the left channel's new end
    // The end is 8, plus the 10 moved, plus the 8 of margin: 26.
    EXPECT_EQ(e, 26);

    // Along an envelope each channel follows its own channel of the envelope.
    auto envelope = Stereo({-32768, 0, 32767}, {32767, 0, -32768}, 100);
    b = 2, e = 8;
    moved = stereo->MoveHorizontallyEnvelope(&stop, 0.03, -0.05, *envelope, b, e);
    ASSERT_TRUE(moved);
    int32_t growLeft = 0, growRight = 0;
    // The shared margins come from moveMargins over −5 to 5 samples (0.03 s is 3 and −0.05 s is −5
    // at 100 per second), and both channels are moved with them.
    stereo->GetWaveLeft()->moveMargins(&stop, -5, 5, 2, 8, growLeft, growRight);
    lb = 2, le = 8, rb = 2, re = 8;
    left = stereo->GetWaveLeft()->moveHorizontallyEnvelope(&stop, 3, envelope->GetWaveLeft(), growLeft, growRight,
                                                           lb, le);
    right = stereo->GetWaveRight()->moveHorizontallyEnvelope(&stop, -5, envelope->GetWaveRight(), growLeft,
                                                             growRight, rb, re);
    EXPECT_EQ(LeftOf(*moved), SamplesOf(left.get()));
    EXPECT_EQ(RightOf(*moved), SamplesOf(right.get()));
    // The range returned covers both channels: the smaller begin and the larger end.
    EXPECT_EQ(b, std::min(lb, rb));
    EXPECT_EQ(e, std::max(le, re));
}

// A sound to be mixed in that sets the caller's flag when its right channel is
// taken: the operation is stopped halfway through.
class StoppingSound : public StereoSound {
public:
    using StereoSound::StereoSound;
    // Sets the caller's flag, then hands the channel over as usual, so the operation finds a stop
    // partway through.
    RefPtr<Wave> GetRightWaveAtFreq(StopFlag* stop, int32_t freq, bool& isNew) const override
    {
        *stop = 1;
        return StereoSound::GetRightWaveAtFreq(stop, freq, isNew);
    }
};

TEST_F(SoundTest, AFlagSetInTheMiddleLeavesTheCallersSoundIntact)
{
    auto stereo = Stereo(Ramp(3000, 1), Ramp(3000, 2));
    StoppingSound other(WaveOf(Ramp(2000, 3)), WaveOf(Ramp(2000, 3)), 44100, 2);
    // Replace stops on the flag; the caller's sound and the other sound both keep every value.
    SoundPtr result = stereo->Replace(&stop, other, 10, 20);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(LeftOf(*stereo), Ramp(3000, 1));
    EXPECT_EQ(RightOf(*stereo), Ramp(3000, 2));
    EXPECT_EQ(LeftOf(other), Ramp(2000, 3));

    // Once set, nothing more is made.
    EXPECT_FALSE(stereo->Volume(&stop, 2.0, 0, 3000));
    int32_t b = 0, e = 10;
    EXPECT_FALSE(stereo->InsertSilence(&stop, 1.0, b, e));
}

TEST_F(SoundTest, AFailedAllocationGivesNoSoundAndKeepsTheOld)
{
    auto stereo = Stereo({1, 2, 3}, {4, 5, 6});
    // Reverse's allocation fails: no result, the flag is 1, one message is shown, and the source
    // keeps its values.
    AllocationHook::FailNext(1);
    EXPECT_FALSE(stereo->Reverse(&stop, 0, 3));
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(LeftOf(*stereo), (Samples{1, 2, 3}));
}

// Installs itself as the main window for its lifetime and keeps the sound and volume choice of the
// last PlaySound. The destructor puts back whatever was installed before.
class RecordingMainForm : public MainFormAccess {
public:
    RecordingMainForm() { previous = SetMainFormAccess(this); }
    ~RecordingMainForm() override { SetMainFormAccess(previous); }
    void PlaySound(const Sound& sound, bool maxVolume) override
    {
        played = &sound;
        atMax = maxVolume;
    }
    const Sound* played = nullptr;
    bool atMax = false;

private:
    MainFormAccess* previous;
};

TEST_F(SoundTest, PlayGoesThroughTheMainWindow)
{
    auto mono = Mono({1, 2});
    mono->Play(true); // nobody installed: nothing happens
    RecordingMainForm mainForm;
    mono->Play(true);
    EXPECT_EQ(mainForm.played, mono.get());
    EXPECT_TRUE(mainForm.atMax);
    // Status panels 99 and −1 give the same answer from the main window.
    EXPECT_EQ(MainForm().GetWaveStatusPanel(99), MainForm().GetWaveStatusPanel(-1));
}

TEST_F(SoundTest, TheFullVolumeCopyForPlayingHasAFlagOfItsOwn)
{
    auto mono = Mono({100, -50, 0});
    // Scaled by the peak of 100: 100 becomes 32767, and −50 becomes −16383 (−16383.5 truncated).
    SoundPtr copy = MaxVolumeCopyForPlaying(*mono, 0, 3);
    ASSERT_TRUE(copy);
    EXPECT_EQ(LeftOf(*copy), (Samples{32767, -16383, 0}));
    AllocationHook::FailNext(1);
    // With no caller's flag to set, a failed allocation simply gives no copy, and the source keeps
    // its values.
    EXPECT_FALSE(MaxVolumeCopyForPlaying(*mono, 0, 3));
    EXPECT_EQ(LeftOf(*mono), (Samples{100, -50, 0}));
}

} // namespace
