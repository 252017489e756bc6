#include "segments/payment/segENT.h"

#include <algorithm>

#include "reader/codes_segment.h"
#include "validation/position_tables.h"

namespace velmora {

namespace {

constexpr segENT::Branch kBranches[] = {
    {"2L", 'A', "RMR"},      // organization summary remittance
    {"2J", 'B', "NM1 RMR"},  // individual remittance
};

}  // namespace

// The name loop gets the entity code in the place of its level code.
const ChildRule<segENT> segENT::kChildren[] = {
    {"NM1", nullptr,
     [](segENT& e, ParseContext& ctx, std::string& rec) {
         e.takeMany(e.IndividualOrgEntities, ctx, rec, e.childNameKeys("NM1"));
     }},
    {"RMR", nullptr,
     [](segENT& e, ParseContext& ctx, std::string& rec) {
         const std::string loopId = fncAddSubLoopID(e.LoopID, 300);
         e.takeMany(e.RemittanceAdvices, ctx, rec, [&](segRMR& rmr) {
             rmr.LoopID = loopId;
             rmr.prcSET_LOOPKEY(e.lkeyTranSetIDCode(), e.ENT02);
         });
     }},
};

segENT::segENT() {
    // the fixed order of the segment texts: every name before every remittance detail
    registerSlots({&IndividualOrgEntities, &RemittanceAdvices});
}
segENT::~segENT() = default;

std::span<const segENT::Branch> segENT::branches() { return kBranches; }

const segENT::Branch* segENT::branch() const {
    if (lkeyTranSetIDCode() != "820") return nullptr;
    for (const auto& b : kBranches)
        if (ENT02 == b.code) return &b;
    return nullptr;
}

const segENT::Branch* segENT::branchWithout(const segENT* last, std::string_view id) {
    if (last) {
        const Branch* own = last->branch();
        return own && own + 1 != std::end(kBranches) ? own + 1 : own;
    }
    // (the first: of the first code whose entity takes the segment, a name
    // only an individual's lists, else of the set's first code)
    const Branch* first =
        std::find_if(std::begin(kBranches), std::end(kBranches), [&](const Branch& b) { return idListed(b.children, id); });
    return first == std::end(kBranches) ? &kBranches[0] : first;
}

std::string segENT::startWithout(const segENT* last, const Delimiters& d, std::string_view id) {
    const std::string number = last ? nextCount(last->ENT01, 6) : "1";
    const Branch* next = branchWithout(last, id);
    std::string text = std::string("ENT") + d.element + number + d.element;
    if (next) text += next->code;
    return text;
}

bool segENT::ownBodyTakes(const ParseContext& ctx, std::string_view id, std::string_view) const {
    const Branch* b = branch();
    if (!b || !idListed(b->children, id)) return false;
    // going on: not behind a child it has taken, or has open (a name after
    // a remittance)
    const int16_t place = findPosNbr(ctx.tranSet, LoopID, id);
    auto after = [&](const Segment* child) {
        return child && child->present() && findPosNbr(ctx.tranSet, LoopID, child->SegmentID()) > place;
    };
    const auto items = orderItems();
    if (std::any_of(items.begin(), items.end(), [&](const OrderItem& item) { return after(item.child); })) return false;
    return !after(openRightInside(ctx));
}

void segENT::parseChildren(ParseContext& ctx, std::string& rec) {
    const Branch* b = branch();
    if (!b) return;
    // the ENT's own order check has run under "2000"; its node and its
    // children carry the loop with its letter
    LoopID += b->letter;
    loopOver(ctx, rec, [&](const std::string& id) {
        return idListed(b->children, id) && takeByRules(ctx, rec, id, kChildren);
    });
}

std::string segENT::caption() const {
    return "ENT  Entity Header (" + ENT01 + " - " + fncEntityIDCodeDesc(ENT02) + ")";
}

WithLoopKeys segENT::childNameKeys(std::string_view start) const {
    if (start != "NM1") return {};
    return WithLoopKeys{fncAddSubLoopID(LoopID, 100), lkeyTranSetIDCode(), ENT02};
}

}  // namespace velmora
