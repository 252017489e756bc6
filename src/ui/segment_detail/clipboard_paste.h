#pragma once
// Reading the clipboard where a failure ends in a message, never the
// program: another program's text may be larger than the memory left, and
// reading it throws on the window's thread. Insert Segment Range reads it
// here, and so does every paste into the boxes of the Segment Detail tab
// and of its dialogs, combo boxes included (the paste keys, the Paste of a
// box's context menu, the middle button; a text dropped on a box from
// elsewhere reads and goes in the same way). A box holds one segment or one
// value: a paste gives it at most kBoxChars characters, and says what it
// left out.
#include <QClipboard>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QContextMenuEvent;
class QDropEvent;
class QLineEdit;
class QWidget;

namespace velmora::ui {

// The text of the clipboard (or of the selection); the system's unless a
// test puts another in. It may throw.
using ClipboardReader = std::function<QString(QClipboard::Mode)>;
ClipboardReader systemClipboardReader();

class ClipboardPaste : public QObject {
public:
    // The most characters a box holds after a paste: far more than any
    // segment or value a box is for (the longest segment of a transaction
    // set is a few hundred characters), and few enough that the box lays its
    // text out and paints it in a few milliseconds (a box lays out its whole
    // text at every change and paint). A box whose own limit is lower holds
    // up to that.
    static constexpr qsizetype kBoxChars = 8192;

    // What a paste left out: pasted characters of the clipboard's text went
    // in, of total; the box holds at most most; leftOut is the text left out.
    using CutNote = std::function<void(qsizetype pasted, qsizetype total, qsizetype most, QStringView leftOut)>;

    // failed is called whenever a read or a paste fails; the box, the list
    // and everything else stay as they were. cut is called after a paste
    // that left out what the box could not hold.
    ClipboardPaste(std::function<void()> failed, CutNote cut, QObject* parent);

    void setReader(ClipboardReader read) { read_ = read ? std::move(read) : systemClipboardReader(); }
    // The clipboard's text; nothing when reading it failed (failed not called).
    std::optional<QString> text(QClipboard::Mode mode = QClipboard::Clipboard) const;

    // Takes over the pastes of every editable box at or under root, and of
    // every editable combo box (which hands its keys and menu to its line
    // edit without asking the line edit's filters).
    void guard(QWidget* root);
    // Puts the clipboard's text, up to what the box holds, into the box in
    // place of its selection, as the paste keys do: one step to undo. False
    // (and failed called) when that failed.
    bool paste(QLineEdit* box, QClipboard::Mode mode = QClipboard::Clipboard);
    // The most characters the box holds after a paste.
    static qsizetype mostFor(const QLineEdit* box);
    // A text dropped on the box from elsewhere: read where a failure ends in
    // failed, and put in at the drop point as a paste is. False for a drag
    // within the box, which Qt moves as its own.
    bool drop(QLineEdit* box, QDropEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box's own context menu, but for Paste, which comes here (Qt's
    // reads the whole clipboard to decide whether Paste is enabled).
    void showMenu(QLineEdit* box, const QContextMenuEvent& event);

    // Puts text into the box in place of its selection, up to what the box
    // holds, saying what it left out.
    bool put(QLineEdit* box, const QString& text);

    // The line edit whose pastes an event to watched makes: watched itself,
    // or an editable combo box's; nullptr for others and read-only boxes.
    static QLineEdit* boxOf(QObject* watched);

    ClipboardReader read_;
    std::function<void()> failed_;
    CutNote cut_;
};

}  // namespace velmora::ui
