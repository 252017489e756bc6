#pragma once
// Checks the claim status validators share that are general enough for the
// other validators too: the rows of a hierarchical level whose HL04 may be
// left empty, and the identifier rows of a name.
#include <span>
#include <string>
#include <string_view>

#include "segments/envelope/segHL.h"
#include "validators/checkers.h"
#include "validators/validator.h"

namespace velmora::claim_status {

// What a hierarchical level of one kind expects of its HL.
struct LevelRule {
    std::string_view code;                        // HL03
    bool hl02Used;                                // a parent ID is required (else "Field Not Used")
    std::span<const std::string_view> hl04;       // accepted child codes
    bool hl04Required;                            // an empty HL04 is "Required Field Missing"
};

// The HL rows of a level, as the shared HL check gives them, also for a
// level whose HL04 may be left empty: HL01 required; HL03 required and the
// level's own code ("Invalid Value: HL Link Not Found" otherwise); with the
// right code, HL02, then "Child HL Levels Not Found" for an HL04 "1"
// without children (when "1" is accepted), HL04 required (when so), HL04 on
// its list. All Critical but the unused HL02 (Medium).
void checkLevel(Checks& c, segHL& hl, const LevelRule& rule);

// The identifier rows of a name whose qualifier calls for a nine-character
// number (tax or employer ID): an empty number is "Required Field Missing"
// of the given severity, any other is tested by the shared nine-character
// check (a warning with the qualifier's name).
void nineCharID(Checks& c, Segment& on, std::string_view qualifier, std::string_view number, int missingSeverity);

}  // namespace velmora::claim_status
