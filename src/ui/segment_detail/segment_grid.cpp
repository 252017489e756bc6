#include "ui/segment_detail/segment_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "ui/segment_detail/segment_model.h"

namespace velmora::ui {

SegmentGridView::SegmentGridView(QWidget* parent) : QTableView(parent) {
    // The list's bar takes the place of the table's own: the table keeps its
    // bar (the room for it, and the place in the window it holds) but hides it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listBar_ = new QScrollBar(Qt::Vertical, this);
    listBar_->setObjectName(QStringLiteral("listScrollBar"));
    listBar_->setFocusPolicy(Qt::NoFocus);
    addScrollBarWidget(listBar_, Qt::AlignTop);
    verticalScrollBar()->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &SegmentGridView::tableScrolled);
    connect(listBar_, &QScrollBar::valueChanged, this, &SegmentGridView::listScrolled);
}

void SegmentGridView::setListModel(SegmentListModel* list) {
    list_ = list;
    setModel(list);
    list->setShownTop([this] { return firstVisibleSegment(); });
    connect(list, &SegmentListModel::windowChanged, this, &SegmentGridView::syncListBar);
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { rowsShifted(first, last - first + 1); });
    connect(list, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsShifted(first, -(last - first + 1)); });
    syncListBar();
}

// Segments put in or taken out above the top row leave the rows on screen
// where they are, as they do before the window.
void SegmentGridView::rowsShifted(int first, int delta) {
    const int top = verticalScrollBar()->value();
    if (first >= top) return;
    updateGeometries();
    {
        const QScopedValueRollback guard(syncing_, true);
        verticalScrollBar()->setValue(std::max(first, top + delta));
    }
    syncListBar();
}

// Left to itself, the table makes a row beside the current one current when
// the list takes the current row out, and scrolls to it wherever it stands:
// a block of more segments than a window holds, put in above the current
// row, takes it out at the window's far end. The rows on screen stay
// instead: the current passes, without the table moving, to the row beside
// it where that is on screen, else to the top row, else to none.
void SegmentGridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    const QModelIndex current = currentIndex();
    if (!parent.isValid() && current.isValid() && current.row() >= start && current.row() <= end) {
        const int top = verticalScrollBar()->value();
        const int bottom = top + static_cast<int>(rowsShown()) - 1;
        const auto stays = [&](int row) {
            return row >= top && row <= bottom && row < model()->rowCount() && (row < start || row > end);
        };
        QModelIndex next;
        for (const int row : {start - 1, end + 1, top}) {
            if (!stays(row)) continue;
            next = model()->index(row, current.column());
            break;
        }
        const bool autoScrolling = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        setAutoScroll(autoScrolling);
    }
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

long SegmentGridView::rowsShown() const {
    const int row = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1L, static_cast<long>(viewport()->height() / row));
}

long SegmentGridView::lastTop() const {
    return list_ ? std::max(0L, list_->segmentCount() - rowsShown()) : 0;
}

long SegmentGridView::firstVisibleSegment() const {
    return (list_ ? list_->base() : 0) + verticalScrollBar()->value() + 1L;
}

void SegmentGridView::setFirstVisibleSegment(long segment) {
    // The table lays its rows out first, so that its range is that of the window now.
    doItemsLayout();
    showFrom(segment - 1, true);
}

QModelIndex SegmentGridView::cellOf(long segment, int column) {
    if (!list_ || segment < 1 || segment > list_->segmentCount()) return {};
    if (list_->rowOfSegment(segment) < 0) showFrom(segment - 1, true);
    return list_->cellOf(segment, column);
}

QModelIndex SegmentGridView::revealSegment(long segment, int column) {
    const QModelIndex cell = cellOf(segment, column);
    if (!cell.isValid()) return cell;
    scrollTo(cell, QAbstractItemView::EnsureVisible);
    recentreIfDue();
    return list_->cellOf(segment, column);
}

void SegmentGridView::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F2) && currentIndex().isValid() &&
        event->modifiers() == Qt::NoModifier) {
        emit editRequested(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
    recentreIfDue();
}

void SegmentGridView::wheelEvent(QWheelEvent* event) {
    QTableView::wheelEvent(event);
    recentreIfDue();
}

QModelIndex SegmentGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Ctrl+Home and Ctrl+End go to the ends of the list, not of the window.
    if (list_ && (action == MoveHome || action == MoveEnd) && (modifiers & Qt::ControlModifier)) {
        const int column = currentIndex().isValid() ? currentIndex().column() : SegmentListModel::TextColumn;
        return cellOf(action == MoveHome ? 1 : list_->segmentCount(), column);
    }
    return QTableView::moveCursor(action, modifiers);
}

void SegmentGridView::updateGeometries() {
    QTableView::updateGeometries();
    syncListBar();
}

void SegmentGridView::syncListBar() {
    if (!list_) return;
    const QScopedValueRollback guard(syncing_, true);
    listBar_->setRange(0, static_cast<int>(lastTop()));
    listBar_->setPageStep(static_cast<int>(rowsShown()));
    listBar_->setSingleStep(1);
    listBar_->setValue(static_cast<int>(list_->base() + verticalScrollBar()->value()));
    if (!moving_) noteTop();
}

void SegmentGridView::noteTop() {
    const long top = firstVisibleSegment();
    if (top == shownTop_) return;
    shownTop_ = top;
    emit topChanged(top);
}

// The table moved inside the window (keys, the wheel, a row brought into
// view): the list's bar follows, and a window whose edge comes near moves
// once the table is done.
void SegmentGridView::tableScrolled(int value) {
    if (syncing_ || !list_) return;
    showFrom(list_->base() + value, false);
}

void SegmentGridView::listScrolled(int value) {
    if (syncing_ || !list_) return;
    showFrom(value, true);
}

void SegmentGridView::showFrom(long top, bool recentre) {
    if (!list_) return;
    top = std::clamp(top, 0L, lastTop());
    const long page = rowsShown();
    const long window = list_->windowRows();
    const long base = list_->base();
    const long end = base + list_->rowCount();
    // Room kept either side of the rows on screen before the window moves.
    const long margin = std::min(window / 4, 4096L);
    const bool near = (top - base < margin && base > 0) ||
                      (end - (top + page) < margin && end < list_->segmentCount());
    const bool outside = top < base || top + std::min(page, list_->segmentCount() - top) > end;
    if (outside || (near && recentre)) {
        placeWindow(top - (window - page) / 2, top);
        return;
    }
    if (near) recentreSoon();
    {
        const QScopedValueRollback guard(syncing_, true);
        verticalScrollBar()->setValue(static_cast<int>(top - base));
        listBar_->setValue(static_cast<int>(top));
    }
    noteTop();
}

// A window moved from inside the table's own doings (a key, a scroll into
// view) would pull the rows from under it: it moves when they are done, at
// the end of the key or wheel event, else once the window handles its events.
void SegmentGridView::recentreSoon() {
    if (recentreDue_) return;
    recentreDue_ = true;
    QTimer::singleShot(0, this, [this] { recentreIfDue(); });
}

void SegmentGridView::recentreIfDue() {
    if (!recentreDue_) return;
    recentreDue_ = false;
    if (list_) showFrom(firstVisibleSegment() - 1, true);
}

void SegmentGridView::placeWindow(long base, long top) {
    {
        const QScopedValueRollback guard(syncing_, true);
        const QScopedValueRollback still(moving_, true);
        const QModelIndex current = currentIndex();
        const long currentSegment = current.isValid() ? list_->segmentOfRow(current.row()) : 0;
        const int currentColumn = current.isValid() ? current.column() : 0;
        list_->moveWindow(base);
        updateGeometries();
        verticalScrollBar()->setValue(static_cast<int>(top - list_->base()));
        // The row that was current stays so where the window still holds it,
        // without the table scrolling to it.
        if (currentSegment > 0) {
            const QModelIndex again = list_->cellOf(currentSegment, currentColumn);
            const bool autoScrolling = hasAutoScroll();
            setAutoScroll(false);
            if (again.isValid()) selectionModel()->setCurrentIndex(again, QItemSelectionModel::NoUpdate);
            setAutoScroll(autoScrolling);
        }
        listBar_->setValue(static_cast<int>(top));
    }
    noteTop();
}

}  // namespace velmora::ui
