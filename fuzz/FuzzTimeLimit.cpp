// Linked into every libFuzzer program: unless the command line names its own
// -timeout, an input that runs past FuzzSecondsPerInput is reported and
// stops the run. libFuzzer's own default waits twenty minutes, so a hang was
// never a finding.
#include "fuzz/FuzzTimeLimit.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-timeout=", 9) == 0)
            return 0;
    // libFuzzer keeps the pointers for the whole run, and hands them on to
    // the workers it starts with -jobs or -fork.
    static std::string limit = "-timeout=" + std::to_string(FuzzSecondsPerInput);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, limit.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}
