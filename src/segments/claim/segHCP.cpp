/*
 * Supplies a fixed caption that shows none of the pricing elements.
 */
#include "segments/claim/segHCP.h"

namespace velmora {

std::string segHCP::caption() const { return "HCP  "; }

}  // namespace velmora
