#pragma once
// What one input may take before it is a finding, as a crash is: a file that
// keeps the reader, the layout, the painter or a factory run busy this long,
// or makes it take this much memory, would hang the program for its user or
// take the machine's memory. The slowest input of any corpus takes well under
// a second, and none more than a few megabytes.
constexpr unsigned FuzzSecondsPerInput = 5;
constexpr unsigned FuzzMegabytesPerInput = 1024;
