#pragma once
// ADX: an adjustment to an 820 remittance, its amount and the code of its
// reason. A leaf of the remittance detail loop (2320A, 2320B).
#include "segments/segment.h"

namespace velmora {

class segADX : public SegmentOf<segADX> {
public:
    static constexpr const char* kSegmentID = "ADX";
    ElementText ADX01, ADX02;  // later elements stay in the segment text only
    static constexpr Element<segADX> kElements[] = {
        {"ADX01", &segADX::ADX01, "R", 1, 18},  // Monetary Amount (the adjustment)
        {"ADX02", &segADX::ADX02, "ID", 2, 2},  // Adjustment Reason Code
    };
    void prcADX_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    int nodeType() const override { return nodetype::Adjustment; }
};

}  // namespace velmora
