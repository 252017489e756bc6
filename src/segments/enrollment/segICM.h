#pragma once
// ICM: a member's income (834 member name loop 2100A): wage, how often it
// is paid, hours per week, work location and salary grade.
#include "segments/segment.h"

namespace velmora {

class segICM : public SegmentOf<segICM> {
public:
    static constexpr const char* kSegmentID = "ICM";
    ElementText ICM01, ICM02, ICM03, ICM04, ICM05;
    static constexpr Element<segICM> kElements[] = {
        {"ICM01", &segICM::ICM01, "ID", 1, 1},   // Frequency Code
        {"ICM02", &segICM::ICM02, "R", 1, 18},   // Monetary Amount
        {"ICM03", &segICM::ICM03, "R", 1, 15},   // Quantity
        {"ICM04", &segICM::ICM04, "AN", 1, 30},  // Location Identifier
        {"ICM05", &segICM::ICM05, "AN", 1, 5},   // Salary Grade
    };
    void prcICM_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
