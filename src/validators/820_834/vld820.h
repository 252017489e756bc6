#pragma once
// The premium payment validator: one 820 transaction set, from its header
// (ST/SE, the payment order BPR, the trace, currency, references, dates and
// the two parties) down to the organization summary remittance (ENT*2L with
// its remittance details, line items, member counts and adjustments) and
// the individual remittances (ENT*2J with the individual's names,
// remittance details, coverage periods and adjustments).
#include <string_view>

#include "validators/validator.h"

namespace velmora {

class segBPR;
class segENT;
class segIT1;
class segN1;
class segPER;
class segRMR;

inline constexpr std::string_view kPremiumReceiverMissing = "Required Loop Missing: Premium Receiver's Name";
inline constexpr std::string_view kPremiumPayerMissing = "Required Loop Missing: Premium Payer's Name";
inline constexpr std::string_view kOrganizationSummaryRemittance = "Organization Summary Remittance";

class vld820 : public TransactionValidator {
public:
    // The header procedure drives every check; true when none found anything.
    bool fncValidate() override;
    bool fncVALIDATE_HEADER();

    // True when BPR01 says money moves with the payment ("C", "D", "U", "X");
    // "I" and "P" say it does not. Set by the payment order check, read by
    // the party and organization checks after it.
    bool PaymentFlag() const { return mPaymentFlag; }

private:
    // The header's own steps, each raising through the header's checks.
    void fncValidateTransactionSet(Checks& c);
    void fncValidateFinancialInformation(Checks& c);
    void fncValidateTrace(Checks& c);
    void fncValidateCurrency(Checks& c);
    void fncValidateReferences(Checks& c);
    void fncValidateDateReferences(Checks& c);
    void fncValidateNames(Checks& c);
    void fncValidateEntities(Checks& c);

    bool fncValidateN1(segN1& n1);
    void fncValidateN1Address(Checks& c, segN1& n1);
    void fncValidateN1Contact(Checks& c, segPER& per);
    bool fncValidateOrgRemittance(segENT& ent);
    bool fncValidateLineItem(segIT1& it1);
    bool fncValidateIndividualRemittance(segENT& ent);

    bool mPaymentFlag = false;
};

}  // namespace velmora
