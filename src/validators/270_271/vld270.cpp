/*
 * Checks an eligibility inquiry through overrides of vldEligibility, whose constructor receives
 * kRules. The two name overrides hand checkName a NameRules holding what sets subscriber and
 * dependent apart there, and fncValidateNameLoops passes the inquiries of a name to fncValidateEQ.
 * These functions collect findings in a Checks built on the segment they judge and answer with
 * c.ok(), so one bad element does not stop the checks after it. checkReceiverName instead writes
 * into the Checks of its caller and returns nothing.
 */
#include "validators/270_271/vld270.h"

#include <iterator>
#include <string>

#include "core/text.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segINS.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/envelope/segHL.h"
#include "segments/inquiry/segEQ.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kBHT02[] = {"01", "13", "36"};
constexpr sv kSubscriberHL03[] = {"22"};
constexpr sv kTRN01[] = {"1"};

const EligibilityRules kRules{
    .bht02 = kBHT02,
    .bht06Checked = true,
    .bhtRowsWithoutBHT = false,
    .topHL04 = kHL04One,
    .sourceNameNM103Required = true,
    .sourceIDWithoutNumberInvalid = false,
    .receiverNM107OnlyForOrganization = false,
    .receiverIDWarning = kDoesNotAppearValid,
    .subscriber = {kSubscriberHL03, kInvalid, kHL04ZeroOrOne, kInvalid, 2,
                   "Subscriber Trace Number", kTRN01,
                   "Subscriber Name"},
    .dependent = {std::span<const sv>{}, kInvalid, std::span<const sv>{}, kInvalid, 0, "", kTRN01,
                  "Dependent Name"},
};

constexpr sv kSubscriberReferences[] = {"18", "1L", "1W", "49", "6P", "A6", "CT", "EA",
                                        "EJ", "F6", "GH", "HJ", "IG", "N6", "NQ", "SY"};
// Compared with the subscriber's list, "IF" is added and "1W", "49" and "NQ" are left out.
constexpr sv kDependentReferences[] = {"18", "1L", "6P", "A6", "CT", "EA", "EJ",
                                       "F6", "GH", "HJ", "IF", "IG", "N6", "SY"};
constexpr sv kSubscriberRelationships[] = {"18"};
constexpr sv kDependentRelationships[] = {"01", "19", "34"};
constexpr sv kProviderQualifiers[] = {"9K", "D3", "EI", "HPI", "SY", "TJ", "ZZ"};
constexpr sv kNameDates[] = {"102", "307", "435", "472"};
constexpr sv kGenders[] = {"F", "M"};

constexpr sv kProductQualifiers[] = {"AD", "CJ", "HC", "ID", "IV", "N4", "ZZ"};
constexpr sv kCoverageLevels[] = {"CHD", "DEP", "ECH", "EMP", "ESP", "FAM", "IND", "SPC", "SPO"};
constexpr sv kInsuranceTypes[] = {"AP", "C1", "CO", "GP", "HM", "HN", "IP",
                                  "MA", "MB", "MC", "PR", "PS", "SP", "WC"};

constexpr sv kFirstQualifiers[] = {"ED", "EM", "FX", "TE"};
constexpr sv kLaterQualifiers[] = {"ED", "EM", "EX", "FX", "TE"};
// "EX" is accepted from the second pair on, so a contact cannot open with it. The two flags demand
// numeric "TE" numbers and a PER02. Codes keeps a view, so the lists must be named arrays that
// outlive this object.
const ContactRules kReceiverContact{kFirstQualifiers, kLaterQualifiers, true, true};

// Graded {0, 0, 1} where kUnused is {0, 2, 2}; checkNotUsed takes no grade, so fncValidateEQ
// raises these findings itself.
constexpr Grade kEQ02NotUsed{0, 0, 1};

}  // namespace

vld270::vld270() : vldEligibility(kRules) {}

// N3, N4 and PRV are passed without a presence test because the shared checkers skip absent ones.
// A third PER breaks the limit of two, yet every contact is still checked.
void vld270::checkReceiverName(Checks& c, segNM1& nm1) {
    checkStreet(c, *nm1.SegmentN3);
    checkCityStateZip(c, *nm1.SegmentN4);
    fncCheckRepeat(c, nm1, "PER", nm1.Contacts.Count(), {2});
    for (segPER& per : nm1.Contacts) checkContact(c, per, per, kReceiverContact);
    checkProvider(c, *nm1.SegmentPRV, {"ZZ"});
}

// The values fill NameRules by position. References and relationships are both Codes, so swapping
// them would still compile.
bool vld270::fncValidateNM1_Subscriber(segNM1& nm1) {
    return checkName(nm1, {"IL", kSubscriberReferences, "Y", kSubscriberRelationships, false});
}

bool vld270::fncValidateNM1_Dependent(segNM1& prmNM1) {
    return checkName(prmNM1, {"03", kDependentReferences, "N", kDependentRelationships, true});
}

bool vld270::checkName(segNM1& nm1, const NameRules& rules) {
    Checks c(*this, nm1);
    checkMemberName(c, nm1, rules.entityCode);
    checkMemberReferences(c, nm1, rules.references, true);
    checkStreet(c, *nm1.SegmentN3);
    checkCityStateZip(c, *nm1.SegmentN4);
    checkProvider(c, *nm1.SegmentPRV, kProviderQualifiers);
    checkDemographics(c, *nm1.DemographicInfo, rules.dependent, kGenders, true);

    // INS is optional: a null here skips the block without a finding.
    if (segINS* insHeld = nm1.MemberLevelDetail.heldPresent()) {
        segINS& ins = *insHeld;
        checkCode(c, ins, "INS01", ins.INS01, {rules.member});
        checkCode(c, ins, "INS02", ins.INS02, rules.relationships);
        // The order matters, since the loop below derives the element name from the position.
        const ElementText* unused[] = {&ins.INS03, &ins.INS04, &ins.INS05, &ins.INS06, &ins.INS07,
                                       &ins.INS08, &ins.INS09, &ins.INS10, &ins.INS11, &ins.INS12};
        // Position 0 is INS03, hence i + 3 padded to two digits: i = 0 gives "INS03", i = 9 gives
        // "INS12".
        for (size_t i = 0; i < std::size(unused); ++i)
            checkNotUsed(c, ins, "INS" + fncPadLeft(std::to_string(i + 3), 2, '0'), *unused[i]);
        if (!rules.dependent) checkRequired(c, ins, "INS17", ins.INS17, kWanted);
    }

    // At most two dates of eligibility (307); other dates are not counted.
    long eligibilityDates = 0;
    for (segDTP& dtp : nm1.DateTimes) {
        checkNameDate(c, dtp, kNameDates);
        if (dtp.DTP01 == "307") ++eligibilityDates;
    }
    // Two 307 dates beside five 472 dates count as 2 and pass; a third 307 makes it 3 and gives
    // one finding on the name.
    fncCheckRepeat(c, nm1, "DTP", eligibilityDates, {2, "Date - Subscriber"});
    return c.ok();
}

bool vld270::fncValidateNameLoops(segHL& hl, segNM1& nm1, char prmLevel) {
    Checks c(*this, hl);
    fncCheckRepeat(c, hl, "EQ", nm1.ElgBnfInquiries.Count(), {99, prmLevel == 'S' ? "Subscriber Eligibility or Benefit Inquiry Info" : "Dependent Eligibility or Benefit Inquiry Info"});
    // A named string, so the view handed to fncValidateEQ stays valid for the whole loop.
    const std::string level(1, prmLevel);
    for (segEQ& eq : nm1.ElgBnfInquiries) c.include(fncValidateEQ(eq, level));
    return c.ok();
}

bool vld270::fncValidateEQ(segEQ& eq, std::string_view /*prmLevel*/) {
    Checks c(*this, eq);
    // An empty EQ01 is no finding here; it makes EQ02 the element that must carry the inquiry.
    checkCodeWhenPresent(c, eq, "EQ01", eq.EQ01, CodeSet::ServiceType);
    const std::string qualifier = eq.EQ02_1();
    if (eq.EQ01.empty()) {
        // A procedure asked about instead of a service type.
        if (isOneOf(qualifier, kProductQualifiers)) {
            fncCheckProcedureCode(c, eq, "EQ02-2", qualifier, eq.EQ02_2());
        } else if (qualifier.empty()) {
            c.raise(kRequired, "EQ02-2", kRequiredFieldMissing);
        } else {
            c.raise(kInvalid, "EQ02-1", kInvalidValue);
        }
    } else {
        if (!qualifier.empty()) c.raise(kEQ02NotUsed, "EQ02-1", kFieldNotUsed);
        // One finding per filled component: with 3 and 5 filled, EQ02-3 and EQ02-5 are reported.
        for (long n = 3; n <= 6; ++n)
            if (!eq.fncGET_EQ02_CompFieldValue(n).empty())
                c.raise(kEQ02NotUsed, "EQ02-" + std::to_string(n), kFieldNotUsed);
    }
    checkCodeWhenPresent(c, eq, "EQ03", eq.EQ03, kCoverageLevels);
    checkCodeWhenPresent(c, eq, "EQ04", eq.EQ04, kInsuranceTypes);

    if (segAMT* amtHeld = eq.Amount.heldPresent()) {
        segAMT& amt = *amtHeld;
        checkCode(c, amt, "AMT01", amt.AMT01, {"R"});
        checkRequired(c, amt, "AMT02", amt.AMT02);
    }
    checkIndustryCodes(c, eq, eq.AdditionalInfoObjects);

    // The reference and the date once each, when the loop has them.
    if (segREF* refHeld = eq.AdditionalID.heldPresent()) {
        segREF& ref = *refHeld;
        checkCode(c, ref, "REF01", ref.REF01, {"9F", "G1"});
        checkRequired(c, ref, "REF02", ref.REF02);
    }
    // DTP02 decides how DTP03 is read, and a bad date or range is reported on DTP02.
    if (segDTP* dtpHeld = eq.DateTime.heldPresent()) {
        segDTP& dtp = *dtpHeld;
        checkCode(c, dtp, "DTP01", dtp.DTP01, {"307", "435", "472"});
        if (dtp.DTP02 == "D8") {
            if (!fncIsD8(dtp.DTP03)) c.raise(dtp, kInvalid, "DTP02", kInvalidDate);
        } else if (dtp.DTP02 == "RD8") {
            if (!fncIsRD8(dtp.DTP03)) c.raise(dtp, kInvalid, "DTP02", kInvalidDateRange);
        } else {
            // Neither format matched above, so this call is sure to report: missing when DTP02 is
            // empty, invalid otherwise.
            checkCode(c, dtp, "DTP02", dtp.DTP02, {"D8", "RD8"});
        }
    }
    return c.ok();
}

}  // namespace velmora
