#include "segments/enrollment/segICM.h"

#include <algorithm>

#include "reader/codes_segment.h"
#include "segments/envelope/headers.h"

namespace velmora {

std::string segICM::caption() const {
    // the wage as currency, its digits not grouped; a wage that is no number
    // shows as written
    std::string wage = formatCurrency(ICM02);
    if (isX12Number(ICM02)) wage.erase(std::remove(wage.begin(), wage.end(), ','), wage.end());
    std::string c = "ICM  Wage: " + wage + " paid " + fncFrequencyCodeDesc(ICM01);
    if (!ICM03.empty()) c += ".  Work Hours = " + ICM03 + " per week.";
    return c;
}

}  // namespace velmora
