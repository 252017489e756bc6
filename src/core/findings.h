#pragma once
// A finding: one problem found in the file, kept on the segment it concerns.
#include <cstdint>
#include <memory>
#include <string>

#include "core/collection.h"

namespace velmora {

namespace level { inline constexpr int Unknown = -1, Element = 0, Loop = 1, Segment = 2; }
namespace etype { inline constexpr int Unknown = -1, CodeList = 0, Relationship = 1, Syntax = 2, DataSyntax = 3; }
namespace severity {
inline constexpr int Unknown = -1, Critical = 0, High = 1, Medium = 2, Warning = 3, DataTypeHigh = 4;
}

class clsHIPAAError {
public:
    int16_t ErrSeverity = 0;
    std::string ErrDescription;
    std::string ErrSource;
    int16_t ErrLevel = 0;
    int16_t ErrType = 0;

    void prcSET_Properties(long prmLEVEL, long prmTYPE, long prmSEVERITY, std::string prmSOURCE,
                           std::string prmDESCRIPT);
    std::string fncLevelDesc() const;
    std::string fncSeverityDesc() const;
    std::string fncTypeDesc() const;
};

// Findings are shared: one finding may stand under two segments (ST02/SE02).
using colHIPAAErrors = Collection<clsHIPAAError, std::shared_ptr<clsHIPAAError>>;

// Creates a filled finding.
std::shared_ptr<clsHIPAAError> makeFinding(int prmLEVEL, int prmTYPE, int prmSEVERITY, std::string prmSOURCE,
                                           std::string prmDESCRIPT);

}  // namespace velmora
