#include "segments/claim/segCR5.h"

#include "reader/codes_codelists.h"

namespace velmora {

// The type, period, test results, test condition and first finding, each
// when given; the equipment and flow rates are not shown.
std::string segCR5::caption() const {
    std::string c = "CR5  Oxygen Therapy Cert.  ";
    if (!CR501.empty()) c += "Type = " + fncCertificationTypeCodeDesc(CR501) + "  ";
    if (!CR502.empty()) c += "# of Months = " + CR502 + "  ";
    if (!CR510.empty()) c += "Arterial Blood Gas = " + CR510 + "  ";
    if (!CR511.empty()) c += "Oxygen Saturation = " + CR511 + "  ";
    if (!CR512.empty()) c += "Test Condition = " + fncOxygenTestConditionDesc(CR512) + "  ";
    if (!CR513.empty()) c += "Findings = " + CR513 + "  ";
    return c;
}

}  // namespace velmora
