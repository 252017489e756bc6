#pragma once
// The segment grid: a table over the rows of the segment list's window (see
// SegmentListModel) with a scroll bar over the whole list where a table's
// own bar stands. The table's bar, hidden, moves through the window; the
// list's bar moves through the list, and the window follows, so that the
// rows on screen and a few thousand either side are always rows.
#include <QTableView>

class QScrollBar;

namespace velmora::ui {

class SegmentListModel;

// Typing never walks the list looking for a row, and Enter or F2 on a row
// asks for its editor.
class SegmentGridView : public QTableView {
    Q_OBJECT
public:
    explicit SegmentGridView(QWidget* parent = nullptr);
    // The list shown (it becomes the table's model too).
    void setListModel(SegmentListModel* list);
    void keyboardSearch(const QString&) override {}

    // The bar over the whole list: its value is the number of segments above the top row.
    QScrollBar* listScrollBar() const { return listBar_; }
    long firstVisibleSegment() const;
    // Scrolls so that the segment is the top row, as far as the list goes.
    void setFirstVisibleSegment(long segment);
    // How many whole rows the grid shows.
    long rowsShown() const;
    // The cell of a segment; where the window does not hold it, it moves
    // first, the segment then standing in the top row.
    QModelIndex cellOf(long segment, int column);
    // The cell of a segment, scrolled into view.
    QModelIndex revealSegment(long segment, int column);

signals:
    void editRequested(const QModelIndex& index);
    // Another segment became the top row (not sent while the window moves
    // under rows that stay where they are on screen).
    void topChanged(long segment);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void tableScrolled(int value);
    void rowsShifted(int first, int delta);
    void listScrolled(int value);
    // The top row at segment top + 1; the window moves where it must.
    void showFrom(long top, bool recentre);
    void placeWindow(long base, long top);
    void recentreSoon();
    void recentreIfDue();
    void syncListBar();
    void noteTop();
    long lastTop() const;

    SegmentListModel* list_ = nullptr;
    QScrollBar* listBar_ = nullptr;
    bool syncing_ = false;
    bool recentreDue_ = false;
    bool moving_ = false;
    long shownTop_ = 1;
};

}  // namespace velmora::ui
