/*
 * Files findings on segments, raises them as events, and compares element values with code lists
 * and written counts. The shapes in Checks::On decide whether a value earns a finding and pass it
 * to Checks::raise, which marks the procedure as failed and hands the finding to
 * Validator::deliver. A failed check does not stop the ones after it; the outcome is kept in
 * failed_, which ok() reads at the end.
 */
#include "validators/validator.h"

#include <algorithm>

#include "core/text.h"
#include "segments/envelope/segST.h"

namespace velmora {

bool TransactionValidator::fncCheckAsOwnOf(Checks&, Segment&, Segment&) { return false; }

// The finding is filed before the event, so a handler already finds it on the segment. Calling an
// empty std::function would throw, hence the test.
void Validator::deliver(Segment& on, const std::shared_ptr<clsHIPAAError>& finding) {
    on.HIPAAErrors.Add(finding);
    if (onERROR) onERROR(finding);
}

// Constructor and destructor are defined here because the header only forward-declares segST, and
// unique_ptr needs the full type to delete it.
TransactionValidator::TransactionValidator() : empty_(std::make_unique<segST>()) {}
TransactionValidator::~TransactionValidator() = default;

// An empty list matches nothing, so the answer is then false.
bool isOneOf(std::string_view value, std::span<const std::string_view> allowed) {
    return std::any_of(allowed.begin(), allowed.end(), [&](std::string_view x) { return sameText(x, value); });
}

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> allowed) {
    return isOneOf(value, std::span<const std::string_view>(allowed.begin(), allowed.size()));
}

// Compares digit text instead of converting it: " 0012.0A" leaves "12" in whole, stops at the A
// and equals 12, while "12.5" equals no count.
bool fncCountEquals(std::string_view text, long long count) {
    // Read the leading number as digit text, so that no length of digits
    // overflows: blanks anywhere in it are passed over.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string whole;
    bool fraction = false;  // a digit other than 0 after the point
    for (; i < text.size(); ++i) {
        if (blank(text[i])) continue;
        if (!digit(text[i])) break;
        // Leading zeros are dropped because std::to_string writes none; a text of zeros leaves
        // whole empty.
        if (!whole.empty() || text[i] != '0') whole += text[i];
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size(); ++i) {
            if (blank(text[i])) continue;
            if (!digit(text[i])) break;
            if (text[i] != '0') fraction = true;
        }
    }
    // Must come before the test for an empty whole: "0.5" leaves whole empty too and would
    // otherwise equal 0.
    if (fraction) return false;
    if (whole.empty()) return count == 0;  // 0, -0 and a text without a number
    if (negative != (count < 0)) return false;
    std::string expected = std::to_string(count);
    // The signs already agree, so only the digits are compared. Cutting the minus from the text
    // avoids negating count, which would overflow for the smallest long long.
    if (!expected.empty() && expected[0] == '-') expected.erase(0, 1);
    return whole == expected;
}

// --- Checks -----------------------------------------------------------------------

void Checks::raise(Segment& on, Grade g, std::string_view source, std::string_view text) {
    raise(on, makeFinding(g.level, g.type, g.severity, std::string(source), std::string(text)));
}

void Checks::raise(Segment& on, std::shared_ptr<clsHIPAAError> finding) {
    if (!finding) return;
    // Set before delivery, so the procedure counts as failed even if a handler throws.
    failed_ = true;
    v_.deliver(on, finding);
}

void Checks::raiseOnBoth(Segment& header, Segment& trailer, Grade g, std::string_view source, std::string_view text) {
    // Both segments share this one object, so a change made to it under one shows under the other.
    auto finding = makeFinding(g.level, g.type, g.severity, std::string(source), std::string(text));
    failed_ = true;
    v_.deliver(header, finding);
    v_.deliver(trailer, finding);
}

void Checks::On::required(std::string_view source, std::string_view value, int severity) {
    if (value.empty()) c_.raise(s_, {level::Element, etype::Syntax, severity}, source, kRequiredFieldMissing);
}

// The callers work out listed even for an empty value, where it is ignored: empty is either
// missing or accepted, never an invalid value.
void Checks::On::codeCheck(std::string_view source, std::string_view value, bool listed, bool required,
                           int severity) {
    if (value.empty()) {
        if (required) c_.raise(s_, {level::Element, etype::Syntax, severity}, source, kRequiredFieldMissing);
    } else if (!listed) {
        c_.raise(s_, {level::Element, etype::CodeList, severity}, source, kInvalidValue);
    }
}

void Checks::On::oneOf(std::string_view source, std::string_view value, std::span<const std::string_view> allowed,
                       int severity) {
    codeCheck(source, value, isOneOf(value, allowed), true, severity);
}

void Checks::On::oneOf(std::string_view source, std::string_view value,
                       std::initializer_list<std::string_view> allowed, int severity) {
    codeCheck(source, value, isOneOf(value, allowed), true, severity);
}

void Checks::On::oneOf(std::string_view source, std::string_view value, CodeSet allowed, int severity) {
    codeCheck(source, value, fncInCodeSet(allowed, value), true, severity);
}

void Checks::On::oneOfWhenPresent(std::string_view source, std::string_view value,
                                  std::span<const std::string_view> allowed, int severity) {
    codeCheck(source, value, isOneOf(value, allowed), false, severity);
}

void Checks::On::oneOfWhenPresent(std::string_view source, std::string_view value,
                                  std::initializer_list<std::string_view> allowed, int severity) {
    codeCheck(source, value, isOneOf(value, allowed), false, severity);
}

void Checks::On::oneOfWhenPresent(std::string_view source, std::string_view value, CodeSet allowed, int severity) {
    codeCheck(source, value, fncInCodeSet(allowed, value), false, severity);
}

}  // namespace velmora
