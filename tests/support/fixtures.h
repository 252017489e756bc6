/*
 * Locates test files, reads them whole, and supplies the ISA segment for interchanges built in
 * memory.
 */
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace velmora::test {

inline std::string fixture(const std::string& name) { return std::string(VELMORA_FIXTURES) + "/" + name; }

inline std::string readBytes(const std::string& path) {
    // Binary mode keeps line ends as stored; a path that fails to open yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A well-formed ISA of 106 characters with "*", ":" and "~".
inline const std::string kIsa =
    "ISA*00*          *00*          *ZZ*SUBMITTER      *ZZ*RECEIVER       *070315*1230*U*00401*000000905*0*T*:~";

}  // namespace velmora::test
