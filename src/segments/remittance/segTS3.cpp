#include "segments/remittance/segTS3.h"

namespace velmora {

// The node names the segment only; its totals are read in the element grid.
std::string segTS3::caption() const { return "TS3  "; }

}  // namespace velmora
