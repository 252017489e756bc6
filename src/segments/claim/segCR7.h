#pragma once
// CR7: home health treatment plan certification, which opens loop 2305 of
// the institutional and professional claims: the HSD segments after it are
// its children.
#include "segments/collections.h"
#include "segments/common/segHSD.h"
#include "segments/segment.h"

namespace velmora {

class segCR7 : public SegmentOf<segCR7> {
public:
    static constexpr const char* kSegmentID = "CR7";
    ElementText CR701, CR702, CR703;
    static constexpr Element<segCR7> kElements[] = {
        {"CR701", &segCR7::CR701, "ID", 2, 2},  // Discipline Type Code
        {"CR702", &segCR7::CR702, "N0", 1, 9},  // Number (total visits rendered)
        {"CR703", &segCR7::CR703, "N0", 1, 9},  // Number (total visits projected)
    };

    colHSD HCServiceDeliveries;

    segCR7() { registerSlots({&HCServiceDeliveries}); }

    void prcCR7_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    // The HSD segments that follow, in a claim of the institutional or
    // professional guide under a subscriber or patient level.
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override { return "CR7  Home Health Treatment Plan"; }
};

}  // namespace velmora
