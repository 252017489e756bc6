#pragma once
// The eight values of the section "Velmora/General": what they hold, their
// presets, and how they are read and written back.
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace velmora {

inline constexpr const char* kSettingsOrganization = "TESSALY";
inline constexpr const char* kSettingsSection = "Velmora/General";

struct GeneralSettings {
    bool BuildTreeView = false;
    bool ShowLoopIDs = false;
    bool ExpandAll = false;
    bool BuildGrid = false;
    bool ShowFileSelection = true;
    int ValidateSyntax = 1;
    int ValidateTranSet = 1;
    std::string LastDirPath;  // preset: the program's own folder
};

// "True", "False" in any case, or a number (0 is false). Nothing when the
// text does not convert.
std::optional<bool> settingToBool(std::string_view text);
// A whole number from 0 to 255. Nothing when the text does not convert.
std::optional<int> settingToByte(std::string_view text);
inline const char* boolSettingText(bool v) { return v ? "True" : "False"; }

// Reads each value on its own; a missing value, or one that does not
// convert, keeps its preset. ShowLoopIDs and ExpandAll are read only when
// BuildTreeView is on.
GeneralSettings readGeneralSettings(const SettingsStore& store, const std::string& programFolder);
// Writes the eight values in their fixed order.
void writeGeneralSettings(SettingsStore& store, const GeneralSettings& s);

}  // namespace velmora
