#pragma once
// HSD: health care services delivery, the pattern of how much, over which
// period and how often.
#include "segments/segment.h"

namespace velmora {

class segHSD : public SegmentOf<segHSD> {
public:
    static constexpr const char* kSegmentID = "HSD";
    ElementText HSD01, HSD02, HSD03, HSD04, HSD05, HSD06, HSD07, HSD08;
    static constexpr Element<segHSD> kElements[] = {
        {"HSD01", &segHSD::HSD01, "ID", 2, 2},  // Quantity Qualifier
        {"HSD02", &segHSD::HSD02, "R", 1, 15},  // Quantity
        {"HSD03", &segHSD::HSD03, "ID", 2, 2},  // Unit or Basis for Measurement Code
        {"HSD04", &segHSD::HSD04, "R", 1, 6},   // Sample Selection Modulus
        {"HSD05", &segHSD::HSD05, "ID", 1, 2},  // Time Period Qualifier
        {"HSD06", &segHSD::HSD06, "N0", 1, 3},  // Number of Periods
        {"HSD07", &segHSD::HSD07, "ID", 1, 2},  // Ship/Delivery or Calendar Pattern Code
        {"HSD08", &segHSD::HSD08, "ID", 1, 1},  // Ship/Delivery Pattern Time Code
    };
    void prcHSD_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    using Segment::fncCreateNodeInfo;
    // Some creators pass a third text; it changes nothing.
    bool fncCreateNodeInfo(colRecordNodes& prmRecordNodes, const std::string& prmParentKey,
                           const std::string& /*prmINCREMENT*/) {
        return fncCreateNodeInfo(prmRecordNodes, prmParentKey);
    }

protected:
    std::string caption() const override;
};

}  // namespace velmora
