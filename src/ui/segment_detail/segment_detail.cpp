// The Segment Detail tab: its widgets, the grid and the editor over it, the
// legend, and the ties to the main window.
#include "ui/segment_detail/segment_detail.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QVBoxLayout>

#include "ui/cp1252.h"
#include "ui/frm_velmora.h"
#include "ui/look.h"
#include "ui/segment_detail/message_list.h"
#include "ui/segment_detail/segment_legend.h"
#include "ui/segment_detail/segment_model.h"
#include "ui/segment_detail/segment_search.h"

namespace velmora::ui {

const char* const SegmentDetailPage::kPageDialog = "velmoraPageDialog";

namespace {
constexpr int kNumberTwips = 700;     // the segment number column
constexpr int kPositionTwips = 900;   // the caret box beside the editor
constexpr uint32_t kStatusBlue = 0xFF0000;
constexpr uint32_t kMessageBack = 0x80C0FF;
constexpr uint32_t kMessageText = 0xC00000;
constexpr uint32_t kDelimiterBack = 0xC0FFFF;

QFont boldFont(const QString& family, double points) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Holds the segment grid at a height of whole rows: the grid never shows a
// row cut at its top or bottom edge (at the end of the list a view left to
// itself lines the last row up with the bottom and cuts the top one). What
// is left over below it stays empty.
class WholeRows : public QWidget {
public:
    WholeRows(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        grid_->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return grid_->sizeHint(); }
    QSize minimumSizeHint() const override {
        return {grid_->minimumSizeHint().width(), chrome() + 3 * row()};
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int rows = std::max(1, (height() - chrome()) / row());
        grid_->setGeometry(0, 0, width(), std::min(height(), chrome() + rows * row()));
    }

private:
    int row() const { return std::max(1, grid_->verticalHeader()->defaultSectionSize()); }
    // The header row and the frame around the rows.
    int chrome() const {
        const QHeaderView* top = grid_->horizontalHeader();
        return 2 * grid_->frameWidth() + (top->isHidden() ? 0 : top->sizeHint().height());
    }
    QTableView* grid_;
};
}  // namespace

// ---------------------------------------------------------------------------

SegmentDetailPage::SegmentDetailPage(frmVELMORA& window, Notifier& notifier, QWidget* parent)
    : QWidget(parent),
      window_(window),
      notifier_(notifier),
      ownSaveDialog_(std::make_unique<QtSaveFileDialog>()) {
    setObjectName(QStringLiteral("segmentDetail"));
    saveDialog_ = ownSaveDialog_.get();
    // The one reader of the program's pastes: every box's, the page's and
    // Qt's own dialogs'.
    clipboard_ = new ClipboardPaste(
        [this](QWidget* box) { couldNotPaste(box); },
        [this](QWidget* box, qsizetype pasted, qsizetype total, qsizetype most, QStringView leftOut) {
            pasteLeftOut(box, pasted, total, most, leftOut);
        },
        this);
    clipboard_->guardEveryBox();
    setDialogRunner(nullptr);
    buildWidgets();
    hookWindow();
}

SegmentDetailPage::~SegmentDetailPage() = default;

void SegmentDetailPage::setDialogRunner(DialogRunner run) {
    run_ = [show = run ? std::move(run) : modalDialogRunner()](QDialog& dialog) {
        dialog.setProperty(kPageDialog, true);
        show(dialog);
    };
}

QPushButton* SegmentDetailPage::insertButton(int index) const {
    return index >= 0 && index < 3 ? tbcINSERT[index] : nullptr;
}

QStringList SegmentDetailPage::messages() const {
    QStringList l;
    for (const std::string& line : messages_->lines()) l << fromCp1252(line);
    return l;
}

void SegmentDetailPage::buildWidgets() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    // The grid: every segment, numbers in column 0, texts in column 1.
    model_ = new SegmentListModel(this);
    grdSEGMENT = new SegmentGridView(this);
    grdSEGMENT->setObjectName(QStringLiteral("grdSEGMENT"));
    grdSEGMENT->setListModel(model_);
    model_->setFont(grdSEGMENT->font());
    model_->setColouring([this] { return window_.settings().ValidateSyntax == 1; });
    grdSEGMENT->setSelectionMode(QAbstractItemView::NoSelection);
    grdSEGMENT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSEGMENT->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grdSEGMENT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdSEGMENT->setWordWrap(false);
    grdSEGMENT->setTextElideMode(Qt::ElideRight);
    grdSEGMENT->setCornerButtonEnabled(false);
    grdSEGMENT->setTabKeyNavigation(false);
    grdSEGMENT->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* rows = grdSEGMENT->verticalHeader();
    rows->hide();
    const int rowHeight = grdSEGMENT->fontMetrics().height() + 6;
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* cols = grdSEGMENT->horizontalHeader();
    cols->setSectionResizeMode(SegmentListModel::NumberColumn, QHeaderView::Fixed);
    cols->setStretchLastSection(true);
    cols->setSectionsClickable(false);
    cols->setHighlightSections(false);
    cols->resizeSection(SegmentListModel::NumberColumn, twipsToPixels(kNumberTwips, logicalDpiX()));
    outer->addWidget(new WholeRows(grdSEGMENT, this), 1);

    // The editor and its caret box lie over the clicked row's text cell.
    tbxSEGMENT = new SegmentEditor(grdSEGMENT->viewport());
    tbxSEGMENT->setObjectName(QStringLiteral("tbxSEGMENT"));
    tbxSEGMENT->setFont(grdSEGMENT->font());
    // The editor and its caret box cover the row: each fills its own
    // background, so that their repaints (every blink of the caret, every
    // key) leave the row's cell under them unpainted. (The cell lays out
    // thousands of characters of a long segment to elide them.)
    tbxSEGMENT->setAutoFillBackground(true);
    tbxSEGMENT->hide();
    // (the page's keys come first: Shift+Insert puts a segment in, as Insert does)
    clipboard_->guard(tbxSEGMENT);
    tbxSEGMENT->installEventFilter(this);
    tbxPOSITION = new QLineEdit(QStringLiteral("00/00"), grdSEGMENT->viewport());
    tbxPOSITION->setObjectName(QStringLiteral("tbxPOSITION"));
    tbxPOSITION->setReadOnly(true);
    tbxPOSITION->setFocusPolicy(Qt::NoFocus);
    tbxPOSITION->setAlignment(Qt::AlignCenter);
    tbxPOSITION->setAutoFillBackground(true);
    {
        QFont f = grdSEGMENT->font();
        f.setBold(true);
        tbxPOSITION->setFont(f);
        QPalette p = tbxPOSITION->palette();
        p.setColor(QPalette::Text, bgrColor(kStatusBlue));
        tbxPOSITION->setPalette(p);
    }
    tbxPOSITION->hide();
    grdSEGMENT->viewport()->installEventFilter(this);

    // Under the grid: the message list and the delimiter frame.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    messages_ = new MessageListModel(this);
    lbxMESSAGE = new MessageListView(this);
    lbxMESSAGE->setObjectName(QStringLiteral("lbxMESSAGE"));
    lbxMESSAGE->setModel(messages_);
    lbxMESSAGE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbxMESSAGE->setFont(boldFont(QStringLiteral("Arial"), 9));
    {
        QPalette p = lbxMESSAGE->palette();
        p.setColor(QPalette::Base, bgrColor(kMessageBack));
        p.setColor(QPalette::Text, bgrColor(kMessageText));
        lbxMESSAGE->setPalette(p);
    }
    bottom->addWidget(lbxMESSAGE, 1);

    grpDELIMITER = new QGroupBox(QStringLiteral("Delimiters/Control"), this);
    grpDELIMITER->setObjectName(QStringLiteral("grpDELIMITER"));
    grpDELIMITER->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox::title { color: #0000FF; }"));
    auto* frame = new QGridLayout(grpDELIMITER);
    frame->setHorizontalSpacing(4);
    frame->setVerticalSpacing(4);
    auto delimiterBox = [this](const char* name) {
        auto* box = new QLineEdit(grpDELIMITER);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(boldFont(QStringLiteral("Arial"), 12));
        box->setFixedWidth(twipsToPixels(375, logicalDpiX()) + 8);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, bgrColor(kDelimiterBack));
        box->setPalette(p);
        return box;
    };
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, grpDELIMITER);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        l->setFont(f);
        return l;
    };
    tbxFieldSep = delimiterBox("tbxFieldSep");
    tbxComponentSep = delimiterBox("tbxComponentSep");
    tbxRecordSep = delimiterBox("tbxRecordSep");
    // Index 0 the element separator, 1 the segment terminator, 2 the component separator.
    const char* const insertNames[3] = {"tbcINSERT0", "tbcINSERT1", "tbcINSERT2"};
    for (int i = 0; i < 3; ++i) {
        tbcINSERT[i] = new QPushButton(QStringLiteral("Insert"), grpDELIMITER);
        tbcINSERT[i]->setObjectName(QLatin1String(insertNames[i]));
        tbcINSERT[i]->setFocusPolicy(Qt::NoFocus);  // the editor keeps its caret and selection
        connect(tbcINSERT[i], &QPushButton::clicked, this, [this, i] { tbcINSERT_Click(i); });
    }
    frame->addWidget(label(QStringLiteral("Element")), 0, 0, 1, 2, Qt::AlignCenter);
    frame->addWidget(label(QStringLiteral("Sub Element")), 0, 2, 1, 2, Qt::AlignCenter);
    frame->addWidget(label(QStringLiteral("Segment")), 0, 4, 1, 2, Qt::AlignCenter);
    frame->addWidget(tbxFieldSep, 1, 0);
    frame->addWidget(tbcINSERT[0], 1, 1);
    frame->addWidget(tbxComponentSep, 1, 2);
    frame->addWidget(tbcINSERT[2], 1, 3);
    frame->addWidget(tbxRecordSep, 1, 4);
    frame->addWidget(tbcINSERT[1], 1, 5);
    auto command = [this](const char* name, const QString& caption, const QString& tip, double points) {
        auto* b = new QPushButton(caption, grpDELIMITER);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        QFont f = b->font();
        f.setPointSizeF(points);
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(twipsToPixels(585, logicalDpiY()) - 6);
        return b;
    };
    tbcUCASE = command("tbcUCASE", QStringLiteral("Convert to Upper Case"),
                       QStringLiteral("Convert all Lower Case Text in File to Upper Case"), 8.25);
    tbcCPYDTA = command("tbcCPYDTA", QStringLiteral("Copy Data Stream"), QStringLiteral("Copy Data Stream to Clipboard"),
                        8.25);
    tbcUPDATE = command("tbcUPDATE", QStringLiteral("Update"), QStringLiteral("Saves the Changes Made to the File"),
                        9.75);
    frame->addWidget(tbcUCASE, 2, 0, 1, 2);
    frame->addWidget(tbcCPYDTA, 2, 2, 1, 2);
    frame->addWidget(tbcUPDATE, 2, 4, 1, 2);
    connect(tbcUCASE, &QPushButton::clicked, this, &SegmentDetailPage::tbcUCASE_Click);
    connect(tbcCPYDTA, &QPushButton::clicked, this, &SegmentDetailPage::tbcCPYDTA_Click);
    connect(tbcUPDATE, &QPushButton::clicked, this, &SegmentDetailPage::tbcUPDATE_Click);
    bottom->addWidget(grpDELIMITER, 0);

    auto* bottomBox = new QWidget(this);
    bottomBox->setLayout(bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottomBox->setFixedHeight(std::max(grpDELIMITER->sizeHint().height(), twipsToPixels(1665, logicalDpiY())));
    outer->addWidget(bottomBox, 0);

    // The grid's own doings.
    connect(grdSEGMENT, &QTableView::clicked, this,
            [this](const QModelIndex& i) { grdSEGMENT_Click(model_->segmentOfRow(i.row())); });
    connect(grdSEGMENT, &SegmentGridView::editRequested, this,
            [this](const QModelIndex& i) { grdSEGMENT_Click(model_->segmentOfRow(i.row())); });
    auto scrolled = [this] {
        // The grid moved: the editor closes, and a search hit is no longer marked.
        closeEditor();
        model_->setHighlight(0);
    };
    connect(grdSEGMENT, &SegmentGridView::topChanged, this, scrolled);
    connect(grdSEGMENT->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grdSEGMENT, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (mnuTools) mnuTools->popup(grdSEGMENT->viewport()->mapToGlobal(at));
    });
    connect(model_, &SegmentListModel::windowChanged, this, &SegmentDetailPage::fitNumberColumn);
    connect(tbxSEGMENT, &QLineEdit::textChanged, this, [this] { editorTextChanged(); });
    connect(tbxSEGMENT, &QLineEdit::cursorPositionChanged, this, [this] { showPosition(); });
}

void SegmentDetailPage::hookWindow() {
    mnuTools = window_.findChild<QMenu*>(QStringLiteral("mnuTools"));
    auto take = [this](const char* name, void (SegmentDetailPage::*slot)(), bool enabled = true) {
        QAction* a = window_.action(QLatin1String(name));
        if (!a) return a;
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    take("mnuSAVE", &SegmentDetailPage::mnuSAVE_Click);
    take("mnuFIND", &SegmentDetailPage::mnuFIND_Click);
    mnuFindNext = take("mnuFindNext", &SegmentDetailPage::mnuFindNext_Click);
    mnuFindPrevious = take("mnuFindPrevious", &SegmentDetailPage::mnuFindPrevious_Click);
    mnuINSERT_SEGMENT = take("mnuINSERT_SEGMENT", &SegmentDetailPage::mnuINSERT_SEGMENT_Click, false);
    mnuDELETE_SEGMENT = take("mnuDELETE_SEGMENT", &SegmentDetailPage::mnuDELETE_SEGMENT_Click, false);
    take("mnuCopyAllSegs", &SegmentDetailPage::mnuCopyAllSegs_Click);
    take("mnuCopySegRange", &SegmentDetailPage::mnuCopySegRange_Click);
    take("mnuInsertSegRange", &SegmentDetailPage::mnuInsertSegRange_Click);
    take("mnuEXPORT_TEXT_FILE", &SegmentDetailPage::mnuEXPORT_TEXT_FILE_Click);
    setFindItemsVisible(false, false);

    // The open road: empty before the new file is shown, fill once its list is read.
    connect(&window_, &frmVELMORA::openStarting, this, [this] {
        closeEditor();
        messages_->clear();
        listReplaced(false);
    });
    connect(&window_, &frmVELMORA::segmentListLoaded, this, [this] { listReplaced(true); });
    connect(&window_, &frmVELMORA::fileDisplayed, this, [this] { showDelimiters(); });
    connect(&window_, &frmVELMORA::fileClosed, this, [this] {
        closeEditor();
        listReplaced(false);
    });

    // Unsaved changes: the caption's mark, and the question before they go.
    connect(model_, &SegmentListModel::modifiedChanged, &window_, &QWidget::setWindowModified);
    window_.setLeaveCheck([page = QPointer<SegmentDetailPage>(this)] { return !page || page->fncMAY_DROP_CHANGES(); });
}

void SegmentDetailPage::listReplaced(bool loaded) {
    listLoaded_ = loaded;
    const char terminator = loaded ? window_.delimiters().terminator : 0;
    model_->setTerminator(terminator);
    model_->setRecords(loaded ? &window_.records() : nullptr);
    const long count = loaded ? window_.records().Count() : 0;
    endedInTerminator_ = count > 0 && terminator != 0 && window_.records().Data(count).ends_with(terminator);
    fitNumberColumn();
    // A list read anew starts at its first segment, wherever the one before was scrolled to.
    setFirstVisibleSegment(1);
    if (loaded) showDelimiters();
}

// Wide enough for the largest segment number, also when an insert grows
// the list by millions.
void SegmentDetailPage::fitNumberColumn() {
    const QFontMetrics fm(model_->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>());
    const int digits = fm.horizontalAdvance(QString::number(std::max(model_->segmentCount(), 999999L)));
    const int width = std::max({twipsToPixels(kNumberTwips, logicalDpiX()), digits + 12,
                                fm.horizontalAdvance(QStringLiteral("SegNbr")) + 12});
    QHeaderView* columns = grdSEGMENT->horizontalHeader();
    if (columns->sectionSize(SegmentListModel::NumberColumn) == width) return;
    columns->resizeSection(SegmentListModel::NumberColumn, width);
    placeEditor();
}

void SegmentDetailPage::showDelimiters() {
    const Delimiters& d = window_.delimiters();
    auto text = [](char c) { return c ? QString(cp1252ToChar(static_cast<unsigned char>(c))) : QString(); };
    tbxFieldSep->setText(text(d.element));
    tbxComponentSep->setText(text(d.component));
    tbxRecordSep->setText(text(d.terminator));
}

bool SegmentDetailPage::segmentTabShown() const {
    return window_.detailTabs()->currentIndex() == frmVELMORA::SegmentDetail;
}

void SegmentDetailPage::focusGrid() {
    if (segmentTabShown()) grdSEGMENT->setFocus();
}

// --- scrolling --------------------------------------------------------------------

long SegmentDetailPage::firstVisibleSegment() const { return grdSEGMENT->firstVisibleSegment(); }

void SegmentDetailPage::setFirstVisibleSegment(long segment) { grdSEGMENT->setFirstVisibleSegment(segment); }

long SegmentDetailPage::pageSize() const { return grdSEGMENT->rowsShown(); }

// --- the editor ----------------------------------------------------------------------

void SegmentDetailPage::grdSEGMENT_Click(long segment) {
    if (segment < 1 || segment > model_->segmentCount()) return;
    // Bring the row into view first: moving the grid closes an open editor.
    const QModelIndex cell = grdSEGMENT->revealSegment(segment, SegmentListModel::TextColumn);
    grdSEGMENT->setCurrentIndex(cell);
    editSegment_ = segment;
    const std::string_view text = window_.records().Data(segment);
    tbxSEGMENT->open(text);  // the whole segment, as the cell shows its start
    placeEditor();
    showPosition();
    tbxPOSITION->show();
    prcSHOW_SEGMENT_LEGEND(text);
    tbxSEGMENT->show();
    tbxSEGMENT->setFocus();
    if (mnuINSERT_SEGMENT) mnuINSERT_SEGMENT->setEnabled(true);
    if (mnuDELETE_SEGMENT) mnuDELETE_SEGMENT->setEnabled(true);
}

void SegmentDetailPage::closeEditor() {
    // The grid takes the focus before the editor goes: left to itself, the
    // focus would travel on through the grid's cells and scroll it.
    if (tbxSEGMENT->hasFocus()) grdSEGMENT->setFocus(Qt::OtherFocusReason);
    editSegment_ = 0;
    tbxSEGMENT->hide();
    tbxPOSITION->hide();
    if (mnuINSERT_SEGMENT) mnuINSERT_SEGMENT->setEnabled(false);
    if (mnuDELETE_SEGMENT) mnuDELETE_SEGMENT->setEnabled(false);
}

// The caret box is wide enough for the caret's place and the length in
// full, each as many digits as the segment's length has (or 900 twips).
int SegmentDetailPage::positionBoxWidth() const {
    const int digits = static_cast<int>(QString::number(tbxSEGMENT->length() + 1).size());
    const QString widest = QString(digits, QLatin1Char('8')) + QLatin1Char('/') + QString(digits, QLatin1Char('8'));
    const QFontMetrics fm(tbxPOSITION->font());
    QStyleOptionFrame frame;
    frame.initFrom(tbxPOSITION);
    frame.lineWidth = tbxPOSITION->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, tbxPOSITION);
    // (a line edit keeps two pixels free on either side of its text, and its text margins)
    const QMargins margins = tbxPOSITION->textMargins();
    const QSize text(fm.horizontalAdvance(widest) + 4 + margins.left() + margins.right() + fm.averageCharWidth(),
                     fm.height());
    const int needed = tbxPOSITION->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, tbxPOSITION).width();
    return std::max(twipsToPixels(kPositionTwips, logicalDpiX()), needed);
}

void SegmentDetailPage::placeEditor() {
    if (editSegment_ < 1) return;
    const QRect cell = grdSEGMENT->visualRect(grdSEGMENT->cellOf(editSegment_, SegmentListModel::TextColumn));
    const int box = positionBoxWidth();
    const int width = std::max(cell.width() - box, box);
    tbxSEGMENT->setGeometry(cell.left(), cell.top(), width, cell.height());
    tbxPOSITION->setGeometry(cell.left() + width, cell.top(), box, cell.height());
}

void SegmentDetailPage::showPosition() {
    // An edit that gives the length another digit widens the box.
    if (editorOpen() && tbxPOSITION->width() != positionBoxWidth()) placeEditor();
    tbxPOSITION->setText(QString::number(tbxSEGMENT->caret() + 1) + QLatin1Char('/') +
                         QString::number(tbxSEGMENT->lengthWithoutEndBlanks()));
}

// Every change of the editor's text goes into the list at once.
void SegmentDetailPage::editorTextChanged() {
    showPosition();
    if (editSegment_ < 1 || editSegment_ > model_->segmentCount()) return;
    // A BackSpace at the end takes the terminator out of the editor, but not
    // the boundary out of the file, nor the file's last terminator. A
    // terminator typed inside the text still ends a segment there; one typed
    // beside another counts once (the list holds edits to that).
    const char terminator = window_.delimiters().terminator;
    try {
        std::string text = tbxSEGMENT->bytes();
        if (keepsTerminator(editSegment_) && runsIntoNext(text, terminator)) text += terminator;
        model_->setSegmentText(editSegment_, std::move(text));
    } catch (const std::exception&) {
        // A text too large for the memory left (a block pasted in): the
        // editor shows the segment as the list still holds it.
        tbxSEGMENT->open(window_.records().Data(editSegment_), tbxSEGMENT->caret());
        showPosition();
        couldNotPaste();
    }
}

bool SegmentDetailPage::keepsTerminator(long segment) const {
    return segment < model_->segmentCount() || endedInTerminator_;
}

bool SegmentDetailPage::editorKey(QKeyEvent* key) {
    const long count = model_->segmentCount();
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
        case Qt::Key_Down:
            if (editSegment_ < count) grdSEGMENT_Click(editSegment_ + 1);
            return true;
        case Qt::Key_Up:
            if (editSegment_ > 1) grdSEGMENT_Click(editSegment_ - 1);
            return true;
        case Qt::Key_PageUp:
            setFirstVisibleSegment(firstVisibleSegment() - pageSize());
            grdSEGMENT_Click(firstVisibleSegment());
            return true;
        case Qt::Key_PageDown:
            setFirstVisibleSegment(firstVisibleSegment() + pageSize());
            grdSEGMENT_Click(std::min(count, firstVisibleSegment() + pageSize() - 1));
            return true;
        case Qt::Key_Home:
            if (shift) return false;
            setFirstVisibleSegment(1);
            grdSEGMENT_Click(1);
            return true;
        case Qt::Key_End:
            if (shift) return false;
            setFirstVisibleSegment(count);
            grdSEGMENT_Click(count);
            return true;
        case Qt::Key_Insert:
            mnuINSERT_SEGMENT_Click();
            return true;
        case Qt::Key_Escape:
            closeEditor();
            return true;
        default:
            return false;
    }
}

bool SegmentDetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tbxSEGMENT && event->type() == QEvent::KeyPress && editorOpen())
        return editorKey(static_cast<QKeyEvent*>(event));
    if (watched == grdSEGMENT->viewport() && event->type() == QEvent::Resize) placeEditor();
    return QWidget::eventFilter(watched, event);
}

void SegmentDetailPage::hideEvent(QHideEvent* event) {
    // Leaving the tab closes the editor; a minimized window keeps it.
    if (!event->spontaneous()) closeEditor();
    QWidget::hideEvent(event);
}

// --- the legend ------------------------------------------------------------------------

void SegmentDetailPage::prcSHOW_SEGMENT_LEGEND(std::string_view text) {
    const auto lines = segmentLegend(text, window_.delimiters());
    messages_->showLegend(std::vector<std::string>(lines.begin(), lines.end()));
}

}  // namespace velmora::ui
