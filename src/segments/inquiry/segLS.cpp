#include "segments/inquiry/segLS.h"

#include "segments/entity/segNM1.h"

namespace velmora {

namespace {

// The related entities of a benefit below the subscriber or dependent name
// of the 271; the loop's own EB must enclose it (checked in parseChildren).
constexpr NameContext kContexts[] = {
    {"271", "22", "IL", "NM1 LE"},
    {"271", "23", "03", "NM1 LE"},
};

}  // namespace

segLS::segLS() { registerSlots({&IndividualOrgEntities, &SegmentLE}); }
segLS::~segLS() = default;

std::span<const NameContext> segLS::contexts() { return kContexts; }

const ChildRule<segLS> segLS::kChildren[] = {
    // The names take the loop ID plus 10 and the LS's keys, with its own
    // text as the third loop record.
    {"NM1", nullptr,
     [](segLS& ls, ParseContext& ctx, std::string& rec) {
         ls.takeMany(ls.IndividualOrgEntities, ctx, rec, ls.childNameKeys("NM1"));
     }},
    // The trailer keeps the LS loop's ID and is shown beside the LS.
    {"LE", nullptr,
     [](segLS& ls, ParseContext& ctx, std::string& rec) {
         ls.takeOne(ls.SegmentLE, ctx, rec, WithLoopID{ls.LoopID}, true);
     }},
};

void segLS::parseChildren(ParseContext& ctx, std::string& rec) {
    if (fncGetSegmentID(lkeyLoopRecord2(), delimiters()) != "EB") return;
    const char* accepts = acceptedBelowName(kContexts, *this);
    loopOver(ctx, rec, [&](const std::string& id) {
        return idListed(accepts, id) && takeByRules(ctx, rec, id, kChildren);
    });
}

WithLoopKeys segLS::childNameKeys(std::string_view start) const {
    if (start != "NM1") return {};
    return WithLoopKeys{fncAddSubLoopID(LoopID, 10), lkeyTranSetIDCode(), lkeyHierarchLevelCode(),
                        lkeyTransmissionTypeCode(), lkeyLoopRecord1(), lkeyLoopRecord2(), ownText()};
}

}  // namespace velmora
