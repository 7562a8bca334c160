/*
 * Builds the text of each standard message and shows it through ShowMessage with a fixed caption
 * and icon, so callers pass only the part that varies. Directory, window and file names are
 * wrapped in double quotes. CreateDirectoryText is static so the same wording can be had without a
 * box. Assertion failures are handed on to the global ShowAssertionFailed.
 */
#include "foundation/GuiMessages.h"

#include "foundation/StopReason.h"
#include "platform/Assertions.h"
#include "platform/MessageService.h"

namespace {
// The double quote wrapped around names in the texts.
const std::string dq = "\"";
}

void TGuiMessages::ErrorNotEnoughMemory() const
{
    // Uses the information icon, unlike the stop icon of the other system error.
    ShowMessage(NotEnoughMemoryText, "System Error", MsgIcon::Information);
}

void TGuiMessages::ErrorCreateSinus() const
{
    ShowMessage("Could not create sinus.", "System Error", MsgIcon::Stop);
}

void TGuiMessages::ErrorCreateDirectory(const std::string& directory) const
{
    ShowMessage(CreateDirectoryText(directory), "Error", MsgIcon::Exclamation);
}

std::string TGuiMessages::CreateDirectoryText(const std::string& directory)
{
    return "Could not create directory " + dq + directory + dq + ". Play and Record disabled";
}

void TGuiMessages::ErrorWindowNameExists(const std::string& windowName) const
{
    ShowMessage("A window with name " + dq + windowName + dq + " already exists.", "Error", MsgIcon::Information);
}

void TGuiMessages::ErrorProjectWindowNameExists(const std::string& windowName, const std::string& fileName) const
{
    ShowMessage("When opening file " + dq + fileName + dq + " from project, a window with name " + dq + windowName +
                    dq + " already exists",
                "Error", MsgIcon::Information);
}

void TGuiMessages::ShowFileError(const std::string& text) const
{
    ShowMessage(text, "File Error", MsgIcon::Stop);
}

void TGuiMessages::ShowInputErrorIn(const std::string& fieldLabel, const std::string& text) const
{
    // Example: field label Name and text Too long show "In Name: Too long" under the caption Input
    // Error.
    ShowMessage("In " + fieldLabel + ": " + text, "Input Error", MsgIcon::Information);
}

void TGuiMessages::ShowInputError(const std::string& text) const
{
    ShowMessage(text, "Input Error", MsgIcon::Information);
}

void TGuiMessages::ErrorFieldEmpty(const std::string& fieldLabel) const
{
    ShowMessage("In " + fieldLabel + ": Field should not be empty.", "Input Error", MsgIcon::Information);
}

// The leading :: calls the global function rather than this member, which would recurse.
void TGuiMessages::ShowAssertionFailed(const std::string& condition, const std::string& sourceFile, int line) const
{
    ::ShowAssertionFailed(condition, sourceFile, line);
}
