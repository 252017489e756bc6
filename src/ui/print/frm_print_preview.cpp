/*
 * Shows a report on screen one canvas at a time. prcINITIALIZE sizes the canvas, the writer draws
 * on it and calls showModal, which copies the drawn part into shown_, fits it to the window width
 * and blocks until the dialog is done. Next past the newest group stores the picture, clears the
 * canvas and ends the modal run so that the writer can go on; among stored groups the buttons swap
 * pictures inside the same run. pageNumber_ is the newest group, currentPage_ the one on view.
 * Closing turns multipage_ off, which the writer reads as the order to stop.
 */
#include "ui/print/frm_print_preview.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/print/wait_cursor.h"

namespace velmora::ui {

// exec() returns when done() is called; the hand-over between window and writer rests on this
// blocking.
ModalRunner execModal() {
    return [](QDialog& d) { d.exec(); };
}

// The picture on view, scaled to the width it is given so that the whole
// page shows across the window; the height follows.
class CanvasView : public QWidget {
public:
    explicit CanvasView(QWidget* parent) : QWidget(parent) {
        // Qt no longer clears the background with this attribute, so paintEvent has to fill the
        // whole exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAutoFillBackground(false);
    }
    // Keeps the pointer, not a copy. Call it again whenever the image behind the pointer changes,
    // even at the same address, or the old scaled copy stays on view.
    void setPicture(const QImage* picture) {
        picture_ = picture;
        fitWidth(width_);
    }
    void fitWidth(int width) {
        width_ = std::max(1, width);
        // Dropped even when the size stays the same, because the picture may be a new one.
        scaled_ = QImage();
        if (!picture_ || picture_->isNull()) {
            setFixedSize(1, 1);
        } else {
            // A picture 1130 pixels wide and 600 high in a 565 pixel view gets scale 0.5 and a
            // height of 300. Both sides are held at 1 or more.
            const double scale = static_cast<double>(width_) / picture_->width();
            setFixedSize(width_, std::max(1, static_cast<int>(std::lround(picture_->height() * scale))));
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), Qt::white);
        if (!picture_ || picture_->isNull()) return;
        // Scaled once per size, not at every paint.
        if (scaled_.size() != size())
            scaled_ = picture_->size() == size()
                          ? *picture_
                          : picture_->scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // scaled_ has the size of the widget, so the same rectangle serves as source and target
        // and just the exposed part is copied.
        p.drawImage(event->rect(), scaled_, event->rect());
    }

private:
    const QImage* picture_ = nullptr;
    QImage scaled_;
    int width_ = 1;
};

// Keeps the canvas as wide as the scroll area's view of it.
class FitToViewport : public QObject {
public:
    // Owned by the scroll area. It watches the viewport, not the area, because the viewport's
    // width is what remains beside the scroll bar.
    FitToViewport(QScrollArea* area, CanvasView* view) : QObject(area), area_(area), view_(view) {
        area->viewport()->installEventFilter(this);
    }
    void fit() { view_->fitWidth(area_->viewport()->width()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit();
        // False lets the viewport handle the event as usual.
        return false;
    }

private:
    QScrollArea* area_;
    CanvasView* view_;
};

// An empty runner is replaced by execModal(), so modal_ can be called without a test. The canvas
// has no image until prcINITIALIZE.
frmPRINT_PREVIEW::frmPRINT_PREVIEW(ModalRunner modal, Notifier* notifier, QWidget* parent, double dpi)
    : QDialog(parent), modal_(modal ? std::move(modal) : execModal()), notifier_(notifier), canvas_(dpi) {
    setObjectName(QStringLiteral("frmPRINT_PREVIEW"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    tbcCLOSE = new QPushButton(QStringLiteral("&Close"), this);
    tbcCLOSE->setObjectName(QStringLiteral("tbcCLOSE"));
    tbcPREV = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    tbcPREV->setObjectName(QStringLiteral("tbcPREV"));
    tbcPREV->setToolTip(QStringLiteral("Previous page group"));
    tbcNEXT = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    tbcNEXT->setObjectName(QStringLiteral("tbcNEXT"));
    tbcNEXT->setToolTip(QStringLiteral("Next page group"));
    tbcORIGIN = new QPushButton(QStringLiteral("Origin"), this);
    tbcORIGIN->setObjectName(QStringLiteral("tbcORIGIN"));
    tbcORIGIN->setToolTip(QStringLiteral("Back to the top left corner"));
    lblGROUP = new QLabel(this);
    for (QPushButton* b : {tbcCLOSE, tbcPREV, tbcNEXT, tbcORIGIN}) {
        // Otherwise Enter in the dialog could press one of these buttons.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addWidget(lblGROUP);
    bar->addStretch(1);
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pbxPREVIEW"));
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new CanvasView(scroll_);
    scroll_->setWidget(view_);
    // The view sets its own fixed size in fitWidth; a resizing scroll area would work against it.
    scroll_->setWidgetResizable(false);
    // The page is fitted to the width: the vertical bar stays, so that its
    // coming and going does not change the width over and over.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fit_ = new FitToViewport(scroll_, view_);
    layout->addWidget(scroll_, 1);

    tbcPREV->hide();
    tbcNEXT->hide();
    view_->hide();
    connect(tbcCLOSE, &QPushButton::clicked, this, &frmPRINT_PREVIEW::tbcCLOSE_Click);
    connect(tbcPREV, &QPushButton::clicked, this, &frmPRINT_PREVIEW::tbcPREV_Click);
    connect(tbcNEXT, &QPushButton::clicked, this, &frmPRINT_PREVIEW::tbcNEXT_Click);
    connect(tbcORIGIN, &QPushButton::clicked, this, &frmPRINT_PREVIEW::tbcORIGIN_Click);
    resize(1000, 700);
}

frmPRINT_PREVIEW::~frmPRINT_PREVIEW() { kept_.clear(); }

// --- what the writer sets -------------------------------------------------------

void frmPRINT_PREVIEW::setMultipage(bool on) {
    multipage_ = on;
    // Switching off changes the flag alone; prcINITIALIZE is what hides the two buttons.
    if (on) {
        tbcNEXT->show();
        tbcPREV->show();
    }
}

// Makes the given group both the newest and the one on view, so Next from here asks the writer for
// more.
void frmPRINT_PREVIEW::setPageNumber(int number) {
    pageNumber_ = number;
    currentPage_ = number;
    tbcPREV->setEnabled(number != 1);
}

// Records the newest group as the last. If prcNEXT_LINE has handed over groups 1 and 2, the number
// is 3 and activate disables Next there. A report that fits on one canvas still has number 0, and
// its buttons stay hidden.
void frmPRINT_PREVIEW::setEndOfPage(bool on) {
    if (on) endPage_ = pageNumber_;
}

// Must run before the writer draws, since the canvas has no image to paint on before setSize. At
// 96 dpi, 15 twips make a pixel: portrait is 870 pixels wide, landscape 1130, and both are 6667
// high.
void frmPRINT_PREVIEW::prcINITIALIZE(const QString& rotate) {
    canvas_.setSize(rotate == QLatin1String("L") ? kLandscapeWidth : kPortraitWidth, kCanvasHeight);
    initialised_ = true;
    view_->show();
    multipage_ = false;
    pageNumber_ = 0;
    currentPage_ = 0;
    tbcNEXT->hide();
    tbcPREV->hide();
}

std::vector<int> frmPRINT_PREVIEW::keptGroups() const {
    std::vector<int> r;
    for (const auto& [n, data] : kept_) r.push_back(n);
    return r;
}

// --- showing ---------------------------------------------------------------------------

void frmPRINT_PREVIEW::showModal() {
    if (closed_) return;
    activate();
    // activate closes a window that was never initialised; running it modally after that would
    // show it again.
    if (closed_) return;
    WaitCursorPause arrow;
    modal_(*this);
}

void frmPRINT_PREVIEW::activate() {
    if (!initialised_) {
        closeWindow();
        return;
    }
    // A group just drawn is shown down to its last line; a kept group at its own height.
    if (canvas_.CurrentY() > 0 || !shownFromStore_) {
        // Cuts the picture below the last line: a print position of 20000 gives 21154 twips, or
        // 1410 pixels at 96 dpi. After loadGroup the canvas is empty and shownFromStore_ is set,
        // so this step is skipped and the stored picture stays.
        showPicture(canvas_.picture(canvas_.CurrentY() + kFitMargin));
        shownFromStore_ = false;
    }
    tbcORIGIN_Click();
    tbcNEXT->setEnabled(!(endPage_ > 0 && endPage_ == currentPage_));
    tbcPREV->setEnabled(currentPage_ != 1);
    updateLabel();
}

void frmPRINT_PREVIEW::showPicture(QImage picture) {
    shown_ = std::move(picture);
    // The address of shown_ never changes, so the view has to be told of each new content. fit()
    // then applies the present viewport width, which may differ from the last one used.
    view_->setPicture(&shown_);
    fit_->fit();
}

void frmPRINT_PREVIEW::updateLabel() {
    lblGROUP->setText(multipage_ && currentPage_ > 0 ? QStringLiteral("  Page group %1").arg(currentPage_)
                                                     : QString());
}

void frmPRINT_PREVIEW::tbcORIGIN_Click() {
    scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->minimum());
    scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->minimum());
}

// --- page groups -------------------------------------------------------------------------

void frmPRINT_PREVIEW::keepGroup(int number) {
    if (shownFromStore_ && kept_.count(number)) return;  // already kept as it is
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Stores what is on view, so number must be that of the group in shown_. An empty picture
    // counts as a failure, like a failed save; the button handlers catch the exception and close
    // the window.
    if (shown_.isNull() || !shown_.save(&buffer, "PNG")) throw std::runtime_error("page group not kept");
    kept_[number] = std::move(data);
}

void frmPRINT_PREVIEW::loadGroup(int number) {
    auto it = kept_.find(number);
    QImage picture;
    // Thrown before the view is touched, for an unknown number as well as for data that cannot be
    // decoded.
    if (it == kept_.end() || !picture.loadFromData(it->second, "PNG")) throw std::runtime_error("page group missing");
    showPicture(std::move(picture));
    shownFromStore_ = true;
}

void frmPRINT_PREVIEW::clearCanvas() {
    // Also resets the print position, by which activate tells a freshly drawn canvas from an empty
    // one.
    canvas_.clear();
    showPicture(QImage());
    shownFromStore_ = false;
}

void frmPRINT_PREVIEW::tbcNEXT_Click() {
    try {
        // With newest group 2 on view this gives 3, beyond pageNumber_, so the writer must draw
        // it. With group 1 on view it gives 2, which Previous stored before leaving it.
        ++currentPage_;
        if (currentPage_ > pageNumber_) {
            // The group asked for is not drawn yet: keep the one on view and
            // hand the cleared canvas back to the writer.
            tbcCLOSE->setText(QStringLiteral("Saving"));
            keepGroup(currentPage_ - 1);
            clearCanvas();
            tbcCLOSE->setText(QStringLiteral("&Close"));
            // Ends the modal run with multipage_ still on; prcNEXT_LINE takes that as the request
            // for the next group.
            QDialog::done(QDialog::Accepted);
            return;
        }
        tbcCLOSE->setText(QStringLiteral("Loading"));
        clearCanvas();
        loadGroup(currentPage_);
        activate();
        tbcCLOSE->setText(QStringLiteral("&Close"));
    } catch (const std::exception&) {
        tbcCLOSE->setText(QStringLiteral("&Close"));
        if (notifier_) notifier_->message("The page group could not be kept for the preview.", "Print Preview");
        closeWindow();
    }
}

void frmPRINT_PREVIEW::tbcPREV_Click() {
    if (currentPage_ <= 1) return;
    try {
        // The newest group may exist only on the canvas and in shown_, so it is stored before the
        // view changes. Earlier groups were stored when Next went past them.
        if (currentPage_ == pageNumber_) {
            tbcCLOSE->setText(QStringLiteral("Saving"));
            keepGroup(currentPage_);
            canvas_.clear();
        }
        tbcCLOSE->setText(QStringLiteral("Loading"));
        --currentPage_;
        clearCanvas();
        loadGroup(currentPage_);
        activate();
        tbcCLOSE->setText(QStringLiteral("&Close"));
    } catch (const std::exception&) {
        tbcCLOSE->setText(QStringLiteral("&Close"));
        if (notifier_) notifier_->message("The page group could not be kept for the preview.", "Print Preview");
        closeWindow();
    }
}

void frmPRINT_PREVIEW::tbcCLOSE_Click() { closeWindow(); }

void frmPRINT_PREVIEW::reject() { closeWindow(); }

void frmPRINT_PREVIEW::closeWindow() {
    // A writer waiting for the window finds Multipage off and stops.
    multipage_ = false;
    // Not reset in this class: once closed, showModal returns at once, and a new preview needs a
    // new window.
    closed_ = true;
    kept_.clear();
    QDialog::done(QDialog::Rejected);
}

}  // namespace velmora::ui
