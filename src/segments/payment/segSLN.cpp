#include "segments/payment/segSLN.h"

#include "reader/codes_segment.h"

namespace velmora {

// Every piece is always shown, empty or not.
std::string segSLN::caption() const {
    return "SLN  " + SLN01 + "  <" + fncSLNRelationshipCodeDesc(SLN03) + ">  Head Count = " + SLN04 + " (" +
           fncUnitMeasurementCodeDesc(SLN05_1()) + ")";
}

}  // namespace velmora
