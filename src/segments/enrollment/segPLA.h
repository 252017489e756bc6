#pragma once
// PLA: place or location, the date and reason of a primary care provider
// change in the 834 provider loop 2310. The time (PLA04) stays in the
// segment text only.
#include "segments/segment.h"

namespace velmora {

class segPLA : public SegmentOf<segPLA> {
public:
    static constexpr const char* kSegmentID = "PLA";
    ElementText PLA01, PLA02, PLA03, PLA05;
    static constexpr Element<segPLA> kElements[] = {
        {"PLA01", &segPLA::PLA01, "ID", 1, 2},  // Action Code
        {"PLA02", &segPLA::PLA02, "ID", 2, 3},  // Entity Identifier Code
        {"PLA03", &segPLA::PLA03, "DT", 8, 8},  // Date
        {"PLA05", &segPLA::PLA05, "ID", 2, 3},  // Maintenance Reason Code
    };
    void prcPLA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
