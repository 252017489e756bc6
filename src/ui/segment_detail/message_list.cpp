#include "ui/segment_detail/message_list.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "ui/segment_detail/segment_model.h"

namespace velmora::ui {

namespace {
// Lays a line out in lines of the width, between words where it can and
// anywhere in a word longer than a line; answers its height.
qreal layOut(QTextLayout& layout, qreal width) {
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// A wrapped line is as wide as the list's rows and as tall as its text laid
// out there. (The style's own wrap takes no width to measure at, and breaks
// only between words, cutting a longer word short.)
class WrappedLines : public QStyledItemDelegate {
public:
    explicit WrappedLines(MessageListView* list) : QStyledItemDelegate(list), list_(list) {}

    // Asked for every row at each layout of the list: a row that does not
    // wrap answers at once. (The list draws every row as wide as itself; a
    // row that asked for more would give the list a horizontal bar, and the
    // room the bar takes a layout more.)
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!list_->wraps(index.row())) return {1, list_->oneLineHeight()};
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        const int width = std::max(list_->viewport()->width() - 2 * list_->spacing(), 1);
        QTextLayout layout(row.text, row.font);
        return {width, qCeil(layOut(layout, std::max(width - 2 * margin(), 1)))};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!list_->wraps(index.row())) {
            QStyleOptionViewItem row(option);
            row.features &= ~QStyleOptionViewItem::WrapText;
            return QStyledItemDelegate::paint(painter, row, index);
        }
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        QTextLayout layout(row.text, row.font);
        layOut(layout, std::max(row.rect.width() - 2 * margin(), 1));
        // The row's background as the style draws it, then its text.
        row.text.clear();
        list_->style()->drawControl(QStyle::CE_ItemViewItem, &row, painter, list_);
        QPalette::ColorGroup group = row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(row.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->save();
        painter->setPen(row.palette.color(
            group, row.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        layout.draw(painter, QPointF(row.rect.left() + margin(), row.rect.top()));
        painter->restore();
    }

private:
    // What the style keeps free either side of an item's text.
    int margin() const { return list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1; }

    MessageListView* list_;
};
}  // namespace

MessageListView::MessageListView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new WrappedLines(this));
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    // A listing of half a million lines is laid out a batch at a time, the
    // window answering its events between the batches.
    setLayoutMode(QListView::Batched);
    setBatchSize(kBatchRows);
}

void MessageListView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    messages_ = qobject_cast<const MessageListModel*>(model);
    if (!model) return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &MessageListView::fitLines);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MessageListView::fitLines);
    connect(model, &QAbstractItemModel::modelReset, this, &MessageListView::fitLines);
    fitLines();
}

// Lines that wrap take heights of their own, and the list is laid out again
// when its width changes; a list where none wraps (a Replace All's listing
// alone) takes one height for every row and keeps its layout.
void MessageListView::fitLines() {
    const bool some = wraps(0);
    if (wordWrap() != some) setWordWrap(some);
    if (uniformItemSizes() == some) setUniformItemSizes(!some);
}

bool MessageListView::wraps(int row) const {
    if (!messages_) return true;
    constexpr size_t kMost = kWrappedLines;
    return messages_->lines().size() <= kMost || static_cast<size_t>(row) < std::min(messages_->newestLines(), kMost);
}

int MessageListView::oneLineHeight() const {
    if (oneLineHeight_ == 0) {
        QTextLayout layout(QStringLiteral("X"), font());
        oneLineHeight_ = std::max(qCeil(layOut(layout, 1e6)), 1);
    }
    return oneLineHeight_;
}

void MessageListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) oneLineHeight_ = 0;
    QListView::changeEvent(event);
}

}  // namespace velmora::ui
