#pragma once
// Reading values from the file for a check. None of these throws, whatever
// the text: a value that does not read gives "no value" (an empty optional
// or false), and the check raises its own finding for it.
//
//     if (!fncIsD8(dmg.DMG02)) c.raise({0, 3, 1}, "DMG02", "Invalid Date");
//     if (fncNM102IsTwo(nm1.NM102) && !nm1.NM104.empty())
//         c.raise({0, 2, 2}, "NM104", "Field Not Used");
//     MoneySum paid;
//     for (...) paid += fncLeadingAmount(svc.SVC03);    // exact, overflow kept
//     auto total = fncAmount(clp.CLP04);                 // the whole text or nothing
//     if (!paid.ok() || !total || paid.total() != *total) c.raise(...);
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// --- whole numbers -------------------------------------------------------------------
// The number a text begins with, the way counts and quantities are read:
// leading blanks skipped, an optional sign, digits and a decimal part up to
// the first character that cannot continue the number; the decimal part is
// rounded to the nearest whole number, a half to the even neighbour. A text
// that begins with no number reads 0 ("", "A"); "0012" and "12A" read 12.
// Empty when the number does not fit in 64 bits (a text of 30 digits).
std::optional<long long> fncLeadingNumber(std::string_view text);
// A strict whole number: an optional sign and digits, nothing else, no blank.
// Empty for "", " 12", "12A", "1.0" and a number beyond 64 bits.
std::optional<long long> fncWholeNumber(std::string_view text);
// True when the whole text, blanks around it aside, is an X12 number equal to
// number: "2", "02", "2.0" and " 2" read as 2; "", "2A" and "A" read as no number.
bool fncReadsAs(std::string_view text, long long number);
// NM102 "is 2" (a non-person entity): a text that is no number is not 2.
inline bool fncNM102IsTwo(std::string_view nm102) { return fncReadsAs(nm102, 2); }

// --- dates and times ---------------------------------------------------------------
// D8: exactly eight digits CCYYMMDD naming a real calendar date; leap years by
// the full year (2000 is one, 1900 and 2100 are not). "990101", "2024010",
// " 20240101" and a 20-digit text are not D8 dates.
bool fncIsD8(std::string_view text);
// The CCYYMMDD number of a D8 date, for comparing dates; empty when not D8.
std::optional<int32_t> fncD8Value(std::string_view text);
// RD8: two D8 dates joined by "-" ("20240101-20240131"), each a real date.
// The order of the two is not tested here.
bool fncIsRD8(std::string_view text);
// The two halves of a range as written: the first eight characters and the
// text from the tenth on (the ninth, normally "-", is not looked at).
struct RD8Halves {
    std::string_view from;
    std::string_view to;
};
RD8Halves fncRD8Halves(std::string_view text);
// TM: HHMM, HHMMSS, HHMMSSD or HHMMSSDD, all digits, hours 0-23, minutes and
// seconds 0-59.
bool fncIsTM(std::string_view text);

// --- money ---------------------------------------------------------------------------
// An amount held exactly, in whole ten-thousandths in 64 bits (never binary
// floating point): 12.5 is 125000.
struct Money {
    int64_t tenThousandths = 0;
    static constexpr int64_t kScale = 10000;
    friend auto operator<=>(const Money&, const Money&) = default;
    // Plain digits with the decimals that are not zero: "12.5", "-0.0001", "0".
    std::string text() const;
};
// The whole text as an X12 amount (optional sign, digits, at most one ".",
// nothing else); digits past the fourth decimal are rounded half away from
// zero. Empty when the text is not such a number or does not fit.
std::optional<Money> fncAmount(std::string_view text);
// The amount a text begins with (blanks skipped, read like fncLeadingNumber
// but kept to four decimals); 0 when it begins with none; empty when it does
// not fit.
std::optional<Money> fncLeadingAmount(std::string_view text);

// The value a text begins with, as a payment balances it: blanks anywhere
// passed over, sign, digits, a decimal point and a decimal exponent ("2E1"
// is 20), rounded to four decimals with a half going to the even digit
// ("20.00005" is 20.0000); 0 when it begins with no number; empty when it
// does not fit.
std::optional<Money> fncValueAmount(std::string_view text);

// A running total that never wraps: once an addend was missing (an amount that
// did not read) or the total left the 64-bit range, ok() stays false.
class MoneySum {
public:
    MoneySum& operator+=(Money m);
    MoneySum& operator+=(std::optional<Money> m);
    MoneySum& operator-=(Money m);
    bool ok() const { return ok_; }
    // The total so far; meaningful only while ok().
    Money total() const { return total_; }
    // True when ok() and the total equals the amount.
    bool equals(std::optional<Money> amount) const { return ok_ && amount && total_ == *amount; }

private:
    Money total_{};
    bool ok_ = true;
};

}  // namespace velmora
