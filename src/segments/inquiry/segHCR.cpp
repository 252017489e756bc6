/*
 * Builds the caption of a review decision; the certification number and the reason appear only
 * when filled.
 */
#include "segments/inquiry/segHCR.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segHCR::caption() const {
    std::string c = "HCR  " + fncActionCodeDesc(HCR01);
    if (!HCR02.empty()) c += "  CertNbr: " + HCR02;
    if (!HCR03.empty()) c += " - " + fncRejectReasonCodeDesc(HCR03);
    return c;
}

}  // namespace velmora
