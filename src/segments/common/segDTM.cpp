#include "segments/common/segDTM.h"

#include "reader/codes_segment.h"
#include "segments/common/caption_date.h"

namespace velmora {

// The date when DTM02 holds one, else the period as written (DTM05 plays no part).
std::string segDTM::caption() const {
    return "DTM  " + fncDateTimeQualifierDesc(DTM01) + " = " + (DTM02.empty() ? DTM06.str() : fncCaptionDate("D8", DTM02));
}

}  // namespace velmora
