#pragma once
// Amounts of the remittance advice: read exactly, as whole ten-thousandths
// in 64 bits (never binary floating point), and shown as currency with two
// decimals.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// An X12 amount (optional sign, digits, at most one "."), in ten-thousandths;
// digits past the fourth decimal are rounded half away from zero. Nothing for
// a text that is not such a number or does not fit.
std::optional<int64_t> fncMoneyValue(std::string_view text);
// The number a text begins with, in ten-thousandths; 0 when it begins with none.
int64_t fncLeadingMoney(std::string_view text);

// Shows an amount of cents as currency. The user interface installs one that
// follows the user's regional settings; the default writes "$1,234.50" and
// "-$1,234.50".
using CurrencyFormatter = std::function<std::string(int64_t cents)>;
void setCurrencyFormatter(CurrencyFormatter f);
// The leading number of a text, rounded to cents, as currency.
std::string fncFormatCurrency(std::string_view text);

}  // namespace velmora
