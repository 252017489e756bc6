#pragma once
// Colours written as &H00BBGGRR and sizes in twips, turned into Qt's terms.
#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace velmora::ui {

constexpr QRgb bgr(uint32_t v) {
    return qRgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}
inline QColor bgrColor(uint32_t v) { return QColor(bgr(v)); }

// 1440 twips to the inch at the given logical DPI.
constexpr int twipsToPixels(double twips, double dpi = 96.0) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); }

// The background of a tree node by the severity its node carries.
// -99 (no finding) has none: isValid() is false.
QColor severityBackground(int severity);

// The width a window needs for the desktop to show its whole title: the
// text in a bold title font, the window's icon and its three buttons.
int titleBarWidth(const QString& title);

// The frame and title bar around a window's inside: as the desktop drew
// them once the window is shown, else room for a title bar and a border.
QMargins windowFrameMargins(const QWidget& window);

// Puts a top-level window whole into area, frame and title bar included:
// its inside made no larger than wanted and than the area leaves room for
// (but not below its minimum size), its frame's corner at corner (centred
// when none), moved back in where the frame would stand out of the area.
void fitWindowInto(QWidget& window, const QRect& area, QSize wanted, std::optional<QPoint> corner = std::nullopt);

}  // namespace velmora::ui
