#include "segments/enrollment/segIDC.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segIDC::caption() const {
    std::string c = "IDC  CardType = " + fncIDCardTypeCodeDesc(IDC02);
    if (!IDC04.empty()) c += "  Action = " + fncActionCodeDesc(IDC04);
    // "0" stands for no plan coverage; an empty one still shows its label
    if (IDC01 != "0") c += "  PlanCoverage = " + IDC01;
    return c;
}

}  // namespace velmora
