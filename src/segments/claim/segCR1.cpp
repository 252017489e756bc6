#include "segments/claim/segCR1.h"

#include "reader/codes_codelists.h"
#include "reader/codes_segment.h"

namespace velmora {

// Transport, distance and reason, always all three; the weight, the addresses
// and the purposes are not shown.
std::string segCR1::caption() const {
    return "CR1  Ambulance    Transport = " + fncAmbulanceTransportCodeDesc(CR103) + "  Distance = " + CR106 + " " +
           fncUnitMeasurementCodeDesc(CR105) + "  Reason = " + fncAmbulanceTransportReasonDesc(CR104);
}

}  // namespace velmora
