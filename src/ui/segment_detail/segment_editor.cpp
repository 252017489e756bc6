#include "ui/segment_detail/segment_editor.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

#include "ui/cp1252.h"
#include "ui/line_edit_selection.h"

namespace velmora::ui {

SegmentEditor::SegmentEditor(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // a segment of any length
    // The caret or the selection moved, or the text changed, by a call
    // rather than an event (a paste, the Insert buttons): the stretch
    // follows once the call is done.
    auto later = [this] {
        if (followDue_) return;
        followDue_ = true;
        QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection);
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, later);
    connect(this, &QLineEdit::selectionChanged, this, later);
    connect(this, &QLineEdit::textChanged, this, later);
}

void SegmentEditor::open(std::string_view bytes, qsizetype caret) {
    const auto length = static_cast<qsizetype>(bytes.size());
    caret = std::clamp<qsizetype>(caret, 0, length);
    showStretch(bytes, caret, caret);
}

std::string SegmentEditor::bytes() const {
    const std::string shown = toCp1252(text());
    std::string whole;
    whole.reserve(before_.size() + shown.size() + after_.size());
    whole += before_;
    whole += shown;
    whole += after_;
    return whole;
}

qsizetype SegmentEditor::length() const {
    return static_cast<qsizetype>(before_.size() + after_.size()) + text().size();
}

qsizetype SegmentEditor::caret() const { return stretchStart() + cursorPosition(); }

qsizetype SegmentEditor::lengthWithoutEndBlanks() const {
    const QString shown = text();
    const qsizetype b = stretchStart(), s = shown.size();
    auto blank = [&](qsizetype i) {
        if (i < b) return before_[static_cast<size_t>(i)] == ' ';
        if (i < b + s) return shown.at(i - b) == QLatin1Char(' ');
        return after_[static_cast<size_t>(i - b - s)] == ' ';
    };
    qsizetype first = 0, end = length();
    while (first < end && blank(first)) ++first;
    while (end > first && blank(end - 1)) --end;
    return end - first;
}

// A line edit lays its whole text out anew at every key that moves an end
// of its selection (a few dozen milliseconds on a long text, where a move
// of the caret alone costs nearly nothing): the selection keys move it here,
// as the line edit would, without that.
void SegmentEditor::keyPressEvent(QKeyEvent* key) {
    const int to = selectionKeyTarget(*key);
    if (to < 0) return QLineEdit::keyPressEvent(key);
    const int anchor = selectionAnchor(this);
    setCursorPosition(to);  // (a move of the caret ends the step undo takes back, as the line edit's does)
    selectFromTo(this, anchor, to);
    // The system's selection holds what is selected, where it has one.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
    key->accept();
}

// Where a selection key takes the caret, the anchor staying: a character,
// a word (to the next word's start, or the start of this one or the one
// before) or to an end of the text; -1 for any other key, and where the
// line edit's own moves differ (text laid out right to left, moves in the
// order shown).
int SegmentEditor::selectionKeyTarget(const QKeyEvent& key) const {
    if (layoutDirection() != Qt::LeftToRight || cursorMoveStyle() != Qt::LogicalMoveStyle || echoMode() != Normal)
        return -1;
    const QString shown = text();
    const int at = cursorPosition(), size = static_cast<int>(shown.size());
    // Punctuation ends a word as a blank does; blanks after a word go with it.
    const auto separator = [&](int i) {
        static const QString kSeparators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
        return kSeparators.contains(shown.at(i));
    };
    const auto blank = [&](int i) { return shown.at(i).isSpace(); };
    if (key.matches(QKeySequence::SelectNextChar)) return std::min(at + 1, size);
    if (key.matches(QKeySequence::SelectPreviousChar)) return std::max(at - 1, 0);
    if (key.matches(QKeySequence::SelectStartOfLine) || key.matches(QKeySequence::SelectStartOfBlock)) return 0;
    if (key.matches(QKeySequence::SelectEndOfLine) || key.matches(QKeySequence::SelectEndOfBlock)) return size;
    if (key.matches(QKeySequence::SelectNextWord)) {
        int i = at;
        if (i < size && separator(i)) {
            while (i < size && separator(i)) ++i;
        } else {
            while (i < size && !blank(i) && !separator(i)) ++i;
        }
        while (i < size && blank(i)) ++i;
        return i;
    }
    if (key.matches(QKeySequence::SelectPreviousWord)) {
        int i = at;
        while (i > 0 && blank(i - 1)) --i;
        if (i > 0 && separator(i - 1)) {
            while (i > 0 && separator(i - 1)) --i;
        } else {
            while (i > 0 && !blank(i - 1) && !separator(i - 1)) --i;
        }
        return i;
    }
    return -1;
}

bool SegmentEditor::event(QEvent* event) {
    const bool taken = QLineEdit::event(event);
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::InputMethod:
        case QEvent::Drop:
            // Before the next key or move can reach the stretch's edge.
            follow();
            break;
        default:
            break;
    }
    return taken;
}

void SegmentEditor::follow() {
    followDue_ = false;
    const qsizetype shown = text().size();
    if (before_.empty() && after_.empty() && shown <= 2 * kWhole) return;
    const qsizetype at = cursorPosition();
    qsizetype anchor = selectionAnchor(this);
    const qsizetype low = std::min(anchor, at), high = std::max(anchor, at);
    const bool nearStart = !before_.empty() && low < kEdge;
    const bool nearEnd = !after_.empty() && shown - high < kEdge;
    if (!nearStart && !nearEnd && shown <= 2 * kWhole) return;
    // The caret keeps its place; a selection longer than a stretch may
    // hold is shortened at its far end.
    if (high - low > kMostSelected) anchor = anchor < at ? at - kMostSelected : at + kMostSelected;
    const qsizetype from = stretchStart();
    // The text stays where it stood in the box: the character at its right edge.
    const qsizetype right = isVisible() ? from + cursorPositionAt(QPoint(width() - 1, height() / 2)) : -1;
    const std::string whole = bytes();
    showStretch(whole, from + anchor, from + at);
    if (right >= 0) standAtRightEdge(right);
}

// A line edit scrolls its text only as it paints, and then just as far as
// shows the caret: painted with the caret at the start, then at place, it
// shows place at its right edge. The caret and the selection are then put
// back.
void SegmentEditor::standAtRightEdge(qsizetype place) {
    const qsizetype in = place - stretchStart();
    if (in < 0 || in > text().size()) return;
    const QSignalBlocker quiet(this);
    const int caret = cursorPosition(), anchor = selectionAnchor(this);
    setCursorPosition(0);
    repaint();
    setCursorPosition(static_cast<int>(in));
    repaint();
    selectFromTo(this, anchor, caret);
}

// The stretch about anchor and caret: kReach characters either side, or as
// many more on one side as an end of the segment leaves fewer on the other;
// the whole segment when it is no longer than kWhole.
void SegmentEditor::showStretch(std::string_view whole, qsizetype anchor, qsizetype caret) {
    qsizetype from = 0, to = static_cast<qsizetype>(whole.size());
    if (to > kWhole) {
        const qsizetype low = std::min(anchor, caret), high = std::max(anchor, caret);
        const qsizetype span = high - low + 2 * kReach;
        from = std::clamp<qsizetype>(low - kReach, 0, std::max<qsizetype>(0, to - span));
        to = std::min(to, from + span);
    }
    const QSignalBlocker quiet(this);
    const auto at = [&](qsizetype i) { return static_cast<size_t>(i); };
    std::string before(whole.substr(0, at(from)));
    std::string after(whole.substr(at(to)));
    setText(fromCp1252(whole.substr(at(from), at(to - from))));
    before_ = std::move(before);
    after_ = std::move(after);
    if (anchor == caret) setCursorPosition(static_cast<int>(caret - from));
    else setSelection(static_cast<int>(anchor - from), static_cast<int>(caret - anchor));
}

}  // namespace velmora::ui
