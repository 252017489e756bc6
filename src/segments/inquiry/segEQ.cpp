/*
 * Reads an inquiry segment with its children and describes it, and holds the modifier rows that
 * segEB also uses. The loop keys pick a row of kContexts before any child is read, and an ID must
 * be in that row before kChildren stores it.
 */
#include "segments/inquiry/segEQ.h"

#include "reader/codes_codelists.h"
#include "reader/codes_segment.h"

namespace velmora {

namespace {

// The inquiry loop has children below the subscriber and the dependent
// names of the 270; only the subscriber's takes a spend-down amount.
constexpr NameContext kContexts[] = {
    {"270", "22", "IL", "AMT III REF DTP"},
    {"270", "23", "03", "III REF DTP"},
};

}  // namespace

segEQ::segEQ() { registerSlots({&Amount, &AdditionalInfoObjects, &AdditionalID, &DateTime}); }
segEQ::~segEQ() = default;

std::span<const NameContext> segEQ::contexts() { return kContexts; }

// Every child takes the EQ's own loop ID.
const ChildRule<segEQ> segEQ::kChildren[] = {
    {"AMT", nullptr,
     [](segEQ& q, ParseContext& ctx, std::string& rec) { q.takeOne(q.Amount, ctx, rec, WithLoopID{q.LoopID}); }},
    {"III", nullptr,
     [](segEQ& q, ParseContext& ctx, std::string& rec) {
         // III can repeat and so goes to a collection; the other three children have a single
         // place each.
         q.takeMany(q.AdditionalInfoObjects, ctx, rec, WithLoopID{q.LoopID});
     }},
    {"REF", nullptr,
     [](segEQ& q, ParseContext& ctx, std::string& rec) { q.takeOne(q.AdditionalID, ctx, rec, WithLoopID{q.LoopID}); }},
    {"DTP", nullptr,
     [](segEQ& q, ParseContext& ctx, std::string& rec) { q.takeOne(q.DateTime, ctx, rec, WithLoopID{q.LoopID}); }},
};

void segEQ::parseChildren(ParseContext& ctx, std::string& rec) {
    // At level 23 a name with an unlisted NM101 falls back to the row of 03, so an AMT is not
    // taken there either.
    const char* accepts = acceptedBelowName(kContexts, *this);
    loopOver(ctx, rec, [&](const std::string& id) {
        return idListed(accepts, id) && takeByRules(ctx, rec, id, kChildren);
    });
}

std::string segEQ::caption() const {
    std::string c = "EQ  Service Type = " + fncServiceTypeCodeDesc(EQ01);
    if (!EQ02_1().empty()) c += ".  " + fncProductServiceIDQualifierDesc(EQ02_1()) + " = " + EQ02_2();
    if (!EQ03.empty()) c += ".  Coverage = " + fncCoverageLevelCodeDesc(EQ03);
    if (!EQ04.empty()) c += ".  Insurance Type = " + fncInsuranceTypeCodeDesc(EQ04);
    return c;
}

void segEQ::details(std::vector<DetailRow>& rows) const { procedureModifierRows(kSegmentID, EQ02, delimiters(), rows); }

// Components 1 and 2 are the qualifier and the code, so modifiers start at 3. For HC:99213:25 in
// an EB, with * as element separator, component 3 gives one row labelled _EB, reading Modifier
// Code = 25 and carrying _EB*25. Empty components are skipped rather than ending the loop, so a
// modifier after a gap still gets its row.
void procedureModifierRows(std::string_view segmentId, const ComponentList& procedure, const Delimiters& d,
                           std::vector<DetailRow>& rows) {
    const std::string label = "_" + std::string(segmentId);
    for (long n = 3; n <= 6; ++n) {
        const std::string modifier = procedure.get(n);
        if (modifier.empty()) continue;
        rows.push_back(DetailRow{label, "Modifier Code = " + modifier, label + d.element + modifier, label,
                                 std::string()});
    }
}

}  // namespace velmora
