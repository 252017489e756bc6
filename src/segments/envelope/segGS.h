#pragma once
// A functional group: its transaction sets and its GE.
#include "segments/envelope/segST.h"
#include "segments/collections.h"

namespace velmora {


class segGS : public SegmentOf<segGS> {
public:
    static constexpr const char* kSegmentID = "GS";
    ElementText GS01, GS02, GS03, GS04, GS05, GS06, GS07, GS08;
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
    // Lets go of a set that a road has finished (described into a block of
    // nodes and released): the group still counts it, and its item in the
    // group's order names `holder` instead, which keeps the block the set's
    // nodes went into. position and orderAt say where the set stands in
    // TransactionSets and in the order, as the road noted them. Answers the
    // segments the set still held.
    long letGoOfSet(const segST& set, long position, size_t orderAt, Segment& holder);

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

// What a group's order names in the place of the sets it let go of once
// they were finished (see letGoOfSet): the block of nodes they went into,
// which the group's walk puts in at the first of them. From then on a set
// costs its nodes and its place in the group, not its objects.
class FinishedSets final : public Segment {
public:
    explicit FinishedSets(std::shared_ptr<AheadBlock> block) : block_(std::move(block)) {}
    std::string_view SegmentID() const override { return "ST"; }

protected:
    void loadFields(const RecordView&) override {}
    void checkFields(ParseContext&) override {}
    std::vector<std::pair<int, std::string_view>> modelledElements() override { return {}; }
    std::string caption() const override { return {}; }
    std::shared_ptr<AheadBlock>* aheadSlot() override { return &block_; }

private:
    std::shared_ptr<AheadBlock> block_;
};

}  // namespace velmora
