/*
 * Holds the rules that set the professional, institutional and dental claim guides apart, as one
 * constant row per guide. The small arrays come first, and the rows refer to them through spans,
 * so guides with equal rules can share an array. Callers reach a row in two ways: guide837 indexes
 * by kind, while fncGuide837For compares the start of a transmission type code with each row's
 * guideCode. Both give access to the same static row, so no caller owns or frees anything.
 */
#include "validators/guide837.h"

namespace velmora {

namespace {

using Codes = std::string_view;

// The first ten characters of both values equal the row's guideCode, so either one also leads
// fncGuide837For to the same guide. Like some other arrays here, this one is not in ascending
// order and can't be given to a binary search.
constexpr Codes kRef02Pro[] = {"004010X098DA1", "004010X098A1"};
constexpr Codes kRef02Ins[] = {"004010X096DA1", "004010X096A1"};
constexpr Codes kRef02Den[] = {"004010X097DA1", "004010X097A1"};

constexpr Codes kBIPT[] = {"BI", "PT"};
// Used only by the professional row for version "00501", where "PT" is no longer accepted. The
// other two rows name kBIPT for both versions, so their answer does not depend on the version.
constexpr Codes kBI[] = {"BI"};
constexpr Codes kZZ[] = {"ZZ"};
constexpr Codes kPXC[] = {"PXC"};

constexpr Codes kPersonOrOrg[] = {"1", "2"};
// Goes with providerPersonNames = false in the institutional row: with "1" not accepted, there is
// no person whose name parts would be required. Change the two together.
constexpr Codes kOrgOnly[] = {"2"};

constexpr Codes kSBR09Pro[] = {"09", "10", "11", "12", "13", "14", "15", "16", "AM", "BL", "CH", "CI",
                               "DS", "HM", "LI", "LM", "MB", "MC", "OF", "TV", "VA", "WC", "ZZ"};
// The professional list plus "MA".
constexpr Codes kSBR09Ins[] = {"09", "10", "11", "12", "13", "14", "15", "16", "AM", "BL", "CH", "CI",
                               "DS", "HM", "LI", "LM", "MA", "MB", "MC", "OF", "TV", "VA", "WC", "ZZ"};
// Not a subset of the other two: it adds "17", "FI", "MH" and "SA", and leaves out "10", "AM" and
// "LI".
constexpr Codes kSBR09Den[] = {"09", "11", "12", "13", "14", "15", "16", "17", "BL", "CH", "CI", "DS",
                               "FI", "HM", "LM", "MB", "MC", "MH", "OF", "SA", "TV", "VA", "WC", "ZZ"};

constexpr Codes kNamesPro[] = {"IL", "PR", "QD", "AO"};
// Same four codes as kNamesPro in another sequence. The sequence is part of the rule, so the two
// arrays should not be merged.
constexpr Codes kNamesIns[] = {"IL", "AO", "PR", "QD"};
// Has no "QD", in step with responsiblePartyChecked = false in the dental row.
constexpr Codes kNamesDen[] = {"IL", "PR", "AO"};

constexpr Codes kCardHolderABBB[] = {"AB", "BB"};
constexpr Codes kCardHolderBB[] = {"BB"};

constexpr Codes kPAT01Pro[] = {"01", "04", "05", "07", "09", "10", "15", "17", "19", "20", "21", "22", "23",
                               "24", "29", "32", "33", "34", "36", "39", "40", "41", "43", "53", "G8"};
// The professional list without "09" and "34": 25 - 2 = 23 codes.
constexpr Codes kPAT01Ins[] = {"01", "04", "05", "07", "10", "15", "17", "19", "20", "21", "22", "23",
                               "24", "29", "32", "33", "36", "39", "40", "41", "43", "53", "G8"};
// "76" is accepted only here, while common codes of the other two lists, such as "04" and "G8",
// are rejected.
constexpr Codes kPAT01Den[] = {"01", "19", "20", "22", "29", "41", "53", "76"};

// Rows must stay in the order of Guide837Kind, because guide837 indexes by its value without
// looking at kind. Within a row, the designated initializers must follow the member order of
// Guide837. A member left out still compiles and becomes false, 0 or empty, which for
// claimsPerLevel means no limit, so give a new member a value in all three rows.
constexpr Guide837 kGuides[] = {
    {
        .kind = Guide837Kind::Professional,
        .guideCode = "004010X098",
        .name = "professional",
        .validator = "vld837PRO",
        .headerRef02Codes = kRef02Pro,
        .headerRefRepeat = {1, 2, 1},
        .headerRefAllChecked = true,
        .prv01Codes4010 = kBIPT,
        .prv01Codes5010 = kBI,
        .prv02Codes4010 = kZZ,
        .prv02Codes5010 = kPXC,
        .providerNM102Codes = kPersonOrOrg,
        .providerPersonNames = true,
        .billingRefAcceptsLU = false,
        .billingContactsChecked = true,
        .billingContactRepeatLabel = "",
        .payToRefLimitAnyCode = false,
        .sbr05 = SBR05Rule::MedicareSecondary,
        .sbr06Required = false,
        .sbr09Codes = kSBR09Pro,
        .subscriberPATChecked = true,
        .subscriberNameKinds = kNamesPro,
        .cardHolderRepeatName = "Credit/Debit Card Holder",
        .claimsPerLevel = 100,
        .dmgBadDate = {0, 0, 1},
        .refEqualsNM109Warning = true,
        .nm109RequiredForNonPerson = false,
        .subscriberSecondaryIdName = "Subscriber Secondary ID",
        .propertyCasualtyName = "Property & Causualty Claim Nbr",
        .patientRefsCounted = true,
        .payerRefLimit = 3,
        .responsiblePartyChecked = true,
        .cardHolderRef01Codes = kCardHolderABBB,
        .cardHolderRefPerREF = false,
        .pat01Codes = kPAT01Pro,
        .patDates = PATDateRule::D8StrictFormat,
        .pat07To09Used = true,
        .patientNameLimit = 1,
    },
    {
        .kind = Guide837Kind::Institutional,
        .guideCode = "004010X096",
        .name = "institutional",
        .validator = "vld837INS",
        .headerRef02Codes = kRef02Ins,
        .headerRefRepeat = {2, 2, 1},
        .headerRefAllChecked = false,
        .prv01Codes4010 = kBIPT,
        .prv01Codes5010 = kBIPT,
        .prv02Codes4010 = kZZ,
        .prv02Codes5010 = kZZ,
        .providerNM102Codes = kOrgOnly,
        .providerPersonNames = false,
        .billingRefAcceptsLU = true,
        .billingContactsChecked = true,
        .billingContactRepeatLabel = "Billing Provider Contact Information",
        .payToRefLimitAnyCode = true,
        .sbr05 = SBR05Rule::MustBeEmpty,
        .sbr06Required = false,
        .sbr09Codes = kSBR09Ins,
        .subscriberPATChecked = false,
        .subscriberNameKinds = kNamesIns,
        .cardHolderRepeatName = "Credit/Debit Card Acount Holder Name",
        .claimsPerLevel = 0,
        .dmgBadDate = {0, 2, 1},
        .refEqualsNM109Warning = false,
        .nm109RequiredForNonPerson = false,
        .subscriberSecondaryIdName = "Subscriber Secondary Identification",
        .propertyCasualtyName = "Property and Casualty Claim Number",
        .patientRefsCounted = false,
        .payerRefLimit = 0,
        .responsiblePartyChecked = true,
        .cardHolderRef01Codes = kCardHolderABBB,
        .cardHolderRefPerREF = true,
        .pat01Codes = kPAT01Ins,
        .patDates = PATDateRule::D8LooseFormat,
        .pat07To09Used = true,
        .patientNameLimit = 0,
    },
    {
        .kind = Guide837Kind::Dental,
        .guideCode = "004010X097",
        .name = "dental",
        .validator = "vld837DEN",
        .headerRef02Codes = kRef02Den,
        .headerRefRepeat = {1, 2, 1},
        .headerRefAllChecked = true,
        .prv01Codes4010 = kBIPT,
        .prv01Codes5010 = kBIPT,
        .prv02Codes4010 = kZZ,
        .prv02Codes5010 = kZZ,
        .providerNM102Codes = kPersonOrOrg,
        .providerPersonNames = true,
        .billingRefAcceptsLU = false,
        .billingContactsChecked = false,
        .billingContactRepeatLabel = "",
        .payToRefLimitAnyCode = false,
        .sbr05 = SBR05Rule::MustBeEmpty,
        .sbr06Required = true,
        .sbr09Codes = kSBR09Den,
        .subscriberPATChecked = false,
        .subscriberNameKinds = kNamesDen,
        .cardHolderRepeatName = "Credit/Debit Card Holder",
        .claimsPerLevel = 100,
        .dmgBadDate = {0, 0, 1},
        .refEqualsNM109Warning = false,
        .nm109RequiredForNonPerson = true,
        .subscriberSecondaryIdName = "Subscriber Secondary ID",
        .propertyCasualtyName = "Property & Causualty Claim Nbr",
        .patientRefsCounted = true,
        .payerRefLimit = 3,
        .responsiblePartyChecked = false,
        .cardHolderRef01Codes = kCardHolderBB,
        .cardHolderRefPerREF = false,
        .pat01Codes = kPAT01Den,
        .patDates = PATDateRule::NotUsed,
        .pat07To09Used = false,
        .patientNameLimit = 1,
    },
};

}  // namespace

std::span<const Guide837> guides837() { return kGuides; }

// kind must be one of the three enumerators, as the index is not checked. The reference stays
// valid for the whole run.
const Guide837& guide837(Guide837Kind kind) { return kGuides[static_cast<size_t>(kind)]; }

// Returns a pointer into kGuides, or null when no row matches, so test it before use. All three
// guide codes begin with "004010"; a text beginning with "005010" therefore gives null.
const Guide837* fncGuide837For(std::string_view transmissionTypeCode) {
    // Cuts off the suffix: "004010X098DA1" and "004010X098A1" both become "004010X098". A text
    // shorter than ten characters is taken whole without an exception, since the start position 0
    // is always valid, and then matches no row.
    const std::string_view code = transmissionTypeCode.substr(0, 10);
    for (const Guide837& g : kGuides)
        if (g.guideCode == code) return &g;
    return nullptr;
}

}  // namespace velmora
