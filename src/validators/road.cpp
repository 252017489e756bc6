#include "validators/road.h"

#include <algorithm>

#include "segments/envelope/segISA.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {

namespace {

// The share of the bar, in steps of 1000, at which reading (with each set
// validated and described as soon as it is read) ends.
constexpr uint64_t kBarSteps = 1000, kRead = 900;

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
    const bool validate = ctx.settings.ValidateTranSet == 1;
    // the findings land in the segments' HIPAAErrors, which the walk shows
    vldVALIDATOR validator;
    validator.X12Version = ctx.X12Version;
    validator.SetsValidatedAsRead = validate;
    // Each set is validated and described as soon as its group has taken
    // it, and its objects go: the parse never holds more than one set.
    long released = 0;
    ctx.setRead = [&](segGS& group, segST& set) {
        if (validate) validator.fncValidateSetRead(group, set);
        const long before = set.fncRecordCount();
        set.describeAhead();
        released += before - set.fncRecordCount();
    };
    ctx.reader.progress = stage(whole, 0, kRead);
    std::unique_ptr<segISA> isa;
    try {
        isa = fncReadFile(ctx, path);
    } catch (...) {
        ctx.setRead = nullptr;
        ctx.reader.progress = whole;
        throw;
    }
    ctx.setRead = nullptr;
    ctx.reader.progress = whole;
    if (!isa) return r;
    r.parsed = true;
    r.segmentsParsed = isa->fncRecordCount() + released;
    if (validate) validator.fncValidateFullFile(*isa, false);
    // The rest of the description (the envelope, and the sets' nodes joined
    // in): the bar counts nodes against segments and stops short of its end.
    if (whole) {
        const ProgressFn describe = stage(whole, kRead, kBarSteps);
        const auto expected = static_cast<uint64_t>(std::max(1L, r.segmentsParsed));
        nodes.NodesAdded = [describe, expected](long made) {
            describe(std::min(static_cast<uint64_t>(made), expected * 99 / 100), expected);
        };
    }
    r.described = isa->describeReleasing(nodes);
    nodes.NodesAdded = nullptr;
    if (whole) whole(kBarSteps, kBarSteps);
    return r;
}

}  // namespace velmora
