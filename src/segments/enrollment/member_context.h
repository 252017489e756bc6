#pragma once
// Where the loops below an 834 member take their children: in an 834
// without levels ("XX") and under an INS segment.
#include "core/text.h"
#include "segments/segment.h"

namespace velmora {

inline bool inEnrollmentMember(const Segment& s) {
    return s.lkeyTranSetIDCode() == "834" && s.lkeyHierarchLevelCode() == "XX" &&
           fncGetSegmentID(s.lkeyLoopRecord1(), s.delimiters()) == "INS";
}

}  // namespace velmora
