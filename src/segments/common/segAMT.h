#pragma once
// AMT: monetary amount. AMT02 stays as written; AMT03 is not modelled.
#include "segments/segment.h"

namespace velmora {

class segAMT : public SegmentOf<segAMT> {
public:
    static constexpr const char* kSegmentID = "AMT";
    ElementText AMT01, AMT02;
    static constexpr Element<segAMT> kElements[] = {
        {"AMT01", &segAMT::AMT01, "ID", 1, 3},  // Amount Qualifier Code
        {"AMT02", &segAMT::AMT02, "R", 1, 18},  // Monetary Amount
    };
    void prcAMT_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
