/*
 * Declares the TS3 segment as a table of elements kept as text, with reading, checking and
 * rebuilding left to the base class; unlike segTS2 it overrides only the caption and adds no
 * detail row.
 */
#pragma once
// TS3: provider summary of a header number loop of the 835: the provider, facility
// type and fiscal period, and the claim count and totals of its claims.
#include "segments/segment.h"

namespace velmora {

class segTS3 : public SegmentOf<segTS3> {
public:
    static constexpr const char* kSegmentID = "TS3";
    ElementText TS301, TS302, TS303, TS304, TS305, TS306, TS307, TS308, TS309, TS310, TS311, TS312, TS313, TS314, TS315, TS316, TS317, TS318, TS319, TS320, TS321, TS322, TS323, TS324;
    // Equal lengths fix the size, so TS303 must have 8 characters, while TS301 may have 1 to 60.
    // The checks run only when ValidateSyntax is 1, after the text has been stored, so a value
    // that fails is still kept.
    static constexpr Element<segTS3> kElements[] = {
        {"TS301", &segTS3::TS301, "AN", 1, 60},
        {"TS302", &segTS3::TS302, "AN", 1, 2},
        {"TS303", &segTS3::TS303, "DT", 8, 8},
        {"TS304", &segTS3::TS304, "R", 1, 15},
        {"TS305", &segTS3::TS305, "R", 1, 18},
        {"TS306", &segTS3::TS306, "R", 1, 18},
        {"TS307", &segTS3::TS307, "R", 1, 18},
        {"TS308", &segTS3::TS308, "R", 1, 18},
        {"TS309", &segTS3::TS309, "R", 1, 18},
        {"TS310", &segTS3::TS310, "R", 1, 18},
        {"TS311", &segTS3::TS311, "R", 1, 18},
        {"TS312", &segTS3::TS312, "R", 1, 18},
        {"TS313", &segTS3::TS313, "R", 1, 18},
        {"TS314", &segTS3::TS314, "R", 1, 18},
        {"TS315", &segTS3::TS315, "R", 1, 18},
        {"TS316", &segTS3::TS316, "R", 1, 18},
        {"TS317", &segTS3::TS317, "R", 1, 18},
        {"TS318", &segTS3::TS318, "R", 1, 18},
        {"TS319", &segTS3::TS319, "R", 1, 18},
        {"TS320", &segTS3::TS320, "R", 1, 18},
        {"TS321", &segTS3::TS321, "R", 1, 18},
        {"TS322", &segTS3::TS322, "R", 1, 18},
        {"TS323", &segTS3::TS323, "R", 1, 15},
        {"TS324", &segTS3::TS324, "R", 1, 18},
    };
    // A record with another segment ID is not stored here; a TS3 is, and prmRECORD then moves on.
    void prcTS3_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
