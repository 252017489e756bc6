#pragma once
// DN1: orthodontic information of a dental claim: total and remaining months
// of treatment and a yes/no response. Elements after DN103 are not modelled.
#include "segments/segment.h"

namespace velmora {

class segDN1 : public SegmentOf<segDN1> {
public:
    static constexpr const char* kSegmentID = "DN1";
    ElementText DN101, DN102, DN103;
    static constexpr Element<segDN1> kElements[] = {
        {"DN101", &segDN1::DN101, "R", 1, 15},  // Quantity (total months)
        {"DN102", &segDN1::DN102, "R", 1, 15},  // Quantity (months remaining)
        {"DN103", &segDN1::DN103, "ID", 1, 1},  // Yes/No Condition or Response Code
    };

    void prcDN1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
