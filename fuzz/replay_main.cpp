// Replays a fuzz corpus as an ordinary test: every file of the folder goes
// through the target once; a crash, a sanitizer report, an input that takes
// more than FuzzSecondsPerInput (or the seconds given after the folder) of
// processor time, or one that takes more than FuzzMegabytesPerInput of memory
// fails the test. Processor time, not the clock's, so that a loaded machine
// fails nothing. Memory as libFuzzer counts it: the peak resident size after
// each input and, in a sanitized build, every single allocation as it is made,
// before a buffer too large for the machine is written.
#include "fuzz/FuzzLimits.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The sanitizers' allocation hook, present only in a sanitized build.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace {

// What the limit's handler reports; written before each input.
char CurrentInput[4096];

constexpr size_t MostBytes = size_t{FuzzMegabytesPerInput} << 20;

// Names the input and ends the run; safe in a signal handler and an allocation hook.
[[noreturn]] void Finding(const char* head, size_t length)
{
    (void)!write(2, head, length);
    (void)!write(2, CurrentInput, std::strlen(CurrentInput));
    (void)!write(2, "\n", 1);
    _exit(1);
}

void OnTooLong(int)
{
    const char head[] = "\nThis input ran past the time one input may take: ";
    Finding(head, sizeof head - 1);
}

void OnTooMuchMemory()
{
    const char head[] = "\nThis input took more memory than one input may take: ";
    Finding(head, sizeof head - 1);
}

void OnAllocation(const volatile void*, size_t bytes)
{
    if (bytes > MostBytes)
        OnTooMuchMemory();
}

// The sanitizers take a pair of hooks or none.
void OnFree(const volatile void*) {}

// The peak resident size of the process so far.
size_t PeakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

// Arms (or with 0 disarms) the limit on the process's processor time.
void Limit(unsigned seconds)
{
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(seconds);
    setitimer(ITIMER_PROF, &timer, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s corpus-folder [seconds-per-input]\n", argv[0]);
        return 2;
    }
    const unsigned seconds = argc == 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : FuzzSecondsPerInput;
    if (seconds == 0) {
        std::fprintf(stderr, "no seconds in %s\n", argv[2]);
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[1], ec)) {
        std::fprintf(stderr, "no corpus folder %s\n", argv[1]);
        return 1;
    }
    std::signal(SIGPROF, OnTooLong);
    if (__sanitizer_install_malloc_and_free_hooks)
        __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree);
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::snprintf(CurrentInput, sizeof CurrentInput, "%s", entry.path().c_str());
        Limit(seconds);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        Limit(0);
        if (PeakBytes() > MostBytes)
            OnTooMuchMemory();
        ++count;
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
