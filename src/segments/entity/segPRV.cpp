/*
 * Builds the one-line caption of a PRV segment: role, identifier type, then identifier.
 */
#include "segments/entity/segPRV.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segPRV::caption() const {
    return "PRV  " + fncProviderCodeDesc(PRV01) + ".  " + fncRefIDQualifierDesc(PRV02) + " = " + PRV03;
}

}  // namespace velmora
