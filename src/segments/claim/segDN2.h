#pragma once
// DN2: tooth summary of a dental claim: one tooth number and its status.
#include "segments/segment.h"

namespace velmora {

class segDN2 : public SegmentOf<segDN2> {
public:
    static constexpr const char* kSegmentID = "DN2";
    ElementText DN201, DN202;
    static constexpr Element<segDN2> kElements[] = {
        {"DN201", &segDN2::DN201, "AN", 1, 30},  // Reference Identification (tooth number)
        {"DN202", &segDN2::DN202, "ID", 1, 2},  // Tooth Status Code
    };

    void prcDN2_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
