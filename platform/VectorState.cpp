#include "platform/VectorState.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace {

// The instruction exists only on processors with the wide registers. Asked
// while the program's constructors run, so the feature bits are read first.
const bool HasWideVectors = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();

// Built for the wide registers, so the compiler knows what the clearing
// leaves behind and keeps nothing of its own in their upper halves.
__attribute__((target("avx"))) void ZeroUpperHalves()
{
    _mm256_zeroupper();
}

} // namespace

void ClearUpperVectorState()
{
    if (HasWideVectors)
        ZeroUpperHalves();
}

#else

void ClearUpperVectorState() {}

#endif
