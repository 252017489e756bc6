// The line adjudication of a service line (2430).
// Not checked yet: everything passes.
#include "segments/claim/segSVD.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateSrvLineAdjudication(segSVD&) { return true; }

}  // namespace velmora
