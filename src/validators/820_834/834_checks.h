#pragma once
// The shapes of check the enrollment validator repeats from loop to loop and
// the kit's checkers do not give in its form: the DTP rows (DTP03 judged as a
// CCYYMMDD date whatever DTP02 says), the AMT rows, an address, and the
// communication numbers of a contact read pair by pair from the first
// position.
// Each raises through the Checks of the procedure that calls it, so every
// finding marks that procedure as failed.
#include <span>
#include <string_view>

#include "validators/checkers.h"
#include "validators/validator.h"

namespace velmora {

class segAMT;
class segDTP;
class segN4;
class segNM1;

namespace enrollment {

// DTP01 from the list, DTP02 "D8", DTP03 a date ("Invalid Date Value"); the
// date is judged whatever DTP02 holds. Every finding at grade g.
void checkDTP(Checks& c, segDTP& dtp, std::span<const std::string_view> qualifiers, Grade g);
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
    RepeatLimit limit;
    std::string_view function;                  // PER01
    std::span<const std::string_view> qualifiers;
    bool everyPairNumbered;
};
void checkContacts(Checks& c, segNM1& name, Segment& shownOn, const ContactRules& rules);

}  // namespace enrollment
}  // namespace velmora
