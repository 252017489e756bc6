/*
 * Declares the TS2 segment as a table of numeric elements kept as text, which the base class loads
 * and checks; only the caption and one detail row are its own.
 */
#pragma once
// TS2: provider supplemental summary of a header number loop of the 835: the
// DRG, capital, outlier and day totals of a provider's inpatient claims.
#include "segments/segment.h"

namespace velmora {

class segTS2 : public SegmentOf<segTS2> {
public:
    static constexpr const char* kSegmentID = "TS2";
    ElementText TS201, TS202, TS203, TS204, TS205, TS206, TS207, TS208, TS209, TS210, TS211, TS212, TS213, TS214, TS215, TS216, TS217, TS218, TS219;
    // Each row gives name, member, type, and least and greatest length. Names need the ID plus two
    // digits: elementNumberOf strips "TS2" from "TS219" and reads 19.
    static constexpr Element<segTS2> kElements[] = {
        {"TS201", &segTS2::TS201, "R", 1, 18},
        {"TS202", &segTS2::TS202, "R", 1, 18},
        {"TS203", &segTS2::TS203, "R", 1, 18},
        {"TS204", &segTS2::TS204, "R", 1, 18},
        {"TS205", &segTS2::TS205, "R", 1, 18},
        {"TS206", &segTS2::TS206, "R", 1, 18},
        {"TS207", &segTS2::TS207, "R", 1, 15},
        {"TS208", &segTS2::TS208, "R", 1, 18},
        {"TS209", &segTS2::TS209, "R", 1, 18},
        {"TS210", &segTS2::TS210, "R", 1, 15},
        {"TS211", &segTS2::TS211, "R", 1, 15},
        {"TS212", &segTS2::TS212, "R", 1, 15},
        {"TS213", &segTS2::TS213, "R", 1, 15},
        {"TS214", &segTS2::TS214, "R", 1, 15},
        {"TS215", &segTS2::TS215, "R", 1, 18},
        {"TS216", &segTS2::TS216, "R", 1, 15},
        {"TS217", &segTS2::TS217, "R", 1, 18},
        {"TS218", &segTS2::TS218, "R", 1, 18},
        {"TS219", &segTS2::TS219, "R", 1, 18},
    };
    // Reading a TS2 moves prmRECORD on to the next segment, so the caller's string changes.
    void prcTS2_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    // Called by describe after the segment's own node is added, so the row hangs below it; an
    // empty TS201 adds none.
    void details(std::vector<DetailRow>& rows) const override;
};

}  // namespace velmora
