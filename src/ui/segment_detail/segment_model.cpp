#include "ui/segment_detail/segment_model.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPalette>
#include <algorithm>

#include "ui/cp1252.h"
#include "ui/look.h"

namespace velmora::ui {

const char* const SegmentListModel::kTextCaption =
    "X-12 Segment Text Data Streams        -Click on Each Line to Edit Text Data Segment-";

SegmentListModel::SegmentListModel(QObject* parent) : QAbstractTableModel(parent) { setFont(QApplication::font()); }

void SegmentListModel::setFont(const QFont& font) {
    bold_ = font;
    bold_.setBold(true);
}

void SegmentListModel::setRecords(colRecords* records, long shown) {
    beginResetModel();
    records_ = records;
    const long count = records_ ? records_->Count() : 0;
    rows_ = shown < 0 ? count : std::min(shown, count);
    highlight_ = 0;
    endResetModel();
    setModified(false);
}

bool SegmentListModel::showMore(long more) {
    const long count = records_ ? records_->Count() : 0;
    if (rows_ >= count) return true;
    const long to = std::min(count, rows_ + std::max(more, 1L));
    beginInsertRows(QModelIndex(), static_cast<int>(rows_), static_cast<int>(to - 1));
    rows_ = to;
    endInsertRows();
    return rows_ >= count;
}

void SegmentListModel::setModified(bool on) {
    if (on == modified_) return;
    modified_ = on;
    emit modifiedChanged(on);
}

void SegmentListModel::reload() { setRecords(records_); }

void SegmentListModel::setHighlight(long segment) {
    if (segment == highlight_) return;
    const long old = highlight_;
    highlight_ = segment;
    if (old >= 1 && old <= rows_) repaint(old, old);
    if (segment >= 1 && segment <= rows_) repaint(segment, segment);
}

void SegmentListModel::setSegmentText(long segment, std::string text) {
    if (!records_ || segment < 1 || segment > rows_) return;
    if (records_->Data(segment) == text) return;
    records_->setData(segment, std::move(text));
    segmentsChanged(segment, segment);
}

void SegmentListModel::insertSegments(long at, std::vector<std::string> texts) {
    if (!records_ || texts.empty() || at < 1 || at > rows_ + 1) return;
    const long n = static_cast<long>(texts.size());
    beginInsertRows(QModelIndex(), static_cast<int>(at - 1), static_cast<int>(at - 1 + n - 1));
    records_->InsertMany(at, std::move(texts));
    rows_ = records_->Count();
    if (highlight_ >= at) highlight_ += n;
    endInsertRows();
    setModified(true);
}

void SegmentListModel::removeSegment(long segment) {
    if (!records_ || segment < 1 || segment > rows_) return;
    beginRemoveRows(QModelIndex(), static_cast<int>(segment - 1), static_cast<int>(segment - 1));
    records_->Remove(segment);
    rows_ = records_->Count();
    if (highlight_ == segment) highlight_ = 0;
    else if (highlight_ > segment) --highlight_;
    endRemoveRows();
    setModified(true);
}

void SegmentListModel::segmentsChanged(long from, long to) {
    if (!records_) return;
    setModified(true);
    repaint(from, to);
}

void SegmentListModel::repaint(long from, long to) {
    if (rows_ == 0 || to < from) return;
    from = std::max(from, 1L);
    to = std::min(to, rows_);
    emit dataChanged(index(static_cast<int>(from - 1), 0), index(static_cast<int>(to - 1), 1));
}

int SegmentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

int SegmentListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

Qt::ItemFlags SegmentListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant SegmentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !records_) return {};
    const long segment = index.row() + 1L;
    if (segment > rows_ || segment > records_->Count()) return {};
    const bool number = index.column() == NumberColumn;
    switch (role) {
        case Qt::DisplayRole:
            return number ? QString::number(segment) : fromCp1252(records_->Data(segment));
        case Qt::ToolTipRole:
            return number ? QVariant() : QVariant(fromCp1252(records_->Data(segment)));
        case Qt::TextAlignmentRole:
            return number ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            return number ? QVariant(bold_) : QVariant();
        case Qt::BackgroundRole:
            if (number) return QApplication::palette().brush(QPalette::Button);
            if (segment == highlight_) return QBrush(bgrColor(segmentcolour::Hit));
            if (coloured_ && coloured_()) return QBrush(bgrColor(segmentcolour::Checked));
            return {};
        default:
            return {};
    }
}

QVariant SegmentListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    const bool number = section == NumberColumn;
    switch (role) {
        case Qt::DisplayRole:
            return number ? QStringLiteral("SegNbr") : QString::fromLatin1(kTextCaption);
        case Qt::FontRole:
            return bold_;
        case Qt::BackgroundRole:
            return QBrush(bgrColor(number ? segmentcolour::NumberHeader : segmentcolour::TextHeader));
        case Qt::TextAlignmentRole:
            return number ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignHCenter | Qt::AlignTop);
        default:
            return {};
    }
}

// --- message list -----------------------------------------------------------------

void MessageListModel::clear() {
    if (lines_.empty()) return;
    beginResetModel();
    lines_.clear();
    endResetModel();
}

void MessageListModel::insertFirst(std::string line) {
    beginInsertRows(QModelIndex(), 0, 0);
    lines_.push_front(std::move(line));
    endInsertRows();
}

void MessageListModel::append(std::string line) {
    const int at = static_cast<int>(lines_.size());
    beginInsertRows(QModelIndex(), at, at);
    lines_.push_back(std::move(line));
    endInsertRows();
}

void MessageListModel::append(std::vector<std::string> lines) {
    if (lines.empty()) return;
    const int at = static_cast<int>(lines_.size());
    beginInsertRows(QModelIndex(), at, at + static_cast<int>(lines.size()) - 1);
    lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    endInsertRows();
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= lines_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return fromCp1252(lines_[static_cast<size_t>(index.row())]);
    return {};
}

}  // namespace velmora::ui
