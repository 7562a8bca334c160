#include "wave/LongestWave.h"

#include "platform/MessageService.h"
#include "wave/ChannelThreads.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<int32_t> longestAllowed{LongestWaveValues};

} // namespace

int32_t LongestWaveAllowed()
{
    return longestAllowed.load(std::memory_order_relaxed);
}

void AllowLongestWave(int32_t values)
{
    longestAllowed.store(values, std::memory_order_relaxed);
}

bool FitsLongestWave(double values)
{
    return values <= static_cast<double>(LongestWaveAllowed());
}

bool CountOfValues(double values, int32_t& count)
{
    count = 0;
    // A NaN comes of an infinite length times none; taken as no values, it
    // made a wave of one value where none could be reckoned.
    if (std::isnan(values))
        return false;
    if (!(values >= 1))
        return true;
    // Truncated, anything below one more than the longest is the longest or less.
    if (!(values < static_cast<double>(LongestWaveAllowed()) + 1.0))
        return false;
    count = static_cast<int32_t>(values);
    return true;
}

std::string LongerThanTheLongestWave()
{
    return "The result would be longer than the longest wave, of " + std::to_string(LongestWaveAllowed()) +
           " values.";
}

void ShowLongerThanTheLongestWave()
{
    // A channel's thread leaves the message to the operation, which shows it once.
    if (MemoryMessageHold::CatchTooLong())
        return;
    ShowMessage(LongerThanTheLongestWave(), "Error", MsgIcon::Exclamation);
}
