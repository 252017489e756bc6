#pragma once
// HCR: the decision of a services review: the action taken, the
// certification number, the reason and the second surgical opinion.
#include "segments/segment.h"

namespace velmora {

class segHCR : public SegmentOf<segHCR> {
public:
    static constexpr const char* kSegmentID = "HCR";
    ElementText HCR01, HCR02, HCR03, HCR04;
    static constexpr Element<segHCR> kElements[] = {
        {"HCR01", &segHCR::HCR01, "ID", 1, 2},   // Action Code
        {"HCR02", &segHCR::HCR02, "AN", 1, 30},  // Reference Identification (certification number)
        {"HCR03", &segHCR::HCR03, "ID", 2, 2},   // Industry Code (decision reason)
        {"HCR04", &segHCR::HCR04, "ID", 1, 1},   // Yes/No Condition or Response Code
    };
    void prcHCR_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    using Segment::fncCreateNodeInfo;
    // The level passes a third text; it changes nothing.
    bool fncCreateNodeInfo(colRecordNodes& prmRecordNodes, const std::string& prmParentKey,
                           const std::string& /*prmINCREMENT*/) {
        return fncCreateNodeInfo(prmRecordNodes, prmParentKey);
    }

protected:
    std::string caption() const override;
};

}  // namespace velmora
