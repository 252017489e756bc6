/*
 * Reads one health coverage with everything below it and words its caption. A segment ID picks its
 * rule in kChildren, and inMember must hold, which needs the loop keys set before parsing. Plain
 * detail segments are handed just the loop ID, while the provider and coordination of benefits
 * loops get the full keys from subLoop, because they test the same condition for their own
 * children.
 */
#include "segments/enrollment/segHD.h"

#include "reader/codes_segment.h"
#include "segments/enrollment/member_context.h"

namespace velmora {

namespace {
bool inMember(const segHD& hd) { return inEnrollmentMember(hd); }
}  // namespace

// In the order the IDs are tested. The detail segments keep the coverage's
// loop ID; the provider loops add 10 and the coordination of benefits 20.
const ChildRule<segHD> segHD::kChildren[] = {
    {"DTP", &inMember,
     [](segHD& hd, ParseContext& ctx, std::string& rec) { hd.takeMany(hd.DateTimes, ctx, rec, WithLoopID{hd.LoopID}); }},
    {"AMT", &inMember,
     [](segHD& hd, ParseContext& ctx, std::string& rec) { hd.takeMany(hd.Amounts, ctx, rec, WithLoopID{hd.LoopID}); }},
    {"REF", &inMember,
     [](segHD& hd, ParseContext& ctx, std::string& rec) {
         hd.takeMany(hd.AdditionalIDs, ctx, rec, WithLoopID{hd.LoopID});
     }},
    {"IDC", &inMember,
     [](segHD& hd, ParseContext& ctx, std::string& rec) { hd.takeMany(hd.IDCards, ctx, rec, WithLoopID{hd.LoopID}); }},
    {"LX", &inMember,
     [](segHD& hd, ParseContext& ctx, std::string& rec) {
         hd.takeMany(hd.ProviderInfoObjects, ctx, rec, hd.subLoop(10));
     }},
    {"COB", &inMember,
     [](segHD& hd, ParseContext& ctx, std::string& rec) { hd.takeMany(hd.COBs, ctx, rec, hd.subLoop(20)); }},
};

segHD::segHD() {
    // the fixed order of the segment texts
    registerSlots({&DateTimes, &Amounts, &AdditionalIDs, &IDCards, &ProviderInfoObjects, &COBs});
}
segHD::~segHD() = default;

WithLoopKeys segHD::subLoop(long add) const {
    // The INS text stays the first loop record and this HD text becomes the second. Without the
    // first, inEnrollmentMember would fail in the nested loops and they would take no children.
    // From loop 2300, adding 10 gives 2310 and adding 20 gives 2320.
    return WithLoopKeys{fncAddSubLoopID(LoopID, add), lkeyTranSetIDCode(), lkeyHierarchLevelCode(),
                        lkeyTransmissionTypeCode(), lkeyLoopRecord1(), ownText(), ""};
}

void segHD::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segHD::caption() const {
    std::string c = "HD  Health Coverage:   " + fncMaintenanceTypeCodeDesc(HD01) +
                    ".  Insurance Line: " + fncInsuranceLineCodeDesc(HD03);
    if (!HD04.empty()) c += ".  Plan Coverage:" + HD04;
    if (!HD05.empty()) c += ".  Level: " + fncCoverageLevelCodeDesc(HD05);
    return c;
}

}  // namespace velmora
