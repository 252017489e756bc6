#pragma once
// The program's command line: "path[,option]". The option T (any case)
// hides the file-selection panel for the run. A line that is not empty,
// even one of blanks only, keeps the settings from being written at exit.
#include <string>
#include <string_view>

namespace velmora {

struct CommandLine {
    std::string raw;       // as given, untrimmed
    std::string path;      // trimmed text before the first comma
    std::string option;    // trimmed text after it
    std::string folder;    // path up to and including its last separator
    std::string fileName;  // path after that separator

    bool empty() const { return raw.empty(); }
    // A file is opened at start only when the trimmed line is not blank.
    bool opensFile() const { return !path.empty(); }
    bool hidesFileSelection() const { return option == "T" || option == "t"; }
    bool writesSettingsAtExit() const { return raw.empty(); }
};

// Folders end at the last "/" (or "\", as a line written for Windows has it).
CommandLine parseCommandLine(std::string_view line);

}  // namespace velmora
