// The home health care plan of a claim (2305).
// Not checked yet: everything passes.
#include "segments/claim/segCR7.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateHomeHCPlan(segCR7&) { return true; }

}  // namespace velmora
