/*
 * Keeps the process-wide message service in one slot whose fallback prints each message to
 * standard error; Messages, SetMessageService and ShowMessage all go through that slot.
 */
#include "platform/MessageService.h"

#include "platform/ServiceSlot.h"

#include <cstdio>

namespace {

class StderrMessageService : public MessageService {
public:
    MsgAnswer Show(const std::string& text, const std::string& caption, MsgIcon, MsgButtons buttons) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        // Answers without asking: Ok for the two OK layouts, Yes for every question layout,
        // YesNoDefaultNo included.
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
    }
};

StderrMessageService messageFallback;
ServiceSlot<MessageService> messageSlot(messageFallback);

} // namespace

MessageService& Messages()
{
    return messageSlot.Get();
}

MessageService* SetMessageService(MessageService* service)
{
    return messageSlot.Set(service);
}

void ShowMessage(const std::string& text, const std::string& caption, MsgIcon icon)
{
    Messages().Show(text, caption, icon, MsgButtons::Ok);
}
