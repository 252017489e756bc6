/*
 * Builds the note's caption: the description of NTE01, then NTE02 unchanged.
 */
#include "segments/common/segNTE.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segNTE::caption() const { return "NTE " + fncNoteRefCodeDesc(NTE01) + " = " + NTE02; }

}  // namespace velmora
