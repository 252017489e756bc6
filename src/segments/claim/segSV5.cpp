#include "segments/claim/segSV5.h"

namespace velmora {

// The parts that hold a value; neither the procedure nor the unit is shown.
std::string segSV5::caption() const {
    std::string c = "SV5 DME Service  ";
    if (!SV503.empty()) c += "Length Needed (Days) = " + SV503 + "  ";
    if (!SV504.empty()) c += "Rental Price = " + SV504 + "  ";
    if (!SV505.empty()) c += "Purchase Price = " + SV505 + "  ";
    if (!SV506.empty()) c += "Billing Cycle = " + SV506;
    return c;
}

}  // namespace velmora
