#pragma once
// The help window: the help document in a PDF view.
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace velmora::ui {

class frmUSER_HELP : public QWidget {
    Q_OBJECT

public:
    explicit frmUSER_HELP(QWidget* parent = nullptr);
    ~frmUSER_HELP() override;

    // Loads the document; false when it cannot be read.
    bool loadDocument(const QString& path);
    QPdfDocument* document() const { return document_; }
    QPdfView* viewer() const { return pdfVIEWER; }

private:
    QPdfDocument* document_ = nullptr;
    QPdfView* pdfVIEWER = nullptr;
};

}  // namespace velmora::ui
