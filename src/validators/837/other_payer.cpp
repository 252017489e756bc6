// The names of an other subscriber (2330): the other subscriber, the other
// payer, the patient and the other payer's providers.
// Not checked yet: everything passes.
#include "segments/entity/segNM1.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateNM1_OtherSubscriber(segNM1&) { return true; }

}  // namespace velmora
