#pragma once
// The message list under the segment grid as it shows its lines.
#include <QListView>

namespace velmora::ui {

// Each line wraps at the list's width and takes the room its text needs,
// while the list holds up to kWrappedLines lines (the results of the
// commands, a segment's legend). A list of more (the segments a Replace All
// changed, one line each) shows a line a row, cut at the list's edge with
// the whole line in its tooltip: laid out at once, however long it is.
class MessageListView : public QListView {
public:
    static constexpr int kWrappedLines = 1000;
    explicit MessageListView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

private:
    void fitLines();
};

}  // namespace velmora::ui
