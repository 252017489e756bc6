#include "validators/road.h"

#include <algorithm>

#include "segments/envelope/segISA.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {

namespace {

// The share of the bar, in steps of 1000, at which each stage ends.
constexpr uint64_t kBarSteps = 1000, kParsed = 700, kValidated = 850;

// The progress of one stage, from..to of the whole bar.
ProgressFn stage(const ProgressFn& whole, uint64_t from, uint64_t to) {
    if (!whole) return {};
    return [whole, from, to](uint64_t done, uint64_t total) {
        const uint64_t part = total == 0 ? to - from : (to - from) * std::min(done, total) / total;
        whole(from + part, kBarSteps);
    };
}

}  // namespace

RoadResult parseValidateDescribe(ParseContext& ctx, const std::string& path, colRecordNodes& nodes) {
    RoadResult r;
    const ProgressFn whole = std::move(ctx.reader.progress);
    ctx.reader.progress = stage(whole, 0, kParsed);
    std::unique_ptr<segISA> isa = fncReadFile(ctx, path);
    ctx.reader.progress = whole;
    if (!isa) return r;
    r.parsed = true;
    r.segmentsParsed = isa->fncRecordCount();
    if (ctx.settings.ValidateTranSet == 1) {
        // the findings land in the segments' HIPAAErrors, which the walk shows
        vldVALIDATOR validator;
        validator.X12Version = ctx.X12Version;
        validator.fncValidateFullFile(*isa, false, stage(whole, kParsed, kValidated));
    }
    // The description makes about a node a segment, more with findings and
    // loops: the bar counts nodes against segments and stops short of its end.
    if (whole) {
        const ProgressFn describe = stage(whole, kValidated, kBarSteps);
        const auto expected = static_cast<uint64_t>(std::max(1L, r.segmentsParsed));
        nodes.NodesAdded = [describe, expected](long made) {
            describe(std::min(static_cast<uint64_t>(made), expected * 99 / 100), expected);
        };
    }
    // the parse is dropped as it is described, so both are never whole at once
    r.described = isa->describeReleasing(nodes);
    nodes.NodesAdded = nullptr;
    if (whole) whole(kBarSteps, kBarSteps);
    return r;
}

}  // namespace velmora
