#pragma once
// The help window: the help document in a PDF view.
#include <QRect>
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace velmora::ui {

class frmUSER_HELP : public QWidget {
    Q_OBJECT

public:
    explicit frmUSER_HELP(QWidget* parent = nullptr);
    ~frmUSER_HELP() override;

    // Sizes and places the window inside area (the free part of the screen
    // it opens on), with room for the frame the desktop draws around it.
    void fitInto(const QRect& area);

    // Loads the document; false when it cannot be read.
    bool loadDocument(const QString& path);
    QPdfDocument* document() const { return document_; }
    QPdfView* viewer() const { return pdfVIEWER; }

private:
    static constexpr int kWidth = 820;
    static constexpr int kHeight = 900;
    QPdfDocument* document_ = nullptr;
    QPdfView* pdfVIEWER = nullptr;
};

}  // namespace velmora::ui
