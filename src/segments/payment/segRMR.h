#pragma once
// RMR: remittance detail of an 820 entity, and the loop it opens: below an
// organization summary (2300A) the summary line item and adjustments, below
// an individual (2300B) one date reference and adjustments.
#include "segments/collections.h"
#include "segments/common/segDTM.h"
#include "segments/payment/segADX.h"
#include "segments/payment/segIT1.h"
#include "segments/segment.h"

namespace velmora {

class segRMR : public SegmentOf<segRMR> {
public:
    static constexpr const char* kSegmentID = "RMR";
    ElementText RMR01, RMR02, RMR03, RMR04, RMR05;  // later elements stay in the segment text only
    static constexpr Element<segRMR> kElements[] = {
        {"RMR01", &segRMR::RMR01, "ID", 2, 3},   // Reference Identification Qualifier
        {"RMR02", &segRMR::RMR02, "AN", 1, 30},  // Reference Identification
        {"RMR03", &segRMR::RMR03, "ID", 2, 2},   // Payment Action Code
        {"RMR04", &segRMR::RMR04, "R", 1, 18},   // Monetary Amount (paid)
        {"RMR05", &segRMR::RMR05, "R", 1, 18},   // Monetary Amount (billed)
    };

    // The entity identifier code (ENT02) of the enclosing entity loop.
    std::string lkeyEntityIDCode;
    void prcSET_LOOPKEY(std::string prmTranSetIDCode, std::string prmEntityIDCode) {
        const LoopKeys& k = keys();
        setLoopKeys({prmTranSetIDCode, k.hierarchLevelCode, k.transmissionTypeCode, k.loopRecord1, k.loopRecord2,
                     k.loopRecord3});
        lkeyEntityIDCode = std::move(prmEntityIDCode);
    }

    One<segIT1> BaselineItemData;  // 2310A
    One<segDTM> DateTimeRef;       // 2300B
    colADX Adjustments;            // 2320A, 2320B

    segRMR();
    ~segRMR() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcRMR_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;

private:
    static const ChildRule<segRMR> kChildren[];
};

}  // namespace velmora
