#include "segments/claim/segSBR.h"

#include "reader/codes_segment.h"

namespace velmora {

// The payer's place, and the group or policy number when there is one.
std::string segSBR::caption() const {
    std::string c = "SBR  " + fncPayerRespSeqCodeDesc(SBR01) + " payer.";
    if (!SBR03.empty()) c += "  Group or Policy Nbr = " + SBR03;
    return c;
}

}  // namespace velmora
