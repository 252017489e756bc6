#pragma once
// REF: reference identification. A leaf shared by many loops; in an 837
// header the REF whose REF01 is "87" names the guide.
#include "segments/segment.h"

namespace velmora {

class segREF : public SegmentOf<segREF> {
public:
    static constexpr const char* kSegmentID = "REF";
    ElementText REF01, REF02, REF03;
    static constexpr Element<segREF> kElements[] = {
        {"REF01", &segREF::REF01, "ID", 2, 3},   // Reference Identification Qualifier
        {"REF02", &segREF::REF02, "AN", 1, 30},  // Reference Identification (50 outside 4010)
        {"REF03", &segREF::REF03, "AN", 1, 80},  // Description
    };
    void prcREF_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // REF02 takes 30 characters in a 4010 file and 50 in any other.
    static int elementMax(const Element<segREF>& e, const ParseContext& ctx) {
        return e.member == &segREF::REF02 && ctx.X12Version != "00401" ? 50 : e.max;
    }

protected:
    std::string caption() const override;
    // A reference whose qualifier its loop does not list, but a loop around
    // it does (where the code tables know both loops' qualifiers; not the
    // set's header), belongs to that loop. (One whose qualifier only a loop
    // elsewhere lists is only a wrong qualifier, for the validators.)
    bool declines(ParseContext& ctx, const std::string& rec) override;
};

}  // namespace velmora
