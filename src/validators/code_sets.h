#pragma once
// Code lists that several transaction-set validators share, as constant
// tables in ascending order with one lookup. A list is named by what it holds;
// where the guides' lists for one element differ by transaction set, each has
// its own name (HSD07Eligibility, HSD07ReviewRequest, ...).
//
//     c.here().oneOfWhenPresent("EQ01", eq.EQ01, CodeSet::ServiceType, severity::High);
//     if (!fncInCodeSet(CodeSet::PWK01, pwk.PWK01)) ...
//     for (std::string_view code : fncCodes(CodeSet::UM03)) ...
//
// Comparison is exact: case and blanks count, nothing is trimmed.
#include <span>
#include <string_view>

namespace velmora {

enum class CodeSet {
    ServiceType,  // EQ01 and EB03 service type codes (142)
    EntityIdentifier,  // entity identifier codes (STC01-3, STC10-3, STC11-3) (219)
    UM03,  // UM03 service type codes of a services review (101)
    PWK01,  // PWK01 report type codes (66)
    INS02,  // INS02 individual relationship codes (26)
    HSD07Eligibility,  // HSD07 of an eligibility response (40)
    HSD07ReviewRequest,  // HSD07 of a services review request (44)
    HSD07ReviewResponse,  // HSD07 of a services review response (43)
    HSD07HomeHealth,  // HSD07 of a claim's home health care plan (professional and institutional) (32)
    HSD07ProfessionalLine,  // HSD07 of a professional service line (31)
    CRCConditionReview,  // CRC03 to CRC07 condition codes of a services review (47)
    SubluxationLevel,  // CR203 and CR204 subluxation levels of a services review (28)
    ReviewSupplementalID,  // REF01 of a services review subscriber's or dependent's supplemental IDs (11)
    ReviewProviderCode,  // PRV01 provider codes of a services review (11)
    ClaimProviderSecondaryID,  // REF01 of a claim provider's secondary IDs (referring, rendering, supervising, ordering) (12)
    DelayReason,  // CLM20 delay reason codes (11)
};

// The codes of a set, in ascending order.
std::span<const std::string_view> fncCodes(CodeSet set);
// True when code is in the set (binary search; exact comparison).
bool fncInCodeSet(CodeSet set, std::string_view code);

// Every set with its name, for listing and for the table-wide test.
struct CodeSetInfo {
    CodeSet set;
    std::string_view name;
    std::span<const std::string_view> codes;
};
std::span<const CodeSetInfo> codeSets();

}  // namespace velmora
