/*
 * Checks how a command line splits into path and option, how program arguments are taken out
 * beforehand, how settings pass through a store of texts, and what small helpers for names,
 * folders and printer entries return. The command line tests walk tables of cases, and the second
 * feeds its leftover line into the parser tested by the first. Settings tests build their own
 * memory store, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/general_settings.h"
#include "platform/system_services.h"

using namespace velmora;

// The first comma parts path from option, and blanks around both are dropped: "
// /data/in/claims.x12 , t " gives the path /data/in/claims.x12 and the option t. The folder keeps
// its closing separator, slash or backslash, and is empty for a bare file name.
TEST(CommandLine, SplitsPathOptionFolderAndName) {
    struct Case {
        const char* line;
        const char* path;
        const char* option;
        const char* folder;
        const char* name;
        // True for the option t in either case. With "t,more" it is false, because everything
        // after the first comma is the option.
        bool hides;
        bool opens;
        // Depends on the raw line and not on the path: three blanks give an empty path but still
        // false.
        bool writes;
    };
    const Case cases[] = {
        {"", "", "", "", "", false, false, true},
        {"   ", "", "", "", "", false, false, false},
        {"/data/in/claims.x12", "/data/in/claims.x12", "", "/data/in/", "claims.x12", false, true, false},
        {"  /data/in/claims.x12 , t ", "/data/in/claims.x12", "t", "/data/in/", "claims.x12", true, true, false},
        {"C:\\EDI\\x.txt,T", "C:\\EDI\\x.txt", "T", "C:\\EDI\\", "x.txt", true, true, false},
        {"x.txt,Q", "x.txt", "Q", "", "x.txt", false, true, false},
        {"a/b.x12,t,more", "a/b.x12", "t,more", "a/", "b.x12", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CommandLine cl = parseCommandLine(c.line);
        EXPECT_EQ(cl.path, c.path);
        EXPECT_EQ(cl.option, c.option);
        EXPECT_EQ(cl.folder, c.folder);
        EXPECT_EQ(cl.fileName, c.name);
        EXPECT_EQ(cl.hidesFileSelection(), c.hides);
        EXPECT_EQ(cl.opensFile(), c.opens);
        EXPECT_EQ(cl.writesSettingsAtExit(), c.writes);
    }
}

// The program's options come out of its arguments wherever they stand; the
// rest is the window's command line. A file given with --open leaves that
// line empty, so the settings are written at the end.
TEST(CommandLine, ProgramArgumentsTakeTheirOptionsOut) {
    struct Case {
        std::vector<std::string> args;
        // The arguments left over, joined with one blank, so a path that was split at its blank
        // comes back whole: /data/my and claims.x12,T become "/data/my claims.x12,T".
        const char* line;
        const char* open;
        const char* screenshot;
        bool segmentDetail;
        bool writes;
    };
    const Case cases[] = {
        {{}, "", "", "", false, true},
        {{"--open", "examples/837P-sample.x12"}, "", "examples/837P-sample.x12", "", false, true},
        {{"examples/837P-sample.x12"}, "examples/837P-sample.x12", "", "", false, false},
        {{"/data/my", "claims.x12,T"}, "/data/my claims.x12,T", "", "", false, false},
        {{"a.x12", "--screenshot", "w.png", "--segment-detail"}, "a.x12", "", "w.png", true, false},
        {{"--segment-detail", "--open", "b.x12", "--screenshot", "s.png"}, "", "b.x12", "s.png", true, true},
        // an option without its value is left to the command line
        {{"--open"}, "--open", "", "", false, false},
    };
    for (const Case& c : cases) {
        std::string trace;
        // Brackets keep the argument borders visible in a failure message.
        for (const std::string& a : c.args) trace += "[" + a + "]";
        SCOPED_TRACE(trace);
        const ProgramArguments a = parseProgramArguments(c.args);
        EXPECT_EQ(a.commandLine, c.line);
        EXPECT_EQ(a.openAtStart, c.open);
        EXPECT_EQ(a.screenshot, c.screenshot);
        EXPECT_EQ(a.segmentDetail, c.segmentDetail);
        EXPECT_EQ(parseCommandLine(a.commandLine).writesSettingsAtExit(), c.writes);
    }
}

// With nothing stored the presets hold, and the last folder falls back to the second argument.
TEST(GeneralSettings, PresetsWhenTheStoreIsEmpty) {
    MemorySettingsStore store;
    GeneralSettings s = readGeneralSettings(store, "/opt/velmora");
    EXPECT_FALSE(s.BuildTreeView);
    EXPECT_FALSE(s.ShowLoopIDs);
    EXPECT_FALSE(s.ExpandAll);
    EXPECT_FALSE(s.BuildGrid);
    EXPECT_TRUE(s.ShowFileSelection);
    EXPECT_EQ(s.ValidateSyntax, 1);
    EXPECT_EQ(s.ValidateTranSet, 1);
    EXPECT_EQ(s.LastDirPath, "/opt/velmora");
}

// No value means the text cannot be read as that type, which keeps a bad text apart from a stored
// false or 0. Numbers outside 0 to 255 are refused instead of wrapping, as 256 would to 0.
TEST(GeneralSettings, ConversionsOfStoredTexts) {
    EXPECT_EQ(settingToBool("True"), true);
    EXPECT_EQ(settingToBool("false"), false);
    EXPECT_EQ(settingToBool(" -1 "), true);
    EXPECT_EQ(settingToBool("0"), false);
    EXPECT_EQ(settingToBool("yes"), std::nullopt);
    EXPECT_EQ(settingToBool(""), std::nullopt);
    EXPECT_EQ(settingToByte("0"), 0);
    EXPECT_EQ(settingToByte("255"), 255);
    EXPECT_EQ(settingToByte("256"), std::nullopt);
    EXPECT_EQ(settingToByte("-1"), std::nullopt);
    EXPECT_EQ(settingToByte("True"), std::nullopt);
}

TEST(GeneralSettings, LoopIdsAndExpandAllAreReadOnlyWithTheTreeBuild) {
    MemorySettingsStore store;
    store.write(kSettingsSection, "ShowLoopIDs", "True");
    store.write(kSettingsSection, "ExpandAll", "True");
    // An unreadable number leaves the preset 1, while the valid 0 on the next line replaces it.
    store.write(kSettingsSection, "ValidateSyntax", "x");
    store.write(kSettingsSection, "ValidateTranSet", "0");
    GeneralSettings s = readGeneralSettings(store, "");
    EXPECT_FALSE(s.ShowLoopIDs);
    EXPECT_FALSE(s.ExpandAll);
    EXPECT_EQ(s.ValidateSyntax, 1);
    EXPECT_EQ(s.ValidateTranSet, 0);
    // The two entries stored earlier take effect now, so the first read passed over them without
    // altering the store.
    store.write(kSettingsSection, "BuildTreeView", "True");
    s = readGeneralSettings(store, "");
    EXPECT_TRUE(s.ShowLoopIDs);
    EXPECT_TRUE(s.ExpandAll);
}

TEST(GeneralSettings, WrittenAsTextsAndReadBack) {
    MemorySettingsStore store;
    GeneralSettings s;
    s.BuildTreeView = true;
    s.ExpandAll = true;
    s.ShowFileSelection = false;
    s.ValidateSyntax = 0;
    s.LastDirPath = "/home/u/edi";
    writeGeneralSettings(store, s);
    // Settings left at their presets are stored too: ShowLoopIDs was not set above and still gets
    // the text False.
    EXPECT_EQ(store.size(), 8u);
    EXPECT_EQ(store.read(kSettingsSection, "BuildTreeView"), "True");
    EXPECT_EQ(store.read(kSettingsSection, "ShowLoopIDs"), "False");
    EXPECT_EQ(store.read(kSettingsSection, "ShowFileSelection"), "False");
    EXPECT_EQ(store.read(kSettingsSection, "ValidateSyntax"), "0");
    EXPECT_EQ(store.read(kSettingsSection, "ValidateTranSet"), "1");
    GeneralSettings back = readGeneralSettings(store, "");
    EXPECT_TRUE(back.BuildTreeView);
    EXPECT_TRUE(back.ExpandAll);
    EXPECT_FALSE(back.ShowFileSelection);
    EXPECT_EQ(back.ValidateSyntax, 0);
    EXPECT_EQ(back.LastDirPath, "/home/u/edi");
}

TEST(SystemServices, UserNameIsCutToTenCharacters) {
    EXPECT_EQ(fncCutUserName("abcdefghij"), "abcdefghij");
    EXPECT_EQ(fncCutUserName("abcdefghijk"), "abcdefghij");
    EXPECT_EQ(fncCutUserName(""), "");
    // The real name depends on the account running the test, so just the limit is checked.
    EXPECT_LE(fncGetUserName().size(), 10u);
}

// The last folder is dropped, with its separator, when the second argument is exactly vbpTest;
// VBPTest leaves the path alone.
TEST(SystemServices, ProgramFolder) {
    EXPECT_EQ(fncAppPathFor("/opt/tools/viewer", "viewer"), "/opt/tools/viewer");
    EXPECT_EQ(fncAppPathFor("/opt/tools/viewer", "vbpTest"), "/opt/tools");
    EXPECT_EQ(fncAppPathFor("/opt/tools/viewer", "VBPTest"), "/opt/tools/viewer");
    EXPECT_EQ(fncAppPathFor("C:\\Tools\\Viewer", "vbpTest"), "C:\\Tools");
}

// A missing separator is added and a run of them shrinks to one. The empty text stays empty, since
// a lone separator would name the root folder.
TEST(SystemServices, ChosenFolderEndsInOneSeparator) {
    EXPECT_EQ(fncFolderWithTrailingSeparator("/data"), "/data/");
    EXPECT_EQ(fncFolderWithTrailingSeparator("/"), "/");
    EXPECT_EQ(fncFolderWithTrailingSeparator("/data//"), "/data/");
    EXPECT_EQ(fncFolderWithTrailingSeparator("C:\\", '\\'), "C:\\");
    EXPECT_EQ(fncFolderWithTrailingSeparator(""), "");
}

// The device name is the text up to the first comma, or the whole entry without one.
TEST(SystemServices, DeviceNameOfAPrinterEntry) {
    EXPECT_EQ(fncDeviceNameOfEntry("HP LaserJet,winspool,Ne00:"), "HP LaserJet");
    EXPECT_EQ(fncDeviceNameOfEntry("Office"), "Office");
    EXPECT_EQ(fncDeviceNameOfEntry(""), "");
}
