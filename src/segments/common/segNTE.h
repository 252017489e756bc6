#pragma once
// NTE: note or special instruction of a claim or a service line.
#include "segments/segment.h"

namespace velmora {

class segNTE : public SegmentOf<segNTE> {
public:
    static constexpr const char* kSegmentID = "NTE";
    ElementText NTE01, NTE02;
    static constexpr Element<segNTE> kElements[] = {
        {"NTE01", &segNTE::NTE01, "ID", 3, 3},   // Note Reference Code
        {"NTE02", &segNTE::NTE02, "AN", 1, 80},  // Description
    };
    void prcNTE_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
