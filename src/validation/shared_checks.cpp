#include "validation/shared_checks.h"

#include <algorithm>
#include <string>

#include "core/text.h"

namespace velmora {

namespace {

// The grid's list, kept as it has always been: it lacks some segments the
// parser reads (TA1, AK*, CLP, SV5, PLB, LE, DTM, HSD ...) and holds three
// that are no X12 segments (COMMBNR, HC, HSB).
constexpr std::string_view kKnownSegments[] = {
    "AAA", "ACT", "ADX", "AMT", "BGN", "BHT", "BPR", "CAS", "CL1", "CLM", "CN1", "COB", "COMMBNR", "CR1",
    "CR2", "CR5", "CR6", "CR7", "CRC", "CUR", "DMG", "DSB", "DTP", "EB",  "ENT", "EQ",  "FRM",     "GE",
    "GS",  "HC",  "HCP", "HD",  "HI",  "HL",  "HLH", "HSB", "ICM", "IDC", "IEA", "III", "INS",     "ISA",
    "K3",  "LQ",  "LS",  "LUI", "LX",  "MEA", "MIA", "MOA", "MSG", "N1",  "N2",  "N3",  "N4",      "NM1",
    "NTE", "OI",  "PAT", "PER", "PLA", "PRV", "PWK", "QTY", "REF", "RMR", "SBR", "SE",  "ST",      "STC",
    "SV1", "SV2", "SV3", "SV4", "SVC", "SVD", "TOO", "TRN", "UM",
};
static_assert(std::is_sorted(std::begin(kKnownSegments), std::end(kKnownSegments)));

}  // namespace

bool fncIsNineCharID(std::string_view identifier) {
    if (identifier.empty()) return false;
    return std::count_if(identifier.begin(), identifier.end(), [](char c) { return c != '-'; }) == 9;
}

std::shared_ptr<clsHIPAAError> fncProcedureCodeLengthError(std::string_view qualifier, std::string_view code) {
    if (qualifier.empty() || code.empty()) return nullptr;
    if (qualifier == "HC" && code.size() != 5)
        return makeFinding(level::Element, etype::DataSyntax, severity::Critical, std::string(),
                           std::string(kProcedureCodeLength));
    return nullptr;
}

std::span<const std::string_view> knownSegmentIDs() { return kKnownSegments; }

bool fncIsKnownSegmentID(std::string_view segmentID) {
    return std::binary_search(std::begin(kKnownSegments), std::end(kKnownSegments), segmentID);
}

bool fncIsKnownSegmentText(std::string_view segmentText, const Delimiters& d) {
    return fncIsKnownSegmentID(fncGetSegmentID(segmentText, d));
}

}  // namespace velmora
