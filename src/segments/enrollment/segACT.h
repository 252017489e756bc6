#pragma once
// ACT: account identification of a TPA or broker (834 loop 1100C). ACT02 to
// ACT05 stay in the segment text only.
#include "segments/segment.h"

namespace velmora {

class segACT : public SegmentOf<segACT> {
public:
    static constexpr const char* kSegmentID = "ACT";
    ElementText ACT01, ACT06;
    static constexpr Element<segACT> kElements[] = {
        {"ACT01", &segACT::ACT01, "AN", 1, 35},  // Account Number
        {"ACT06", &segACT::ACT06, "AN", 1, 35},  // Account Number
    };
    void prcACT_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
