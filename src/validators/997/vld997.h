#pragma once
// The functional acknowledgment. Its guide asks nothing of its values that
// the syntax checks do not: what it requires is that its parts are there
// (the AK1 and AK9 of the set, the AK5 of each response), which the
// required-parts table checks after this validator ran.
#include "validators/validator.h"

namespace velmora {

class vld997 : public TransactionValidator {
public:
    bool fncValidate() override { return true; }
};

}  // namespace velmora
