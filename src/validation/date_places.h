#pragma once
// Which loop of a set a date belongs to by its qualifier (DTP01, DTM01).
// Several loops of a set take a date segment; what tells them apart is the
// qualifier each loop lists. A date whose qualifier its loop does not list,
// but another loop of the set does, stands out of place; a qualifier no loop
// lists is only a wrong code, for the validators.
#include <span>
#include <string_view>

namespace velmora {

// The key a set's guide-dependent tables use: ST01, but for an 837 "837I",
// "837D" or "837P" by the first ten characters of the guide (GS08 or the
// set's REF*87); an 837 without a guide reads as professional, one with a
// guide of no claim type gives "".
std::string_view fncGuideSetKey(std::string_view tranSet, std::string_view guide) noexcept;

// Whether the qualifier places a date in another loop of the set (keyed as
// fncGuideSetKey) than loopKey (the position tables' loop key): loopKey's
// dates are known, the qualifier is not one of them, and another loop of
// the set lists it. False for a loop or set whose dates are not known, and
// for an empty qualifier.
bool fncDatePlacedElsewhere(std::string_view setKey, std::string_view loopKey, std::string_view qualifier) noexcept;

// The qualifiers of the dates one loop of a set takes, blank-separated.
struct DateLoop {
    std::string_view set;  // as fncGuideSetKey gives it
    std::string_view loopKey;
    std::string_view qualifiers;
};
// Every loop whose dates are known, set by set.
std::span<const DateLoop> fncDateLoops() noexcept;

}  // namespace velmora
