/*
 * Builds the paperwork caption from the descriptions of PWK01 and PWK02, adding PWK06 only when it
 * is filled.
 */
#include "segments/common/segPWK.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segPWK::caption() const {
    std::string c = "PWK  " + fncReportTypeCodeDesc(PWK01) + " - " + fncReportTransmissionCodeDesc(PWK02);
    if (!PWK06.empty()) c += ".  DocID = " + PWK06;
    return c;
}

}  // namespace velmora
