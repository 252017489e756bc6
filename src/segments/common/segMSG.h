#pragma once
// MSG: one line of free-form message text. Elements after MSG01 are not
// modelled; they stay in the text as read.
#include "segments/segment.h"

namespace velmora {

class segMSG : public SegmentOf<segMSG> {
public:
    static constexpr const char* kSegmentID = "MSG";
    ElementText MSG01;
    static constexpr Element<segMSG> kElements[] = {
        {"MSG01", &segMSG::MSG01, "AN", 1, 264},  // Free-Form Message Text
    };
    void prcMSG_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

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
