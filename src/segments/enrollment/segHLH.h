#pragma once
// HLH: a member's health information (834 member name loop 2100A). Its
// caption names the segment only; the values show in the element grid.
#include "segments/segment.h"

namespace velmora {

class segHLH : public SegmentOf<segHLH> {
public:
    static constexpr const char* kSegmentID = "HLH";
    ElementText HLH01, HLH02, HLH03;
    static constexpr Element<segHLH> kElements[] = {
        {"HLH01", &segHLH::HLH01, "ID", 1, 1},  // Health-Related Code
        {"HLH02", &segHLH::HLH02, "R", 1, 8},   // Height
        {"HLH03", &segHLH::HLH03, "R", 1, 10},  // Weight
    };
    void prcHLH_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override { return "HLH  "; }
};

}  // namespace velmora
