#pragma once
// SBR: subscriber information of the subscriber level of a claim. (The SBR
// that opens an other subscriber loop under a claim is segSBR_LOOP.)
#include "segments/segment.h"

namespace velmora {

class segSBR : public SegmentOf<segSBR> {
public:
    static constexpr const char* kSegmentID = "SBR";
    ElementText SBR01, SBR02, SBR03, SBR04, SBR05, SBR06, SBR09;
    static constexpr Element<segSBR> kElements[] = {
        {"SBR01", &segSBR::SBR01, "ID", 1, 1},   // Payer Responsibility Sequence Number Code
        {"SBR02", &segSBR::SBR02, "ID", 2, 2},   // Individual Relationship Code
        {"SBR03", &segSBR::SBR03, "AN", 1, 30},  // Insured Group or Policy Number
        {"SBR04", &segSBR::SBR04, "AN", 1, 60},  // Insured Group Name
        {"SBR05", &segSBR::SBR05, "ID", 1, 3},   // Insurance Type Code
        {"SBR06", &segSBR::SBR06, "ID", 1, 1},   // Coordination of Benefits Code
        {"SBR09", &segSBR::SBR09, "ID", 1, 2},   // Claim Filing Indicator Code
    };

    void prcSBR_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
