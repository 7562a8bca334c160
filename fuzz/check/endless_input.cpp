// A target that never finishes its input: its replay must stop it and fail,
// naming the input, or a hang in a real target would pass as a slow test.
#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t)
{
    std::atomic<bool> forever{true};
    while (forever.load(std::memory_order_relaxed)) {
    }
    return 0;
}
