/*
 * Builds the orthodontic caption, adding total and remaining months only where each is given.
 */
#include "segments/claim/segDN1.h"

namespace velmora {

std::string segDN1::caption() const {
    std::string c = "DN1  Orthodontic Treatment:";
    if (!DN101.empty()) c += " Total Months = " + DN101;
    if (!DN102.empty()) c += " Remaining Months = " + DN102;
    return c;
}

}  // namespace velmora
