#pragma once
// The print dialog: choose a printer (or a PDF file), tick the segment
// listing and the error chart, and print them or preview them.
#include <QDialog>
#include <QString>
#include <memory>

#include "core/delimiters.h"
#include "core/nodes.h"
#include "core/record_strings.h"
#include "ui/print/print_services.h"
#include "ui/print/report_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QPrinter;

namespace velmora::ui {

class frmPRINT_EDI_SEGMENTS : public QDialog {
    Q_OBJECT

public:
    explicit frmPRINT_EDI_SEGMENTS(PrintServices services, QWidget* parent = nullptr);
    ~frmPRINT_EDI_SEGMENTS() override;

    // Set by the menu item before the dialog is shown. The lists are the
    // main window's own, shared, not copied.
    void setFilePath(const QString& folder) { FilePath = folder; }
    void setFileName(const QString& name) { FileName = name; }
    void setRecords(const colRecords* records) { Records = records; }
    void setErrors(const colRecordNodes* errors) { Errors = errors; }
    void setDelimiters(const Delimiters& d) { delims_ = d; }
    void setSwitches(bool buildGrid, bool buildTreeView) {
        buildGrid_ = buildGrid;
        buildTreeView_ = buildTreeView;
    }

    void Form_Load();
    void prcLOAD_PRINTERS();
    // Runs each time the dialog is shown and when a preview closes.
    void Form_Activate();

    // The page estimate: fifty lines to a page, rounded to the nearest
    // whole page, a half to the even neighbour (25 lines give 0, 75 give 2).
    static long pageEstimate(long lines) { return lines <= 0 ? 0 : roundHalfEven(static_cast<double>(lines) / 50.0); }

    QCheckBox* ediBox() const { return chkEDI; }
    QCheckBox* errorBox() const { return chkERROR; }
    QLabel* infoLabel() const { return lblINFO; }
    QComboBox* printerBox() const { return cbxPRINTER; }
    ReportLayout& layout() { return layout_; }

public slots:
    void tbcPRINT_Click();
    void tbcPREVIEW_Click();
    void tbcCANCEL_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Report { Listing, Chart };
    void runReport(Report which, QString& mode);
    // One print job; false when the user cancelled the PDF file box.
    bool printReport(Report which, const QString& printerName);
    void previewReport(Report which);
    void configurePdf(QPrinter& printer, const QString& file) const;

    PrintServices svc_;
    ReportLayout layout_;

    QString FilePath;
    QString FileName;
    const colRecords* Records = nullptr;
    const colRecordNodes* Errors = nullptr;
    Delimiters delims_;
    bool buildGrid_ = false;
    bool buildTreeView_ = false;

    QCheckBox* chkEDI = nullptr;
    QCheckBox* chkERROR = nullptr;
    QLabel* lblINFO = nullptr;
    QComboBox* cbxPRINTER = nullptr;
    QPushButton* tbcPRINT = nullptr;
    QPushButton* tbcPREVIEW = nullptr;
    QPushButton* tbcCANCEL = nullptr;
};

}  // namespace velmora::ui
