#include "segments/envelope/segHL.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

#include "reader/codes_segment.h"
#include "segments/entity/segNM1.h"
#include "validation/position_tables.h"

namespace velmora {

namespace {

// The children a level takes, by set and level code, in the order of the
// guides.
constexpr segHL::Branch kBranches[] = {
    {"270", "20", 'A', "NM1 HL"},
    {"270", "21", 'B', "NM1 HL"},
    {"270", "22", 'C', "TRN NM1 HL"},
    {"270", "23", 'D', "TRN NM1 HL"},
    {"271", "20", 'A', "AAA NM1 HL"},
    {"271", "21", 'B', "NM1 HL"},
    {"271", "22", 'C', "TRN NM1 HL"},
    {"271", "23", 'D', "TRN NM1 HL"},
    {"276", "20", 'A', "NM1 HL"},
    {"276", "21", 'B', "NM1 HL"},
    {"276", "19", 'C', "NM1 HL"},
    {"276", "22", 'D', "DMG NM1 TRN HL"},
    {"276", "23", 'E', "DMG NM1 TRN HL"},
    {"277", "20", 'A', "NM1 HL"},
    {"277", "21", 'B', "NM1 HL"},
    {"277", "19", 'C', "NM1 HL"},
    {"277", "22", 'D', "DMG NM1 TRN HL"},
    {"277", "23", 'E', "DMG NM1 TRN HL"},
    {"278", "20", 'A', "AAA NM1 HL"},
    {"278", "21", 'B', "NM1 HL"},
    {"278", "22", 'C', "TRN AAA DTP HI PWK NM1 HL"},
    {"278", "23", 'D', "TRN AAA DTP HI PWK NM1 HL"},
    {"278", "19", 'E', "MSG NM1 HL"},
    {"278", "SS", 'F', "TRN AAA UM HCR REF DTP HI HSD CRC CL1 CR1 CR2 CR5 CR6 PWK MSG NM1"},
    {"837I", "20", 'A', "PRV CUR NM1 HL"},
    {"837I", "22", 'B', "SBR NM1 CLM HL"},
    {"837I", "23", 'C', "PAT NM1 CLM HL"},
    {"837D", "20", 'A', "PRV CUR NM1 HL"},
    {"837D", "22", 'B', "SBR NM1 CLM HL"},
    {"837D", "23", 'C', "PAT NM1 CLM HL"},
    {"837P", "20", 'A', "PRV CUR NM1 HL"},
    {"837P", "22", 'B', "SBR PAT NM1 CLM HL"},
    {"837P", "23", 'C', "PAT NM1 CLM HL"},
};

// What a level's name loops add to its loop ID: 2000C becomes 2100C in the
// eligibility and claim status sets, 2010C in the services review and claims.
struct NameLoop {
    const char* set;
    long add;
};
constexpr NameLoop kNameLoops[] = {
    {"270", 100}, {"271", 100}, {"276", 100}, {"277", 100}, {"278", 10}, {"837", 10},
};

}  // namespace

segHL::segHL() { registerLevelSlots(); }

void segHL::registerLevelSlots() {
    // the fixed order of the segment texts; the claim status sets list their
    // names before their traces, the other sets after their other children
    if (lkeyTranSetIDCode() == "276" || lkeyTranSetIDCode() == "277")
        registerSlots({&SegmentPRV, &SegmentCUR, &SegmentSBR, &SegmentPAT, &DemographicInfo, &IndividualOrgEntities,
                       &Traces, &RequestValidations, &ServicesReviewInfo, &ServicesReviewOutcome, &AdditionalID,
                       &DateTimes, &HI_Record, &HCServiceDelivery, &ConditionsIndicators, &ClaimCode, &AmbulanceCert,
                       &ChiropracticCert, &OxygenTherapyCert, &HomeHCCert, &Paperworks, &Message, &Claims,
                       &HierarchicalLevels});
    else
        registerSlots({&SegmentPRV, &SegmentCUR, &SegmentSBR, &SegmentPAT, &DemographicInfo, &Traces,
                       &RequestValidations, &ServicesReviewInfo, &ServicesReviewOutcome, &AdditionalID, &DateTimes,
                       &HI_Record, &HCServiceDelivery, &ConditionsIndicators, &ClaimCode, &AmbulanceCert,
                       &ChiropracticCert, &OxygenTherapyCert, &HomeHCCert, &Paperworks, &Message,
                       &IndividualOrgEntities, &Claims, &HierarchicalLevels});
}

std::string segHL::nameLoopID() const {
    for (const auto& n : kNameLoops)
        if (lkeyTranSetIDCode() == n.set) return fncAddSubLoopID(LoopID, n.add);
    return LoopID;
}
segHL::~segHL() = default;

std::span<const segHL::Branch> segHL::branches() { return kBranches; }

std::string segHL::loopSet() const {
    if (lkeyTranSetIDCode() != "837") return lkeyTranSetIDCode();
    std::string_view guide = std::string_view(lkeyTransmissionTypeCode()).substr(0, 10);
    if (guide == "004010X096") return "837I";
    if (guide == "004010X097") return "837D";
    if (guide == "004010X098") return "837P";
    return {};
}

std::string segHL::levelCode() const {
    if (placed_) return placeCode_;
    const std::string set = loopSet();
    const auto listed = [&](std::string_view code) {
        return std::any_of(std::begin(kBranches), std::end(kBranches),
                           [&](const Branch& b) { return set == b.set && code == b.code; });
    };
    if (!HL03.empty() && listed(HL03)) return HL03;
    // a level whose parent is elsewhere is read by its own code only
    if (!HL02.empty() && !parent_) return {};
    // a code the set does not list reads as the code of the level's place:
    // the code that follows its parent's in the set; below the set's last
    // code (a dependent's in a claim), the parent's own
    const std::string parentCode = parent_ ? parent_->levelCode() : std::string();
    bool next = parentCode.empty();
    for (const auto& b : kBranches) {
        if (set != b.set) continue;
        if (next) return b.code;
        next = parentCode == b.code;
    }
    return next ? parentCode : std::string();
}

const segHL::Branch* segHL::branch() const {
    const std::string set = loopSet();
    if (set.empty()) return nullptr;
    const std::string code = levelCode();
    for (const auto& b : kBranches)
        if (set == b.set && code == b.code) return &b;
    return nullptr;
}

void segHL::prcHL_LOOP(ParseContext& ctx, std::string& rec, bool relink) {
    relinking_ = relink;
    if (relink) parseChildren(ctx, rec);
    else parse(ctx, rec);
    relinking_ = false;
}

void segHL::parseChildren(ParseContext& ctx, std::string& rec) {
    if (!present()) return;
    // the code it is read by is fixed as it opens (a level that reads its
    // body on later has no parent at hand), and every level is found by its
    // HL01, whatever its code
    if (!relinking_ && !placed_) {
        placeCode_ = levelCode();
        placed_ = true;
        ctx.levelsByHL01.emplace(HL01, this);
    }
    const Branch* b = branch();
    if (!b) return;
    // (once: a level that reads its body on after a level out of place has its letter)
    if (!relinking_ && LoopID.size() == 4) LoopID += b->letter;
    loopOver(ctx, rec, [&](const std::string& id) { return idListed(b->accepts, id) && takeChild(ctx, rec, id); });
}

Segment* segHL::passedOverElsewhere(ParseContext& ctx) {
    if (relinking_) return nullptr;
    segHL* before = std::exchange(ctx.lastLevelRead, this);
    // (one of the same parent is the sibling before, which loopOver finds itself)
    if (!ctx.insideTransactionSet || !before || before == this || !before->present() || before->tookAnyChild() ||
        before->HL01.empty() || before->HL01 == HL02 || before->HL02 == HL02 || !before->branch())
        return nullptr;
    return before;
}

bool segHL::readsOnAfterItsStart(const std::string& id) const {
    const Branch* b = branch();
    return b && id != "HL" && idListed(b->accepts, id);
}

// The other children take the level's own loop ID (with its letter).
const ChildRule<segHL> segHL::kChildren[] = {
    {"CUR", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.SegmentCUR, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"REF", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.AdditionalID, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"DTP", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeMany(hl.DateTimes, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"HSD", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.HCServiceDelivery, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"PWK", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeMany(hl.Paperworks, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"MSG", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.Message, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"PRV", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.SegmentPRV, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"DMG", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.DemographicInfo, ctx, rec, WithLoopID{hl.LoopID});
     }},
    // The names take the level's loop ID plus 100 or 10 and the level's keys.
    {"NM1", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeMany(hl.IndividualOrgEntities, ctx, rec, hl.childNameKeys("NM1"));
     }},
    {"AAA", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeMany(hl.RequestValidations, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"UM", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.ServicesReviewInfo, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"HCR", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.ServicesReviewOutcome, ctx, rec, WithLoopID{hl.LoopID});
     }},
    // The traces take the level's keys; a claim status trace opens its own
    // loop, the level's loop ID plus 200.
    {"TRN", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         std::string code = hl.levelCode();
         const bool tracking =
             (hl.lkeyTranSetIDCode() == "276" || hl.lkeyTranSetIDCode() == "277") && (code == "22" || code == "23");
         hl.takeMany(hl.Traces, ctx, rec,
                     WithLoopKeys{tracking ? fncAddSubLoopID(hl.LoopID, 200) : hl.LoopID.str(), hl.lkeyTranSetIDCode(),
                                  std::move(code), hl.lkeyTransmissionTypeCode()});
     }},
    {"SBR", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.SegmentSBR, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"PAT", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.SegmentPAT, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"HI", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.HI_Record, ctx, rec, WithLoopID{hl.LoopID}); }},
    // A claim's loop ID carries no level letter; it gets the level's keys.
    {"CLM", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeMany(hl.Claims, ctx, rec,
                     WithLoopKeys{"2300", hl.lkeyTranSetIDCode(), hl.levelCode(), hl.lkeyTransmissionTypeCode()});
     }},
    // Conditions and certifications of a services review (level SS).
    {"CRC", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeMany(hl.ConditionsIndicators, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"CL1", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.ClaimCode, ctx, rec, WithLoopID{hl.LoopID}); }},
    {"CR1", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.AmbulanceCert, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"CR2", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.ChiropracticCert, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"CR5", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) {
         hl.takeOne(hl.OxygenTherapyCert, ctx, rec, WithLoopID{hl.LoopID});
     }},
    {"CR6", nullptr,
     [](segHL& hl, ParseContext& ctx, std::string& rec) { hl.takeOne(hl.HomeHCCert, ctx, rec, WithLoopID{hl.LoopID}); }},
};

bool segHL::takeChild(ParseContext& ctx, std::string& rec, std::string_view id) {
    if (id == "HL") {
        // a child level when it names this level, whatever this level's HL04 says
        if (ctx.field(rec, 2) != HL01) return false;
        if (depth >= kMaxLevelDepth) return false;
        if (ctx.probing) return true;
        auto child = std::make_unique<segHL>();
        child->LoopID = "2000";
        child->depth = depth + 1;
        child->prcSET_LOOPKEY(lkeyTranSetIDCode(), lkeyTransmissionTypeCode());
        child->parent_ = this;
        child->prcHL_LOOP(ctx, rec, false);
        child->parent_ = nullptr;
        segHL& ref = HierarchicalLevels.Add(std::move(child));
        prcAddSegOrdArrayItem("HL", static_cast<uint32_t>(HierarchicalLevels.Count()), &ref);
        return true;
    }
    // a name only the next level's names list, with that level's body after
    // it, is left to that level without its HL
    if (id == "NM1" && startsChildWithoutItsStart(ctx, "HL", rec)) return false;
    return takeByRules(ctx, rec, id, kChildren);
}

void segHL::prcAddParentHLNotFoundError() {
    addFinding(level::Loop, etype::Relationship, severity::Critical, "HL", "Parent HL ID " + HL02 + " Not Found.");
}

void segHL::prcRemoveChildHL(long p) {
    const long before = HierarchicalLevels.Count();
    segHL* gone = &HierarchicalLevels.Item(p);
    order_.eraseIf([&](const OrderItem& i) { return i.child == gone; });
    HierarchicalLevels.Remove(p);
    if (p < before) {
        for (auto& item : order_) {
            if (std::string_view(item.id, 3) == " HL" && item.index > p) --item.index;
        }
    }
    if (HierarchicalLevels.Count() == 0) {
        HL04.clear();
        prcSetRecordStrings();
    }
}

std::string fncLevelStartWithout(const ParseContext& ctx, const std::string& parentHL01, std::string_view code) {
    // the guides number levels 1, 2, 3 ...: the level missing is the one after
    // the last read (none where that number is not one, or is taken)
    std::string number = ctx.lastLevelRead ? nextCount(ctx.lastLevelRead->HL01, 9) : "1";
    if (!number.empty() && ctx.levelsByHL01.count(number)) number.clear();
    const char e = ctx.delims.element;
    // (no HL03 but the one given: the level reads as the code of its place)
    return std::string("HL") + e + number + e + parentHL01 + e + std::string(code);
}

namespace {

// The branch of a level's code in a set (keyed "837P" and so on), or nullptr.
const segHL::Branch* branchOf(std::string_view set, std::string_view code) {
    for (const auto& b : kBranches)
        if (set == b.set && code == b.code) return &b;
    return nullptr;
}

// The branch of the child level a level of code parentCode implies: the
// code after it in the set (the set's first for no parent).
const segHL::Branch* impliedChildOf(std::string_view set, std::string_view parentCode) {
    bool next = parentCode.empty();
    for (const auto& b : kBranches) {
        if (set != b.set) continue;
        if (next) return &b;
        next = parentCode == b.code;
    }
    return nullptr;
}

// The levels a set's guide may leave out, so that the level below them
// stands as their parent's child: a services review's dependent.
constexpr std::pair<std::string_view, std::string_view> kLevelsLeftOut[] = {{"278", "23"}};

// The branch after the implied child where the guide may leave that child out.
const segHL::Branch* childAfterLeftOut(std::string_view set, const segHL::Branch* child) {
    if (!child || std::find(std::begin(kLevelsLeftOut), std::end(kLevelsLeftOut),
                            std::pair<std::string_view, std::string_view>(set, child->code)) ==
                      std::end(kLevelsLeftOut))
        return nullptr;
    return impliedChildOf(set, child->code);
}

}  // namespace

std::string_view fncChildLevelCodeOf(const ParseContext& ctx, std::string_view ownCode, std::string_view id,
                                     std::string_view code) {
    if (id != "NM1" || code.empty()) return {};
    const segHL::Branch* child = impliedChildOf(ctx.setKey, ownCode);
    const segHL::Branch* after = childAfterLeftOut(ctx.setKey, child);
    if (!after || segNM1::levelListsName(ctx.setKey, child->code, code) ||
        !segNM1::levelListsName(ctx.setKey, after->code, code))
        return {};
    return after->code;
}

Segment::BodyTell fncLevelBodyTells(const ParseContext& ctx, std::string_view ownCode, std::string_view id,
                                   std::string_view code) {
    using Tell = Segment::BodyTell;
    const segHL::Branch* child = impliedChildOf(ctx.setKey, ownCode);
    if (!child || id == "HL") return Tell::No;
    const segHL::Branch* own = ownCode.empty() ? nullptr : branchOf(ctx.setKey, ownCode);
    if (!idListed(child->accepts, id)) return Tell::No;
    if (id == "NM1") {
        // a name only the child's names list (or the names of the level that
        // stands in its place where it is left out)
        if (code.empty() || (!segNM1::levelListsName(ctx.setKey, child->code, code) &&
                             fncChildLevelCodeOf(ctx, ownCode, id, code).empty()))
            return Tell::Takes;
        return segNM1::levelListsName(ctx.setKey, ownCode, code) ? Tell::Takes : Tell::ByCode;
    }
    return own && idListed(own->accepts, id) ? Tell::Takes : Tell::ByPlace;
}

Segment::BodyTell fncLevelNameBodyTells(const ParseContext& ctx, std::string_view ownCode, std::string_view id) {
    using Tell = Segment::BodyTell;
    const segHL::Branch* child = impliedChildOf(ctx.setKey, ownCode);
    if (!child || id == "HL" || id == "NM1" || !segNM1::levelNamesTake(ctx.setKey, child->code, id)) return Tell::No;
    // (one this level's names take too, or a name of a claim, an inquiry
    // or a line, or a loop of another kind than a name, tells nothing by
    // its ID; the last answers of the set's tables are kept, as the look
    // asks of the same few IDs again and again)
    struct Asked {
        std::string set, id;
        bool elsewhere = false;
    };
    thread_local std::array<Asked, 8> asked;
    thread_local size_t next = 0;
    const Asked* known = nullptr;
    for (const Asked& a : asked)
        if (!a.set.empty() && a.set == ctx.setKey && a.id == id) known = &a;
    if (!known) {
        const auto rows = positionTable(ctx.tranSet);
        const bool elsewhere =
            segNM1::namesBelowLevelsTake(ctx.setKey, id) ||
            std::any_of(rows.begin(), rows.end(), [&](const PositionEntry& e) {
                return e.segmentID == id && !segNM1::levelNameLoop(ctx.setKey, e.loopKey);
            });
        asked[next] = {ctx.setKey, std::string(id), elsewhere};
        known = &asked[next];
        next = (next + 1) % asked.size();
    }
    return segNM1::levelNamesTake(ctx.setKey, ownCode, id) || known->elsewhere ? Tell::Takes : Tell::ByPlace;
}

namespace {

// The levels a set's guide lets their parent hold once: a services review's.
constexpr std::pair<std::string_view, std::string_view> kLevelsHeldOnce[] = {
    {"278", "20"}, {"278", "21"}, {"278", "22"}, {"278", "23"}};

// The levels whose child level's name says so by its INS01: an eligibility
// subscriber's dependent ("N"; the subscriber's own says "Y").
struct ChildByIns {
    std::string_view set, code, ins01;
};
constexpr ChildByIns kChildByIns[] = {{"270", "22", "N"}, {"271", "22", "N"}};

}  // namespace

bool segHL::childToldStands(ParseContext& ctx, const std::string& rec) const {
    if (!HL04.empty()) return false;
    const std::string code = levelCode();
    const std::pair<std::string_view, std::string_view> kind(ctx.setKey, code);
    if (std::find(std::begin(kLevelsHeldOnce), std::end(kLevelsHeldOnce), kind) != std::end(kLevelsHeldOnce))
        return true;
    const auto byIns = std::find_if(std::begin(kChildByIns), std::end(kChildByIns), [&](const ChildByIns& c) {
        return c.set == ctx.setKey && c.code == code;
    });
    if (byIns == std::end(kChildByIns)) return false;
    // (the INS of the body from rec up to the next level)
    if (ctx.segmentId(rec) == "INS") return fncFieldView(rec, 1, ctx.delims) == byIns->ins01;
    fncLookForBody(ctx);
    const auto ids = ctx.bodyLook.ids();
    const auto codes = ctx.bodyLook.codes();
    for (size_t k = 0; k < ids.size() && ids[k] != "HL" && ids[k] != "SE"; ++k)
        if (ids[k] == "INS") return codes[k] == byIns->ins01;
    return false;
}

Segment::BodyTell segHL::childLevelNameTakes(const ParseContext& ctx, std::string_view id, std::string_view) const {
    return fncLevelNameBodyTells(ctx, levelCode(), id);
}

bool segHL::ownNamesTake(const ParseContext& ctx, std::string_view id) const {
    return segNM1::levelNamesTake(ctx.setKey, levelCode(), id);
}

bool segHL::childLevelListsName(const ParseContext& ctx, std::string_view code) const {
    const Branch* child = impliedChildOf(ctx.setKey, levelCode());
    return child && !code.empty() && segNM1::levelListsName(ctx.setKey, child->code, code);
}

bool segHL::ownBodyTakes(const ParseContext& ctx, std::string_view id, std::string_view code) const {
    const Branch* own = branchOf(ctx.setKey, levelCode());
    if (!own || !idListed(own->accepts, id)) return false;
    if (id != "NM1" || code.empty()) return true;
    // a name of a code it lists and has not yet (a second one is a repeat,
    // as is a second of a level that holds one name of either code)
    if (!segNM1::levelListsName(ctx.setKey, own->code, code)) return false;
    // (a name read without its NM1 is the name of its place's code, as
    // soon as it opens: it joins the names once it has read)
    const auto holds = [&](const segNM1& n) {
        const std::string_view held = n.heldCode();
        return !held.empty() && (held == code || segNM1::oneNameOf(ctx.setKey, own->code, held, code));
    };
    for (const segNM1& n : IndividualOrgEntities)
        if (holds(n)) return false;
    const auto* open = dynamic_cast<const segNM1*>(openRightInside(ctx));
    return !open || !holds(*open);
}

Segment::BodyTell segHL::childWithoutStartTakes(const ParseContext& ctx, std::string_view start, std::string_view id,
                                                std::string_view code) const {
    if (start != "HL") return Segment::childWithoutStartTakes(ctx, start, id, code);
    const BodyTell t = fncLevelBodyTells(ctx, levelCode(), id, code);
    // a name this level lists too, of another code than its one name that
    // it holds already: the child level's
    if (t == BodyTell::Takes && id == "NM1" && !code.empty())
        for (const segNM1& n : IndividualOrgEntities)
            if (n.present() && n.NM101 != code && segNM1::oneNameOf(ctx.setKey, levelCode(), n.NM101, code))
                return BodyTell::ByCode;
    return t;
}

std::string segHL::startTextWithout(const ParseContext& ctx, std::string_view start, std::string_view id,
                                   std::string_view code) const {
    if (start != "HL") return {};
    return fncLevelStartWithout(ctx, HL01, fncChildLevelCodeOf(ctx, levelCode(), id, code));
}

std::string segHL::caption() const {
    return "HL" + std::string("  Hierarchical Level  -  ") + fncHLLevelCodeDesc(HL03);
}

bool prcAttachChildHL(ParseContext& ctx, std::string& rec) {
    // Only an HL segment is ever offered as a child level.
    if (ctx.segmentId(rec) != "HL") return false;
    auto parent = ctx.levelsByHL01.find(ctx.field(rec, 2));
    if (parent == ctx.levelsByHL01.end() || parent->second->depth >= kMaxLevelDepth) return false;
    const uint64_t before = ctx.reader.bytesRead();
    parent->second->prcHL_LOOP(ctx, rec, true);
    return ctx.reader.bytesRead() != before;
}

WithLoopKeys segHL::childNameKeys(std::string_view start) const {
    if (start != "NM1") return {};
    return WithLoopKeys{nameLoopID(), lkeyTranSetIDCode(), levelCode(), lkeyTransmissionTypeCode()};
}

}  // namespace velmora
