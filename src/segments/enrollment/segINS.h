#pragma once
// INS: member level detail. In an 834 it opens the member loop 2000 with
// the member's references, dates, names (2100), disability (2200) and
// health coverages (2300); after a subscriber or dependent name of the
// 270, 271 and 278 it stands alone.
#include "segments/collections.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segDSB.h"
#include "segments/enrollment/segHD.h"
#include "segments/entity/segNM1.h"
#include "segments/segment.h"

namespace velmora {

class segINS : public SegmentOf<segINS> {
public:
    static constexpr const char* kSegmentID = "INS";
    // INS13 to INS16 and the elements after INS17 stay in the text only.
    ElementText INS01, INS02, INS03, INS04, INS05, INS06, INS07, INS08, INS09, INS10, INS11, INS12, INS17;
    static constexpr Element<segINS> kElements[] = {
        {"INS01", &segINS::INS01, "ID", 1, 1},   // Yes/No Condition or Response Code (subscriber)
        {"INS02", &segINS::INS02, "ID", 2, 2},   // Individual Relationship Code
        {"INS03", &segINS::INS03, "ID", 3, 3},   // Maintenance Type Code
        {"INS04", &segINS::INS04, "ID", 2, 3},   // Maintenance Reason Code
        {"INS05", &segINS::INS05, "ID", 1, 1},   // Benefit Status Code
        {"INS06", &segINS::INS06, "ID", 1, 1},   // Medicare Plan Code
        {"INS07", &segINS::INS07, "ID", 1, 2},   // COBRA Qualifying Event Code
        {"INS08", &segINS::INS08, "ID", 2, 2},   // Employment Status Code
        {"INS09", &segINS::INS09, "ID", 1, 1},   // Student Status Code
        {"INS10", &segINS::INS10, "ID", 1, 1},   // Yes/No Condition or Response Code (handicap)
        {"INS11", &segINS::INS11, "ID", 2, 3},   // Date Time Period Format Qualifier
        {"INS12", &segINS::INS12, "AN", 1, 35},  // Date Time Period (date of death)
        {"INS17", &segINS::INS17, "N0", 1, 9},   // Number (birth sequence)
    };

    colREF AdditionalIDs;
    colDTP DateTimes;
    colNM1 IndividualOrgEntities;
    One<segDSB> DisabilityInfo;
    colHD HealthCoverages;

    segINS();
    ~segINS() override;
    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcINS_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return lkeyTranSetIDCode() == "834" ? nodetype::Entity : nodetype::Segment; }

private:
    static const ChildRule<segINS> kChildren[];
    // The loop keys of the name and health coverage loops.
    WithLoopKeys subLoop(long add) const;
};

}  // namespace velmora
