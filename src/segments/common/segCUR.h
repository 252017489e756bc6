#pragma once
// CUR: currency of a transaction's amounts. Elements after CUR03 are not
// modelled; they stay in the text as read.
#include "segments/segment.h"

namespace velmora {

class segCUR : public SegmentOf<segCUR> {
public:
    static constexpr const char* kSegmentID = "CUR";
    ElementText CUR01, CUR02, CUR03;
    static constexpr Element<segCUR> kElements[] = {
        {"CUR01", &segCUR::CUR01, "ID", 2, 3},  // Entity Identifier Code
        {"CUR02", &segCUR::CUR02, "ID", 3, 3},  // Currency Code
        {"CUR03", &segCUR::CUR03, "R", 4, 10},  // Exchange Rate
    };
    void prcCUR_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
