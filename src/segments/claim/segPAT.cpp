/*
 * Builds the PAT caption, showing PAT01 by its description.
 */
#include "segments/claim/segPAT.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segPAT::caption() const { return "PAT   Patient Relationship = " + fncRelationshipCodeDesc(PAT01); }

}  // namespace velmora
