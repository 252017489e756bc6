#pragma once
// The three claim guides in one table: the professional, institutional and
// dental validators share their procedures and differ only by the rows here
// (codes, limits, texts and which checks run). A procedure reads the rules of
// its own guide:
//
//     const Guide837& g = guide837(Guide837Kind::Institutional);
//     fncCheckCode(c, ref, "REF02", ref.REF02, g.headerRef02Codes, {true, {0, 2, 1}, {0, 0, 1}});
//     fncCheckRepeat(c, st, "REF", st.AdditionalIDs.Count(), {1, {}, g.headerRefRepeat});
//     if (g.claimsPerLevel > 0) fncCheckRepeat(c, hl, "CLM", hl.Claims.Count(), {g.claimsPerLevel});
//     c.on(pat).oneOfWhenPresent("PAT01", pat.PAT01, g.pat01Codes, severity::Critical);
//     auto prv01 = g.prv01Codes(X12Version);      // the professional list depends on the version
//
// The guide of a set is the first ten characters of its TransmissionTypeCode:
// fncGuide837For(st.TransmissionTypeCode).
#include <span>
#include <string_view>

#include "validators/validator.h"  // Grade

namespace velmora {

enum class Guide837Kind { Professional, Institutional, Dental };

// How SBR05 is checked at the subscriber level.
enum class SBR05Rule {
    MedicareSecondary,  // a code when given; required only when SBR09 is "MB" and SBR01 is "S" or "T"
    MustBeEmpty,        // "Field Not Used" when given
};

// How PAT05 and PAT06 are checked at the patient level.
enum class PATDateRule {
    D8StrictFormat,  // PAT06 a D8 date; PAT05 "D8" required beside PAT06; another PAT05 is invalid
    D8LooseFormat,   // as above, but a PAT05 other than "D8" passes
    NotUsed,         // PAT05 and PAT06 "Field Not Used"
};

struct Guide837 {
    Guide837Kind kind;
    std::string_view guideCode;  // first ten characters of the TransmissionTypeCode: "004010X098"
    std::string_view name;       // "professional"
    std::string_view validator;  // the validator class: "vld837PRO"

    // --- transaction header ---
    std::span<const std::string_view> headerRef02Codes;  // REF*87 REF02 accepted
    Grade headerRefRepeat;                               // more than one header REF
    bool headerRefAllChecked;                            // every header REF checked, or the first only

    // --- billing and pay-to provider level and names ---
    std::span<const std::string_view> prv01Codes4010, prv01Codes5010;  // by the file's version text
    std::span<const std::string_view> prv02Codes4010, prv02Codes5010;
    std::span<const std::string_view> providerNM102Codes;  // billing and pay-to NM102
    bool providerPersonNames;          // NM104 required beside NM102 "1", NM106 not used; else NM104-NM107 not used
    bool billingRefAcceptsLU;          // a billing REF01 "LU" passes, counted in neither group
    bool billingContactsChecked;       // the billing provider's PER segments are checked
    std::string_view billingContactRepeatLabel;  // empty: plain "Segment Repeat Count Exceeded"
    bool payToRefLimitAnyCode;         // more than 5 REFs of any code, before the first; else of listed codes, after

    // --- subscriber level ---
    SBR05Rule sbr05;
    bool sbr06Required;                              // "1" or "6" (dental)
    std::span<const std::string_view> sbr09Codes;
    bool subscriberPATChecked;                       // a PAT at the subscriber level is validated
    std::span<const std::string_view> subscriberNameKinds;  // NM101 codes in the guide's order, limit 1 each
    std::string_view cardHolderRepeatName;
    long claimsPerLevel;                             // 0: no limit

    // --- subscriber and patient names ---
    Grade dmgBadDate;                     // "Invalid Date" of DMG02
    bool refEqualsNM109Warning;           // "Value is identical to primary identifier (NM1)"
    bool nm109RequiredForNonPerson;       // NM109 required when NM102 is "2"
    std::string_view subscriberSecondaryIdName, propertyCasualtyName;  // labels of the two REF counters
    bool patientRefsCounted;              // patient REF counts and their repeat findings
    long payerRefLimit;                   // 0: none
    bool responsiblePartyChecked;         // NM101 "QD" is a name of the level
    std::span<const std::string_view> cardHolderRef01Codes;
    bool cardHolderRefPerREF;  // on every REF when the NM1 holds more than 1 REF; else once after the last

    // --- patient level ---
    std::span<const std::string_view> pat01Codes;
    PATDateRule patDates;
    bool pat07To09Used;  // PAT07 "01" with PAT08, PAT09 "Y"; else "Field Not Used"
    long patientNameLimit;  // 0: none

    // The PRV lists for the file's version text ("00401" or "00501").
    std::span<const std::string_view> prv01Codes(std::string_view version) const {
        return version == "00501" ? prv01Codes5010 : prv01Codes4010;
    }
    std::span<const std::string_view> prv02Codes(std::string_view version) const {
        return version == "00501" ? prv02Codes5010 : prv02Codes4010;
    }
};

// The rules of one guide.
const Guide837& guide837(Guide837Kind kind);
// The rules of the guide a TransmissionTypeCode names (its first ten
// characters: "004010X098A1" is professional); null for any other text.
const Guide837* fncGuide837For(std::string_view transmissionTypeCode);
// All three, professional, institutional, dental.
std::span<const Guide837> guides837();

}  // namespace velmora
