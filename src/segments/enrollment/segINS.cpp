#include "segments/enrollment/segINS.h"

#include "reader/codes_segment.h"

namespace velmora {

namespace {

// Only the 834 member loop takes children; it has no hierarchical levels.
bool inMemberLoop(const segINS& ins) { return ins.lkeyTranSetIDCode() == "834" && ins.lkeyHierarchLevelCode() == "XX"; }

// The word for INS01: subscriber or dependent.
struct MemberWord {
    const char* code;
    const char* word;
};
constexpr MemberWord kMemberWords[] = {{"Y", "Subscriber "}, {"N", "Dependent "}};

}  // namespace

// The references and dates keep the member's loop ID; the names add 100,
// the disability 200 and the coverages 300.
const ChildRule<segINS> segINS::kChildren[] = {
    {"REF", &inMemberLoop,
     [](segINS& m, ParseContext& ctx, std::string& rec) {
         m.takeMany(m.AdditionalIDs, ctx, rec, WithLoopID{m.LoopID});
     }},
    {"DTP", &inMemberLoop,
     [](segINS& m, ParseContext& ctx, std::string& rec) { m.takeMany(m.DateTimes, ctx, rec, WithLoopID{m.LoopID}); }},
    {"NM1", &inMemberLoop,
     [](segINS& m, ParseContext& ctx, std::string& rec) {
         m.takeMany(m.IndividualOrgEntities, ctx, rec, m.childNameKeys("NM1"));
     }},
    {"DSB", &inMemberLoop,
     [](segINS& m, ParseContext& ctx, std::string& rec) {
         m.takeOne(m.DisabilityInfo, ctx, rec, WithLoopID{fncAddSubLoopID(m.LoopID, 200)});
     }},
    {"HD", &inMemberLoop,
     [](segINS& m, ParseContext& ctx, std::string& rec) { m.takeMany(m.HealthCoverages, ctx, rec, m.subLoop(300)); }},
};

segINS::segINS() {
    // the fixed order of the segment texts
    registerSlots({&AdditionalIDs, &DateTimes, &IndividualOrgEntities, &DisabilityInfo, &HealthCoverages});
}
segINS::~segINS() = default;

WithLoopKeys segINS::subLoop(long add) const {
    return WithLoopKeys{fncAddSubLoopID(LoopID, add), lkeyTranSetIDCode(), lkeyHierarchLevelCode(), "", ownText(), "", ""};
}

void segINS::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segINS::caption() const {
    std::string c = "INS  ";
    for (const auto& w : kMemberWords)
        if (INS01 == w.code) c += w.word;
    c += "(" + fncRelationshipCodeDesc(INS02) + ")  Action: " + fncMaintenanceTypeCodeDesc(INS03);
    if (!INS04.empty()) c += "  Reason: " + fncMaintenanceReasonCodeDesc(INS04);
    c += "  BnfStatus: " + fncBenefitStatusCodeDesc(INS05);
    return c;
}

WithLoopKeys segINS::childNameKeys(std::string_view start) const {
    if (start != "NM1") return {};
    return subLoop(100);
}

}  // namespace velmora
