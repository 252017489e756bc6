// The other subscriber of a claim (2320).
// Not checked yet: everything passes.
#include "segments/claim/segSBR_LOOP.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateOtherSubscriber(segSBR_LOOP&) { return true; }

}  // namespace velmora
