#include "segments/claim/segTOO.h"

#include <algorithm>
#include <iterator>

#include "reader/codes_codelists.h"

namespace velmora {

// One row per surface held, empty gaps included; components past the five
// surfaces are shown in the segment's text only.
void segTOO::details(std::vector<DetailRow>& rows) const {
    const std::string label = "_" + std::string(kSegmentID);
    const long last = std::min<long>(TOO03.Count(), std::size(kTOO03Rules));
    for (long n = 1; n <= last; ++n) {
        const std::string value = TOO03.get(n);
        rows.push_back(DetailRow{label, "Tooth Surface = " + fncToothSurfaceCodeDesc(value),
                                 label + delimiters().element + value, label, std::string()});
    }
}

}  // namespace velmora
