#include "segments/claim/segCR2.h"

#include "reader/codes_codelists.h"

namespace velmora {

std::string segCR2::caption() const {
    return "CR2  Chiropractic Condition = " + fncPatientConditionCodeDesc(CR208) + "  " +
           (CR212 == "Y" ? "X-Ray Available" : "X-Ray Unavailable");
}

// A note row carries the segment text, the segment's own record type and
// severity, and the loop ID.
void segCR2::details(std::vector<DetailRow>& rows) const {
    for (const ElementText* note : {&CR210, &CR211})
        if (!note->empty()) {
            DetailRow r{"_CR2", "Note: " + *note, std::nullopt, "CR2"};
            r.ownRecord = true;
            r.ownSeverity = true;
            rows.push_back(std::move(r));
        }
}

}  // namespace velmora
