#pragma once
// DTP: date or time or period, shown readable by its format qualifier.
#include "segments/segment.h"

namespace velmora {

class segDTP : public SegmentOf<segDTP> {
public:
    static constexpr const char* kSegmentID = "DTP";
    ElementText DTP01, DTP02, DTP03;
    static constexpr Element<segDTP> kElements[] = {
        {"DTP01", &segDTP::DTP01, "ID", 3, 3},   // Date/Time Qualifier
        {"DTP02", &segDTP::DTP02, "ID", 2, 3},   // Date Time Period Format Qualifier
        {"DTP03", &segDTP::DTP03, "AN", 1, 35},  // Date Time Period (free text, whatever DTP02 says)
    };
    void prcDTP_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    // a date whose qualifier another loop of the set lists, and this one does not
    bool declines(ParseContext& ctx, const std::string& rec) override { return codePlacesElsewhere(ctx, rec); }
};

}  // namespace velmora
