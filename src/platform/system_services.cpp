/*
 * Finds the user's name and shapes the texts of folders and printer entries; the name comes from
 * the system's user database where its headers exist, and otherwise from the environment.
 */
#include "platform/system_services.h"

#include <cstdlib>

#if __has_include(<pwd.h>) && __has_include(<unistd.h>)
#include <pwd.h>
#include <unistd.h>
#define VELMORA_HAVE_PWD 1
#endif

namespace velmora {

std::string fncCutUserName(std::string_view name) { return std::string(name.substr(0, 10)); }

std::string fncGetUserName() {
#ifdef VELMORA_HAVE_PWD
    // A missing entry or an empty name falls through to the environment variables.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return fncCutUserName(pw->pw_name);
#endif
    for (const char* var : {"USER", "LOGNAME", "USERNAME"})
        if (const char* v = std::getenv(var); v && *v) return fncCutUserName(v);
    return {};
}

std::string fncAppPathFor(std::string_view exeFolder, std::string_view exeBaseName) {
    std::string p(exeFolder);
    if (exeBaseName.substr(0, 3) == "vbp") {
        size_t sep = p.find_last_of("/\\");
        // A separator at position 0 is the root itself and is kept: "/bin" gives "/", not an empty
        // text.
        if (sep != std::string::npos) return p.substr(0, sep == 0 ? 1 : sep);
    }
    return p;
}

std::string fncFolderWithTrailingSeparator(std::string_view folder, char separator) {
    if (folder.empty()) return {};
    std::string f(folder);
    // "a//" shrinks to "a/"; the size test leaves a lone "/" in place.
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\') &&
           (f[f.size() - 2] == '/' || f[f.size() - 2] == '\\'))
        f.pop_back();
    if (f.back() != '/' && f.back() != '\\') f += separator;
    return f;
}

std::string fncDeviceNameOfEntry(std::string_view entry) {
    return std::string(entry.substr(0, entry.find(',')));
}

}  // namespace velmora
