// The provider names of a claim (2310) and of a service line (2420).
// Not checked yet: everything passes.
#include "segments/entity/segNM1.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateNM1_Claim(segNM1&, const std::string&) { return true; }
bool vld837Claim::fncValidateNM1_ServiceLine(segNM1&) { return true; }

}  // namespace velmora
