/*
 * Checks an eligibility response by overriding hooks of vldEligibility, which receives kRules in
 * the constructor. Names go through checkName and benefits through checkBenefit; their subscriber
 * and dependent callers differ just in the rule set they pass. Control runs from
 * fncValidateNameLoops to each EB, and from there to the segments under it and its LS wrappers,
 * whose results are folded back into the answer of the benefit. Request validations can stand at
 * several levels, and checkRequestValidations applies one limit to them with the reason and action
 * lists of the place where they stand.
 */
#include "validators/270_271/vld271.h"

#include <string>

#include "segments/common/segDTP.h"
#include "segments/common/segHSD.h"
#include "segments/common/segMSG.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segINS.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/envelope/segHL.h"
#include "segments/inquiry/segAAA.h"
#include "segments/inquiry/segEB.h"
#include "segments/inquiry/segLE.h"
#include "segments/inquiry/segLS.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kBHT02[] = {"11"};
constexpr sv kSubscriberHL03[] = {"22"};
constexpr sv kDependentHL03[] = {"23"};
constexpr sv kTRN01[] = {"1", "2"};

// The grade after each HL list is kInvalid for the subscriber but kSyntax for the dependent, {0,
// 0, 1} against {0, 2, 1}. Keep each grade next to the list it belongs to, as the entries are
// filled by position.
const EligibilityRules kRules{
    .bht02 = kBHT02,
    .bht06Checked = false,
    .bhtRowsWithoutBHT = true,
    .topHL04 = kHL04ZeroOrOne,
    .sourceNameNM103Required = false,
    .sourceIDWithoutNumberInvalid = true,
    .receiverNM107OnlyForOrganization = true,
    .receiverIDWarning = kAppearsInvalid,
    .subscriber = {kSubscriberHL03, kInvalid, kHL04ZeroOrOne, kInvalid, 3,
                   "Subscriber Trace Number", kTRN01,
                   "Subscriber Name"},
    .dependent = {kDependentHL03, kSyntax, kHL04Zero, kSyntax, 3,
                  "Dependent Trace Numbers", kTRN01,
                  "Dependent Name"},
};

// The label of the request validation limit, the same in every loop.
constexpr sv kRequestValidationRepeat = "Info Source Request Validation";

// Request validations: reject reasons and follow-up actions by where they stand.
constexpr sv kSourceLevelReasons[] = {"04", "41", "42", "79"};
constexpr sv kSourceLevelActions[] = {"C", "N", "P", "R", "S", "Y"};
// Wider than the lists for the level itself: a validation under the source's name may also use
// reasons "80" and "T4" and actions "W" and "X".
constexpr sv kSourceNameReasons[] = {"04", "41", "42", "79", "80", "T4"};
constexpr sv kSourceNameActions[] = {"C", "N", "P", "R", "S", "W", "X", "Y"};
constexpr sv kReceiverReasons[] = {"15", "41", "43", "44", "45", "46", "47", "48", "50", "51", "79", "97", "T4"};
// Shared by the receiver, subscriber and dependent names, so a change here reaches all three.
// Unlike the source name's list it has no "P".
constexpr sv kMemberActions[] = {"C", "N", "R", "S", "W", "X", "Y"};
constexpr sv kSubscriberReasons[] = {"15", "42", "43", "45", "47", "48", "49", "51", "52", "56",
                                     "57", "58", "60", "61", "62", "63", "64", "65", "66", "67",
                                     "68", "71", "72", "73", "74", "75", "76", "77", "78"};
constexpr sv kDependentReasons[] = {"15", "42", "43", "45", "47", "48", "49", "51", "52", "56", "57",
                                    "58", "60", "61", "62", "63", "64", "65", "66", "67", "68", "71"};
// Used both by checkBenefit and by fncCheckAsOwnOf, which keeps an AAA under an EB judged alike on
// either path.
constexpr sv kBenefitReasons[] = {"15", "52", "53", "54", "55", "56", "57", "60", "61", "62", "63", "69", "70"};
constexpr sv kBenefitActions[] = {"C", "N", "R", "W", "X", "Y"};

constexpr sv kSourceFirstQualifiers[] = {"ED", "EM", "FX", "TE"};
constexpr sv kSourceLaterQualifiers[] = {"ED", "EM", "EX", "FX", "TE"};
// Both flags keep their default of false, here and in the two contact rules below, so a "TE"
// number need not be numeric and PER02 may be empty.
const ContactRules kSourceContact{kSourceFirstQualifiers, kSourceLaterQualifiers};
constexpr sv kMemberFirstQualifiers[] = {"HP", "TE", "WP"};
constexpr sv kMemberLaterQualifiers[] = {"EX", "HP", "TE", "WP"};
const ContactRules kMemberContact{kMemberFirstQualifiers, kMemberLaterQualifiers};
constexpr sv kEntityFirstQualifiers[] = {"ED", "EM", "FX", "TE", "WP"};
constexpr sv kEntityLaterQualifiers[] = {"ED", "EM", "EX", "FX", "TE", "WP"};
const ContactRules kEntityContact{kEntityFirstQualifiers, kEntityLaterQualifiers};

constexpr sv kSubscriberReferences[] = {"18", "1L", "3H", "1W", "49", "6P", "A6", "CT", "EA",
                                        "EJ", "F6", "GH", "HJ", "IG", "ML", "N6", "NQ", "SY"};
// Against the subscriber's list, "IF", "M7" and "Q4" are added, while "3H" and "ML" are left out.
constexpr sv kDependentReferences[] = {"18", "1L", "1W", "49", "6P", "A6", "CT", "EA", "EJ", "F6",
                                       "GH", "HJ", "IF", "IG", "M7", "N6", "NQ", "Q4", "SY"};
constexpr sv kSubscriberRelationships[] = {"18"};
constexpr sv kDependentRelationships[] = {"01", "19", "21", "34"};
constexpr sv kSubscriberDates[] = {"102", "152", "209", "307", "318", "340", "341", "342", "343", "346", "347",
                                   "356", "357", "382", "435", "442", "457", "472", "539", "540", "636", "771"};
constexpr sv kDependentDates[] = {"102", "152", "291", "307", "318", "340", "341", "342", "343", "346",
                                  "347", "382", "435", "442", "458", "472", "539", "540", "636"};
constexpr sv kGenders[] = {"F", "M", "U"};

constexpr sv kBenefitCodes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D",
                                "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
                                "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "CB", "MC"};
constexpr sv kSubscriberCoverage[] = {"CHD", "DEP", "ECH", "EMP", "ESP", "FAM", "IND", "SPC", "SPO"};
constexpr sv kDependentCoverage[] = {"CHD", "DEP", "ECH", "ESP", "FAM", "IND", "SPC", "SPO"};
constexpr sv kInsuranceTypes[] = {"12", "13", "14", "15", "16", "41", "42", "43", "47", "AP", "C1", "CO",
                                  "CP", "D",  "DB", "EP", "FF", "GP", "HM", "HN", "HS", "IN", "IP", "LC",
                                  "LD", "LI", "LT", "MA", "MB", "MC", "MH", "MI", "MP", "OT", "PE", "PL",
                                  "PP", "PR", "PS", "QM", "RP", "SP", "TF", "WC", "WU"};
constexpr sv kTimePeriods[] = {"6",  "7",  "13", "21", "22", "23", "24", "25", "26", "27",
                               "28", "29", "30", "31", "32", "33", "34", "35", "36"};
constexpr sv kQuantities[] = {"99", "CA", "CE", "DB", "DY", "HS", "LA", "LE", "MN", "P6", "QA", "S7", "S8", "VS", "YY"};
constexpr sv kYesNoUnknown[] = {"Y", "N", "U"};
constexpr sv kProductQualifiers[] = {"AD", "CJ", "HC", "ID", "IV", "N4", "ND", "ZZ"};
constexpr sv kSubscriberOtherPayers[] = {"18", "1L", "1W", "49", "6P", "A6", "CT", "F6", "IG", "N6", "NQ"};
constexpr sv kDependentOtherPayers[] = {"18", "1L", "1W", "49", "6P", "A6", "F6", "IG", "N6", "NQ"};
constexpr sv kSubscriberBenefitDates[] = {"193", "194", "198", "290", "292", "295", "304", "307",
                                          "318", "348", "349", "356", "357", "435", "472", "636"};
constexpr sv kDependentBenefitDates[] = {"193", "194", "198", "290", "292", "295", "304", "307", "318",
                                         "348", "349", "356", "357", "435", "472", "636", "771"};

constexpr sv kDeliveryQuantities[] = {"DY", "FL", "HS", "MN", "VS"};
constexpr sv kDeliveryUnits[] = {"DA", "MO", "VS", "WK", "YR"};
constexpr sv kDeliveryPeriods[] = {"6",  "7",  "21", "22", "23", "24", "25", "26", "27",
                                   "28", "29", "30", "31", "32", "33", "34", "35"};
constexpr sv kDeliveryTimes[] = {"A", "B", "C", "D", "E", "F", "G", "Y"};

constexpr sv kEntityNames[] = {"13", "1P", "2B", "36", "73", "FA", "GP", "IL", "LR",
                               "P3", "P4", "P5", "PR", "PRP", "SEP", "TTP", "VN", "X3"};
constexpr sv kEntityIDs[] = {"24", "34", "46", "FA", "FI", "MI", "NI", "PI", "PP", "SV", "XV", "XX", "ZZ"};
constexpr sv kEntityProviderQualifiers[] = {"9K", "D3", "EI", "HPI", "SY", "TJ", "ZZ"};

// For a missing EB01, EB13 component or HSD02. The second number is 0 where kRequired has 2; the
// REF, DTP and MSG segments under a benefit keep kRequired.
constexpr Grade kBenefitRequired{0, 0, 1};

// DTP02 and DTP03 of a benefit's date: every finding a syntax finding.
const DTPRules kBenefitDate{.format = {true, kRequired, kSyntax},
                            .badD8 = {"DTP03", kInvalidDateValue, kSyntax},
                            .badRD8 = {"DTP03", kInvalidDateRange, kSyntax}};  // a missing element of the EB or HSD

// Too many validations give one finding on holder, while each AAA is still checked and reported on
// itself. With ten items the limit of nine is broken once and all ten have their AAA03 and AAA04
// looked up.
void checkRequestValidations(Checks& c, Segment& holder, colAAA& items, std::span<const sv> reasons,
                             std::span<const sv> actions) {
    fncCheckRepeat(c, holder, "AAA", items.Count(), {9, kRequestValidationRepeat});
    for (segAAA& aaa : items) fncCheckAAA(c, aaa, {.aaa03 = reasons, .aaa04 = actions});
}

}  // namespace

vld271::vld271() : vldEligibility(kRules) {}

// Recognizes a single AAA that belongs to an EB. The casts give null for other types, so any other
// pair returns false with nothing reported. True means the pair was handled here, not that the AAA
// passed: its findings are in c.
bool vld271::fncCheckAsOwnOf(Checks& c, Segment& segment, Segment& loop) {
    auto* aaa = dynamic_cast<segAAA*>(&segment);
    if (!aaa || !dynamic_cast<segEB*>(&loop)) return false;
    fncCheckAAA(c, *aaa, {.aaa03 = kBenefitReasons, .aaa04 = kBenefitActions});
    return true;
}

void vld271::checkSourceLevel(Checks& c, segHL& hl) {
    checkRequestValidations(c, hl, hl.RequestValidations, kSourceLevelReasons, kSourceLevelActions);
}

// References, contacts and request validations are judged separately, each group with its own
// limit. A fourth PER is reported on the NM1, whereas findings about the pairs of a contact go to
// its own PER, since per is passed for both arguments.
void vld271::checkSourceName(Checks& c, segNM1& nm1) {
    fncCheckRepeat(c, nm1, "REF", nm1.AdditionalIDs.Count(), {9, "Info Source Additional ID"});
    for (segREF& ref : nm1.AdditionalIDs) {
        checkCode(c, ref, "REF01", ref.REF01, {"18", "55"});
        checkRequired(c, ref, "REF02", ref.REF02);
    }
    fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {3});
    for (segPER& per : nm1.Contacts) checkContact(c, per, per, kSourceContact);
    checkRequestValidations(c, nm1, nm1.RequestValidations, kSourceNameReasons, kSourceNameActions);
}

// Just the request validations are checked at this hook, against the receiver's own reasons and
// the actions shared with the member names.
void vld271::checkReceiverName(Checks& c, segNM1& nm1) {
    checkRequestValidations(c, nm1, nm1.RequestValidations, kReceiverReasons, kMemberActions);
}

// The rule set is filled by position and holds four code lists, so exchanging two of them would
// still compile. The last value is the dependent flag, which steers contacts, demographics, INS
// grades and the date limit in checkName.
bool vld271::fncValidateNM1_Subscriber(segNM1& nm1) {
    return checkName(nm1, {"IL", kSubscriberReferences, kSubscriberReasons, "Y", kSubscriberRelationships,
                           kSubscriberDates, false});
}

bool vld271::fncValidateNM1_Dependent(segNM1& prmNM1) {
    return checkName(prmNM1, {"03", kDependentReferences, kDependentReasons, "N", kDependentRelationships,
                              kDependentDates, true});
}

bool vld271::checkName(segNM1& nm1, const NameRules& rules) {
    Checks c(*this, nm1);
    checkMemberName(c, nm1, rules.entityCode);
    // False leaves REF03 unreported, so a response may describe a reference.
    checkMemberReferences(c, nm1, rules.references, false);
    checkStreet(c, *nm1.SegmentN3);
    fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {3});
    // Pair findings go to the NM1 for a dependent and to the PER for a subscriber. The casts give
    // both arms of the conditional the type Segment&, as segNM1 and segPER have no common type by
    // themselves.
    for (segPER& per : nm1.Contacts)
        checkContact(c, per, rules.dependent ? static_cast<Segment&>(nm1) : static_cast<Segment&>(per),
                     kMemberContact);
    checkRequestValidations(c, nm1, nm1.RequestValidations, rules.rejectReasons.codes(), kMemberActions);
    // The last argument is the reverse of the dependent flag: DMG04 to DMG06 are reported as not
    // used for a subscriber and left alone for a dependent. The flag itself makes DMG03 required.
    checkDemographics(c, *nm1.DemographicInfo, rules.dependent, kGenders, !rules.dependent);

    if (segINS* insHeld = nm1.MemberLevelDetail.heldPresent()) {
        segINS& ins = *insHeld;
        // Coded member details of a subscriber are reported at severity Medium.
        const Grade coded = rules.dependent ? kInvalid : Grade{0, 2, 2};
        checkCode(c, ins, "INS01", ins.INS01, {rules.member});
        checkCode(c, ins, "INS02", ins.INS02, rules.relationships);
        // An empty element passes. An INS03 of "002" is graded {0, 2, 2} for a subscriber and {0,
        // 0, 1} for a dependent; INS01 and INS02 above keep the default grades for both.
        checkCodeWhenPresent(c, ins, "INS03", ins.INS03, {"001"}, coded);
        checkCodeWhenPresent(c, ins, "INS04", ins.INS04, {"25"}, coded);
        checkNotUsed(c, ins, "INS05", ins.INS05);
        checkNotUsed(c, ins, "INS06", ins.INS06);
        checkNotUsed(c, ins, "INS07", ins.INS07);
        checkNotUsed(c, ins, "INS08", ins.INS08);
        checkCodeWhenPresent(c, ins, "INS09", ins.INS09, {"F", "N", "P"}, coded);
        checkCodeWhenPresent(c, ins, "INS10", ins.INS10, {"Y", "N"}, coded);
        checkNotUsed(c, ins, "INS11", ins.INS11);
        checkNotUsed(c, ins, "INS12", ins.INS12);
    }

    // The limit of nine applies to a dependent's dates; the dates of both kinds of name are then
    // checked one by one.
    if (rules.dependent)
        fncCheckRepeat(c, nm1, "DTP", nm1.DateTimes.Count(), {9, "Dependent Dates"});
    for (segDTP& dtp : nm1.DateTimes) checkNameDate(c, dtp, rules.dates);
    return c.ok();
}

// Nothing is raised on the HL, so Answers gathers the results without a Checks. The EB is
// validated before its result is added, so a failed benefit does not keep the next from being
// checked. A level other than 'S' is treated as dependent.
bool vld271::fncValidateNameLoops(segHL&, segNM1& nm1, char prmLevel) {
    Answers answers;
    const std::string level(1, prmLevel);
    for (segEB& eb : nm1.ElgBnfInfoObjects)
        answers += prmLevel == 'S' ? fncValidateEB_Subscriber(eb, level) : fncValidateEB_Dependent(eb, level);
    return answers.ok();
}

// Subscriber and dependent benefits differ in three lists: coverage "EMP" and reference "CT" are
// for the subscriber, date "771" for the dependent.
bool vld271::fncValidateEB_Subscriber(segEB& eb, std::string_view /*prmLevel*/) {
    return checkBenefit(eb, {kSubscriberCoverage, kSubscriberOtherPayers, kSubscriberBenefitDates});
}

bool vld271::fncValidateEB_Dependent(segEB& eb, std::string_view /*prmLevel*/) {
    return checkBenefit(eb, {kDependentCoverage, kDependentOtherPayers, kDependentBenefitDates});
}

// EB01 is the one element of the EB required in every case; the others are checked when filled,
// and the parts of EB13 depend on each other. Segments below the EB report on themselves through
// the same c, while limits on their number are reported on the EB.
bool vld271::checkBenefit(segEB& eb, const BenefitRules& rules) {
    Checks c(*this, eb);
    checkCode(c, eb, "EB01", eb.EB01, kBenefitCodes, kBenefitRequired);
    checkCodeWhenPresent(c, eb, "EB02", eb.EB02, rules.coverageLevels);
    checkCodeWhenPresent(c, eb, "EB03", eb.EB03, CodeSet::ServiceType);
    checkCodeWhenPresent(c, eb, "EB04", eb.EB04, kInsuranceTypes);
    checkCodeWhenPresent(c, eb, "EB06", eb.EB06, kTimePeriods);
    checkCodeWhenPresent(c, eb, "EB09", eb.EB09, kQuantities);
    checkCodeWhenPresent(c, eb, "EB11", eb.EB11, kYesNoUnknown);
    checkCodeWhenPresent(c, eb, "EB12", eb.EB12, kYesNoUnknown);
    // An EB13 with both parts empty passes. A procedure without a qualifier gives EB13-01 missing,
    // and a listed qualifier sends the procedure to the code check.
    const std::string qualifier = eb.EB13_1(), procedure = eb.EB13_2();
    if (isOneOf(qualifier, kProductQualifiers)) {
        fncCheckProcedureCode(c, eb, "EB13-02", qualifier, procedure);
    } else if (qualifier.empty()) {
        if (!procedure.empty()) c.raise(kBenefitRequired, "EB13-01", kRequiredFieldMissing);
    } else {
        c.raise(kInvalid, "EB13-01", kInvalidValue);
    }
    // Stands apart from the chain above so that it also covers an unlisted qualifier: "XX" with no
    // procedure gives EB13-01 invalid and EB13-02 missing.
    if (!qualifier.empty() && procedure.empty()) c.raise(kBenefitRequired, "EB13-02", kRequiredFieldMissing);

    fncCheckRepeat(c, eb, "HSD", eb.HCServiceDeliveries.Count(), {9, "Health Care Services Delivery"});
    for (segHSD& hsd : eb.HCServiceDeliveries) {
        checkCodeWhenPresent(c, hsd, "HSD01", hsd.HSD01, kDeliveryQuantities);
        // A quantity qualifier calls for its quantity: HSD01 "VS" with an empty HSD02 is reported,
        // while an HSD without HSD01 need not have one.
        if (!hsd.HSD01.empty()) checkRequired(c, hsd, "HSD02", hsd.HSD02, kBenefitRequired);
        checkCodeWhenPresent(c, hsd, "HSD03", hsd.HSD03, kDeliveryUnits);
        checkCodeWhenPresent(c, hsd, "HSD05", hsd.HSD05, kDeliveryPeriods);
        checkCodeWhenPresent(c, hsd, "HSD07", hsd.HSD07, CodeSet::HSD07Eligibility);
        checkCodeWhenPresent(c, hsd, "HSD08", hsd.HSD08, kDeliveryTimes);
    }

    fncCheckRepeat(c, eb, "REF", eb.AdditionalIDs.Count(), {9, "Subscriber Additional Identification"});
    for (segREF& ref : eb.AdditionalIDs) {
        // Other payers' identifiers belong to an "R" (other or additional payer) benefit.
        if (rules.otherPayers.has(ref.REF01)) {
            if (eb.EB01 != "R") c.raise(ref, kSyntax, "REF01", kInvalidValue);
        } else {
            checkCode(c, ref, "REF01", ref.REF01, {"G1"}, kRequired, kSyntax);
        }
        checkRequired(c, ref, "REF02", ref.REF02);
    }

    fncCheckRepeat(c, eb, "DTP", eb.DateTimes.Count(), {20, "Subscriber Benefit/Eligibility Dates"});
    for (segDTP& dtp : eb.DateTimes) {
        // DTP01 is checked here because its list depends on the level; kBenefitDate covers DTP02
        // and DTP03 and puts a bad date on DTP03, not on DTP02 as for the inquiry's dates.
        checkCode(c, dtp, "DTP01", dtp.DTP01, rules.dates, kRequired, kSyntax);
        fncCheckDTP(c, dtp, kBenefitDate);
    }

    checkRequestValidations(c, eb, eb.RequestValidations, kBenefitReasons, kBenefitActions);

    fncCheckRepeat(c, eb, "MSG", eb.Messages.Count(), {10, "Message Text"});
    for (segMSG& msg : eb.Messages) checkRequired(c, msg, "MSG01", msg.MSG01);

    checkIndustryCodes(c, eb, eb.AdditionalInfoObjects);

    // Each wrapper is judged with a Checks of its own, so include is what makes a bad entity fail
    // the benefit too.
    for (segLS& ls : eb.LSLoops) c.include(fncValidateBenefitEntity(ls));
    return c.ok();
}

bool vld271::fncValidateBenefitEntity(segLS& ls) {
    Checks c(*this, ls);
    // A direct comparison, so an empty LS01 is reported as an invalid value and not as a missing
    // one.
    if (ls.LS01 != "2120") c.raise(kInvalid, "LS01", kInvalidValue);

    // The first name of the wrapper; a wrapper without a name has only its
    // loop identifiers checked.
    if (ls.IndividualOrgEntities.Count() > 0) {
        // Items are counted from 1, and the test above keeps this from asking an empty collection
        // for its first name.
        segNM1& nm1 = ls.IndividualOrgEntities.Item(1);
        checkCode(c, nm1, "NM101", nm1.NM101, kEntityNames);
        checkCode(c, nm1, "NM102", nm1.NM102, {"1", "2"});
        checkPersonNameParts(c, nm1, true);
        checkCodeWhenPresent(c, nm1, "NM108", nm1.NM108, kEntityIDs);
        // NM108 may be empty, but once filled it needs an identifier in NM109, even when the
        // qualifier itself is not on the list.
        if (!nm1.NM108.empty()) checkRequired(c, nm1, "NM109", nm1.NM109);

        checkStreet(c, *nm1.SegmentN3);
        fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {3});
        // Pair findings go to the entity's NM1, while a contact without any pair is reported on
        // its PER.
        for (segPER& per : nm1.Contacts) checkContact(c, per, nm1, kEntityContact);
        checkProvider(c, *nm1.SegmentPRV, kEntityProviderQualifiers);
    }

    // The closing identifier must repeat the "2120" of LS01. No segment is named, so the finding
    // goes to the LS that c was built on.
    if (ls.SegmentLE->LE01 != "2120") c.raise({1, 2, 1}, "LE01", kInvalidValue);
    return c.ok();
}

}  // namespace velmora
