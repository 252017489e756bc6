#include "segments/common/segQTY.h"

namespace velmora {

// Qualifier and quantity when present, each followed by two blanks; QTY03 is never shown.
std::string segQTY::caption() const {
    std::string c = "QTY  ";
    if (!QTY01.empty()) c += "Qualifier = " + QTY01 + "  ";
    if (!QTY02.empty()) c += "Quantity = " + QTY02 + "  ";
    return c;
}

}  // namespace velmora
