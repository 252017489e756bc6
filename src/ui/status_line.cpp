/*
 * Shows wrapping read-only text whose height follows its width. A new text, a new width, or the
 * neighbouring widget showing or hiding calls updateGeometry(), which makes the layout ask again
 * for the size hints and heightForWidth(). That one function works out the height for all of them.
 */
#include "ui/status_line.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <memory>

namespace velmora::ui {

StatusLine::StatusLine(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatusLine::setText(const QString& text) {
    // Setting the same text again leaves the user's selection alone and causes no new layout.
    if (text == toPlainText()) return;
    setPlainText(text);
    moveCursor(QTextCursor::Start);
    updateGeometry();
}

void StatusLine::keepHeightBeside(QWidget* beside, int spacing) {
    // The QPointer turns null once the old neighbour is destroyed, so only a living one loses its
    // filter.
    if (beside_) beside_->removeEventFilter(this);
    beside_ = beside;
    spacing_ = spacing;
    if (beside_) beside_->installEventFilter(this);
    updateGeometry();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == beside_.data() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) updateGeometry();
    return QTextEdit::eventFilter(watched, event);
}

int StatusLine::heightForWidth(int width) const {
    // As tall as beside the widget that shows for a while, whether it shows now or not.
    // (A line not laid out yet, narrower than the widget, is taken as it is.)
    if (beside_ && beside_->isHidden()) width = std::max(width - beside_->minimumWidth() - spacing_, std::min(width, 100));
    // Measured on a copy, since setting the text width on the shown document would lay it out
    // anew.
    std::unique_ptr<QTextDocument> laidOut(document()->clone());
    laidOut->setDefaultFont(font());
    laidOut->setTextWidth(std::max(1, width - 2 * frameWidth()));
    const int lines = qCeil(laidOut->size().height());
    const int oneLine = QFontMetrics(font()).height() + 2 * qCeil(document()->documentMargin());
    return std::max(lines, oneLine) + 2 * frameWidth();
}

QSize StatusLine::sizeHint() const {
    const int width = std::max(QTextEdit::sizeHint().width(), 200);
    return {width, heightForWidth(this->width() > 1 ? this->width() : width)};
}

QSize StatusLine::minimumSizeHint() const { return {40, heightForWidth(std::max(width(), 40))}; }

void StatusLine::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // Another width may need another number of lines.
    if (event->oldSize().width() != event->size().width()) updateGeometry();
    // With both scroll bars off, a scrolled view would hide the first line with nothing to show
    // for it.
    verticalScrollBar()->setValue(0);
}

}  // namespace velmora::ui
