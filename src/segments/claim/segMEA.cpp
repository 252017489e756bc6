#include "segments/claim/segMEA.h"

#include "reader/codes_segment.h"

namespace velmora {

// The two codes by their descriptions, the value as read.
std::string segMEA::caption() const {
    return "MEA  ID = " + fncMeasurementRefIDDesc(MEA01) + "  Qualifier = " + fncMeasurementQualifierDesc(MEA02) +
           "  Test Result = " + MEA03;
}

}  // namespace velmora
