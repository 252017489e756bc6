/*
 * Captions an LQ segment with its qualifier's description and its code.
 */
#include "segments/remittance/segLQ_835.h"

#include "reader/codes_viewer.h"

namespace velmora {

std::string segLQ_835::caption() const { return "LQ  " + fncCodeListQualifierDesc(LQ01) + " = " + LQ02; }

}  // namespace velmora
