#pragma once
// How long one input may take before it is a finding, as a crash is: a file
// that keeps the reader, the layout or the painter busy this long would hang
// the program for its user. The fuzzers run a release build; the replay of a
// corpus runs in the slower sanitized debug build, beside other tests.
constexpr unsigned FuzzSecondsPerInput = 5;
constexpr unsigned ReplaySecondsPerInput = 10;
