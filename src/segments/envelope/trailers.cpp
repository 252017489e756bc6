/*
 * Builds the one-line captions of the trailers and the TA1. Counts and control numbers are printed
 * as they were read, with no comparison here against real counts; only TA104 and TA105 pass
 * through a code lookup.
 */
#include "segments/envelope/trailers.h"

#include "reader/codes_file.h"
#include "reader/codes_segment.h"

namespace velmora {

std::string segSE::caption() const {
    return "SE" + std::string("  Transaction Set Trailer  SegmentCnt = ") + SE01 + "  CtlNbr = " + SE02;
}

std::string segGE::caption() const {
    return "GE" + std::string("  Group Trailer  TranSetCnt = ") + GE01 + "  CtlNbr = " + GE02;
}

std::string segIEA::caption() const {
    return "IEA" + std::string("  Interchange Trailer  GroupCnt = ") + IEA01 + "  CtlNbr = " + IEA02;
}

std::string segTA1::caption() const {
    return "TA1  " + TA101 + ":" + TA102 + ":" + TA103 + "  " + fncTA1AckCodeDesc(TA104) + "  " +
           fncInterchangeNoteCodeDesc(TA105);
}

}  // namespace velmora
