#pragma once
// The date text of the DTP and DTM captions.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text.h"

namespace velmora {

// Whether the leading number of a value fits the 32 bits of a date number;
// one that does not can not be a date.
inline bool fncDateNumberFits(std::string_view value) {
    size_t i = value.find_first_not_of(' ');
    if (i == std::string_view::npos) i = value.size();
    size_t b = i;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
    while (i < value.size() && ((value[i] >= '0' && value[i] <= '9') || value[i] == '.')) ++i;
    const std::string number(value.substr(b, i - b));
    const double n = std::strtod(number.c_str(), nullptr);
    return std::isfinite(n) && std::fabs(n) < 2147483647.5;
}

// A date value by its format qualifier, as fncFormatDateByQualifier shows
// it. A "D8" value whose leading number does not fit 32 bits shows as written.
inline std::string fncCaptionDate(std::string_view qualifier, std::string_view value) {
    if (qualifier == "D8" && !fncDateNumberFits(value)) return std::string(value);
    return fncFormatDateByQualifier(qualifier, value);
}

// A date number's text (fncFormatDate of the leading number), or the value
// as written when its number does not fit 32 bits.
inline std::string fncCaptionDateNumber(std::string_view value) {
    return fncDateNumberFits(value) ? fncFormatDate(leadingNumber(value)) : std::string(value);
}

}  // namespace velmora
