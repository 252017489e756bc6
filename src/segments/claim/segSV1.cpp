#include "segments/claim/segSV1.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segSV1::caption() const {
    return "SV1  " + fncProductServiceIDQualifierDesc(SV101_1()) + " = " + SV101_2() + "  Amount = $" + SV102;
}

// One row per procedure component after the code, to the last one held:
// the modifiers, the description and any empty gap between them.
void segSV1::details(std::vector<DetailRow>& rows) const {
    const std::string label = "_" + std::string(kSegmentID);
    for (long n = 3; n <= SV101.Count(); ++n) {
        const std::string value = SV101.get(n);
        rows.push_back(DetailRow{label, "Modifier Code = " + value, label + delimiters().element + value, label,
                                 std::string()});
    }
}

}  // namespace velmora
