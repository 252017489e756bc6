/*
 * Checks the HL elements of one claim status level against its LevelRule, and the nine-character
 * number of a name, raising the findings through the caller's Checks.
 */
#include "validators/276_277/claim_status_checks.h"

namespace velmora::claim_status {

void checkLevel(Checks& c, segHL& hl, const LevelRule& rule) {
    // a level without its HL has its one finding from the parse
    if (hl.startMissing()) return;
    constexpr Grade kMissing{level::Element, etype::Syntax, severity::Critical};
    constexpr Grade kWrong{level::Element, etype::CodeList, severity::Critical};
    if (hl.HL01.empty()) c.raise(hl, kMissing, "HL01", kRequiredFieldMissing);
    if (hl.HL03.empty()) c.raise(hl, kMissing, "HL03", kRequiredFieldMissing);
    else if (hl.HL03 != rule.code) c.raise(hl, kWrong, "HL03", kHLLinkNotFound);
    // An empty or different HL03 ends the checks here, so HL02 and HL04 are not judged by the rule
    // of another kind of level.
    if (hl.HL03 != rule.code) return;
    if (rule.hl02Used) {
        if (hl.HL02.empty()) c.raise(hl, kMissing, "HL02", kRequiredFieldMissing);
    } else {
        fncCheckNotUsed(c, hl, "HL02", hl.HL02);
    }
    // When the rule's list lacks "1", an HL04 "1" gets the invalid value below instead of the
    // missing children.
    if (hl.HL04 == "1" && isOneOf("1", rule.hl04) && hl.HierarchicalLevels.Count() == 0)
        c.raise(hl, kMissing, "HL04", kChildLevelsNotFound);
    if (hl.HL04.empty()) {
        if (rule.hl04Required) c.raise(hl, kMissing, "HL04", kRequiredFieldMissing);
    } else if (!isOneOf(hl.HL04, rule.hl04)) {
        c.raise(hl, kWrong, "HL04", kInvalidValue);
    }
}

// The qualifier becomes a list of one, so the shared check tests the number for whichever
// qualifier the caller chose.
void nineCharID(Checks& c, Segment& on, std::string_view qualifier, std::string_view number, int missingSeverity) {
    if (number.empty())
        c.raise(on, {level::Element, etype::Syntax, missingSeverity}, "NM109", kRequiredFieldMissing);
    else
        fncCheckNineCharID(c, on, qualifier, number, std::span<const std::string_view>(&qualifier, 1));
}

}  // namespace velmora::claim_status
