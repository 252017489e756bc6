/*
 * Turns the stored texts of the general settings section into a GeneralSettings and back. Reading
 * starts from the presets and lets a stored text replace a flag or a number only after
 * settingToBool or settingToByte has converted it, while LastDirPath is taken over as it stands.
 */
#include "platform/general_settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/text.h"

namespace velmora {

namespace {
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, so the casts keep bytes above 127
    // from reaching it as such.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A number the way a settings text holds one: optional sign, digits, at most one point.
std::optional<double> settingNumber(std::string_view text) {
    std::string t = trimBlanks(text);
    // strtod alone gives 0 for a text without a number, which settingToBool would take for false,
    // so such a text has to be stopped here.
    if (t.empty() || !isX12Number(t)) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}
}  // namespace

std::optional<bool> settingToBool(std::string_view text) {
    std::string t = trimBlanks(text);
    if (equalsNoCase(t, "True")) return true;
    if (equalsNoCase(t, "False")) return false;
    if (auto n = settingNumber(t)) return *n != 0.0;
    return std::nullopt;
}

std::optional<int> settingToByte(std::string_view text) {
    auto n = settingNumber(text);
    if (!n) return std::nullopt;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and
    // 255.5 gives 256, which is refused. The range is tested before the cast, which is undefined
    // for a value that int cannot hold.
    double r = std::nearbyint(*n);
    if (r < 0 || r > 255) return std::nullopt;
    return static_cast<int>(r);
}

GeneralSettings readGeneralSettings(const SettingsStore& store, const std::string& programFolder) {
    GeneralSettings s;
    s.LastDirPath = programFolder;
    auto readBool = [&](const char* key, bool& target) {
        if (auto v = store.read(kSettingsSection, key))
            if (auto b = settingToBool(*v)) target = *b;
    };
    auto readByte = [&](const char* key, int& target) {
        if (auto v = store.read(kSettingsSection, key))
            if (auto b = settingToByte(*v)) target = *b;
    };
    // This has to be read first, as its value decides the two reads below. While it is off, both
    // stay false whatever the store holds.
    readBool("BuildTreeView", s.BuildTreeView);
    if (s.BuildTreeView) {
        readBool("ShowLoopIDs", s.ShowLoopIDs);
        readBool("ExpandAll", s.ExpandAll);
    }
    readBool("BuildGrid", s.BuildGrid);
    readByte("ValidateSyntax", s.ValidateSyntax);
    readByte("ValidateTranSet", s.ValidateTranSet);
    // A stored empty text replaces the program folder too.
    if (auto v = store.read(kSettingsSection, "LastDirPath")) s.LastDirPath = *v;
    readBool("ShowFileSelection", s.ShowFileSelection);
    return s;
}

void writeGeneralSettings(SettingsStore& store, const GeneralSettings& s) {
    store.write(kSettingsSection, "BuildTreeView", boolSettingText(s.BuildTreeView));
    store.write(kSettingsSection, "ShowLoopIDs", boolSettingText(s.ShowLoopIDs));
    store.write(kSettingsSection, "ExpandAll", boolSettingText(s.ExpandAll));
    store.write(kSettingsSection, "BuildGrid", boolSettingText(s.BuildGrid));
    store.write(kSettingsSection, "ShowFileSelection", boolSettingText(s.ShowFileSelection));
    store.write(kSettingsSection, "LastDirPath", s.LastDirPath);
    store.write(kSettingsSection, "ValidateSyntax", std::to_string(s.ValidateSyntax));
    store.write(kSettingsSection, "ValidateTranSet", std::to_string(s.ValidateTranSet));
}

}  // namespace velmora
