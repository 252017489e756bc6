#include "segments/common/segAMT.h"

#include "reader/codes_segment.h"

namespace velmora {

// The amount as written: no rounding, grouping or currency formatting.
std::string segAMT::caption() const { return "AMT  " + fncAmountQualifierDesc(AMT01) + " = $" + AMT02; }

}  // namespace velmora
