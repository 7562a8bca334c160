#include "wave/LongestWave.h"

#include "platform/MessageService.h"
#include "wave/ChannelThreads.h"

bool CountOfValues(double values, int32_t& count)
{
    count = 0;
    if (!(values >= 1))
        return true;
    // Truncated, anything below one more than the longest is the longest or less.
    if (!(values < static_cast<double>(LongestWaveValues) + 1.0))
        return false;
    count = static_cast<int32_t>(values);
    return true;
}

std::string LongerThanTheLongestWave()
{
    return "The result would be longer than the longest wave, of " + std::to_string(LongestWaveValues) +
           " values.";
}

void ShowLongerThanTheLongestWave()
{
    // A channel's thread leaves the message to the operation, which shows it once.
    if (MemoryMessageHold::CatchTooLong())
        return;
    ShowMessage(LongerThanTheLongestWave(), "Error", MsgIcon::Exclamation);
}
