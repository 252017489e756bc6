#pragma once
// The shapes of check the enrollment validator repeats from loop to loop:
// a coded element, a required element, a date, a repeat limit, the DTP, REF
// and AMT rows, an address, and the communication numbers of a contact.
// Each raises through the Checks of the procedure that calls it, so every
// finding marks that procedure as failed.
#include <span>
#include <string_view>

#include "validators/validator.h"

namespace velmora {

class segAMT;
class segDTP;
class segN4;
class segNM1;
class segREF;

namespace enrollment {

inline constexpr std::string_view kInvalidDateValue = "Invalid Date Value";
inline constexpr std::string_view kFieldNotUsed = "Field Not Used";
inline constexpr std::string_view kSegmentRepeatCountExceeded = "Segment Repeat Count Exceeded";

// What an empty element gives.
enum class WhenEmpty {
    Accepted,  // nothing
    Required,  // "Required Field Missing"
    Invalid,   // "Invalid Value", as any value off the list
};

// An element with a code list: a value off the list gives "Invalid Value";
// an empty one what `empty` says. Both findings carry grade g.
void checkCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
               std::span<const std::string_view> codes, Grade g, WhenEmpty empty = WhenEmpty::Required);
void checkCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
               std::initializer_list<std::string_view> codes, Grade g, WhenEmpty empty = WhenEmpty::Required);
// An element that must hold a value: "Required Field Missing" at grade g.
void checkRequired(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g);
// An element that must stay empty: "Field Not Used" at grade g.
void checkNotUsed(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g);

// A date element: a value that is no CCYYMMDD calendar date (leap years by
// the full year; letters, separators or more digits make no date, and nothing
// is converted to a number that could overflow) gives `invalidText` at grade
// g; an empty one what `empty` says ("Required Field Missing" at grade g).
void checkDate(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g, WhenEmpty empty,
               std::string_view invalidText);

// A repeat limit: more than `maximum` gives one finding of `text` (grade
// Loop, Syntax, High unless told) on `on`.
void checkRepeat(Checks& c, Segment& on, long count, long maximum, std::string_view source, std::string_view text,
                 Grade g = {1, 2, 1});

// DTP01 from the list, DTP02 "D8", DTP03 a date ("Invalid Date Value"); the
// date is judged whatever DTP02 holds. Every finding at grade g.
void checkDTP(Checks& c, segDTP& dtp, std::span<const std::string_view> qualifiers, Grade g);
// REF01 from the list and REF02 required, at grade g.
void checkREF(Checks& c, segREF& ref, std::span<const std::string_view> qualifiers, Grade g);
// AMT01 one of the amount qualifiers and AMT02 required, at grade g.
void checkAMT(Checks& c, segAMT& amt, Grade g);

// An N4 that the file holds: N401 to N403 required; then either N405 "60",
// "CY" or empty (coded) or N405 and N406 not used.
enum class N4Use { CodedLocation, NoLocation };
void checkN4(Checks& c, segN4& n4, N4Use use);

// The contacts (PER) of a name loop: the repeat limit on the name, then for
// each PER its function code and its communication numbers, the pairs read
// by position from the first up to the count of pairs present. A qualifier
// off the list is "Invalid Value" under its own element (PER03, PER05 or
// PER07); the first pair needs a qualifier; a pair needs its number when it
// has a qualifier, when it is the first, or always when `everyPairNumbered`.
struct ContactRules {
    long maximum;
    std::string_view repeatText;
    std::string_view function;                  // PER01
    std::span<const std::string_view> qualifiers;
    bool everyPairNumbered;
};
void checkContacts(Checks& c, segNM1& name, Segment& shownOn, const ContactRules& rules);

}  // namespace enrollment
}  // namespace velmora
