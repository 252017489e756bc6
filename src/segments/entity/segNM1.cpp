#include "segments/entity/segNM1.h"

#include <algorithm>
#include <array>

#include "core/sorted_list.h"
#include "reader/codes_segment.h"
#include "segments/enrollment/segINS.h"
#include "segments/entity/name_place.h"
#include "segments/inquiry/segAAA.h"
#include "segments/inquiry/segEB.h"
#include "segments/inquiry/segEQ.h"
#include "validation/code_places.h"
#include "validation/position_tables.h"

namespace velmora {

namespace {

// The codes NM101 may hold in a benefit related entity loop of the 271.
constexpr const char* kBenefitEntityCodes = "13 1P 2B 36 73 FA GP IL LR P3 P4 P5 PR PRP SEP TTP VN X3";
// The additional patient and service information contacts of a services review response.
constexpr const char* kContactNameCodes = "1P 2B ABG FA PR X3";
// Service location, facility, independent lab, testing laboratory (837 professional).
constexpr const char* kServiceLocationCodes = "77 FA LI TL";

using Branch = segNM1::Branch;

// Where a name stands, by set and guide, and what its loop takes. Within a
// set the rows are tested top to bottom; the first whose level, enclosing
// segments and code match is the branch. A name no row matches takes nothing.
// The names of a level that read no segment of their own, and so have no
// branch: a claim status request's or response's receiver, provider,
// subscriber and dependent. The level lists them all the same; a subscriber
// or dependent holds one name, of any of its codes.
struct LevelNames {
    std::string_view set, level, codes;
    bool one;
};
constexpr LevelNames kNamesWithoutBody[] = {
    {"276", "21", "41", false}, {"276", "19", "1P", false}, {"276", "22", "IL QC", true}, {"276", "23", "QC", true},
    {"277", "21", "41", false}, {"277", "19", "1P", false}, {"277", "22", "IL QC", true}, {"277", "23", "QC", true},
};

constexpr Branch kBranches[] = {
    // eligibility inquiry
    {"270", "20", "* * *", "2B 36 GP P5 PR", '\0', "", nullptr, "2100"},
    {"270", "21", "* * *", "1P 2B 36 80 FA GP P5 PR", '\0', "REF N3 N4 PER PRV", nullptr, "2100"},
    {"270", "22", "* * *", "IL", '\0', "REF N3 N4 PRV DMG INS DTP EQ", nullptr, "2100"},
    {"270", "23", "* * *", "03", '\0', "REF N3 N4 PRV DMG INS DTP EQ", nullptr, "2100"},
    // eligibility response; the level's own names, then the benefit related entities
    {"271", "20", "* * *", "2B 36 GP P5 PR", '\0', "REF PER AAA", nullptr, "2100"},
    {"271", "21", "* * *", "1P 2B 36 80 FA GP P5 PR", '\0', "REF AAA", nullptr, "2100"},
    {"271", "22", "- * *", "IL", '\0', "REF N3 N4 PER AAA DMG INS DTP EB", nullptr, "2100"},
    {"271", "22", "NM1 EB LS", kBenefitEntityCodes, '\0', "N3 N4 PER PRV", nullptr, "2120"},
    {"271", "23", "- * *", "03", '\0', "REF N3 N4 PER AAA DMG INS DTP EB", nullptr, "2100"},
    {"271", "23", "NM1 EB LS", kBenefitEntityCodes, '\0', "N3 N4 PER PRV", nullptr, "2120"},
    // claim status request and response: only the payer of the source level
    {"276", "20", "* * *", "PR", '\0', "PER", nullptr, "2100"},
    {"277", "20", "* * *", "PR", '\0', "PER", nullptr, "2100"},
    // services review: request children, then response children
    {"278", "20", "* * *", "X3", '\0', "", "PER AAA", "2010"},
    {"278", "21", "* * *", "1P FA", '\0', "REF N3 N4 PER PRV", "REF AAA PRV", "2010"},
    {"278", "22", "* * *", "IL", 'A', "REF DMG", "REF AAA DMG", "2010"},
    {"278", "22", "* * *", kContactNameCodes, 'B', "", "N3 N4 PER", "2010"},
    {"278", "23", "* * *", "QC", 'A', "REF DMG INS", "REF AAA DMG INS", "2010"},
    {"278", "23", "* * *", kContactNameCodes, 'B', "", "N3 N4 PER", "2010"},
    {"278", "19", "* * *", "1T FA SJ", '\0', "REF N3 N4 PER PRV", "REF N3 N4 PER AAA PRV", "2010"},
    {"278", "SS", "* * *", kContactNameCodes, '\0', "", "N3 N4 PER", "2010"},
    // enrollment: the member's names under an INS, the providers under an LX
    {"834", "XX", "INS - *", "74 IL", 'A', "PER N3 N4 DMG ICM AMT HLH LUI", nullptr, "2100"},
    {"834", "XX", "INS - *", "70", 'B', "DMG", nullptr, "2100"},
    {"834", "XX", "INS - *", "31", 'C', "N3 N4", nullptr, "2100"},
    {"834", "XX", "INS - *", "ES", 'D', "PER N3 N4", nullptr, "2100"},
    {"834", "XX", "INS - *", "M8", 'E', "PER N3 N4", nullptr, "2100"},
    {"834", "XX", "INS - *", "S3", 'F', "PER N3 N4", nullptr, "2100"},
    {"834", "XX", "INS - *", "E1 EI EXS GD J6 QD", 'G', "PER N3 N4", nullptr, "2100"},
    {"834", "XX", "INS HD LX", "3D OD P3 QA QN Y2", '\0', "N3 N4 PER PRV", nullptr, "2310"},
    // the names of a claim payment (835) take nothing
    // institutional claims
    {"837I", "", "* * *", "41", 'A', "PER", nullptr, "1000"},
    {"837I", "", "* * *", "40", 'B', "", nullptr, "1000"},
    {"837I", "20", "* * *", "85", 'A', "N3 N4 REF PER", nullptr, "2010"},
    {"837I", "20", "* * *", "87", 'B', "N3 N4 REF", nullptr, "2010"},
    {"837I", "22", "- * *", "IL", 'A', "N3 N4 DMG REF", nullptr, "2010"},
    {"837I", "22", "- * *", "AO", 'B', "REF", nullptr, "2010"},
    {"837I", "22", "- * *", "PR", 'C', "N3 N4 REF", nullptr, "2010"},
    {"837I", "22", "- * *", "QD", 'D', "N3 N4", nullptr, "2010"},
    {"837I", "23", "- * *", "QC", 'A', "N3 N4 DMG REF", nullptr, "2010"},
    {"837I", "22 23", "CLM - *", "71", 'A', "PRV REF", nullptr, "2310"},
    {"837I", "22 23", "CLM - *", "72", 'B', "PRV REF", nullptr, "2310"},
    {"837I", "22 23", "CLM - *", "73", 'C', "PRV REF", nullptr, "2310"},
    {"837I", "22 23", "CLM - *", "FA", 'E', "PRV N3 N4 REF", nullptr, "2310"},
    {"837I", "22 23", "CLM SBR *", "IL", 'A', "N3 N4 REF", nullptr, "2330"},
    {"837I", "22 23", "CLM SBR *", "PR", 'B', "N3 N4 DTP REF", nullptr, "2330"},
    {"837I", "22 23", "CLM SBR *", "QC", 'C', "REF", nullptr, "2330"},
    {"837I", "22 23", "CLM SBR *", "71", 'D', "REF", nullptr, "2330"},
    {"837I", "22 23", "CLM SBR *", "72", 'E', "REF", nullptr, "2330"},
    {"837I", "22 23", "CLM SBR *", "73", 'F', "REF", nullptr, "2330"},
    {"837I", "22 23", "CLM SBR *", "FA", 'H', "REF", nullptr, "2330"},
    {"837I", "22 23", "CLM LX *", "71", 'A', "PRV REF", nullptr, "2420"},
    {"837I", "22 23", "CLM LX *", "72", 'B', "PRV REF", nullptr, "2420"},
    {"837I", "22 23", "CLM LX *", "73", 'C', "PRV REF", nullptr, "2420"},
    // dental claims
    {"837D", "", "* * *", "41", 'A', "PER", nullptr, "1000"},
    {"837D", "", "* * *", "40", 'B', "", nullptr, "1000"},
    {"837D", "20", "* * *", "85", 'A', "N2 N3 N4 REF", nullptr, "2010"},
    {"837D", "20", "* * *", "87", 'B', "N2 N3 N4 REF", nullptr, "2010"},
    {"837D", "22", "- * *", "IL", 'A', "N3 N4 DMG REF", nullptr, "2010"},
    {"837D", "22", "- * *", "PR", 'B', "N3 N4 REF", nullptr, "2010"},
    {"837D", "22", "- * *", "AO", 'C', "REF", nullptr, "2010"},
    {"837D", "23", "- * *", "QC", 'A', "N3 N4 DMG REF", nullptr, "2010"},
    {"837D", "22 23", "CLM - *", "DN P3", 'A', "PRV REF", nullptr, "2310"},
    {"837D", "22 23", "CLM - *", "82", 'B', "PRV REF", nullptr, "2310"},
    {"837D", "22 23", "CLM - *", "FA", 'C', "REF", nullptr, "2310"},
    {"837D", "22 23", "CLM - *", "DD", 'D', "PRV REF", nullptr, "2310"},
    {"837D", "22 23", "CLM SBR *", "IL", 'A', "N3 N4 REF", nullptr, "2330"},
    {"837D", "22 23", "CLM SBR *", "PR", 'B', "PER DTP REF", nullptr, "2330"},
    {"837D", "22 23", "CLM SBR *", "QC", 'C', "REF", nullptr, "2330"},
    {"837D", "22 23", "CLM SBR *", "DN P3", 'D', "REF", nullptr, "2330"},
    {"837D", "22 23", "CLM SBR *", "82", 'E', "REF", nullptr, "2330"},
    {"837D", "22 23", "CLM LX *", "82", 'A', "PRV REF", nullptr, "2420"},
    {"837D", "22 23", "CLM LX *", "PR", 'B', "REF", nullptr, "2420"},
    {"837D", "22 23", "CLM LX *", "DD", 'C', "PRV REF", nullptr, "2420"},
    // professional claims, and 837s without a guide
    {"837P", "", "* * *", "41", 'A', "PER", nullptr, "1000"},
    {"837P", "", "* * *", "40", 'B', "", nullptr, "1000"},
    {"837P", "20", "* * *", "85", 'A', "N3 N4 REF PER", nullptr, "2010"},
    {"837P", "20", "* * *", "87", 'B', "N3 N4 REF", nullptr, "2010"},
    {"837P", "22", "- * *", "IL", 'A', "N3 N4 DMG REF", nullptr, "2010"},
    {"837P", "22", "- * *", "PR", 'B', "N3 N4 REF", nullptr, "2010"},
    {"837P", "22", "- * *", "QD", 'C', "N3 N4", nullptr, "2010"},
    {"837P", "22", "- * *", "AO", 'D', "REF", nullptr, "2010"},
    {"837P", "23", "- * *", "QC", 'A', "N3 N4 DMG REF", nullptr, "2010"},
    {"837P", "22 23", "CLM - *", "DN P3", 'A', "PRV REF", nullptr, "2310"},
    {"837P", "22 23", "CLM - *", "82", 'B', "PRV REF", nullptr, "2310"},
    {"837P", "22 23", "CLM - *", "QB", 'C', "REF", nullptr, "2310"},
    {"837P", "22 23", "CLM - *", kServiceLocationCodes, 'D', "N3 N4 REF", nullptr, "2310"},
    {"837P", "22 23", "CLM - *", "DQ", 'E', "REF", nullptr, "2310"},
    {"837P", "22 23", "CLM SBR *", "IL", 'A', "N3 N4 REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", "PR", 'B', "PER DTP REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", "QC", 'C', "REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", "DN P3", 'D', "REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", "82", 'E', "REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", "QB", 'F', "REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", kServiceLocationCodes, 'G', "REF", nullptr, "2330"},
    {"837P", "22 23", "CLM SBR *", "DQ", 'H', "REF", nullptr, "2330"},
    {"837P", "22 23", "CLM LX *", "82", 'A', "PRV REF", nullptr, "2420"},
    {"837P", "22 23", "CLM LX *", "QB", 'B', "REF", nullptr, "2420"},
    {"837P", "22 23", "CLM LX *", kServiceLocationCodes, 'C', "N3 N4 REF", nullptr, "2420"},
    {"837P", "22 23", "CLM LX *", "DQ", 'D', "REF", nullptr, "2420"},
    {"837P", "22 23", "CLM LX *", "DK", 'E', "N3 N4 REF PER", nullptr, "2420"},
    {"837P", "22 23", "CLM LX *", "DN P3", 'F', "PRV REF", nullptr, "2420"},
    {"837P", "22 23", "CLM LX *", "PR", 'G', "REF", nullptr, "2420"},
};

// A level code against a blank-separated list; an empty list stands for the empty code.
bool levelMatches(std::string_view list, std::string_view code) {
    return list.empty() ? code.empty() : idListed(list, code);
}

// Whether a branch is one of a level's own names (not inside a claim, an
// inquiry or a member: its records begin with "*" or "-").
bool levelsOwn(const segNM1::Branch& b) { return b.records.starts_with("* ") || b.records.starts_with("- "); }

// The enclosing segments against a pattern of three tokens.
bool recordsMatch(std::string_view pattern, const ElementText* const records[3], const Delimiters& d) {
    size_t p = 0;
    for (int i = 0; i < 3; ++i) {
        size_t e = pattern.find(' ', p);
        if (e == std::string_view::npos) e = pattern.size();
        std::string_view token = pattern.substr(p, e - p);
        p = e + 1;
        if (token == "*") continue;
        if (token == "-") {
            if (!records[i]->empty()) return false;
            continue;
        }
        if (records[i]->empty() || fncGetSegmentID(*records[i], d) != token) return false;
    }
    return true;
}

}  // namespace

template <auto Slot>
void segNM1::takeSingle(segNM1& n, ParseContext& ctx, std::string& rec) {
    n.takeOne(n.*Slot, ctx, rec, WithLoopID{n.LoopID});
}

template <auto Slot>
void segNM1::takeRepeated(segNM1& n, ParseContext& ctx, std::string& rec) {
    n.takeMany(n.*Slot, ctx, rec, WithLoopID{n.LoopID});
}

// The inquiries and benefits take the loop ID plus 10 and the NM1's loop
// keys with its own text as the first loop record.
template <auto Slot>
void segNM1::takeBelowName(segNM1& n, ParseContext& ctx, std::string& rec) {
    n.takeMany(n.*Slot, ctx, rec,
               WithLoopKeys{fncAddSubLoopID(n.LoopID, 10), n.lkeyTranSetIDCode(), n.lkeyHierarchLevelCode(),
                            n.lkeyTransmissionTypeCode(), n.ownText()});
}

// In the order in which the record texts are listed when their guide
// positions tie. The member level detail (INS) will take the NM1's loop
// keys with its text as the first loop record, like the inquiries.
const segNM1::ChildKind segNM1::kChildKinds[] = {
    {"N2", &slotOf<&segNM1::SegmentN2>, &takeSingle<&segNM1::SegmentN2>},
    {"N3", &slotOf<&segNM1::SegmentN3>, &takeSingle<&segNM1::SegmentN3>},
    {"N4", &slotOf<&segNM1::SegmentN4>, &takeSingle<&segNM1::SegmentN4>},
    {"PRV", &slotOf<&segNM1::SegmentPRV>, &takeSingle<&segNM1::SegmentPRV>},
    {"DMG", &slotOf<&segNM1::DemographicInfo>, &takeSingle<&segNM1::DemographicInfo>},
    {"INS", &slotOf<&segNM1::MemberLevelDetail>, &takeMemberLevel},
    {"ICM", &slotOf<&segNM1::SegmentICM>, &takeSingle<&segNM1::SegmentICM>},
    {"HLH", &slotOf<&segNM1::SegmentHLH>, &takeSingle<&segNM1::SegmentHLH>},
    {"REF", &slotOf<&segNM1::AdditionalIDs>, &takeRepeated<&segNM1::AdditionalIDs>},
    {"PER", &slotOf<&segNM1::Contacts>, &takeRepeated<&segNM1::Contacts>},
    {"AAA", &slotOf<&segNM1::RequestValidations>, &takeRepeated<&segNM1::RequestValidations>},
    {"DTP", &slotOf<&segNM1::DateTimes>, &takeRepeated<&segNM1::DateTimes>},
    {"EQ", &slotOf<&segNM1::ElgBnfInquiries>, &takeBelowName<&segNM1::ElgBnfInquiries>},
    {"EB", &slotOf<&segNM1::ElgBnfInfoObjects>, &takeBelowName<&segNM1::ElgBnfInfoObjects>},
    {"AMT", &slotOf<&segNM1::Amounts>, &takeRepeated<&segNM1::Amounts>},
    {"LUI", &slotOf<&segNM1::Languages>, &takeRepeated<&segNM1::Languages>},
};

segNM1::segNM1() {
    registerSlots({&SegmentN2, &SegmentN3, &SegmentN4, &SegmentPRV, &DemographicInfo, &MemberLevelDetail,
                   &SegmentICM, &SegmentHLH, &AdditionalIDs, &Contacts, &RequestValidations, &DateTimes,
                   &ElgBnfInquiries, &ElgBnfInfoObjects, &Amounts, &Languages});
}

// The member level detail of a subscriber or dependent name sees the
// name's keys and its NM1 text as its first loop record.
void segNM1::takeMemberLevel(segNM1& n, ParseContext& ctx, std::string& rec) {
    n.takeOne(n.MemberLevelDetail, ctx, rec,
              WithLoopKeys{n.LoopID, n.lkeyTranSetIDCode(), n.lkeyHierarchLevelCode(), n.lkeyTransmissionTypeCode(),
                           n.ownText()});
}
segNM1::~segNM1() = default;

std::span<const segNM1::Branch> segNM1::branches() { return kBranches; }
std::span<const segNM1::ChildKind> segNM1::childKinds() { return kChildKinds; }

std::string segNM1::loopSet() const {
    // an 837 without a guide: only its header names have loops
    return std::string(fncGuideSetKey(lkeyTranSetIDCode(), lkeyTransmissionTypeCode()));
}

namespace {

// The rows of one set, in table order: a name looks at its own set's only.
std::span<const Branch* const> rowsOf(std::string_view set) {
    struct SetRows {
        std::string_view set;
        std::vector<const Branch*> rows;
    };
    static const std::vector<SetRows> bySet = [] {
        std::vector<SetRows> out;
        for (const auto& b : kBranches) {
            auto it = std::find_if(out.begin(), out.end(), [&](const SetRows& r) { return r.set == b.set; });
            if (it == out.end()) it = out.insert(out.end(), SetRows{b.set, {}});
            it->rows.push_back(&b);
        }
        return out;
    }();
    for (const SetRows& r : bySet)
        if (r.set == set) return r.rows;
    return {};
}

// The branches of a set whose place (level code and enclosing segments)
// matches, whatever their codes.
template <class F>
void forBranchesHere(const std::string& set, std::string_view level, const ElementText* const records[3],
                     const Delimiters& d, F&& f) {
    for (const Branch* b : rowsOf(set))
        if (levelMatches(b->level, level) && recordsMatch(b->records, records, d)) f(*b);
}

const char* childrenOf(const Branch& b, const std::string& transmissionType) {
    return b.response && transmissionType == "11" ? b.response : b.children;
}

}  // namespace

bool segNM1::levelListsName(std::string_view set, std::string_view levelCode, std::string_view code) {
    // (the last answers, on each thread: a level's look at the segments after
    // a name asks of the same few names again and again)
    struct Asked {
        std::string set, level, code;
        bool listed = false;
    };
    thread_local std::array<Asked, 8> asked;
    thread_local size_t next = 0;
    for (const Asked& a : asked)
        if (a.code == code && a.level == levelCode && a.set == set && !a.set.empty()) return a.listed;
    const bool listed = listsName(set, levelCode, code);
    asked[next] = {std::string(set), std::string(levelCode), std::string(code), listed};
    next = (next + 1) % asked.size();
    return listed;
}

bool segNM1::listsName(std::string_view set, std::string_view levelCode, std::string_view code) {
    if (std::any_of(std::begin(kNamesWithoutBody), std::end(kNamesWithoutBody), [&](const LevelNames& n) {
            return n.set == set && n.level == levelCode && idListed(n.codes, code);
        }))
        return true;
    // (its own names: not inside a claim, an inquiry or a member)
    return std::any_of(rowsOf(set).begin(), rowsOf(set).end(), [&](const Branch* b) {
        return levelMatches(b->level, levelCode) && levelsOwn(*b) &&
               idListed(b->codes, code);
    });
}

bool segNM1::levelNamesTake(std::string_view set, std::string_view levelCode, std::string_view id) {
    return std::any_of(rowsOf(set).begin(), rowsOf(set).end(), [&](const Branch* b) {
        return levelMatches(b->level, levelCode) && levelsOwn(*b) &&
               b->children && idListed(b->children, id);
    });
}

bool segNM1::namesBelowLevelsTake(std::string_view set, std::string_view id) {
    return std::any_of(rowsOf(set).begin(), rowsOf(set).end(), [&](const Branch* b) {
        return !levelsOwn(*b) && b->children &&
               idListed(b->children, id);
    });
}

bool segNM1::levelNameLoop(std::string_view set, std::string_view loopKey) {
    return std::any_of(rowsOf(set).begin(), rowsOf(set).end(), [&](const Branch* b) {
        return levelsOwn(*b) && !b->loopKey.empty() &&
               loopKey.starts_with(b->loopKey);
    });
}

bool segNM1::oneNameOf(std::string_view set, std::string_view levelCode, std::string_view held,
                       std::string_view code) {
    return std::any_of(std::begin(kNamesWithoutBody), std::end(kNamesWithoutBody), [&](const LevelNames& n) {
        return n.one && n.set == set && n.level == levelCode && idListed(n.codes, held) && idListed(n.codes, code);
    });
}

const segNM1::Branch* segNM1::branch() const {
    const std::string set = loopSet();
    if (set.empty()) return nullptr;
    const ElementText* const records[3] = {&lkeyLoopRecord1(), &lkeyLoopRecord2(), &lkeyLoopRecord3()};
    const Branch* found = nullptr;
    forBranchesHere(set, lkeyHierarchLevelCode(), records, delimiters(), [&](const Branch& b) {
        if (!found && idListed(b.codes, NM101)) found = &b;
    });
    return found;
}

std::string segNM1::unlistedChildren() const {
    const std::string set = loopSet();
    std::string out;
    if (set.empty()) return out;
    auto addAll = [&](const Branch& b) {
        const std::string_view list = childrenOf(b, lkeyTransmissionTypeCode());
        for (size_t p = 0; p < list.size();) {
            size_t e = std::min(list.find(' ', p), list.size());
            const std::string_view id = list.substr(p, e - p);
            if (!id.empty() && !idListed(out, id)) out.append(out.empty() ? "" : " ").append(id);
            p = e + 1;
        }
    };
    const ElementText* const records[3] = {&lkeyLoopRecord1(), &lkeyLoopRecord2(), &lkeyLoopRecord3()};
    bool namesHere = false;
    forBranchesHere(set, lkeyHierarchLevelCode(), records, delimiters(), [&](const Branch& b) {
        namesHere = true;
        addAll(b);
    });
    // and, where names stand, what the names of the places its code names
    // take: a name of another place keeps its own body (a place without
    // names of its own takes any name, whose loop takes nothing)
    if (namesHere && !NM101.empty())
        for (const Branch* b : rowsOf(set))
            if (idListed(b->codes, NM101)) addAll(*b);
    return out;
}

bool segNM1::declines(ParseContext& ctx, const std::string& rec) {
    placed_ = nullptr;
    if (!isOwnSegment(ctx, rec)) return false;
    const std::string set = loopSet();
    if (set.empty()) return false;
    const std::string code = ctx.field(rec, 1);
    const ElementText* const records[3] = {&lkeyLoopRecord1(), &lkeyLoopRecord2(), &lkeyLoopRecord3()};
    bool namesHere = false;
    forBranchesHere(set, lkeyHierarchLevelCode(), records, ctx.delims, [&](const Branch& b) {
        namesHere = true;
        if (!placed_ && idListed(b.codes, code)) placed_ = &b;
    });
    // a place without names of its own takes any (their loops take nothing)
    if (!namesHere || placed_ || code.empty()) return false;
    const std::string_view loop = positionLoopKey(lkeyTranSetIDCode(), LoopID);
    // only in a loop the branches know: elsewhere nothing is out of place
    bool knownLoop = false, inThisLoop = false, elsewhere = false;
    for (const auto& b : kBranches) {
        if (!sameText(set, b.set)) continue;
        const bool here = sameText(loop, b.loopKey);
        knownLoop = knownLoop || here;
        if (idListed(b.codes, code)) (here ? inThisLoop : elsewhere) = true;
    }
    if (!knownLoop) return false;
    if (inThisLoop) return swappedWithNextLevel(ctx, set, loop, code);
    return elsewhere;
}

bool segNM1::swappedWithNextLevel(const ParseContext& ctx, std::string_view set, std::string_view loop,
                                  std::string_view code) const {
    if (ctx.reader.peekSegmentId() != "HL") return false;
    const std::string after = ctx.reader.peekSegmentIdAfterNext();
    if (after.empty()) return false;
    for (const auto& b : kBranches)
        if (set == b.set && loop == b.loopKey && idListed(b.codes, code) &&
            idListed(childrenOf(b, lkeyTransmissionTypeCode()), after))
            return true;
    return false;
}

bool segNM1::belongsElsewhere() const {
    if (placed_ || !present() || NM101.empty()) return false;
    for (const Branch* b : rowsOf(loopSet()))
        if (idListed(b->codes, NM101)) return true;
    return false;
}

bool segNM1::placeHoldsOtherKinds() const {
    // (the names of one loop told apart by a letter: "2010AA", "2010AB")
    const Branch* own = placed_ ? placed_ : standsFor_;
    const std::string set = loopSet();
    if (!own || !own->letter || set.empty()) return false;
    const ElementText* const records[3] = {&lkeyLoopRecord1(), &lkeyLoopRecord2(), &lkeyLoopRecord3()};
    bool others = false;
    forBranchesHere(set, lkeyHierarchLevelCode(), records, delimiters(), [&](const Branch& b) {
        others = others || (b.letter && b.letter != own->letter && b.loopKey == own->loopKey);
    });
    return others;
}

bool segNM1::listsChild(std::string_view id) const {
    const Branch* b = placed_ ? placed_ : standsFor_;
    return !b || idListed(childrenOf(*b, lkeyTransmissionTypeCode()), id);
}

const segNM1::Branch* segNM1::placeOfUnlisted(const ParseContext& ctx, const std::string& rec) const {
    const std::string set = loopSet();
    if (set.empty()) return nullptr;
    const ElementText* const records[3] = {&lkeyLoopRecord1(), &lkeyLoopRecord2(), &lkeyLoopRecord3()};
    std::vector<const Branch*> here;
    forBranchesHere(set, lkeyHierarchLevelCode(), records, delimiters(), [&](const Branch& b) { here.push_back(&b); });
    const std::string next = ctx.segmentId(rec);
    const std::string_view code = fncFieldView(rec, 1, ctx.delims);
    std::string loop;
    const Branch* b = nextNamePlace<Branch>(ctx, here, next, [&](const Branch& br, std::string_view id) {
        if (!idListed(childrenOf(br, lkeyTransmissionTypeCode()), id)) return false;
        // the segment after the name tells the names apart by its code too
        // (a provider's role in its PRV)
        if (id != next || !br.letter) return true;
        loop.assign(LoopID).push_back(br.letter);
        return !fncCodePlacedElsewhere(ctx.setKey, loop, id, code);
    });
    return b;
}

namespace {

// The names of the place the keys of a name give (set, level code and
// enclosing records; loopBase their loop ID without its letter), asked of a
// segment. Holds the branches while it is used.
struct PlaceNames {
    std::vector<const Branch*> here;
    std::string transmissionType;
    PlaceNames(const ParseContext& ctx, const std::string& set, std::string_view level,
               const ElementText* const records[3], std::string_view transmissionType)
        : transmissionType(transmissionType) {
        forBranchesHere(set, level, records, ctx.delims, [&](const Branch& b) { here.push_back(&b); });
    }
    auto ask(const ParseContext& ctx, std::string_view loopBase, std::string_view id, std::string_view code) const {
        auto children = [this](const Branch& b) { return std::string_view(childrenOf(b, transmissionType)); };
        return NamesOfPlace<Branch, decltype(children)>(ctx, here, loopBase, id, code, children);
    }
};

PlaceNames placeNamesOf(const ParseContext& ctx, const std::string& set, const WithLoopKeys& keys) {
    const ElementText* const records[3] = {&keys.loopRecord1, &keys.loopRecord2, &keys.loopRecord3};
    return PlaceNames(ctx, set, keys.hierarchLevelCode, records, keys.transmissionTypeCode.view());
}

}  // namespace

Segment::BodyTell segNM1::nextOfItsStartTells(const ParseContext& ctx, std::string_view id,
                                              std::string_view code) const {
    const Branch* own = placed_ ? placed_ : standsFor_;
    const std::string set = loopSet();
    if (!own || !own->letter || set.empty() || LoopID.empty() || id == kSegmentID) return BodyTell::No;
    const ElementText* const records[3] = {&lkeyLoopRecord1(), &lkeyLoopRecord2(), &lkeyLoopRecord3()};
    const PlaceNames names(ctx, set, lkeyHierarchLevelCode(), records, lkeyTransmissionTypeCode().view());
    // (the loop ID without its letter; a second of a single child of its own
    // tells the next name where the look asks it: the name open before it
    // holds one)
    auto place = names.ask(ctx, std::string_view(LoopID).substr(0, LoopID.size() - 1), id, code);
    return place.nextTells(own, place.takes(*own), false);
}

Segment::BodyTell segNM1::firstOfPlaceTells(const ParseContext& ctx, const WithLoopKeys& keys, const void* last,
                                            bool parentTakes, std::string_view id, std::string_view code) {
    const std::string set(fncGuideSetKey(keys.tranSetIDCode, keys.transmissionTypeCode));
    if (set.empty() || id == kSegmentID) return BodyTell::No;
    const PlaceNames names = placeNamesOf(ctx, set, keys);
    // (after the name the loop took last, where it is one of this place's)
    const auto own = std::find(names.here.begin(), names.here.end(), static_cast<const Branch*>(last));
    return names.ask(ctx, std::string_view(keys.loopId), id, code)
        .nextTells(own != names.here.end() ? *own : nullptr, parentTakes, true);
}

bool segNM1::standsAheadOfName(const ParseContext& ctx, const WithLoopKeys& keys, char after,
                               std::string_view nameCode, std::string_view id, std::string_view code) {
    const std::string set(fncGuideSetKey(keys.tranSetIDCode, keys.transmissionTypeCode));
    if (set.empty() || nameCode.empty()) return false;
    return placeNamesOf(ctx, set, keys).ask(ctx, std::string_view(keys.loopId), id, code)
        .standsAheadOf(set, after, nameCode);
}

namespace {
std::string_view firstCode(const segNM1::Branch& b) { return b.codes.substr(0, b.codes.find(' ')); }
}  // namespace

std::string_view segNM1::roleCode() const {
    // (one segment of the next name's written ahead of its NM1 stands for no name)
    if (bodyAheadOfStart()) return {};
    if (standsFor_) return firstCode(*standsFor_);
    if (startMissing() && startPlace_) return firstCode(*startPlace_);
    return NM101;
}

bool segNM1::placeLists(std::string_view code) const {
    return startMissing() && startPlace_ && !code.empty() && idListed(startPlace_->codes, code);
}

std::string_view segNM1::kindCode() const { return startMissing() ? roleCode() : std::string_view(NM101); }

std::string_view segNM1::heldCode() const {
    if (bodyAheadOfStart()) return {};
    if (!NM101.empty()) return NM101;
    if (standsFor_) return firstCode(*standsFor_);
    return startPlace_ ? firstCode(*startPlace_) : std::string_view();
}

void segNM1::parseChildren(ParseContext& ctx, std::string& rec) {
    // a name without its NM1 reads on only where it carries on the body of
    // a name out of place (its branch found by that name's codes)
    if (!present() && !placed_) return;
    // the branch was found as the name was offered its segment (NM101 as read)
    const Branch* b = placed_;
    // A name whose code no branch lists takes what a name of its place
    // takes, so that its own segments stay with it. It stands in the place
    // of the next name of its loop, and takes that name's letter.
    std::string unlisted;
    const Branch* standsFor = nullptr;
    if (!b) {
        unlisted = unlistedChildren();
        if (unlisted.empty()) return;
        // (a place whose names bear no letter keeps the name as it stands;
        // a name read without its NM1 is still of the kind of its place)
        startPlace_ = placeOfUnlisted(ctx, rec);
        standsFor = startPlace_ && startPlace_->letter ? startPlace_ : nullptr;
        standsFor_ = standsFor;
    }
    if (b || standsFor) recordName(ctx, b ? b : standsFor);
    if (!ctx.openLoops.empty()) {
        ParseContext::StandIns& in = ctx.standIns;
        const uint64_t loop = ctx.openLoops.back().serial;
        if (standsFor) {
            if (in.loop != loop) in = {loop, {}};
            in.names.emplace_back(standsFor, this);
        } else if (b && in.loop == loop && !in.names.empty()) {
            // the loop still stands open, and the names in it
            std::erase_if(in.names, [&](const std::pair<const void*, segNM1*>& n) {
                if (n.first != b) return false;
                n.second->standsFor_ = nullptr;
                return true;
            });
        }
    }
    // the letter names the loop for the children, the node and the listing;
    // the NM1's own order check has already run without it
    if (b && b->letter) LoopID += b->letter;
    else if (standsFor) LoopID += standsFor->letter;
    const char* accepts = b ? childrenOf(*b, lkeyTransmissionTypeCode()) : unlisted.c_str();
    segNM1* passed = b ? passedName(ctx) : nullptr;
    const char* passedAccepts = passed ? childrenOf(*passed->placed_, passed->lkeyTransmissionTypeCode()) : nullptr;
    bool bodyFollows = false;
    loopOver(ctx, rec, [&](const std::string& id) {
        // a segment of the name passed over that this name does not take
        // going on: the body of that name follows this one's
        if (passed && !ctx.probing && !ctx.openLoops.empty() && ctx.openLoops.back().loop == this &&
            idListed(passedAccepts, id) && !takesGoingOn(ctx, accepts, id, rec)) {
            bodyFollows = ctx.endLoop = true;
            return false;
        }
        return idListed(accepts, id) && takeByKind(*this, ctx, rec, id, kChildKinds);
    });
    if (bodyFollows) {
        // this name, written between the other name and its body, is the one
        // out of place; the other name reads its body on from here
        noteOutOfPlace(ctx);
        passed->loopOver(ctx, rec, [&](const std::string& id) {
            return idListed(passedAccepts, id) && takeByKind(*passed, ctx, rec, id, kChildKinds);
        });
    }
}

segNM1* segNM1::passedName(const ParseContext& ctx) const {
    // a name of a later letter of the same loop ("2010AB" before "2010AA")
    // that took a branch of the guide's names
    auto* last = dynamic_cast<segNM1*>(laterLetterBefore(ctx));
    return last && last->placed_ ? last : nullptr;
}

std::string segNM1::caption() const {
    std::string c = "NM1  " + fncEntityIDCodeDesc(NM101) + " = " + NM103;
    if (!NM104.empty()) c += ", " + NM104 + " " + NM105;
    if (!NM108.empty()) c += ".  " + fncIDCodeQualifierDesc(NM108) + " = " + NM109;
    return c;
}

bool segNM1::fncGET_RECORD_STRINGS(colRecordStrings& data) {
    // Sort keys: the guide position times 32 plus the kind's place, so that
    // positions tie in the order of the kinds and no kind is lost. A kind the
    // tables do not place for this loop is listed after the placed ones (an
    // unplaced NM1 first of all), so every text the loop holds is listed.
    constexpr long kPlaces = 32;
    constexpr long kUnplaced = 40000;
    clsSortedList order;
    auto keyOf = [&](std::string_view id, long place) {
        const int16_t pos = findPosNbr(lkeyTranSetIDCode(), LoopID, id);
        if (pos > 0) return pos * kPlaces + place;
        return place == 0 ? 0 : kUnplaced * kPlaces + place;
    };
    order.Add(std::to_string(keyOf(kSegmentID, 0)), "");
    long place = 1;
    for (const auto& k : kChildKinds) {
        if (k.slot) order.Add(std::to_string(keyOf(k.id, place)), k.id);
        ++place;
    }
    bool ok = true;
    const std::vector<std::string> keys = order.Keys();
    for (size_t i = 1; i < keys.size(); ++i) {
        const std::string id = order.Item(keys[i]);
        if (id.empty()) {
            if (present()) {
                std::string none;
                data.AddWholeObject(RecordStrings.pointerAt(1), none);
            }
            continue;
        }
        for (const auto& k : kChildKinds)
            if (sameText(id, k.id)) {
                const SlotRef r = k.slot(*this);
                ok = r.ops->gather(*r.slot, data) && ok;
            }
    }
    return gatherForeign(data) && ok;
}

}  // namespace velmora
