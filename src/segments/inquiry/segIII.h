#pragma once
// III: industry code, additional inquiry or benefit information given as a
// code list qualifier and a code (a diagnosis, for instance).
#include "segments/segment.h"

namespace velmora {

class segIII : public SegmentOf<segIII> {
public:
    static constexpr const char* kSegmentID = "III";
    ElementText III01, III02;
    static constexpr Element<segIII> kElements[] = {
        {"III01", &segIII::III01, "ID", 1, 3},   // Code List Qualifier Code
        {"III02", &segIII::III02, "AN", 1, 30},  // Industry Code
    };
    void prcIII_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
