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

std::string withoutEmptySegments(std::string_view text, char terminator) {
    if (terminator == 0) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A segment begins here: the one before ended in its terminator.
        size_t end = i;
        while (end < text.size() && isBlank(text[end], terminator)) ++end;
        if (end == text.size() || text[end] == terminator) {
            // Nothing but blanks up to the next terminator or the end: of
            // that piece only the layout a read passes over stays.
            bool broken = false;
            for (size_t k = i; k < end; ++k) {
                const char c = text[k];
                if (c == '\r' || c == '\n') broken = true;
                if (broken) out += c;
            }
            i = end + 1;  // its terminator (if any) would end a segment of nothing
            continue;
        }
        // A segment with something in it, up to and with its terminator.
        const size_t stop = text.find(terminator, end);
        const size_t next = stop == std::string_view::npos ? text.size() : stop + 1;
        out.append(text.substr(i, next - i));
        i = next;
    }
    return out;
}

namespace {
// CR and LF out of a text, as the reader takes them out of a segment,
// unless the terminator is one of them.
void removeLineBreaks(std::string& text, char terminator) {
    if (terminator != '\n') text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    if (terminator != '\r') text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}
}  // namespace

PastedText splitPastedText(std::string_view text, char terminator) {
    PastedText cut;
    if (text.empty()) return cut;
    size_t start = 0;
    while (terminator != 0) {
        const size_t end = text.find(terminator, start);
        if (end == std::string_view::npos) break;
        // What the reader passes over before a segment is left out here too,
        // and so are blanks at the end of the line before (a text copied
        // from one segment a line).
        size_t run = start;
        while (run < end && isBlank(text[run], terminator)) ++run;
        if (text.substr(start, run - start).find_first_of("\r\n") != std::string_view::npos) start = run;
        std::string piece(text.substr(start, end - start + 1));
        removeLineBreaks(piece, terminator);
        if (!withoutEmptySegments(piece, terminator).empty()) cut.pieces.push_back(std::move(piece));
        start = end + 1;
        if (start + 1 >= text.size()) break;
    }
    std::string rest(text.substr(std::min(start, text.size())));
    removeLineBreaks(rest, terminator);
    size_t b = 0, e = rest.size();
    while (b < e && isBlank(rest[b], terminator)) ++b;
    while (e > b && isBlank(rest[e - 1], terminator)) --e;
    if (e - b == 1 && rest[b] == terminator) e = b;
    cut.leftOut = rest.substr(b, e - b);
    return cut;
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
