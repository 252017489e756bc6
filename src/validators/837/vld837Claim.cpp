/*
 * Drives the checks of one transaction set, header first and then the billing levels with all
 * below them, and sends each claim and service line to the procedure matching the kind of the
 * guide given at construction.
 */
#include "validators/837/vld837Claim.h"

#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"

namespace velmora {

bool vld837Claim::fncValidate() {
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateBillingProvider();
    // Both steps have run by now, whatever the header check found.
    return answers.ok();
}

bool vld837Claim::fncValidateClaim(segCLM& prmCLM, const std::string& prmOwner) {
    switch (guide().kind) {
        case Guide837Kind::Professional: return fncValidateClaimPRO(prmCLM, prmOwner);
        case Guide837Kind::Institutional: return fncValidateClaimINS(prmCLM, prmOwner);
        case Guide837Kind::Dental: return fncValidateClaimDEN(prmCLM, prmOwner);
    }
    // Reached only for a kind outside the three cases, which then adds no finding.
    return true;
}

bool vld837Claim::fncValidateServiceLine(segLX_837& prmLX, const bool& prmHIFlag) {
    switch (guide().kind) {
        case Guide837Kind::Professional: return fncValidateServiceLinePRO(prmLX, prmHIFlag);
        case Guide837Kind::Institutional: return fncValidateServiceLineINS(prmLX);
        case Guide837Kind::Dental: return fncValidateServiceLineDEN(prmLX);
    }
    return true;
}

}  // namespace velmora
