#pragma once
// A line edit's selection told as its two ends: where it was begun (the
// anchor) and the caret.
#include <QLineEdit>

namespace velmora::ui {

// The end of the box's selection away from its caret; the caret when
// nothing is selected.
inline int selectionAnchor(const QLineEdit* box) {
    const int caret = box->cursorPosition();
    if (!box->hasSelectedText()) return caret;
    const int start = box->selectionStart();
    return caret == start ? start + static_cast<int>(box->selectionLength()) : start;
}

// Selects from anchor to caret, the caret at caret (nothing selected when
// they are one place).
inline void selectFromTo(QLineEdit* box, int anchor, int caret) {
    if (anchor == caret) box->setCursorPosition(caret);
    else box->setSelection(anchor, caret - anchor);
}

}  // namespace velmora::ui
