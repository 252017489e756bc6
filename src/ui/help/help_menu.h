#pragma once
// The Help menu: the help document, the maker's web page, the updater and
// the remote-support tool of the program folder, and the About box.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/context.h"
#include "platform/settings_store.h"
#include "ui/help/frm_user_help.h"
#include "ui/help/help_services.h"
#include "ui/print/frm_print_preview.h"

class QWidget;

namespace velmora::ui {

struct HelpServices {
    Notifier* notifier = nullptr;
    const SettingsStore* settings = nullptr;  // the two programs' file names
    std::function<void()> endProgram;         // ends the program once the updater runs
    std::function<bool()> mayEnd;             // asked first: false keeps the program running
    QString programFolder;
    ModalRunner modal;
    ProgramLauncher* launcher = nullptr;
    UrlOpener* urls = nullptr;
};

class HelpMenu : public QObject {
    Q_OBJECT

public:
    HelpMenu(HelpServices services, QWidget* owner);
    ~HelpMenu() override;

    QString helpDocumentPath() const;
    // The absolute path of an outside program named by its setting.
    QString programPath(const char* key, const char* defaultName) const;
    frmUSER_HELP* helpWindow() const { return help_; }

public slots:
    void hlpINTRODUCTION_OVERVIEW_Click();
    void hlpONDRELIS_Click();
    void hlpUPGRADE_Click();
    void hlpREMOTE_SUPPORT_Click();
    void hlpABOUT_Click();

private:
    // Starts a program of the program folder after checking it; says why not
    // when it cannot, and returns false.
    bool startProgram(const char* key, const char* defaultName, const char* title);

    HelpServices svc_;
    QWidget* owner_;
    QPointer<frmUSER_HELP> help_;
};

}  // namespace velmora::ui
