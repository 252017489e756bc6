#pragma once
// IDC: an identification card request of a health coverage (834 loop 2300).
#include "segments/segment.h"

namespace velmora {

class segIDC : public SegmentOf<segIDC> {
public:
    static constexpr const char* kSegmentID = "IDC";
    ElementText IDC01, IDC02, IDC03, IDC04;
    static constexpr Element<segIDC> kElements[] = {
        {"IDC01", &segIDC::IDC01, "AN", 1, 50},  // Plan Coverage Description
        {"IDC02", &segIDC::IDC02, "ID", 1, 1},   // Identification Card Type Code
        {"IDC03", &segIDC::IDC03, "R", 1, 15},   // Quantity
        {"IDC04", &segIDC::IDC04, "ID", 1, 2},   // Action Code
    };
    void prcIDC_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
