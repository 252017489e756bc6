#pragma once
// N2: the additional name of a party, after its NM1 or N1.
#include "segments/segment.h"

namespace velmora {

class segN2 : public SegmentOf<segN2> {
public:
    static constexpr const char* kSegmentID = "N2";
    ElementText N201;  // a second name in N202 stays only in the segment text
    static constexpr Element<segN2> kElements[] = {
        {"N201", &segN2::N201, "AN", 1, 60},  // Additional Name
    };
    void prcN2_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
