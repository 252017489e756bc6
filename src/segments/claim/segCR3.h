#pragma once
// CR3: durable medical equipment certification: the certification type and
// the certified duration. CR304 and CR305 are not modelled.
#include "segments/segment.h"

namespace velmora {

class segCR3 : public SegmentOf<segCR3> {
public:
    static constexpr const char* kSegmentID = "CR3";
    ElementText CR301, CR302, CR303;
    static constexpr Element<segCR3> kElements[] = {
        {"CR301", &segCR3::CR301, "ID", 1, 1},  // Certification Type Code
        {"CR302", &segCR3::CR302, "ID", 2, 2},  // Unit or Basis for Measurement Code
        {"CR303", &segCR3::CR303, "R", 1, 15},  // Quantity (duration)
    };

    void prcCR3_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
