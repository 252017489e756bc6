#pragma once
// DTM: date/time reference of the 820 and 835. DTM03 and DTM04 (time and
// time code) are not modelled; they stay in the text as read.
#include "segments/segment.h"

namespace velmora {

class segDTM : public SegmentOf<segDTM> {
public:
    static constexpr const char* kSegmentID = "DTM";
    ElementText DTM01, DTM02, DTM05, DTM06;
    static constexpr Element<segDTM> kElements[] = {
        {"DTM01", &segDTM::DTM01, "ID", 3, 3},   // Date/Time Qualifier
        {"DTM02", &segDTM::DTM02, "DT", 8, 8},   // Date
        {"DTM05", &segDTM::DTM05, "ID", 2, 3},   // Date Time Period Format Qualifier
        {"DTM06", &segDTM::DTM06, "AN", 1, 35},  // Date Time Period
    };
    void prcDTM_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    // a date whose qualifier another loop of the set lists, and this one does not
    bool declines(ParseContext& ctx, const std::string& rec) override { return codePlacesElsewhere(ctx, rec); }
};

}  // namespace velmora
