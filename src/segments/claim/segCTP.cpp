/*
 * Builds the drug price caption, repeating the unit from CTP05's first component after price and
 * quantity.
 */
#include "segments/claim/segCTP.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segCTP::caption() const {
    const std::string unit = fncUnitMeasurementCodeDesc(CTP05_1());
    return "CTP  Price per " + unit + " = " + CTP03 + " for " + CTP04 + " " + unit;
}

}  // namespace velmora
