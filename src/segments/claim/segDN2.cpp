/*
 * Captions one tooth with its number and its undecoded status code.
 */
#include "segments/claim/segDN2.h"

namespace velmora {

std::string segDN2::caption() const { return "DN2  ToothNbr: " + DN201 + "  -  " + DN202; }

}  // namespace velmora
