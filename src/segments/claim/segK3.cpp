/*
 * Supplies a fixed caption that leaves out the K301 text.
 */
#include "segments/claim/segK3.h"

namespace velmora {

std::string segK3::caption() const { return "K3  "; }

}  // namespace velmora
