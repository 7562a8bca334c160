// Linked into every libFuzzer program: unless the command line names its own,
// an input that runs past FuzzSecondsPerInput (-timeout) or takes more than
// FuzzMegabytesPerInput (-rss_limit_mb, and -malloc_limit_mb for one
// allocation) is reported and stops the run. libFuzzer's own defaults wait
// twenty minutes and let a run take 2 GB, so a hang was never a finding and a
// run past the longest wave was let through.
#include "fuzz/FuzzLimits.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

bool Named(int argc, char** argv, const std::string& flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag.c_str(), flag.size()) == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // libFuzzer keeps the pointers for the whole run, and hands them on to
    // the workers it starts with -jobs or -fork.
    static std::vector<std::string> limits;
    static std::vector<char*> args;
    const std::string megabytes = std::to_string(FuzzMegabytesPerInput);
    const std::pair<std::string, std::string> defaults[] = {
        {"-timeout=", std::to_string(FuzzSecondsPerInput)},
        {"-rss_limit_mb=", megabytes},
        {"-malloc_limit_mb=", megabytes},
    };
    for (const auto& [flag, value] : defaults)
        if (!Named(*argc, *argv, flag))
            limits.push_back(flag + value);
    if (limits.empty())
        return 0;
    args.assign(*argv, *argv + *argc);
    for (std::string& limit : limits)
        args.insert(args.begin() + 1, limit.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}
