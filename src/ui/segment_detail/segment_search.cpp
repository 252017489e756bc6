/*
 * Searches, replaces and upper-cases segment texts held as Windows-1252 bytes. One table folds
 * case for all of it, and only the searched text is folded during a comparison, so the needle must
 * be upper-cased beforehand; SegmentQuery does that when built. The walks over the records count
 * segments from 1, which leaves 0 free to mean nothing found. Replacement builds each new text in
 * full and hands it over only if it differs from the old one.
 */
#include "ui/segment_detail/segment_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace velmora::ui {

namespace {
// Windows-1252: a-z, the accented small letters of Latin-1 (but the division
// sign), and the four small letters of 0x80..0x9F that have capitals there.
constexpr std::array<unsigned char, 256> makeUpper() {
    std::array<unsigned char, 256> t{};
    for (unsigned i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (unsigned c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
    // The capitals stand 32 below, as 0xE9 to 0xC9. 0xF7 is left out because 32 below the division
    // sign is the multiplication sign, and 0xFF because its capital lies elsewhere.
    for (unsigned c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 32);
    t[0x9A] = 0x8A;  // s caron
    t[0x9C] = 0x8C;  // oe
    t[0x9E] = 0x8E;  // z caron
    t[0xFF] = 0x9F;  // y diaeresis
    return t;
}
constexpr std::array<unsigned char, 256> kUpper = makeUpper();

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
inline unsigned char up(char c) { return kUpper[static_cast<unsigned char>(c)]; }

// Folds text only; upperText must be in capitals already, or equal texts come out different.
bool equalsUpper(std::string_view text, std::string_view upperText) {
    if (text.size() != upperText.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (up(text[i]) != static_cast<unsigned char>(upperText[i])) return false;
    return true;
}
}  // namespace

unsigned char upper1252(unsigned char byte) { return kUpper[byte]; }

std::string upperCase1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(up(c));
    return out;
}

bool hasLowerCase1252(std::string_view text) {
    for (char c : text)
        if (up(c) != static_cast<unsigned char>(c)) return true;
    return false;
}

// Without matchCase the needle must come in upper-cased, as only the text's bytes are folded here.
// An empty needle is found at from, if that is within the text or at its end.
size_t findText(std::string_view text, std::string_view needle, bool matchCase, size_t from) {
    if (from > text.size()) return std::string_view::npos;
    if (needle.empty()) return from;
    if (matchCase) return text.find(needle, from);
    // Keeps the unsigned subtraction below from wrapping round. For 5 bytes and a needle of 2,
    // last is 3, so t[i + k] stays inside the text.
    if (needle.size() > text.size()) return std::string_view::npos;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    const size_t last = text.size() - needle.size();
    const char* t = text.data();
    for (size_t i = from; i <= last; ++i) {
        if (up(t[i]) != first) continue;
        size_t k = 1;
        while (k < needle.size() && up(t[i + k]) == static_cast<unsigned char>(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// Hits are taken left to right without overlap, and the search goes on in the old text, so a
// replacement holding the needle isn't replaced again. "AAA" with "AA" replaced by "B" gives "BA".
// Gives nullopt when nothing was found or the result is the same text.
std::optional<std::string> replacedText(std::string_view text, std::string_view needle,
                                        std::string_view replacement, bool matchCase) {
    if (needle.empty()) return std::nullopt;
    size_t hit = findText(text, needle, matchCase);
    if (hit == std::string_view::npos) return std::nullopt;
    std::string out;
    out.reserve(text.size() + replacement.size());
    size_t at = 0;
    while (hit != std::string_view::npos) {
        out.append(text.substr(at, hit - at));
        out.append(replacement);
        at = hit + needle.size();
        hit = findText(text, needle, matchCase, at);
    }
    out.append(text.substr(at));
    if (out == text) return std::nullopt;
    return out;
}

SegmentQuery::SegmentQuery(std::string_view t, bool mc, char sep)
    : text(mc ? std::string(t) : upperCase1252(t)), matchCase(mc), separator(sep) {}

SegmentQuery& SegmentQuery::onlyIn(std::string_view id) {
    inSegment = true;
    // Upper-cased whatever matchCase says, since qualifies compares IDs without regard to case.
    segmentId = upperCase1252(id);
    return *this;
}

bool SegmentQuery::qualifies(std::string_view segment) const {
    if (!inSegment) return true;
    // Stays empty when there is no separator or the segment lacks one, so such a segment fits only
    // an empty segmentId. "ISA*00" with '*' gives "ISA".
    std::string_view id;
    if (separator != 0) {
        const size_t p = segment.find(separator);
        if (p != std::string_view::npos) id = segment.substr(0, p);
    }
    return equalsUpper(id, segmentId);
}

// Looks at no more than most segments, so 0 means none in that stretch, not none in the list.
long findNext(const colRecords& records, const SegmentQuery& query, long from, long most) {
    if (query.text.empty() || most < 1) return 0;
    from = std::max(from, 1L);
    // Compared by subtraction so that a very large most can't overflow the sum. Of 10 segments,
    // from 4 with most 3 looks at 4, 5 and 6.
    const long last = records.Count() - from < most ? records.Count() : from + most - 1;
    for (long i = from; i <= last; ++i)
        if (query.matches(records.Data(i))) return i;
    return 0;
}

long findPrevious(const colRecords& records, const SegmentQuery& query, long from, long most) {
    if (query.text.empty() || most < 1) return 0;
    // A start past the end becomes the last segment; a start below 1 leaves the loop nothing to
    // do. From 10 with most 3 looks at 10, 9 and 8.
    from = std::min(from, records.Count());
    const long first = from - 1 < most ? 1 : from - most + 1;
    for (long i = from; i >= first; --i)
        if (query.matches(records.Data(i))) return i;
    return 0;
}

long replaceAll(const colRecords& records, const SegmentQuery& query, std::string_view replacement,
                const std::function<bool(long, std::string_view, std::string)>& store,
                const std::function<void(long, long)>& progress) {
    if (query.text.empty()) return 0;
    long count = 0;
    const long n = records.Count();
    for (long i = 1; i <= n; ++i) {
        if (progress && i % 65536 == 0) progress(i, n);
        const std::string_view old = records.Data(i);
        if (!query.qualifies(old)) continue;
        std::optional<std::string> next = replacedText(old, query.text, replacement, query.matchCase);
        // Only replacements that store accepts are counted.
        if (next && store(i, old, std::move(*next))) ++count;
    }
    return count;
}

long replaceAll(colRecords& records, const SegmentQuery& query, std::string_view replacement,
                const std::function<void(long, std::string_view)>& changed) {
    return replaceAll(std::as_const(records), query, replacement,
                      [&](long i, std::string_view old, std::string now) {
                          // Called before setData, while old still shows the text from before the
                          // replacement.
                          if (changed) changed(i, old);
                          records.setData(i, std::move(now));
                          return true;
                      });
}

long upperCaseAll(colRecords& records) {
    long count = 0;
    const long n = records.Count();
    for (long i = 1; i <= n; ++i) {
        const std::string_view t = records.Data(i);
        // Segments without small letters are not written, so the count is of texts that really
        // changed.
        if (!hasLowerCase1252(t)) continue;
        records.setData(i, upperCase1252(t));
        ++count;
    }
    return count;
}

// IDs come in the order they first appear and in their own case, so "n1" and "N1" are two.
std::vector<std::string> distinctSegmentIds(const colRecords& records, char separator) {
    std::vector<std::string> ids;
    if (separator == 0) return ids;
    std::unordered_set<std::string_view> seen;
    std::string_view last;
    const long n = records.Count();
    for (long i = 1; i <= n; ++i) {
        const std::string_view t = records.Data(i);
        const void* hit = std::memchr(t.data(), separator, t.size());
        if (!hit) continue;
        const std::string_view id = t.substr(0, static_cast<size_t>(static_cast<const char*>(hit) - t.data()));
        // Runs of the same ID skip the set lookup. A segment that begins with the separator has no
        // ID.
        if (id.empty() || id == last) continue;
        last = id;
        // The set holds views into the records, which must stay unchanged during the walk; only a
        // new ID is copied.
        if (seen.insert(id).second) ids.emplace_back(id);
    }
    return ids;
}

}  // namespace velmora::ui
