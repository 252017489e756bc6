#pragma once
// PWK: paperwork, the supporting documentation of a claim, a line or a
// review and how it is sent. PWK03, PWK04, PWK08 and PWK09 are not
// modelled; they stay in the text as read.
#include "segments/segment.h"

namespace velmora {

class segPWK : public SegmentOf<segPWK> {
public:
    static constexpr const char* kSegmentID = "PWK";
    ElementText PWK01, PWK02, PWK05, PWK06, PWK07;
    static constexpr Element<segPWK> kElements[] = {
        {"PWK01", &segPWK::PWK01, "ID", 2, 2},   // Report Type Code
        {"PWK02", &segPWK::PWK02, "ID", 1, 2},   // Report Transmission Code
        {"PWK05", &segPWK::PWK05, "ID", 1, 2},   // Identification Code Qualifier
        {"PWK06", &segPWK::PWK06, "AN", 2, 80},  // Identification Code (attachment control number)
        {"PWK07", &segPWK::PWK07, "AN", 1, 80},  // Description
    };
    void prcPWK_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
