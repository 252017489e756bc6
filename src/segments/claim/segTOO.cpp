#include "segments/claim/segTOO.h"

#include "reader/codes_codelists.h"

namespace velmora {

// One row per surface held, empty gaps included.
void segTOO::details(std::vector<DetailRow>& rows) const {
    const std::string label = "_" + std::string(kSegmentID);
    for (long n = 1; n <= TOO03.Count(); ++n) {
        const std::string value = TOO03.get(n);
        rows.push_back(DetailRow{label, "Tooth Surface = " + fncToothSurfaceCodeDesc(value),
                                 label + delimiters().element + value, label, std::string()});
    }
}

}  // namespace velmora
