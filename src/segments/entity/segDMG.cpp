#include "segments/entity/segDMG.h"

#include <cstdint>
#include <limits>

#include "reader/codes_segment.h"

namespace velmora {

std::string segDMG::fncBirthDate() const {
    if (DMG01 != "D8") return {};
    const long long n = leadingNumber(DMG02);
    // a number beyond 32 bits is no date: it shows as an empty date, never stops the walk
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return {};
    return fncFormatDate(n);
}

std::string segDMG::caption() const {
    return "DMG  BirthDate = " + fncBirthDate() + "  Gender = " + fncGenderCodeDesc(DMG03);
}

}  // namespace velmora
