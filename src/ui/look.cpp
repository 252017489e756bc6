#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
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

}  // namespace velmora::ui
