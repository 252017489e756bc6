#include "segments/claim/segSV1.h"

#include <algorithm>
#include <iterator>

#include "reader/codes_segment.h"

namespace velmora {

std::string segSV1::caption() const {
    return "SV1  " + fncProductServiceIDQualifierDesc(SV101_1()) + " = " + SV101_2() + "  Amount = $" + SV102;
}

// One row per procedure component after the code, to the last one held:
// the modifiers, the description and any empty gap between them. Components
// past the description are shown in the segment's text only.
void segSV1::details(std::vector<DetailRow>& rows) const {
    const std::string label = "_" + std::string(kSegmentID);
    const long last = std::min<long>(SV101.Count(), std::size(kSV101Rules));
    for (long n = 3; n <= last; ++n) {
        const std::string value = SV101.get(n);
        rows.push_back(DetailRow{label, "Modifier Code = " + value, label + delimiters().element + value, label,
                                 std::string()});
    }
}

}  // namespace velmora
