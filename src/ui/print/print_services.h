#pragma once
// What the print dialog needs from outside; tests put recorders in.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/context.h"
#include "platform/settings_store.h"
#include "ui/print/frm_print_preview.h"

class QWidget;

namespace velmora::ui {

// The name under which the printer list offers output to a PDF file.
inline constexpr const char* kPdfPrinterName = "PDF File";

// The installed printers.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // Device names in the order of the system's printers list.
    virtual QStringList names() const = 0;
    // The default printer's name; empty when there is none.
    virtual QString defaultName() const = 0;
    // True when a printer of exactly that name is installed.
    virtual bool exists(const QString& name) const = 0;
};

// QPrinterInfo's list.
class SystemPrinterCatalog : public PrinterCatalog {
public:
    QStringList names() const override;
    QString defaultName() const override;
    bool exists(const QString& name) const override;
};

// Asks for the name of a PDF file to write; empty when the user cancels.
class PdfFileDialog {
public:
    virtual ~PdfFileDialog() = default;
    virtual QString getSaveFileName(QWidget* owner, const QString& title, const QString& proposal) = 0;
};

class QtPdfFileDialog : public PdfFileDialog {
public:
    QString getSaveFileName(QWidget* owner, const QString& title, const QString& proposal) override;
};

struct PrintServices {
    Notifier* notifier = nullptr;
    const SettingsStore* settings = nullptr;  // the print type setting PRTTYP
    ModalRunner modal;                        // shows a dialog modally
    PrinterCatalog* printers = nullptr;
    PdfFileDialog* pdfDialog = nullptr;
    // The clock and user name of the reports; the system's when empty.
    std::function<QDateTime()> now;
    std::function<QString()> userName;
    double previewDpi = 96.0;
};

}  // namespace velmora::ui
