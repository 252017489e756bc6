/*
 * Builds the AAA caption: the validity answer is always shown, the reject reason and follow-up
 * action only when present.
 */
#include "segments/inquiry/segAAA.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segAAA::caption() const {
    std::string c = "AAA  Valid = " + fncYesNoCodeDesc(AAA01);
    if (!AAA03.empty()) c += "  Rejected: " + fncRejectReasonCodeDesc(AAA03);
    if (!AAA04.empty()) c += "  -" + fncFollowUpActionCodeDesc(AAA04);
    return c;
}

}  // namespace velmora
