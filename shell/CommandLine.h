#pragma once
#include <optional>
#include <string>

// What the file named on the command line is opened as.
enum class CommandLineKind { None, Project, Players, Factory, Music, Wave, Invalid };

// The kind chosen by the extension: the text after the last dot of the file-name
// component (a dot in a folder name is no extension), in lower case, so that
// take.2.wav opens as a wave. A name without a dot and an unknown extension get
// their "File Error" messages here.
CommandLineKind ChooseCommandLineKind(const std::string& fileName);
// The same kind, quietly.
CommandLineKind CommandLineKindOf(const std::string& fileName);

// The file as the openers take it: a name relative to the folder the program
// was started in made whole, so that a project or document opened as
// "song.qbp" knows its folder and can be saved, and cleaned of "." and doubled
// separators, as the window title and a project's File entries show it. ".."
// is resolved through the file system, so a name after a linked folder names
// the file the shell opens; the part after the last ".." is kept as given and
// left to the opener, a file that does not exist yet among it. A folder before
// a ".." that does not exist, is not a folder or may not be gone through
// refuses the name as the file system does: its "File Error", naming that
// folder, is shown here for the name as given, and nothing is returned.
std::optional<std::string> CommandLineFilePath(const std::string& fileName);
