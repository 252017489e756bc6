/*
 * Reads a benefit segment and the loop below it, and describes it for display. The set, level and
 * enclosing name, given as loop keys before parsing, choose one row of kContexts; that row limits
 * which IDs the loop takes, and kChildren says how each is stored. The caption and detail rows
 * work from the stored elements.
 */
#include "segments/inquiry/segEB.h"

#include "reader/codes_codelists.h"
#include "reader/codes_segment.h"
#include "segments/entity/segNM1.h"
#include "segments/inquiry/segEQ.h"

namespace velmora {

namespace {

// The benefit loop has children below the subscriber and the dependent
// names of the 271.
constexpr NameContext kContexts[] = {
    {"271", "22", "IL", "HSD REF DTP AAA MSG III LS"},
    {"271", "23", "03", "HSD REF DTP AAA MSG III LS"},
};

}  // namespace

// Slot order fixes the order of the children's texts, as in segST, and matches the ID order in
// kContexts.
segEB::segEB() {
    registerSlots({&HCServiceDeliveries, &AdditionalIDs, &DateTimes, &RequestValidations, &Messages,
                   &AdditionalInfoObjects, &LSLoops});
}
segEB::~segEB() = default;

std::span<const NameContext> segEB::contexts() { return kContexts; }

// The children take the EB's own loop ID, the industry codes plus 5.
const ChildRule<segEB> segEB::kChildren[] = {
    {"HSD", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) {
         b.takeMany(b.HCServiceDeliveries, ctx, rec, WithLoopID{b.LoopID});
     }},
    {"REF", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) { b.takeMany(b.AdditionalIDs, ctx, rec, WithLoopID{b.LoopID}); }},
    {"DTP", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) { b.takeMany(b.DateTimes, ctx, rec, WithLoopID{b.LoopID}); }},
    {"AAA", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) {
         b.takeMany(b.RequestValidations, ctx, rec, WithLoopID{b.LoopID});
     }},
    {"MSG", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) { b.takeMany(b.Messages, ctx, rec, WithLoopID{b.LoopID}); }},
    {"III", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) {
         b.takeMany(b.AdditionalInfoObjects, ctx, rec, WithLoopID{fncAddSubLoopID(b.LoopID, 5)});
     }},
    // The LS loop gets the EB's set and level, the enclosing name and the EB's own text.
    {"LS", nullptr,
     [](segEB& b, ParseContext& ctx, std::string& rec) {
         // The keys go by position: the empty fourth is where segST passes its
         // TransmissionTypeCode.
         b.takeMany(b.LSLoops, ctx, rec,
                    WithLoopKeys{b.LoopID, b.lkeyTranSetIDCode(), b.lkeyHierarchLevelCode(), "", b.lkeyLoopRecord1(),
                                 b.ownText(), ""});
     }},
};

void segEB::parseChildren(ParseContext& ctx, std::string& rec) {
    // Looked up once, before any child is read. In set 271 at level 23, an NM101 of IL is listed
    // only for level 22, so the result is empty and no child is taken; an NM101 the set lists
    // nowhere gets the level's first row instead.
    const char* accepts = acceptedBelowName(kContexts, *this);
    loopOver(ctx, rec, [&](const std::string& id) {
        return idListed(accepts, id) && takeByRules(ctx, rec, id, kChildren);
    });
}

std::string segEB::caption() const {
    std::string c = "EB  " + fncEligibilityBenefitCodeDesc(EB01);
    if (!EB02.empty()) c += ".  Coverage: " + fncCoverageLevelCodeDesc(EB02);
    if (!EB03.empty()) c += ".  Service: " + fncServiceTypeCodeDesc(EB03);
    if (!EB04.empty()) c += ".  Insurance: " + fncInsuranceTypeCodeDesc(EB04);
    if (!EB06.empty()) c += ".  " + fncTimePeriodQualifierDesc(EB06);
    if (!EB07.empty()) c += ".  $" + EB07;
    if (!EB08.empty()) c += ".  " + EB08 + "%";
    // EB10 decides, since the qualifier in EB09 only labels a quantity; EB09 alone adds nothing.
    if (!EB10.empty()) c += ".  " + fncQuantityQualifierDesc(EB09) + " = " + EB10;
    return c;
}

void segEB::details(std::vector<DetailRow>& rows) const { procedureModifierRows(kSegmentID, EB13, delimiters(), rows); }

}  // namespace velmora
