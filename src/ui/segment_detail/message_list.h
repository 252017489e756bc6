#pragma once
// The message list under the segment grid as it shows its lines.
#include <QListView>

namespace velmora::ui {

class MessageListModel;

// A line wraps at the list's width and takes the room its text needs while
// the list holds up to kWrappedLines lines (the results of the commands, a
// segment's legend); in a longer list, so do the newest messages the
// commands put first (up to kWrappedLines of them), so that what the user
// has just caused shows whole however long the list. The other lines of a
// longer list (the segments a Replace All changed, one line each) show a
// line a row, cut at the list's edge with the whole line in its tooltip, at
// a height measured once: a list of millions is laid out about as fast as
// its rows are counted, and one where no line wraps, as one of rows alike.
class MessageListView : public QListView {
public:
    static constexpr int kWrappedLines = 1000;
    // The rows laid out at a time (a few milliseconds' worth).
    static constexpr int kBatchRows = 16384;
    explicit MessageListView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

    // Whether the row wraps (asked for every row at each layout).
    bool wraps(int row) const;
    // The height of a row of one line in the list's font.
    int oneLineHeight() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitLines();

    const MessageListModel* messages_ = nullptr;
    mutable int oneLineHeight_ = 0;
};

}  // namespace velmora::ui
