#include "segments/envelope/segGS.h"

#include "reader/codes_segment.h"

namespace velmora {

const ChildRule<segGS> segGS::kChildren[] = {
    {"ST", nullptr,
     [](segGS& gs, ParseContext& ctx, std::string& rec) {
         // GS08 goes with each set: an 837 without REF*87 takes its guide from it
         WithLoopKeys keys{"H_TS", "", "", gs.GS08};
         if (ctx.readSet) {
             // the set is parsed elsewhere: it only takes its place here
             gs.takeMany(gs.TransactionSets, rec, std::move(keys),
                         [&](segST& set, std::string& r) { ctx.readSet(gs, set, r); });
             return;
         }
         segST& set = gs.takeMany(gs.TransactionSets, ctx, rec, std::move(keys));
         if (ctx.setRead) ctx.setRead(gs, set);
     }},
    {"GE", nullptr,
     [](segGS& gs, ParseContext& ctx, std::string& rec) {
         ctx.betweenSets = false;
         segGE& ge = gs.takeOne(gs.SegmentGE, ctx, rec, WithLoopID{gs.LoopID}, true);
         if (ge.GE02 != gs.GS06)
             ctx.notify().message("Group Control Numbers do not match. GS06=" + gs.GS06 + "  GE02=" + ge.GE02,
                                  "GS_LOOP Error");
     }},
};

segGS::segGS() { registerSlots({&TransactionSets, &SegmentGE}); }
segGS::~segGS() = default;

bool segGS::takesID(std::string_view id) { return hasRuleFor<segGS>(kChildren, id); }

long segGS::letGoOfSet(const segST& set, long position, size_t orderAt, Segment& holder) {
    // where the road noted them, else wherever they stand
    auto held = [&](long p) { return p >= 1 && p <= TransactionSets.Count() && TransactionSets.pointerAt(p).get() == &set; };
    if (!held(position))
        for (position = TransactionSets.Count(); position >= 1 && !held(position); --position) {
        }
    if (position < 1) return 0;
    if (orderAt >= order_.size() || order_[orderAt].child != &set)
        for (orderAt = order_.size(); orderAt-- > 0 && order_[orderAt].child != &set;) {
        }
    if (orderAt >= order_.size()) return 0;  // (kept: nothing may name it once it is gone)
    order_[orderAt].child = &holder;
    const std::unique_ptr<segST> gone = TransactionSets.takeOut(position);
    return gone->fncRecordCount();
}

void segGS::parseChildren(ParseContext& ctx, std::string& rec) {
    // what stands ahead of the first ST is kept with its finding, as what
    // stands between two sets
    ctx.betweenSets = true;
    // a GS written twice over is a repeat, not an empty group ahead of this one
    keepRepeatOfItsStart(ctx, rec);
    takeChildren(ctx, rec, kChildren);
    // what follows the group is outside every set
    ctx.betweenSets = false;
}

std::string segGS::caption() const { return "GS  " + fncFunctionalIDCodeDesc(GS01, "NAME"); }

void segGS::details(std::vector<DetailRow>& rows) const {
    rows.push_back({"_GS02", "Sender Code = " + GS02});
    rows.push_back({"_GS03", "Receiver Code = " + GS03});
    rows.push_back({"_GS04/05", "Date/Time = " + fncFormatDateText(GS04) + "  " + fncFormatTimeText(GS05)});
    rows.push_back({"_GS06", "Control Nbr = " + GS06});
}

}  // namespace velmora
