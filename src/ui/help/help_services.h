#pragma once
// What the Help menu needs from outside: starting a program, opening a web
// address. Tests put recorders in.
#include <QString>
#include <QUrl>

namespace velmora::ui {

inline constexpr const char* kHelpDocument = "VELMORAIntroductionOverview.pdf";
inline constexpr const char* kMakerPage = "https://www.velmora.example/";
// The file names of the two outside programs of the program folder are
// settings; these are their keys and defaults.
inline constexpr const char* kProgramsSection = "Velmora/Programs";
inline constexpr const char* kUpgradeKey = "Upgrade";
inline constexpr const char* kUpgradeDefault = "KORVEN.exe";
inline constexpr const char* kRemoteSupportKey = "RemoteSupport";
inline constexpr const char* kRemoteSupportDefault = "TeamViewerQS.exe";

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the program by its absolute path, without a shell and without
    // arguments, and does not wait for it. False when it could not start.
    virtual bool start(const QString& program, const QString& workingFolder) = 0;
};

class QtProgramLauncher : public ProgramLauncher {
public:
    bool start(const QString& program, const QString& workingFolder) override;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address with the desktop's default browser.
    virtual bool open(const QUrl& url) = 0;
};

class QtUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

}  // namespace velmora::ui
