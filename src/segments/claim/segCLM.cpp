/*
 * Reads a claim and the loop under it by table: each row of kChildKinds ties a segment ID to the
 * guides that accept it, the member that stores it and the function that takes it. The constructor
 * registers slots from the same table, so a new child needs its row there. parseChildren works out
 * the guide from the loop keys, which must therefore be set before the parse. Sub-loops are given
 * a raised loop ID and the claim's keys, while plain children are given the claim's own loop ID.
 */
#include "segments/claim/segCLM.h"

#include "reader/codes_codelists.h"
#include "segments/claim/claim_guide.h"

namespace velmora {

template <auto Slot>
void segCLM::takeSingle(segCLM& c, ParseContext& ctx, std::string& rec) {
    c.takeOne(c.*Slot, ctx, rec, WithLoopID{c.LoopID});
}

template <auto Slot>
void segCLM::takeRepeated(segCLM& c, ParseContext& ctx, std::string& rec) {
    c.takeMany(c.*Slot, ctx, rec, WithLoopID{c.LoopID});
}

// Add is the distance from the claim's loop ID to the sub-loop's: from 2300, 5 leads to 2305, 20
// to 2320 and 100 to 2400.
template <auto Slot, long Add>
void segCLM::takeLoop(segCLM& c, ParseContext& ctx, std::string& rec) {
    c.takeMany(c.*Slot, ctx, rec,
               WithLoopKeys{fncAddSubLoopID(c.LoopID, Add), c.lkeyTranSetIDCode(), c.lkeyHierarchLevelCode(),
                            c.lkeyTransmissionTypeCode(), c.ownText(), "", ""});
}

// Which guides take which segment.
const segCLM::ChildKind segCLM::kChildKinds[] = {
    {"CN1", "IP", &slotOf<&segCLM::SegmentCN1>, &takeSingle<&segCLM::SegmentCN1>},
    {"CR1", "P", &slotOf<&segCLM::AmbulanceCert>, &takeSingle<&segCLM::AmbulanceCert>},
    {"CR2", "P", &slotOf<&segCLM::ChiropracticCert>, &takeSingle<&segCLM::ChiropracticCert>},
    {"HI", "IP", &slotOf<&segCLM::HI_Records>, &takeRepeated<&segCLM::HI_Records>},
    {"HCP", "IP", &slotOf<&segCLM::PricingInfo>, &takeSingle<&segCLM::PricingInfo>},
    {"CL1", "I", &slotOf<&segCLM::ClaimCode>, &takeSingle<&segCLM::ClaimCode>},
    {"DN1", "D", &slotOf<&segCLM::OrthodonticInfo>, &takeSingle<&segCLM::OrthodonticInfo>},
    {"DTP", "IDP", &slotOf<&segCLM::DateTimes>, &takeRepeated<&segCLM::DateTimes>},
    {"PWK", "IDP", &slotOf<&segCLM::Paperworks>, &takeRepeated<&segCLM::Paperworks>},
    {"AMT", "IDP", &slotOf<&segCLM::Amounts>, &takeRepeated<&segCLM::Amounts>},
    {"REF", "IDP", &slotOf<&segCLM::AdditionalIDs>, &takeRepeated<&segCLM::AdditionalIDs>},
    {"K3", "IP", &slotOf<&segCLM::FileInfoObjects>, &takeRepeated<&segCLM::FileInfoObjects>},
    {"CRC", "IP", &slotOf<&segCLM::ConditionsIndicators>, &takeRepeated<&segCLM::ConditionsIndicators>},
    {"CR7", "IP", &slotOf<&segCLM::HomeHCPlanInfoObjects>, &takeLoop<&segCLM::HomeHCPlanInfoObjects, 5>},
    {"NM1", "IDP", &slotOf<&segCLM::IndividualOrgEntities>,
     [](segCLM& c, ParseContext& ctx, std::string& rec) {
         // Names take their keys from childNameKeys, which uses a step of 10, so the 2310 keys are
         // built in one place.
         c.takeMany(c.IndividualOrgEntities, ctx, rec, c.childNameKeys("NM1"));
     }},
    {"SBR", "IDP", &slotOf<&segCLM::SubscriberInfoObjects>, &takeLoop<&segCLM::SubscriberInfoObjects, 20>},
    {"LX", "IDP", &slotOf<&segCLM::ServiceLineNbrs>, &takeLoop<&segCLM::ServiceLineNbrs, 100>},
    {"NTE", "IDP", &slotOf<&segCLM::Notes>, &takeRepeated<&segCLM::Notes>},
    {"CR6", "I", &slotOf<&segCLM::HomeHCCert>, &takeSingle<&segCLM::HomeHCCert>},
    {"DN2", "D", &slotOf<&segCLM::ToothSummaries>, &takeRepeated<&segCLM::ToothSummaries>},
    {"QTY", "I", &slotOf<&segCLM::Quantities>, &takeRepeated<&segCLM::Quantities>},
};

segCLM::segCLM() {
    registerKindSlots(*this, kChildKinds);
}
segCLM::~segCLM() = default;

std::span<const segCLM::ChildKind> segCLM::childKinds() { return kChildKinds; }

void segCLM::parseChildren(ParseContext& ctx, std::string& rec) {
    const char guide = fncClaimGuide(*this);
    // Without a known 837 guide, or at a level other than 22 or 23, no child is taken and rec is
    // left untouched.
    if (!guide || !fncClaimLevel(*this)) return;
    loopOver(ctx, rec, [&](const std::string& id) {
        // ID and guide must both fit: CL1 lists only "I", so it has no row in a professional
        // claim.
        return takeByKind(*this, ctx, rec, id, kChildKinds, inGuide(guide));
    });
}

// The account, the charge, the facility (a facility type under qualifier
// "A", else a place of service) and the frequency.
std::string segCLM::caption() const {
    const std::string facility =
        FacilityCodeQual() == "A" ? fncFacilityTypeCodeDesc(CLM05_1()) : fncPlaceOfServiceCodeDesc(CLM05_1());
    return "Claim: " + CLM01 + "   Total Charge Amt = $" + CLM02 + "   Facility Type = " + facility + "   (" +
           fncClaimFrequencyCodeDesc(CLM05_3()) + ")";
}

WithLoopKeys segCLM::childNameKeys(std::string_view start) const {
    // Only names have keys here; any other start gets an empty set.
    if (start != "NM1") return {};
    return WithLoopKeys{fncAddSubLoopID(LoopID, 10), lkeyTranSetIDCode(), lkeyHierarchLevelCode(),
                        lkeyTransmissionTypeCode(), ownText(), "", ""};
}

}  // namespace velmora
