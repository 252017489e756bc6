#pragma once
// LQ: a health care remark code of an 835 service payment. It only reads:
// neither its elements nor its place are checked while parsing (the
// remittance validation judges it), so the order check compares the segment
// after it with the one before it.
#include "segments/segment.h"

namespace velmora {

class segLQ_835 : public SegmentOf<segLQ_835> {
public:
    static constexpr const char* kSegmentID = "LQ";
    ElementText LQ01, LQ02;
    static constexpr Element<segLQ_835> kElements[] = {
        {"LQ01", &segLQ_835::LQ01, "", 0, 0},  // Code List Qualifier Code
        {"LQ02", &segLQ_835::LQ02, "", 0, 0},  // Industry Code
    };
    void prcLQ_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void checkFields(ParseContext&) override {}
    void checkPosition(ParseContext&) override {}
    // nor does it move its loop's place in the order
    bool holdsPlaceInOrder() const override { return false; }
    std::string caption() const override;
};

}  // namespace velmora
