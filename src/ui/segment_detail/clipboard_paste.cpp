#include "ui/segment_detail/clipboard_paste.h"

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
#include <algorithm>

namespace velmora::ui {

ClipboardReader systemClipboardReader() {
    return [](QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); };
}

ClipboardPaste::ClipboardPaste(std::function<void()> failed, CutNote cut, QObject* parent)
    : QObject(parent), read_(systemClipboardReader()), failed_(std::move(failed)), cut_(std::move(cut)) {}

std::optional<QString> ClipboardPaste::text(QClipboard::Mode mode) const {
    try {
        return read_(mode);
    } catch (...) {
        return std::nullopt;
    }
}

void ClipboardPaste::guard(QWidget* root) {
    if (!root) return;
    auto watch = [this](QWidget* w) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) w->installEventFilter(this);
    };
    watch(root);
    for (QWidget* w : root->findChildren<QWidget*>()) watch(w);
}

qsizetype ClipboardPaste::mostFor(const QLineEdit* box) { return std::min<qsizetype>(box->maxLength(), kBoxChars); }

bool ClipboardPaste::paste(QLineEdit* box, QClipboard::Mode mode) {
    if (!box || box->isReadOnly()) return false;
    const std::optional<QString> clip = text(mode);
    if (!clip) {
        failed_();
        return false;
    }
    return put(box, *clip);
}

bool ClipboardPaste::put(QLineEdit* box, const QString& text) {
    try {
        const bool selected = box->hasSelectedText();
        const qsizetype stays = box->text().size() - (selected ? box->selectionLength() : 0);
        const qsizetype most = mostFor(box);
        const QStringView whole(text);
        const QStringView in = whole.left(std::max<qsizetype>(0, most - stays));
        // As the box's own paste: an empty text still takes the selection away.
        if (!in.isEmpty() || selected) box->insert(in.toString());
        if (in.size() < whole.size() && cut_) cut_(in.size(), whole.size(), most, whole.mid(in.size()));
        return true;
    } catch (...) {
        failed_();
        return false;
    }
}

bool ClipboardPaste::drop(QLineEdit* box, QDropEvent& event) {
    if (event.source() == box) return false;  // a drag within the box: Qt's own move
    const QMimeData* data = event.mimeData();
    QString text;
    try {
        if (!data || !data->hasText()) return false;
        text = data->text();
    } catch (...) {
        event.ignore();
        failed_();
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
    QLineEdit* box = boxOf(watched);
    if (!box) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) break;
            paste(box);
            return true;
        case QEvent::ContextMenu:
            showMenu(box, *static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::Drop:
            return watched == box && drop(box, *static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where the system has one.
            if (watched != box || static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                break;
            box->deselect();
            paste(box, QClipboard::Selection);
            return true;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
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
