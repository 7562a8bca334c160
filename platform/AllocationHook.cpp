/*
 * Decides for each allocation whether a test asked it to fail. It checks a size limit first, then
 * the calling thread's count, then a shared count of failures that may wait behind a count of
 * successes.
 */
#include "platform/AllocationHook.h"

#include <atomic>
#include <limits>

namespace {
std::atomic<int> passing{0};
std::atomic<int> armed{0};
thread_local int armedHere = 0;
std::atomic<std::size_t> most{std::numeric_limits<std::size_t>::max()};

// Takes one from counter when it is above 0.
bool TakeOne(std::atomic<int>& counter)
{
    int current = counter.load();
    while (current > 0) {
        if (counter.compare_exchange_weak(current, current - 1))
            return true;
    }
    return false;
}
} // namespace

namespace AllocationHook {

void FailNext(int count)
{
    FailAfter(0, count);
}

void FailAfter(int succeeding, int count)
{
    // Clearing armed first makes a concurrent ShouldFail see nothing armed while passing changes.
    armed.store(0);
    passing.store(succeeding);
    armed.store(count);
}

void FailNextHere(int count)
{
    armedHere = count;
}

void FailAbove(std::size_t bytes)
{
    most.store(bytes);
}

void Reset()
{
    most.store(std::numeric_limits<std::size_t>::max());
    armedHere = 0;
    armed.store(0);
    passing.store(0);
}

bool ShouldFail(std::size_t bytes)
{
    if (bytes > most.load())
        return true;
    if (armedHere > 0) {
        --armedHere;
        return true;
    }
    if (armed.load() == 0)
        return false;
    // Passes are spent only while failures are armed: FailAfter(2, 1) passes two calls, fails the
    // third and passes the fourth.
    if (TakeOne(passing))
        return false;
    return TakeOne(armed);
}

} // namespace AllocationHook
