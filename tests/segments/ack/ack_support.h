#pragma once
// Reading 997 acknowledgment segments straight into one object, as its
// parent loop would.
#include <memory>
#include <string>
#include <vector>

#include "segments/entity/entity_support.h"

namespace velmora::test {

template <class T>
struct AckRun {
    std::unique_ptr<T> seg = std::make_unique<T>();
    std::string left;  // the ID of the segment handed back
};

// Reads the segments given into a new T with the loop ID given, after the
// order memory of a 997 was started.
template <class T>
AckRun<T> readAck(const std::vector<std::string>& segs, const std::string& loopId, int syntax = 1) {
    Feed f(segs, syntax);
    f.startSet("997");
    AckRun<T> r;
    r.seg->LoopID = loopId;
    r.seg->parse(f.ctx, f.rec);
    r.left = f.currentID();
    return r;
}

// Items 1.. of the order array, joined by "|".
inline std::string orderOf(const Segment& s) {
    std::string out;
    StringArray items = s.SegmentOrderArray();
    for (size_t i = 1; i < items.size(); ++i) out += (i > 1 ? "|" : "") + items[i];
    return out;
}

}  // namespace velmora::test
