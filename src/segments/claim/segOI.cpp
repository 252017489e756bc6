/*
 * Builds the OI caption, showing OI03 by its description.
 */
#include "segments/claim/segOI.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segOI::caption() const { return "OI  Benefits Assigned? " + fncYesNoCodeDesc(OI03); }

}  // namespace velmora
