#pragma once
// How long one input may take before it is a finding, as a crash is: a file
// that keeps the reader, the layout or the painter busy this long would hang
// the program for its user. The slowest input of any corpus takes well under
// a second.
constexpr unsigned FuzzSecondsPerInput = 5;
