#include "segments/payment/segADX.h"

#include "reader/codes_segment.h"
#include "segments/payment/amounts.h"

namespace velmora {

// The reason and the amount, each only when given; the amount is shown with
// a minus sign when it is negative.
std::string segADX::caption() const {
    std::string c = "ADX  Adjustment   ";
    if (!ADX02.empty()) c += fncPremiumAdjReasonCodeDesc(ADX02) + ": ";
    if (!ADX01.empty()) c += formatSignedCurrency(ADX01);
    return c;
}

}  // namespace velmora
