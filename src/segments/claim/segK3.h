#pragma once
// K3: file information of a claim or a service line. Only K301 is modelled;
// K302 and K303 stay in the segment text as read.
#include "segments/segment.h"

namespace velmora {

class segK3 : public SegmentOf<segK3> {
public:
    static constexpr const char* kSegmentID = "K3";
    ElementText K301;
    static constexpr Element<segK3> kElements[] = {
        {"K301", &segK3::K301, "AN", 1, 80},  // Fixed Format Information
    };

    void prcK3_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
