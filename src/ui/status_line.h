#pragma once
// The window's status line: its text wraps onto more lines (between words,
// or inside a long path) instead of being cut when the window is narrow.
// Read-only; the text can be selected and copied.
#include <QString>
#include <QTextEdit>

namespace velmora::ui {

class StatusLine : public QTextEdit {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace velmora::ui
