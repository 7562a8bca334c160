// Replays a fuzz corpus as an ordinary test: every file of the folder goes
// through the target once; a crash, a sanitizer report or an input that takes
// more than FuzzSecondsPerInput (or the seconds given after the folder) of
// processor time fails the test. Processor time, not the clock's, so that a
// loaded machine fails nothing.
#include "fuzz/FuzzTimeLimit.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// What the limit's handler reports; written before each input.
char CurrentInput[4096];

void OnTooLong(int)
{
    const char head[] = "\nThis input ran past the time one input may take: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, CurrentInput, std::strlen(CurrentInput));
    (void)!write(2, "\n", 1);
    _exit(1);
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
        ++count;
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
