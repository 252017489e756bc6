#pragma once
// The road of one file through the core, as the window drives it:
// parse the interchange, validate it when ValidateTranSet is 1, describe
// it into a node store, and release the parsed objects.
#include <string>

#include "core/nodes.h"
#include "reader/parse_context.h"

namespace velmora {

struct RoadResult {
    bool parsed = false;      // an interchange object was built
    bool described = false;   // the walk described anything
    long segmentsParsed = 0;  // segments held by the interchange
};

// ctx.X12Version and ctx.settings must be set by the caller. The node
// store's events fire while it is filled. A progress function the caller
// put in ctx.reader hears the whole road as one bar of 1000 steps: reading
// and parsing, then validation a set at a time, then the description.
RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes);

}  // namespace velmora
