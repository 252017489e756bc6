#include "segments/remittance/segTS2.h"

namespace velmora {

std::string segTS2::caption() const { return "TS2  "; }

// The total DRG amount as written, on a row that carries the whole segment
// text and the segment's own severity.
void segTS2::details(std::vector<DetailRow>& rows) const {
    if (TS201.empty()) return;
    DetailRow row;
    row.record = ownText();
    row.recordAsIs = true;
    row.recordType = kSegmentID;
    row.description = "_TS2  Total DRG Amt = " + TS201;
    row.ownSeverity = true;
    rows.push_back(std::move(row));
}

}  // namespace velmora
