#pragma once
// CN1: contract information of a claim or of a service line.
#include "segments/segment.h"

namespace velmora {

class segCN1 : public SegmentOf<segCN1> {
public:
    static constexpr const char* kSegmentID = "CN1";
    ElementText CN101, CN102, CN103, CN104, CN105, CN106;
    static constexpr Element<segCN1> kElements[] = {
        {"CN101", &segCN1::CN101, "ID", 2, 2},   // Contract Type Code
        {"CN102", &segCN1::CN102, "R", 1, 18},   // Monetary Amount
        {"CN103", &segCN1::CN103, "R", 1, 6},    // Percent
        {"CN104", &segCN1::CN104, "AN", 1, 30},  // Reference Identification
        {"CN105", &segCN1::CN105, "R", 1, 6},    // Terms Discount Percent
        {"CN106", &segCN1::CN106, "AN", 1, 30},  // Version Identifier
    };

    void prcCN1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
