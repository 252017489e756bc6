#pragma once
// The 837 guide of a claim's loop keys, as one letter: 'I' institutional,
// 'D' dental, 'P' professional; '\0' for another set or guide. Only the
// first ten characters of the guide count, so a suffix keeps its guide.
#include <cstring>
#include <string_view>

#include "segments/segment.h"

namespace velmora {

// The letter of a guide text, by its first ten characters.
inline char fncClaimGuideLetter(std::string_view guide) {
    struct Guide {
        std::string_view code;
        char letter;
    };
    static constexpr Guide kGuides[] = {{"004010X096", 'I'}, {"004010X097", 'D'}, {"004010X098", 'P'}};
    guide = guide.substr(0, 10);
    for (const auto& g : kGuides)
        if (guide == g.code) return g.letter;
    return '\0';
}

inline char fncClaimGuide(const Segment& s) {
    if (s.lkeyTranSetIDCode() != "837") return '\0';
    return fncClaimGuideLetter(s.lkeyTransmissionTypeCode());
}

// The guide an 837 is read by until its REF*87 names one (or without one):
// the group's GS08 when that names a claim guide, else the professional guide.
inline constexpr std::string_view kProfessionalGuide = "004010X098";
inline std::string_view fncClaimGuideWithoutRef87(std::string_view gs08) {
    return fncClaimGuideLetter(gs08) ? gs08 : kProfessionalGuide;
}

// Whether the level code of the loop keys is a subscriber or patient level.
inline bool fncClaimLevel(const Segment& s) {
    return s.lkeyHierarchLevelCode() == "22" || s.lkeyHierarchLevelCode() == "23";
}

// A test for kind tables whose rows name their guides ("IDP"): whether a row
// is taken in the given guide.
inline auto inGuide(char guide) {
    return [guide](const auto& kind) { return std::strchr(kind.guides, guide) != nullptr; };
}

}  // namespace velmora
