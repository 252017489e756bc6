#pragma once
// SBR of a claim: the other subscriber loop 2320 with its adjustments,
// amounts, demographics, other insurance, adjudication and the name loops
// 2330 of the other subscriber, payer and providers.
#include <span>

#include "segments/claim/segOI.h"
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segNM1.h"
#include "segments/remittance/segCAS.h"
#include "segments/remittance/segMIA.h"
#include "segments/remittance/segMOA.h"
#include "segments/segment.h"

namespace velmora {

class segSBR_LOOP : public SegmentOf<segSBR_LOOP> {
public:
    static constexpr const char* kSegmentID = "SBR";
    ElementText SBR01, SBR02, SBR03, SBR04, SBR05, SBR09;
    static constexpr Element<segSBR_LOOP> kElements[] = {
        {"SBR01", &segSBR_LOOP::SBR01, "ID", 1, 1},   // Payer Responsibility Sequence Number Code
        {"SBR02", &segSBR_LOOP::SBR02, "ID", 2, 2},   // Individual Relationship Code
        {"SBR03", &segSBR_LOOP::SBR03, "AN", 1, 30},  // Insured Group or Policy Number
        {"SBR04", &segSBR_LOOP::SBR04, "AN", 1, 60},  // Insured Group Name
        {"SBR05", &segSBR_LOOP::SBR05, "ID", 1, 3},   // Insurance Type Code
        {"SBR09", &segSBR_LOOP::SBR09, "ID", 1, 2},   // Claim Filing Indicator Code
    };

    // The children.
    colNM1 IndividualOrgEntities;
    One<segDMG> DemographicInfo;
    colAMT Amounts;
    colCAS ClaimsAdjustments;
    One<segMOA> MedicareOutpatAdjud;
    One<segMIA> MedicareInpatAdjud;
    One<segOI> SegmentOI;

    segSBR_LOOP();
    ~segSBR_LOOP() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcSBR_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // A child of the loop: its segment ID, the guides that take it ('I',
    // 'D', 'P'), its slot and how it is taken. In the order of the
    // record-text listing.
    struct ChildKind {
        const char* id;
        const char* guides;
        SlotRef (*slot)(segSBR_LOOP&);
        void (*take)(segSBR_LOOP&, ParseContext&, std::string&);
    };
    static std::span<const ChildKind> childKinds();

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return nodetype::Coverage; }

private:
    template <auto Slot> static SlotRef slotOf(segSBR_LOOP& s) { return &(s.*Slot); }
    template <auto Slot> static void takeSingle(segSBR_LOOP& s, ParseContext& ctx, std::string& rec);
    template <auto Slot> static void takeRepeated(segSBR_LOOP& s, ParseContext& ctx, std::string& rec);
    static void takeName(segSBR_LOOP& s, ParseContext& ctx, std::string& rec);
    static const ChildKind kChildKinds[];
};

}  // namespace velmora
