#pragma once
// Colours written as &H00BBGGRR and sizes in twips, turned into Qt's terms.
#include <QColor>
#include <QString>
#include <cstdint>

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

}  // namespace velmora::ui
