#pragma once
// The date text of the DTP and DTM captions.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text.h"

namespace velmora {

// A date value by its format qualifier, as fncFormatDateByQualifier shows
// it. A "D8" value whose leading number does not fit 32 bits can not be a
// date and shows as written.
inline std::string fncCaptionDate(std::string_view qualifier, std::string_view value) {
    if (qualifier == "D8") {
        size_t i = value.find_first_not_of(' ');
        if (i == std::string_view::npos) i = value.size();
        size_t b = i;
        if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
        while (i < value.size() && ((value[i] >= '0' && value[i] <= '9') || value[i] == '.')) ++i;
        const std::string number(value.substr(b, i - b));
        const double n = std::strtod(number.c_str(), nullptr);
        if (!std::isfinite(n) || std::fabs(n) >= 2147483647.5) return std::string(value);
    }
    return fncFormatDateByQualifier(qualifier, value);
}

}  // namespace velmora
