#pragma once
// The parts of the system services that need no window toolkit: the user's
// name, the program folder rule, a chosen folder's trailing separator and
// the device name of a printer entry. The window's build adds the printer,
// folder picker and program folder lookups on top of these.
#include <string>
#include <string_view>

namespace velmora {

// The name of the user running the program, at most 10 characters; empty
// when it cannot be found.
std::string fncGetUserName();
// At most the first 10 characters of a user name.
std::string fncCutUserName(std::string_view name);

// The program's folder: the folder of the executable, or its parent when
// the executable's name (without extension) begins with "vbp", which marks
// a run from the development environment.
std::string fncAppPathFor(std::string_view exeFolder, std::string_view exeBaseName);

// A chosen folder with exactly one trailing separator; empty stays empty.
std::string fncFolderWithTrailingSeparator(std::string_view folder, char separator = '/');

// The device name of a default-printer entry "device,driver,port": the text
// before the first comma, or the whole entry.
std::string fncDeviceNameOfEntry(std::string_view entry);

}  // namespace velmora
