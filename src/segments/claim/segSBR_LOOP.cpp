/*
 * Reads the children of an other subscriber loop under a claim. Each row of kChildKinds serves
 * twice: the constructor registers its slot, and parseChildren uses its guides and take function
 * to file a matching segment. Children share this loop's ID, except names, which get keys built by
 * childNameKeys.
 */
#include "segments/claim/segSBR_LOOP.h"

#include "reader/codes_segment.h"
#include "segments/claim/claim_guide.h"

namespace velmora {

template <auto Slot>
void segSBR_LOOP::takeSingle(segSBR_LOOP& s, ParseContext& ctx, std::string& rec) {
    s.takeOne(s.*Slot, ctx, rec, WithLoopID{s.LoopID});
}

template <auto Slot>
void segSBR_LOOP::takeRepeated(segSBR_LOOP& s, ParseContext& ctx, std::string& rec) {
    s.takeMany(s.*Slot, ctx, rec, WithLoopID{s.LoopID});
}

// The name loops 2330: the loop ID plus 10, the claim's keys and the SBR's
// own text as the second loop record.
void segSBR_LOOP::takeName(segSBR_LOOP& s, ParseContext& ctx, std::string& rec) {
    s.takeMany(s.IndividualOrgEntities, ctx, rec, s.childNameKeys("NM1"));
}

// Row order matters, since the slots are registered from this table. In each row, slot and take
// must name the same member; takeName fills IndividualOrgEntities.
const segSBR_LOOP::ChildKind segSBR_LOOP::kChildKinds[] = {
    {"OI", "IDP", &slotOf<&segSBR_LOOP::SegmentOI>, &takeSingle<&segSBR_LOOP::SegmentOI>},
    {"CAS", "IDP", &slotOf<&segSBR_LOOP::ClaimsAdjustments>, &takeRepeated<&segSBR_LOOP::ClaimsAdjustments>},
    {"AMT", "IDP", &slotOf<&segSBR_LOOP::Amounts>, &takeRepeated<&segSBR_LOOP::Amounts>},
    {"DMG", "IDP", &slotOf<&segSBR_LOOP::DemographicInfo>, &takeSingle<&segSBR_LOOP::DemographicInfo>},
    {"MIA", "I", &slotOf<&segSBR_LOOP::MedicareInpatAdjud>, &takeSingle<&segSBR_LOOP::MedicareInpatAdjud>},
    {"MOA", "IP", &slotOf<&segSBR_LOOP::MedicareOutpatAdjud>, &takeSingle<&segSBR_LOOP::MedicareOutpatAdjud>},
    {"NM1", "IDP", &slotOf<&segSBR_LOOP::IndividualOrgEntities>, &takeName},
};

segSBR_LOOP::segSBR_LOOP() {
    registerKindSlots(*this, kChildKinds);
}
segSBR_LOOP::~segSBR_LOOP() = default;

std::span<const segSBR_LOOP::ChildKind> segSBR_LOOP::childKinds() { return kChildKinds; }

void segSBR_LOOP::parseChildren(ParseContext& ctx, std::string& rec) {
    // only under a claim of a subscriber or patient level of one of the guides
    const char guide = fncClaimGuide(*this);
    if (!guide || !fncClaimLevel(*this)) return;
    // Loop record 1 must hold the claim's CLM text.
    if (lkeyLoopRecord1().empty() || fncGetSegmentID(lkeyLoopRecord1(), delimiters()) != "CLM") return;
    // A filled second or third record means a deeper loop, such as a service line, where no
    // children are read.
    if (!lkeyLoopRecord2().empty() || !lkeyLoopRecord3().empty()) return;
    loopOver(ctx, rec, [&](const std::string& id) {
        // The guide narrows the rows: MIA is taken under 'I' only, MOA under 'I' and 'P'.
        return takeByKind(*this, ctx, rec, id, kChildKinds, inGuide(guide));
    });
}

std::string segSBR_LOOP::caption() const { return "SBR  Payer Type = " + fncPayerRespSeqCodeDesc(SBR01); }

WithLoopKeys segSBR_LOOP::childNameKeys(std::string_view start) const {
    if (start != "NM1") return {};
    // From loop 2320 the names go to 2330, with the CLM text as record 1 and this SBR's text as
    // record 2.
    return WithLoopKeys{fncAddSubLoopID(LoopID, 10), lkeyTranSetIDCode(), lkeyHierarchLevelCode(),
                        lkeyTransmissionTypeCode(), lkeyLoopRecord1(), ownText(), ""};
}

}  // namespace velmora
