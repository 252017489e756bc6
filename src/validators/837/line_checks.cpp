/*
 * Reads the loosely written numbers and dates of a service line and holds its DTP segments against
 * the rows of a guide. fncLeadingValue gathers a number from the text and converts it,
 * fncLeadingWhole rounds the result, and the date tests build on that whole number. checkLineDates
 * passes over the segments twice, first to find the service date, then to judge them by kind,
 * format and that date. Findings leave through the Checks passed in, and no state outlives a call.
 */
#include "validators/837/line_checks.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "segments/claim/segLX_837.h"
#include "segments/common/segDTP.h"
#include "validation/element_checks.h"
#include "validators/readers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kSegmentNotUsed = "Segment Not Used";
constexpr sv kDateAfterService = "Date Occurs After Service Date";

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The D8 and RD8 rows of one DTP whose DTP01 has a kind.
void checkDateFormat(Checks& c, segDTP& dtp, const LineDateRows& rows, sv serviceDate) {
    // The comparison below is on text, which for CCYYMMDD is also date order. Against a service
    // range "20070301-20070305", a D8 of "20070302" comes after, while "20070301" is a prefix of
    // the range, so smaller, and passes.
    if (dtp.DTP02 == "D8") {
        if (dtp.DTP03.empty()) c.raise(dtp, {0, 2, 1}, "DTP03", kRequiredFieldMissing);
        else if (!fncIsLineDate(dtp.DTP03)) c.raise(dtp, rows.badDate, "DTP03", kInvalidDate);
        // Without a service date there is nothing to come after.
        if (!serviceDate.empty() && isOneOf(dtp.DTP01, rows.notAfterService) && sv(dtp.DTP03) > serviceDate)
            c.raise(dtp, {0, 2, 3}, "DTP03", kDateAfterService);
    } else if (dtp.DTP02 == "RD8" && isOneOf(dtp.DTP01, rows.rangeCodes)) {
        if (dtp.DTP03.empty()) c.raise(dtp, {0, 2, 1}, "DTP03", kRequiredFieldMissing);
        else if (!fncIsLineDateRange(dtp.DTP03)) c.raise(dtp, rows.badDate, "DTP03", kInvalidDateRange);
    } else if (dtp.DTP02.empty()) {
        c.raise(dtp, {0, 2, 1}, "DTP02", kRequiredFieldMissing);
    } else {
        // An "RD8" also lands here when its DTP01 is not among rangeCodes; DTP03 is then left
        // unread.
        c.raise(dtp, {0, 0, 1}, "DTP02", kInvalidValue);
    }
}

}  // namespace

double fncLeadingValue(sv text) {
    // The number's characters without the blanks; a date or a count fits the
    // string's own buffer. Its scale (where its first significant digit
    // stands) tells a number too large for a double from one too small.
    std::string number;
    long scale = 0;
    bool significant = false;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    enum Part { Whole, Fraction, Exponent };
    // Appends one run of digits and tells whether there was one. "120" leaves scale at 3, "0.001"
    // at -2; exponent digits leave it alone.
    auto digits = [&](Part part) {
        bool any = false;
        for (skip(); i < text.size() && isDigit(text[i]); ++i, skip()) {
            number += text[i];
            any = true;
            if (part == Exponent) continue;
            significant = significant || text[i] != '0';
            if (part == Whole && significant) ++scale;
            else if (part == Fraction && !significant) --scale;
        }
        return any;
    };
    skip();
    bool negative = false;
    // The sign stays out of number because std::from_chars accepts no leading "+".
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    bool any = digits(Whole);
    if (i < text.size() && text[i] == '.') {
        ++i;
        number += '.';
        // digits must stand first: with any in front, "1.5" would short-circuit and lose its
        // fraction.
        any = digits(Fraction) || any;
    }
    if (!any) return 0.0;
    // A "D" mark is rewritten as "e", the form std::from_chars understands.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        const size_t mark = i, kept = number.size();
        ++i;
        skip();
        const bool down = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        number += down ? "e-" : "e";
        const size_t exponentStart = number.size();
        if (digits(Exponent)) {
            long exponent = 0;
            // Stopping at 100,000 keeps a long run of exponent digits from overflowing; the value
            // stays below a million.
            for (size_t k = exponentStart; k < number.size() && exponent < 100'000; ++k)
                exponent = exponent * 10 + (number[k] - '0');
            scale += down ? -exponent : exponent;
        } else {  // an "E" without digits is no exponent
            number.resize(kept);
            i = mark;
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched here, so scale decides: "1e400" has scale 401 and becomes
    // infinity, "1e-400" has -399 and becomes 0.
    if (ec == std::errc::result_out_of_range)
        value = significant && scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

std::optional<int32_t> fncLeadingWhole(sv text) {
    const double whole = std::nearbyint(fncLeadingValue(text));  // the default rounding: a half to the even neighbour
    // Testing while still a double also turns infinities away; casting a value outside the range
    // would be undefined.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

bool fncIsLineDate(sv text) {
    const std::optional<int32_t> number = fncLeadingWhole(text);
    if (!number || !fncIsValidDate(fncFormatDateValue(*number))) return false;
    // An eight-digit number has its full year, which decides February 29.
    return *number > 99'999'999 || fncIsValidD8(std::to_string(*number));
}

bool fncIsLineDateRange(sv text) {
    const RD8Halves halves = fncRD8Halves(text);
    return fncIsLineDate(halves.from) && fncIsLineDate(halves.to);
}

std::optional<int32_t> fncLineServiceStart(const segLX_837& line) {
    for (const segDTP& dtp : line.DateTimes) {
        if (dtp.DTP01 != kServiceDateCode) continue;
        // The first DTP*472 decides alone; a later one in a usable format is not tried.
        if (dtp.DTP02 != "D8" && dtp.DTP02 != "RD8") return std::nullopt;
        return fncLeadingWhole(dtp.DTP03);  // a range's number stops at its "-"
    }
    return std::nullopt;
}

// The result points into the caller's table and lives no longer than it; the first matching kind
// wins.
const RefKind* fncKindOf(std::span<const RefKind> kinds, sv code) {
    for (const RefKind& kind : kinds)
        if (isOneOf(code, kind.codes)) return &kind;
    return nullptr;
}

void checkKindCode(Checks& c, Segment& on, sv source, sv code, std::span<const RefKind> kinds) {
    if (code.empty()) c.raise(on, {0, 2, 1}, source, kRequiredFieldMissing);
    else if (!fncKindOf(kinds, code)) c.raise(on, {0, 0, 1}, source, kInvalidValue);
}

void checkLineDates(Checks& c, segLX_837& lx, const LineDateRows& rows) {
    sv serviceDate;
    // Kept apart from serviceDate so that a DTP*472 with an empty DTP03 still counts as present.
    bool hasService = false;
    // This pass runs ahead so that dates standing before the DTP*472 are compared with it too.
    for (const segDTP& dtp : lx.DateTimes)
        if (dtp.DTP01 == kServiceDateCode) {
            serviceDate = dtp.DTP03;
            hasService = true;
            break;
        }
    bool serviceSeen = false;
    for (segDTP& dtp : lx.DateTimes) {
        if (!fncKindOf(rows.kinds, dtp.DTP01)) {
            checkKindCode(c, dtp, "DTP01", dtp.DTP01, rows.kinds);
            continue;
        }
        if (serviceSeen && isOneOf(dtp.DTP01, rows.unusedAfterService))
            c.raise(dtp, {2, 2, 0}, "DTP", kSegmentNotUsed);
        // Set after the test above, so the first DTP*472 never counts as following itself.
        if (dtp.DTP01 == kServiceDateCode) serviceSeen = true;
        checkDateFormat(c, dtp, rows, serviceDate);
    }
    if (!hasService && !rows.serviceDateMissing.empty()) c.raise(lx, {2, 2, 1}, "DTP", rows.serviceDateMissing);
    fncCheckKindLimits(c, lx, "DTP", lx.DateTimes, &segDTP::DTP01, rows.kinds);
}

}  // namespace velmora
