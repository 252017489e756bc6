#pragma once
// The eligibility loops below a subscriber or dependent name take children
// only in their own set, level and name: a table of those contexts, and the
// one lookup they share.
#include <span>
#include <string_view>

#include "segments/segment.h"

namespace velmora {

struct NameContext {
    const char* set;      // lkeyTranSetIDCode
    const char* level;    // lkeyHierarchLevelCode
    const char* nm101;    // NM101 of the enclosing name (lkeyLoopRecord1)
    const char* accepts;  // the segment IDs taken, blank-separated
};

// The IDs the first matching row accepts; "" when none matches.
inline const char* acceptedBelowName(std::span<const NameContext> rows, const Segment& s) {
    const Delimiters& d = s.delimiters();
    const bool name = fncGetSegmentID(s.lkeyLoopRecord1, d) == "NM1";
    for (const auto& r : rows)
        if (name && s.lkeyTranSetIDCode == r.set && s.lkeyHierarchLevelCode == r.level &&
            fncGetFieldValue(s.lkeyLoopRecord1, 1, 0, d) == r.nm101)
            return r.accepts;
    return "";
}

}  // namespace velmora
