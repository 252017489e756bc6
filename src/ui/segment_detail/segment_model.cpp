/*
 * Feeds two Qt views: a grid showing a movable window of a long segment list, and a list of text
 * lines. An edit to the grid comes in by segment number, goes to the records, and is translated
 * through base_ into row signals for the view. Changes of length also shift base_ and the
 * highlight, so that both keep naming the same segments. Modified state runs alongside: single
 * text edits can cancel out against what was written, while other changes hold it until
 * setModified(false). The message list keeps the position of its legend in step with lines put
 * above it.
 */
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

// The count is cached here, so a list whose length changed elsewhere needs this call or
// segmentsInserted before the rows fit it. The texts now in the list count as written, since
// setModified(false) empties writtenTexts_ even when the model was unmodified already.
void SegmentListModel::setRecords(colRecords* records) {
    beginResetModel();
    records_ = records;
    count_ = records_ ? records_->Count() : 0;
    base_ = 0;
    rows_ = std::min(count_, windowRows_);
    highlight_ = 0;
    endResetModel();
    setModified(false);
    emit windowChanged();
}

// Held to one row at least, so that a list with segments keeps something to show. moveWindow
// refits the present place to the new size.
void SegmentListModel::setWindowRows(long rows) {
    windowRows_ = std::max(rows, 1L);
    moveWindow(base_);
}

// With base_ 10 and rows_ 5, segment 11 is row 0 and segment 15 is row 4; 10 and 16 give -1.
int SegmentListModel::rowOfSegment(long segment) const {
    return segment > base_ && segment <= base_ + rows_ ? static_cast<int>(segment - base_ - 1) : -1;
}

QModelIndex SegmentListModel::cellOf(long segment, int column) const {
    const int row = rowOfSegment(segment);
    return row < 0 ? QModelIndex() : index(row, column);
}

void SegmentListModel::moveWindow(long base) {
    // The last window is a full one: 100 segments and a window of 30 hold base to 70 at most, so
    // asking for 90 gives 70. A list shorter than the window holds it to 0.
    base = std::clamp(base, 0L, std::max(0L, count_ - windowRows_));
    const long rows = std::min(count_ - base, windowRows_);
    // Rows put in may have made the window longer than windowRows_; then the same base still goes
    // on, and the reset brings it back to size.
    if (base == base_ && rows == rows_) return;
    beginResetModel();
    base_ = base;
    rows_ = rows;
    endResetModel();
    emit windowChanged();
}

void SegmentListModel::setModified(bool on) {
    // Comes before the test for no change, because the texts of this moment become the written
    // ones whichever state the flag was in.
    if (!on) {
        writtenTexts_.clear();
        reshaped_ = false;
    }
    if (on == modified_) return;
    modified_ = on;
    emit modifiedChanged(on);
}

void SegmentListModel::reshaped() {
    reshaped_ = true;
    // The entries are keyed by segment number, which an insertion or removal shifts, so they can't
    // be compared from here on. Until setModified(false), typing a text back no longer clears the
    // flag.
    writtenTexts_.clear();
    setModified(true);
}

void SegmentListModel::reload() { setRecords(records_); }

void SegmentListModel::setHighlight(long segment) {
    if (segment == highlight_) return;
    const long old = highlight_;
    highlight_ = segment;
    // Segment 0 stands for no highlight and lies before any window, so repaint drops it.
    repaint(old, old);
    repaint(segment, segment);
}

bool SegmentListModel::setSegmentText(long segment, std::string text) {
    if (!records_ || segment < 1 || segment > count_) return false;
    // Held before the comparison, so that a text differing only in what this takes out is no
    // change.
    holdToSegments(text, terminator_);
    const std::string_view was = records_->Data(segment);
    if (was == text) return false;
    // The list is as written again once every segment edited one by one
    // holds its written text again (an edit undone, or typed back).
    if (!reshaped_) {
        // try_emplace leaves an entry that is there already, so the text compared with stays the
        // written one and not the last edit. Written "A", set to "B": an entry for "A" is made.
        // Set to "A" again: it matches, the entry goes, and with no others left the list is
        // unmodified.
        const auto written = writtenTexts_.try_emplace(segment, WrittenText::of(was)).first;
        if (written->second.same(text)) writtenTexts_.erase(written);
    }
    records_->setData(segment, std::move(text));
    setModified(reshaped_ || !writtenTexts_.empty());
    repaint(segment, segment);
    return true;
}

void SegmentListModel::setSegmentTexts(std::vector<std::pair<long, std::string>> texts) {
    if (!records_) return;
    // An empty range to start with: if no text differs, from stays above to and nothing is marked
    // or painted.
    long from = count_ + 1, to = 0;
    for (auto& [segment, text] : texts) {
        if (segment < 1 || segment > count_) continue;
        holdToSegments(text, terminator_);
        if (records_->Data(segment) == text) continue;
        records_->setData(segment, std::move(text));
        from = std::min(from, segment);
        to = std::max(to, segment);
    }
    // One span covers all the changes, so edits of 5 and 9 repaint 5 to 9. This way sets
    // reshaped_, so unlike setSegmentText it leaves the list modified even when the written texts
    // come back.
    if (from <= to) segmentsChanged(from, to);
}

void SegmentListModel::insertSegments(long at, std::vector<std::string> texts) {
    // Position count_ + 1 is allowed and puts the texts after the last segment.
    if (!records_ || texts.empty() || at < 1 || at > count_ + 1) return;
    for (std::string& t : texts) holdToSegments(t, terminator_);
    // Taken before the texts are moved away.
    const long n = static_cast<long>(texts.size());
    records_->InsertMany(at, std::move(texts));
    segmentsInserted(at, n);
}

// A change inside the window changes its rows; one before it moves the
// window on with the segments it shows, whose numbers change.
void SegmentListModel::segmentsInserted(long at, long n) {
    if (!records_ || n < 1) return;
    count_ = records_->Count();
    if (highlight_ >= at) highlight_ += n;
    const long row = at - 1 - base_;
    // With base_ 10 and rows_ 5, at 11 to 16 fall in the window, 16 being the place just after its
    // last row. At 8 is before it, so base_ moves on by n; at 17 is past it, and no row changes.
    if (row >= 0 && row <= rows_) {
        putRowsIn(row, n);
    } else if (row < 0) {
        base_ += n;
        renumber();
    }
    reshaped();
    emit windowChanged();
}

// n segments put in at a row of the window. A block of more than a
// window's rows keeps the window within a window's rows (or the rows it had,
// where more), and keeps the rows on screen: the view's top row at or above
// the block, the window keeps its start and takes what of the block fits,
// the rows after it leaving; below the block, the window keeps the rows from
// the block's place on and moves on with them, the block and the rows
// before it standing before the window.
void SegmentListModel::putRowsIn(long row, long n) {
    // A small block goes in whole, even if the window then holds more than windowRows_; the next
    // moveWindow trims it.
    if (n <= windowRows_) {
        beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row + n - 1));
        rows_ += n;
        endInsertRows();
        return;
    }
    const long top = shownTop_ ? shownTop_() : base_ + 1;
    // The block starts above the view's top row. Window of 10 at base_ 0, row 3, n 20, top 6:
    // three rows go, base_ becomes 3 and then 23, and the first row left is segment 24, which was
    // segment 4.
    if (base_ + row + 1 < top) {
        if (row > 0) {
            beginRemoveRows(QModelIndex(), 0, static_cast<int>(row - 1));
            rows_ -= row;
            base_ += row;
            endRemoveRows();
        }
        base_ += n;
        renumber();
        return;
    }
    const long room = std::max(rows_, windowRows_);
    // Window of 10, all in use, row 4, n 20: six of the block go in, making 16 rows, and the last
    // six are then removed. A block just after a full window takes none.
    const long taken = std::min(n, room - row);
    if (taken > 0) {
        beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row + taken - 1));
        rows_ += taken;
        endInsertRows();
    }
    if (rows_ > room) {
        beginRemoveRows(QModelIndex(), static_cast<int>(room), static_cast<int>(rows_ - 1));
        rows_ = room;
        endRemoveRows();
    }
}

void SegmentListModel::removeSegment(long segment) {
    if (!records_ || segment < 1 || segment > count_) return;
    const int row = rowOfSegment(segment);
    // Qt has to hear of the removal before the list changes, and rows_ must be down by one before
    // endRemoveRows, as the view asks for rowCount again then.
    if (row >= 0) beginRemoveRows(QModelIndex(), row, row);
    records_->Remove(segment);
    count_ = records_->Count();
    if (highlight_ == segment) highlight_ = 0;
    else if (highlight_ > segment) --highlight_;
    if (row >= 0) {
        --rows_;
        // A segment before the window leaves the rows' texts as they are, and only their numbers
        // fall by one. One after the window touches no row.
        endRemoveRows();
    } else if (segment <= base_) {
        --base_;
        renumber();
    }
    reshaped();
    // For a window of 3 at base_ 3 with 3 segments left, moveWindow holds base to 0 and shows all
    // three.
    if (rows_ == 0 && count_ > 0) moveWindow(base_);  // the window's last row went: the window comes back
    emit windowChanged();
}

void SegmentListModel::segmentsChanged(long from, long to) {
    if (!records_) return;
    reshaped();
    repaint(from, to);
}

// Cuts the range to the window, so callers may pass segments that are off it.
void SegmentListModel::repaint(long from, long to) {
    from = std::max(from, base_ + 1);
    to = std::min(to, base_ + rows_);
    if (to < from) return;
    emit dataChanged(index(static_cast<int>(from - base_ - 1), 0), index(static_cast<int>(to - base_ - 1), 1));
}

void SegmentListModel::renumber() {
    if (rows_ > 0) emit dataChanged(index(0, NumberColumn), index(static_cast<int>(rows_ - 1), NumberColumn));
}

int SegmentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

int SegmentListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

// Enabled but neither selectable nor editable, so Qt's own selection and cell editors stay out of
// the grid.
Qt::ItemFlags SegmentListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

namespace {
// A segment's text as its cell shows it.
QString shownText(std::string_view text) {
    // The text is one byte a character, so the cut can't split one.
    if (text.size() <= SegmentListModel::kShownChars) return fromCp1252(text);
    return fromCp1252(text.substr(0, SegmentListModel::kShownChars)) + QChar(0x2026);
}
}  // namespace

QVariant SegmentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !records_) return {};
    if (index.row() >= rows_) return {};
    const long segment = segmentOfRow(index.row());
    // Asks the list itself and not count_, as the list may have grown shorter before the model was
    // told.
    if (segment > records_->Count()) return {};
    const bool number = index.column() == NumberColumn;
    switch (role) {
        case Qt::DisplayRole:
            return number ? QString::number(segment) : shownText(records_->Data(segment));
        case Qt::ToolTipRole:
            return number ? QVariant() : QVariant(shownText(records_->Data(segment)));
        case Qt::TextAlignmentRole:
            return number ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            return number ? QVariant(bold_) : QVariant();
        case Qt::BackgroundRole:
            if (number) return QApplication::palette().brush(QPalette::Button);
            // The search hit comes first, so it stays visible while the other text cells are
            // coloured.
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
    // Reset even when there are no lines, ahead of the early return, which spares the view a
    // needless reset.
    legendRows_ = 0;
    newest_ = 0;
    if (lines_.empty()) return;
    beginResetModel();
    lines_.clear();
    endResetModel();
}

void MessageListModel::insertFirst(std::string line) {
    beginInsertRows(QModelIndex(), 0, 0);
    lines_.push_front(std::move(line));
    ++newest_;
    // A legend of 3 rows at 0 stands at 2 after two lines are put first, and dropLegend then
    // removes rows 2 to 4.
    if (legendRows_ > 0) ++legendAt_;
    endInsertRows();
}

void MessageListModel::showLegend(std::vector<std::string> lines) {
    clear();
    legendAt_ = 0;
    // Counted before the lines are moved into append. With no lines it is 0, which means no
    // legend.
    legendRows_ = lines.size();
    append(std::move(lines));
}

void MessageListModel::dropLegend() {
    if (legendRows_ == 0) return;
    const auto first = static_cast<int>(legendAt_);
    beginRemoveRows(QModelIndex(), first, first + static_cast<int>(legendRows_) - 1);
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(legendAt_);
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(legendRows_));
    legendRows_ = 0;
    endRemoveRows();
}

void MessageListModel::append(std::string line) {
    const int at = static_cast<int>(lines_.size());
    beginInsertRows(QModelIndex(), at, at);
    lines_.push_back(std::move(line));
    endInsertRows();
}

void MessageListModel::append(std::vector<std::string> lines) {
    // An empty block would give beginInsertRows a last row before its first.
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
