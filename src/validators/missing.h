#pragma once
// Findings about a segment that is not there. A single child segment always
// exists as an object, but an absent one is never shown, so a finding filed
// on it would be lost. These put it on the nearest present segment that
// should have held the absent one: the loop's first segment, the level's HL,
// or the ST. Text, source and grades stay as the check gives them.
//
//     segBHT& bht = *st.SegmentBHT;
//     if (!bht.present()) fncRaiseMissing(c, bht, {&st}, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
//     // element findings of an absent segment show on the same holder:
//     c.on(fncShownOn(bht, {&st})).required("BHT01", bht.BHT01, severity::Critical);
//     // a loop's first segment missing below a level: on the NM1, else the HL
//     fncRaiseMissing(c, dmg, {&nm1, &hl}, {2, 2, 1}, "DMG", kRequiredSegmentMissing);
#include <initializer_list>
#include <span>
#include <string_view>

#include "validators/validator.h"

namespace velmora {

// The segment itself when present; otherwise the first present holder, in the
// order given (nearest first; null holders are passed over); when none is
// present, the last holder given, and without holders the segment itself.
Segment& fncShownOn(Segment& segment, std::initializer_list<Segment*> holders);
Segment& fncShownOn(Segment& segment, std::span<Segment* const> holders);

// Raises the finding through c on fncShownOn(absent, holders).
void fncRaiseMissing(Checks& c, Segment& absent, std::initializer_list<Segment*> holders, Grade g,
                     std::string_view source, std::string_view text);
void fncRaiseMissing(Checks& c, Segment& absent, std::span<Segment* const> holders, Grade g, std::string_view source,
                     std::string_view text);

}  // namespace velmora
