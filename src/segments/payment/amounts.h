#pragma once
// Amounts of the premium payment captions.
#include <string>
#include <string_view>

namespace velmora {

// An amount as currency with two decimals ("$1,234.50"), a negative one with
// a leading minus sign ("-$25.00") rather than in parentheses. A text that is
// not a number shows as written.
std::string formatSignedCurrency(std::string_view amount);

}  // namespace velmora
