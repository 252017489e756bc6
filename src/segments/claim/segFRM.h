#pragma once
// FRM: one question of a supporting documentation form (loop 2440) and its
// answer: by code, as text, as a date or as a percentage.
#include "segments/segment.h"

namespace velmora {

class segFRM : public SegmentOf<segFRM> {
public:
    static constexpr const char* kSegmentID = "FRM";
    ElementText FRM01, FRM02, FRM03, FRM04, FRM05;
    static constexpr Element<segFRM> kElements[] = {
        {"FRM01", &segFRM::FRM01, "AN", 1, 20},  // Question Number/Letter
        {"FRM02", &segFRM::FRM02, "ID", 1, 1},   // Question Response (yes/no)
        {"FRM03", &segFRM::FRM03, "AN", 1, 30},  // Question Response (text)
        {"FRM04", &segFRM::FRM04, "DT", 8, 8},   // Question Response (date)
        {"FRM05", &segFRM::FRM05, "R", 1, 6},    // Question Response (percent)
    };

    void prcFRM_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
