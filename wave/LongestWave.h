#pragma once
#include <cstdint>
#include <string>

// The longest wave the engine holds: its values are counted in 32 bits.
constexpr int32_t LongestWaveValues = INT32_MAX;

// The longest wave an operation may be asked for: LongestWaveValues, or fewer
// where a fuzz target keeps what a file may ask for small. Requests are
// checked against it before they take memory; the engine's own sizes stay
// bounded by LongestWaveValues, so a request that slips past every check
// still shows as the memory it takes.
int32_t LongestWaveAllowed();
void AllowLongestWave(int32_t values);

// Whether a wave of this many values, reckoned in floating point so that
// nothing saturates or wraps on the way, can be asked for.
bool FitsLongestWave(double values);

// The values a count reckoned in floating point makes, truncated toward zero;
// none for a count below zero. False when they would pass the longest wave,
// or the count is NaN: such a count is refused, never cut down to one that fits.
bool CountOfValues(double values, int32_t& count);

// What the user is told when a result would pass the longest wave: that, and
// not that memory ran out or that a shorter result was made.
std::string LongerThanTheLongestWave();
void ShowLongerThanTheLongestWave();
