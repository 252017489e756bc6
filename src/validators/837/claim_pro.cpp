// The professional claim loop (2300) and the walk into its sub-loops.
// Not checked yet: everything passes.
#include "segments/claim/segCLM.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateClaimPRO(segCLM&, const std::string&) { return true; }

}  // namespace velmora
