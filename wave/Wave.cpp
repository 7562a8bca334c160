/*
 * Builds, frees and copies Waves and hands out their sample buffers. NewWave and NewWaveCopy check
 * the stop flag, construct without throwing, then check the flag again, because a constructor that
 * cannot get samples sets it. Buffers come from AllocSamples and go back through
 * SampleMemoryRelease.
 */
#include "wave/Wave.h"

#include "platform/AllocationHook.h"
#include "platform/PageMemory.h"
#include "wave/ChannelThreads.h"
#include "wave/LongestWave.h"
#include "wave/WaveLoops.h"

#include <cstring>
#include <new>

Wave::Wave() = default;

Wave::Wave(StopFlag* stop, int32_t n)
{
    if (n == 0)
        return;
    data = AllocSamples(n);
    // On failure values stays 0, so the destructor frees nothing and the Wave reads as empty.
    if (!AllocationSucceeded(data)) {
        SetStopped(stop);
        return;
    }
    values = n;
}

// A null buffer or n <= 0 gives values 0 and drops the buffer: a null buffer with n 5 makes an
// empty Wave.
Wave::Wave(SampleBuffer buffer, int32_t n) : data(std::move(buffer)), values(data && n > 0 ? n : 0)
{
    if (values == 0)
        data.reset();
}

Wave::Wave(StopFlag* stop, const Wave& source)
{
    if (source.values < 1)
        return;
    data = AllocSamples(source.values);
    if (!AllocationSucceeded(data)) {
        SetStopped(stop);
        return;
    }
    values = source.values;
    // copyRange may stop early when the flag is set; NewWaveCopy then throws the partial copy
    // away.
    copyRange(stop, source, 0, source.values, 0);
}

Wave::~Wave()
{
    if (values > 0)
        FreeSamples(data);
}

void Wave::DeleteThis()
{
    delete this;
}

bool Wave::detach(StopFlag* stop, RefPtr<Wave>& wave)
{
    // A null Wave or one with a single holder needs no copy.
    if (!wave || wave->GetCount() <= 1)
        return true;
    if (IsStopped(stop))
        return false;
    RefPtr<Wave> copy = NewWaveCopy(stop, wave.get());
    // On false the caller's RefPtr still points at the shared Wave.
    if (!copy || IsStopped(stop))
        return false;
    wave = std::move(copy);
    return true;
}

RefPtr<Wave> RefuseLongerThanTheLongestWave(StopFlag* stop)
{
    // Testing the flag first keeps the message to one per run.
    if (IsStopped(stop))
        return {};
    ShowLongerThanTheLongestWave();
    SetStopped(stop);
    return {};
}

bool CountOfValuesOrRefuse(StopFlag* stop, double values, int32_t& count)
{
    if (CountOfValues(values, count))
        return true;
    RefuseLongerThanTheLongestWave(stop);
    return false;
}

RefPtr<Wave> NewWave(StopFlag* stop, int32_t n)
{
    if (IsStopped(stop))
        return {};
    // The size the operations ask for when their result would pass the longest wave.
    if (n < 0)
        return RefuseLongerThanTheLongestWave(stop);
    RefPtr<Wave> wave(new (std::nothrow) Wave(stop, n));
    if (!wave) {
        SetStopped(stop);
        return {};
    }
    // Catches a failed sample allocation inside the constructor; the RefPtr releases that empty
    // Wave.
    if (IsStopped(stop))
        return {};
    return wave;
}

RefPtr<Wave> NewWaveCopy(StopFlag* stop, const Wave* source)
{
    if (IsStopped(stop) || source == nullptr)
        return {};
    RefPtr<Wave> wave(new (std::nothrow) Wave(stop, *source));
    if (!wave) {
        SetStopped(stop);
        return {};
    }
    if (IsStopped(stop))
        return {};
    return wave;
}

SampleBuffer AllocSamples(int32_t n)
{
    // Negative n is refused before it is cast to size_t.
    if (n < 0 || AllocationHook::ShouldFail(static_cast<size_t>(n) * sizeof(int16_t)))
        return {};
    // Large results come in huge pages: see PageMemory.h.
    return SampleBuffer(static_cast<int16_t*>(PageMemory::Allocate(static_cast<size_t>(n) * sizeof(int16_t))));
}

void SampleMemoryRelease::operator()(int16_t* samples) const
{
    PageMemory::Free(samples);
}

void FreeSamples(SampleBuffer& buffer)
{
    buffer.reset();
}

bool AllocationSucceeded(const SampleBuffer& buffer)
{
    if (buffer)
        return true;
    ShowMemoryMessage();
    return false;
}
