#pragma once
// AAA: request validation, whether a request was valid, why it was rejected
// and what the sender should do next. AAA02 is not modelled.
#include "segments/segment.h"

namespace velmora {

class segAAA : public SegmentOf<segAAA> {
public:
    static constexpr const char* kSegmentID = "AAA";
    ElementText AAA01, AAA03, AAA04;
    static constexpr Element<segAAA> kElements[] = {
        {"AAA01", &segAAA::AAA01, "ID", 1, 1},  // Yes/No Condition or Response Code
        {"AAA03", &segAAA::AAA03, "ID", 2, 2},  // Reject Reason Code
        {"AAA04", &segAAA::AAA04, "ID", 1, 1},  // Follow-up Action Code
    };
    void prcAAA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
