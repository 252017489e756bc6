/*
 * Reads a file into a segment tree, then describes it into nodes; when no tree comes back, nodes
 * stays untouched.
 */
#include "segments/envelope/road.h"

#include "segments/envelope/segISA.h"

namespace velmora {

RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    RoadResult r;
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    if (!isa) return r;
    r.parsed = true;
    r.segmentsParsed = isa->fncRecordCount();
    r.described = isa->fncCreateNodeInfo(nodes, "");
    return r;
}

}  // namespace velmora
