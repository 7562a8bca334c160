/*
 * Installs itself as the message service for its lifetime and restores the one it replaced when
 * destroyed, so instances must end in reverse order of creation; each Show is logged with its
 * thread and answered from the script's front, or as the default would once the script is empty.
 */
#include "platform/RecordingMessageService.h"

RecordingMessageService::RecordingMessageService() : previous(SetMessageService(this)) {}

RecordingMessageService::~RecordingMessageService()
{
    SetMessageService(previous);
}

MsgAnswer RecordingMessageService::Show(const std::string& text, const std::string& caption, MsgIcon icon,
                                        MsgButtons buttons)
{
    shown.push_back({text, caption, icon, buttons, std::this_thread::get_id()});
    if (!script.empty()) {
        MsgAnswer answer = script.front();
        script.pop_front();
        return answer;
    }
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}
