/*
 * Shows a PDF file in a window of its own: the constructor joins an empty document to the view,
 * both children of the window, and loadDocument fills it later.
 */
#include "ui/help/frm_user_help.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

#include "ui/look.h"

namespace velmora::ui {

frmUSER_HELP::frmUSER_HELP(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmUSER_HELP"));
    setWindowTitle(QStringLiteral("User Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    document_ = new QPdfDocument(this);
    pdfVIEWER = new QPdfView(this);
    pdfVIEWER->setObjectName(QStringLiteral("pdfVIEWER"));
    pdfVIEWER->setPageMode(QPdfView::PageMode::MultiPage);
    pdfVIEWER->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pdfVIEWER->setDocument(document_);
    layout->addWidget(pdfVIEWER);
    resize(kWidth, kHeight);
}

frmUSER_HELP::~frmUSER_HELP() = default;

void frmUSER_HELP::fitInto(const QRect& area) {
    // 820 by 900 is wanted, or more where the layout's minimum size hint is larger.
    fitWindowInto(*this, area, QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
}

bool frmUSER_HELP::loadDocument(const QString& path) {
    // A file that loads but has no pages counts as unreadable.
    return document_->load(path) == QPdfDocument::Error::None && document_->pageCount() > 0;
}

}  // namespace velmora::ui
