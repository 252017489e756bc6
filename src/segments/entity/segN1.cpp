#include "segments/entity/segN1.h"

#include "reader/codes_segment.h"
#include "segments/entity/name_place.h"
#include "validation/code_places.h"

namespace velmora {

namespace {

using Branch = segN1::Branch;

constexpr Branch kBranches[] = {
    {"820", "1000", "PE", 'A', "N2 N3 N4"},
    {"820", "1000", "PR", 'B', "N2 N3 N4 PER"},
    {"834", "1000", "P5", 'A', ""},
    {"834", "1000", "IN", 'B', ""},
    {"834", "1000", "BO TV", 'C', "ACT"},
    // the related entity of a coordination of benefits
    {"834", "2330", "36 GW IN", '\0', "N3 N4 PER"},
    {"835", "1000", "PR", 'A', "N3 N4 REF PER"},
    {"835", "1000", "PE", 'B', "N3 N4 REF"},
};

}  // namespace

template <auto Slot>
void segN1::takeSingle(segN1& n, ParseContext& ctx, std::string& rec) {
    n.takeOne(n.*Slot, ctx, rec, WithLoopID{n.LoopID});
}

template <auto Slot>
void segN1::takeRepeated(segN1& n, ParseContext& ctx, std::string& rec) {
    n.takeMany(n.*Slot, ctx, rec, WithLoopID{n.LoopID});
}

// The account identification (ACT) is read with the loop ID "1100C",
// whatever the party's own loop ID.
const segN1::ChildKind segN1::kChildKinds[] = {
    {"N2", &takeSingle<&segN1::SegmentN2>},
    {"N3", &takeSingle<&segN1::SegmentN3>},
    {"N4", &takeSingle<&segN1::SegmentN4>},
    {"REF", &takeRepeated<&segN1::AdditionalIDs>},
    {"PER", &takeRepeated<&segN1::Contacts>},
    {"ACT",
     [](segN1& n, ParseContext& ctx, std::string& rec) {
         n.takeOne(n.AccountIdentification, ctx, rec, WithLoopID{"1100C"});
     }},
};

segN1::segN1() { registerSlots({&SegmentN2, &SegmentN3, &SegmentN4, &AdditionalIDs, &Contacts, &AccountIdentification}); }
segN1::~segN1() = default;

std::span<const segN1::Branch> segN1::branches() { return kBranches; }
std::span<const segN1::ChildKind> segN1::childKinds() { return kChildKinds; }

bool segN1::standsHere(const Branch& b) const {
    return lkeyTranSetIDCode() == b.set && LoopID.view().compare(0, 4, b.loop) == 0;
}

const segN1::Branch* segN1::branch() const {
    for (const auto& b : kBranches)
        if (standsHere(b) && idListed(b.codes, N101)) return &b;
    return nullptr;
}

std::string_view segN1::kindCode() const {
    if (!startMissing() || LoopID.size() <= 4) return N101;
    for (const auto& b : kBranches)
        if (standsHere(b) && LoopID.view()[4] == b.letter) {
            const std::string_view codes(b.codes);
            return codes.substr(0, codes.find(' '));
        }
    return N101;
}

// A party whose N101 no branch of its loop lists stands in the place of the
// next party its loop takes, and takes that party's letter and segments.
const segN1::Branch* segN1::placeOfUnlisted(const ParseContext& ctx, std::string_view next) const {
    std::vector<const Branch*> here;
    for (const auto& b : kBranches)
        if (standsHere(b)) here.push_back(&b);
    return nextNamePlace<Branch>(ctx, here, next,
                                 [](const Branch& b, std::string_view id) { return idListed(b.children, id); });
}

namespace {

// The parties of a place (set, and the loop ID without its letter), asked of
// a segment. Holds the branches while it is used.
struct PlaceParties {
    std::vector<const Branch*> here;
    PlaceParties(std::string_view set, std::string_view loopBase) {
        for (const auto& b : kBranches)
            if (set == b.set && loopBase.size() >= 4 && loopBase.compare(0, 4, b.loop) == 0) here.push_back(&b);
    }
    auto ask(const ParseContext& ctx, std::string_view loopBase, std::string_view id, std::string_view code) const {
        auto children = [](const Branch& b) { return std::string_view(b.children); };
        return NamesOfPlace<Branch, decltype(children)>(ctx, here, loopBase, id, code, children);
    }
};

}  // namespace

Segment::BodyTell segN1::nextOfItsStartTells(const ParseContext& ctx, std::string_view id,
                                             std::string_view code) const {
    const Branch* own = branch();
    if (!own) own = standsFor_;
    if (!own || !own->letter || LoopID.empty() || id == kSegmentID) return BodyTell::No;
    const std::string_view base = std::string_view(LoopID).substr(0, LoopID.size() - 1);
    const PlaceParties parties(lkeyTranSetIDCode(), base);
    auto place = parties.ask(ctx, base, id, code);
    return place.nextTells(own, place.takes(*own), false);
}

Segment::BodyTell segN1::firstOfPlaceTells(const ParseContext& ctx, const WithLoopKeys& keys, const void* last,
                                           bool parentTakes, std::string_view id, std::string_view code) {
    if (id == kSegmentID) return BodyTell::No;
    const PlaceParties parties(keys.tranSetIDCode, keys.loopId);
    const auto own = std::find(parties.here.begin(), parties.here.end(), static_cast<const Branch*>(last));
    return parties.ask(ctx, keys.loopId, id, code)
        .nextTells(own != parties.here.end() ? *own : nullptr, parentTakes, true);
}

bool segN1::standsAheadOfName(const ParseContext& ctx, const WithLoopKeys& keys, char after,
                              std::string_view nameCode, std::string_view id, std::string_view code) {
    if (nameCode.empty()) return false;
    return PlaceParties(keys.tranSetIDCode, keys.loopId)
        .ask(ctx, keys.loopId, id, code)
        .standsAheadOf(keys.tranSetIDCode, after, nameCode);
}

void segN1::parseChildren(ParseContext& ctx, std::string& rec) {
    const Branch* b = branch();
    if (!b) b = standsFor_ = placeOfUnlisted(ctx, ctx.segmentId(rec));
    if (!b) return;
    recordName(ctx, b);
    if (b->letter) LoopID += b->letter;
    // a party of a later letter whose N1 this one came right after, and
    // whose body may follow this one's (a payee's N1, the payer's block, the
    // payee's N3)
    auto* passed = b->letter ? dynamic_cast<segN1*>(laterLetterBefore(ctx)) : nullptr;
    const Branch* passedBranch = passed ? passed->branch() : nullptr;
    bool bodyFollows = false;
    loopOver(ctx, rec, [&](const std::string& id) {
        if (passedBranch && !ctx.probing && !ctx.openLoops.empty() && ctx.openLoops.back().loop == this &&
            idListed(passedBranch->children, id) && !takesGoingOn(ctx, b->children, id, rec)) {
            bodyFollows = ctx.endLoop = true;
            return false;
        }
        return idListed(b->children, id) && takeByKind(*this, ctx, rec, id, kChildKinds);
    });
    if (!bodyFollows) return;
    // this party, written between the other one and its body, is the one out
    // of place; the other party reads its body on from here
    noteOutOfPlace(ctx);
    passed->loopOver(ctx, rec, [&](const std::string& id) {
        return idListed(passedBranch->children, id) && takeByKind(*passed, ctx, rec, id, kChildKinds);
    });
}

std::string segN1::caption() const {
    std::string c = "N1  " + fncEntityIDCodeDesc(N101);
    if (!N102.empty()) c += " = " + N102;
    if (!N104.empty()) c += "   " + fncIDCodeQualifierDesc(N103) + " = " + N104;
    return c;
}

}  // namespace velmora
