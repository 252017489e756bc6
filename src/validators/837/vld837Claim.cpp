#include "validators/837/vld837Claim.h"

#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"

namespace velmora {

bool vld837Claim::fncValidate() {
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateBillingProvider();
    return answers.ok();
}

segHL& vld837Claim::currentBillingLevel() const { return TransactionSet().HierarchicalLevels.Item(BillingLevelIndex); }

segHL& vld837Claim::currentSubscriberLevel() const {
    return currentBillingLevel().HierarchicalLevels.Item(SubscriberLevelIndex);
}

segHL& vld837Claim::currentPatientLevel() const {
    return currentSubscriberLevel().HierarchicalLevels.Item(PatientLevelIndex);
}

// The claim loop's own checks are not written yet: every claim passes.
bool vld837Claim::fncValidateClaim(segCLM&, const std::string&) { return true; }

}  // namespace velmora
