#pragma once
// The row editor of the segment grid: a line edit that holds a segment of
// any length. A line edit lays out its whole text at every change, every
// paint and every blink of its caret (a segment of megabytes held the
// window for seconds each time), so a segment longer than kWhole characters
// is shown as a stretch of its text about the caret, and what lies before
// and after the stretch is held aside as the bytes it was read as. The
// stretch follows the caret: once the caret (or the far end of a selection)
// comes within kEdge characters of an edge with text beyond it, the stretch
// is cut anew about it. An edit never touches what is held aside; bytes()
// answers the whole segment, every byte as it was but for the edits.
//
// A segment of up to kWhole characters is the line edit's text whole and
// edits as any line edit does. On a longer one, the line edit's own reach
// is the stretch: a selection spans at most kMostSelected characters,
// Select All takes the stretch, and undo goes back to where the stretch
// last moved.
#include <QLineEdit>
#include <string>
#include <string_view>

namespace velmora::ui {

class SegmentEditor : public QLineEdit {
    Q_OBJECT
public:
    // A segment up to this long is shown whole; a line edit lays out and
    // paints this many characters in a few milliseconds.
    static constexpr qsizetype kWhole = 16384;
    // A stretch holds this many characters before and after the caret (or
    // the selection) when it is cut.
    static constexpr qsizetype kReach = 4096;
    // How near the caret comes to an edge with text beyond before the
    // stretch moves; far more than a box shows.
    static constexpr qsizetype kEdge = 1024;
    static constexpr qsizetype kMostSelected = 4 * kReach;

    explicit SegmentEditor(QWidget* parent = nullptr);

    // Shows the segment (bytes as read), the caret at caret, without a
    // signal of change; the undo history starts here.
    void open(std::string_view bytes, qsizetype caret = 0);
    // The whole segment: what is held before the stretch, the stretch, what
    // is held after it.
    std::string bytes() const;
    // Characters of the whole segment (one a byte).
    qsizetype length() const;
    // The caret's place in the whole segment.
    qsizetype caret() const;
    // Where the stretch begins in the whole segment (0 when it is shown whole).
    qsizetype stretchStart() const { return static_cast<qsizetype>(before_.size()); }
    // The segment's length without the blanks at either end.
    qsizetype lengthWithoutEndBlanks() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* key) override;

private:
    // Where a key that moves an end of the selection takes the caret; -1
    // for other keys.
    int selectionKeyTarget(const QKeyEvent& key) const;
    // Cuts the stretch anew when the caret has come near an edge with text
    // beyond it, or edits have made it longer than a stretch may be.
    void follow();
    // Scrolls the text so that the character at place (in the whole
    // segment) stands at the box's right edge.
    void standAtRightEdge(qsizetype place);
    // Shows the stretch of the whole segment about the selection from
    // anchor to caret (places in the whole).
    void showStretch(std::string_view whole, qsizetype anchor, qsizetype caret);

    std::string before_;
    std::string after_;
    bool followDue_ = false;
};

}  // namespace velmora::ui
