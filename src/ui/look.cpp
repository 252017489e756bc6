#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <array>

namespace velmora::ui {

namespace {
struct SeverityColour {
    int severity;
    uint32_t colour;  // &H00BBGGRR
};
constexpr std::array<SeverityColour, 7> kSeverityColours{{
    {-2, 0xC0C0C0},  // a segment with findings: grey
    {-1, 0xFFC0FF},  // unknown: light magenta
    {0, 0x0000FF},   // critical: red
    {1, 0x0080FF},   // high: orange
    {2, 0x00FFFF},   // medium: yellow
    {3, 0xFFFF00},   // warning: cyan
    {4, 0xFFC0FF},   // data type, high: light magenta
}};
constexpr uint32_t kOtherSeverity = 0xFF8080;  // light blue
}  // namespace

QColor severityBackground(int severity) {
    if (severity == -99) return {};
    for (const auto& s : kSeverityColours)
        if (s.severity == severity) return bgrColor(s.colour);
    return bgrColor(kOtherSeverity);
}

int titleBarWidth(const QString& title) {
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    constexpr int kIconAndButtons = 4 * 28 + 24;
    return QFontMetrics(f).horizontalAdvance(title) + kIconAndButtons;
}

QMargins windowFrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    if (window.isVisible())
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    // Not shown yet: the desktop has drawn no frame to measure.
    return QMargins(8, 36, 8, 8);
}

void fitWindowInto(QWidget& window, const QRect& area, QSize wanted, std::optional<QPoint> corner) {
    if (area.isEmpty()) return;
    const QMargins frame = windowFrameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    window.resize(wanted.boundedTo(room).expandedTo(window.minimumSize()));
    const QSize whole = window.size().grownBy(frame);
    QPoint at = corner.value_or(QPoint(area.left() + (area.width() - whole.width()) / 2,
                                       area.top() + (area.height() - whole.height()) / 2));
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - whole.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - whole.height())));
    // geometry() is the inside: a border and a title bar in from the frame's corner.
    window.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace velmora::ui
