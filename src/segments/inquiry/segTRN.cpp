#include "segments/inquiry/segTRN.h"

#include "reader/codes_segment.h"

namespace velmora {

namespace {

// Only the tracking loops of the claim status sets have children, the
// service lines (SVC) among them.
constexpr segTRN::Context kContexts[] = {
    {"276", "22 23", "REF AMT DTP SVC"},
    {"277", "22 23", "STC REF DTP SVC"},
};

}  // namespace

segTRN::segTRN() { registerSlots({&Amount, &StatusInfo, &AdditionalIDs, &DateTimes, &ServiceInfoObjects}); }
segTRN::~segTRN() = default;

std::span<const segTRN::Context> segTRN::contexts() { return kContexts; }

const char* segTRN::accepted() const {
    for (const auto& c : kContexts)
        if (lkeyTranSetIDCode() == c.set && idListed(c.levels, lkeyHierarchLevelCode())) return c.accepts;
    return "";
}

// Every child takes the TRN's own loop ID.
const ChildRule<segTRN> segTRN::kChildren[] = {
    {"REF", nullptr,
     [](segTRN& t, ParseContext& ctx, std::string& rec) { t.takeMany(t.AdditionalIDs, ctx, rec, WithLoopID{t.LoopID}); }},
    {"DTP", nullptr,
     [](segTRN& t, ParseContext& ctx, std::string& rec) { t.takeMany(t.DateTimes, ctx, rec, WithLoopID{t.LoopID}); }},
    {"AMT", nullptr,
     [](segTRN& t, ParseContext& ctx, std::string& rec) { t.takeOne(t.Amount, ctx, rec, WithLoopID{t.LoopID}); }},
    {"STC", nullptr,
     [](segTRN& t, ParseContext& ctx, std::string& rec) { t.takeOne(t.StatusInfo, ctx, rec, WithLoopID{t.LoopID}); }},
    // The service lines: loop ID plus 10 in the 276, plus 20 in the 277,
    // with the TRN's text as the first loop record.
    {"SVC", nullptr,
     [](segTRN& t, ParseContext& ctx, std::string& rec) {
         t.takeMany(t.ServiceInfoObjects, ctx, rec,
                    WithLoopKeys{fncAddSubLoopID(t.LoopID, t.lkeyTranSetIDCode() == "276" ? 10 : 20), t.lkeyTranSetIDCode(),
                                 t.lkeyHierarchLevelCode(), t.lkeyTransmissionTypeCode(), t.ownText()});
     }},
};

void segTRN::parseChildren(ParseContext& ctx, std::string& rec) {
    const char* accepts = accepted();
    loopOver(ctx, rec, [&](const std::string& id) {
        return idListed(accepts, id) && takeByRules(ctx, rec, id, kChildren);
    });
}

std::string segTRN::caption() const { return "TRN  " + fncTraceTypeCodeDesc(TRN01) + "  " + TRN02; }

}  // namespace velmora
