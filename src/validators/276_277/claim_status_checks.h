#pragma once
// Checks the claim status validators share that are general enough for the
// other validators too: the rows of a hierarchical level, the identifier
// rows of a name, a finding about an absent segment, and the date readers
// of a service period.
#include <initializer_list>
#include <string>
#include <string_view>

#include "segments/envelope/segHL.h"
#include "validators/validator.h"

namespace velmora::claim_status {

inline constexpr std::string_view kFieldNotUsed = "Field Not Used";
inline constexpr std::string_view kRepeatCountExceeded = "Segment Repeat Count Exceeded";
inline constexpr std::string_view kHLLinkNotFound = "Invalid Value: HL Link Not Found";
inline constexpr std::string_view kChildLevelsNotFound = "Child HL Levels Not Found";
inline constexpr std::string_view kInvalidDateRange = "Invalid Date Range";
inline constexpr std::string_view kInvalidDateValue = "Invalid Date Value";
inline constexpr std::string_view kAppearsInvalid = " appears to be invalid";

inline constexpr Grade kNotUsedGrade{level::Element, etype::Syntax, severity::Medium};

// A value that should be empty: "Field Not Used" (Element, Syntax, Medium).
void notUsed(Checks& c, Segment& on, std::string_view source, std::string_view value);

// "Segment Repeat Count Exceeded: " and the label (Loop, Syntax, High) when
// count is above limit; one finding however far above.
void repeatLimit(Checks& c, Segment& on, std::string_view source, long count, long limit, std::string_view label);

// What a hierarchical level of one kind expects of its HL.
struct LevelRule {
    std::string_view code;                        // HL03
    bool hl02Used;                                // a parent ID is required (else "Field Not Used")
    std::initializer_list<std::string_view> hl04; // accepted child codes
    bool hl04Required;                            // an empty HL04 is "Required Field Missing"
};

// The HL rows of a level: HL01 required; HL03 required and the level's own
// code ("Invalid Value: HL Link Not Found" otherwise); with the right code,
// HL02, then "Child HL Levels Not Found" for an HL04 "1" without children
// (when "1" is accepted), HL04 required, HL04 on its list. All Critical but
// the unused HL02 (Medium).
void checkLevel(Checks& c, segHL& hl, const LevelRule& rule);

// The identifier rows of a name whose qualifier calls for a nine-character
// number (tax or employer ID): a number that is not nine characters once
// its "-" are removed is a warning with the qualifier's name; an empty one
// is "Required Field Missing" of the given severity.
void nineCharID(Checks& c, Segment& on, std::string_view qualifier, std::string_view number, int missingSeverity);

}  // namespace velmora::claim_status
