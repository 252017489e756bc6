/*
 * Cuts segment texts at their delimiters and turns numbers, dates and times into other written
 * forms, keeping no state between calls. The field and ID lookups work on views into the caller's
 * text, which must outlive them; fncGetFieldValue copies from those views and then splits by
 * component. Date texts made of digits are cut by position, while others go through leadingNumber
 * to the numeric formatter. What can't be found mostly comes back as an empty text or 0, but a
 * loop ID that is too short throws.
 */
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/errors.h"

namespace velmora {

std::string_view fncSegmentIDView(std::string_view text, const Delimiters& d) {
    if (d.element == 0) return {};
    size_t p = text.find(d.element);
    // a segment without elements ("PAT~") is its ID and its terminator
    if (p == std::string_view::npos && d.terminator != 0 && !text.empty() && text.back() == d.terminator)
        p = text.size() - 1;
    if (p == std::string_view::npos) return {};
    return text.substr(0, p);
}

std::string fncGetSegmentID(std::string_view text, const Delimiters& d) { return std::string(fncSegmentIDView(text, d)); }

long fncDelimiterCount(std::string_view text, char delimiter) {
    return static_cast<long>(std::count(text.begin(), text.end(), delimiter));
}

// A start of 0 is refused with -99. The 1-based position of one hit is also the 0-based index just
// after it, so pos serves as the next starting point: in "A*B*C" from 1, the second "*" is found
// by way of 2 and gives 4.
long fncGetDelimiterPos(std::string_view text, char delimiter, long start, long occurrence) {
    if (start == 0) return -99;
    size_t p = start < 0 ? 0 : static_cast<size_t>(start - 1);
    long pos = static_cast<long>(p);
    for (long i = 0; i < occurrence; ++i) {
        size_t from = static_cast<size_t>(pos);
        if (from > text.size()) return 0;
        size_t f = text.find(delimiter, from);
        if (f == std::string_view::npos) return 0;
        pos = static_cast<long>(f) + 1;
    }
    return pos;
}

// Steps over n separators, then ends at the next one. In "AB*C*D~" element 2 starts at index 5
// and, with no separator left, ends at the terminator. An empty element and a missing one both
// give an empty view.
std::string_view fncFieldView(std::string_view text, long n, const Delimiters& d) {
    if (d.element == 0 || n < 1) return {};
    size_t start = 0;
    for (long i = 0; i < n; ++i) {
        const size_t at = text.find(d.element, start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    size_t end = text.find(d.element, start);
    if (end == std::string_view::npos) {
        const size_t t = d.terminator ? text.find(d.terminator, start) : std::string_view::npos;
        // the last element of a text without terminator runs to its end
        end = (t == std::string_view::npos) ? text.size() : t;
    }
    return end > start ? text.substr(start, end - start) : std::string_view();
}

std::string fncGetFieldValue(std::string_view text, long n, long m, const Delimiters& d) {
    if (d.element == 0) return {};
    std::string elem = n == 0 ? fncGetSegmentID(text, d) : std::string(fncFieldView(text, n, d));
    if (m <= 0) return elem;
    long idx = 1;
    size_t cs = 0;
    while (true) {
        // Without a component delimiter the whole element counts as component 1, and higher
        // numbers give an empty text. For "A:B:C" and m = 2, cs moves to 2 and the cut gives "B".
        size_t ce = d.component ? elem.find(d.component, cs) : std::string::npos;
        if (idx == m) return elem.substr(cs, ce == std::string::npos ? std::string::npos : ce - cs);
        if (ce == std::string::npos) return {};
        cs = ce + 1;
        ++idx;
    }
}

std::string trimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

// Blanks are trimmed before the width is measured, so " 7 " padded to 4 with "0" gives "0007". A
// longer text is never cut.
std::string fncPadLeft(std::string_view text, long width, char fill) {
    std::string t = trimBlanks(text);
    if (static_cast<long>(t.size()) <= width) return std::string(static_cast<size_t>(width) - t.size(), fill) + t;
    return t;
}

// Reads a sign, digits and a fraction and ignores what follows: " 42AB" gives 42, "12.5X" gives 13
// and "-12.5" gives -13, since llround rounds halves away from zero.
long long leadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    size_t b = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    bool any = i > digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; any = true; }
    }
    // A lone sign or point has no digit and counts as no number.
    if (!any) return 0;
    // a whole number of up to fifteen digits is exact without the float way
    if (i - digits <= 15 &&
        std::all_of(s.begin() + static_cast<long>(digits), s.begin() + static_cast<long>(i),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        long long n = 0;
        for (size_t k = digits; k < i; ++k) n = n * 10 + (s[k] - '0');
        return s[b] == '-' ? -n : n;
    }
    std::string num(s.substr(b, i - b));
    double v = std::strtod(num.c_str(), nullptr);
    // The bound lies just under the largest long long, so llround can't overflow; larger values
    // give 0.
    if (!std::isfinite(v) || std::fabs(v) > 9.2e18) return 0;
    return std::llround(v);
}

std::string fncAddSubLoopID(std::string_view base, long increment) {
    if (base.size() < 4)
        throw VelmoraError(err::BaseLoopIdSize, "fncAddSubLoopID",
                           "Base LoopID is invalid size.\r\nBase LoopID = '" + std::string(base) + "'");
    // Padding restores the zeros lost in the sum: "0010B" plus 5 gives 15, then "0015B". A sum
    // above 9999 makes the ID longer.
    long long sum = leadingNumber(base.substr(0, 4)) + increment;
    return fncPadLeft(std::to_string(sum), 4, '0') + std::string(base.substr(4));
}

bool fncIsNumeric(std::string_view text) {
    // blanks around the number, as a phone or a key may carry them; no exponent
    const std::string t = trimBlanks(text);
    return isX12Number(t);
}

// Leading zeros are not kept: "007" gives "8". A maxDigits of up to 18 keeps each accepted text
// within the range of stoll.
std::string nextCount(std::string_view digits, size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return std::to_string(std::stoll(std::string(digits)) + 1);
}

bool isX12Number(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) digits = true;
        else if (s[i] == '.' && !dot) dot = true;
        else return false;
    }
    // At least one digit is required, so "5." and ".5" pass, but "", "+" and "." don't.
    return digits;
}

namespace {
// Takes a 1-based start and gives an empty text past the end, where substr alone would throw. The
// date formatters rely on this for short input.
std::string mid(const std::string& s, size_t start1, size_t len) {
    if (start1 == 0 || start1 > s.size()) return {};
    return s.substr(start1 - 1, len);
}
std::string right(const std::string& s, size_t len) { return len >= s.size() ? s : s.substr(s.size() - len); }
}  // namespace

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The positions fit eight digits: 20240315 gives 03/15/24. Six-digit texts are split in
// fncFormatDateText instead.
std::string fncFormatDate(long long value) {
    if (value == 0) return {};
    std::string d = std::to_string(value);
    return mid(d, 5, 2) + "/" + right(d, 2) + "/" + mid(d, 3, 2);
}

std::string fncFormatDateText(std::string_view digits) {
    if (!allDigits(digits)) return std::string(digits);
    std::string d(digits);
    if (d.size() == 8) return d.substr(4, 2) + "/" + d.substr(6, 2) + "/" + d.substr(2, 2);
    if (d.size() == 6) return d.substr(2, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 2);
    // More than 18 digits might not fit a long long, so such a text is returned before stoll can
    // throw.
    if (d.size() > 18) return d;
    return fncFormatDate(std::stoll(d));
}

// A number has lost its leading zeros, so odd lengths mean a one-digit hour: 930 gives 9:30 and
// 93015 gives 9:30:15.
std::string fncFormatTime(long long value) {
    if (value == 0) return {};
    std::string d = std::to_string(value);
    switch (d.size()) {
        case 3: return d.substr(0, 1) + ":" + d.substr(1, 2);
        case 4: return d.substr(0, 2) + ":" + d.substr(2, 2);
        case 5: return d.substr(0, 1) + ":" + d.substr(1, 2) + ":" + d.substr(3, 2);
        case 6: return d.substr(0, 2) + ":" + d.substr(2, 2) + ":" + d.substr(4, 2);
    }
    return {};
}

std::string fncFormatTimeText(std::string_view digits) {
    if (!allDigits(digits)) return std::string(digits);
    std::string d(digits);
    // Going through an integer drops the hour's leading zero, "09" to "9". Only digits get this
    // far, so stoi has a number to read.
    auto hour = [](std::string h) { return std::to_string(std::stoi(h)); };
    switch (d.size()) {
        case 3: return d.substr(0, 1) + ":" + d.substr(1, 2);
        case 4: return hour(d.substr(0, 2)) + ":" + d.substr(2, 2);
        case 5: return d.substr(0, 1) + ":" + d.substr(1, 2) + ":" + d.substr(3, 2);
        case 6: return hour(d.substr(0, 2)) + ":" + d.substr(2, 2) + ":" + d.substr(4, 2);
        // The last two of eight digits follow a point: "09301525" gives 9:30:15.25.
        case 8: return hour(d.substr(0, 2)) + ":" + d.substr(2, 2) + ":" + d.substr(4, 2) + "." + d.substr(6, 2);
    }
    return d;
}

std::string fncFormatDateByQualifier(std::string_view qualifier, std::string_view value) {
    if (qualifier == "D8") return allDigits(value) ? fncFormatDateText(value) : fncFormatDate(leadingNumber(value));
    if (qualifier == "RD8") {
        std::string v(value);
        std::string a = v.substr(0, std::min<size_t>(8, v.size()));
        // Taking the last eight characters makes the separator's length irrelevant:
        // "20240101-20240131" gives 01/01/24 - 01/31/24. A value of eight characters or fewer
        // serves as both ends.
        std::string b = v.size() > 8 ? v.substr(v.size() - 8) : v;
        auto f = [](const std::string& s) { return allDigits(s) ? fncFormatDateText(s) : fncFormatDate(leadingNumber(s)); };
        return f(a) + " - " + f(b);
    }
    if (qualifier == "DT") {
        std::string v(value);
        std::string a = v.substr(0, std::min<size_t>(8, v.size()));
        // What follows the first eight characters is the time, so "202401010930" gives 01/01/24,
        // two blanks and 9:30.
        std::string b = v.size() > 8 ? v.substr(8) : std::string();
        std::string date = allDigits(a) ? fncFormatDateText(a) : fncFormatDate(leadingNumber(a));
        std::string time = b.empty() ? std::string() : fncFormatTimeText(b);
        return date + "  " + time;
    }
    return std::string(value);
}

// Expects the year first, so "240315" gives 03/15/24. Characters aren't checked, and short input
// leaves parts empty instead of throwing.
std::string fncFormatISADate(std::string_view v) {
    std::string d(v);
    return mid(d, 3, 2) + "/" + right(d, 2) + "/" + d.substr(0, std::min<size_t>(2, d.size()));
}

// Removes every equal item and keeps the order of the rest. Pass an item that isn't an element of
// a, since std::remove moves elements while it compares.
void prcRemoveStringItem(StringArray& a, const std::string& item) {
    a.erase(std::remove(a.begin(), a.end(), item), a.end());
}

bool idListed(std::string_view list, std::string_view id) {
    if (id.empty()) return false;
    // each word of the list that starts with the ID's first letter, compared whole
    for (size_t p = list.find(id[0]); p != std::string_view::npos; p = list.find(id[0], p + 1)) {
        // A hit inside a word is skipped. With "AN1 N10 N1" and the ID "N1", the first hit follows
        // a letter, the second runs on into "0", and the third matches at the end of the list.
        if (p > 0 && list[p - 1] != ' ') continue;
        const size_t e = p + id.size();
        if (e <= list.size() && (e == list.size() || list[e] == ' ') && sameText(list.substr(p, id.size()), id)) return true;
    }
    return false;
}

}  // namespace velmora
