#pragma once
// Reading back the shape of what a premium payment loop described.
#include <map>
#include <string>

#include "core/nodes.h"
#include "segments/segment.h"

namespace velmora::test {

// One line per node in store order: its depth below the top nodes given,
// its record type and its loop ID ("1 SLN 2315A"); error rows are "! source".
inline std::string outline(const colRecordNodes& nodes) {
    std::map<std::string, int> depth;
    std::string out;
    for (long i = 1; i <= nodes.Count(); ++i) {
        const clsRecordNode& n = nodes.Item(i);
        auto p = depth.find(n.ParentKey);
        const int d = p == depth.end() ? 0 : p->second + 1;
        depth[n.Key()] = d;
        if (!out.empty()) out += "|";
        out += std::to_string(d) + " " + (n.NodeType() == nodetype::Error ? "!" : n.RecordType() + " " + n.LoopID());
    }
    return out;
}

// The order items of a loop, item 0 left out, joined by "|".
inline std::string orderOf(const Segment& s) {
    std::string out;
    const StringArray items = s.SegmentOrderArray();
    for (size_t i = 1; i < items.size(); ++i) out += (i > 1 ? "|" : "") + items[i];
    return out;
}

}  // namespace velmora::test
