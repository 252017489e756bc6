#pragma once
// A functional group: its transaction sets and its GE.
#include "segments/envelope/segST.h"
#include "segments/collections.h"

namespace velmora {


class segGS : public SegmentOf<segGS> {
public:
    static constexpr const char* kSegmentID = "GS";
    std::string GS01, GS02, GS03, GS04, GS05, GS06, GS07, GS08;
    static constexpr Element<segGS> kElements[] = {
        {"GS01", &segGS::GS01, "ID", 2, 2},  {"GS02", &segGS::GS02, "AN", 2, 15},
        {"GS03", &segGS::GS03, "AN", 2, 15}, {"GS04", &segGS::GS04, "DT", 8, 8},
        {"GS05", &segGS::GS05, "TM", 4, 8},  {"GS06", &segGS::GS06, "N0", 1, 9},
        {"GS07", &segGS::GS07, "ID", 1, 2},  {"GS08", &segGS::GS08, "AN", 1, 12},
    };

    colST TransactionSets;
    One<segGE> SegmentGE;

    segGS();
    ~segGS() override;
    void prcGS_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }
    // Whether a group's loop takes a segment of this ID.
    static bool takesID(std::string_view id);

protected:
    void checkPosition(ParseContext&) override {}
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::Group; }
    void details(std::vector<DetailRow>& rows) const override;

private:
    static const ChildRule<segGS> kChildren[];
    friend class SegmentOf<segGS>;
};

}  // namespace velmora
