#pragma once
// CLM: the claim information of an 837 and the claim loop 2300 it opens,
// with its dates, references, notes, diagnoses, contract and the sub-loops
// of its providers (2310), other subscribers (2320) and service lines
// (2400). Which children a claim takes follows from its guide.
#include <span>

#include "segments/claim/segCL1.h"
#include "segments/claim/segCN1.h"
#include "segments/claim/segCR1.h"
#include "segments/claim/segCR2.h"
#include "segments/claim/segCR6.h"
#include "segments/claim/segCR7.h"
#include "segments/claim/segCRC.h"
#include "segments/claim/segDN1.h"
#include "segments/claim/segDN2.h"
#include "segments/claim/segHCP.h"
#include "segments/claim/segK3.h"
#include "segments/claim/segHI.h"
#include "segments/claim/segLX_837.h"
#include "segments/claim/segSBR_LOOP.h"
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segNTE.h"
#include "segments/common/segPWK.h"
#include "segments/common/segQTY.h"
#include "segments/common/segREF.h"
#include "segments/entity/segNM1.h"
#include "segments/segment.h"

namespace velmora {

class segCLM : public SegmentOf<segCLM> {
private:
    ComponentList CLM05, CLM11;

public:
    static constexpr const char* kSegmentID = "CLM";
    ElementText CLM01, CLM02, CLM06, CLM07, CLM08, CLM09, CLM10, CLM12, CLM16, CLM18, CLM19, CLM20;
    static constexpr Element<segCLM> kElements[] = {
        {"CLM01", &segCLM::CLM01, "AN", 1, 38},  // Claim Submitter's Identifier
        {"CLM02", &segCLM::CLM02, "R", 1, 18},   // Monetary Amount
        {"CLM06", &segCLM::CLM06, "ID", 1, 1},   // Provider or Supplier Signature Indicator
        {"CLM07", &segCLM::CLM07, "ID", 1, 1},   // Provider Accept Assignment Code
        {"CLM08", &segCLM::CLM08, "ID", 1, 1},   // Benefits Assignment Certification Indicator
        {"CLM09", &segCLM::CLM09, "ID", 1, 1},   // Release of Information Code
        {"CLM10", &segCLM::CLM10, "ID", 1, 1},   // Patient Signature Source Code
        {"CLM12", &segCLM::CLM12, "ID", 2, 3},   // Special Program Code
        {"CLM16", &segCLM::CLM16, "ID", 1, 1},   // Provider Agreement Code
        {"CLM18", &segCLM::CLM18, "ID", 1, 1},   // Explanation of Benefits Indicator
        {"CLM19", &segCLM::CLM19, "ID", 2, 2},   // Claim Submission Reason Code
        {"CLM20", &segCLM::CLM20, "ID", 1, 2},   // Delay Reason Code
    };
    // Facility code value, facility code qualifier (not checked), claim frequency type code.
    static constexpr ComponentRule kCLM05Rules[] = {{"AN", 1, 2}, {"", 0, 0}, {"ID", 1, 1}};
    // Three related-causes codes, state or province code, country code.
    static constexpr ComponentRule kCLM11Rules[] = {{"ID", 2, 3}, {"ID", 2, 3}, {"ID", 2, 3}, {"ID", 2, 2}, {"ID", 2, 3}};
    static constexpr Composite<segCLM> kComposites[] = {
        {"CLM05", &segCLM::CLM05, kCLM05Rules},
        {"CLM11", &segCLM::CLM11, kCLM11Rules},
    };

    // The children of the claim loop, with the home health plans (2305) and
    // the service lines (2400).
    colDTP DateTimes;
    colAMT Amounts;
    colREF AdditionalIDs;
    colHI HI_Records;
    colNM1 IndividualOrgEntities;
    colSBR_LOOP SubscriberInfoObjects;
    colPWK Paperworks;
    colNTE Notes;
    One<segCN1> SegmentCN1;
    colQTY Quantities;
    // Certifications, conditions, pricing, dental and file information.
    One<segCR1> AmbulanceCert;
    One<segCR2> ChiropracticCert;
    One<segHCP> PricingInfo;
    One<segCL1> ClaimCode;
    One<segDN1> OrthodonticInfo;
    colK3 FileInfoObjects;
    colCRC ConditionsIndicators;
    colCR7 HomeHCPlanInfoObjects;  // loop 2305
    One<segCR6> HomeHCCert;
    colDN2 ToothSummaries;
    colLX_837 ServiceLineNbrs;

    segCLM();
    ~segCLM() override;

    // Create, set LoopID "2300", prcSET_LOOPKEY, then this.
    void prcCLM_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Component n of CLM05 or CLM11; empty outside the list, which it never grows.
    std::string fncGET_CLM05_CompFieldValue(long prmCompositeNbr) const { return CLM05.get(prmCompositeNbr); }
    std::string fncGET_CLM11_CompFieldValue(long prmCompositeNbr) const { return CLM11.get(prmCompositeNbr); }
    // Stores component n, growing the list first; position 0 raises.
    void prcSET_CLM05_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        CLM05.set(prmCompositeNbr, std::move(prmVALUE));
    }
    void prcSET_CLM11_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        CLM11.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string CLM05_1() const { return CLM05.get(1); }
    void CLM05_1(std::string v) { CLM05.set(1, std::move(v)); }
    std::string CLM05_2() const { return CLM05.get(2); }
    void CLM05_2(std::string v) { CLM05.set(2, std::move(v)); }
    std::string CLM05_3() const { return CLM05.get(3); }
    void CLM05_3(std::string v) { CLM05.set(3, std::move(v)); }
    std::string CLM11_1() const { return CLM11.get(1); }
    void CLM11_1(std::string v) { CLM11.set(1, std::move(v)); }
    std::string CLM11_2() const { return CLM11.get(2); }
    void CLM11_2(std::string v) { CLM11.set(2, std::move(v)); }
    std::string CLM11_3() const { return CLM11.get(3); }
    void CLM11_3(std::string v) { CLM11.set(3, std::move(v)); }
    std::string CLM11_4() const { return CLM11.get(4); }
    void CLM11_4(std::string v) { CLM11.set(4, std::move(v)); }
    std::string CLM11_5() const { return CLM11.get(5); }
    void CLM11_5(std::string v) { CLM11.set(5, std::move(v)); }
    // CLM05 component 2 under its own name.
    std::string FacilityCodeQual() const { return CLM05.get(2); }
    void FacilityCodeQual(std::string v) { CLM05.set(2, std::move(v)); }

    // A child of the claim loop: its segment ID, the guides that take it
    // ('I', 'D', 'P'), its slot and how it is taken. In the order of the
    // record-text listing.
    struct ChildKind {
        const char* id;
        const char* guides;
        SlotRef (*slot)(segCLM&);
        void (*take)(segCLM&, ParseContext&, std::string&);
    };
    static std::span<const ChildKind> childKinds();

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::Claim; }

private:
    template <auto Slot> static SlotRef slotOf(segCLM& c) { return &(c.*Slot); }
    template <auto Slot> static void takeSingle(segCLM& c, ParseContext& ctx, std::string& rec);
    template <auto Slot> static void takeRepeated(segCLM& c, ParseContext& ctx, std::string& rec);
    // A sub-loop: the loop ID plus `add`, the claim's keys and its CLM text.
    template <auto Slot, long Add> static void takeLoop(segCLM& c, ParseContext& ctx, std::string& rec);
    static const ChildKind kChildKinds[];
};

}  // namespace velmora
