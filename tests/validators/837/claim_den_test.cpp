// The dental claim loop and the dental service line: the clean dental claim
// gives no finding, and each change of one segment gives exactly its findings,
// in the order they are raised, on the segment that carries them.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "support/road_rows.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837DEN.h"

namespace velmora {
namespace {

using namespace test;

// The text expected for DTP03 values that give no calendar date. Tables that expect it pair it
// with a DTP source segment, on the claim or on a service line.
const char* const kInvalidDate = "Invalid Date";
// The whole claim segment of the clean interchange without its terminator. Rows that replace all
// of it search for this exact text, while others search for a piece such as "*11::1*", so it has
// to stay in step with cleanDental().
const std::string kCLM = "CLM*D20070310*580***11::1*Y*A*Y*Y**AA:::FL";
// Expected findings name their segment by its opening characters. This one fits the claim segment
// whatever a row has done to the later elements, but not when CLM01 itself is under test, where
// "CLM**" says more.
const char* const kOnCLM = "CLM*";
// Held without "~" so that a row can swap the date in place or write kAccident + "~\n" and let
// further segments follow it. The last segment added then takes the terminator already in the
// clean text.
const std::string kAccident = "DTP*439*D8*20070301";
const std::string kService1 = "DTP*472*D8*20070310";  // the first line's date

// "Segment Repeat Count Exceeded: " and a name, on the segment given.
Finding repeat(const std::string& name, const char* source, const char* on) {
    // An empty name leaves the bare text, as for DN2, PWK, NTE, SBR, LX, TOO and SVD, which are
    // counted without kinds. A name is added after ": ", as in "Date - Service". The three numbers
    // are the same for every count finding, whatever segment it concerns.
    return {std::string(kRepeatExceeded) + (name.empty() ? "" : ": " + name), source, on, 1, 2, 1};
}

Finding sumFinding(const std::string& sum, const std::string& total) {
    return {"Service lines sum (" + sum + ") <> total charge amount for the claim (" + total + ")", "CLM02", kOnCLM,
            0, 1, 1};
}

// The clean interchange with its claim replaced by one of the given total
// and one service line per charge.
std::string claimWithLines(const std::string& total, const std::vector<std::string>& charges) {
    // Everything from the first "CLM*" up to the first "SE*" is dropped, so dates, names, other
    // subscribers and the original lines go as well. The envelope and the levels above the claim
    // stay, which leaves the total and the charges as the only things that differ between rows.
    const std::string& clean = cleanDental();
    const size_t from = clean.find("CLM*"), to = clean.find("SE*");
    // The claim carries no related cause and no accident date, so neither of the checks that tie
    // those two together can add a finding. The other elements hold values the clean claim also
    // uses.
    std::string claim = "CLM*D1*" + total + "***11::1*Y*A*Y*Y~\n";
    int n = 0;
    // Lines are numbered from 1. An empty charge yields "SV3*AD:D0120*****1", a line whose SV302
    // is present but empty, and no charges at all yield a claim without service lines.
    for (const std::string& charge : charges)
        claim += "LX*" + std::to_string(++n) + "~\nSV3*AD:D0120*" + charge + "****1~\n";
    // The number of segments changes with the number of charges, and the SE segment carries that
    // number, so the text has to pass through recounted before it is parsed.
    return recounted(clean.substr(0, from) + claim + clean.substr(to));
}

// Exposes the accident date of a claim.
struct Dental : vld837DEN {
    using vld837Claim::fncAccidentDate;
};

// The tables below start from this same text and list only what their change brings about. If the
// clean claim raised a finding of its own, rows all over this file would fail, so look here first.
TEST(Vld837Dental, CleanClaimGivesNoFinding) { expectClean<vld837DEN>(cleanDental()); }

// CLM05-1, CLM05-3, CLM06 and CLM08 must be given; CLM07 may be empty but is held to its list when
// present; CLM10 and CLM16 must stay empty. Codes are compared with case, so "y" is invalid in
// CLM06.
TEST(Vld837Dental, ClaimElements) {
    // A row holds its name, the text sought in the clean claim, the replacement and the findings
    // expected, none for an empty list. Asterisks set the position: after CLM11, five of them
    // reach CLM16 and eight reach CLM19. In the row "several", six asterisks put N in CLM06, and
    // the empty CLM02 is reported as missing without a sum finding beside it.
    runCases<vld837DEN>(cleanDental(), {
        {"CLM01 empty", kCLM, "CLM**580***11::1*Y*A*Y*Y**AA:::FL", {{kReq, "CLM01", "CLM**", 0, 2, 0}}},
        {"CLM05-1 empty", "*11::1*", "*::1*", {{kReq, "CLM05-1", kOnCLM, 0, 2, 1}}},
        {"CLM05-1 off the list", "*11::1*", "*10::1*", {{kInv, "CLM05-1", kOnCLM, 0, 0, 1}}},
        {"CLM05-3 empty", "*11::1*", "*11*", {{kReq, "CLM05-3", kOnCLM, 0, 2, 1}}},
        {"CLM06 empty", "*11::1*Y*A*", "*11::1**A*", {{kReq, "CLM06", kOnCLM, 0, 2, 2}}},
        {"CLM06 lower case", "*11::1*Y*A*", "*11::1*y*A*", {{kInv, "CLM06", kOnCLM, 0, 0, 2}}},
        {"CLM07 empty", "*Y*A*Y*Y*", "*Y**Y*Y*", {}},
        {"CLM07 off the list", "*Y*A*Y*Y*", "*Y*B*Y*Y*", {{kInv, "CLM07", kOnCLM, 0, 0, 2}}},
        {"CLM08 empty", "*Y*A*Y*Y*", "*Y*A**Y*", {{kReq, "CLM08", kOnCLM, 0, 2, 2}}},
        {"CLM09 off the list", "*Y*A*Y*Y*", "*Y*A*Y*X*", {{kInv, "CLM09", kOnCLM, 0, 0, 2}}},
        {"CLM10 given", "*Y*Y**AA", "*Y*Y*P*AA", {{kNotUsed, "CLM10", kOnCLM, 0, 2, 2}}},
        {"CLM12 off the list", "AA:::FL~", "AA:::FL*04~", {{kInv, "CLM12", kOnCLM, 0, 0, 2}}},
        {"CLM12 listed", "AA:::FL~", "AA:::FL*05~", {}},
        {"CLM16 given", "AA:::FL~", "AA:::FL*****Y~", {{kNotUsed, "CLM16", kOnCLM, 0, 2, 2}}},
        {"CLM19 predetermination", "AA:::FL~", "AA:::FL********PB~", {}},
        {"CLM19 off the list", "AA:::FL~", "AA:::FL********PX~", {{kInv, "CLM19", kOnCLM, 0, 0, 2}}},
        {"CLM20 off the list", "AA:::FL~", "AA:::FL*********12~", {{kInv, "CLM20", kOnCLM, 0, 0, 2}}},
        {"CLM20 listed", "AA:::FL~", "AA:::FL*********11~", {}},
        // Findings of one segment come in the order of its rows.
        {"several", kCLM, "CLM******N*A*Y*Y*X*XX*04",
         {{kReq, "CLM01", "CLM*", 0, 2, 0}, {kReq, "CLM02", kOnCLM, 0, 2, 0}, {kReq, "CLM05-1", kOnCLM, 0, 2, 1},
          {kReq, "CLM05-3", kOnCLM, 0, 2, 1}, {kNotUsed, "CLM10", kOnCLM, 0, 2, 2},
          {kInv, "CLM11-1", kOnCLM, 0, 0, 2}, {kInv, "CLM12", kOnCLM, 0, 0, 2}}},
    });
}

// CLM02 against the sum of the lines' SV302, exact in ten-thousandths.
TEST(Vld837Dental, ClaimTotalAgainstLines) {
    // The total and the charges are kept as text, because the rows need forms that no number type
    // could carry, such as "100.00", "12 AB" or an empty charge.
    struct Row {
        const char* name;
        std::string total;
        std::vector<std::string> charges;
        std::vector<Finding> expected;
    };
    // The comparison is by value, so "100.00" equals a line of 100, and "ABC" with no lines
    // matches because both sides are 0. In the last rows, 18 nines counted in ten-thousandths come
    // to about 10^22, more than a 64-bit integer holds (about 9.2 x 10^18), so even a total
    // written exactly like its only charge gets a finding.
    const std::vector<Row> rows = {
        {"lines make the total", "100", {"60", "40"}, {}},
        {"lines short of the total", "100", {"60", "30"}, {sumFinding("90", "100")}},
        {"cents exact", "30.30", {"10.10", "20.20"}, {}},
        {"trailing zeros", "100.00", {"100"}, {}},
        {"decimals shown as summed", "31", {"10.1", "20.2"}, {sumFinding("30.3", "31")}},
        {"no lines, no total", "0", {}, {}},
        {"no lines", "25", {}, {sumFinding("0", "25")}},
        {"an empty charge adds nothing", "60", {"60", ""}, {{kReq, "SV302", "SV3*AD:D0120*", 0, 2, 1}}},
        // A total that begins with no number reads 0; one that begins with a
        // number reads that number.
        {"total not a number", "ABC", {"10"}, {sumFinding("10", "ABC")}},
        {"total not a number, no lines", "ABC", {}, {}},
        {"total with trailing text", "12 AB", {"12"}, {}},
        // Past the money range the sum never matches, and says so.
        {"charges past the money range", "1", {"999999999999999999", "1"},
         {sumFinding("out of range", "1")}},
        {"total past the money range", "999999999999999999", {"999999999999999999"},
         {sumFinding("out of range", "999999999999999999")}},
    };
    // These rows need their own loop because the text is built from a total and charges instead of
    // by one replacement in the clean claim.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::Run r = validateWith<vld837DEN>(claimWithLines(row.total, row.charges));
        // The segment texts in the events are cut to the lengths given in the expected findings
        // before comparing. The whole lists are compared, so an extra, missing or reordered
        // finding fails the row.
        EXPECT_EQ(trimmedTo(r.events, row.expected), row.expected);
        // The validator's answer has to agree with its findings: true for a row without findings,
        // false as soon as there is one.
        EXPECT_EQ(r.answer, row.expected.empty());
    }
}

// Related causes and the accident date are checked against each other. AA in CLM11 calls for a
// state in CLM11-4 and for an accident date, and an accident date calls for a first cause once
// CLM11 holds anything. A claim with a date and no CLM11 at all passes.
TEST(Vld837Dental, RelatedCausesAndAccidentDate) {
    // Covers the end of the claim segment and the accident date that directly follows it, so that
    // one replacement can change the causes and remove or spoil the date together.
    const std::string causes = "AA:::FL~\n" + kAccident + "~\n";
    const Finding stateMissing{kReq, "CLM11-4", kOnCLM, 0, 2, 2};
    // A segment that is absent cannot carry a finding, so the missing date is reported on the
    // claim segment with "DTP" as its source.
    const Finding accidentMissing{"Required Segment Missing: Date - Accident", "DTP", kOnCLM, 2, 2, 0};
    // With ":EM" the first cause is required only while an accident date is there. The date "X"
    // reads as 0, the same as no date, so that row expects the invalid date alone and no finding
    // for CLM11-1.
    runCases<vld837DEN>(cleanDental(), {
        {"auto accident without state or date", causes, "AA~\n", {stateMissing, accidentMissing}},
        {"auto accident without state", "AA:::FL~", "AA~", {stateMissing}},
        {"auto accident in third place", "AA:::FL~", "EM:OA:AA:FL~", {}},
        {"first cause empty beside an accident date", "AA:::FL~", ":EM~", {{kReq, "CLM11-1", kOnCLM, 0, 2, 2}}},
        {"first cause empty, no accident date", causes, ":EM~\n", {}},
        {"first cause empty, accident date no number", causes, ":EM~\nDTP*439*D8*X~\n",
         {{kInvalidDate, "DTP03", "DTP*439", 0, 0, 1}}},
        {"no causes beside an accident date", "**AA:::FL~", "~", {}},
        {"first cause off the list", "AA:::FL~", "XX~", {{kInv, "CLM11-1", kOnCLM, 0, 0, 2}}},
        {"second cause off the list", "AA:::FL~", "AA:ZZ:OA:FL~", {{kInv, "CLM11-2", kOnCLM, 0, 0, 2}}},
        {"third cause lower case", "AA:::FL~", "AA::em:FL~", {{kInv, "CLM11-3", kOnCLM, 0, 0, 2}}},
        // Counts come in the order of the date table: the admission before
        // the accident, the missing accident date before its own count.
        {"missing accident after the admission count", causes,
         "AA~\nDTP*435*D8*20070301~\nDTP*435*D8*20070302~\n",
         {stateMissing, repeat("Date - Admission", "DTP", kOnCLM), accidentMissing}},
        {"two accident dates", kAccident, kAccident + "~\n" + kAccident, {repeat("Date - Accident", "DTP", kOnCLM)}},
    });
}

// Checks the reading of the date apart from its validation. The function returns the leading
// number of the first DTP 439, or 0 for none; whether that number is a real date is left to the
// DTP03 check.
TEST(Vld837Dental, AccidentDateOfAClaim) {
    struct Row {
        const char* name;
        std::string text;
        int32_t expected;
    };
    // The number ends at the first character that is not a digit: "20070301-20070302" gives
    // 20070301, but "2007-03-01" gives 2007. A blank before the sign is passed over, as the row
    // with " -" shows. Values too large for the result stop at INT32_MAX or INT32_MIN and do not
    // wrap around to some other date.
    const std::vector<Row> rows = {
        {"the date", cleanDental(), 20070301},
        {"none", recounted(mutated(cleanDental(), kAccident + "~\n", "")), 0},
        {"format not looked at", recounted(mutated(cleanDental(), kAccident, "DTP*439*RD8*20070301-20070302")), 20070301},
        {"the first of two", recounted(mutated(cleanDental(), kAccident, kAccident + "~\nDTP*439*D8*20070302")),
         20070301},
        {"not a number", recounted(mutated(cleanDental(), kAccident, "DTP*439*D8*X")), 0},
        {"the leading number", recounted(mutated(cleanDental(), kAccident, "DTP*439*D8*2007-03-01")), 2007},
        // Beyond 32 bits the date holds at the end of the range, on its side of 0.
        {"past 32 bits", recounted(mutated(cleanDental(), kAccident, "DTP*439*D8*99999999999")), INT32_MAX},
        {"past 64 bits", recounted(mutated(cleanDental(), kAccident, "DTP*439*D8*" + std::string(30, '9'))),
         INT32_MAX},
        {"below 32 bits", recounted(mutated(cleanDental(), kAccident, "DTP*439*D8*-99999999999")), INT32_MIN},
        {"below 64 bits", recounted(mutated(cleanDental(), kAccident, "DTP*439*D8* -" + std::string(30, '9'))),
         INT32_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text is only parsed here, not validated, so a row can hold a date the validator
        // would object to and still show what the function makes of it.
        auto parsed = parseText(row.text, 0, 0);
        // The claim hangs below the second hierarchical level of the first transaction set. The
        // reference points into the parsed interchange, so parsed has to stay alive until the
        // comparison is done.
        segCLM& clm = firstSet(*parsed).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).Claims.Item(1);
        EXPECT_EQ(Dental::fncAccidentDate(clm), row.expected);
    }
}

// DTP01 decides how the rest is read. Off its list, DTP02 and DTP03 are not looked at, so
// "DTP*999*XX*X" gives one finding instead of three. The range format RD8 is accepted for the
// service date 472 and refused for the admission date 435.
TEST(Vld837Dental, ClaimDates) {
    const Finding invalidDate{kInvalidDate, "DTP03", "DTP*", 0, 0, 1};
    // Held with its terminator and line break, unlike kAccident, because times() strings copies of
    // it together and each copy must be a complete segment.
    const std::string appliance = "DTP*452*D8*20060815~\n";
    // Both ends of a range must be dates, but a bad start settles it: from month 13 onward the
    // faulty end is not read, and one finding results. A range without its end is invalid too.
    // "20070301X" passes because the leading number is a date, while "2007-03-01" fails because it
    // reads as 2007. Five appliance placements are allowed, but only one service, discharge or
    // referral date.
    runCases<vld837DEN>(cleanDental(), {
        {"DTP01 empty", "DTP*452*D8*20060815", "DTP**D8*20060815", {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"DTP01 off the list, the rest unread", "DTP*452*D8*20060815", "DTP*999*XX*X",
         {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"DTP02 empty", "DTP*452*D8*20060815", "DTP*452**20060815", {{kReq, "DTP02", "DTP*452", 0, 2, 1}}},
        {"DTP02 off the list", "DTP*452*D8*20060815", "DTP*452*D6*20060815", {{kInv, "DTP02", "DTP*452", 0, 0, 1}}},
        {"range of an admission", kAccident, kAccident + "~\nDTP*435*RD8*20070301-20070302",
         {{kInv, "DTP02", "DTP*435", 0, 0, 1}}},
        {"service range", kAccident, kAccident + "~\nDTP*472*RD8*20070301-20070305", {}},
        {"service range ending on 30 February", kAccident, kAccident + "~\nDTP*472*RD8*20070301-20070230",
         {invalidDate}},
        {"service range from month 13, end unread", kAccident, kAccident + "~\nDTP*472*RD8*20071301-20070230",
         {invalidDate}},
        {"service range without its end", kAccident, kAccident + "~\nDTP*472*RD8*20070301", {invalidDate}},
        {"DTP03 empty", kAccident, "DTP*439*D8*", {{kReq, "DTP03", "DTP*439", 0, 2, 1}}},
        {"DTP03 not a date", kAccident, "DTP*439*D8*20070230", {invalidDate}},
        {"DTP03 with hyphens", kAccident, "DTP*439*D8*2007-03-01", {invalidDate}},
        {"DTP03 with text after the date", kAccident, "DTP*439*D8*20070301X", {}},
        {"five appliance placements", appliance, times(5, appliance), {}},
        {"six appliance placements", appliance, times(6, appliance),
         {repeat("Date - Appliance Placement", "DTP", kOnCLM)}},
        {"two service dates", kAccident, kAccident + "~\n" + kService1 + "~\n" + kService1,
         {repeat("Date - Service", "DTP", kOnCLM)}},
        {"two discharges, two referrals", kAccident,
         kAccident + "~\nDTP*096*D8*20070301~\nDTP*330*D8*20070301~\nDTP*096*D8*20070301~\nDTP*330*D8*20070301",
         {repeat("Date - Discharge", "DTP", kOnCLM), repeat("Date - Referral", "DTP", kOnCLM)}},
    });
}

// DN201 takes the tooth numbers without a leading zero and the letters up to T: 32 and T pass,
// while 33, U and 01 fail. The clean claim holds two summaries, so the counting rows replace both
// to set the number exactly.
TEST(Vld837Dental, ToothSummariesAndOrthodontics) {
    const std::string dn2 = "DN2*1*M";
    // The expected list for 36 faulty summaries: one count finding on the claim, then one DN201
    // finding for each summary. Going past the limit of 35 does not stop the summaries from being
    // checked.
    std::vector<Finding> many{repeat("", "DN2", kOnCLM)};
    for (int i = 0; i < 36; ++i) many.push_back({kInv, "DN201", "DN2*01", 0, 0, 1});
    // A bad DN202 differs from a bad DN201 in the fifth value of the finding: 2 for the syntax
    // fault, 0 for a value merely off the list. Keep the two apart when adding rows.
    runCases<vld837DEN>(cleanDental(), {
        {"DN103 yes", "DN1*24*12", "DN1*24*12*Y", {}},
        {"DN103 off the list", "DN1*24*12", "DN1*24*12*X", {{kInv, "DN103", "DN1*", 0, 0, 1}}},
        {"no DN1", "DN1*24*12~\n", "", {}},
        {"DN201 empty", dn2, "DN2**M", {{kReq, "DN201", "DN2**", 0, 2, 1}}},
        {"DN201 with a leading zero", dn2, "DN2*01*M", {{kInv, "DN201", "DN2*01", 0, 0, 1}}},
        {"DN201 33", dn2, "DN2*33*M", {{kInv, "DN201", "DN2*33", 0, 0, 1}}},
        {"DN201 U", dn2, "DN2*U*M", {{kInv, "DN201", "DN2*U", 0, 0, 1}}},
        {"DN201 T", dn2, "DN2*T*M", {}},
        {"DN201 32", dn2, "DN2*32*M", {}},
        {"DN202 empty", dn2, "DN2*1", {{kReq, "DN202", "DN2*1", 0, 2, 1}}},
        {"DN202 off the list is a syntax fault", dn2, "DN2*1*X", {{kInv, "DN202", "DN2*1", 0, 2, 1}}},
        {"35 tooth summaries", dn2 + "~\nDN2*16*E~\n", times(35, "DN2*1*M~\n"), {}},
        // the count first, then every summary
        {"36 tooth summaries", dn2 + "~\nDN2*16*E~\n", times(36, "DN2*01*M~\n"), many},
    });
}

// The transmission code in PWK02 decides whether a control number is needed. With AA, PWK05 and
// PWK06 may both be empty; with FX both are required. A PWK05 that is given is held to its list
// even beside AA.
TEST(Vld837Dental, Paperwork) {
    const std::string pwk = "PWK*RB*BM***AC*DMN0012";
    // The counting rows repeat the segment with its terminator and end on a bare one, which takes
    // over the "~" of the segment it replaces: times(9) plus one makes ten, the limit, and
    // times(10) plus one makes eleven.
    runCases<vld837DEN>(cleanDental(), {
        {"PWK01 empty", pwk, "PWK**BM***AC*DMN0012", {{kReq, "PWK01", "PWK**", 0, 2, 1}}},
        {"PWK01 off the list", pwk, "PWK*XX*BM***AC*DMN0012", {{kInv, "PWK01", "PWK*XX", 0, 0, 1}}},
        {"PWK02 empty", pwk, "PWK*RB****AC*DMN0012", {{kReq, "PWK02", "PWK*RB", 0, 2, 1}}},
        {"PWK02 off the list", pwk, "PWK*RB*XX***AC*DMN0012", {{kInv, "PWK02", "PWK*RB", 0, 0, 1}}},
        {"available on request, no control number", pwk, "PWK*RB*AA", {}},
        {"sent by fax, no control number", pwk, "PWK*RB*FX",
         {{kReq, "PWK05", "PWK*RB", 0, 2, 1}, {kReq, "PWK06", "PWK*RB", 0, 2, 1}}},
        {"PWK05 off the list", pwk, "PWK*RB*AA***XX*DMN0012", {{kInv, "PWK05", "PWK*RB", 0, 0, 1}}},
        {"PWK07 given", pwk, pwk + "*X", {{kNotUsed, "PWK07", "PWK*RB", 0, 2, 2}}},
        {"ten", pwk, times(9, pwk + "~\n") + pwk, {}},
        {"eleven", pwk, times(10, pwk + "~\n") + pwk, {repeat("", "PWK", kOnCLM)}},
    });
}

// Limits go by kind, and a kind may cover several codes: G1 and 9F share one place on the claim,
// so one of each is already too many. Unlike DTP01, an AMT01 off its list does not end the check,
// and an empty AMT02 is still reported.
TEST(Vld837Dental, AmountsReferencesAndNotes) {
    const std::string amt = "AMT*F5*20";
    const std::string ref = "REF*G3*PRED4455";
    const std::string nte = "NTE*ADD*PATIENT REPORTS PAIN ON CHEWING";
    // REF02 is compared with a code list only under the qualifier 4N, where 1 passes and 8 does
    // not; the same 8 under G3 is free text. In the row for table order the segments come as D9,
    // F8, 4N, but the findings come as 4N, F8, D9, so the order in the claim has no influence.
    runCases<vld837DEN>(cleanDental(), {
        {"AMT01 empty", amt, "AMT**20", {{kReq, "AMT01", "AMT**", 0, 2, 1}}},
        {"AMT01 off the list, AMT02 empty", amt, "AMT*XX",
         {{kInv, "AMT01", "AMT*XX", 0, 0, 1}, {kReq, "AMT02", "AMT*XX", 0, 2, 1}}},
        {"card maximum", amt, amt + "~\nAMT*MA*500", {}},
        {"two patient amounts", amt, amt + "~\n" + amt, {repeat("Patient Amount Paid", "AMT", kOnCLM)}},
        {"two card maximums", amt, "AMT*MA*1~\nAMT*MA*2",
         {repeat("Credit/Debit Card - Maximum Amount", "AMT", kOnCLM)}},
        {"REF01 empty", ref, "REF**PRED4455", {{kReq, "REF01", "REF**", 0, 2, 1}}},
        {"REF01 off the list", ref, "REF*XX*PRED4455", {{kInv, "REF01", "REF*XX", 0, 0, 1}}},
        {"REF02 empty", ref, "REF*G3", {{kReq, "REF02", "REF*G3", 0, 2, 1}}},
        {"REF03 given", ref, ref + "*X", {{kNotUsed, "REF03", "REF*G3", 0, 2, 2}}},
        {"exception code", ref, ref + "~\nREF*4N*1", {}},
        {"exception code off the list", ref, ref + "~\nREF*4N*8", {{kInv, "REF02", "REF*4N", 0, 0, 1}}},
        {"exception code empty", ref, ref + "~\nREF*4N", {{kReq, "REF02", "REF*4N", 0, 2, 1}}},
        {"other REF02 not coded", ref, "REF*G3*8", {}},
        {"five predeterminations", ref, times(4, ref + "~\n") + ref, {}},
        {"six predeterminations", ref, times(5, ref + "~\n") + ref,
         {repeat("Predetermination Identification", "REF", kOnCLM)}},
        {"prior authorization and referral share a count", ref, ref + "~\nREF*G1*A1~\nREF*9F*A2",
         {repeat("Prior Authorization or Referral Nbr", "REF", kOnCLM)}},
        {"counts in table order", ref, "REF*D9*1~\nREF*D9*2~\nREF*F8*1~\nREF*F8*2~\nREF*4N*1~\nREF*4N*2",
         {repeat("Service Authorization Exception Code", "REF", kOnCLM),
          repeat("Original Reference Number (ICN/DCN)", "REF", kOnCLM),
          repeat("Claim ID Nbr for Clearinghouses and Other Transmission Intermediaries", "REF", kOnCLM)}},
        {"NTE01 off the list", nte, "NTE*add*X", {{kInv, "NTE01", "NTE*add", 0, 0, 1}}},
        {"NTE empty", nte, "NTE", {{kReq, "NTE01", "NTE", 0, 2, 1}, {kReq, "NTE02", "NTE", 0, 2, 1}}},
        {"twenty notes", nte, times(19, nte + "~\n") + nte, {}},
        {"21 notes", nte, times(20, nte + "~\n") + nte, {repeat("", "NTE", kOnCLM)}},
    });
}

// Whole loops are repeated here, each with the PRV and REF segments that belong to its name.
// Limits hold for the number of names of a kind, and a name whose kind has no limit on the claim,
// such as the assistant surgeon, may repeat freely.
TEST(Vld837Dental, ClaimLoops) {
    const std::string referring = "NM1*DN*1*SMILE*ROBERT****34*123456789~\nPRV*RF*ZZ*1223G0001X~\nREF*0B*DN4455~\n";
    const std::string rendering = "NM1*82*1*BICUSPID*CARL****34*456789012~\n";
    const std::string facility = "NM1*FA*2*HARBOR DENTAL CLINIC*****24*593456781~\n";
    const std::string assistant = "NM1*DD*1*TOOTH*ALAN****34*234567890~\nPRV*AS*ZZ*1223S0112X~\n";
    // P3 counts together with DN: one of each fills the two places for referring providers, and a
    // third name of either code passes the limit.
    const std::string p3 = "NM1*P3*1*SMILE*RITA****34*123456780~\n";
    // The other subscriber loop of the clean claim.
    const std::string& clean = cleanDental();
    // The other subscriber loop is the last part of the claim before its first service line, so
    // the text from "SBR*S*" up to "LX*1~" is exactly that loop, with all the names and amounts
    // inside it.
    const size_t sbr = clean.find("SBR*S*"), lx = clean.find("LX*1~");
    const std::string otherSubscriber = clean.substr(sbr, lx - sbr);
    // The charge is 0 so that any number of these lines leaves the sum at 580 and no sum finding
    // joins the count. The repeated number 5 in LX01 raises no finding either.
    const std::string extraLine = "LX*5~\nSV3*AD:D0120*0****1~\n";
    // The clean claim has four service lines, and the extra ones are put before the first: 46 of
    // them make 50, the limit, and 47 make 51. The rows on NM101, OI and SVD02 show that findings
    // from inside the nested loops reach the result of the claim.
    runCases<vld837DEN>(cleanDental(), {
        {"two referring providers", referring, referring + p3, {}},
        {"three referring providers", referring, referring + p3 + referring,
         {repeat("Referring Provider Name", "NM1", kOnCLM)}},
        {"two rendering providers", rendering, rendering + rendering, {repeat("Rendering Provider Name", "NM1", kOnCLM)}},
        {"two facilities", facility, facility + facility, {repeat("Service Facility Location", "NM1", kOnCLM)}},
        {"two assistant surgeons are not counted", assistant, assistant + assistant, {}},
        {"ten other subscribers", otherSubscriber, times(10, otherSubscriber), {}},
        {"eleven other subscribers", otherSubscriber, times(11, otherSubscriber), {repeat("", "SBR", kOnCLM)}},
        // The loops' own procedures answer for their loops; a fault there fails the claim.
        {"a name of no kind is handed on, not counted", referring, referring + "NM1*71*1*X~\n",
         {{kInv, "NM101", "NM1*71", 0, 0, 1}}},
        {"an other subscriber without OI", "OI***Y***Y~\n", "", {{kReqSegment, "OI", "SBR*S", 2, 2, 1}}},
        {"a line adjudication without its paid amount", "SVD*88221*100*", "SVD*88221**",
         {{kReq, "SVD02", "SVD*", 0, 2, 1}}},
        {"50 service lines", "LX*1~", times(46, extraLine) + "LX*1~", {}},
        {"51 service lines", "LX*1~", times(47, extraLine) + "LX*1~", {repeat("", "LX", kOnCLM)}},
    });
}

// --- the service line --------------------------------------------------------------

TEST(Vld837Dental, DentalService) {
    // This is the first line's service, with a charge of 50. A row that empties or removes the
    // charge also changes the sum, from 580 to 530, and has to expect that finding as well.
    const std::string sv3 = "SV3*AD:D0120*50****1";
    const std::string quadrant = "SV3*AD:D4341*180**10**1";
    const char* on = "SV3*";
    // The sum finding comes first because the claim's own checks run before those of its lines.
    // "D0120" without a qualifier is read as SV301-1, hence one invalid and one missing part. In
    // SV304 the first designation is needed as soon as a later one is given, but a gap after it,
    // as in "10::R", is accepted.
    runCases<vld837DEN>(cleanDental(), {
        {"a bare line", kService1 + "~\n", "", {}},
        {"LX01 empty", "LX*1~", "LX*~", {{kReq, "LX01", "LX*", 0, 2, 0}}},
        {"no SV3", sv3 + "~\n", "",
         {sumFinding("530", "580"), {kReqSegment, "SV3", "LX*1", 2, 2, 0}}},
        {"procedure code alone", sv3, "SV3*D0120*50****1",
         {{kInv, "SV301-1", on, 0, 0, 1}, {kReq, "SV301-2", on, 0, 2, 1}}},
        {"SV301-1 empty", sv3, "SV3*:D0120*50****1", {{kReq, "SV301-1", on, 0, 2, 1}}},
        {"SV302 empty", sv3, "SV3*AD:D0120*****1", {sumFinding("530", "580"), {kReq, "SV302", on, 0, 2, 1}}},
        {"SV303 listed", sv3, "SV3*AD:D0120*50*22***1", {}},
        {"SV303 off the list is a syntax fault", sv3, "SV3*AD:D0120*50*99***1", {{kInv, "SV303", on, 0, 2, 1}}},
        {"SV304 first empty", quadrant, "SV3*AD:D4341*180**:10**1", {{kReq, "SV304-1", on, 0, 2, 1}}},
        {"SV304 second off the list", quadrant, "SV3*AD:D4341*180**10:X**1", {{kInv, "SV304-2", on, 0, 2, 1}}},
        {"SV304 with a gap", quadrant, "SV3*AD:D4341*180**10::R**1", {}},
        {"SV304 of five designations", quadrant, "SV3*AD:D4341*180**10:20:30:40:00**1", {}},
        {"SV305 off the list", sv3, "SV3*AD:D0120*50***X*1", {{kInv, "SV305", on, 0, 2, 1}}},
        {"SV306 empty", sv3, "SV3*AD:D0120*50", {{kReq, "SV306", on, 0, 2, 1}}},
    });
}

// Dates on a service line are held tighter than on the claim: the service date may not be a range
// here, so RD8 is refused in DTP02. A line also takes just one date of a kind, appliance placement
// included, where the claim allows five.
TEST(Vld837Dental, TeethAndLineDates) {
    const std::string too = "TOO*JP*14*M:O";
    const std::string line3 = "SV3*AD:D2150*150****1~\n";
    // The count finding leads and the 33 findings on the faulty teeth follow, since the line's own
    // checks are finished before the first tooth is looked at.
    std::vector<Finding> many{repeat("", "TOO", "LX*3")};
    for (int i = 0; i < 33; ++i) many.push_back({kInv, "TOO01", "TOO*XX", 0, 2, 1});
    const Finding invalidDate{kInvalidDate, "DTP03", "DTP*472", 0, 0, 1};
    // A surface given only in third place, "::B", makes the first one required. In the row with
    // three service dates the faulty middle one is reported first, because the dates are checked
    // one by one and the counts are made afterwards.
    runCases<vld837DEN>(cleanDental(), {
        {"TOO01 empty", too, "TOO**14*M:O", {{kReq, "TOO01", "TOO**", 0, 2, 1}}},
        {"TOO01 off the list is a syntax fault", too, "TOO*XX*14*M:O", {{kInv, "TOO01", "TOO*XX", 0, 2, 1}}},
        {"TOO03 only its third surface", too, "TOO*JP*14*::B", {{kReq, "TOO03-1", "TOO*JP", 0, 2, 1}}},
        {"TOO03 surface off the list", too, "TOO*JP*14*M:X", {{kInv, "TOO03-2", "TOO*JP", 0, 2, 1}}},
        {"TOO03 every surface", too, "TOO*JP*14*B:D:F:I:L", {}},
        {"32 teeth", too, times(31, "TOO*JP*14~\n") + too, {}},
        // the count on the line comes before the findings of the first tooth
        {"33 teeth", line3, line3 + times(33, "TOO*XX*14~\n"), many},
        {"DTP01 empty", kService1, "DTP**D8*20070310", {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"DTP01 off the list", kService1, "DTP*999*RD8", {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"DTP02 range", kService1, "DTP*472*RD8*20070301-20070305", {{kInv, "DTP02", "DTP*472", 0, 0, 1}}},
        {"DTP02 empty", kService1, "DTP*472**20070310", {{kReq, "DTP02", "DTP*472", 0, 2, 1}}},
        {"DTP03 empty", kService1, "DTP*472*D8", {{kReq, "DTP03", "DTP*472", 0, 2, 1}}},
        {"29 February 2023", kService1, "DTP*472*D8*20230229", {invalidDate}},
        {"29 February 2024", kService1, "DTP*472*D8*20240229", {}},
        {"29 February 2000", kService1, "DTP*472*D8*20000229", {}},
        {"two service dates", kService1, kService1 + "~\n" + kService1, {repeat("Date - Service", "DTP", "LX*1")}},
        // one finding however many; after the findings of all the dates
        {"three service dates", kService1, kService1 + "~\nDTP*472*D8*X~\n" + kService1,
         {invalidDate, repeat("Date - Service", "DTP", "LX*1")}},
        {"kinds in table order", kService1,
         kService1 + "~\nDTP*446*D8*20070301~\nDTP*446*D8*20070301~\nDTP*452*D8*20070301~\nDTP*452*D8*20070301~\n"
                     "DTP*441*D8*20070301~\nDTP*441*D8*20070301",
         {repeat("Date - Prior Placement", "DTP", "LX*1"), repeat("Date - Appliance Placement", "DTP", "LX*1"),
          repeat("Date - Replacement", "DTP", "LX*1")}},
    });
}

// The code lists and limits of a line are its own. REF D9 and AMT F5 are good on the claim and
// invalid here; prior authorizations and referrals share two places instead of one; notes stop at
// ten instead of twenty.
TEST(Vld837Dental, LineQuantitiesReferencesAmountsNotes) {
    const std::string ref = "REF*6R*LINE0003";
    const std::string amt = "AMT*AAE*180";
    const std::string nte = "NTE*ADD*DECAY ON TWO SURFACES";
    // The first line has no quantity of its own, so the rows add these after its service date and
    // the number added is the number counted: four plus one is the limit, five plus one passes it.
    const std::string qty = "QTY*P3*1";
    runCases<vld837DEN>(cleanDental(), {
        {"five anesthesia quantities", kService1, kService1 + "~\n" + times(4, qty + "~\n") + qty, {}},
        {"six anesthesia quantities", kService1, kService1 + "~\n" + times(5, qty + "~\n") + qty,
         {repeat("Anesthesia Quantity", "QTY", "LX*1")}},
        {"QTY01 off the list", kService1, kService1 + "~\nQTY*XX*1", {{kInv, "QTY01", "QTY*XX", 0, 0, 1}}},
        {"QTY empty", kService1, kService1 + "~\nQTY", {{kReq, "QTY01", "QTY", 0, 2, 1}, {kReq, "QTY02", "QTY", 0, 2, 1}}},
        {"REF01 empty", ref, "REF**LINE0003", {{kReq, "REF01", "REF**", 0, 2, 1}}},
        {"REF01 off the list", ref, "REF*D9*LINE0003", {{kInv, "REF01", "REF*D9", 0, 0, 1}}},
        {"REF02 empty", ref, "REF*6R", {{kReq, "REF02", "REF*6R", 0, 2, 1}}},
        {"REF03 given", ref, ref + "*X", {{kNotUsed, "REF03", "REF*6R", 0, 2, 2}}},
        {"prior authorization and referral", ref, ref + "~\nREF*9F*A1~\nREF*G1*A2", {}},
        {"three prior authorizations or referrals", ref, ref + "~\nREF*9F*A1~\nREF*G1*A2~\nREF*9F*A3",
         {repeat("Prior Authorization or Referral Number", "REF", "LX*3")}},
        {"reference kinds in table order", ref, ref + "~\n" + ref + "~\nREF*G3*1~\nREF*G3*2",
         {repeat("Service Predetermination Identification", "REF", "LX*3"),
          repeat("Line Item Control Number", "REF", "LX*3")}},
        {"AMT01 off the list", amt, "AMT*F5*180", {{kInv, "AMT01", "AMT*F5", 0, 0, 1}}},
        {"AMT02 empty", amt, "AMT*AAE", {{kReq, "AMT02", "AMT*AAE", 0, 2, 1}}},
        {"amount kinds", amt, amt + "~\nAMT*T*1~\n" + amt + "~\nAMT*T*1",
         {repeat("Approved Amount", "AMT", "LX*4"), repeat("Sales Tax Amount", "AMT", "LX*4")}},
        {"NTE01 empty", nte, "NTE**X", {{kReq, "NTE01", "NTE**", 0, 2, 1}}},
        {"ten notes", nte, times(9, nte + "~\n") + nte, {}},
        {"eleven notes", nte, times(10, nte + "~\n") + nte, {repeat("", "NTE", "LX*3")}},
    });
}

// On a line, a second assistant surgeon is counted and reported, unlike on the claim. Rendering
// provider, other payer and assistant have one place each.
TEST(Vld837Dental, LineLoops) {
    const std::string rendering = "NM1*82*1*GUMM*PETER****34*345678901~\nPRV*PE*ZZ*1223P0300X~\n";
    const std::string payer = "NM1*PR*2*COASTAL DENTAL INSURANCE*****PI*88221~\nREF*G1*AUTH1~\n";
    const std::string assistant = "NM1*DD*1*TOOTH*ALAN****34*234567890~\n";
    const std::string adjudication = "SVD*88221*100*AD:D2750**1~\nCAS*PR*2*100~\nDTP*573*D8*20070312~\n";
    runCases<vld837DEN>(cleanDental(), {
        {"two rendering providers", rendering, rendering + rendering,
         {repeat("Rendering Provider Name", "NM1", "LX*4")}},
        {"other payer referral and assistant", rendering, rendering + payer + assistant, {}},
        {"name kinds in table order", rendering, rendering + assistant + payer + assistant + payer,
         {repeat("Other Payer Prior Authorization or Referral Number", "NM1", "LX*4"),
          repeat("Assistant Surgeon Secondary Name", "NM1", "LX*4")}},
        {"25 adjudications", adjudication, times(25, adjudication), {}},
        {"26 adjudications", adjudication, times(26, adjudication), {repeat("", "SVD", "LX*2")}},
        // The line's findings in their order: LX01, the SV3, the counts.
        {"line findings in order", "LX*4~\nSV3*AD:D4341*180**10**1~\nDTP*472*D8*20070310~\nAMT*AAE*180~\n",
         "LX*~\nDTP*472*D8*20070310~\nDTP*472*D8*20070310~\nQTY*P3*1~\nQTY*P3*1~\nQTY*P3*1~\nQTY*P3*1~\n"
         "QTY*P3*1~\nQTY*P3*1~\nREF*6R*1~\nREF*6R*2~\nAMT*T*1~\nAMT*T*1~\n" + times(11, "NTE*ADD*X~\n"),
         {sumFinding("400", "580"), {kReq, "LX01", "LX*", 0, 2, 0}, {kReqSegment, "SV3", "LX*", 2, 2, 0},
          repeat("Date - Service", "DTP", "LX*"), repeat("Anesthesia Quantity", "QTY", "LX*"),
          repeat("Line Item Control Number", "REF", "LX*"), repeat("Sales Tax Amount", "AMT", "LX*"),
          repeat("", "NTE", "LX*")}},
    });
}

// Values past every range never stop the checks: they are no date.
TEST(Vld837Dental, DatesOutOfRange) {
    const Finding invalidDate{kInvalidDate, "DTP03", "DTP*", 0, 0, 1};
    // 99999999999 is beyond the 32-bit maximum of 2147483647, but 200703101 and 2007030101 both
    // fit below it, so the nine and ten digit rows cannot be caught by the number range and need
    // the date check itself. 1900 divides by 100 but not by 400, so its February has 28 days.
    // "2007 0310" is read as 20070310.
    runCases<vld837DEN>(cleanDental(), {
        {"claim date past 32 bits", kAccident, "DTP*439*D8*99999999999", {invalidDate}},
        {"claim date past 64 bits", kAccident, "DTP*439*D8*" + std::string(30, '9'), {invalidDate}},
        {"range end past 64 bits", kAccident, kAccident + "~\nDTP*472*RD8*20070301-" + std::string(30, '9'),
         {invalidDate}},
        {"line date past 32 bits", kService1, "DTP*472*D8*12345678901", {invalidDate}},
        // Nine or ten digits hold no CCYYMMDD date, whatever digits they take.
        {"nine digits", kService1, "DTP*472*D8*200703101", {invalidDate}},
        {"ten digits", kAccident, "DTP*439*D8*2007030101", {invalidDate}},
        // Leap years by the full year: 1900 was none.
        {"29 February 1900", kService1, "DTP*472*D8*19000229", {invalidDate}},
        {"blanks inside the number are passed over", kService1, "DTP*472*D8*2007 0310", {}},
    });
}

// On the road of the program the findings show as error rows under their segments.
TEST(Vld837Dental, FindingsShowUnderTheirSegments) {
    // Two faults are set at different depths, a claim total of 600 against lines of 580 and a
    // tooth surface X. The sought text includes the claim number so that the change lands in CLM02
    // and nowhere else. The rows are read from a path, so the temporary file must exist until
    // errorRows has returned.
    TempFile file(recounted(mutated(mutated(cleanDental(), "D20070310*580*", "D20070310*600*"), "TOO*JP*3", "TOO*JP*3*X")),
                  "velmora_dental");
    // Each row shows the segment as it stands in the file, then the source element and the text of
    // the finding. The claim's row comes before the tooth's, as the claim is checked before its
    // lines.
    EXPECT_EQ(errorRows(file.path.string()),
              (std::vector<std::string>{
                  "CLM*D20070310*600***11::1*Y*A*Y*Y**AA:::FL | <Error> CLM02: Service lines sum (580) <> total charge "
                  "amount for the claim (600)",
                  "TOO*JP*3*X | <Error> TOO03-1: Invalid Value"}));
}

// Every public 837 sample of the dental guide runs through the validator.
TEST(Vld837Dental, PublicSamplesRunThrough) {
    namespace fs = std::filesystem;
    const fs::path root = samplesRoot();
    // The samples lie outside the project and may be absent, so the test is skipped with the
    // folder named instead of failing.
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    // Counts the samples that were really run, so that a folder without a dental claim ends as a
    // skip and not as a pass that checked nothing.
    int dental = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The guide identifier is sought anywhere in the file, so longer forms that begin with it,
        // such as 004010X097A1, are taken in as well.
        if (text.find("004010X097") == std::string::npos) continue;
        ++dental;
        SCOPED_TRACE(entry.path().string());
        // Findings are allowed here, since the samples need not be free of errors. The only thing
        // that fails a sample is a row saying that validation stopped before the set was finished.
        for (const std::string& row : errorRows(entry.path().string()))
            EXPECT_EQ(row.find("Transaction set validation stopped"), std::string::npos) << row;
    }
    if (dental == 0) GTEST_SKIP() << "no dental claim among the public samples";
}

}  // namespace
}  // namespace velmora
