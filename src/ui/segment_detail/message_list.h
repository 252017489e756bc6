#pragma once
// The message list under the segment grid as it shows its lines.
#include <QListView>

namespace velmora::ui {

// Each of the first kWrappedLines lines wraps at the list's width and takes
// the room its text needs: the results of the commands, put in first, and a
// segment's legend, however long the list they head. The lines after them
// (the segments a Replace All changed, one line each) show a line a row, cut
// at the list's edge with the whole line in its tooltip, and take no
// measuring: a list of millions is laid out about as fast as its rows are
// counted.
class MessageListView : public QListView {
public:
    static constexpr int kWrappedLines = 1000;
    explicit MessageListView(QWidget* parent = nullptr);
};

}  // namespace velmora::ui
