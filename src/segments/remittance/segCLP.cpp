/*
 * Sorts the segments that follow a CLP line into the claim's child members and writes the claim's
 * caption. Parsing reaches parseChildren, which tests the loop keys and then hands the rule table
 * to takeChildren; the rule for a segment ID passes the record on to takeMany or takeOne. The loop
 * ID and loop keys must be set before parsing, since the children inherit them and a claim without
 * the right keys takes no children.
 */
#include "segments/remittance/segCLP.h"

#include "reader/codes_segment.h"
#include "segments/remittance/money.h"

namespace velmora {

// In test order. The names and the service lines get the claim's loop keys
// with its CLP text as the first loop record; the service lines open 2110.
const ChildRule<segCLP> segCLP::kChildren[] = {
    {"CAS", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         c.takeMany(c.ClaimsAdjustments, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"NM1", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         // The keys come from childNameKeys, so that the rule and the override cannot drift apart.
         c.takeMany(c.IndividualOrgEntities, ctx, rec, c.childNameKeys("NM1"));
     }},
    {"MIA", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         c.takeOne(c.MedicareInpatAdjud, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"MOA", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         c.takeOne(c.MedicareOutpatAdjud, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"REF", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         c.takeMany(c.AdditionalIDs, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"DTM", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         c.takeMany(c.DateTimeRefs, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"PER", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) { c.takeMany(c.Contacts, ctx, rec, WithLoopID{c.LoopID}); }},
    {"AMT", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) { c.takeMany(c.Amounts, ctx, rec, WithLoopID{c.LoopID}); }},
    {"QTY", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         c.takeMany(c.Quantities, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"SVC", nullptr,
     [](segCLP& c, ParseContext& ctx, std::string& rec) {
         // The step of 10 leads from loop 2100 to 2110. The claim's own text goes along as the
         // last key.
         c.takeMany(c.ServiceInfoObjects, ctx, rec,
                    WithLoopKeys{fncAddSubLoopID(c.LoopID, 10), c.lkeyTranSetIDCode(), "XX", "", c.ownText()});
     }},
};

// The slots stand in the same order as the rules in kChildren. A new kind of child needs both a
// rule there and a slot here.
segCLP::segCLP() {
    // the fixed order of the segment texts
    registerSlots({&ClaimsAdjustments, &IndividualOrgEntities, &MedicareInpatAdjud, &MedicareOutpatAdjud,
                   &AdditionalIDs, &DateTimeRefs, &Contacts, &Amounts, &Quantities, &ServiceInfoObjects});
}
segCLP::~segCLP() = default;

void segCLP::parseChildren(ParseContext& ctx, std::string& rec) {
    // "XX" is the level key that segLX_835 passes when it opens a claim. With any other key the
    // method returns with rec unchanged.
    if (lkeyTranSetIDCode() != "835" || lkeyHierarchLevelCode() != "XX") return;
    takeChildren(ctx, rec, kChildren);
}

std::string segCLP::caption() const {
    std::string c = "CLP  Patient Contol Nbr = " + CLP01;
    if (!CLP07.empty()) c += "  Payer Claim Nbr = " + CLP07;
    c += "  Status = " + fncClaimStatusCodeDesc(CLP02);
    // The formatter reads only the leading number, so an empty or non-numeric amount is shown as
    // zero instead of being left out.
    c += "  Claim Amt = " + fncFormatCurrency(CLP03);
    c += "  Pay Amt = " + fncFormatCurrency(CLP04);
    return c;
}

WithLoopKeys segCLP::childNameKeys(std::string_view start) const {
    // Names are the one child kind with keys of their own here; every other start gets a
    // default-constructed set.
    if (start != "NM1") return {};
    return WithLoopKeys{LoopID, lkeyTranSetIDCode(), "XX", "", ownText()};
}

}  // namespace velmora
