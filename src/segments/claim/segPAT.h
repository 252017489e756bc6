#pragma once
// PAT: patient information of the patient level of a claim (and of the
// professional subscriber level).
#include "segments/segment.h"

namespace velmora {

class segPAT : public SegmentOf<segPAT> {
public:
    static constexpr const char* kSegmentID = "PAT";
    ElementText PAT01, PAT04, PAT05, PAT06, PAT07, PAT08, PAT09;
    static constexpr Element<segPAT> kElements[] = {
        {"PAT01", &segPAT::PAT01, "ID", 2, 2},   // Individual Relationship Code
        {"PAT04", &segPAT::PAT04, "ID", 1, 1},   // Student Status Code
        {"PAT05", &segPAT::PAT05, "ID", 2, 3},   // Date Time Period Format Qualifier
        {"PAT06", &segPAT::PAT06, "AN", 1, 35},  // Date Time Period (death date)
        {"PAT07", &segPAT::PAT07, "ID", 2, 2},   // Unit or Basis for Measurement Code
        {"PAT08", &segPAT::PAT08, "R", 1, 10},   // Weight
        {"PAT09", &segPAT::PAT09, "ID", 1, 1},   // Pregnancy Indicator
    };

    void prcPAT_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
