#pragma once
// One transaction set, from its ST to its SE: the header loop of its set
// takes the header segments and the top-level loops.
#include "segments/ack/segAK1.h"
#include "segments/common/segCUR.h"
#include "segments/common/segDTM.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/entity/segN1.h"
#include "segments/entity/segNM1.h"
#include "segments/enrollment/segINS.h"
#include "segments/envelope/headers.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/trailers.h"
#include "segments/inquiry/segTRN.h"
#include "segments/payment/segENT.h"
#include "segments/remittance/segLX_835.h"
#include "segments/remittance/segPLB.h"
#include "segments/collections.h"

namespace velmora {


class segST : public SegmentOf<segST> {
public:
    static constexpr const char* kSegmentID = "ST";
    ElementText ST01, ST02;
    std::string TransmissionTypeCode;
    static constexpr Element<segST> kElements[] = {
        {"ST01", &segST::ST01, "ID", 3, 3},
        {"ST02", &segST::ST02, "AN", 4, 9},
    };

    colHL HierarchicalLevels;
    colREF AdditionalIDs;
    colNM1 IndividualOrgEntities;  // the 837 header names (1000A, 1000B)
    colDTP DateTimes;
    colDTM DateTimeRefs;
    colN1 Names;                   // the 820, 834 and 835 header parties (1000A...)
    colINS MemberLevelDetails;     // the 834 member loops (2000)
    colENT Entities;               // the 820 entity loops (2000A, 2000B)
    colLX_835 LXLoops;             // the 835 header number loops (2000)
    colPLB ProviderLevelAdjusts;   // the 835 provider level adjustments (summary)
    One<segBHT> SegmentBHT;
    One<segBGN> SegmentBGN;
    One<segBPR> SegmentBPR;
    One<segCUR> SegmentCUR;
    One<segTRN> Trace;             // the 820 and 835 trace
    One<segSE> SegmentSE;
    One<segAK1> AckGrpResponse;    // the 997 functional group response

    segST();
    ~segST() override;

    void prcST_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // The segments of the set: counted when asked, or the count a road made
    // once when it read the set and keeps while it finishes it (-1: none).
    long segmentCount() const { return counted_ >= 0 ? counted_ : fncRecordCount(); }
    void keepSegmentCount(long counted) { counted_ = counted; }

    // A header loop: the IDs its set accepts, in the guide's order.
    struct HeaderLoop {
        const char* set;
        const char* accepts;
    };
    static std::span<const HeaderLoop> headerLoops();

protected:
    void checkPosition(ParseContext& ctx) override;
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    // The entity open innermost, else the last the set has read.
    const segENT* lastEntity(const ParseContext& ctx) const;
    // A top level without its HL stands for the number the numbering skips;
    // an entity without its ENT for the next number, of the code after the
    // last entity's.
    std::string startTextWithout(const ParseContext& ctx, std::string_view start, std::string_view id,
                                 std::string_view code) const override;
    BodyTell childWithoutStartTakes(const ParseContext& ctx, std::string_view start, std::string_view id,
                                    std::string_view code) const override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::TransactionSet; }
    void details(std::vector<DetailRow>& rows) const override;
    std::string ownErrorDescription() const override;
    std::shared_ptr<AheadBlock>* aheadSlot() override { return &ahead_; }
    bool keepsWaitingFindings(Segment& waiting) override {
        waiting_.push_back(&waiting);
        return true;
    }
    void beforeDescribe() override;

private:
    std::shared_ptr<AheadBlock> ahead_;
    std::vector<Segment*> waiting_;  // segments of the set that take findings as it is described
    long counted_ = -1;  // the set's nodes, when it was described as soon as it was read
    // How each header child is taken; which IDs a set accepts is its header loop's.
    static const ChildRule<segST> kChildren[];
    bool takeChild(ParseContext& ctx, std::string& rec, std::string_view id);
    // Whether a 997's response or trailer read here opens its AK1 without
    // its start (true for any other segment).
    bool opensAckWithoutAK1(const ParseContext& ctx, std::string_view id) const;
    void takeAckWithoutAK1(ParseContext& ctx, std::string& rec);
    void takeLevel(ParseContext& ctx, std::string& rec);
    void takeHeaderName(ParseContext& ctx, std::string& rec);
};

}  // namespace velmora
