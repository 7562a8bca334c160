#include "support/UpperVectorState.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))

#include <cpuid.h>

#include <cstdint>

namespace {

// XGETBV with ECX=1 tells which state components are in use; bit 2 is the
// upper halves of the 256-bit registers.
bool CanAskInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX))
        return false;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d))
        return false;
    return (a & (1u << 2)) != 0;
}

} // namespace

std::optional<bool> UpperVectorStateInUse()
{
    static const bool can = CanAskInUse();
    if (!can)
        return std::nullopt;
    uint32_t low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;
}

void DirtyUpperVectorState()
{
    if (UpperVectorStateInUse().has_value())
        asm volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}

#else

std::optional<bool> UpperVectorStateInUse()
{
    return std::nullopt;
}

void DirtyUpperVectorState() {}

#endif
