#pragma once
// OI: other insurance coverage information of an other subscriber loop.
#include "segments/segment.h"

namespace velmora {

class segOI : public SegmentOf<segOI> {
public:
    static constexpr const char* kSegmentID = "OI";
    ElementText OI03, OI04, OI06;
    static constexpr Element<segOI> kElements[] = {
        {"OI03", &segOI::OI03, "ID", 1, 1},  // Benefits Assignment Certification Indicator
        {"OI04", &segOI::OI04, "ID", 1, 1},  // Patient Signature Source Code
        {"OI06", &segOI::OI06, "ID", 1, 1},  // Release of Information Code
    };

    void prcOI_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
