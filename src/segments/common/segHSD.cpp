#include "segments/common/segHSD.h"

#include "reader/codes_segment.h"

namespace velmora {

// The quantity and its qualifier's description, shown only with a qualifier.
std::string segHSD::caption() const {
    std::string c = "HSD  ";
    if (!HSD01.empty()) c += HSD02 + "  " + fncQuantityQualifierDesc(HSD01);
    return c;
}

}  // namespace velmora
