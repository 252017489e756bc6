#include "segments/enrollment/segPLA.h"

#include "reader/codes_segment.h"
#include "segments/common/caption_date.h"

namespace velmora {

std::string segPLA::caption() const {
    // a date whose leading number does not fit 32 bits shows as written
    return "PLA  PCP Change Date = " + fncCaptionDate("D8", PLA03) + "  Change Reason = " +
           fncMaintenanceReasonCodeDesc(PLA05);
}

}  // namespace velmora
