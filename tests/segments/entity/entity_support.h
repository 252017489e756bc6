#pragma once
// Feeding segment texts straight to one segment object, and reading back
// what it describes.
#include <string>
#include <vector>

#include "core/node_dump.h"
#include "segments/segment.h"
#include "support/fixtures.h"
#include "validation/position_check.h"

namespace velmora::test {

// The segments given, read one by one after the test ISA (which fixes "*",
// ":" and "~"): rec holds the first of them, the reader the rest.
struct Feed {
    ParseContext ctx;
    std::string rec;
    explicit Feed(const std::vector<std::string>& segs, int validateSyntax = 1) {
        ctx.settings.ValidateSyntax = validateSyntax;
        std::string text = kIsa;
        for (auto& s : segs) text += s + "~";
        ctx.reader.openText(text);
        ctx.next();
        rec = ctx.next();
    }
    // Starts the order memory of a transaction set, as its ST does.
    void startSet(const std::string& set) {
        colHIPAAErrors none;
        checkSegmentOrder(ctx, "H_TS", "ST", set, true, none);
    }
    std::string currentID() { return ctx.segmentId(rec); }
};

// What a segment object describes under an empty parent key.
struct Described {
    colRecordNodes nodes;
    bool result = false;
    std::string dump() const { return dumpNodes(nodes); }
    const clsRecordNode& node(long i) const { return nodes.Item(i); }
};
inline Described describe(Segment& s) {
    Described d;
    d.result = s.fncCreateNodeInfo(d.nodes, "");
    return d;
}

// The findings of a segment as "source: description" lines.
inline std::vector<std::string> findingsOf(const Segment& s) {
    std::vector<std::string> out;
    for (long i = 1; i <= s.HIPAAErrors.Count(); ++i)
        out.push_back(s.HIPAAErrors.Item(i).ErrSource + ": " + s.HIPAAErrors.Item(i).ErrDescription);
    return out;
}

// The texts a segment object lists, joined.
inline std::string listed(Segment& s, bool* ok = nullptr) {
    colRecordStrings data;
    bool r = s.fncGET_RECORD_STRINGS(data);
    if (ok) *ok = r;
    std::string out;
    for (auto& item : data) out += item.Record;
    return out;
}

}  // namespace velmora::test
