#include "segments/common/segREF.h"

#include "reader/codes_segment.h"

namespace velmora {

std::string segREF::caption() const { return "REF  " + fncRefIDQualifierDesc(REF01) + " = " + REF02; }

}  // namespace velmora
