#pragma once
#include <cstdint>
#include <string>

// The largest sample frequency a sound can have: its rate is held in 32 signed
// bits. The .wav reader and every factory input that gives a rate refuse a
// larger one, in the same words.
constexpr int32_t LargestSampleFreq = INT32_MAX;

// Whether a rate in Hz, as a file or an input gives it, passes the largest
// once it is truncated to whole Hz.
inline bool PassesLargestSampleFreq(double hz)
{
    return hz >= static_cast<double>(LargestSampleFreq) + 1.0;
}

// What is said of such a rate, after the words that name it ("The sample
// frequency", "Input \"Sample Frequency\"").
inline std::string SampleFreqPastLargest(const std::string& named)
{
    return named + " must be below " + std::to_string(int64_t{LargestSampleFreq} + 1) + ".";
}
