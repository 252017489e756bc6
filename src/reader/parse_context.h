#pragma once
// The state of one parse: created when a file is opened, dropped after.
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/delimiters.h"
#include "core/text.h"
#include "reader/segment_reader.h"

namespace velmora {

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
