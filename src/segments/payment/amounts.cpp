#include "segments/payment/amounts.h"

#include "core/text.h"
#include "segments/envelope/headers.h"

namespace velmora {

std::string formatSignedCurrency(std::string_view amount) {
    std::string c = formatCurrency(amount);
    if (!isX12Number(amount)) return c;
    // the shared form puts a negative amount in parentheses
    if (c.size() >= 2 && c.front() == '(' && c.back() == ')') return "-" + c.substr(1, c.size() - 2);
    return c;
}

}  // namespace velmora
