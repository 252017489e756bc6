// The professional and institutional service lines (2400), their drug
// identification (2410) and form identification (2440).
// Not checked yet: everything passes.
#include "segments/claim/segLIN.h"
#include "segments/claim/segLQ_837.h"
#include "segments/claim/segLX_837.h"
#include "validators/837/vld837Claim.h"

namespace velmora {

bool vld837Claim::fncValidateServiceLinePRO(segLX_837&, const bool&) { return true; }
bool vld837Claim::fncValidateServiceLineINS(segLX_837&) { return true; }
bool vld837Claim::fncValidateDrugIdentification(segLIN&) { return true; }
bool vld837Claim::fncValidateFormID(segLQ_837&) { return true; }

}  // namespace velmora
