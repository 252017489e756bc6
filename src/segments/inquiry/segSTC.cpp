/*
 * Captions a claim status with whichever amounts are filled, and turns its status composites into
 * detail rows.
 */
#include "segments/inquiry/segSTC.h"

#include "reader/codes_viewer.h"

namespace velmora {

std::string segSTC::caption() const {
    std::string c = "STC";
    if (!STC04.empty()) c += "  Charge Amount = " + STC04;
    if (!STC05.empty()) c += "  Payment Amount = " + STC05;
    return c;
}

void segSTC::details(std::vector<DetailRow>& rows) const {
    const std::string label = "_" + std::string(kSegmentID);
    for (const ComponentList* list : {&STC01, &STC10, &STC11}) {
        // A composite with no components gives no row, so STC01 and STC11 alone yield two rows, in
        // that order; component 3 is not described.
        if (list->Count() == 0) continue;
        rows.push_back(DetailRow{label,
                                 fncHealthCareClaimStatusCodeDesc(list->get(1)) + ".  " +
                                     fncHealthCareClaimStatusCodeDesc(list->get(2)) + ".",
                                 label + delimiters().element + list->joined(delimiters().component), label,
                                 std::string()});
    }
}

}  // namespace velmora
