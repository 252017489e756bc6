#include "segments/claim/segCN1.h"

namespace velmora {

// The contract type as coded, and the amount.
std::string segCN1::caption() const { return "CN1  Type= " + CN101 + "  Amount= " + CN102; }

}  // namespace velmora
