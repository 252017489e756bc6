#include "segments/claim/segSV2.h"

#include "reader/codes_segment.h"

namespace velmora {

// Revenue code, charge and units with their measure; the procedure is not shown.
std::string segSV2::caption() const {
    return "SV2  RevCode = " + SV201 + ".  Amount = $" + SV203 + ".  Units = " + SV205 + " " +
           fncUnitMeasurementCodeDesc(SV204) + ".";
}

}  // namespace velmora
