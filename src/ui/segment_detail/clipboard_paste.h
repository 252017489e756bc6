#pragma once
// Reading the clipboard where a failure ends in a message, never the
// program: another program's text may be larger than the memory left, and
// reading it throws on the window's thread. Insert Segment Range reads it
// here, and so does every paste into every box of the program, Qt's own
// dialogs included (the file and print dialogs): the paste keys, the Paste
// of a box's context menu, the middle button; a text dropped on a box from
// elsewhere reads and goes in the same way. A read that brings nothing from
// a clipboard that says it holds text (the owner did not answer in time)
// failed too. A paste puts at most kBoxChars characters into a box, and
// says what it left out.
#include <QClipboard>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QLineEdit;
class QMimeData;
class QWidget;

namespace velmora::ui {

// The text of the clipboard (or of the selection); the system's unless a
// test puts another in. It may throw.
using ClipboardReader = std::function<QString(QClipboard::Mode)>;
ClipboardReader systemClipboardReader();
// The text of data from the clipboard or a drop, asking its owner once what
// it offers and once for the text; throws where it brings nothing though
// the data says it holds text (a read that timed out), or where the owner
// named nothing it offers only after kUnansweredAfter (it did not answer).
QString textOf(const QMimeData& data);
// Far longer than an owner that answers takes, and far shorter than Qt
// waits for one.
inline constexpr std::chrono::milliseconds kUnansweredAfter{1000};

class ClipboardPaste : public QObject {
public:
    // The most characters a paste puts into a box: far more than any
    // segment or value a box is for (the longest segment of a transaction
    // set is a few hundred characters), and few enough that the box lays its
    // text out and paints it in a few milliseconds (a box lays out its whole
    // text at every change and paint). A box whose own limit leaves less
    // room takes up to that.
    static constexpr qsizetype kBoxChars = 8192;

    // A read or a paste into box failed; the box, the list and everything
    // else stay as they were.
    using Failed = std::function<void(QWidget* box)>;
    // What a paste into box left out: pasted characters of the clipboard's
    // text went in, of total; the box had room for at most most; leftOut is
    // the text left out.
    using CutNote =
        std::function<void(QWidget* box, qsizetype pasted, qsizetype total, qsizetype most, QStringView leftOut)>;

    ClipboardPaste(Failed failed, CutNote cut, QObject* parent);

    void setReader(ClipboardReader read) { read_ = read ? std::move(read) : systemClipboardReader(); }
    // The clipboard's text; nothing when reading it failed (failed not called).
    std::optional<QString> text(QClipboard::Mode mode = QClipboard::Clipboard) const;

    // Takes over the pastes of every editable box of the program, Qt's own
    // dialogs' included, as an event filter of the application: line edits,
    // editable combo boxes (which hand their keys and menu to their line
    // edit without asking the line edit's filters), and a line edit whose
    // completer shows its list (which hands the keys on the same way; the
    // file dialogs' name box has one) - all but the boxes given to guard().
    void guardEveryBox();
    // Takes over the pastes of one box through a filter of the box's own,
    // so that a filter its owner installs afterwards sees its keys first
    // (the row editor's Shift+Insert puts a segment in).
    void guard(QLineEdit* box);
    // Puts the clipboard's text, as much as the box has room for, into the
    // box in place of its selection, as the paste keys do: one step to
    // undo. False (and failed called) when that failed.
    bool paste(QLineEdit* box, QClipboard::Mode mode = QClipboard::Clipboard);
    // The most characters a paste puts into the box as it stands:
    // kBoxChars, or less where the box's own limit leaves less room.
    static qsizetype roomIn(const QLineEdit* box);
    // A text dropped on the box from elsewhere: read where a failure ends in
    // failed, and put in at the drop point as a paste is. False for a drag
    // within the box, which Qt moves as its own.
    bool drop(QLineEdit* box, QDropEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class EveryBox;

    // Takes a paste that an event to watched makes; false for any other event.
    bool take(QObject* watched, QEvent* event);
    // The box's own context menu, but for Paste, which comes here (Qt's
    // reads the whole clipboard to decide whether Paste is enabled).
    void showMenu(QLineEdit* box, const QContextMenuEvent& event);
    // Puts text into the box in place of its selection, up to its room,
    // saying what it left out.
    bool put(QLineEdit* box, const QString& text);

    // The line edit whose pastes an event to watched makes: watched itself,
    // or an editable combo box's; nullptr for others and read-only boxes.
    static QLineEdit* boxOf(QObject* watched);

    ClipboardReader read_;
    Failed failed_;
    CutNote cut_;
};

}  // namespace velmora::ui
