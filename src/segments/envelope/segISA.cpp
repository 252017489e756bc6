#include "segments/envelope/segISA.h"

#include "reader/codes_file.h"

namespace velmora {

const ChildRule<segISA> segISA::kChildren[] = {
    {"TA1", nullptr,
     [](segISA& isa, ParseContext& ctx, std::string& rec) { isa.takeOne(isa.SegmentTA1, ctx, rec, WithLoopID{isa.LoopID}); }},
    {"GS", nullptr,
     [](segISA& isa, ParseContext& ctx, std::string& rec) {
         isa.takeMany(isa.FunctionalGroups, rec, WithLoopID{"L_GS"}, [&ctx](segGS& gs, std::string& r) {
             // A road may be working on this group's sets on other threads:
             // it lets go of them before the group goes with the throw.
             try {
                 gs.parse(ctx, r);
             } catch (...) {
                 if (ctx.parseFailed) ctx.parseFailed();
                 throw;
             }
         });
     }},
    {"IEA", nullptr,
     [](segISA& isa, ParseContext& ctx, std::string& rec) {
         segIEA& iea = isa.takeOne(isa.SegmentIEA, ctx, rec, WithLoopID{isa.LoopID}, true);
         if (iea.IEA02 != isa.ISA13)
             ctx.notify().message("Interchange Control Numbers do not match. ISA13=" + isa.ISA13 + "  IEA02=" + iea.IEA02,
                                  "ISA_Loop Error");
     }},
};

segISA::segISA() { registerSlots({&FunctionalGroups, &SegmentIEA, &SegmentTA1}); }
segISA::~segISA() = default;

bool segISA::isOwnSegment(ParseContext&, const std::string& text) const { return text.compare(0, 3, "ISA") == 0; }

void segISA::parseChildren(ParseContext& ctx, std::string& rec) {
    takeChildren(ctx, rec, kChildren);
    // One interchange per file: anything else ends the parse.
    if (!rec.empty()) addUnidentifiedFinding(rec);
}

bool segISA::takesID(std::string_view id) { return hasRuleFor<segISA>(kChildren, id); }

bool fncEndsTransactionSet(std::string_view id) { return id == "ISA" || segISA::takesID(id) || segGS::takesID(id); }

void fncOpenEnvelopeLoops(ParseContext& ctx) {
    ctx.openLoops.push_back({nullptr, nullptr, [](const void*, const std::string& id) { return segISA::takesID(id); }});
    ctx.openLoops.push_back({nullptr, nullptr, [](const void*, const std::string& id) { return segGS::takesID(id); }});
}

bool segISA::fncGET_RECORD_STRINGS(colRecordStrings& data) {
    bool ok = true;
    if (present()) data.Add(std::string(ownText()), "ISA");
    ok = FunctionalGroups.gather(data) && ok;
    ok = gatherForeign(data) && ok;  // an ISA inside the interchange, kept where it stood
    ok = SegmentIEA.gather(data) && ok;
    return ok;
}

void segISA::details(std::vector<DetailRow>& rows) const {
    rows.push_back({"_ISA05/06", "Sender " + fncInterchangeIDQualifierDesc(ISA05) + " = " + ISA06});
    rows.push_back({"_ISA07/08", "Receiver " + fncInterchangeIDQualifierDesc(ISA07) + " = " + ISA08});
    rows.push_back({"_ISA09/10", "Date/Time = " + fncFormatISADate(ISA09) + "  " + fncFormatTimeText(ISA10)});
    rows.push_back({"_ISA13", "Control Nbr = " + ISA13});
}

namespace {
std::unique_ptr<segISA> readOpened(ParseContext& ctx) {
    ctx.reader.ISACharCount = 0;
    ctx.delims.clear();
    // a parse starts outside every set (a road given up on may have left it
    // after one)
    ctx.insideTransactionSet = false;
    ctx.betweenSets = false;
    auto isa = std::make_unique<segISA>();
    try {
        std::string rec = ctx.next();
        isa->prcISA_LOOP(ctx, rec);
    } catch (...) {
        if (ctx.parseFailed) ctx.parseFailed();
        throw;
    }
    // A file whose reading was cut short is not read, as one that cannot be
    // opened. A road may still be working on sets of it on other threads: it
    // lets go of them before the interchange goes.
    if (!ctx.reader.readWhole()) {
        if (ctx.parseFailed) ctx.parseFailed();
        isa.reset();
    }
    ctx.reader.prcCloseFile();
    return isa;
}
}  // namespace

std::unique_ptr<segISA> fncReadFile(ParseContext& ctx, const std::string& path) {
    if (!ctx.reader.prcOpenFile(path)) return nullptr;
    return readOpened(ctx);
}

std::unique_ptr<segISA> fncReadText(ParseContext& ctx, std::string text) {
    ctx.reader.openText(std::move(text));
    return readOpened(ctx);
}

}  // namespace velmora
