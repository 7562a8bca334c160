#pragma once
#include <cstddef>

// Lets tests make sample-buffer allocations fail on purpose: FailNext(n) makes
// the next n allocations that ask ShouldFail() fail; FailAfter(k, n) lets k of
// them succeed first, so that a later step of a command fails after an
// earlier one has succeeded. FailNextHere(n) fails the next n allocations of
// the calling thread alone, whatever other threads allocate meanwhile.
// FailAbove(bytes) fails every allocation larger than bytes until Reset, as
// when memory runs out: the fuzz targets keep their sounds small with it.
namespace AllocationHook {

void FailNext(int count = 1);
void FailAfter(int succeeding, int count = 1);
void FailNextHere(int count = 1);
void FailAbove(std::size_t bytes);
void Reset();
// Consumes one armed failure; true when this allocation, of bytes, must fail.
bool ShouldFail(std::size_t bytes = 0);

} // namespace AllocationHook
