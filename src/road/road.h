#pragma once
// The road of one file through the core, as the window and the tools drive
// it: read the file, split it into its transaction sets, parse and check
// each set, validate it when ValidateTranSet is 1, describe it into a block
// of nodes of its own, and join the blocks into the node store in file
// order. The sets are independent once the envelope is read, so they go
// through these stages on a pool of threads, one per core; the node store,
// its events and its findings come out as if the whole file had been
// parsed, validated and described on one thread.
#include <string>

#include "core/nodes.h"
#include "reader/parse_context.h"

namespace velmora {

struct RoadResult {
    bool parsed = false;      // an interchange object was built
    bool described = false;   // the walk described anything
    long segmentsParsed = 0;  // segments held by the interchange
    unsigned threads = 1;     // the threads the sets were finished on
};

struct RoadOptions {
    // Threads that finish sets: 0 for one per core; 1 for the parse's own
    // thread alone, which finishes each set as soon as it has read it.
    unsigned threads = 0;
    // Captions of nodes other than error rows kept packed in the store
    // (read them through colRecordNodes::caption).
    bool packCaptions = true;
};

// ctx.X12Version and ctx.settings must be set by the caller. The node
// store's events fire in the order of the nodes' ids on the caller's thread
// (on the pool's road, once the store is filled), as do the context's
// messages and the progress. A progress function the caller put
// in ctx.reader hears the whole road as one bar of 1000 steps: the sets
// read and finished to 900, then the rest of the description.
RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes);
RoadResult runRoad(ParseContext& ctx, const std::string& path, colRecordNodes& nodes, const RoadOptions& options);

}  // namespace velmora
