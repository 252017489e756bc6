/*
 * Captions a services review from its described codes: the first two always show, the others only
 * when filled, UM04 through its first component.
 */
#include "segments/inquiry/segUM.h"

#include "reader/codes_codelists.h"

namespace velmora {

std::string segUM::caption() const {
    std::string c = "UM  " + fncRequestCategoryCodeDesc(UM01) + " - " + fncCertificationTypeCodeDesc(UM02);
    if (!UM03.empty()) c += "   " + fncServiceTypeCodeDesc(UM03);
    if (!UM04_1().empty()) c += "   " + fncFacilityTypeCodeDesc(UM04_1());
    if (!UM09.empty()) c += "     " + fncReleaseOfInfoCodeDesc(UM09);
    return c;
}

}  // namespace velmora
