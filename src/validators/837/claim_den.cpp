// The dental claim loop (2300), the walk into its sub-loops, and the dental
// service line (2400).
// Not checked yet: everything passes.
#include "segments/claim/segCLM.h"
#include "segments/claim/segLX_837.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateClaimDEN(segCLM&, const std::string&) { return true; }
bool vld837Claim::fncValidateServiceLineDEN(segLX_837&) { return true; }

}  // namespace velmora
