#pragma once
// MEA: a test result of a professional service line: the kind of
// measurement, what was measured and the value.
#include "segments/segment.h"

namespace velmora {

class segMEA : public SegmentOf<segMEA> {
public:
    static constexpr const char* kSegmentID = "MEA";
    ElementText MEA01, MEA02, MEA03;
    static constexpr Element<segMEA> kElements[] = {
        {"MEA01", &segMEA::MEA01, "ID", 2, 2},  // Measurement Reference ID Code
        {"MEA02", &segMEA::MEA02, "ID", 1, 3},  // Measurement Qualifier
        {"MEA03", &segMEA::MEA03, "R", 1, 20},  // Measurement Value
    };

    void prcMEA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
