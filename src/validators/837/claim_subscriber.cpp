// The subscriber and patient levels below a billing provider level.
#include "validators/837/vld837Claim.h"

namespace velmora {

// The subscriber levels of the billing level at BillingLevelIndex are not
// checked yet: the walk answers true and leaves the positions alone.
bool vld837Claim::fncValidateSubscriber() { return true; }

}  // namespace velmora
