/*
 * Supplies the fixed MIA caption, which shows no element values.
 */
#include "segments/remittance/segMIA.h"

namespace velmora {

std::string segMIA::caption() const { return "MIA  Medicare Inpatient Adjudication"; }

}  // namespace velmora
