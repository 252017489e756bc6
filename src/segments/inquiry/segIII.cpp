/*
 * Captions the segment with its qualifier described and its code undecoded.
 */
#include "segments/inquiry/segIII.h"

#include "reader/codes_viewer.h"

namespace velmora {

std::string segIII::caption() const { return "III  " + fncCodeListQualifierDesc(III01) + " = " + III02; }

}  // namespace velmora
