#pragma once
// The road of one file through the core, as the window drives it:
// parse the interchange, validate it when ValidateTranSet is 1, describe
// it into a node store, and release the parsed objects. Each transaction
// set of a group is validated and described as soon as it is read and
// then released, so the parse holds one set at a time; the node store and
// its findings come out as if the whole file had been parsed first.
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
// put in ctx.reader hears the whole road as one bar of 1000 steps: reading,
// with the sets validated and described on the way, to 900, then the rest of
// the description.
RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes);

}  // namespace velmora
