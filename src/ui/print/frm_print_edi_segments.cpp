/*
 * Lets the user print or preview the EDI segment listing and the error chart. Both ways end in
 * runReport, which draws through layout_ onto whichever surface was set just before: a
 * PrinterSurface for printing, the preview's canvas for viewing. Those surfaces live only as long
 * as one report, so layout_ must be detached from them on every way out. Form_Load fills the
 * printer list and is not called here, so the opener has to call it; showing the dialog then
 * enables the reports it was opened for.
 */
#include "ui/print/frm_print_edi_segments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "ui/look.h"
#include "ui/print/frm_print_preview.h"
#include "ui/print/report_surface.h"
#include "ui/print/reports.h"
#include "ui/print/wait_cursor.h"
#include "ui/qt_services.h"

namespace velmora::ui {

// --- the printers list and the PDF file box ---------------------------------------

QStringList SystemPrinterCatalog::names() const { return QPrinterInfo::availablePrinterNames(); }
QString SystemPrinterCatalog::defaultName() const { return fncGetDefaultPrinter(); }
bool SystemPrinterCatalog::exists(const QString& name) const { return fncGetPrinterByName(name).has_value(); }

QString QtPdfFileDialog::getSaveFileName(QWidget* owner, const QString& title, const QString& proposal) {
    QFileDialog dialog(owner, title, proposal, QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return chosenPath(dialog, {});
}

// --- the dialog ------------------------------------------------------------------------------

namespace {
// Stands in when no notifier is given, so the rest of the dialog can use svc_.notifier without a
// null check. It is static because the dialog keeps only a pointer to it.
SilentNotifier gSilent;
}

// layout_ is built from svc_, since the parameter has been moved from by then; svc_ must therefore
// be declared before layout_ in the class.
frmPRINT_EDI_SEGMENTS::frmPRINT_EDI_SEGMENTS(PrintServices services, QWidget* parent)
    : QDialog(parent), svc_(std::move(services)), layout_(svc_.settings) {
    if (!svc_.notifier) svc_.notifier = &gSilent;
    if (!svc_.modal) svc_.modal = execModal();
    // Only a function that was given replaces the one layout_ already has.
    if (svc_.now) layout_.now = svc_.now;
    if (svc_.userName) layout_.userName = svc_.userName;

    setObjectName(QStringLiteral("frmPRINT_EDI_SEGMENTS"));
    setWindowTitle(QStringLiteral("Print EDI Seqments"));
    const QString frameStyle = QStringLiteral(
        "QGroupBox { font-weight: bold; } QGroupBox::title { color: #0000FF; }");

    auto* outer = new QVBoxLayout(this);
    auto* grpSELECT = new QGroupBox(QStringLiteral("Select"), this);
    grpSELECT->setStyleSheet(frameStyle);
    auto* sel = new QVBoxLayout(grpSELECT);
    chkEDI = new QCheckBox(QStringLiteral("Print EDI Transactions"), grpSELECT);
    chkEDI->setObjectName(QStringLiteral("chkEDI"));
    chkERROR = new QCheckBox(QStringLiteral("Print Error Listing"), grpSELECT);
    chkERROR->setObjectName(QStringLiteral("chkERROR"));
    lblINFO = new QLabel(QStringLiteral("Number of Pages"), grpSELECT);
    lblINFO->setObjectName(QStringLiteral("lblINFO"));
    // Both boxes start disabled and unticked; Form_Activate enables those whose report is
    // available, and the buttons act on ticked boxes only.
    for (QCheckBox* c : {chkEDI, chkERROR}) {
        QFont f = c->font();
        f.setBold(false);
        c->setFont(f);
        c->setEnabled(false);
        c->setChecked(false);
        sel->addWidget(c);
    }
    {
        QFont f = lblINFO->font();
        f.setBold(false);
        lblINFO->setFont(f);
    }
    sel->addWidget(lblINFO);

    auto* grpCONTROL = new QGroupBox(QStringLiteral("Control"), this);
    grpCONTROL->setStyleSheet(frameStyle);
    auto* ctl = new QVBoxLayout(grpCONTROL);
    cbxPRINTER = new QComboBox(grpCONTROL);
    cbxPRINTER->setObjectName(QStringLiteral("cbxPRINTER"));
    cbxPRINTER->setEditable(true);
    // A name typed by hand is used as it stands but not added to the list; tbcPRINT_Click checks
    // it before printing.
    cbxPRINTER->setInsertPolicy(QComboBox::NoInsert);
    cbxPRINTER->setMinimumContentsLength(28);
    ctl->addWidget(cbxPRINTER);
    auto* buttons = new QHBoxLayout;
    tbcPRINT = new QPushButton(QStringLiteral("&Print"), grpCONTROL);
    tbcPRINT->setObjectName(QStringLiteral("tbcPRINT"));
    tbcPREVIEW = new QPushButton(QStringLiteral("Previe&w"), grpCONTROL);
    tbcPREVIEW->setObjectName(QStringLiteral("tbcPREVIEW"));
    tbcCANCEL = new QPushButton(QStringLiteral("&Cancel"), grpCONTROL);
    tbcCANCEL->setObjectName(QStringLiteral("tbcCANCEL"));
    for (QPushButton* b : {tbcPRINT, tbcPREVIEW, tbcCANCEL}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
        // In a QDialog push buttons are auto-default, and Enter in the printer box would press one
        // of them. Turned off, Enter does not start a print.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    ctl->addLayout(buttons);
    outer->addWidget(grpSELECT);
    outer->addWidget(grpCONTROL);

    connect(tbcPRINT, &QPushButton::clicked, this, &frmPRINT_EDI_SEGMENTS::tbcPRINT_Click);
    connect(tbcPREVIEW, &QPushButton::clicked, this, &frmPRINT_EDI_SEGMENTS::tbcPREVIEW_Click);
    connect(tbcCANCEL, &QPushButton::clicked, this, &frmPRINT_EDI_SEGMENTS::tbcCANCEL_Click);
}

frmPRINT_EDI_SEGMENTS::~frmPRINT_EDI_SEGMENTS() {
    // The dialog's hold on the window's lists ends with it.
    Records = nullptr;
    Errors = nullptr;
}

void frmPRINT_EDI_SEGMENTS::Form_Load() {
    if (QScreen* scr = screen())
        move(scr->availableGeometry().topLeft() + QPoint(twipsToPixels(4000), twipsToPixels(6000)));
    prcLOAD_PRINTERS();
}

// Clears the list first, so loading it again does not double the names. The PDF entry is added
// whatever the catalogue holds, so there is a choice even with no printers or no catalogue.
void frmPRINT_EDI_SEGMENTS::prcLOAD_PRINTERS() {
    cbxPRINTER->clear();
    const QStringList names = svc_.printers ? svc_.printers->names() : QStringList();
    cbxPRINTER->addItems(names);
    cbxPRINTER->addItem(QString::fromLatin1(kPdfPrinterName));
    const QString def = svc_.printers ? svc_.printers->defaultName() : QString();
    // Without a default printer the PDF file is offered.
    cbxPRINTER->setCurrentText(def.isEmpty() ? QString::fromLatin1(kPdfPrinterName) : def);
}

void frmPRINT_EDI_SEGMENTS::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// The order matters when both reports are available: the listing's text replaces the label and the
// error pages are added behind it. The other way round, the listing would wipe out the error
// count. A missing list counts as 0 entries.
void frmPRINT_EDI_SEGMENTS::Form_Activate() {
    if (buildGrid_) {
        chkEDI->setEnabled(true);
        chkEDI->setChecked(true);
        lblINFO->setText(QStringLiteral("EDI File Pages: ") +
                         QString::number(pageEstimate(Records ? Records->Count() : 0)));
    }
    if (buildTreeView_) {
        chkERROR->setEnabled(true);
        lblINFO->setText(lblINFO->text() + QStringLiteral("   Error Pages: ") +
                         QString::number(pageEstimate(Errors ? Errors->Count() : 0)));
    }
}

// The listing takes a reference, so a missing Records is replaced by an empty static list; the
// chart takes the pointer and is handed Errors as it is, null included. mode goes to the reports
// by reference, which is why the callers pass a variable of their own.
void frmPRINT_EDI_SEGMENTS::runReport(Report which, QString& mode) {
    static const colRecords kNoRecords;
    if (which == Report::Listing)
        prcPRINT_EDI_SEGMENTS(layout_, Records ? *Records : kNoRecords, FileName, delims_, mode, *svc_.notifier);
    else
        prcPRINT_ERROR_CHART(layout_, Errors, FileName, mode);
}

void frmPRINT_EDI_SEGMENTS::configurePdf(QPrinter& printer, const QString& file) const {
    // Set outright, so that a file name without the .pdf ending still gives a PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setCreator(programTitle());
    // 18 points are a quarter of an inch on each side. Only the PDF gets these margins; a real
    // printer keeps its own.
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

// Returns false only when no PDF file was chosen. An exception from the report passes on to
// tbcPRINT_Click, after layout_ has been detached.
bool frmPRINT_EDI_SEGMENTS::printReport(Report which, const QString& printerName) {
    QPrinter printer(QPrinter::HighResolution);
    const bool listing = which == Report::Listing;
    printer.setDocName((listing ? QStringLiteral("HIPAA X-12 EDI File: ") : QStringLiteral("HIPAA X-12 EDI Error Chart for ")) +
                       FileName.toUpper());
    if (printerName == QLatin1String(kPdfPrinterName)) {
        // The ending is added to the whole file name: claims.txt in /data is proposed as
        // /data/claims.txt-segments.pdf for the listing and /data/claims.txt-errors.pdf for the
        // chart. Without a path the home directory is used.
        const QString base = FileName.isEmpty() ? QStringLiteral("report") : FileName;
        const QString proposal = QDir(FilePath.isEmpty() ? QDir::homePath() : FilePath)
                                     .filePath(base + (listing ? QStringLiteral("-segments.pdf")
                                                               : QStringLiteral("-errors.pdf")));
        const QString title = listing ? QStringLiteral("Save the EDI segment listing as PDF")
                                      : QStringLiteral("Save the error chart as PDF");
        const QString file = svc_.pdfDialog ? svc_.pdfDialog->getSaveFileName(this, title, proposal) : QString();
        // Covers both a cancelled box and a missing pdfDialog. layout_ has no surface yet at this
        // point, so there is nothing to undo.
        if (file.isEmpty()) return false;
        configurePdf(printer, file);
    } else {
        printer.setPrinterName(printerName);
    }
    printer.setPageOrientation(QPageLayout::Landscape);

    PrinterSurface surface(printer);
    layout_.setSurface(&surface);
    layout_.setPreview(nullptr);
    QString mode = QStringLiteral("P");
    try {
        runReport(which, mode);
    } catch (...) {
        // surface is a local and is destroyed as the exception leaves; without this line layout_
        // would keep a pointer to it.
        layout_.setSurface(nullptr);
        throw;
    }
    // Every report ends its own job; one that stopped early is ended here.
    if (surface.documentOpen()) surface.EndDoc();
    layout_.setSurface(nullptr);
    return true;
}

void frmPRINT_EDI_SEGMENTS::tbcPRINT_Click() {
    const QString name = cbxPRINTER->currentText();
    // The PDF entry is not a system printer and is let through by name. Every other name must be
    // known to the catalogue, so without a catalogue only the PDF entry is accepted.
    if (name != QLatin1String(kPdfPrinterName) && !(svc_.printers && svc_.printers->exists(name))) {
        svc_.notifier->message("No printer is installed under the name \"" + name.toStdString() + "\".",
                               "Print EDI Seqments");
        return;
    }
    {
        WaitCursor wait;
        try {
            // With both boxes ticked and the PDF entry chosen, a file is asked for twice, the
            // listing first. Cancelling either one returns here with the dialog still open;
            // cancelling the second leaves the first file written.
            if (chkEDI->isChecked() && !printReport(Report::Listing, name)) return;
            if (chkERROR->isChecked() && !printReport(Report::Chart, name)) return;
        } catch (const std::exception&) {
            // Printing stops quietly; the dialog stays open, what was sent stays sent.
            return;
        }
    }
    // Also reached when neither box is ticked: the dialog then closes without printing.
    accept();
}

void frmPRINT_EDI_SEGMENTS::previewReport(Report which) {
    auto preview = std::make_unique<frmPRINT_PREVIEW>(svc_.modal, svc_.notifier, this, svc_.previewDpi);
    {
        // The inner block ends the wait cursor before the preview is shown to the user.
        WaitCursor wait;
        try {
            preview->prcINITIALIZE(QStringLiteral("L"));
            layout_.setSurface(&preview->canvas());
            // Set along with the canvas and before the report runs, as the report works through
            // layout_ alone and gets no preview of its own.
            layout_.setPreview(preview.get());
            QString mode = QStringLiteral("V");
            runReport(which, mode);
        } catch (const std::exception&) {
            // preview is destroyed on return, so both pointers are cleared first. The failed
            // report is not shown, and no message comes up.
            layout_.setSurface(nullptr);
            layout_.setPreview(nullptr);
            return;
        }
    }
    // The user views the last page group and can page back; a preview closed
    // while the report ran is not shown again.
    if (!preview->closedByUser()) preview->showModal();
    // Cleared only after showModal has returned, but before the preview is destroyed at the end of
    // the method.
    layout_.setPreview(nullptr);
    layout_.setSurface(nullptr);
}

// The reports are previewed in turn, each in a window of its own. Unlike printing, this does not
// accept the dialog, so the user can still print afterwards.
void frmPRINT_EDI_SEGMENTS::tbcPREVIEW_Click() {
    if (chkEDI->isChecked()) previewReport(Report::Listing);
    if (chkERROR->isChecked()) previewReport(Report::Chart);
    layout_.setSurface(nullptr);
    Form_Activate();
}

void frmPRINT_EDI_SEGMENTS::tbcCANCEL_Click() { reject(); }

}  // namespace velmora::ui
