#pragma once
// What the service line checks of the claim guides share: reading dates and
// quantities the way the line rows read them, and the rows of a line that
// differ between the guides only by their data (the dates by kind, the
// counts of the line's sub-loops); the segments a line shares with the claim
// are in cert_checks.h. Each guide's line procedure holds its rows in a table of
// its own and calls these in the order of its guide:
//
//     checkLineDates(c, lx, kLine.dates);
//     checkLineLoops(c, lx, "LIN", lx.DrugIdentifications, kLine.drugs,
//                    [&](segLIN& lin) { return fncValidateDrugIdentification(lin); });
//
// Every check raises through the Checks it is given and never throws.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "validators/checkers.h"
#include "validators/validator.h"

namespace velmora {

class segLX_837;

inline constexpr std::string_view kServiceDateCode = "472";
inline constexpr std::string_view kAtLeastOneRequired = "Required Field Missing: At least one is required";

// --- values read from the file ------------------------------------------------------
// The number a text begins with: blanks, tabs and line breaks are passed over
// wherever they stand; a sign, digits, one decimal point and an exponent are
// taken; reading stops at the first other character; a text that begins with
// no number reads 0. A number too large for a double reads as an infinity of
// its sign, one too small as 0.
double fncLeadingValue(std::string_view text);
// That number rounded to the nearest 32-bit whole number, a half to the even
// neighbour; empty when it does not fit.
std::optional<int32_t> fncLeadingWhole(std::string_view text);
// A date of a line row: the whole number the text begins with, as CCYYMMDD,
// names a real calendar date (leap years by the full year). "20070310",
// " 2007 0310" and "20070310X" are dates; "2007-03-10", "0310" and a number
// beyond 32 bits are not.
bool fncIsLineDate(std::string_view text);
// A range of a line row: its first eight characters and its characters from
// the tenth on are each a date; the ninth and the order are not looked at.
bool fncIsLineDateRange(std::string_view text);
// The start of a line's service date: the number its first DTP*472 begins
// with (D8, or the start of an RD8 range). None when the line has no DTP*472,
// its format is neither, or the number does not fit in 32 bits.
std::optional<int32_t> fncLineServiceStart(const segLX_837& line);

// --- kinds told apart by a code ---------------------------------------------------------
// The kind whose codes hold code, null when none does.
const RefKind* fncKindOf(std::span<const RefKind> kinds, std::string_view code);
// A code that must name a kind: empty gives "Required Field Missing" (0/2/1),
// a code of no kind "Invalid Value" (0/0/1).
void checkKindCode(Checks& c, Segment& on, std::string_view source, std::string_view code,
                   std::span<const RefKind> kinds);

// The count of a sub-loop's items against its limit (on owner), then every
// item, also beyond the limit, handed to its loop procedure.
template <class Items, class Procedure>
void checkLineLoops(Checks& c, Segment& owner, std::string_view source, Items& items, const RepeatLimit& limit,
                    Procedure procedure) {
    fncCheckRepeat(c, owner, source, items.Count(), limit);
    for (auto& item : items) c.include(procedure(item));
}

// --- the rows of a line ----------------------------------------------------------------
// DTP segments, told apart by DTP01.
struct LineDateRows {
    std::span<const RefKind> kinds = {};                      // every accepted DTP01, with its limit
    std::span<const std::string_view> rangeCodes = {};        // DTP01 whose DTP02 may be "RD8"
    std::span<const std::string_view> notAfterService = {};   // a D8 date after the service date is warned about
    std::span<const std::string_view> unusedAfterService = {};  // "Segment Not Used" once a DTP*472 came
    Grade badDate{0, 0, 1};                                   // "Invalid Date" and "Invalid Date Range"
    std::string_view serviceDateMissing = {};                 // on the LX without a DTP*472; empty: nothing
};
// Every DTP (DTP01, then DTP02 and DTP03 by format), the missing service
// date, then the kinds above their limits.
void checkLineDates(Checks& c, segLX_837& lx, const LineDateRows& rows);

}  // namespace velmora
