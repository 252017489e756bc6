/*
 * Reads the child segments of a service line and builds its tree caption. The base class parse
 * reads the SVC segment first, then calls parseChildren, which picks one row of kContexts from the
 * loop keys and lets that row filter the rules in kChildren. The loop keys and LoopID therefore
 * have to be set before parsing: the keys select the row, and LoopID is handed to each child.
 */
#include "segments/remittance/segSVC.h"

#include "segments/remittance/money.h"

namespace velmora {

namespace {

constexpr segSVC::Context kContexts[] = {
    {"276", "22 23", "TRN", "REF DTP"},
    {"277", "22 23", "TRN", "STC REF DTP"},
    {"835", "XX", "CLP", "DTM CAS REF AMT QTY LQ"},
};

}  // namespace

// Every child takes the line's own loop ID and no loop keys.
const ChildRule<segSVC> segSVC::kChildren[] = {
    {"DTM", nullptr, [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeMany(s.DateTimeRefs, ctx, rec, WithLoopID{s.LoopID}); }},
    {"CAS", nullptr, [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeMany(s.ClaimsAdjustments, ctx, rec, WithLoopID{s.LoopID}); }},
    {"REF", nullptr, [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeMany(s.AdditionalIDs, ctx, rec, WithLoopID{s.LoopID}); }},
    {"AMT", nullptr, [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeMany(s.Amounts, ctx, rec, WithLoopID{s.LoopID}); }},
    {"QTY", nullptr, [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeMany(s.Quantities, ctx, rec, WithLoopID{s.LoopID}); }},
    {"LQ", nullptr, [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeMany(s.IndustryCodes, ctx, rec, WithLoopID{s.LoopID}); }},
    {"DTP", nullptr,
     [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeOne(s.DateTime, ctx, rec, WithLoopID{s.LoopID}); }},
    {"STC", nullptr,
     [](segSVC& s, ParseContext& ctx, std::string& rec) { s.takeOne(s.StatusInfo, ctx, rec, WithLoopID{s.LoopID}); }},
};

// A child member left out of this list would be missed by the gathering, counting and releasing
// that go through forEachSlot.
segSVC::segSVC() {
    // the fixed order of the segment texts
    registerSlots({&DateTimeRefs, &ClaimsAdjustments, &AdditionalIDs, &DateTime, &StatusInfo, &Amounts,
                   &Quantities, &IndustryCodes});
}
segSVC::~segSVC() = default;

std::span<const segSVC::Context> segSVC::contexts() { return kContexts; }

// Set, level and enclosing segment must all match: set 277, level 22 under a TRN gives "STC REF
// DTP", while the same keys under a CLP give null.
const segSVC::Context* segSVC::context() const {
    const std::string enclosing = fncGetSegmentID(lkeyLoopRecord1(), delimiters());
    for (const auto& c : kContexts)
        if (lkeyTranSetIDCode() == c.set && idListed(c.levels, lkeyHierarchLevelCode()) && enclosing == c.enclosing)
            return &c;
    return nullptr;
}

void segSVC::parseChildren(ParseContext& ctx, std::string& rec) {
    const Context* c = context();
    // Without a context no child is taken, and rec stays as it was for the caller.
    if (!c) return;
    loopOver(ctx, rec, [&](const std::string& id) {
        // The context is tested first because kChildren mixes the rules of all sets: a DTP in an
        // 835 line has a rule but is not listed, so it is not taken.
        return idListed(c->accepts, id) && takeByRules(ctx, rec, id, kChildren);
    });
}

std::string segSVC::caption() const {
    return "SVC  " + SVC01_1() + ":" + SVC01_2() + "  Chrgd " + fncFormatCurrency(SVC02) + "  Payed " +
           fncFormatCurrency(SVC03);
}

}  // namespace velmora
