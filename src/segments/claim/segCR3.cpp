#include "segments/claim/segCR3.h"

#include "reader/codes_codelists.h"
#include "reader/codes_segment.h"

namespace velmora {

// The type when given; the duration when a quantity or a unit is given, the
// unit's text directly after the quantity.
std::string segCR3::caption() const {
    std::string c = "CR3  ";
    if (!CR301.empty()) c += "Type = " + fncCertificationTypeCodeDesc(CR301) + "  ";
    if (!CR302.empty() || !CR303.empty()) c += "Duration = " + CR303 + fncUnitMeasurementCodeDesc(CR302);
    return c;
}

}  // namespace velmora
