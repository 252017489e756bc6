#pragma once
// Reading the clipboard where a failure ends in a message, never the
// program: another program's text may be larger than the memory left, and
// reading it throws on the window's thread. Insert Segment Range reads it
// here, and so does every paste into the boxes of the Segment Detail tab
// and of its dialogs (the paste keys, the Paste of a box's context menu,
// the middle button).
#include <QClipboard>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QContextMenuEvent;
class QLineEdit;
class QWidget;

namespace velmora::ui {

// The text of the clipboard (or of the selection); the system's unless a
// test puts another in. It may throw.
using ClipboardReader = std::function<QString(QClipboard::Mode)>;
ClipboardReader systemClipboardReader();

class ClipboardPaste : public QObject {
public:
    // failed is called whenever a read or a paste fails; the box, the list
    // and everything else stay as they were.
    ClipboardPaste(std::function<void()> failed, QObject* parent);

    void setReader(ClipboardReader read) { read_ = read ? std::move(read) : systemClipboardReader(); }
    // The clipboard's text; nothing when reading it failed (failed not called).
    std::optional<QString> text(QClipboard::Mode mode = QClipboard::Clipboard) const;

    // Takes over the pastes of every editable box at or under root.
    void guard(QWidget* root);
    // Puts the clipboard's text into the box in place of its selection, as
    // the paste keys do; false (and failed called) when that failed.
    bool paste(QLineEdit* box, QClipboard::Mode mode = QClipboard::Clipboard);

    // A paste of up to this many characters goes in as typing does, one
    // step to undo; the box's undo keeps some 16 bytes a character, so a
    // longer one (a block of megabytes) becomes the box's new text instead.
    static constexpr qsizetype kUndoableChars = 65536;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box's own context menu, but for Paste, which comes here (Qt's
    // reads the whole clipboard to decide whether Paste is enabled).
    void showMenu(QLineEdit* box, const QContextMenuEvent& event);

    ClipboardReader read_;
    std::function<void()> failed_;
};

}  // namespace velmora::ui
