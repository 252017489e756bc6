// Whether the payment amounts add up, in exact money: the whole payment
// against the claims and the provider level adjustments, and every claim and
// service line against its adjustments.
#include <string>

#include "segments/envelope/segST.h"
#include "segments/remittance/segCLP.h"
#include "segments/remittance/segSVC.h"
#include "validators/835/remit_checks.h"
#include "validators/835/vld835.h"

namespace velmora {

using namespace remit;

namespace {

constexpr Grade kBalancing{0, 1, 0};

// charge - payment, both read as balancing amounts.
MoneySum difference(std::string_view charge, std::string_view payment) {
    MoneySum d;
    d += fncBalanceAmount(charge);
    if (auto paid = fncBalanceAmount(payment)) d -= *paid;
    else d += std::optional<Money>{};
    return d;
}

// Whether two sums were both kept in range and are equal.
bool same(const MoneySum& a, const MoneySum& b) { return a.ok() && b.ok() && a.total() == b.total(); }

std::string balancingText(std::string_view charge, std::string_view payment, const MoneySum& adjustments) {
    return "BALANCING: Charge(" + std::string(charge) + ") - Payment(" + std::string(payment) + ") - Adjustment(" +
           fncSumText(adjustments) + ") <> 0";
}

}  // namespace

// The payment is the claims' payments less the provider level adjustments
// (a positive adjustment reduces it), so payment - claims + adjustments is 0.
bool vld835::fncBalanceTransaction(segST& st) {
    segBPR& bpr = *st.SegmentBPR;
    Checks c(*this, bpr);
    if (bpr.BPR02.empty()) return true;

    MoneySum claims;
    for (segLX_835& lx : st.LXLoops)
        for (segCLP& clp : lx.ClaimLevelDataObjects) claims += fncBalanceAmount(clp.CLP04);
    MoneySum adjustments;
    for (segPLB& plb : st.ProviderLevelAdjusts) {
        const long pairs = plb.fncAdjReasonCount();
        for (int k = 1; k <= pairs; ++k) adjustments += fncBalanceAmount(plb.fncGET_AdjAmountByIdx(k));
    }
    MoneySum rest;
    rest += fncBalanceAmount(bpr.BPR02);
    rest -= claims.total();
    rest += adjustments.total();
    if (!claims.ok() || !adjustments.ok() || !same(rest, MoneySum{}))
        c.raise(kBalancing, "BPR02/CLP04 and PLB",
                "BALANCING: TransPayment(" + bpr.BPR02 + ") - ClaimPayments(" + fncSumText(claims) +
                    ") + ProviderAdjustments(" + fncSumText(adjustments) + ") <> 0");
    return c.ok();
}

// A claim balances when its charge less its payment equals all of its
// adjustments, those of its service lines included; each service line
// against its own adjustments.
bool vld835::fncBalanceClaim(segCLP& clp) {
    Checks c(*this, clp);
    // (a claim read without its CLP has no amounts of its own, but its
    // services balance all the same)
    const bool amounts = !clp.CLP03.empty() && !clp.CLP04.empty();
    if (!amounts && !clp.startMissing()) return true;

    MoneySum claimAdjustments;
    auto addAdjustments = [&](segCAS& cas, MoneySum* line) {
        const int triplets = cas.fncAdjustmentCount();
        for (int j = 1; j <= triplets; ++j) {
            const std::optional<Money> amount = fncBalanceAmount(cas.fncGET_AdjAmountByIdx(j));
            claimAdjustments += amount;
            if (line) *line += amount;
        }
    };
    for (segCAS& cas : clp.ClaimsAdjustments) addAdjustments(cas, nullptr);
    for (segSVC& svc : clp.ServiceInfoObjects) {
        MoneySum lineAdjustments;
        for (segCAS& cas : svc.ClaimsAdjustments) addAdjustments(cas, &lineAdjustments);
        if (!same(difference(svc.SVC02, svc.SVC03), lineAdjustments))
            c.raise(svc, kBalancing, "SVC02/03 and CAS", balancingText(svc.SVC02, svc.SVC03, lineAdjustments));
    }
    if (amounts && !same(difference(clp.CLP03, clp.CLP04), claimAdjustments))
        c.raise(kBalancing, "CLP03/04 and CAS", balancingText(clp.CLP03, clp.CLP04, claimAdjustments));
    return c.ok();
}

}  // namespace velmora
