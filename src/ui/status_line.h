#pragma once
// The window's status line: its text wraps onto more lines (between words,
// or inside a long path) instead of being cut when the window is narrow.
// Read-only; the text can be selected and copied. A widget that shows for a
// while beside it (the bar of an open) neither changes its height nor hides
// any of its text.
#include <QPointer>
#include <QString>
#include <QTextEdit>

namespace velmora::ui {

class StatusLine : public QTextEdit {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    // A widget of fixed width beside the line in its row, spacing apart.
    // Shown or not, the line is as tall as its text needs in the room the
    // widget leaves it: nothing below moves as the widget comes and goes, and
    // the whole text shows beside it.
    void keepHeightBeside(QWidget* beside, int spacing);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> beside_;
    int spacing_ = 0;
};

}  // namespace velmora::ui
