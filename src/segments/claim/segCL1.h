#pragma once
// CL1: institutional claim codes: admission type and source, patient status
// and nursing home residential status.
#include "segments/segment.h"

namespace velmora {

class segCL1 : public SegmentOf<segCL1> {
public:
    static constexpr const char* kSegmentID = "CL1";
    ElementText CL101, CL102, CL103, CL104;
    static constexpr Element<segCL1> kElements[] = {
        {"CL101", &segCL1::CL101, "ID", 1, 1},  // Admission Type Code
        {"CL102", &segCL1::CL102, "ID", 1, 1},  // Admission Source Code
        {"CL103", &segCL1::CL103, "ID", 1, 2},  // Patient Status Code
        {"CL104", &segCL1::CL104, "ID", 1, 1},  // Nursing Home Residential Status Code
    };

    void prcCL1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
