#include "platform/command_line.h"

#include "core/text.h"

namespace velmora {

CommandLine parseCommandLine(std::string_view line) {
    CommandLine c;
    c.raw = std::string(line);
    if (line.empty()) return c;
    size_t comma = line.find(',');
    c.path = trimBlanks(line.substr(0, comma));
    if (comma != std::string_view::npos) c.option = trimBlanks(line.substr(comma + 1));
    size_t sep = c.path.find_last_of("/\\");
    if (sep != std::string::npos) {
        c.folder = c.path.substr(0, sep + 1);
        c.fileName = c.path.substr(sep + 1);
    } else {
        c.fileName = c.path;
    }
    return c;
}

}  // namespace velmora
