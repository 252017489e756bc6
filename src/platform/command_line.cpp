/*
 * Splits a command line into path parts and an option, and separately sorts program arguments into
 * known switches and remaining text.
 */
#include "platform/command_line.h"

#include "core/text.h"

namespace velmora {

CommandLine parseCommandLine(std::string_view line) {
    CommandLine c;
    c.raw = std::string(line);
    if (line.empty()) return c;
    size_t comma = line.find(',');
    // Only the first comma divides; later ones stay in the option. Without a comma the whole line
    // is the path.
    c.path = trimBlanks(line.substr(0, comma));
    if (comma != std::string_view::npos) c.option = trimBlanks(line.substr(comma + 1));
    size_t sep = c.path.find_last_of("/\\");
    if (sep != std::string::npos) {
        // The folder keeps its separator, so folder plus fileName gives path again.
        c.folder = c.path.substr(0, sep + 1);
        c.fileName = c.path.substr(sep + 1);
    } else {
        c.fileName = c.path;
    }
    return c;
}

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
    ProgramArguments a;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A switch that needs a value but comes last is kept as ordinary text.
        const bool valued = i + 1 < args.size();
        if (arg == "--open" && valued) {
            a.openAtStart = args[++i];
        } else if (arg == "--screenshot" && valued) {
            a.screenshot = args[++i];
        } else if (arg == "--segment-detail") {
            a.segmentDetail = true;
        } else {
            rest.push_back(arg);
        }
    }
    // Single blanks rejoin the rest, so "my" and "file.txt" become "my file.txt".
    for (size_t i = 0; i < rest.size(); ++i) a.commandLine += (i ? " " : "") + rest[i];
    return a;
}

}  // namespace velmora
