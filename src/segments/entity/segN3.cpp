/*
 * Joins the address lines into one caption.
 */
#include "segments/entity/segN3.h"

namespace velmora {

std::string segN3::caption() const {
    std::string c = "N3  Address = " + N301;
    // Without N302, no separator trails.
    if (!N302.empty()) c += ";  " + N302;
    return c;
}

}  // namespace velmora
