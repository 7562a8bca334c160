// A target that takes more memory than one input may: its replay must stop it
// and fail, naming the input, or a run that takes the machine's memory would
// pass as a test.
#include "fuzz/FuzzLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Where the block is kept, so that it is really had and written.
char* volatile Kept = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t)
{
    const size_t bytes = (size_t{FuzzMegabytesPerInput} + 64) << 20;
    Kept = static_cast<char*>(std::malloc(bytes));
    if (Kept != nullptr)
        std::memset(Kept, 1, bytes);
    std::free(Kept);
    Kept = nullptr;
    return 0;
}
