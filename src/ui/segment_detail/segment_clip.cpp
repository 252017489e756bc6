#include "ui/segment_detail/segment_clip.h"

#include <algorithm>
#include <cstdint>

#include "core/text.h"
#include "reader/segment_reader.h"

namespace velmora::ui {

std::string joinSegments(const colRecords& records, long from, long to) {
    std::string text;
    if (from < 1 || to < from) return text;
    to = std::min(to, records.Count());
    size_t size = 0;
    for (long i = from; i <= to; ++i) size += records.Data(i).size();
    text.reserve(size);
    for (long i = from; i <= to; ++i) text.append(records.Data(i));
    return text;
}

std::vector<std::string> splitPastedText(std::string_view text, char terminator) {
    std::vector<std::string> pieces;
    if (terminator == 0 || text.empty()) return pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(terminator, start);
        if (end == std::string_view::npos) break;
        // what the reader passes over before a segment is left out here too
        start += std::min(fncLayoutLength(text.substr(start, end - start), terminator), end - start);
        std::string piece(text.substr(start, end - start + 1));
        if (terminator != '\n') piece.erase(std::remove(piece.begin(), piece.end(), '\n'), piece.end());
        if (terminator != '\r') piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
        pieces.push_back(std::move(piece));
        start = end + 1;
        if (start + 1 >= text.size()) break;
    }
    return pieces;
}

std::optional<long> parseWholeNumber(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    text = text.substr(b, e - b);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(whole) || !digits(fraction)) return std::nullopt;
    int64_t value = 0;
    for (char c : whole) {
        value = value * 10 + (c - '0');
        if (value > 0x100000000LL) return std::nullopt;  // far outside the range either way
    }
    // Round the fraction: above a half up, below down, exactly a half to even.
    if (!fraction.empty()) {
        const char firstDigit = fraction[0];
        const bool restZero =
            std::all_of(fraction.begin() + 1, fraction.end(), [](char c) { return c == '0'; });
        if (firstDigit > '5' || (firstDigit == '5' && !restZero) || (firstDigit == '5' && restZero && value % 2 == 1))
            ++value;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<long>(value);
}

bool exportsAsLine(std::string_view segment, const Delimiters& d) {
    return fncGetSegmentID(segment, d) > std::string_view(" ");
}

}  // namespace velmora::ui
