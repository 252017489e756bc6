#pragma once
// Checks the remittance validator repeats from loop to loop, beside the
// kit's checkers: the CCYYMMDD date test, tallies of segment kinds with their
// repeat findings, contacts and the amounts of the balancing.
// None of them throws on a value from the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "validators/835/remit_dates.h"
#include "validators/checkers.h"
#include "validators/readers.h"
#include "validators/validator.h"

namespace velmora {

class segPER;

// The remittance validator's own helpers.
namespace remit {


// The grades most remittance rows share.
inline constexpr Grade kHigh{0, 2, 1};  // Element, Syntax, High
inline constexpr CodeRule kCode{true, kHigh, kHigh};
inline constexpr CodeRule kCodeWhenPresent{false, kHigh, kHigh};
// No list: a code that no kind of a tally counted is "Invalid Value" (or
// "Required Field Missing" when empty).
inline constexpr std::span<const std::string_view> kNoKind{};

// Empty: "Required Field Missing"; otherwise a failed test: "Invalid Date Value".
void fncCheckDate(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g,
                  bool (*test)(std::string_view) = fncIsDateValue);

// Amounts of the balancing. An element that begins with no number counts 0;
// empty when the amount does not fit (a sum then cannot balance).
inline std::optional<Money> fncBalanceAmount(std::string_view text) { return fncValueAmount(text); }
// The amount of a sum as the finding texts show it: plain digits, "." as the
// decimal separator whatever the locale; "out of range" for a sum that left
// the money range.
std::string fncSumText(const MoneySum& sum);

// The kit's tally of segment kinds, under the name the remittance loops use.
using velmora::Tally;

// A contact of the payer or of a claim: PER01 "CX", then the communication
// number pairs 1 up to the PER's pair count.
void fncCheckContact(Checks& c, segPER& per);

}  // namespace remit
}  // namespace velmora
