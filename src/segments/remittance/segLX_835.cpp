/*
 * Routes the segments after an LX line: each summary into a single slot, claims into a collection.
 * The transaction code and "XX" handed to a claim are the keys segCLP tests before it takes its
 * own children.
 */
#include "segments/remittance/segLX_835.h"

namespace velmora {

// The summaries keep the loop's own ID; a claim opens 2100 with no level.
const ChildRule<segLX_835> segLX_835::kChildren[] = {
    {"TS3", nullptr,
     [](segLX_835& lx, ParseContext& ctx, std::string& rec) {
         lx.takeOne(lx.TransactionStats, ctx, rec, WithLoopID{lx.LoopID});
     }},
    {"TS2", nullptr,
     [](segLX_835& lx, ParseContext& ctx, std::string& rec) {
         lx.takeOne(lx.TransactionSuppStats, ctx, rec, WithLoopID{lx.LoopID});
     }},
    {"CLP", nullptr,
     [](segLX_835& lx, ParseContext& ctx, std::string& rec) {
         // The step of 100 leads from loop 2000 to 2100.
         lx.takeMany(lx.ClaimLevelDataObjects, ctx, rec,
                     WithLoopKeys{fncAddSubLoopID(lx.LoopID, 100), lx.lkeyTranSetIDCode(), "XX"});
     }},
};

segLX_835::segLX_835() { registerSlots({&TransactionStats, &TransactionSuppStats, &ClaimLevelDataObjects}); }
segLX_835::~segLX_835() = default;

void segLX_835::parseChildren(ParseContext& ctx, std::string& rec) {
    // Outside an 835 no child is taken and rec stays unchanged.
    if (lkeyTranSetIDCode() != "835") return;
    takeChildren(ctx, rec, kChildren);
}

}  // namespace velmora
