#include "ui/help/frm_user_help.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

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
    if (area.isEmpty()) return;
    // Before it is first shown the window has no frame yet: a title bar and
    // a border are allowed for.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                     frame.bottom() - inner.bottom());
    if (margins.isNull()) margins = QMargins(8, 36, 8, 8);
    const QSize room = area.size().shrunkBy(margins);
    resize(QSize(kWidth, kHeight).boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
    const QSize whole = size().grownBy(margins);
    move(area.left() + margins.left() + (area.width() - whole.width()) / 2,
         area.top() + margins.top() + (area.height() - whole.height()) / 2);
}

bool frmUSER_HELP::loadDocument(const QString& path) {
    return document_->load(path) == QPdfDocument::Error::None && document_->pageCount() > 0;
}

}  // namespace velmora::ui
