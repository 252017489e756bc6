#pragma once
// CLP: the claim payment loop (2100) of the 835: the claim's adjustments,
// names, Medicare adjudication, references, dates, contacts, amounts,
// quantities and its service payment loops (2110).
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTM.h"
#include "segments/common/segQTY.h"
#include "segments/common/segREF.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/remittance/segCAS.h"
#include "segments/remittance/segMIA.h"
#include "segments/remittance/segMOA.h"
#include "segments/remittance/segSVC.h"
#include "segments/segment.h"

namespace velmora {

class segCLP : public SegmentOf<segCLP> {
public:
    static constexpr const char* kSegmentID = "CLP";
    // CLP10 (patient status) is not modelled; it stays in the text as read.
    ElementText CLP01, CLP02, CLP03, CLP04, CLP05, CLP06, CLP07, CLP08, CLP09, CLP11, CLP12, CLP13;
    static constexpr Element<segCLP> kElements[] = {
        {"CLP01", &segCLP::CLP01, "AN", 1, 38},  // Claim Submitter's Identifier
        {"CLP02", &segCLP::CLP02, "ID", 1, 2},   // Claim Status Code
        {"CLP03", &segCLP::CLP03, "R", 1, 18},   // Total Claim Charge Amount
        {"CLP04", &segCLP::CLP04, "R", 1, 18},   // Claim Payment Amount
        {"CLP05", &segCLP::CLP05, "R", 1, 18},   // Patient Responsibility Amount
        {"CLP06", &segCLP::CLP06, "ID", 1, 2},   // Claim Filing Indicator Code
        {"CLP07", &segCLP::CLP07, "AN", 1, 30},  // Payer Claim Control Number
        {"CLP08", &segCLP::CLP08, "AN", 1, 2},   // Facility Code Value
        {"CLP09", &segCLP::CLP09, "ID", 1, 1},   // Claim Frequency Type Code
        {"CLP11", &segCLP::CLP11, "ID", 1, 4},   // Diagnosis Related Group Code
        {"CLP12", &segCLP::CLP12, "R", 1, 15},   // DRG Weight
        {"CLP13", &segCLP::CLP13, "R", 1, 10},   // Discharge Fraction
    };

    colCAS ClaimsAdjustments;
    colNM1 IndividualOrgEntities;
    One<segMIA> MedicareInpatAdjud;
    One<segMOA> MedicareOutpatAdjud;
    colREF AdditionalIDs;
    colDTM DateTimeRefs;
    colPER Contacts;
    colAMT Amounts;
    colQTY Quantities;
    colSVC ServiceInfoObjects;

    segCLP();
    ~segCLP() override;

    // Create, set LoopID ("2100"), prcSET_LOOPKEY ("835", "XX"), then this.
    void prcCLP_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return nodetype::Claim; }

private:
    static const ChildRule<segCLP> kChildren[];
};

}  // namespace velmora
