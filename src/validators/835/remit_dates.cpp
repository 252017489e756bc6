/*
 * Reads a date element as a whole 32-bit number, then tests that number as a calendar date in
 * formatted text. Both tests go through fncDateNumber, so text that is no number or does not fit
 * fails before any formatting.
 */
#include "validators/835/remit_dates.h"

#include <limits>

#include "core/text.h"
#include "validation/element_checks.h"
#include "validators/readers.h"

namespace velmora::remit {

namespace {

using sv = std::string_view;

sv trimmed(sv t) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

}  // namespace

std::optional<int32_t> fncDateNumber(sv text) {
    const std::optional<Money> m = fncAmount(trimmed(text));
    if (!m) return std::nullopt;
    int64_t whole = m->tenThousandths / Money::kScale;
    const int64_t rest = m->tenThousandths % Money::kScale;  // same sign as the amount
    const int64_t half = Money::kScale / 2;
    // The remainder keeps the sign of the amount, so each direction has its own test. 2.5 stays 2
    // because 2 is even, while 3.5 becomes 4 and -3.5 becomes -4.
    if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
    // Tested while still 64 bits wide, because the cast below would otherwise change the value.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(whole);
}

bool fncIsDateValue(sv text) {
    const auto n = fncDateNumber(text);
    return n && fncIsValidDate(fncFormatDate(*n));
}

bool fncIsFiscalDateValue(sv text) {
    const auto n = fncDateNumber(text);
    return n && fncIsValidDate(fncFormatDateValue(*n));
}

}  // namespace velmora::remit
