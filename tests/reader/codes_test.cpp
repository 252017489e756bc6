/*
 * Holds the code description functions to a table of what their lists contain: kExpected gives for
 * each function its module, list size, end codes and way of answering an unlisted code. The first
 * tests compare that table with the registry from codeMembers(), then call the functions that have
 * a plain one-argument form with their listed codes and with near misses. Later tests pin single
 * texts and the functions that need more than a lookup, such as those for transaction sets,
 * functional groups and facility types. The tests write to no shared data, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reader/code_members.h"
#include "reader/codes_codelists.h"
#include "reader/codes_file.h"
#include "reader/codes_segment.h"
#include "reader/codes_viewer.h"

using namespace velmora;

namespace {

// These names must equal the module texts in the registry to the letter; they are compared as text
// and also serve as keys of the count per module.
constexpr std::string_view kFile = "mdlHIPAA_FILE_FUNCTIONS";
constexpr std::string_view kSegment = "mdlHIPAA_SEGMENT_FUNCTIONS";
constexpr std::string_view kViewer = "mdlHIPAA_VIEWER_FUNCTIONS";
constexpr std::string_view kCodelists = "mdlHIPAA_CODELISTS";

// One registry entry as it ought to be. The views point at string literals, which live as long as
// the program, so the table needs no copies.
struct Expected {
    std::string_view module;
    std::string_view name;
    // Counts rows, the one for the empty code included: fncRelationshipCodeDesc has 27 with that
    // row as its last.
    std::size_t codes;
    UnlistedForm unlisted;
    // Lists need not be sorted: one runs from X0 to 485, another from HS to FA. Moving a different
    // row to either end fails the test even if the set of codes stays the same.
    std::string_view first, last;  // first and last code of the list, in its order
};

using U = UnlistedForm;

// Every description function, module by module, with the size of its list.
const Expected kExpected[] = {
    {kFile, "fncInterchangeIDQualifierDesc", 9, U::Common, "01", "ZZ"},
    {kFile, "fncTA1AckCodeDesc", 3, U::Common, "A", "R"},

    {kSegment, "fncMeasurementRefIDDesc", 2, U::Common, "OG", "TR"},
    {kSegment, "fncMeasurementQualifierDesc", 7, U::Common, "GRA", "ZO"},
    {kSegment, "fncInterchangeNoteCodeDesc", 32, U::Common, "000", "031"},
    {kSegment, "fncIDCodeQualifierDesc", 20, U::Common, "21", "ZZ"},
    {kSegment, "fncEntityIDCodeDesc", 240, U::Common, "03", "ZZ"},
    {kSegment, "fncRefIDQualifierDesc", 98, U::Common, "06", "ZZ"},
    {kSegment, "fncTransactionSetDesc", 10, U::EmptyText, "270", "997"},
    {kSegment, "fncProductServiceIDQualifierDesc", 7, U::Common, "HC", "ZZ"},
    {kSegment, "fncTransactionHandlingCodeDesc", 7, U::Common, "C", "X"},
    {kSegment, "fncNoteRefCodeDesc", 4, U::Common, "ADD", "TPO"},
    {kSegment, "fncActionCodeDesc", 10, U::Common, "1", "RX"},
    {kSegment, "fncLocationQualifierDesc", 3, U::Common, "CY", "RJ"},
    {kSegment, "fncTranSetPurposeCodeDesc", 7, U::Common, "00", "22"},
    {kSegment, "fncUnitMeasurementCodeDesc", 8, U::Common, "10", "UN"},
    {kSegment, "fncCommNbrQualifierDesc", 7, U::Common, "ED", "WP"},
    {kSegment, "fncContactFunctionCodeDesc", 7, U::Common, "CX", "SK"},
    {kSegment, "fncDateTimeQualifierDesc", 69, U::Common, "007", "ABC"},
    {kSegment, "fncPremiumAdjReasonCodeDesc", 48, U::Common, "20", "ZZ"},
    {kSegment, "fncFunctionalIDCodeDesc", 10, U::EmptyText, "HS", "FA"},
    {kSegment, "fncTraceTypeCodeDesc", 3, U::Common, "1", "3"},
    {kSegment, "fncPaymentActionCodeDesc", 4, U::Common, "PA", "PP"},
    {kSegment, "fncAmountQualifierDesc", 29, U::Common, "A8", "ZZ"},
    {kSegment, "fncFrequencyCodeDesc", 14, U::Common, "1", "U"},
    {kSegment, "fncTimePeriodQualifierDesc", 19, U::Common, "6", "36"},
    {kSegment, "fncTransactionTypeCodeDesc", 6, U::Common, "18", "RP"},
    {kSegment, "fncSLNRelationshipCodeDesc", 1, U::Common, "O", "O"},
    {kSegment, "fncQuantityQualifierDesc", 15, U::Common, "99", "YY"},
    {kSegment, "fncFGAckCodeDesc", 7, U::Common, "A", "X"},
    {kSegment, "fncFGSyntaxErrorCodeDesc", 19, U::Common, "1", "26"},
    {kSegment, "fncTSAckCodeDesc", 6, U::Common, "A", "X"},
    {kSegment, "fncTSSyntaxErrorCodeDesc", 21, U::Common, "1", "27"},
    {kSegment, "fncSegmentSyntaxErrorCodeDesc", 8, U::Common, "1", "8"},
    {kSegment, "fncElementSyntaxErrorCodeDesc", 10, U::Common, "1", "10"},
    {kSegment, "fncHLLevelCodeDesc", 6, U::Common, "19", "SS"},
    {kSegment, "fncReportTypeCodeDesc", 71, U::Common, "03", "XP"},
    {kSegment, "fncReportTransmissionCodeDesc", 10, U::Common, "AA", "VO"},
    {kSegment, "fncMaintenanceTypeCodeDesc", 8, U::Common, "001", "032"},
    {kSegment, "fncFollowUpActionCodeDesc", 8, U::Common, "C", "Y"},
    {kSegment, "fncRejectReasonCodeDesc", 58, U::Common, "04", "T4"},
    {kSegment, "fncClaimStatusCodeDesc", 17, U::Common, "1", "27"},
    {kSegment, "fncAdjustmentGroupCodeDesc", 5, U::Common, "CO", "PR"},
    {kSegment, "fncClaimAdjReasonCodeDesc", 277, U::BlanksIgnored, "1", "W1"},
    {kSegment, "fncGenderCodeDesc", 3, U::Common, "F", "U"},
    {kSegment, "fncRelationshipCodeDesc", 27, U::EmptyCodeListed, "01", ""},
    {kSegment, "fncYesNoCodeDesc", 4, U::Common, "N", "Y"},
    {kSegment, "fncCodeCategoryDesc", 8, U::Common, "07", "E3"},
    {kSegment, "fncPayerRespSeqCodeDesc", 4, U::Common, "P", "U"},
    {kSegment, "fncCOBCodeDesc", 3, U::Common, "1", "6"},
    {kSegment, "fncDisabilityTypeCodeDesc", 4, U::Common, "1", "4"},
    {kSegment, "fncMaintenanceReasonCodeDesc", 46, U::Common, "01", "XT"},
    {kSegment, "fncInsuranceLineCodeDesc", 22, U::Common, "AG", "VIS"},
    {kSegment, "fncCoverageLevelCodeDesc", 18, U::Common, "CHD", "TWO"},
    {kSegment, "fncIDCardTypeCodeDesc", 3, U::Common, "D", "P"},
    {kSegment, "fncBenefitStatusCodeDesc", 4, U::Common, "A", "T"},
    {kSegment, "fncProviderCodeDesc", 11, U::Common, "AD", "SU"},

    {kViewer, "fncCodeListQualifierDesc", 17, U::Common, "AS", "UT"},
    {kViewer, "fncHealthCareClaimStatusCodeDesc", 501, U::Common, "X0", "485"},
    {kViewer, "fncLanguageUseDesc", 3, U::Common, "5", "8"},

    {kCodelists, "fncAmbulanceTransportCodeDesc", 4, U::Common, "I", "X"},
    {kCodelists, "fncAmbulanceTransportReasonDesc", 5, U::Common, "A", "E"},
    {kCodelists, "fncConditionIndicatorDesc", 20, U::Common, "01", "ZV"},
    {kCodelists, "fncCertificationTypeCodeDesc", 7, U::Common, "1", "S"},
    {kCodelists, "fncClaimFrequencyCodeDesc", 4, U::Common, "1", "8"},
    {kCodelists, "fncPlaceOfServiceCodeDesc", 43, U::Common, "03", "99"},
    {kCodelists, "fncFacilityTypeCodeDesc", 9, U::Facility, "1", "9"},
    {kCodelists, "fncInsuranceTypeCodeDesc", 14, U::Common, "AP", "WC"},
    {kCodelists, "fncPatientConditionCodeDesc", 7, U::Common, "A", "M"},
    {kCodelists, "fncOxygenTestConditionDesc", 7, U::Common, "E", "X"},
    {kCodelists, "fncReleaseOfInfoCodeDesc", 5, U::Common, "A", "Y"},
    {kCodelists, "fncServiceTypeCodeDesc", 142, U::Common, "1", "BS"},
    {kCodelists, "fncToothSurfaceCodeDesc", 7, U::Common, "B", "O"},
    {kCodelists, "fncEligibilityBenefitCodeDesc", 35, U::Common, "1", "Y"},
    {kCodelists, "fncRequestCategoryCodeDesc", 3, U::Common, "AR", "SC"},
};

// The pairs of codes that share one text; every other text is a list's own.
const std::set<std::pair<std::string_view, std::string_view>> kSharedTexts = {
    {"fncPlaceOfServiceCodeDesc", "Indian Health Service"},
    {"fncPlaceOfServiceCodeDesc", "Tribal 638"},
    {"fncHealthCareClaimStatusCodeDesc", "Entity's employer id."},
};

// Finds an entry by its exact name with a linear search. The reference leads to the registry's own
// entry, so codeMembers() has to hand out a view of lasting storage; a container returned by value
// would leave it dangling.
const CodeMember& member(std::string_view name) {
    for (const CodeMember& m : codeMembers())
        if (m.name == name) return m;
    // A name that is not registered ends the test with that name in the message, and callers need
    // no null check.
    throw std::runtime_error("no member " + std::string(name));
}

// Calls a function through the registry instead of by its C++ name, so an entry wired to the wrong
// function shows up as a wrong text.
std::string describe(std::string_view name, std::string_view code) {
    const CodeMember& m = member(name);
    // The pointer may be null, and calling through it would be undefined, so the test stops here
    // with the function's name.
    if (!m.describe) throw std::runtime_error("no plain form for " + std::string(name));
    return m.describe(code);
}

// Builds the common answer for an unlisted code. The empty code gives six marks in a row, and
// blanks in the code are kept.
std::string q(std::string_view code) { return "???" + std::string(code) + "???"; }

std::string lower(std::string_view s) {
    std::string r(s);
    // std::tolower is undefined for negative values other than EOF, and a char above 0x7F may be
    // negative, hence the detour through unsigned char.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Tells whether a variant made from one code happens to be a code of the same list, in which case
// the unlisted answer must not be expected for it.
bool listed(const CodeMember& m, std::string_view code) {
    return std::any_of(m.rows.begin(), m.rows.end(), [&](const CodeText& r) { return r.code == code; });
}

}  // namespace

// Compares by position, so the registry has to keep the order of kExpected. A newly registered
// function needs a row there at the same place, and the totals at the end raised.
TEST(CodeDescriptions, RegistryHoldsEveryFunctionByModule) {
    auto members = codeMembers();
    // Has to stop the test on a mismatch: the loop indexes kExpected with the registry's positions
    // and would run past its end if the registry were longer.
    ASSERT_EQ(members.size(), std::size(kExpected));
    std::map<std::string_view, int> perModule;
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(kExpected[i].name);
        EXPECT_EQ(members[i].module, kExpected[i].module);
        EXPECT_EQ(members[i].name, kExpected[i].name);
        EXPECT_EQ(members[i].unlisted, kExpected[i].unlisted);
        ++perModule[members[i].module];
    }
    // The totals are written out as numbers, 2 + 55 + 3 + 15 = 75, so that dropping a function
    // from both the registry and kExpected is still noticed.
    EXPECT_EQ(members.size(), 75u);
    EXPECT_EQ(perModule[kFile], 2);
    EXPECT_EQ(perModule[kSegment], 55);
    EXPECT_EQ(perModule[kViewer], 3);
    EXPECT_EQ(perModule[kCodelists], 15);
}

// Looks at the tables themselves without calling the functions, so lists without a plain form are
// covered too.
TEST(CodeDescriptions, EveryTableHasItsCodesOnceWithPlainTexts) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const CodeMember& m = member(e.name);
        // Guards front() and back() below, which are undefined on an empty list; the sizes in
        // kExpected start at 1. A mismatch ends the whole test, so the lists after it go unchecked
        // until it is put right.
        ASSERT_EQ(m.rows.size(), e.codes);
        EXPECT_EQ(m.rows.front().code, e.first);
        EXPECT_EQ(m.rows.back().code, e.last);

        // Both collections start empty for each list, since the same code, such as ZZ, may stand
        // in several lists.
        std::set<std::string_view> codes;
        std::map<std::string_view, int> texts;
        for (const CodeText& r : m.rows) {
            SCOPED_TRACE(std::string(r.code));
            // insert reports false in second when the code is already in the set. A lookup gives
            // one text per code, so a second row would be ambiguous.
            EXPECT_TRUE(codes.insert(r.code).second) << "repeated code";
            // The marks signal an unlisted code, so a listed text containing them could be
            // mistaken for one.
            EXPECT_EQ(r.text.find("???"), std::string_view::npos);
            // An empty text is legal, as the empty relationship code has one, but front() and
            // back() are undefined on an empty view.
            if (!r.text.empty()) {
                EXPECT_NE(r.text.front(), ' ');
                EXPECT_NE(r.text.back(), ' ');
            }
            // Bytes of 0x80 and up are allowed, because some texts hold the byte 0x92. The cast
            // keeps such a byte from being negative and failing the comparison with 0x20.
            for (char c : r.text)
                EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << "control character";
            ++texts[r.text];
        }
        // A text counted more than once must be entered in kSharedTexts under this function's
        // name. "Indian Health Service" is counted twice, for codes 05 and 06, and passes because
        // of its entry there.
        for (const auto& [text, n] : texts)
            if (n > 1) EXPECT_TRUE(kSharedTexts.count({e.name, text})) << "shared text: " << text;
    }
}

// Asks the plain functions for their listed codes, then for variants made from them: lower case, a
// trailing blank, the empty code and a code that none of their lists has.
TEST(CodeDescriptions, EveryListedCodeGivesItsTextAndOthersTheUnlistedForm) {
    for (const CodeMember& m : codeMembers()) {
        // Entries without a plain form are skipped. The functions for transaction sets, functional
        // groups and facility types answer unlisted codes in another shape and have tests of their
        // own below.
        if (!m.describe) continue;
        SCOPED_TRACE(m.name);
        for (const CodeText& r : m.rows) {
            SCOPED_TRACE(std::string(r.code));
            EXPECT_EQ(m.describe(r.code), r.text);
            // Case counts: a lower-case code is another code.
            std::string lc = lower(r.code);
            if (lc != r.code && !listed(m, lc)) EXPECT_EQ(m.describe(lc), q(lc));
            // The empty code with a blank added is tried in RelationshipListsTheEmptyCode instead.
            if (r.code.empty()) continue;
            // So does a blank, except where blanks are ignored.
            std::string padded = std::string(r.code) + " ";
            // With blanks ignored, 45 and a blank still finds the text of 45; elsewhere the blank
            // makes the code unlisted and is kept between the marks.
            if (m.unlisted == UnlistedForm::BlanksIgnored)
                EXPECT_EQ(m.describe(padded), r.text);
            else
                EXPECT_EQ(m.describe(padded), q(padded));
        }
        // Under the common form an empty code leaves the two sets of marks touching. The list that
        // has a row for it answers with that row's empty text.
        const std::string empty = m.describe("");
        if (m.unlisted == UnlistedForm::EmptyCodeListed)
            EXPECT_EQ(empty, "");
        else
            EXPECT_EQ(empty, "??????");
        // The common form is expected here whatever the entry's unlisted value is, so the special
        // forms must fall back to it too.
        EXPECT_EQ(m.describe("@@"), "???@@???");
    }
}

// The rows whose wording stands out, a few from every list.
TEST(CodeDescriptions, TellingRows) {
    // Rows go through describe(), which throws for an entry without a plain form, so such
    // functions have to be tested elsewhere.
    struct Row {
        std::string_view name, code, text;
    };
    // Texts are compared byte by byte, so a change to a spelling, blank or quotation mark in one
    // of these list rows has to be made here as well. The escape \x92 ends before the s that
    // follows, because s is no hexadecimal digit; a letter from a to f in its place would be read
    // as part of the number.
    const Row rows[] = {
        {"fncInterchangeIDQualifierDesc", "01", "Duns (Dun & Bradstreet)"},
        {"fncInterchangeIDQualifierDesc", "20", "Health Industry Number (HIN)"},
        {"fncTA1AckCodeDesc", "E", "Received and Accepted But Errors Are Noted. Sender Must Not Resend This Data."},
        {"fncMeasurementRefIDDesc", "TR", "Test Result"},
        {"fncMeasurementQualifierDesc", "R4", "Creatin"},
        {"fncInterchangeNoteCodeDesc", "000", "No error"},
        {"fncInterchangeNoteCodeDesc", "023", "Improper (Premature) End-of-File (Transmission)"},
        {"fncIDCodeQualifierDesc", "LD", "NISO Z39.53 Laguage Codes"},
        {"fncIDCodeQualifierDesc", "24", "Employer's ID Nbr"},
        {"fncIDCodeQualifierDesc", "N", "Insured\x92s Unique ID Nbr"},
        {"fncEntityIDCodeDesc", "3O", "Children's Rehabilitiaion Facility"},
        {"fncEntityIDCodeDesc", "5S", "Theraputic Radioisotope Facility"},
        {"fncEntityIDCodeDesc", "PV", "Party performing certification"},
        {"fncEntityIDCodeDesc", "2Z", "Hospital Unit of an Institution (prison hospital, college infirmary, etc.)"},
        {"fncEntityIDCodeDesc", "1E", "Health Maintenance Organization (HMO)"},
        {"fncRefIDQualifierDesc", "EI", "Employer\x92s ID Nbr"},
        {"fncRefIDQualifierDesc", "TJ", "Federal Taxpayer's ID Nbr"},
        {"fncRefIDQualifierDesc", "RB", "Rate code number"},
        {"fncRefIDQualifierDesc", "HPI", "Health Care Financing Admin. Nat'l Provider Nbr"},
        {"fncRefIDQualifierDesc", "9B", "Repriced Line Item Ref Nbr"},
        {"fncRefIDQualifierDesc", "1C", "Medicare Provider Nbr"},
        {"fncRefIDQualifierDesc", "TP", "Test Specification Nbr (Oxygen Flow Rate)"},
        {"fncProductServiceIDQualifierDesc", "HC", "(HCPCS) Codes"},
        {"fncTransactionHandlingCodeDesc", "X", "Handler Option Split Payment/Remit"},
        {"fncNoteRefCodeDesc", "DCP", "Goals, Rehabilitation Potential, or Discharge Plans"},
        {"fncActionCodeDesc", "A1", "Certified in total"},
        {"fncLocationQualifierDesc", "FI", "FIPS 55 (Named Populated Places)"},
        {"fncTranSetPurposeCodeDesc", "15", "Re-Submission"},
        {"fncUnitMeasurementCodeDesc", "IE", "Person"},
        {"fncCommNbrQualifierDesc", "EX", "Phone Ext."},
        {"fncContactFunctionCodeDesc", "CX", "Payers Claim Office"},
        {"fncDateTimeQualifierDesc", "543", "Last Premiem Paid Date"},
        {"fncDateTimeQualifierDesc", "738", "Most Recent Hemoglobin or Hematrocit or Both"},
        {"fncDateTimeQualifierDesc", "472", "Service"},
        {"fncPremiumAdjReasonCodeDesc", "CV", "Capital Passthru"},
        {"fncPremiumAdjReasonCodeDesc", "RA", "Retro-activity Adjustment"},
        {"fncTraceTypeCodeDesc", "1", "Current Transaction Trace Nbrs"},
        {"fncPaymentActionCodeDesc", "PI", "Pay Item"},
        {"fncAmountQualifierDesc", "D", "Payor Amount Paid"},
        {"fncAmountQualifierDesc", "AAE", "Approved Amount"},
        {"fncFrequencyCodeDesc", "9", "Lump-Sum Separation Allowance"},
        {"fncTimePeriodQualifierDesc", "36", "Admisson"},
        {"fncTransactionTypeCodeDesc", "18", "Response - No Further Updates to Follow"},
        {"fncSLNRelationshipCodeDesc", "O", "Information Only"},
        {"fncQuantityQualifierDesc", "S7", "Age, High Value"},
        {"fncFGAckCodeDesc", "M", "Rejected, Message Authentication Code(MAC) failed"},
        {"fncFGSyntaxErrorCodeDesc", "14", "Unknown Security Originator"},
        {"fncFGSyntaxErrorCodeDesc", "24", "S3S Security Start Segment Missing for S3E End Segment"},
        {"fncTSAckCodeDesc", "X", "Rejected, Content After Decryption Could Not Be Analyzed"},
        {"fncTSSyntaxErrorCodeDesc", "10", "Requested Service (Authentication or Encrypted) Not Available"},
        {"fncTSSyntaxErrorCodeDesc", "24", "S3E Security End Segment Missing for S3S Security Start Segment"},
        {"fncSegmentSyntaxErrorCodeDesc", "1", "Unrecognized segment ID"},
        {"fncElementSyntaxErrorCodeDesc", "2", "Conditional required data element missing."},
        {"fncHLLevelCodeDesc", "22", "Subscriber"},
        {"fncReportTypeCodeDesc", "03", "Report Justifying Treatment Beyond Utilization Guidelines"},
        {"fncReportTypeCodeDesc", "OZ", "Support Data for Claim"},
        {"fncReportTransmissionCodeDesc", "AA", "Available on Request at Provider Site"},
        {"fncMaintenanceTypeCodeDesc", "021", "Addition"},
        {"fncFollowUpActionCodeDesc", "Y", "Do Not Resubmit; We Will Hold Your Request and Respond Again Shortly"},
        {"fncRejectReasonCodeDesc", "46", "Invalid/Missing Provider Phone Nbr"},
        {"fncRejectReasonCodeDesc", "65", "Invalid Missing Patient Name"},
        {"fncRejectReasonCodeDesc", "71", "Patient Birth Date Does Not Match That for the Patient on the Database"},
        {"fncRejectReasonCodeDesc", "T4", "Payer Name or Identifier Missing"},
        {"fncClaimStatusCodeDesc", "10", "Received, but not in process"},
        {"fncAdjustmentGroupCodeDesc", "CR", "Correction and Reversals"},
        {"fncClaimAdjReasonCodeDesc", "45", "Charges exceed your contracted/ legislated fee arrangement."},
        {"fncClaimAdjReasonCodeDesc", "50", "These are non-covered services because this is not deemed a `medical necessity' by the payer."},
        {"fncClaimAdjReasonCodeDesc", "54", "Multiple physicians/assistants are not covered in this case ."},
        {"fncClaimAdjReasonCodeDesc", "201", "Workers Compensation case settled. Patient is responsible for amount of this claim/service through WC 'Medicare set aside arrangement' or other agreement."},
        {"fncClaimAdjReasonCodeDesc", "D8", "Claim/service denied. Claim lacks indicator that `x-ray is available for review.'"},
        {"fncGenderCodeDesc", "U", "Unknown"},
        {"fncRelationshipCodeDesc", "04", "Grandfather/mother"},
        {"fncRelationshipCodeDesc", "G8", "Other Relationship"},
        {"fncYesNoCodeDesc", "W", "Not Applicable"},
        {"fncCodeCategoryDesc", "E1", "Spectacle Lenses"},
        {"fncPayerRespSeqCodeDesc", "T", "Tertiary"},
        {"fncCOBCodeDesc", "6", "No Coordination of Benefits"},
        {"fncDisabilityTypeCodeDesc", "3", "Permanent or Total Disability"},
        {"fncMaintenanceReasonCodeDesc", "25", "Change in Indentifying Data Elements"},
        {"fncMaintenanceReasonCodeDesc", "XT", "Transfer"},
        {"fncInsuranceLineCodeDesc", "AG", "Preventitive Care/Wellness"},
        {"fncCoverageLevelCodeDesc", "E5D", "Employee and One or More Dependents"},
        {"fncIDCardTypeCodeDesc", "P", "Prescription Drug Service Drug Insurance"},
        {"fncBenefitStatusCodeDesc", "T", "TEFRA"},
        {"fncProviderCodeDesc", "PT", "Pay-To"},
        {"fncCodeListQualifierDesc", "BP", "HCFA CPCS Principal case Procedure"},
        {"fncHealthCareClaimStatusCodeDesc", "F3F", "Finalized/Forwarded"},
        {"fncHealthCareClaimStatusCodeDesc", "0", "Cannot provide further status electronically."},
        {"fncHealthCareClaimStatusCodeDesc", "138", "Entity's site id ."},
        {"fncHealthCareClaimStatusCodeDesc", "180", "Hospital s semi-private room rate."},
        {"fncHealthCareClaimStatusCodeDesc", "349", "Psychiatric treatment plan. Please use codes 345:5I, 5J, 5K, 5L, 5M, 5N, 5O (5 'OH' - not zero), 5P"},
        {"fncHealthCareClaimStatusCodeDesc", "485", "More information available than can be returned in real time mode. Narrow your current search criteria."},
        {"fncLanguageUseDesc", "8", "Native Language"},
        {"fncAmbulanceTransportCodeDesc", "X", "Round Trip"},
        {"fncAmbulanceTransportReasonDesc", "E", "Patient Transferred to Rehabilitation Facility"},
        {"fncConditionIndicatorDesc", "L1", "General Standard of 20 degree or .5 Diopter Sphere or Cylinder Change Met"},
        {"fncCertificationTypeCodeDesc", "S", "Revised"},
        {"fncClaimFrequencyCodeDesc", "7", "REPLACEMENT"},
        {"fncPlaceOfServiceCodeDesc", "14", "Assisted Living Living"},
        {"fncInsuranceTypeCodeDesc", "HN", "HMO - Medicare Risk"},
        {"fncPatientConditionCodeDesc", "M", "Acute Manifestation of a Chronic Condition"},
        {"fncOxygenTestConditionDesc", "N", "No special conditions for test"},
        {"fncReleaseOfInfoCodeDesc", "O", "On file at Payor or at Plan Sponsor"},
        {"fncServiceTypeCodeDesc", "58", "Cabulance"},
        {"fncServiceTypeCodeDesc", "98", "Professional (Physician) Visit - Office"},
        {"fncServiceTypeCodeDesc", "AQ", "Nonmedically Necessary Physical"},
        {"fncToothSurfaceCodeDesc", "O", "Occlusal"},
        {"fncEligibilityBenefitCodeDesc", "T", "Card(s) Reported Lost/Stolen"},
        {"fncRequestCategoryCodeDesc", "SC", "Specialty Care Review"},
    };
    // All rows share this one statement, so the function and code are added to the message to tell
    // which row failed.
    for (const Row& r : rows) EXPECT_EQ(describe(r.name, r.code), r.text) << r.name << " " << r.code;
}

// 0x92 is the right single quotation mark in Windows-1252. The texts carry that one byte and not
// the three-byte UTF-8 form, so whatever displays them has to decode them accordingly.
TEST(CodeDescriptions, RightQuotationMarkIsTheWindowsByte) {
    const std::string insured = fncIDCodeQualifierDesc("N");
    // Equal length to the text with a plain apostrophe shows that the mark takes one byte; in
    // UTF-8 the text would be two bytes longer. It also makes index 7, right after the seven
    // letters of Insured, valid to read.
    ASSERT_EQ(insured.size(), std::string_view("Insured's Unique ID Nbr").size());
    EXPECT_EQ(static_cast<unsigned char>(insured[7]), 0x92);
    // Employer has eight letters, so the mark is at index 8.
    EXPECT_EQ(static_cast<unsigned char>(fncRefIDQualifierDesc("EI")[8]), 0x92);
    // The list that holds the 0x92 text also has this one with a plain apostrophe, so replacing
    // one mark by the other throughout would break a text.
    EXPECT_EQ(fncIDCodeQualifierDesc("FI"), "Federal Taxpayer's ID Nbr");
}

// Codes are compared as text: no trimming, no case folding and no reading as a number. The last
// case gives its lengths, since a literal would otherwise end at the NUL: two characters go in and
// eight, 3 + 2 + 3, come back.
TEST(CodeDescriptions, CommonLookupComparesTheWholeCodeExactly) {
    EXPECT_EQ(fncTraceTypeCodeDesc("1"), "Current Transaction Trace Nbrs");
    EXPECT_EQ(fncTraceTypeCodeDesc("4"), "???4???");
    EXPECT_EQ(fncTraceTypeCodeDesc(""), "??????");
    EXPECT_EQ(fncTraceTypeCodeDesc(" 1"), "??? 1???");
    EXPECT_EQ(fncFGAckCodeDesc("A"), "Accepted");
    EXPECT_EQ(fncFGAckCodeDesc("a"), "???a???");
    // The listed code is 000, so neither 0 nor 00 may find it.
    EXPECT_EQ(fncInterchangeNoteCodeDesc("0"), "???0???");
    EXPECT_EQ(fncInterchangeNoteCodeDesc("00"), "???00???");
    EXPECT_EQ(fncInterchangeIDQualifierDesc("ZZ"), "Mutually Defined");
    EXPECT_EQ(fncInterchangeIDQualifierDesc("zz"), "???zz???");
    EXPECT_EQ(fncMaintenanceTypeCodeDesc("21"), "???21???");
    // Added zeros count as well: the list starts at 1, and 01 is not taken for it.
    EXPECT_EQ(fncFGSyntaxErrorCodeDesc("01"), "???01???");
    EXPECT_EQ(fncHLLevelCodeDesc("22 "), "???22 ???");
    // 14 is listed for functional groups but not for transaction sets, so a mix-up of the two
    // similar lists shows here.
    EXPECT_EQ(fncTSSyntaxErrorCodeDesc("14"), "???14???");
    EXPECT_EQ(fncGenderCodeDesc(""), "??????");
    EXPECT_EQ(fncClaimFrequencyCodeDesc("01"), "???01???");
    EXPECT_EQ(fncServiceTypeCodeDesc("01"), "???01???");
    EXPECT_EQ(fncHealthCareClaimStatusCodeDesc("01"), "???01???");
    EXPECT_EQ(fncPlaceOfServiceCodeDesc("3"), "???3???");
    EXPECT_EQ(fncAmbulanceTransportCodeDesc("i"), "???i???");
    EXPECT_EQ(fncCodeListQualifierDesc("bk"), "???bk???");
    EXPECT_EQ(fncCodeListQualifierDesc("HE"), "???HE???");
    // Two letters together are looked up as one code and are not split into surfaces.
    EXPECT_EQ(fncToothSurfaceCodeDesc("MO"), "???MO???");
    // A code holding a NUL or high byte is just another unlisted code.
    EXPECT_EQ(fncGenderCodeDesc(std::string_view("F\0", 2)), std::string("???F\0???", 8));
}

// Codes with a shared text keep rows of their own, and both must answer. The gaps further down are
// codes that have to stay unlisted and not slip to a neighbour's text.
TEST(CodeDescriptions, ListsThatShareTextsOrCodes) {
    EXPECT_EQ(fncPlaceOfServiceCodeDesc("05"), "Indian Health Service");
    EXPECT_EQ(fncPlaceOfServiceCodeDesc("06"), "Indian Health Service");
    EXPECT_EQ(fncPlaceOfServiceCodeDesc("07"), "Tribal 638");
    EXPECT_EQ(fncPlaceOfServiceCodeDesc("08"), "Tribal 638");
    EXPECT_EQ(fncHealthCareClaimStatusCodeDesc("149"), "Entity's employer id.");
    EXPECT_EQ(fncHealthCareClaimStatusCodeDesc("169"), "Entity's employer id.");
    // Category and status codes come from one table.
    EXPECT_EQ(fncHealthCareClaimStatusCodeDesc("F3F"), "Finalized/Forwarded");
    // A fragment is enough, since TellingRows compares the full text.
    EXPECT_NE(fncHealthCareClaimStatusCodeDesc("485").find("real time mode"), std::string::npos);
    // Codes left out of the numbered lists.
    for (std::string_view gap : {"36", "43", "58", "62", "63", "74", "77", "79", "80", "82", "151", "486"})
        EXPECT_EQ(fncHealthCareClaimStatusCodeDesc(gap), q(gap));
    // 0 is listed for claim status but not for service types.
    for (std::string_view gap : {"29", "31", "AP", "BO", "0", "100"}) EXPECT_EQ(fncServiceTypeCodeDesc(gap), q(gap));
}

TEST(CodeDescriptions, ClaimAdjustmentReasonIgnoresBlanks) {
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("B 22"), "This payment is adjused based on the diagnosis.");
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("4 5"), fncClaimAdjReasonCodeDesc("45"));
    EXPECT_EQ(fncClaimAdjReasonCodeDesc(" W1 "), "Workers Compensation State Fee Schedule Adjustment");
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("0 1"), "???0 1???");
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("145"), "???145???");
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("196"), "???196???");
    // Nothing is left to look up once the blanks are gone, yet both still appear between the
    // marks.
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("  "), "???  ???");
    EXPECT_EQ(fncClaimAdjReasonCodeDesc(""), "??????");
    // Only blanks go: a tab stays part of the code.
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("1\t"), "???1\t???");
    EXPECT_EQ(fncClaimAdjReasonCodeDesc("b22"), "???b22???");
}

// The empty code is a listed one here and its text is empty, so a caller gets no marks for an
// absent code. A single blank is not the same: nothing is trimmed, and it comes back wrapped.
TEST(CodeDescriptions, RelationshipListsTheEmptyCode) {
    EXPECT_EQ(fncRelationshipCodeDesc(""), "");
    EXPECT_EQ(fncRelationshipCodeDesc(" "), "??? ???");
    EXPECT_EQ(fncRelationshipCodeDesc("18"), "Self");
    EXPECT_EQ(fncRelationshipCodeDesc("g8"), "???g8???");
}

// The first argument selects the title. The second matters for 278, where 11 means response and 13
// request, and is ignored for 837; the third matters for 837, where X096, X097 or X098 selects the
// kind of claim, and is ignored for 278. A value that does not fit leaves the plain title.
TEST(CodeDescriptions, TransactionSetTitles) {
    EXPECT_EQ(fncTransactionSetDesc(270, "", ""), "Health Care Eligibility Benefit Inquiry");
    EXPECT_EQ(fncTransactionSetDesc(834, "", ""), "Benefit Enrollment & Maintenance");
    EXPECT_EQ(fncTransactionSetDesc(997, "", ""), "Functional Acknowledgment");
    EXPECT_EQ(fncTransactionSetDesc(278, "11", ""), "Health Care Services Review - Response");
    EXPECT_EQ(fncTransactionSetDesc(278, "13", ""), "Health Care Services Review - Request for Review");
    EXPECT_EQ(fncTransactionSetDesc(278, "", ""), "Health Care Services Review");
    // The second argument must match exactly; a trailing blank already loses the addition to the
    // title.
    EXPECT_EQ(fncTransactionSetDesc(278, "11 ", ""), "Health Care Services Review");
    EXPECT_EQ(fncTransactionSetDesc(278, "", "004010X098"), "Health Care Services Review");
    EXPECT_EQ(fncTransactionSetDesc(837, "", "004010X096"), "Health Care Claim: Institutional");
    EXPECT_EQ(fncTransactionSetDesc(837, "", "004010X097"), "Health Care Claim: Dental");
    // Text after X098 does not disturb the match, but the X must be upper case and the three
    // digits complete, as the next two cases show.
    EXPECT_EQ(fncTransactionSetDesc(837, "", "004010X098A1"), "Health Care Claim: Professional");
    EXPECT_EQ(fncTransactionSetDesc(837, "", "004010x098"), "Health Care Claim");
    EXPECT_EQ(fncTransactionSetDesc(837, "", "004010X09"), "Health Care Claim");
    EXPECT_EQ(fncTransactionSetDesc(837, "", ""), "Health Care Claim");
    EXPECT_EQ(fncTransactionSetDesc(837, "11", ""), "Health Care Claim");
    EXPECT_EQ(fncTransactionSetDesc(272, "", ""), "");
    EXPECT_EQ(fncTransactionSetDesc(836, "", ""), "");
    EXPECT_EQ(fncTransactionSetDesc(999, "", ""), "");
    // The sign counts: -270 is not taken for 270.
    EXPECT_EQ(fncTransactionSetDesc(-270, "", ""), "");
    EXPECT_EQ(fncTransactionSetDesc(0, "", ""), "");

    // Every row of the table is one set number and its plain title.
    for (const CodeText& r : member("fncTransactionSetDesc").rows) {
        // The table holds its set numbers as text, while the function takes a number. std::stoi
        // throws on a row that does not start with one, which fails the test.
        const auto id = static_cast<std::int16_t>(std::stoi(std::string(r.code)));
        EXPECT_EQ(fncTransactionSetDesc(id, "", ""), r.text);
    }
}

// The second argument chooses what comes back: NAME the title, CODE the set number. Its case is
// ignored but a trailing blank is not, and an unknown choice gives an empty text, as does an
// unlisted group.
TEST(CodeDescriptions, FunctionalGroupTitlesAndNumbers) {
    EXPECT_EQ(fncFunctionalIDCodeDesc("HC", "NAME"), "Health Care Claim (837)");
    EXPECT_EQ(fncFunctionalIDCodeDesc("HC", "name"), "Health Care Claim (837)");
    EXPECT_EQ(fncFunctionalIDCodeDesc("HC", "CODE"), "837");
    EXPECT_EQ(fncFunctionalIDCodeDesc("HC", "Code"), "837");
    EXPECT_EQ(fncFunctionalIDCodeDesc("HC", "NAME "), "");
    EXPECT_EQ(fncFunctionalIDCodeDesc("HC", ""), "");
    // Unlike the choice, the group code is compared with its case.
    EXPECT_EQ(fncFunctionalIDCodeDesc("hc", "NAME"), "");
    EXPECT_EQ(fncFunctionalIDCodeDesc("ZZ", "NAME"), "");
    EXPECT_EQ(fncFunctionalIDCodeDesc("ZZ", "CODE"), "");
    EXPECT_EQ(fncFunctionalIDCodeDesc("BE", "NAME"), "Benefit Enrollment and Maintenance (834)");
    EXPECT_EQ(fncFunctionalIDCodeDesc("HN", "NAME"), "Health Care Claim Status Notification (277)");

    // Each title carries the number that CODE gives.
    for (const CodeText& r : member("fncFunctionalIDCodeDesc").rows) {
        SCOPED_TRACE(std::string(r.code));
        EXPECT_EQ(fncFunctionalIDCodeDesc(r.code, "NAME"), r.text);
        // For HC this gives 837, and the title must then end in (837), so the two cannot drift
        // apart.
        const std::string number = fncFunctionalIDCodeDesc(r.code, "CODE");
        ASSERT_EQ(number.size(), 3u);
        EXPECT_TRUE(r.text.ends_with("(" + number + ")"));
    }
}

TEST(CodeDescriptions, FacilityType) {
    struct Case {
        std::string_view code, text;
    };
    const Case cases[] = {
        {"71", "Clinic-Rural Health"},
        {"13", "Hospital-Outpatient"},
        {"85", "Special Facility-Critical Access Hospital"},
        {"81", "Special Facility-Hospice(non-hospital based)"},
        {"91", "Reserved-Inpatient(Including Medicare Part A)"},
        {"79", "Clinic-Other"},
        {"89", "Special Facility-Other"},
        {"49", "Religious Non-Med Inst(Hospital Inpatient)-Reserved"},
        {"7", "Clinic - ??"},
        {"713", "Clinic - ??"},
        {"8", "Special Facility - ??"},
        {"7A", "Clinic"},
        {"10", "Hospital"},
        {"", "?????? - ??"},
        {" 1", "???" "-Inpatient(Including Medicare Part A)"},
        {" ", "??? - ??"},
        {"A1", "???A???" "-Inpatient(Including Medicare Part A)"},
        {"A", "???A??? - ??"},
        {"a7", "???a???" "-Subacute Inpatient"},
        {"0", "???0??? - ??"},
    };
    // The brackets make an empty or blank code visible in the message.
    for (const Case& c : cases) EXPECT_EQ(fncFacilityTypeCodeDesc(c.code), c.text) << "[" << c.code << "]";

    const FacilityTypeTables t = facilityTypeTables();
    // The position yields the expected code, so the four tables must list 1 to 9 in ascending
    // order without gaps.
    for (auto table : {t.facilities, t.general, t.clinic, t.specialFacility}) {
        ASSERT_EQ(table.size(), 9u);
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Position 0 gives '1' and position 8 gives '9'; C++ guarantees that the digits are
            // consecutive.
            EXPECT_EQ(table[i].code, std::string(1, static_cast<char>('1' + i)));
            EXPECT_EQ(table[i].text.find("???"), std::string_view::npos);
        }
    }
    // Every pair of listed characters is the facility followed by its class.
    for (const CodeText& f : t.facilities) {
        // Mirrors the choice the function has to make: 7 and 8 have classes of their own, and the
        // other seven facilities share the general ones.
        auto classes = f.code == "7" ? t.clinic : f.code == "8" ? t.specialFacility : t.general;
        // Nine facilities with nine classes make 81 codes, each answer put together here from the
        // tables and compared with the function's.
        for (const CodeText& c : classes)
            EXPECT_EQ(fncFacilityTypeCodeDesc(std::string(f.code) + std::string(c.code)),
                      std::string(f.text) + std::string(c.text));
    }
}

// Searches what the function returns and not just the table's text, since the returned text is
// what callers see.
TEST(CodeDescriptions, NoReasonTextLooksUnlisted) {
    // The validators take any "???" in this text as an unknown reason code.
    for (const CodeText& r : member("fncClaimAdjReasonCodeDesc").rows)
        EXPECT_EQ(fncClaimAdjReasonCodeDesc(r.code).find("???"), std::string::npos) << r.code;
    // The other half of the rule: an unlisted code must carry the marks, or it would pass for a
    // known one.
    EXPECT_NE(fncClaimAdjReasonCodeDesc("ZZ9").find("???"), std::string::npos);
}
