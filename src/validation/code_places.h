#pragma once
// Which loop of a set a segment belongs to by the code it opens with: a
// date by its qualifier (DTP01, DTM01), a provider's specialty by its role
// (PRV01). Several loops of a set take such a segment; what tells them apart
// is the code each loop lists. A segment whose code its loop does not list,
// but another loop of the set does, stands out of place; a code no loop
// lists is only a wrong code, for the validators.
#include <span>
#include <string_view>

namespace velmora {

// The key a set's guide-dependent tables use: ST01, but for an 837 "837I",
// "837D" or "837P" by the first ten characters of the guide (GS08 or the
// set's REF*87); an 837 without a guide reads as professional, one with a
// guide of no claim type gives "".
std::string_view fncGuideSetKey(std::string_view tranSet, std::string_view guide) noexcept;

// The codes one loop of a set lists for a segment, blank-separated.
struct CodePlace {
    std::string_view set;        // as fncGuideSetKey gives it
    std::string_view segmentID;  // DTP, DTM, PRV
    std::string_view loop;       // a loop key ("2300", every 2300 loop) or a whole loop ID ("2310A")
    std::string_view codes;
};
// Every loop whose codes are known, set by set.
std::span<const CodePlace> fncCodePlaces() noexcept;

// Whether the segment's first element (code) places it in another loop of
// the set (keyed as fncGuideSetKey) than loopID: the codes of loopID's row
// for the segment are known, code is not one of them, and another loop of
// the set lists it for the segment. False for a loop, segment or set whose
// codes are not known, and for an empty code.
bool fncCodePlacedElsewhere(std::string_view setKey, std::string_view loopID, std::string_view segmentID,
                            std::string_view code) noexcept;

// Whether the guides hold the segment with this code at most once in the loop
// (where the code picks out one of the segment's rows there: REF*0F in an
// enrollment member); false for a code or loop not known so.
bool fncCodeAllowsOnce(std::string_view setKey, std::string_view loopID, std::string_view segmentID,
                       std::string_view code) noexcept;

// Whether loopID's row lists code for the segment; Unknown where the set's
// tables give no row of codes for that loop and segment.
enum class CodeListing { Unknown, Listed, NotListed };
CodeListing fncCodeListed(std::string_view setKey, std::string_view loopID, std::string_view segmentID,
                          std::string_view code) noexcept;

}  // namespace velmora
