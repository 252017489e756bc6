#include "ui/segment_detail/clipboard_paste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "ui/line_edit_selection.h"

namespace velmora::ui {

namespace {
// Marks a box given to guard(): the filter of the application passes it by.
const char* const kGuarded = "velmoraPasteGuarded";

// A line edit takes what its insert() puts in back with what was typed
// just before it, in one undo; a move of the caret ends that step. So the
// caret goes a place aside and back, the selection as it was.
void endUndoStep(QLineEdit* box) {
    if (box->text().isEmpty()) return;  // nothing to take back with it
    const QSignalBlocker quiet(box);
    const int caret = box->cursorPosition(), anchor = selectionAnchor(box);
    box->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    selectFromTo(box, anchor, caret);
}
}  // namespace

QString textOf(const QMimeData& data) {
    // Each question to another program's clipboard may wait for its owner
    // (Qt waits up to some seconds for an answer), and Qt's own text() and
    // hasText() ask again for every form of text they look for: so the
    // owner is asked once what it offers, and then once for the text.
    const auto asked = std::chrono::steady_clock::now();
    const QStringList offered = data.formats();
    if (offered.isEmpty()) {
        // An owner that answers at all names what it offers at once; nothing
        // after a wait is an owner that did not answer.
        if (std::chrono::steady_clock::now() - asked >= kUnansweredAfter)
            throw std::runtime_error("the clipboard's owner did not answer");
        return {};
    }
    const QString plain = QStringLiteral("text/plain"), utf8 = QStringLiteral("text/plain;charset=utf-8");
    const QString form = offered.contains(utf8) ? utf8 : offered.contains(plain) ? plain : QString();
    if (form.isEmpty()) return {};
    const QByteArray text = data.data(form);
    // (a text that is there and empty reads the same; it pastes nothing either way)
    if (text.isEmpty()) throw std::runtime_error("the clipboard's text could not be read");
    return QString::fromUtf8(text);
}

ClipboardReader systemClipboardReader() {
    return [](QClipboard::Mode mode) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
        return data ? textOf(*data) : QString();
    };
}

// The application's filter: every box but those guarded one by one.
class ClipboardPaste::EveryBox : public QObject {
public:
    explicit EveryBox(ClipboardPaste& paste) : QObject(&paste), paste_(paste) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::ContextMenu:
            case QEvent::Drop:
            case QEvent::MouseButtonRelease:
                return !watched->property(kGuarded).toBool() && paste_.take(watched, event);
            default:
                return false;
        }
    }

private:
    ClipboardPaste& paste_;
};

ClipboardPaste::ClipboardPaste(Failed failed, CutNote cut, QObject* parent)
    : QObject(parent), read_(systemClipboardReader()), failed_(std::move(failed)), cut_(std::move(cut)) {}

std::optional<QString> ClipboardPaste::text(QClipboard::Mode mode) const {
    try {
        return read_(mode);
    } catch (...) {
        return std::nullopt;
    }
}

void ClipboardPaste::guardEveryBox() { QCoreApplication::instance()->installEventFilter(new EveryBox(*this)); }

void ClipboardPaste::guard(QLineEdit* box) {
    box->setProperty(kGuarded, true);
    box->installEventFilter(this);
}

qsizetype ClipboardPaste::roomIn(const QLineEdit* box) {
    const qsizetype stays = box->text().size() - (box->hasSelectedText() ? box->selectionLength() : 0);
    return std::clamp<qsizetype>(box->maxLength() - stays, 0, kBoxChars);
}

bool ClipboardPaste::paste(QLineEdit* box, QClipboard::Mode mode) {
    if (!box || box->isReadOnly()) return false;
    const std::optional<QString> clip = text(mode);
    if (!clip) {
        failed_(box);
        return false;
    }
    return put(box, *clip);
}

bool ClipboardPaste::put(QLineEdit* box, const QString& text) {
    try {
        const qsizetype most = roomIn(box);
        const QStringView whole(text);
        const QStringView in = whole.left(most);
        // As the box's own paste: an empty text still takes the selection
        // away, and the paste is a step of its own to undo.
        if (!in.isEmpty() || box->hasSelectedText()) {
            endUndoStep(box);
            box->insert(in.toString());
            endUndoStep(box);
        }
        if (in.size() < whole.size() && cut_) cut_(box, in.size(), whole.size(), most, whole.mid(in.size()));
        return true;
    } catch (...) {
        failed_(box);
        return false;
    }
}

bool ClipboardPaste::drop(QLineEdit* box, QDropEvent& event) {
    if (event.source() == box) return false;  // a drag within the box: Qt's own move
    const QMimeData* data = event.mimeData();
    QString text;
    try {
        if (!data || !data->hasText()) return false;
        text = textOf(*data);
    } catch (...) {
        event.ignore();
        failed_(box);
        return true;
    }
    // At the drop point, as Qt's own drop puts it; the caret the drag showed goes.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(box, &leave);
    box->setCursorPosition(box->cursorPositionAt(event.position().toPoint()));
    if (put(box, text)) event.acceptProposedAction();
    else event.ignore();
    box->setFocus(Qt::MouseFocusReason);
    return true;
}

QLineEdit* ClipboardPaste::boxOf(QObject* watched) {
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (auto* combo = qobject_cast<QComboBox*>(watched)) box = combo->isEditable() ? combo->lineEdit() : nullptr;
    return box && !box->isReadOnly() ? box : nullptr;
}

bool ClipboardPaste::eventFilter(QObject* watched, QEvent* event) {
    return take(watched, event) || QObject::eventFilter(watched, event);
}

bool ClipboardPaste::take(QObject* watched, QEvent* event) {
    QLineEdit* box = boxOf(watched);
    switch (event->type()) {
        case QEvent::KeyPress: {
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
            // A completer's list hands the keys it does not use to its line
            // edit, which keeps the focus while the list shows.
            auto* list = qobject_cast<QAbstractItemView*>(watched);
            if (!box && list && list->isWindow() && list->windowType() == Qt::Popup)
                box = boxOf(QApplication::focusWidget());
            if (!box) return false;
            paste(box);
            return true;
        }
        case QEvent::ContextMenu:
            if (!box) return false;
            showMenu(box, *static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::Drop:
            return box && watched == box && drop(box, *static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where the system has one.
            if (!box || watched != box || static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            box->deselect();
            paste(box, QClipboard::Selection);
            return true;
        default:
            return false;
    }
}

void ClipboardPaste::showMenu(QLineEdit* box, const QContextMenuEvent& event) {
    auto* menu = new QMenu(box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !box->isReadOnly();
    const bool shown = box->echoMode() == QLineEdit::Normal;
    const bool selected = box->hasSelectedText();
    auto item = [menu](const char* name, const QString& caption, QKeySequence::StandardKey keys, bool enabled,
                       auto slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(QKeySequence(keys));
        a->setShortcutVisibleInContextMenu(true);
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, menu, slot);
        return a;
    };
    item("edit-undo", QLineEdit::tr("&Undo"), QKeySequence::Undo, editable && box->isUndoAvailable(), [box] { box->undo(); });
    item("edit-redo", QLineEdit::tr("&Redo"), QKeySequence::Redo, editable && box->isRedoAvailable(), [box] { box->redo(); });
    menu->addSeparator();
    item("edit-cut", QLineEdit::tr("Cu&t"), QKeySequence::Cut, editable && selected && shown, [box] { box->cut(); });
    item("edit-copy", QLineEdit::tr("&Copy"), QKeySequence::Copy, selected && shown, [box] { box->copy(); });
    // Enabled without looking at the clipboard: a clipboard without text pastes nothing.
    item("edit-paste", QLineEdit::tr("&Paste"), QKeySequence::Paste, editable, [this, box] { paste(box); });
    item("edit-delete", QLineEdit::tr("Delete"), QKeySequence::UnknownKey, editable && selected, [box] { box->del(); });
    menu->addSeparator();
    item("select-all", QLineEdit::tr("Select All"), QKeySequence::SelectAll,
         !box->text().isEmpty() && box->selectionLength() != box->text().size(), [box] { box->selectAll(); });
    menu->popup(event.globalPos());
}

}  // namespace velmora::ui
