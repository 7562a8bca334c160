#include "shell/CommandLine.h"

#include "platform/MessageService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

struct TExtensionKind {
    const char* extension;
    CommandLineKind kind;
};

constexpr TExtensionKind Extensions[] = {
    {"qbp", CommandLineKind::Project}, {"qby", CommandLineKind::Players}, {"qbf", CommandLineKind::Factory},
    {"qbm", CommandLineKind::Music},   {"wav", CommandLineKind::Wave},
};

std::string FileNameComponent(const std::string& path)
{
    size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Why the file system cannot go through the folders of `path`, each in turn
// as given, naming the first that fails; empty when it can.
std::string FolderOnTheWayError(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    fs::path folder;
    for (const fs::path& component : path) {
        folder /= component;
        if (component == "." || component == "..")
            continue;
        std::error_code error;
        const fs::file_status status = fs::status(folder, error);
        if (status.type() == fs::file_type::not_found)
            return "The folder \"" + folder.string() + "\" does not exist.";
        if (error)
            return "The folder \"" + folder.string() + "\" cannot be opened: " + error.message() + ".";
        if (!fs::is_directory(status))
            return "\"" + folder.string() + "\" is not a folder.";
        // A folder that may not be gone through (no search permission) fails
        // the ".." after it: named here, not left to the whole name.
        if (!fs::is_directory(fs::status(folder / ".", error)))
            return "The folder \"" + folder.string() + "\" cannot be opened: " + error.message() + ".";
    }
    return {};
}

} // namespace

namespace {

// The extension of the file-name component in lower case; the whole
// component when it has no dot.
std::string LowerExtension(const std::string& component, size_t dot)
{
    std::string extension = dot == std::string::npos ? component : component.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

CommandLineKind CommandLineKindOf(const std::string& fileName)
{
    if (fileName.empty())
        return CommandLineKind::None;
    const std::string component = FileNameComponent(fileName);
    const size_t dot = component.rfind('.');
    // A name without a dot is refused even when it reads like an extension ("wav").
    if (dot == std::string::npos)
        return CommandLineKind::Invalid;
    const std::string extension = LowerExtension(component, dot);
    for (const TExtensionKind& entry : Extensions)
        if (extension == entry.extension)
            return entry.kind;
    return CommandLineKind::Invalid;
}

CommandLineKind ChooseCommandLineKind(const std::string& fileName)
{
    const CommandLineKind kind = CommandLineKindOf(fileName);
    if (kind != CommandLineKind::Invalid)
        return kind;
    const std::string component = FileNameComponent(fileName);
    const size_t dot = component.rfind('.');
    if (dot == std::string::npos)
        ShowMessage("Cannot read the file: \"" + fileName + "\" File has no extension", "File Error",
                    MsgIcon::Information);
    ShowMessage("Invalid extension \"" + LowerExtension(component, dot) + "\" used.", "File Error",
                MsgIcon::Information);
    return CommandLineKind::Invalid;
}

std::optional<std::string> CommandLineFilePath(const std::string& fileName)
{
    namespace fs = std::filesystem;
    if (fileName.empty())
        return fileName;
    // ".." follows the folder as the file system has it: after a linked folder
    // it leads into the link's parent, not back to where the name came from.
    // So the part up to the last ".." is resolved on the disk; the rest, the
    // file's own name among it, is kept as given, "." and doubled separators aside.
    fs::path resolved;
    fs::path rest;
    for (const fs::path& component : fs::path(fileName)) {
        rest /= component;
        if (component == "..") {
            resolved = resolved.empty() ? rest : resolved / rest;
            rest.clear();
        }
    }
    std::error_code error;
    if (resolved.empty()) {
        fs::path whole = fs::absolute(fileName, error);
        return (error ? fs::path(fileName) : whole).lexically_normal().string();
    }
    std::string reason = FolderOnTheWayError(resolved);
    fs::path canonical;
    if (reason.empty()) {
        canonical = fs::canonical(resolved, error);
        if (error)
            reason = error.message() + ".";
    }
    if (!reason.empty()) {
        ShowMessage("Cannot read the file: \"" + fileName + "\": " + reason, "File Error", MsgIcon::Information);
        return std::nullopt;
    }
    return (canonical / rest).lexically_normal().string();
}
