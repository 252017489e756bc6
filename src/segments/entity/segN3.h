#pragma once
// N3: the street address of a party.
#include "segments/segment.h"

namespace velmora {

class segN3 : public SegmentOf<segN3> {
public:
    static constexpr const char* kSegmentID = "N3";
    ElementText N301, N302;
    static constexpr Element<segN3> kElements[] = {
        {"N301", &segN3::N301, "AN", 1, 55},  // Address Information
        {"N302", &segN3::N302, "AN", 1, 55},  // Address Information, second line
    };
    void prcN3_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
