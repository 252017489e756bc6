#pragma once
// The validator of one 835 claim payment and remittance advice: the header
// (envelope, payment, trace, currency, references, production date), the
// payer and payee, the header number loops with their claim payments,
// names and service payments, the provider level adjustments, and whether
// the payment amounts balance, summed exactly.
#include "validators/validator.h"

namespace velmora {

class segCLP;
class segLX_835;
class segN1;
class segNM1;
class segST;
class segSVC;

class vld835 : public TransactionValidator {
public:
    bool fncValidate() override;

private:
    bool fncValidateHeader();
    bool fncValidatePayerPayee(segN1& n1);
    // Every header number loop of the set, once; with none, "Required Loop
    // Missing" on holder (the payee, or the ST when the set names none).
    bool fncValidateHeaderNumbers(Segment& holder);
    bool fncValidateHeaderNumber(segLX_835& lx);
    bool fncValidateClaimPayment(segCLP& clp);
    bool fncValidateNM1_Claim(segNM1& nm1);
    bool fncValidateServicePayment(segSVC& svc);
    bool fncBalanceTransaction(segST& st);
    bool fncBalanceClaim(segCLP& clp);
};

}  // namespace velmora
