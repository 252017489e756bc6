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

}  // namespace velmora
