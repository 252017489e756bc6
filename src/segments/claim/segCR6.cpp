#include "segments/claim/segCR6.h"

#include "reader/codes_codelists.h"
#include "reader/codes_segment.h"

namespace velmora {

// Prognosis and Medicare coverage as written, the certification type and the
// patient's location described; each only when given.
std::string segCR6::caption() const {
    std::string c = "CR6  Home Health Info  ";
    if (!CR601.empty()) c += "Prognosis = " + CR601 + "  ";
    if (!CR607.empty()) c += "Medicare = " + CR607 + "  ";
    if (!CR608.empty()) c += "Type = " + fncCertificationTypeCodeDesc(CR608) + "  ";
    if (!CR617.empty()) c += "Loc. Type = " + fncLocationQualifierDesc(CR617) + "  ";
    return c;
}

}  // namespace velmora
