/*
 * These functions turn an input's number into a 32-bit whole number for a sample frequency or a
 * count. When the number cannot be used, they write an error that names the input.
 */
#include "factory/nodes/InputNumbers.h"

#include "platform/SampleConvert.h"
#include "wave/LargestSampleFreq.h"

#include <cmath>

namespace {

std::string InputNamed(const std::string& name)
{
    return "Input \"" + name + "\"";
}

} // namespace

bool SampleFreqFromInput(const std::string& name, double hz, int32_t& freq, std::string& error)
{
    // The largest-frequency check comes before ToInt32, so a huge value is refused in words rather
    // than converted.
    if (PassesLargestSampleFreq(hz)) {
        error = SampleFreqPastLargest(InputNamed(name));
        return false;
    }
    freq = ToInt32(hz);
    // This test comes after truncation, so 0.7 Hz becomes 0 and is refused.
    if (freq <= 0) {
        error = InputNamed(name) + " must be greater than 0.";
        return false;
    }
    return true;
}

bool CountFromInput(const std::string& name, double value, int32_t& count, std::string& error)
{
    // Truncated, a NaN would count as none.
    if (std::isnan(value)) {
        error = InputNamed(name) + " is not a number.";
        return false;
    }
    // 2147483648 is exact as a double, so 2147483647.9 passes and truncates to INT32_MAX.
    if (value >= static_cast<double>(INT32_MAX) + 1.0) {
        error = InputNamed(name) + " must be at most " + std::to_string(INT32_MAX) + ".";
        return false;
    }
    count = ToInt32(value);
    return true;
}
