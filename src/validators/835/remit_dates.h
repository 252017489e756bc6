#pragma once
// The date test of the remittance checks: a CCYYMMDD element read as a whole
// number and written as MM/DD/YY before it is tested. Never throws.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::remit {

// A date element read as a whole number: the trimmed text must be an X12
// number (a fraction rounds to the nearest whole, a half to the even one)
// that fits in 32 bits. Empty for anything else.
std::optional<int32_t> fncDateNumber(std::string_view text);
// The date test: the number of a CCYYMMDD text written as MM/DD/YY (month and
// day from its last four digits, the year from its third and fourth) names a
// real date; only the two-digit year decides a leap year. False for a text
// that is not such a number.
bool fncIsDateValue(std::string_view text);
// The same for a fiscal period date: numbers up to 10,000,000 never pass.
bool fncIsFiscalDateValue(std::string_view text);

}  // namespace velmora::remit
