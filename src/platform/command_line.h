#pragma once
// The program's command line: "path[,option]". The option T (any case)
// hides the file-selection panel for the run. A line that is not empty,
// even one of blanks only, keeps the settings from being written at exit.
#include <string>
#include <string_view>
#include <vector>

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

// The program's arguments as the shell hands them over: its options taken
// out, the rest joined by blanks into the window's command line.
//   --open FILE            opens FILE once the window shows, as the file
//                          panel does: the start is one without a file named,
//                          so the settings are written when the program ends
//   --screenshot FILE.png  draws the window into a picture once the file is
//                          shown, then ends (for the documentation)
//   --segment-detail       with --screenshot: the Segment Detail tab
struct ProgramArguments {
    std::string commandLine;
    std::string openAtStart;
    std::string screenshot;
    bool segmentDetail = false;
};
ProgramArguments parseProgramArguments(const std::vector<std::string>& args);

}  // namespace velmora
