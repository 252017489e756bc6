#include "segments/envelope/segST.h"

#include <algorithm>
#include <utility>

#include "reader/codes_segment.h"
#include "segments/claim/claim_guide.h"
#include "validation/code_places.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"

namespace velmora {

namespace {

// The segments each set's header loop takes.
constexpr segST::HeaderLoop kHeaderLoops[] = {
    {"270", "BHT HL SE"},
    {"271", "BHT HL SE"},
    {"276", "BHT HL SE"},
    {"277", "BHT HL SE"},
    {"278", "BHT HL SE"},
    {"820", "BPR TRN CUR REF DTM N1 ENT SE"},
    {"834", "BGN REF DTP N1 INS SE"},
    {"835", "BPR TRN CUR REF DTM N1 LX PLB SE"},
    {"837", "BHT REF NM1 HL SE"},
    {"997", "AK1 AK2 AK9 SE"},
};

const segST::HeaderLoop* loopOf(std::string_view set) {
    for (const auto& l : kHeaderLoops)
        if (set == l.set) return &l;
    return nullptr;
}

}  // namespace

segST::segST() {
    // the fixed order of the segment texts
    registerSlots({&SegmentBHT, &SegmentBGN, &SegmentBPR, &Trace, &SegmentCUR, &AdditionalIDs, &IndividualOrgEntities,
                   &DateTimes, &DateTimeRefs, &Names, &Entities, &LXLoops, &MemberLevelDetails, &HierarchicalLevels,
                   &AckGrpResponse, &ProviderLevelAdjusts, &SegmentSE});
}
segST::~segST() = default;

void segST::beforeDescribe() {
    for (Segment* s : std::exchange(waiting_, {})) takeWaitingFindings(*s);
}

std::span<const segST::HeaderLoop> segST::headerLoops() { return kHeaderLoops; }

void segST::checkPosition(ParseContext& ctx) {
    // the ST starts the order memory of a new transaction set
    checkSegmentOrder(ctx, LoopID, "ST", ST01, true, HIPAAErrors);
}

void segST::parseChildren(ParseContext& ctx, std::string& rec) {
    const HeaderLoop* loop = loopOf(ST01);
    if (!loop) return;
    // An 837 is read by the guide of its REF*87 once that is read; before it,
    // and without one, by the group's GS08 or else as professional.
    if (ST01 == "837") TransmissionTypeCode = fncClaimGuideWithoutRef87(lkeyTransmissionTypeCode());
    // the set is open until its SE; a segment no loop of it takes is kept
    // where it stands (see loopOver)
    ctx.insideTransactionSet = true;
    ctx.betweenSets = false;
    ctx.outOfPlace.clear();
    ctx.levelsByHL01.clear();
    ctx.lastLevelRead = nullptr;
    ctx.tranSet = ST01;
    ctx.setKey = fncGuideSetKey(ST01, TransmissionTypeCode);
    // an ST written twice over is a repeat: the set keeps it and reads on
    // (the next ST would start a set, leaving this one empty)
    keepRepeatOfItsStart(ctx, rec);
    // after the SE the set takes nothing: what stands before the next ST or
    // GE is kept by the group with its finding
    loopOver(ctx, rec, [&](const std::string& id) {
        return !ctx.betweenSets && idListed(loop->accepts, id) && opensAckWithoutAK1(ctx, id) &&
               takeChild(ctx, rec, id);
    });
    ctx.insideTransactionSet = false;
    ctx.outOfPlace.clear();
    ctx.levelsByHL01.clear();
    ctx.lastLevelRead = nullptr;
    ctx.tranSet.clear();
    ctx.setKey.clear();
}

const ChildRule<segST> segST::kChildren[] = {
    {"BHT", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         segBHT& bht = st.takeOne(st.SegmentBHT, ctx, rec, WithLoopID{st.LoopID});
         if (st.ST01 == "278") st.TransmissionTypeCode = bht.BHT02;
     }},
    {"BGN", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) { st.takeOne(st.SegmentBGN, ctx, rec, WithLoopID{st.LoopID}); }},
    {"BPR", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) { st.takeOne(st.SegmentBPR, ctx, rec, WithLoopID{st.LoopID}); }},
    {"TRN", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeOne(st.Trace, ctx, rec, WithLoopKeys{st.LoopID, st.ST01});
     }},
    {"CUR", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) { st.takeOne(st.SegmentCUR, ctx, rec, WithLoopID{st.LoopID}); }},
    {"REF", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         segREF& ref = st.takeMany(st.AdditionalIDs, ctx, rec, WithLoopID{st.LoopID});
         // an 837's guide; a later REF*87 holds for the children after it. A
         // REF02 that names no claim guide leaves the guide the set is read by.
         if (st.ST01 == "837" && ref.REF01 == "87" && fncClaimGuideLetter(ref.REF02)) {
             st.TransmissionTypeCode = ref.REF02;
             ctx.setKey = fncGuideSetKey(st.ST01, st.TransmissionTypeCode);
         }
     }},
    {"DTP", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) { st.takeMany(st.DateTimes, ctx, rec, WithLoopID{st.LoopID}); }},
    {"DTM", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeMany(st.DateTimeRefs, ctx, rec, WithLoopID{st.LoopID});
     }},
    {"NM1", nullptr, [](segST& st, ParseContext& ctx, std::string& rec) { st.takeHeaderName(ctx, rec); }},
    {"N1", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeMany(st.Names, ctx, rec, st.childNameKeys("N1"));
     }},
    {"ENT", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeMany(st.Entities, ctx, rec, WithLoopKeys{"2000", st.ST01});
     }},
    {"HL", nullptr, [](segST& st, ParseContext& ctx, std::string& rec) { st.takeLevel(ctx, rec); }},
    {"AK1", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeOne(st.AckGrpResponse, ctx, rec, WithLoopID{st.LoopID});
     }},
    // (a 997's responses or trailer without their AK1: the AK1 loop opens
    // where its body begins, its absence one finding of the set's)
    {"AK2", nullptr, [](segST& st, ParseContext& ctx, std::string& rec) { st.takeAckWithoutAK1(ctx, rec); }},
    {"AK9", nullptr, [](segST& st, ParseContext& ctx, std::string& rec) { st.takeAckWithoutAK1(ctx, rec); }},
    {"INS", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeMany(st.MemberLevelDetails, ctx, rec, WithLoopKeys{"2000", st.ST01, "XX"});
     }},
    {"LX", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeMany(st.LXLoops, ctx, rec, WithLoopKeys{"2000", st.ST01});
     }},
    {"PLB", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         st.takeMany(st.ProviderLevelAdjusts, ctx, rec, WithLoopID{"S_TS"});
     }},
    {"SE", nullptr,
     [](segST& st, ParseContext& ctx, std::string& rec) {
         const bool summary = st.ST01 == "820" || st.ST01 == "835";
         st.takeOne(st.SegmentSE, ctx, rec, WithLoopID{summary ? "S_TS" : st.LoopID}, true);
         ctx.insideTransactionSet = false;
         ctx.betweenSets = true;
     }},
};

bool segST::takeChild(ParseContext& ctx, std::string& rec, std::string_view id) {
    return takeByRules(ctx, rec, id, kChildren);
}

bool segST::opensAckWithoutAK1(const ParseContext& ctx, std::string_view id) const {
    if (id != "AK2" && id != "AK9") return true;
    // (once an AK1 is read, what its loop left is out of place here; so is a
    // response written ahead of the AK1 that follows it, looked for a few
    // thousand segments ahead at most)
    if (AckGrpResponse.occurrences() > 0) return false;
    bool ak1Follows = false;
    ctx.reader.visitSegmentIds(4096, [&](const std::string& next, const std::string&, std::string_view) {
        ak1Follows = next == "AK1";
        return !ak1Follows && next != "SE" && next != "ST" && next != "GE";
    });
    return !ak1Follows;
}

void segST::takeAckWithoutAK1(ParseContext& ctx, std::string& rec) {
    takeOneWithoutItsStart(AckGrpResponse, ctx, rec, WithLoopID{LoopID});
}

void segST::takeLevel(ParseContext& ctx, std::string& rec) {
    auto newTop = [&]() -> segHL& {
        auto level = std::make_unique<segHL>();
        level->LoopID = "2000";
        level->prcSET_LOOPKEY(ST01, TransmissionTypeCode);
        level->prcHL_LOOP(ctx, rec, false);
        segHL& ref = HierarchicalLevels.Add(std::move(level));
        prcAddSegOrdArrayItem("HL", static_cast<uint32_t>(HierarchicalLevels.Count()), &ref);
        return ref;
    };
    if (ctx.field(rec, 2).empty()) {
        newTop();
        return;
    }
    if (prcAttachChildHL(ctx, rec)) return;
    segHL& orphan = newTop();
    if (ctx.settings.ValidateTranSet == 1) orphan.prcAddParentHLNotFoundError();
}

void segST::takeHeaderName(ParseContext& ctx, std::string& rec) {
    // The name loop checks its NM1 within its own loop; its place among the
    // header segments is checked here, and the header NM1 stays the last
    // segment of the header in the order memory for the segments after it.
    const bool check = ctx.settings.ValidateSyntax == 1;
    colHIPAAErrors headerPlace;
    if (check) checkSegmentOrder(ctx, LoopID, "NM1", "", false, headerPlace);
    segNM1& nm1 = takeMany(IndividualOrgEntities, ctx, rec, childNameKeys("NM1"));
    if (!check || ctx.declined) return;
    for (long i = 1; i <= headerPlace.Count(); ++i) nm1.HIPAAErrors.Add(headerPlace.pointerAt(i));
    colHIPAAErrors again;
    checkSegmentOrder(ctx, LoopID, "NM1", "", false, again);
}

std::string segST::startTextWithout(const ParseContext& ctx, std::string_view start, std::string_view id,
                                   std::string_view code) const {
    if (start == "HL") return fncLevelStartWithout(ctx, {}, fncChildLevelCodeOf(ctx, {}, id, code));
    if (start != "ENT") return {};
    return segENT::startWithout(lastEntity(ctx), ctx.delims, id);
}

const segENT* segST::lastEntity(const ParseContext& ctx) const {
    // one still open is not among those read yet
    for (auto l = ctx.openLoops.rbegin(); l != ctx.openLoops.rend(); ++l)
        if (l->loop && l->loop->SegmentID() == segENT::kSegmentID)
            if (const auto* open = dynamic_cast<const segENT*>(l->loop)) return open;
    return Entities.empty() ? nullptr : &Entities.Item(Entities.Count());
}

Segment::BodyTell segST::childWithoutStartTakes(const ParseContext& ctx, std::string_view start, std::string_view id,
                                                std::string_view code) const {
    if (start == "HL") return fncLevelBodyTells(ctx, {}, id, code);
    if (start == "NM1" || start == "N1") return Segment::childWithoutStartTakes(ctx, start, id, code);
    if (start != "ENT") return oneKindBodyTells(ctx, start, id, code);
    // the entity the numbering implies: what its branch takes, or the loops
    // its children open take; a name (which only an entity's branch takes, by
    // its code) telling it by itself
    const segENT::Branch* next = segENT::branchWithout(lastEntity(ctx), id);
    const std::string_view entity = next ? std::string_view(next->code) : std::string_view();
    auto childLoopsTake = [&](std::string_view children) {
        for (size_t p = 0; p < children.size();) {
            const size_t e = std::min(children.find(' ', p), children.size());
            for (const auto& opened : fncLoopsOpenedBy(ctx.tranSet, children.substr(p, e - p)))
                if (findPosNbr(ctx.tranSet, opened.first, id) >= 0) return true;
            p = e + 1;
        }
        return false;
    };
    for (const segENT::Branch& b : segENT::branches()) {
        if (entity != b.code) continue;
        if (!idListed(b.children, id) && !childLoopsTake(b.children)) return BodyTell::No;
        if (id == "NM1") return BodyTell::ByCode;
        const HeaderLoop* loop = loopOf(ST01);
        return loop && idListed(loop->accepts, id) ? BodyTell::Takes : BodyTell::ByPlace;
    }
    return BodyTell::No;
}

std::string segST::caption() const {
    // The title is looked up only for a set number that fits; any other shows none.
    std::string title;
    if (!ST01.empty() && ST01.size() <= 5 &&
        ST01.find_first_not_of("0123456789") == std::string::npos) {
        long n = std::stol(ST01);
        if (n <= 32767) title = fncTransactionSetDesc(static_cast<int16_t>(n), SegmentBHT->BHT02, TransmissionTypeCode);
    }
    return "ST" + std::string("  TranSet Header (") + ST01 + " - " + title + ")";
}

void segST::details(std::vector<DetailRow>& rows) const { rows.push_back({"_ST02", "Contol Nbr = " + ST02}); }

std::string segST::ownErrorDescription() const {
    std::string d;
    for (long i = 1; i <= HIPAAErrors.Count(); ++i) {
        if (i > 1) d += "; ";
        d += HIPAAErrors.Item(i).ErrDescription;
    }
    return d;
}

WithLoopKeys segST::childNameKeys(std::string_view start) const {
    if (start == "N1") return WithLoopKeys{"1000", ST01};
    if (start == "NM1") return WithLoopKeys{"1000", ST01, "", TransmissionTypeCode};
    return {};
}

}  // namespace velmora
