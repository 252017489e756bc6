/*
 * Captions a party's place; N405 to N407 are left out.
 */
#include "segments/entity/segN4.h"

namespace velmora {

std::string segN4::caption() const {
    std::string c = "N4  City/ST/Zip = " + N401;
    // An empty element drops its separator too.
    if (!N402.empty()) c += ", " + N402;
    if (!N403.empty()) c += "  " + N403;
    if (!N404.empty()) c += "  " + N404;
    return c;
}

}  // namespace velmora
