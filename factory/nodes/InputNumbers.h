#pragma once
#include <cstdint>
#include <string>

// Whole numbers that a node's inputs give where a count or a rate is needed:
// truncated toward zero, as every whole number of a factory is, and refused
// with the input's name where 32 bits cannot hold them, never cut down to a
// number that fits.

// A sample frequency in whole Hz: above 0 and not past the largest a sound can
// have, which the .wav reader refuses in the same words.
bool SampleFreqFromInput(const std::string& name, double hz, int32_t& freq, std::string& error);

// A count of passes, echoes, steps, blocks or levels. One that is no number,
// or one past the largest int, is refused; one below zero is passed on, for the function to take as it
// takes any count below one.
bool CountFromInput(const std::string& name, double value, int32_t& count, std::string& error);
