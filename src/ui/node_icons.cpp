/*
 * Draws the node pictures in code from a table that gives a glyph, a fill colour and a shape for
 * each node type. The first call to nodeIcon paints every row of the table at two sizes and keeps
 * the icons in a static array; later calls only check the range and index into it. The references
 * handed out therefore stay good until the program ends.
 */
#include "ui/node_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "ui/look.h"

namespace velmora::ui {

namespace {
enum class Shape { Box, Round, Circle, Dot };

struct IconLook {
    int nodeType;
    const char* glyph;  // one or two characters
    QRgb fill;
    Shape shape;
};

// In node-type order.
constexpr std::array<IconLook, kNodeIconCount> kIcons{{
    {1, "I", qRgb(0x1F, 0x3A, 0x93), Shape::Box},      // interchange
    {2, "G", qRgb(0x1B, 0x7A, 0x3A), Shape::Box},      // functional group
    {3, "T", qRgb(0x7B, 0x2C, 0x9E), Shape::Box},      // transaction set
    {4, "H", qRgb(0x00, 0x7C, 0x84), Shape::Box},      // hierarchical level
    {5, "s", qRgb(0x70, 0x78, 0x84), Shape::Round},    // other segment
    {6, "L", qRgb(0x8A, 0x55, 0x1E), Shape::Box},      // remittance line
    {7, "N", qRgb(0x23, 0x6E, 0xC8), Shape::Round},    // name
    {8, "", qRgb(0x9A, 0xA4, 0xB0), Shape::Dot},       // element detail row
    {9, "A", qRgb(0xC0, 0x6A, 0x00), Shape::Round},    // group response
    {10, "A", qRgb(0xD8, 0x84, 0x10), Shape::Round},   // transaction set response
    {11, "a", qRgb(0xE0, 0x9A, 0x30), Shape::Round},   // segment note
    {12, "e", qRgb(0xE8, 0xB0, 0x50), Shape::Round},   // element note
    {13, "C", qRgb(0xB0, 0x30, 0x30), Shape::Box},     // claim
    {14, "#", qRgb(0x4A, 0x6A, 0x2A), Shape::Round},   // line
    {15, "V", qRgb(0x2E, 0x86, 0x6E), Shape::Round},   // coverage, other subscriber
    {16, "E", qRgb(0x5A, 0x3E, 0x9A), Shape::Box},     // entity
    {17, "\xB1", qRgb(0x9A, 0x5A, 0x2A), Shape::Round},// adjustment
    {18, "!", qRgb(0xD0, 0x10, 0x10), Shape::Circle},  // error row
    {19, "B", qRgb(0x3A, 0x7A, 0xA0), Shape::Round},   // COB
    {20, "D", qRgb(0x6A, 0x6A, 0x2A), Shape::Round},   // DSB
    {21, "K", qRgb(0x44, 0x44, 0x88), Shape::Box},     // TA1
    {22, "Q", qRgb(0x1E, 0x8A, 0xA8), Shape::Round},   // eligibility
    {23, "[", qRgb(0x80, 0x80, 0x50), Shape::Round},   // loop header and trailer
    {24, "U", qRgb(0x8A, 0x2E, 0x6E), Shape::Round},   // UM
}};

// The shapes are laid out on a grid of 16 units, and s is the pixels in a unit. At size 32, s is
// 2: the box runs from 1 to 31 and its pen is 2 wide, so the outline just reaches the edges
// without being cut.
QPixmap paint(const IconLook& look, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 16.0;
    const QColor fill = QColor::fromRgb(look.fill);
    const QRectF box(0.5 * s, 0.5 * s, 15 * s, 15 * s);
    p.setPen(QPen(fill.darker(140), s));
    p.setBrush(fill);
    switch (look.shape) {
        case Shape::Box: p.drawRoundedRect(box, 2.5 * s, 2.5 * s); break;
        case Shape::Round: p.drawRoundedRect(box.adjusted(1 * s, 1 * s, -1 * s, -1 * s), 5 * s, 5 * s); break;
        case Shape::Circle: p.drawEllipse(box); break;
        case Shape::Dot: p.drawEllipse(QRectF(5 * s, 5 * s, 6 * s, 6 * s)); break;
    }
    // An empty glyph, as in row 8, leaves the bare shape.
    if (*look.glyph) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(static_cast<int>(11 * s));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The glyph bytes are Latin-1: 0xB1 becomes the plus-minus sign, while alone it would not
        // be valid UTF-8.
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromLatin1(look.glyph));
    }
    return pm;
}
}  // namespace

const QIcon& nodeIcon(int nodeType) {
    // Built at the first call and not at program start, because a QPixmap needs the application
    // object to exist.
    static const std::array<QIcon, kNodeIconCount> icons = [] {
        std::array<QIcon, kNodeIconCount> a;
        for (const auto& look : kIcons) {
            QIcon icon;
            icon.addPixmap(paint(look, 16));
            icon.addPixmap(paint(look, 32));
            // The slot comes from nodeType, not from the row's position. Each type from 1 to
            // kNodeIconCount needs one row; a number outside that range would write past the
            // array.
            a[static_cast<size_t>(look.nodeType - 1)] = icon;
        }
        return a;
    }();
    static const QIcon none;
    // The range is tested before the index is formed, so 0 or 25 gets the empty icon.
    return hasNodeIcon(nodeType) ? icons[static_cast<size_t>(nodeType - 1)] : none;
}

}  // namespace velmora::ui
