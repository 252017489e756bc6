#pragma once
// The eligibility loops below a subscriber or dependent name take children
// only in their own set, level and name: a table of those contexts, and the
// one lookup they share.
#include <span>
#include <string_view>

#include "segments/segment.h"

namespace velmora {

struct NameContext {
    const char* set;      // lkeyTranSetIDCode()
    const char* level;    // lkeyHierarchLevelCode()
    const char* nm101;    // NM101 of the enclosing name (lkeyLoopRecord1())
    const char* accepts;  // the segment IDs taken, blank-separated
};

// The IDs the row of the set, level and NM101 accepts. A name whose NM101
// the set lists nowhere takes what a name of its place takes, and so do the
// loops below it: the first row of the set and level. "" when no row has the
// set and level, or the NM101 is listed for another level.
inline const char* acceptedBelowName(std::span<const NameContext> rows, const Segment& s) {
    const Delimiters& d = s.delimiters();
    if (fncGetSegmentID(s.lkeyLoopRecord1(), d) != "NM1") return "";
    const std::string nm101 = fncGetFieldValue(s.lkeyLoopRecord1(), 1, 0, d);
    const char* place = nullptr;
    bool listed = false;  // the set lists the NM101 at some level: a name of another place
    for (const auto& r : rows) {
        if (s.lkeyTranSetIDCode() != r.set) continue;
        listed = listed || nm101 == r.nm101;
        if (s.lkeyHierarchLevelCode() != r.level) continue;
        if (nm101 == r.nm101) return r.accepts;
        if (!place) place = r.accepts;
    }
    return place && !listed ? place : "";
}

}  // namespace velmora
