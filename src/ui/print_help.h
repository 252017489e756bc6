#pragma once
// Hooks the Printing and Help menus of the main window up: the print dialog
// with its preview, the help window, the maker's web page, the two outside
// programs and the About box.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/context.h"
#include "platform/settings_store.h"
#include "ui/help/help_menu.h"
#include "ui/print/print_services.h"

namespace velmora::ui {

class frmVELMORA;

struct PrintHelpServices {
    Notifier* notifier = nullptr;
    SettingsStore* settings = nullptr;
    std::function<void()> endProgram;  // ends at once (the window's settings written first)
    QString programFolder;
    ModalRunner modal;                  // shows a dialog modally; exec() when empty
    // The system's own when left empty.
    PrinterCatalog* printers = nullptr;
    PdfFileDialog* pdfDialog = nullptr;
    ProgramLauncher* launcher = nullptr;
    UrlOpener* urls = nullptr;
    std::function<QDateTime()> now;
    std::function<QString()> userName;
};

class PrintingAndHelp : public QObject {
    Q_OBJECT

public:
    PrintingAndHelp(frmVELMORA& window, PrintHelpServices services);
    ~PrintingAndHelp() override;

    HelpMenu& help() { return *help_; }

public slots:
    // Printing, Print Segment Detail: the print dialog over the open file,
    // when the segment list is built.
    void mnuPrintSegmentDetail_Click();

private:
    frmVELMORA& window_;
    PrintHelpServices svc_;
    std::unique_ptr<PrinterCatalog> ownPrinters_;
    std::unique_ptr<PdfFileDialog> ownPdfDialog_;
    std::unique_ptr<ProgramLauncher> ownLauncher_;
    std::unique_ptr<UrlOpener> ownUrls_;
    HelpMenu* help_ = nullptr;
};

// Creates the hook as a child of the window.
PrintingAndHelp* attachPrintingAndHelp(frmVELMORA& window, PrintHelpServices services);

}  // namespace velmora::ui
