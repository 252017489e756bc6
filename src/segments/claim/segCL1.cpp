#include "segments/claim/segCL1.h"

namespace velmora {

// The admission type, source and patient status as written, each when given.
std::string segCL1::caption() const {
    std::string c = "CL1";
    if (!CL101.empty()) c += "  Type = " + CL101 + ".";
    if (!CL102.empty()) c += "  Source = " + CL102 + ".";
    if (!CL103.empty()) c += "  Patient Status = " + CL103 + ".";
    return c;
}

}  // namespace velmora
