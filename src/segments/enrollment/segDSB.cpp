/*
 * Collects the dates that follow a disability and words its caption. The single child rule carries
 * no condition, unlike those of the coverage loops, so it does not depend on the loop keys.
 */
#include "segments/enrollment/segDSB.h"

#include "reader/codes_segment.h"

namespace velmora {

// The dates of a disability, in every set and context.
const ChildRule<segDSB> segDSB::kChildren[] = {
    {"DTP", nullptr,
     [](segDSB& d, ParseContext& ctx, std::string& rec) { d.takeMany(d.DateTimes, ctx, rec, WithLoopID{d.LoopID}); }},
};

segDSB::segDSB() { registerSlots({&DateTimes}); }

void segDSB::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segDSB::caption() const {
    std::string c = "DSB  Disability Info  ";
    // Each part brings its own trailing blanks, so an absent value leaves no gap.
    if (!DSB01.empty()) c += "Type = " + fncDisabilityTypeCodeDesc(DSB01) + "  ";
    if (!DSB07.empty()) c += "Prod/Svc Qual = " + DSB07 + "  ";
    if (!DSB08.empty()) c += "Diagnosis Code = " + DSB08 + "  ";
    return c;
}

}  // namespace velmora
