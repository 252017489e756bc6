#pragma once
// PRV: the role of a provider and an identifier that qualifies it.
#include "segments/segment.h"

namespace velmora {

class segPRV : public SegmentOf<segPRV> {
public:
    static constexpr const char* kSegmentID = "PRV";
    ElementText PRV01, PRV02, PRV03;
    static constexpr Element<segPRV> kElements[] = {
        {"PRV01", &segPRV::PRV01, "ID", 1, 3},   // Provider Code
        {"PRV02", &segPRV::PRV02, "ID", 2, 3},   // Reference Identification Qualifier
        {"PRV03", &segPRV::PRV03, "AN", 1, 30},  // Reference Identification
    };
    void prcPRV_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    // a provider code another name of the set lists, and this name does not
    bool declines(ParseContext& ctx, const std::string& rec) override { return codePlacesElsewhere(ctx, rec); }
};

}  // namespace velmora
