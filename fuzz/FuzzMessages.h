#pragma once
// The message service of every fuzz target and of the replay of its corpus.
// A message a reader gives for bad input is answered OK; an "Assertion
// failed" box is an internal check that the input broke while it was read,
// laid out or painted: a finding, which stops the run with the box's text.
#include "platform/MessageService.h"

#include <cstdio>
#include <cstdlib>
#include <string>

class FuzzMessages : public MessageService {
public:
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgIcon, MsgButtons) override
    {
        if (caption == "Assertion failed") {
            std::fprintf(stderr, "Assertion failed: %s\n", text.c_str());
            std::abort();
        }
        return MsgAnswer::Ok;
    }
};

// Installs the service once for the whole run.
inline void InstallFuzzMessages()
{
    static FuzzMessages messages;
    static const bool installed = (SetMessageService(&messages), true);
    (void)installed;
}
