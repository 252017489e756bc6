#include "validators/road.h"

#include "segments/envelope/segISA.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {

RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    RoadResult r;
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    if (!isa) return r;
    r.parsed = true;
    r.segmentsParsed = isa->fncRecordCount();
    if (ctx.settings.ValidateTranSet == 1) {
        // the findings land in the segments' HIPAAErrors, which the walk shows
        vldVALIDATOR validator;
        validator.X12Version = ctx.X12Version;
        validator.fncValidateFullFile(*isa, false);
    }
    // the parse is dropped as it is described, so both are never whole at once
    r.described = isa->describeReleasing(nodes);
    return r;
}

}  // namespace velmora
