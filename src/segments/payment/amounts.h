#pragma once
// Amounts of the premium payment captions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// An amount as currency with two decimals ("$1,234.50"), a negative one with
// a leading minus sign ("-$25.00") rather than in parentheses. A text that is
// not a number shows as written.
std::string formatSignedCurrency(std::string_view amount);

// An X12 amount as a whole number of ten-thousandths, for sums that must be
// exact ("12.5" gives 125000); digits past the fourth decimal are rounded
// half away from zero. Empty when the text is not a number or the amount
// does not fit in 64 bits.
std::optional<int64_t> amountTenThousandths(std::string_view amount);

}  // namespace velmora
