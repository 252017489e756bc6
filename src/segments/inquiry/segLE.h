#pragma once
// LE: the loop trailer that closes an LS loop of the eligibility response.
#include "segments/segment.h"

namespace velmora {

class segLE : public SegmentOf<segLE> {
public:
    static constexpr const char* kSegmentID = "LE";
    ElementText LE01;
    static constexpr Element<segLE> kElements[] = {
        {"LE01", &segLE::LE01, "AN", 1, 6},  // Loop Identifier Code
    };
    void prcLE_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override { return "LE  Loop Trailer Nbr = " + LE01; }
    int nodeType() const override { return nodetype::LoopMarker; }
};

}  // namespace velmora
