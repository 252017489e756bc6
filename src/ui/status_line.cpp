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
    if (text == toPlainText()) return;
    setPlainText(text);
    moveCursor(QTextCursor::Start);
    updateGeometry();
}

int StatusLine::heightForWidth(int width) const {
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
    verticalScrollBar()->setValue(0);
}

}  // namespace velmora::ui
