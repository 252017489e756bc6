#pragma once
// PS1: a purchased service of a professional service line: the provider it
// was purchased from and its charge.
#include "segments/segment.h"

namespace velmora {

class segPS1 : public SegmentOf<segPS1> {
public:
    static constexpr const char* kSegmentID = "PS1";
    ElementText PS101, PS102;
    static constexpr Element<segPS1> kElements[] = {
        {"PS101", &segPS1::PS101, "AN", 1, 30},  // Purchased Service Provider Identifier
        {"PS102", &segPS1::PS102, "R", 1, 18},   // Purchased Service Charge Amount
    };

    void prcPS1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override { return "PS1  Provider ID = " + PS101 + "  Amount = " + PS102; }
};

}  // namespace velmora
