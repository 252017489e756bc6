/*
 * Maps bytes to Qt characters and back through one 256-entry table built at compile time. Decoding
 * indexes the table; encoding passes through characters equal to their byte and looks the others
 * up in a map inverted from the same table, so the two directions agree. Each byte gives one QChar
 * and each QChar one byte, so positions match on both sides.
 */
#include "ui/cp1252.h"

#include <array>
#include <unordered_map>

namespace velmora::ui {

namespace {
// 0x80..0x9F; the rest of the table is the byte's own code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr std::array<char16_t, 256> makeTable() {
    std::array<char16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) t[i] = static_cast<char16_t>(i);
    // i = 0 puts 0x20AC at 0x80, so byte 0x80 decodes to the euro sign.
    for (unsigned i = 0; i < 32; ++i) t[0x80 + i] = kHigh[i];
    return t;
}
constexpr std::array<char16_t, 256> kTable = makeTable();

const std::unordered_map<char16_t, unsigned char>& reverseTable() {
    static const auto m = [] {
        std::unordered_map<char16_t, unsigned char> r;
        for (unsigned i = 0; i < 256; ++i) r.emplace(kTable[i], static_cast<unsigned char>(i));
        return r;
    }();
    return m;
}
}  // namespace

QChar cp1252ToChar(unsigned char byte) { return QChar(kTable[byte]); }

void fromCp1252Into(std::string_view bytes, QChar* out) {
    // Without the cast, bytes from 0x80 up would index negatively where char is signed.
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = QChar(kTable[static_cast<unsigned char>(bytes[i])]);
}

QString fromCp1252(std::string_view bytes) {
    QString s(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    fromCp1252Into(bytes, s.data());
    return s;
}

std::string toCp1252(const QString& text) {
    const auto& rev = reverseTable();
    std::string out(static_cast<size_t>(text.size()), '\0');
    char* o = out.data();
    for (QChar c : text) {
        char16_t u = c.unicode();
        // 0x80..0x9F goes to the map, where 0x0081 is found but 0x0080 is not and becomes "?".
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            *o++ = static_cast<char>(u);
            continue;
        }
        auto it = rev.find(u);
        *o++ = it == rev.end() ? '?' : static_cast<char>(it->second);
    }
    return out;
}

}  // namespace velmora::ui
