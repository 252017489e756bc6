#include "ui/segment_detail/segment_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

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

bool keepsEverySegment(std::string_view text, char terminator) {
    if (terminator == 0) return true;
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        while (end < text.size() && isBlank(text[end], terminator)) ++end;
        // A piece of nothing but blanks: what follows its first line break
        // stays, its terminator goes.
        if (end == text.size()) return text[i] == '\r' || text[i] == '\n';
        if (text[end] == terminator) return false;
        const size_t stop = text.find(terminator, end);
        if (stop == std::string_view::npos) return true;
        i = stop + 1;
    }
    return true;
}

void holdToSegments(std::string& text, char terminator) {
    if (!keepsEverySegment(text, terminator)) text = withoutEmptySegments(text, terminator);
}

namespace {
// CR and LF out of a text, as the reader takes them out of a segment,
// unless the terminator is one of them.
void removeLineBreaks(std::string& text, char terminator) {
    if (terminator != '\n') text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    if (terminator != '\r') text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}
}  // namespace

std::string cutPastedText(std::string_view text, char terminator, const std::function<void(std::string_view)>& take) {
    if (text.empty()) return {};
    size_t start = 0;
    std::string piece;
    while (terminator != 0) {
        const size_t end = text.find(terminator, start);
        if (end == std::string_view::npos) break;
        // What the reader passes over before a segment is left out here too,
        // and so are blanks at the end of the line before (a text copied
        // from one segment a line).
        size_t run = start;
        while (run < end && isBlank(text[run], terminator)) ++run;
        if (text.substr(start, run - start).find_first_of("\r\n") != std::string_view::npos) start = run;
        piece.assign(text.substr(start, end - start + 1));
        removeLineBreaks(piece, terminator);
        // Its one terminator at its end, a piece with anything else before
        // it is one withoutEmptySegments keeps as it is.
        if (std::any_of(piece.begin(), piece.end() - 1, [terminator](char c) { return !isBlank(c, terminator); }))
            take(piece);
        start = end + 1;
        if (start + 1 >= text.size()) break;
    }
    std::string rest(text.substr(std::min(start, text.size())));
    removeLineBreaks(rest, terminator);
    size_t b = 0, e = rest.size();
    while (b < e && isBlank(rest[b], terminator)) ++b;
    while (e > b && isBlank(rest[e - 1], terminator)) --e;
    if (e - b == 1 && rest[b] == terminator) e = b;
    return rest.substr(b, e - b);
}

PastedText splitPastedText(std::string_view text, char terminator) {
    PastedText cut;
    cut.leftOut = cutPastedText(text, terminator, [&cut](std::string_view piece) { cut.pieces.emplace_back(piece); });
    return cut;
}

colRecords withInserted(const colRecords& list, long at, const TextRun& texts, size_t room,
                        const std::function<void(long done, long total)>& progress) {
    const long count = list.Count();
    at = std::clamp(at, 1L, count + 1);
    size_t size = texts.bytes.size();
    for (long i = 1; i <= count; ++i) size += list.Data(i).size();
    auto block = std::make_shared<ByteBuffer>();
    block->bytes = std::make_unique_for_overwrite<char[]>(size);
    block->size = size;
    colRecords made;
    made.adoptBuffer(block);
    made.reserve(static_cast<size_t>(count) + texts.size() + room);
    made.setLead(list.Lead());
    const long total = count + static_cast<long>(texts.size());
    size_t end = 0;
    const auto put = [&](std::string_view text) {
        if (!text.empty()) std::memcpy(block->bytes.get() + end, text.data(), text.size());
        made.addSpan(end, text.size());
        end += text.size();
        if (progress && made.Count() % 65536 == 0) progress(made.Count(), total);
    };
    for (long i = 1; i < at; ++i) put(list.Data(i));
    for (size_t i = 0; i < texts.size(); ++i) put(texts[i]);
    for (long i = at; i <= count; ++i) put(list.Data(i));
    return made;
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
