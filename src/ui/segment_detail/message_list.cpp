#include "ui/segment_detail/message_list.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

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

// A line is as wide as the list's rows. A wrapped one is as tall as its
// text laid out there (the style's own wrap takes no width to measure at,
// and breaks only between words, cutting a longer word short); one past
// the wrapped lines is as tall as a wrapped line of one, measured once for
// the font.
class WrappedLines : public QStyledItemDelegate {
public:
    explicit WrappedLines(QListView* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int width = std::max(list_->viewport()->width() - 2 * list_->spacing(), 1);
        if (!wraps(index)) return {width, oneLine(option)};
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        QTextLayout layout(row.text, row.font);
        return {width, qCeil(layOut(layout, std::max(width - 2 * margin(), 1)))};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!wraps(index)) {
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
    static bool wraps(const QModelIndex& index) { return index.row() < MessageListView::kWrappedLines; }

    // What the style keeps free either side of an item's text.
    int margin() const { return list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1; }

    // The height of a wrapped row of one line in the option's font.
    int oneLine(const QStyleOptionViewItem& option) const {
        if (oneLineHeight_ > 0 && oneLineFont_ == option.font) return oneLineHeight_;
        QTextLayout layout(QStringLiteral("X"), option.font);
        oneLineFont_ = option.font;
        oneLineHeight_ = std::max(qCeil(layOut(layout, 1e6)), 1);
        return oneLineHeight_;
    }

    QListView* list_;
    mutable QFont oneLineFont_;
    mutable int oneLineHeight_ = 0;
};
}  // namespace

MessageListView::MessageListView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new WrappedLines(this));
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
}

}  // namespace velmora::ui
