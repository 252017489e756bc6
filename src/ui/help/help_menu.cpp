/*
 * Carries out the Help menu's commands with the services handed in. The constructor fills in a
 * missing notifier, modal runner and end action, so these are used without a check, while
 * settings, launcher and urls may stay null and are tested where they are needed. Both outside
 * programs take one path: programPath turns a setting or a default name into an absolute path, and
 * startProgram checks the file, starts it and tells each failure through the notifier.
 */
#include "ui/help/help_menu.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "ui/cp1252.h"
#include "ui/help/frm_about.h"

namespace velmora::ui {

namespace {
SilentNotifier gSilentHelp;

std::string nativePath(const QString& path) { return toCp1252(QDir::toNativeSeparators(path)); }

// A plain file name: no folder part, nothing that leaves the program folder.
bool isPlainFileName(const QString& name) {
    // Both slashes are refused on every platform, and the colon keeps out names with a drive, such
    // as "C:tool.exe".
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}
}  // namespace

bool QtProgramLauncher::start(const QString& program, const QString& workingFolder) {
    return QProcess::startDetached(program, {}, workingFolder);
}

bool QtUrlOpener::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

HelpMenu::HelpMenu(HelpServices services, QWidget* owner) : QObject(owner), svc_(std::move(services)), owner_(owner) {
    if (!svc_.notifier) svc_.notifier = &gSilentHelp;
    if (!svc_.modal) svc_.modal = execModal();
    if (!svc_.endProgram) svc_.endProgram = [] { QCoreApplication::exit(0); };
}

HelpMenu::~HelpMenu() {
    // The window is a child of owner_, not of this object, so it is deleted here. Where the owner
    // has destroyed it first, the QPointer is already null.
    if (help_) delete help_.data();
}

QString HelpMenu::helpDocumentPath() const {
    return QDir(svc_.programFolder).absoluteFilePath(QString::fromLatin1(kHelpDocument));
}

QString HelpMenu::programPath(const char* key, const char* defaultName) const {
    QString name = QString::fromLatin1(defaultName);
    if (svc_.settings) {
        // A setting that is missing or empty leaves the default name in place.
        if (auto v = svc_.settings->read(kProgramsSection, key); v && !v->empty()) name = QString::fromStdString(*v);
    }
    // The empty path tells startProgram that the name was refused, which it reports apart from a
    // missing file.
    if (!isPlainFileName(name)) return {};
    return QDir(svc_.programFolder).absoluteFilePath(name);
}

void HelpMenu::hlpINTRODUCTION_OVERVIEW_Click() {
    const QString path = helpDocumentPath();
    if (!QFileInfo(path).isFile()) {
        svc_.notifier->message("Unable to find file " + nativePath(path), "File Not Found");
        return;
    }
    // The window is made and placed once and then reused, so a later click leaves it where the
    // user moved it; the document is loaded anew each time.
    if (!help_) {
        help_ = new frmUSER_HELP(owner_);
        // Whole on the screen the main window is on.
        if (QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen())
            help_->fitInto(screen->availableGeometry());
    }
    if (!help_->loadDocument(path)) {
        svc_.notifier->message("The help document " + nativePath(path) + " could not be read.", "User Help");
        help_->close();
        // Deleting clears the QPointer, so that the next click starts with a new window.
        delete help_.data();
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void HelpMenu::hlpONDRELIS_Click() {
    if (svc_.urls) svc_.urls->open(QUrl(QString::fromLatin1(kMakerPage)));
}

bool HelpMenu::startProgram(const char* key, const char* defaultName, const char* title) {
    const QString path = programPath(key, defaultName);
    if (path.isEmpty()) {
        svc_.notifier->message(std::string("The program set for \"") + title +
                                   "\" is not a file name of the program folder.",
                               title);
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        svc_.notifier->message("Unable to find file " + nativePath(path), "File Not Found");
        return false;
    }
    if (!info.isFile() || !info.isExecutable()) {
        svc_.notifier->message("The file " + nativePath(path) + " is not a program that can be started.", title);
        return false;
    }
    if (!svc_.launcher || !svc_.launcher->start(path, QDir(svc_.programFolder).absolutePath())) {
        svc_.notifier->message("Unable to start " + nativePath(path), title);
        return false;
    }
    return true;
}

// mayEnd is asked before the updater starts, so that a refusal leaves nothing running. When the
// start fails, this program goes on.
void HelpMenu::hlpUPGRADE_Click() {
    // The updater replaces this program: end at once once it runs.
    if (svc_.mayEnd && !svc_.mayEnd()) return;
    if (startProgram(kUpgradeKey, kUpgradeDefault, "Upgrade Velmora")) svc_.endProgram();
}

void HelpMenu::hlpREMOTE_SUPPORT_Click() {
    startProgram(kRemoteSupportKey, kRemoteSupportDefault, "Remote Support (TeamViewer)");
}

void HelpMenu::hlpABOUT_Click() {
    // The box lives on the stack, so the modal runner must be done with it when it returns.
    frmABOUT about(svc_.notifier, owner_);
    svc_.modal(about);
}

}  // namespace velmora::ui
