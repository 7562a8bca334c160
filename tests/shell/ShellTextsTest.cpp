#include "foundation/BusyCursor.h"
#include "platform/RecordingMessageService.h"
#include "shell/CommandLine.h"
#include "support/TempFolder.h"
#include "wave/window/ChildTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

TEST(ChildTexts, CaptionFromNameAndFile)
{
    EXPECT_EQ(ChildCaption("Wave 1", "/home/a.wav"), "Wave 1 - /home/a.wav");
    EXPECT_EQ(ChildCaption("", "/home/a.wav"), "/home/a.wav");
    EXPECT_EQ(ChildCaption("Wave 1", ""), "Wave 1");
    EXPECT_EQ(ChildCaption("", ""), "");
}

TEST(ChildTexts, SaveQuestion)
{
    EXPECT_EQ(SaveQuestion(1, "Wave 1", ""), "Do you want to save the Wave with name \"Wave 1\" to a new file?");
    EXPECT_EQ(SaveQuestion(4, "", "/x/p.qby"),
              "Do you want to save the Player Set without name to current file \"/x/p.qby\"?");
    EXPECT_EQ(SaveQuestion(2, "", ""), "Do you want to save the Music without name to a new file?");
    EXPECT_EQ(SaveQuestion(3, "F", ""), "Do you want to save the Factory with name \"F\" to a new file?");
    EXPECT_EQ(SaveQuestion(9, "", ""), "Do you want to save the Unknown Object without name to a new file?");
    EXPECT_EQ(SaveQuestion(0, "", ""), "Do you want to save the Unknown Object without name to a new file?");
    EXPECT_STREQ(SaveQuestionCaption, "You have unsaved changes");
}

TEST(CommandLine, ExtensionChoosesTheKind)
{
    struct Case {
        const char* file;
        CommandLineKind kind;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"", CommandLineKind::None, {}},
        {"x.QBF", CommandLineKind::Factory, {}},
        {"x.wav", CommandLineKind::Wave, {}},
        {"SONG.QBM", CommandLineKind::Music, {}},
        {"p.qbp", CommandLineKind::Project, {}},
        {"s.Qby", CommandLineKind::Players, {}},
        {"/tmp/a.b/x.wav", CommandLineKind::Wave, {}},
        {"x.txt", CommandLineKind::Invalid, {"Invalid extension \"txt\" used."}},
        // Several dots: the extension is what follows the last one.
        {"take.2.wav", CommandLineKind::Wave, {}},
        {"interview.final.WAV", CommandLineKind::Wave, {}},
        {"my.song.qbm", CommandLineKind::Music, {}},
        {"/home/a.b/mix.v1.2.Qbp", CommandLineKind::Project, {}},
        {"take.wav.txt", CommandLineKind::Invalid, {"Invalid extension \"txt\" used."}},
        {"readme", CommandLineKind::Invalid,
         {"Cannot read the file: \"readme\" File has no extension", "Invalid extension \"readme\" used."}},
        {"/tmp/a.b/README", CommandLineKind::Invalid,
         {"Cannot read the file: \"/tmp/a.b/README\" File has no extension", "Invalid extension \"readme\" used."}},
        {"/home/a.b/take", CommandLineKind::Invalid,
         {"Cannot read the file: \"/home/a.b/take\" File has no extension", "Invalid extension \"take\" used."}},
        {"wav", CommandLineKind::Invalid,
         {"Cannot read the file: \"wav\" File has no extension", "Invalid extension \"wav\" used."}},
    };
    for (const Case& c : cases) {
        RecordingMessageService messages;
        // Looked at before the main window shows: the kind alone, quietly.
        EXPECT_EQ(CommandLineKindOf(c.file), c.kind) << c.file;
        EXPECT_EQ(messages.Count(), 0u) << c.file;
        EXPECT_EQ(ChooseCommandLineKind(c.file), c.kind) << c.file;
        std::vector<std::string> texts;
        for (const auto& shown : messages.All()) {
            texts.push_back(shown.text);
            EXPECT_EQ(shown.caption, "File Error");
            EXPECT_EQ(shown.icon, MsgIcon::Information);
        }
        EXPECT_EQ(texts, c.messages) << c.file;
    }
}

namespace {

struct CountingHost : TBusyCursorHost {
    void ShowBusy() override { ++busy; }
    void ShowNormal() override { ++normal; }
    int busy = 0;
    int normal = 0;
};

} // namespace

TEST(BusyCursor, NestsAndEndsWithTheNormalCursor)
{
    CountingHost host;
    TBusyCursor cursor(&host);
    {
        TBusyGuard outer(cursor);
        {
            TBusyGuard inner(cursor);
            EXPECT_EQ(cursor.Depth(), 2);
        }
        EXPECT_TRUE(cursor.IsBusy());
        EXPECT_EQ(host.normal, 0);
    }
    EXPECT_FALSE(cursor.IsBusy());
    EXPECT_EQ(host.busy, 1);
    EXPECT_EQ(host.normal, 1);
    cursor.EndBusy(); // unmatched: nothing happens
    EXPECT_EQ(host.normal, 1);
    EXPECT_EQ(cursor.Depth(), 0);
}

// Only ".." needs the disk: the folders it goes through are made here, the
// other names are taken by their text alone.
TEST(CommandLine, TheFileIsTakenByItsPlainPath)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path base = fs::weakly_canonical(folder.Path());
    fs::create_directories(base / "y");
    fs::create_directories(base / "a.b");
    const std::pair<std::string, std::string> cases[] = {
        {"/x/a.b/./take.2.wav", "/x/a.b/take.2.wav"},
        {(base / "y/../a.b/x.wav").string(), (base / "a.b/x.wav").string()},
        {base.string() + "//a.b/./../a.b/song.qbm", (base / "a.b/song.qbm").string()},
        {"/x/a.b/p.qbp", "/x/a.b/p.qbp"},
        {"", ""},
        {"a.b/./take.2.wav", (fs::current_path() / "a.b/take.2.wav").string()},
    };
    RecordingMessageService messages;
    for (const auto& [given, taken] : cases)
        EXPECT_EQ(CommandLineFilePath(given), taken) << given;
    EXPECT_EQ(messages.Count(), 0u);
}

// ".." after a linked folder leads where the shell goes: into the parent of the
// folder linked to. The file's own name is kept, a link among it too.
TEST(CommandLine, DotDotAfterALinkedFolderNamesTheFileTheShellOpens)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path base = fs::weakly_canonical(folder.Path());
    fs::create_directories(base / "real/deep");
    fs::create_directories(base / "here");
    fs::create_directory_symlink(base / "real/deep", base / "here/link");
    WriteWholeFile((base / "real/song.qbm").string(), "x");
    WriteWholeFile((base / "here/song.qbm").string(), "y");
    fs::create_symlink("song.qbm", base / "real/alias.qbm");

    const std::pair<std::string, fs::path> cases[] = {
        {"here/link/../song.qbm", base / "real/song.qbm"},
        {"here//link/./../alias.qbm", base / "real/alias.qbm"},
        {"here/link/../../here/song.qbm", base / "here/song.qbm"},
        {"here/./link//deep.qbm", base / "here/link/deep.qbm"},
        {"here/link/../new/take.wav", base / "real/new/take.wav"},
    };
    for (const auto& [given, taken] : cases) {
        const std::string path = CommandLineFilePath((base / given).string()).value_or("(refused)");
        EXPECT_EQ(path, taken.string()) << given;
        // The same file as the shell's.
        if (fs::exists(taken)) {
            EXPECT_EQ(ReadWholeFile(path), ReadWholeFile((base / given).string())) << given;
        }
    }
}

// A folder before ".." that the file system cannot go through refuses the
// name, as the shell does, though the file named exists beside it: one File
// Error names the name as given and the first folder that fails, for a name
// relative to the current folder as for a whole one.
TEST(CommandLine, AFolderThatCannotBePassedBeforeDotDotRefusesTheName)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path base = fs::weakly_canonical(folder.Path());
    fs::create_directories(base / "real");
    fs::create_directory_symlink(base / "real", base / "link");
    fs::create_directory_symlink(base / "gone", base / "dangling");
    WriteWholeFile((base / "song.qbm").string(), "x");
    WriteWholeFile((base / "file.qbm").string(), "y");

    const struct {
        const char* given;
        const char* refused; // the folder that fails
        bool missing;        // else it is no folder
    } cases[] = {
        {"missing/../song.qbm", "missing", true},
        {"file.qbm/../song.qbm", "file.qbm", false},
        {"dangling/../song.qbm", "dangling", true},
        {"real/missing/deeper/../../song.qbm", "real/missing", true},
        {"link/./missing/../../song.qbm", "link/./missing", true},
        {"real/../file.qbm/../song.qbm", "real/../file.qbm", false},
    };
    for (const fs::path& from : {base, fs::relative(base)}) {
        for (const auto& c : cases) {
            const std::string name = (from / c.given).string();
            const std::string refused = (from / c.refused).string();
            const std::string reason =
                c.missing ? "The folder \"" + refused + "\" does not exist." : "\"" + refused + "\" is not a folder.";
            RecordingMessageService messages;
            EXPECT_EQ(CommandLineFilePath(name), std::nullopt) << name;
            std::vector<std::string> texts;
            for (const auto& shown : messages.All()) {
                texts.push_back(shown.text);
                EXPECT_EQ(shown.caption, "File Error") << name;
                EXPECT_EQ(shown.icon, MsgIcon::Information) << name;
            }
            EXPECT_EQ(texts, std::vector<std::string>{"Cannot read the file: \"" + name + "\": " + reason}) << name;
        }
    }
}

namespace {

// Set when root could not become another user.
constexpr const char* NoUserToBecome = "no user to become";

// What CommandLineFilePath says of the name, each message's text after whether
// it refused the name, as a user held to the folders' permissions. Root goes
// through every folder: as root the name is looked at in a child process that
// has become the user nobody.
std::vector<std::string> CommandLineVerdictAsAUser(const std::string& name)
{
    const auto verdict = [&name] {
        RecordingMessageService messages;
        std::vector<std::string> lines{CommandLineFilePath(name) ? "taken" : "refused"};
        for (const auto& shown : messages.All())
            lines.push_back(shown.caption + ": " + shown.text);
        return lines;
    };
    if (::geteuid() != 0)
        return verdict();
    int ends[2];
    if (::pipe(ends) != 0)
        return {"no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
            ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(2);
        std::string out;
        for (const std::string& line : verdict())
            out += line + '\n';
        const bool written = ::write(ends[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(ends[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {WIFEXITED(status) && WEXITSTATUS(status) == 2 ? NoUserToBecome
                                                               : "the child as nobody ended with " + std::to_string(status)};
    std::vector<std::string> lines;
    for (size_t begin = 0, end; (end = out.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(out.substr(begin, end - begin));
    return lines;
}

} // namespace

// A folder before ".." that may not be gone through (no permission to search
// it) refuses the name, and its File Error names the first such folder, as
// for a folder that is missing.
TEST(CommandLine, AFolderThatMayNotBeGoneThroughIsNamed)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path base = fs::weakly_canonical(folder.Path());
    fs::create_directories(base / "noperm");
    fs::create_directories(base / "real/closed/inner");
    WriteWholeFile((base / "song.qbm").string(), "x");
    for (const char* closed : {"noperm", "real/closed"})
        fs::permissions(base / closed, fs::perms::none);

    const std::pair<const char*, const char*> cases[] = {
        {"noperm/../song.qbm", "noperm"},
        {"real/closed/inner/../../../song.qbm", "real/closed"},
    };
    for (const auto& [given, refused] : cases) {
        const std::string name = (base / given).string();
        const std::vector<std::string> expected{
            "refused", "File Error: Cannot read the file: \"" + name + "\": The folder \"" + (base / refused).string() +
                           "\" cannot be opened: Permission denied."};
        const std::vector<std::string> verdict = CommandLineVerdictAsAUser(name);
        if (verdict == std::vector<std::string>{NoUserToBecome})
            GTEST_SKIP() << "run as root, and root could not become the user nobody to be held to permissions";
        EXPECT_EQ(verdict, expected) << given;
    }
    for (const char* closed : {"noperm", "real/closed"})
        fs::permissions(base / closed, fs::perms::owner_all);
}
