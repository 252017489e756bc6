#pragma once
// IT1: the summary line item of an 820 organization summary remittance (loop
// 2310A) and the member counts (SLN, 2315A) that follow it.
#include "segments/collections.h"
#include "segments/payment/segSLN.h"
#include "segments/segment.h"

namespace velmora {

class segIT1 : public SegmentOf<segIT1> {
public:
    static constexpr const char* kSegmentID = "IT1";
    ElementText IT101;  // IT102 on stay in the segment text only
    static constexpr Element<segIT1> kElements[] = {
        {"IT101", &segIT1::IT101, "AN", 1, 20},  // Assigned Identification
    };

    // The entity identifier code (ENT02) of the enclosing entity loop; the
    // text of the enclosing RMR is kept in lkeyLoopRecord1().
    std::string lkeyEntityIDCode;
    void prcSET_LOOPKEY(std::string prmTranSetIDCode, std::string prmEntityIDCode, std::string prmLoopRecord1) {
        const LoopKeys& k = keys();
        setLoopKeys({prmTranSetIDCode, k.hierarchLevelCode, k.transmissionTypeCode, prmLoopRecord1, k.loopRecord2,
                     k.loopRecord3});
        lkeyEntityIDCode = std::move(prmEntityIDCode);
    }

    colSLN SublineItemDetails;

    segIT1();
    ~segIT1() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcIT1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;

private:
    static const ChildRule<segIT1> kChildren[];
};

}  // namespace velmora
