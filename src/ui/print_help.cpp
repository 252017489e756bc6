/*
 * Completes the set of services with defaults, ties the print and help menu actions to their
 * handlers and runs the print dialog on the window's data. The constructor fills the gaps in svc_
 * first, because the help menu is handed copies of those pointers and functions. The print handler
 * takes the same services from svc_ at each click.
 */
#include "ui/print_help.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>

#include "ui/frm_velmora.h"
#include "ui/print/frm_print_edi_segments.h"
#include "ui/qt_services.h"

namespace velmora::ui {

namespace {
SilentNotifier gSilentHook;
QString qPath(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }
}  // namespace

PrintingAndHelp::PrintingAndHelp(frmVELMORA& window, PrintHelpServices services)
    : QObject(&window), window_(window), svc_(std::move(services)) {
    if (!svc_.notifier) svc_.notifier = &gSilentHook;
    if (!svc_.modal) svc_.modal = execModal();
    if (svc_.programFolder.isEmpty()) svc_.programFolder = fncGetAppPath();
    if (!svc_.printers) {
        // svc_ keeps only a raw pointer, which the rest of the class uses; the unique_ptr member
        // keeps the default alive as long as this object. The three blocks below follow the same
        // pattern, and a service passed in by the caller stays the caller's to delete.
        ownPrinters_ = std::make_unique<SystemPrinterCatalog>();
        svc_.printers = ownPrinters_.get();
    }
    if (!svc_.pdfDialog) {
        ownPdfDialog_ = std::make_unique<QtPdfFileDialog>();
        svc_.pdfDialog = ownPdfDialog_.get();
    }
    if (!svc_.launcher) {
        ownLauncher_ = std::make_unique<QtProgramLauncher>();
        svc_.launcher = ownLauncher_.get();
    }
    if (!svc_.urls) {
        ownUrls_ = std::make_unique<QtUrlOpener>();
        svc_.urls = ownUrls_.get();
    }

    HelpServices h;
    h.notifier = svc_.notifier;
    h.settings = svc_.settings;
    // The updater ends the program once it runs: the settings are written
    // first, as on every other way out (the question about unsaved changes
    // was asked before the updater started).
    h.endProgram = [w = &window, end = svc_.endProgram] {
        w->writeSettingsAtExit();
        // Without a function from the caller, the event loop is told to quit with code 0.
        if (end) end();
        else QCoreApplication::exit(0);
    };
    h.mayEnd = [w = &window] { return w->mayLeaveFile(); };
    h.programFolder = svc_.programFolder;
    h.modal = svc_.modal;
    h.launcher = svc_.launcher;
    h.urls = svc_.urls;
    help_ = new HelpMenu(h, &window);

    // Print Segment Detail is on while a file is shown.
    if (QAction* print = window.action(QStringLiteral("mnuPrintSegmentDetail"))) {
        connect(print, &QAction::triggered, this, &PrintingAndHelp::mnuPrintSegmentDetail_Click);
        // The action itself is the context object, so the connection ends when the action is
        // destroyed.
        connect(&window, &frmVELMORA::fileDisplayed, print, [print] { print->setEnabled(true); });
        connect(&window, &frmVELMORA::fileClosed, print, [print] { print->setEnabled(false); });
        // The signals report only later changes; a file may already be shown when this object is
        // created, so the starting state is read from the window.
        print->setEnabled(window.fileShown() && !window.fileName().empty());
    }
    const std::pair<const char*, void (HelpMenu::*)()> items[] = {
        {"hlpINTRODUCTION_OVERVIEW", &HelpMenu::hlpINTRODUCTION_OVERVIEW_Click},
        {"hlpONDRELIS", &HelpMenu::hlpONDRELIS_Click},
        {"hlpUPGRADE", &HelpMenu::hlpUPGRADE_Click},
        {"hlpREMOTE_SUPPORT", &HelpMenu::hlpREMOTE_SUPPORT_Click},
        {"hlpABOUT", &HelpMenu::hlpABOUT_Click},
    };
    for (const auto& [name, handler] : items) {
        // A name without an action in the window is passed over, and the others are still
        // connected.
        if (QAction* a = window.action(QLatin1String(name))) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, help_, handler);
        }
    }
}

PrintingAndHelp::~PrintingAndHelp() = default;

void PrintingAndHelp::mnuPrintSegmentDetail_Click() {
    const GeneralSettings& s = window_.settings();
    if (!s.BuildGrid) return;
    PrintServices p;
    p.notifier = svc_.notifier;
    p.settings = svc_.settings;
    p.modal = svc_.modal;
    p.printers = svc_.printers;
    p.pdfDialog = svc_.pdfDialog;
    p.now = svc_.now;
    p.userName = svc_.userName;
    // The dialog lives on the stack and is given the address of the window's records, so the modal
    // runner must not return while the dialog is still in use. Its data and switches are set
    // before Form_Load, and Form_Load runs before it is shown.
    frmPRINT_EDI_SEGMENTS dialog(p, &window_);
    dialog.setFilePath(qPath(window_.filePath()));
    dialog.setFileName(qPath(window_.fileName()));
    dialog.setRecords(&window_.records());
    dialog.setErrors(window_.nodes());
    dialog.setDelimiters(window_.delimiters());
    dialog.setSwitches(s.BuildGrid, s.BuildTreeView);
    dialog.Form_Load();
    svc_.modal(dialog);
}

PrintingAndHelp* attachPrintingAndHelp(frmVELMORA& window, PrintHelpServices services) {
    // The window is the QObject parent and deletes the object, so the caller may drop the returned
    // pointer.
    return new PrintingAndHelp(window, std::move(services));
}

}  // namespace velmora::ui
