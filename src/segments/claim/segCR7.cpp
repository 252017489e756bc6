/*
 * Gathers the HSD segments after a CR7 into its collection, but only in an 837 of two guides, at
 * level 22 or 23, with CLM as the sole loop record.
 */
#include "segments/claim/segCR7.h"

namespace velmora {

void segCR7::parseChildren(ParseContext& ctx, std::string& rec) {
    // Ten characters drop any suffix, so 004010X096A1 still matches 004010X096.
    const std::string_view guide = std::string_view(lkeyTransmissionTypeCode()).substr(0, 10);
    const bool claimGuide = guide == "004010X096" || guide == "004010X098";
    const bool claimLevel = lkeyHierarchLevelCode() == "22" || lkeyHierarchLevelCode() == "23";
    if (lkeyTranSetIDCode() != "837" || !claimGuide || !claimLevel || ctx.segmentId(lkeyLoopRecord1()) != "CLM" ||
        !lkeyLoopRecord2().empty() || !lkeyLoopRecord3().empty())
        return;
    loopOver(ctx, rec, [&](const std::string& id) {
        if (id != "HSD") return false;
        // A probing pass still claims the HSD but stores nothing.
        if (!ctx.probing) takeMany(HCServiceDeliveries, ctx, rec, WithLoopID{LoopID});
        return true;
    });
}

}  // namespace velmora
