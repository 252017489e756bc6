/*
 * Reads the children of one service line into the line's slots. parseChildren first checks the
 * guide and the loop keys, then matches each segment ID against kChildKinds, whose rows name the
 * guides that take a segment and a function bound to one slot. That function hands the record text
 * on with the loop ID the child belongs under or, for names, with a full set of loop keys. The
 * constructor registers the same slots separately, in listing order.
 */
#include "segments/claim/segLX_837.h"

#include "segments/claim/claim_guide.h"
#include "validation/position_check.h"

namespace velmora {

// The slot is a template argument, so each instantiation has the plain signature of
// ChildKind::take and can stand in the table. The child gets the line's own loop ID.
template <auto Slot>
void segLX_837::takeSingle(segLX_837& lx, ParseContext& ctx, std::string& rec) {
    lx.takeOne(lx.*Slot, ctx, rec, WithLoopID{lx.LoopID});
}

template <auto Slot>
void segLX_837::takeRepeated(segLX_837& lx, ParseContext& ctx, std::string& rec) {
    lx.takeMany(lx.*Slot, ctx, rec, WithLoopID{lx.LoopID});
}

// Opens a loop below the line: with LoopID 2400, an Add of 10 puts LIN in 2410 and 30 puts SVD in
// 2430.
template <auto Slot, long Add>
void segLX_837::takeSubLoop(segLX_837& lx, ParseContext& ctx, std::string& rec) {
    lx.takeMany(lx.*Slot, ctx, rec, WithLoopID{fncAddSubLoopID(lx.LoopID, Add)});
}

// The names (2420) get the line's keys: the claim's CLM text and the LX text.
void segLX_837::takeName(segLX_837& lx, ParseContext& ctx, std::string& rec) {
    lx.takeMany(lx.IndividualOrgEntities, ctx, rec, lx.childNameKeys("NM1"));
}

// Which guides take which segment. The intake does not judge order or
// repetition; the children's own position checks do.
const segLX_837::ChildKind segLX_837::kChildKinds[] = {
    {"SV1", "P", &takeSingle<&segLX_837::ProfessionalService>},
    {"SV5", "P", &takeSingle<&segLX_837::DMEService>},
    {"SV3", "D", &takeSingle<&segLX_837::DentalService>},
    {"TOO", "D", &takeRepeated<&segLX_837::ToothIdentifications>},
    {"SV2", "I", &takeSingle<&segLX_837::InstitutionalService>},
    {"PWK", "IP", &takeRepeated<&segLX_837::Paperworks>},
    {"CR1", "P", &takeSingle<&segLX_837::AmbulanceCert>},
    {"CR2", "P", &takeRepeated<&segLX_837::ChiropracticCerts>},
    {"CR3", "P", &takeSingle<&segLX_837::DurableMedEquipCert>},
    {"CR5", "P", &takeSingle<&segLX_837::OxygenTherapyCert>},
    {"CRC", "P", &takeRepeated<&segLX_837::ConditionsIndicators>},
    {"DTP", "IDP", &takeRepeated<&segLX_837::DateTimes>},
    {"QTY", "D", &takeRepeated<&segLX_837::AnesthesiaModifyingUnits>},
    {"MEA", "P", &takeRepeated<&segLX_837::TestResults>},
    {"CN1", "P", &takeSingle<&segLX_837::SegmentCN1>},
    {"REF", "DP", &takeRepeated<&segLX_837::AdditionalIDs>},
    {"AMT", "IDP", &takeRepeated<&segLX_837::Amounts>},
    {"K3", "P", &takeRepeated<&segLX_837::FileInfoObjects>},
    {"NTE", "DP", &takeRepeated<&segLX_837::Notes>},
    {"PS1", "P", &takeSingle<&segLX_837::SegmentPS1>},
    {"HSD", "P", &takeSingle<&segLX_837::HCServiceDelivery>},
    {"HCP", "IP", &takeSingle<&segLX_837::PricingInfo>},
    {"LIN", "IP", &takeSubLoop<&segLX_837::DrugIdentifications, 10>},
    {"NM1", "IDP", &takeName},
    {"SVD", "IDP", &takeSubLoop<&segLX_837::SrvLineAdjudications, 30>},
    {"LQ", "P", &takeSubLoop<&segLX_837::FormIDCodes, 40>},
};

// The record-text listing order.
segLX_837::segLX_837() {
    // This order is independent of kChildKinds: TOO comes fourth there, but its slot is last but
    // one here. A new child needs an entry in both.
    registerSlots({&ProfessionalService, &InstitutionalService, &DentalService, &DMEService, &SegmentCN1,
                   &Paperworks, &AmbulanceCert, &ChiropracticCerts, &DurableMedEquipCert, &OxygenTherapyCert,
                   &ConditionsIndicators, &DateTimes, &AnesthesiaModifyingUnits, &TestResults, &AdditionalIDs,
                   &Amounts, &FileInfoObjects, &SegmentPS1, &HCServiceDelivery, &PricingInfo, &DrugIdentifications,
                   &IndividualOrgEntities, &SrvLineAdjudications, &FormIDCodes, &ToothIdentifications, &Notes});
}
segLX_837::~segLX_837() = default;

std::span<const segLX_837::ChildKind> segLX_837::childKinds() { return kChildKinds; }

// The LX starts a fresh order memory for its line, so it is never out of
// order itself and the line's first child is compared with it.
void segLX_837::checkPosition(ParseContext& ctx) {
    checkSegmentOrder(ctx, LoopID, "LX", lkeyTranSetIDCode(), true, HIPAAErrors);
}

void segLX_837::parseChildren(ParseContext& ctx, std::string& rec) {
    const char guide = fncClaimGuide(*this);
    // Children are read only directly under a claim: loop record 1 must be a CLM, and records 2
    // and 3 must be empty. Otherwise rec is left as it came.
    if (!guide || !fncClaimLevel(*this) || ctx.segmentId(lkeyLoopRecord1()) != "CLM" ||
        !lkeyLoopRecord2().empty() || !lkeyLoopRecord3().empty())
        return;
    loopOver(ctx, rec, [&](const std::string& id) {
        // Both the segment ID and the guide must fit a row: under 'D' an SV3 is taken, an SV1 is
        // not.
        return takeByKind(*this, ctx, rec, id, kChildKinds, inGuide(guide));
    });
}

WithLoopKeys segLX_837::childNameKeys(std::string_view start) const {
    // Only an NM1 opens a loop with keys of its own here; other segments get an empty set.
    if (start != "NM1") return {};
    // The LX text becomes loop record 2, which is empty in the line's own keys, so a name can tell
    // its line from the claim.
    return WithLoopKeys{fncAddSubLoopID(LoopID, 20), lkeyTranSetIDCode(), lkeyHierarchLevelCode(),
                        lkeyTransmissionTypeCode(), lkeyLoopRecord1(), ownText(), ""};
}

}  // namespace velmora
