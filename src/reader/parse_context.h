#pragma once
// The state of one parse: created when a file is opened, dropped after.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "core/delimiters.h"
#include "core/record.h"
#include "core/text.h"
#include "reader/segment_reader.h"

namespace velmora {

class segGS;
class segST;

class ParseContext {
public:
    ParseContext() : reader(delims) {}
    explicit ParseContext(Notifier& n) : reader(delims), notifier(&n) {}
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;

    Delimiters delims;
    std::string X12Version = "00401";
    ParseSettings settings;
    PositionState position;
    SegmentReader reader;

    Notifier& notify() { return notifier ? *notifier : silent_; }
    void setNotifier(Notifier* n) { notifier = n; }

    // The loops the parse stands in, outermost first. Each can be asked
    // whether it would take a segment ID; it is asked only while `probing`
    // is set, and then takes nothing.
    struct OpenLoop {
        const void* take;
        bool (*wouldTake)(const void* take, const std::string& id);
    };
    std::vector<OpenLoop> openLoops;
    bool probing = false;
    // Between a transaction set's ST and its SE.
    bool insideTransactionSet = false;
    // The current segment split into its elements, reused for every segment
    // read, so that reading one allocates nothing for its elements.
    RecordView elements;
    // Called when a group has taken a transaction set whole (through its SE
    // and whatever its header loop took after it), before the next segment
    // is taken: a road can finish the set there and release it.
    std::function<void(segGS& group, segST& set)> setRead;
    // Called when the parse fails, before its objects go: a road that
    // finishes sets elsewhere stops doing so here.
    std::function<void()> parseFailed;
    // When set, called in place of a transaction set's own parse, with its
    // ST as the current segment: a road that parses sets elsewhere reads
    // past the set here and leaves rec at the first segment after it.
    std::function<void(segGS& group, segST& set, std::string& rec)> readSet;

    // Whether a loop around the innermost open one would take the ID.
    bool enclosingLoopTakes(const std::string& id) {
        const bool was = probing;
        probing = true;
        bool takes = false;
        for (size_t i = 0; i + 1 < openLoops.size() && !takes; ++i) takes = openLoops[i].wouldTake(openLoops[i].take, id);
        probing = was;
        return takes;
    }

    std::string next() { return reader.fncGetNextSegment(); }
    std::string segmentId(std::string_view text) const { return fncGetSegmentID(text, delims); }
    std::string field(std::string_view text, long element, long component = 0) const {
        return fncGetFieldValue(text, element, component, delims);
    }

private:
    Notifier* notifier = nullptr;
    SilentNotifier silent_;
};

}  // namespace velmora
