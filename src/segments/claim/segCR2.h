#pragma once
// CR2: spinal manipulation service (chiropractic) certification: treatment
// series and counts, subluxation levels, the patient's condition, two
// descriptions of it and whether X-rays are available.
#include "segments/segment.h"

namespace velmora {

class segCR2 : public SegmentOf<segCR2> {
public:
    static constexpr const char* kSegmentID = "CR2";
    ElementText CR201, CR202, CR203, CR204, CR205, CR206, CR207, CR208, CR209, CR210, CR211, CR212;
    static constexpr Element<segCR2> kElements[] = {
        {"CR201", &segCR2::CR201, "N0", 1, 9},  // Count (treatment series number)
        {"CR202", &segCR2::CR202, "R", 1, 15},  // Quantity (treatment count)
        {"CR203", &segCR2::CR203, "ID", 2, 3},  // Subluxation Level Code
        {"CR204", &segCR2::CR204, "ID", 2, 3},  // Subluxation Level Code
        {"CR205", &segCR2::CR205, "ID", 2, 2},  // Unit or Basis for Measurement Code
        {"CR206", &segCR2::CR206, "R", 1, 15},  // Quantity (treatment period count)
        {"CR207", &segCR2::CR207, "R", 1, 15},  // Quantity (monthly treatment count)
        {"CR208", &segCR2::CR208, "ID", 1, 1},  // Nature of Condition Code
        {"CR209", &segCR2::CR209, "ID", 1, 1},  // Yes/No Condition or Response Code (complication)
        {"CR210", &segCR2::CR210, "AN", 1, 80},  // Description (patient condition)
        {"CR211", &segCR2::CR211, "AN", 1, 80},  // Description (patient condition)
        {"CR212", &segCR2::CR212, "ID", 1, 1},  // Yes/No Condition or Response Code (X-rays available)
    };

    void prcCR2_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    // The two condition descriptions, each as a note row when it holds text.
    void details(std::vector<DetailRow>& rows) const override;
};

}  // namespace velmora
