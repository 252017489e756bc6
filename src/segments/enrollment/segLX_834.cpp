/*
 * Reads one provider loop of a coverage into two single slots, the provider's name and the place
 * segment. Its condition looks at the first loop record, which segHD passes down as the INS text,
 * so the keys must be set before parsing.
 */
#include "segments/enrollment/segLX_834.h"

#include "segments/enrollment/member_context.h"

namespace velmora {

namespace {
bool inMember(const segLX_834& lx) { return inEnrollmentMember(lx); }
}  // namespace

const ChildRule<segLX_834> segLX_834::kChildren[] = {
    // the provider's name sees the INS, HD and LX texts as its loop records
    {"NM1", &inMember,
     [](segLX_834& lx, ParseContext& ctx, std::string& rec) {
         lx.takeOne(lx.IndividualOrgEntity, ctx, rec,
                    WithLoopKeys{lx.LoopID, lx.lkeyTranSetIDCode(), lx.lkeyHierarchLevelCode(),
                                 lx.lkeyTransmissionTypeCode(), lx.lkeyLoopRecord1(), lx.lkeyLoopRecord2(), lx.ownText()});
     }},
    {"PLA", &inMember,
     [](segLX_834& lx, ParseContext& ctx, std::string& rec) {
         // The place segment declares no child rules, so the loop ID is all it is given.
         lx.takeOne(lx.SegmentPLA, ctx, rec, WithLoopID{lx.LoopID});
     }},
};

segLX_834::segLX_834() { registerSlots({&IndividualOrgEntity, &SegmentPLA}); }
segLX_834::~segLX_834() = default;

void segLX_834::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

}  // namespace velmora
