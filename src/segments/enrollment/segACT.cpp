/*
 * Builds the ACT caption, where the second account number appears only when present.
 */
#include "segments/enrollment/segACT.h"

namespace velmora {

std::string segACT::caption() const {
    std::string c = "ACT  Account1# = " + ACT01;
    if (!ACT06.empty()) c += "  Account2# = " + ACT06;
    return c;
}

}  // namespace velmora
