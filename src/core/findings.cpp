/*
 * Fills findings and turns their stored codes into words. makeFinding creates a shared finding and
 * fills it through prcSET_Properties, which narrows each code to 16 bits. The description
 * functions then read those fields, giving the bare number for a code they have no word for.
 */
#include "core/findings.h"

namespace velmora {

namespace {
// The range is tested before the cast: 32767 passes, while 32768 raises error 6 instead of
// wrapping to a negative code.
int16_t toCode(long v) {
    if (v < -32768 || v > 32767) throw VelmoraError(err::Overflow, "clsHIPAAError", "Overflow");
    return static_cast<int16_t>(v);
}
}  // namespace

void clsHIPAAError::prcSET_Properties(long prmLEVEL, long prmTYPE, long prmSEVERITY, std::string prmSOURCE,
                                      std::string prmDESCRIPT) {
    // The codes are converted before the texts are moved in, so an overflow leaves the old source
    // and description standing.
    ErrLevel = toCode(prmLEVEL);
    ErrType = toCode(prmTYPE);
    ErrSeverity = toCode(prmSEVERITY);
    ErrSource = std::move(prmSOURCE);
    ErrDescription = std::move(prmDESCRIPT);
}

std::string clsHIPAAError::fncLevelDesc() const {
    switch (ErrLevel) {
        case -1: return "Unknown";
        case 0: return "Element";
        case 1: return "Loop";
        case 2: return "Segment";
    }
    return std::to_string(ErrLevel);
}

std::string clsHIPAAError::fncTypeDesc() const {
    switch (ErrType) {
        case -1: return "Unknown";
        case 0: return "CodeList";
        case 1: return "Relationship";
        case 2: return "Syntax";
        case 3: return "DataSyntax";
    }
    return std::to_string(ErrType);
}

std::string clsHIPAAError::fncSeverityDesc() const {
    switch (ErrSeverity) {
        case -1: return "Unknown";
        case 0: return "Critical";
        case 1: return "High";
        case 2: return "Medium";
        case 3: return "Warning";
        case 4: return "DataTypeHigh";
    }
    return std::to_string(ErrSeverity);
}

std::shared_ptr<clsHIPAAError> makeFinding(int prmLEVEL, int prmTYPE, int prmSEVERITY, std::string prmSOURCE,
                                           std::string prmDESCRIPT) {
    auto e = std::make_shared<clsHIPAAError>();
    e->prcSET_Properties(prmLEVEL, prmTYPE, prmSEVERITY, std::move(prmSOURCE), std::move(prmDESCRIPT));
    return e;
}

}  // namespace velmora
