// The claim status request validator: the clean interchange gives no
// finding, and each one-segment change of it gives exactly its findings,
// in the order they are raised, on the segment that carries them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claim_status_harness.h"
#include "validators/276_277/vld276.h"

namespace velmora {
namespace {

namespace claim = test::claim;

using claim::Case;
using claim::Found;

// The fixture is read on the first call and kept in a function-local static, so later calls return
// the same string. It is const: a test that wants a change has to build a changed copy, and no
// test can disturb the input of the next one.
const std::string& request() {
    static const std::string text = test::readBytes(test::fixture("claim_status_276.x12"));
    return text;
}

// These strings do two jobs. As the second member of a Case they are the text looked up in the
// fixture, and as the last member of a Found they are the segment a finding must stand on. A
// change of the fixture therefore has to be repeated here letter for letter.
constexpr const char* ST = "ST*276*0001";
constexpr const char* BHT = "BHT*0010*13**20070315";
// An HL holds its own number, its parent's number, a level code and a child flag. The levels used
// in these tests form one tree: 1 (code 20), below it 2 (21), below that 3 (19), and under 3 the
// two subscribers 4 and 5 (22). Level 6 (23) is the dependent of 5. HL*4 carries child flag 0 and
// HL*5 carries 1.
constexpr const char* HL1 = "HL*1**20*1";
constexpr const char* HL4 = "HL*4*3*22*0";
constexpr const char* HL5 = "HL*5*3*22*1";
constexpr const char* HL6 = "HL*6*5*23";
// Empty elements count when positions are read: after the name in NM103 the five stars pass over
// the empty NM104 to NM107, so PI is NM108 and 12345 is NM109. The replacement names in the tables
// below are built by the same counting.
constexpr const char* PAYER = "NM1*PR*2*ABC INSURANCE*****PI*12345";
constexpr const char* PER = "PER*IC*CLAIMS DESK*TE*8005551212*EX*123";
constexpr const char* RECEIVER = "NM1*41*2*XYZ BILLING SERVICE*****46*X67E";
constexpr const char* PROVIDER = "NM1*1P*2*HOME HOSPITAL*****XX*1666666661";
constexpr const char* DMG = "DMG*D8*19301210*M";
// NM101 decides who the patient is. QC on a subscriber says that the subscriber is the patient,
// which makes the DMG, the AMT and the service line date required. IL on the second subscriber
// says that the patient is the dependent below it.
constexpr const char* SUBSCRIBER = "NM1*QC*1*SMITH*FRED****MI*123456789A";
constexpr const char* SUBSCRIBER2 = "NM1*IL*1*JONES*MARY****MI*987654321";
constexpr const char* DEP_DMG = "DMG*D8*19851122*F";
constexpr const char* DEPENDENT = "NM1*QC*1*JONES*ANN";
// The first trace belongs to the subscriber who is the patient, the second to the dependent.
// PERIOD is the service period of the first and PERIOD2 that of the second, so the choice of
// constant also chooses which set of rules a case runs into.
constexpr const char* TRN = "TRN*1*ABCXYZ1";
constexpr const char* TRN2 = "TRN*1*ABCXYZ2";
constexpr const char* REF_BLT = "REF*BLT*111";
constexpr const char* REF_EA = "REF*EA*MR12345";
constexpr const char* AMT = "AMT*T3*8513.88";
constexpr const char* PERIOD = "DTP*232*RD8*20070301-20070305";
constexpr const char* PERIOD2 = "DTP*232*RD8*20070201-20070202";
// SVC01 is a composite split by colons: HC is SVC01-1 and 99203 is SVC01-2. The five stars after
// the amount in SVC02 pass over SVC03 to SVC06, which makes the last 1 SVC07.
constexpr const char* SVC = "SVC*HC:99203*150*****1";
constexpr const char* REF_FJ = "REF*FJ*11";
constexpr const char* SVC_DATE = "DTP*472*RD8*20070301-20070301";

// Findings are compared as whole values, so these texts must equal the validator's messages
// exactly. Rewording a message there means changing it here as well.
const char* const kRequired = "Required Field Missing";
const char* const kInvalid = "Invalid Value";
const char* const kNotUsed = "Field Not Used";

// This is the baseline for the tables below. Their rows list only what a change adds, so a finding
// on the unchanged file would turn up in them too; when many tests fail at once, look at this one
// first.
TEST(Vld276, CleanRequestGivesNoFinding) {
    auto r = claim::runValidator<vld276>(request());
    // The findings are printed on failure, because a bare "not empty" would not say which rule was
    // raised.
    EXPECT_TRUE(r.found.empty()) << ::testing::PrintToString(r.found);
    EXPECT_TRUE(r.answer);
}

// An absent BHT gives one finding for the segment and one for each required element, while the
// elements that must stay empty (BHT03, BHT05, BHT06) give none. A wrong SE02 is expected twice
// with the same text, on a segment text that joins ST and SE with " + ". Without an SE the only
// finding is the one on H_TS: neither the count nor the control number is reported on top of it.
TEST(Vld276, HeaderFindings) {
    // A Case is a label, the segment to look for, the text put in its place and the complete
    // ordered list of findings. An empty replacement takes the segment out, and an empty list
    // means that the change must be accepted. One finding too many fails a row just as one too few
    // does. Rows that add or drop a segment expect no segment count finding.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"BHT01", BHT, "BHT*0022*13**20070315", {{kInvalid, "BHT01", "0/0/1", "BHT*0022*13**20070315"}}},
        {"BHT02", BHT, "BHT*0010*08**20070315", {{kInvalid, "BHT02", "0/0/1", "BHT*0010*08**20070315"}}},
        {"BHT03", BHT, "BHT*0010*13*X1*20070315", {{kNotUsed, "BHT03", "0/2/2", "BHT*0010*13*X1*20070315"}}},
        {"BHT04", BHT, "BHT*0010*13", {{kRequired, "BHT04", "0/2/1", "BHT*0010*13"}}},
        {"BHT05", BHT, "BHT*0010*13**20070315*1230", {{kNotUsed, "BHT05", "0/2/2", "BHT*0010*13**20070315*1230"}}},
        {"BHT06", BHT, "BHT*0010*13**20070315**DG", {{kNotUsed, "BHT06", "0/2/2", "BHT*0010*13**20070315**DG"}}},
        // An absent BHT has no row of its own: its findings stand under the ST.
        {"no BHT", BHT, "",
         {{"Required Segment Missing", "BHT", "2/2/0", ST},
          {kRequired, "BHT01", "0/2/1", ST},
          {kRequired, "BHT02", "0/2/1", ST},
          {kRequired, "BHT04", "0/2/1", ST}}},
        {"SE02", "SE*29*0001", "SE*29*0002",
         {{"Control Numbers Don't Match", "SE02", "0/1/0", "ST*276*0001 + SE*29*0002"},
          {"Control Numbers Don't Match", "SE02", "0/1/0", "ST*276*0001 + SE*29*0002"}}},
        {"no SE", "SE*29*0001", "", {{"Error In TranSet", "H_TS", "1/-1/0", ST}}},
    });
}

// Only the number at the start of SE01 counts: "0029" and "29A" both read as 29 and match the 29
// segments of the set. An empty value, "-29" and a number of thirty digits do not match, and each
// must end in the ordinary count finding instead of an exception from the conversion.
TEST(Vld276, SegmentCountReadsItsLeadingNumberAndNeverThrows) {
    const std::string base = request();
    struct Row {
        const char* se01;
        // True when the count finding is expected. Its text is the same for each such row, since
        // it names the counted segments and not the value written in SE01.
        bool finding;
    } rows[] = {{"29", false}, {"0029", false}, {"", true}, {"30", true}, {"29A", false},
                {"123456789012345678901234567890", true}, {"-29", true}};
    for (const auto& row : rows) {
        // The trace puts the tried SE01 value into the failure message; without it a failing row
        // of the loop could not be told from the others.
        SCOPED_TRACE(row.se01);
        const std::string se = std::string("SE*") + row.se01 + "*0001";
        // The last argument is given as false here, while the other calls leave it out. This test
        // needs its own SE01 to reach the validator as written, and the expected finding carries
        // exactly that SE text.
        auto r = claim::runValidator<vld276>(claim::mutated(base, "SE*29*0001", se, false));
        std::vector<Found> expected;
        // "Count=29" is the number of segments really in the set. For SE01 "30" the finding still
        // says 29, and for an empty SE01 it stands on "SE**0001".
        if (row.finding) expected.push_back({"Incorrect Segment Count:  Count=29", "SE01", "0/1/0", se});
        EXPECT_EQ(r.found, expected);
    }
}

// The ST is changed in the parsed model and not in the text. Clearing ST02 has two effects: the
// element itself is missing, and the SE02 of 0001 no longer matches it, which adds the control
// number finding twice. The findings come as "element: message" strings, without code or segment.
TEST(Vld276, TransactionSetElements) {
    // The model is held by parsed, and st only refers into it, so parsed has to live as long as st
    // is used.
    auto parsed = test::parseText(request(), 1, 0);
    segST& st = test::firstSet(*parsed);
    st.ST01.clear();
    st.ST02.clear();
    // It starts as true so that the check for false below proves that the validator wrote to it.
    bool answer = true;
    EXPECT_EQ(claim::findingsOf<vld276>(st, &answer),
              (std::vector<std::string>{"ST01: Required Field Missing", "ST02: Required Field Missing",
                                        "SE02: Control Numbers Don't Match", "SE02: Control Numbers Don't Match"}));
    EXPECT_FALSE(answer);
    // The same model is now validated a second time. With ST02 back at 0001 the control numbers
    // agree again, so the one finding left is that 277 is not the code of a request. The exact
    // comparison also shows that nothing of the first run is carried into the second.
    st.ST01 = "277";
    st.ST02 = "0001";
    EXPECT_EQ(claim::findingsOf<vld276>(st), (std::vector<std::string>{"ST01: Invalid Value"}));
}

// The HL rows of each kind of level, on levels that keep their children.
// (A changed HL04 or HL03 in the file would place the levels otherwise.)
TEST(Vld276, LevelRows) {
    // One row changes one element of one level. An empty list states that the value is allowed
    // there: HL04 may be 0 on the second subscriber although a dependent follows, and may be empty
    // on the dependent, while the three levels above the subscribers refuse 0.
    struct Row {
        const char* level;
        const char* element;  // "HL02", "HL03" or "HL04"
        const char* value;
        std::vector<std::string> expected;
    } rows[] = {
        {HL1, "HL03", "", {"HL03: Required Field Missing"}},
        {HL1, "HL03", "21", {"HL03: Invalid Value: HL Link Not Found"}},
        {HL1, "HL04", "", {"HL04: Required Field Missing"}},
        {HL1, "HL04", "0", {"HL04: Invalid Value"}},
        {"HL*2*1*21*1", "HL02", "", {"HL02: Required Field Missing"}},
        {"HL*2*1*21*1", "HL04", "0", {"HL04: Invalid Value"}},
        {"HL*2*1*21*1", "HL03", "19", {"HL03: Invalid Value: HL Link Not Found"}},
        {"HL*3*2*19*1", "HL04", "", {"HL04: Required Field Missing"}},
        {"HL*3*2*19*1", "HL04", "0", {"HL04: Invalid Value"}},
        {"HL*3*2*19*1", "HL02", "", {"HL02: Required Field Missing"}},
        {HL5, "HL02", "", {"HL02: Required Field Missing"}},
        {HL5, "HL04", "0", {}},
        {HL6, "HL02", "", {"HL02: Required Field Missing"}},
        {HL6, "HL04", "", {}},
        // With the wrong code HL02 and HL04 are not looked at.
        {HL6, "HL03", "22", {"HL03: Invalid Value: HL Link Not Found"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.level) + " " + row.element + "=" + row.value);
        // A fresh parse for each row is needed because the row writes into the model; with a
        // shared one the changes of earlier rows would add up.
        auto parsed = test::parseText(request(), 1, 0);
        segST& st = test::firstSet(*parsed);
        segHL* hl = claim::findLevel(st, row.level);
        // ASSERT and not EXPECT, since hl is dereferenced right after this and the test must stop
        // if the level text is not found.
        ASSERT_NE(hl, nullptr);
        // The choice has to yield a reference, because the assignment below must reach the level
        // itself and not a copy. A name other than HL02 or HL03 falls through to HL04, so a
        // mistyped element in a row would change HL04 without a warning.
        ElementText& element = std::string(row.element) == "HL02" ? hl->HL02
                               : std::string(row.element) == "HL03" ? hl->HL03
                                                                    : hl->HL04;
        element = row.value;
        // (a top level keeps its empty HL02: one that names a parent it does
        // not have is checked as the level its HL03 names)
        if (std::string(row.element) == "HL03") {
            // For an HL03 row the neighbours are spoiled on purpose. An "X" in HL04 is a finding
            // on a level whose code is right, so a list with the HL03 finding alone proves that
            // the check stopped there. For HL*6 with code 22, HL02 goes from 5 to X and HL04 from
            // empty to X, and still only HL03 is reported.
            if (!hl->HL02.empty()) hl->HL02 = "X";
            hl->HL04 = "X";
        }
        EXPECT_EQ(claim::findingsOf<vld276>(st), row.expected);
    }
}

// The set holds a BHT and no HL at all. There is no level that could carry the finding, so it
// stands on the ST, and it is the only one: the rules for names, traces and lines are not reached.
TEST(Vld276, SetWithoutLevels) {
    auto r = claim::runValidator<vld276>(test::oneSet("276", {BHT}, "HR", "004010X093A1"));
    EXPECT_EQ(r.found, (std::vector<Found>{{"Required Segment Missing: Information Source Hierarchical Level", "HL",
                                            "1/2/0", ST}}));
    EXPECT_FALSE(r.answer);
}

// Payer and contact rules. A tax ID (FI) is judged by its digits: 12345 is refused, while
// 12-3456789 has nine without the dash and passes. A repeated name is reported on its HL and a
// repeated contact on its NM1, not on the extra segment. The contact pairs differ in the
// qualifiers they take: FX is refused in pairs 1 and 2 but accepted in pair 3, EM is accepted in
// pair 1 and refused in pair 3, and TE is refused in pair 2.
TEST(Vld276, InformationSourceLevel) {
    // Several findings on one segment are listed in element order, and that order is part of the
    // test. For "NM1*PR*2*ABC*A*B*C*D*PI*12345" the letters A to D fall on NM104 to NM107, giving
    // four findings that all stand on the same text. "PI" with "FI" alone at the end shows the
    // opposite case, one element that is reported twice.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"HL02 used", HL1, "HL*1*9*20*1",
         {{kNotUsed, "HL02", "0/2/2", "HL*1*9*20*1"}}},
        {"payer NM102", PAYER, "NM1*PR*1*ABC INSURANCE*****PI*12345",
         {{kInvalid, "NM102", "0/0/1", "NM1*PR*1*ABC INSURANCE*****PI*12345"}}},
        {"payer person's names", PAYER, "NM1*PR*2*ABC*A*B*C*D*PI*12345",
         {{kNotUsed, "NM104", "0/2/2", "NM1*PR*2*ABC*A*B*C*D*PI*12345"},
          {kNotUsed, "NM105", "0/2/2", "NM1*PR*2*ABC*A*B*C*D*PI*12345"},
          {kNotUsed, "NM106", "0/2/2", "NM1*PR*2*ABC*A*B*C*D*PI*12345"},
          {kNotUsed, "NM107", "0/2/2", "NM1*PR*2*ABC*A*B*C*D*PI*12345"}}},
        {"payer NM103", PAYER, "NM1*PR*2******PI*12345",
         {{kRequired, "NM103", "0/2/2", "NM1*PR*2******PI*12345"}}},
        {"payer FI short", PAYER, "NM1*PR*2*ABC INSURANCE*****FI*12345",
         {{"Federal Taxpayer's ID Nbr appears to be invalid", "NM109", "0/2/3",
           "NM1*PR*2*ABC INSURANCE*****FI*12345"}}},
        {"payer FI nine with dash", PAYER, "NM1*PR*2*ABC INSURANCE*****FI*12-3456789", {}},
        {"payer FI empty: two findings", PAYER, "NM1*PR*2*ABC INSURANCE*****FI",
         {{kRequired, "NM109", "0/2/2", "NM1*PR*2*ABC INSURANCE*****FI"},
          {kRequired, "NM109", "0/2/2", "NM1*PR*2*ABC INSURANCE*****FI"}}},
        {"payer NM108 XX", PAYER, "NM1*PR*2*ABC INSURANCE*****XX*12345",
         {{kInvalid, "NM108", "0/0/1", "NM1*PR*2*ABC INSURANCE*****XX*12345"}}},
        {"payer no identifier", PAYER, "NM1*PR*2*ABC INSURANCE",
         {{kRequired, "NM108", "0/2/1", "NM1*PR*2*ABC INSURANCE"},
          {kRequired, "NM109", "0/2/2", "NM1*PR*2*ABC INSURANCE"}}},
        {"payer NM110", PAYER, "NM1*PR*2*ABC INSURANCE*****PI*12345*01",
         {{kNotUsed, "NM110", "0/2/2", "NM1*PR*2*ABC INSURANCE*****PI*12345*01"}}},
        {"second payer", PER, std::string(PER) + "~\nNM1*PR*2*OTHER*****PI*2",
         {{"Segment Repeat Count Exceeded: Payer Name", "NM1", "1/2/1", HL1}}},
        {"two contacts", PER, std::string(PER) + "~\nPER*IC*DESK*TE*1",
         {{"Segment Repeat Count Exceeded", "PER", "1/2/1", PAYER}}},
        {"PER01 and pair 1", PER, "PER*XX*CLAIMS DESK*FX*8005551212",
         {{kInvalid, "PER01", "0/0/1", "PER*XX*CLAIMS DESK*FX*8005551212"},
          {kInvalid, "PER03", "0/0/1", "PER*XX*CLAIMS DESK*FX*8005551212"}}},
        {"no number", PER, "PER*IC*CLAIMS DESK",
         {{kRequired, "PER03", "0/2/1", "PER*IC*CLAIMS DESK"}, {kRequired, "PER04", "0/2/1", "PER*IC*CLAIMS DESK"}}},
        {"number without qualifier", PER, "PER*IC*CLAIMS DESK**8005551212",
         {{kRequired, "PER03", "0/2/1", "PER*IC*CLAIMS DESK**8005551212"}}},
        {"qualifier without number", PER, "PER*IC*CLAIMS DESK*TE",
         {{kRequired, "PER04", "0/2/2", "PER*IC*CLAIMS DESK*TE"}}},
        // Pair 1 is tested whenever a pair is written; a later pair when it
        // is written, also after an empty pair.
        {"pair after an empty pair", PER, "PER*IC*CLAIMS DESK***TE*1",
         {{kRequired, "PER03", "0/2/1", "PER*IC*CLAIMS DESK***TE*1"},
          {kRequired, "PER04", "0/2/2", "PER*IC*CLAIMS DESK***TE*1"},
          {kInvalid, "PER05", "0/0/1", "PER*IC*CLAIMS DESK***TE*1"}}},
        {"pair 3", PER, "PER*IC*CLAIMS DESK*TE*1*EX*2*EM*3",
         {{kInvalid, "PER07", "0/0/1", "PER*IC*CLAIMS DESK*TE*1*EX*2*EM*3"}}},
        {"pair 3 fax", PER, "PER*IC*CLAIMS DESK*EM*A@B*EX*2*FX*3", {}},
        {"empty pair 2 between", PER, "PER*IC*CLAIMS DESK*TE*1***FX*3", {}},
        {"pair 2 fax", PER, "PER*IC*CLAIMS DESK*TE*1*FX*2",
         {{kInvalid, "PER05", "0/0/1", "PER*IC*CLAIMS DESK*TE*1*FX*2"}}},
    });
}

// The codes are mostly ones that other levels accept, such as 1P on the receiver level or IL on
// the provider level. This shows that NM101 is judged against the level it stands in and not
// against one common list.
TEST(Vld276, WrongEntityCodeStopsThatNameOnly) {
    // A level whose only name is of another kind: one finding on the name,
    // however wrong the rest of it and its contact are, and the level misses
    // its name. (The parse does not take such a name, so the model is changed.)
    struct Row {
        const char* level;    // the level's HL text
        const char* code;     // NM101 put in its first name
        const char* missing;  // the level's finding
    } rows[] = {
        {HL1, "PE", "Required Segment Missing: Payer"},
        {"HL*2*1*21*1", "1P", "Required Segment Missing: Info Receiver"},
        {"HL*3*2*19*1", "IL", "Required Segment Missing: Service Provider"},
        {HL4, "PR", "Required Segment Missing: Subscriber"},
        {HL6, "IL", "Required Segment Missing: Patient"},
        {HL6, "", "Required Segment Missing: Patient"},
    };
    // Each row must end in exactly two findings, first the one on the name and then the one of its
    // level. Findings for the level's trace or for levels below it would also break the
    // comparison.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        auto parsed = test::parseText(request(), 1, 0);
        segST& st = test::firstSet(*parsed);
        segHL* level = claim::findLevel(st, row.level);
        // Leaves the test when the level is not found, because the pointer is used on the next
        // line.
        ASSERT_NE(level, nullptr);
        // Item() is called with 1 for the first name. The result is a reference into the model, so
        // the lines below change the very name that is validated.
        segNM1& name = level->IndividualOrgEntities.Item(1);
        name.NM101 = row.code;
        // NM102 "9", an empty NM103 and a filled NM110 are faults that would each be reported on a
        // name with the right code. Their absence from the expected list is what proves that the
        // remaining checks of the name were left out.
        name.NM102 = "9";
        name.NM103.clear();
        name.NM110 = "01";
        // The contacts hang below the name, so they must be skipped together with it. On a level
        // whose name has no contact this loop does nothing.
        for (auto& per : name.Contacts) per.PER01 = "XX";
        bool answer = true;
        const auto texts = claim::findingsOf<vld276>(st, &answer);
        EXPECT_FALSE(answer);
        // An empty NM101 counts as missing and a filled one as invalid; in both cases the level is
        // then treated as having no name.
        const std::string first = *row.code ? "NM101: Invalid Value" : "NM101: Required Field Missing";
        std::vector<std::string> expected{first, std::string("NM1: ") + row.missing};
        EXPECT_EQ(texts, expected);
    }
}

// The two levels share most rules and differ in a few that are easy to mix up. NM108 46 is right
// for the receiver and refused for the provider, while SV passes for the provider. A prefix in
// NM106 is reported for the receiver and ignored for the provider. Both need NM104 when NM102 is
// 1. With FI and no number NM109 is reported twice for the provider, and the two findings differ
// in their code, 0/2/1 and then 0/2/2.
TEST(Vld276, ReceiverAndProviderLevels) {
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"receiver person", RECEIVER, "NM1*41*1*SMITH",
         {{kRequired, "NM104", "0/2/2", "NM1*41*1*SMITH"},
          {kRequired, "NM108", "0/2/1", "NM1*41*1*SMITH"},
          {kRequired, "NM109", "0/2/2", "NM1*41*1*SMITH"}}},
        {"receiver NM102 and NM106", RECEIVER, "NM1*41*3*XYZ***DR**46*X67E",
         {{kInvalid, "NM102", "0/0/1", "NM1*41*3*XYZ***DR**46*X67E"},
          {kNotUsed, "NM106", "0/2/2", "NM1*41*3*XYZ***DR**46*X67E"}}},
        {"receiver FI", RECEIVER, "NM1*41*2*XYZ*****FI*123",
         {{"Federal Taxpayer's ID Nbr appears to be invalid", "NM109", "0/2/3", "NM1*41*2*XYZ*****FI*123"}}},
        {"receiver NM108", RECEIVER, "NM1*41*2*XYZ*****PI*1",
         {{kInvalid, "NM108", "0/0/1", "NM1*41*2*XYZ*****PI*1"}}},
        {"second receiver name", RECEIVER, std::string(RECEIVER) + "~\nNM1*41*2*OTHER*****XX*1",
         {{"Segment Repeat Count Exceeded: Info Receiver Name", "NM1", "1/2/1", "HL*2*1*21*1"}}},
        {"provider FI empty", PROVIDER, "NM1*1P*2*HOME HOSPITAL*****FI",
         {{kRequired, "NM109", "0/2/1", "NM1*1P*2*HOME HOSPITAL*****FI"},
          {kRequired, "NM109", "0/2/2", "NM1*1P*2*HOME HOSPITAL*****FI"}}},
        {"provider person, prefix not tested", PROVIDER, "NM1*1P*1*WELBY*MARCUS**DR**SV*1", {}},
        {"provider person without first name", PROVIDER, "NM1*1P*1*WELBY*****SV*1",
         {{kRequired, "NM104", "0/2/2", "NM1*1P*1*WELBY*****SV*1"}}},
        {"provider NM108 46", PROVIDER, "NM1*1P*2*HOME HOSPITAL*****46*1",
         {{kInvalid, "NM108", "0/0/1", "NM1*1P*2*HOME HOSPITAL*****46*1"}}},
        {"provider NM110", PROVIDER, "NM1*1P*2*HOME HOSPITAL*****XX*1666666661*01",
         {{kNotUsed, "NM110", "0/2/2", "NM1*1P*2*HOME HOSPITAL*****XX*1666666661*01"}}},
        {"second provider name", PROVIDER, std::string(PROVIDER) + "~\nNM1*1P*2*OTHER*****XX*1",
         {{"Segment Repeat Count Exceeded: Service Provider Name", "NM1", "1/2/1", "HL*3*2*19*1"}}},
    });
}

// The strictness depends on the subscriber being the patient and on the kind of name. A person
// needs NM104 and NM108; an organization needs neither, but an NM109 without NM108 is still
// refused. NM109 is asked for only once NM108 is filled, so "NM1*QC*1*SMITH" gives two findings
// and not three. An employer ID (24) needs nine digits, dash not counted.
TEST(Vld276, SubscriberLevel) {
    // Birth dates must exist in the calendar and have eight digits: 19300230 names a 30th of
    // February, 301210 is too short, and twenty digits must give the same finding instead of
    // overflowing. With HL04 changed to 1 the level promises children it does not have and the
    // subscriber no longer counts as the patient, so the DMG left in place is reported as well.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"HL04 1 without children, DMG kept", HL4, "HL*4*3*22*1",
         {{"Child HL Levels Not Found", "HL04", "0/2/0", "HL*4*3*22*1"},
          {"Not used when subscriber is not the patient", "DMG", "2/2/3", "HL*4*3*22*1"}}},
        {"HL04 empty", HL4, "HL*4*3*22", {{kRequired, "HL04", "0/2/0", "HL*4*3*22"}}},
        {"HL04 2", HL4, "HL*4*3*22*2", {{kInvalid, "HL04", "0/0/0", "HL*4*3*22*2"}}},
        {"HL04 not a number", HL4, "HL*4*3*22*X", {{kInvalid, "HL04", "0/0/0", "HL*4*3*22*X"}}},
        {"no DMG of the patient", DMG, "",
         {{"Required Segment Missing", "DMG", "2/2/1", HL4}}},
        {"DMG02 no date", DMG, "DMG*D8*19300230*M", {{"Invalid Date", "DMG02", "0/0/1", "DMG*D8*19300230*M"}}},
        {"DMG02 six digits", DMG, "DMG*D8*301210*M", {{"Invalid Date", "DMG02", "0/0/1", "DMG*D8*301210*M"}}},
        {"DMG02 twenty digits", DMG, "DMG*D8*12345678901234567890*M",
         {{"Invalid Date", "DMG02", "0/0/1", "DMG*D8*12345678901234567890*M"}}},
        {"DMG02 empty", DMG, "DMG*D8**M", {{kRequired, "DMG02", "0/2/1", "DMG*D8**M"}}},
        {"DMG01 empty", DMG, "DMG**19301210*M", {{kRequired, "DMG01", "0/2/1", "DMG**19301210*M"}}},
        {"DMG01 RD8", DMG, "DMG*RD8*19301210*M", {{kInvalid, "DMG01", "0/0/1", "DMG*RD8*19301210*M"}}},
        {"DMG03", DMG, "DMG*D8*19301210*X", {{kInvalid, "DMG03", "0/0/1", "DMG*D8*19301210*X"}}},
        {"DMG03 empty", DMG, "DMG*D8*19301210", {{kRequired, "DMG03", "0/2/1", "DMG*D8*19301210"}}},
        {"DMG04 to DMG06", DMG, "DMG*D8*19301210*M*M*7*1",
         {{kNotUsed, "DMG04", "0/2/2", "DMG*D8*19301210*M*M*7*1"},
          {kNotUsed, "DMG05", "0/2/2", "DMG*D8*19301210*M*M*7*1"},
          {kNotUsed, "DMG06", "0/2/2", "DMG*D8*19301210*M*M*7*1"}}},
        // The subscriber is not the patient: the DMG may go, and the trace
        // needs neither its amount nor the service date of its line.
        {"subscriber not the patient", SUBSCRIBER, "NM1*IL*1*SMITH*FRED****MI*123456789A", {}},
        {"subscriber person", SUBSCRIBER, "NM1*QC*1*SMITH",
         {{kRequired, "NM104", "0/2/2", "NM1*QC*1*SMITH"}, {kRequired, "NM108", "0/2/1", "NM1*QC*1*SMITH"}}},
        {"subscriber organization", SUBSCRIBER, "NM1*QC*2*SMITH CO", {}},
        {"subscriber organization with an ID", SUBSCRIBER, "NM1*QC*2*SMITH CO******1",
         {{kRequired, "NM108", "0/2/2", "NM1*QC*2*SMITH CO******1"}}},
        {"employer ID", SUBSCRIBER, "NM1*QC*1*SMITH*FRED****24*12345",
         {{"Employer's ID Nbr appears to be invalid", "NM109", "0/2/3", "NM1*QC*1*SMITH*FRED****24*12345"}}},
        {"employer ID nine", SUBSCRIBER, "NM1*QC*1*SMITH*FRED****24*12-3456789", {}},
        {"member ID missing", SUBSCRIBER, "NM1*QC*1*SMITH*FRED****MI",
         {{kRequired, "NM109", "0/2/2", "NM1*QC*1*SMITH*FRED****MI"}}},
        {"subscriber codes", SUBSCRIBER, "NM1*QC*3*SMITH*FRED*X*DR**34*1*01",
         {{kInvalid, "NM102", "0/0/1", "NM1*QC*3*SMITH*FRED*X*DR**34*1*01"},
          {kNotUsed, "NM106", "0/2/2", "NM1*QC*3*SMITH*FRED*X*DR**34*1*01"},
          {kInvalid, "NM108", "0/0/1", "NM1*QC*3*SMITH*FRED*X*DR**34*1*01"},
          {kNotUsed, "NM110", "0/2/2", "NM1*QC*3*SMITH*FRED*X*DR**34*1*01"}}},
        {"second subscriber name", SUBSCRIBER2, std::string(SUBSCRIBER2) + "~\nNM1*QC*1*JONES*MARY****MI*1",
         {{"Segment Repeat Count Exceeded: Subscriber Name", "NM1", "1/2/1", HL5}}},
        // A subscriber level without a name keeps the claim kind of the one
        // before it: the subscriber is still taken for the patient.
        // (a subscriber without a name whose dependent follows is not the patient: no DMG is asked)
        {"nameless subscriber", SUBSCRIBER2, "", {{"Required Segment Missing: Subscriber", "NM1", "2/2/0", HL5}}},
    });
}

// A dependent has nothing below it, so HL04 may be empty or 0 but not 1, and the patient must be a
// person, so NM102 2 is refused. NM108 and NM109 may both be absent, as in the fixture, but either
// one asks for the other.
TEST(Vld276, DependentLevel) {
    // The leap day rows pin the calendar: 1985 is not divisible by four, so 19850229 is refused,
    // while 2000 is divisible by 400 and 20000229 is accepted. In "NM1**3" the bad NM102 is not
    // reported, since the empty NM101 already ended the checks of that name and left the level
    // without its patient.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"HL01", HL6, "HL**5*23", {{kRequired, "HL01", "0/2/0", "HL**5*23"}}},
        {"HL04 0", HL6, "HL*6*5*23*0", {}},
        {"HL04 1", HL6, "HL*6*5*23*1", {{kInvalid, "HL04", "0/0/0", "HL*6*5*23*1"}}},
        {"no DMG", DEP_DMG, "", {{"Required Segment Missing", "DMG", "2/2/1", HL6}}},
        {"DMG02", DEP_DMG, "DMG*D8*19850229*F", {{"Invalid Date", "DMG02", "0/0/1", "DMG*D8*19850229*F"}}},
        {"leap day", DEP_DMG, "DMG*D8*20000229*F", {}},
        {"NM102", DEPENDENT, "NM1*QC*2*JONES", {{kInvalid, "NM102", "0/0/1", "NM1*QC*2*JONES"}}},
        {"NM108", DEPENDENT, "NM1*QC*1*JONES*ANN****34*1", {{kInvalid, "NM108", "0/0/1", "NM1*QC*1*JONES*ANN****34*1"}}},
        {"NM109 without NM108", DEPENDENT, "NM1*QC*1*JONES*ANN*****1",
         {{kRequired, "NM108", "0/2/2", "NM1*QC*1*JONES*ANN*****1"}}},
        {"NM108 without NM109", DEPENDENT, "NM1*QC*1*JONES*ANN****ZZ",
         {{kRequired, "NM109", "0/2/2", "NM1*QC*1*JONES*ANN****ZZ"}}},
        {"NM103 and NM110", DEPENDENT, "NM1*QC*1********01",
         {{kRequired, "NM103", "0/2/2", "NM1*QC*1********01"}, {kNotUsed, "NM110", "0/2/2", "NM1*QC*1********01"}}},
        {"NM101 empty", DEPENDENT, "NM1**3",
         {{kRequired, "NM101", "0/2/1", "NM1**3"}, {"Required Segment Missing: Patient", "NM1", "2/2/0", HL6}}},
        {"second patient", DEPENDENT, std::string(DEPENDENT) + "~\nNM1*QC*1*JONES*BOB",
         {{"Segment Repeat Count Exceeded: Patient Name", "NM1", "1/2/1", HL6}}},
    });
}

// The references have two limits that work apart from each other: one of each kind, and three in
// all. The fixture's trace holds BLT and EA. Replacing BLT by two LU makes three in all and breaks
// only the first limit; replacing it by three 1K makes four and breaks both. A missing AMT is
// reported because this trace belongs to the patient.
TEST(Vld276, ClaimStatusTrace) {
    // Stands in for the single EA reference. Together with the BLT before it the trace then holds
    // four, each of a different kind, so only the limit of three is exceeded. The XX reference has
    // an invalid code and is counted all the same. Where one text holds several segments, "~" and
    // a line break have to be written between them, but not after the last.
    const std::string four = std::string(REF_EA) + "~\nREF*LU*G1~\nREF*XX*Z";
    // The checks of a DTP depend on each other. With an unknown DTP01 of 999 the wrong DTP02 and
    // DTP03 are not reported, and with D8 in DTP02 the single date in DTP03 is not judged as a
    // range. Both halves of a range must be real dates joined by a dash. Only the start is
    // compared with the creation date 20070315: 20070317 is reported, the same day is not, and an
    // end before the start is accepted.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"TRN01", TRN, "TRN*2*ABCXYZ1*1234567890",
         {{kInvalid, "TRN01", "0/0/1", "TRN*2*ABCXYZ1*1234567890"},
          {kNotUsed, "TRN03", "0/2/2", "TRN*2*ABCXYZ1*1234567890"}}},
        {"TRN02 and TRN04", TRN, "TRN*1***X", {{kRequired, "TRN02", "0/2/1", "TRN*1***X"}, {kNotUsed, "TRN04", "0/2/2", "TRN*1***X"}}},
        {"REF01", REF_BLT, "REF*XX*111", {{kInvalid, "REF01", "0/0/1", "REF*XX*111"}}},
        {"REF02 and REF03", REF_BLT, "REF*BLT**DESC",
         {{kRequired, "REF02", "0/2/1", "REF*BLT**DESC"}, {kNotUsed, "REF03", "0/2/2", "REF*BLT**DESC"}}},
        {"REF01 empty", REF_BLT, "REF**111", {{kRequired, "REF01", "0/2/1", "REF**111"}}},
        {"two bill types", REF_BLT, std::string(REF_BLT) + "~\nREF*BLT*112",
         {{"Segment Repeat Count Exceeded: Institutional Bill Type Identification", "REF", "1/2/1", TRN}}},
        {"three payer claim numbers among four", REF_BLT, "REF*1K*1~\nREF*1K*2~\nREF*1K*3",
         {{"Segment Repeat Count Exceeded: Payer Claim Identification Number", "REF", "1/2/1", TRN},
          {"Total Segment Repeat Count (3) Exceeded for this Loop: Count = 4", "REF", "1/2/1", TRN}}},
        {"two record numbers", REF_BLT, "REF*EA*1",
         {{"Segment Repeat Count Exceeded: Medical Record Identification", "REF", "1/2/1", TRN}}},
        {"two group numbers", REF_BLT, "REF*LU*1~\nREF*LU*2",
         {{"Segment Repeat Count Exceeded: Group Number", "REF", "1/2/1", TRN}}},
        {"four references", REF_EA, four,
         {{kInvalid, "REF01", "0/0/1", "REF*XX*Z"},
          {"Total Segment Repeat Count (3) Exceeded for this Loop: Count = 4", "REF", "1/2/1", TRN}}},
        {"AMT01", AMT, "AMT*T4*8513.88", {{kInvalid, "AMT01", "0/0/1", "AMT*T4*8513.88"}}},
        {"AMT02", AMT, "AMT*T3", {{kRequired, "AMT02", "0/2/1", "AMT*T3"}}},
        {"no AMT of the patient's claim", AMT, "", {{"Required Segment Missing", "AMT", "2/2/1", TRN}}},
        {"start after the creation date", PERIOD, "DTP*232*RD8*20070317-20070320",
         {{"Start Date occurs after Transaction Creation Date", "DTP03", "0/2/3", "DTP*232*RD8*20070317-20070320"}}},
        {"start on the creation date, end before the start", PERIOD, "DTP*232*RD8*20070315-20070301", {}},
        {"one date of a range", PERIOD, "DTP*232*RD8*20070301",
         {{"Invalid Date Range", "DTP03", "0/0/1", "DTP*232*RD8*20070301"}}},
        {"no date of a range", PERIOD, "DTP*232*RD8*20070301-20070231",
         {{"Invalid Date Range", "DTP03", "0/0/1", "DTP*232*RD8*20070301-20070231"}}},
        {"range of twenty digits", PERIOD, "DTP*232*RD8*12345678901234567890-20070301",
         {{"Invalid Date Range", "DTP03", "0/0/1", "DTP*232*RD8*12345678901234567890-20070301"}}},
        {"range not joined by a dash", PERIOD, "DTP*232*RD8*20070301/20070305",
         {{"Invalid Date Range", "DTP03", "0/0/1", "DTP*232*RD8*20070301/20070305"}}},
        {"DTP03 empty", PERIOD, "DTP*232*RD8", {{kRequired, "DTP03", "0/2/1", "DTP*232*RD8"}}},
        {"D8", PERIOD, "DTP*232*D8*20070301", {{kInvalid, "DTP02", "0/0/1", "DTP*232*D8*20070301"}}},
        {"DTP02 empty", PERIOD, "DTP*232**20070301-20070305",
         {{kRequired, "DTP02", "0/2/1", "DTP*232**20070301-20070305"}}},
        {"DTP01 off the list", PERIOD, "DTP*999*D8*2007", {{kInvalid, "DTP01", "0/0/1", "DTP*999*D8*2007"}}},
        {"DTP01 empty", PERIOD, "DTP**RD8*20070301-20070305",
         {{kRequired, "DTP01", "0/2/1", "DTP**RD8*20070301-20070305"}}},
        {"two service periods", PERIOD, std::string(PERIOD) + "~\n" + PERIOD,
         {{"Segment Repeat Count Exceeded: Claim Service Date", "DTP", "1/2/1", TRN}}},
    });
}

// The length rule hangs on the qualifier. HC asks for a code of five characters, so 9920 is
// refused; N4 takes any length; and an unknown ZZ is reported alone, without a second finding for
// the same short code. SVC04 is not among the elements reported as unused.
TEST(Vld276, ServiceLines) {
    // In "HC:99203:::::OFFICE VISIT" the five colons pass over parts 3 to 6, so the text is
    // SVC01-7. SVC06 is refused as a composite and as a plain value alike. A line date of 20070401
    // lies after the creation date 20070315 and is accepted: that comparison is made for the
    // service period of the claim, not for a line.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"code length", SVC, "SVC*HC:9920*150*****1",
         {{"Code length not valid for CPT and/or HCPCS code.", "SVC01-2", "0/3/0", "SVC*HC:9920*150*****1"}}},
        {"code missing", SVC, "SVC*HC*150", {{kRequired, "SVC01-2", "0/2/1", "SVC*HC*150"}}},
        {"qualifier ZZ", SVC, "SVC*ZZ:9920*150", {{kInvalid, "SVC01-1", "0/0/1", "SVC*ZZ:9920*150"}}},
        {"qualifier empty", SVC, "SVC*:99203*150", {{kRequired, "SVC01-1", "0/2/1", "SVC*:99203*150"}}},
        {"NDC code of any length", SVC, "SVC*N4:12345678901*150", {}},
        {"description", SVC, "SVC*HC:99203:::::OFFICE VISIT*150",
         {{kNotUsed, "SVC01-7", "0/2/2", "SVC*HC:99203:::::OFFICE VISIT*150"}}},
        {"SVC02", SVC, "SVC*HC:99203", {{kRequired, "SVC02", "0/2/1", "SVC*HC:99203"}}},
        {"SVC03 SVC05 SVC06", SVC, "SVC*HC:99203*150*100**2*HC:99204",
         {{kNotUsed, "SVC03", "0/2/2", "SVC*HC:99203*150*100**2*HC:99204"},
          {kNotUsed, "SVC05", "0/2/2", "SVC*HC:99203*150*100**2*HC:99204"},
          {kNotUsed, "SVC06", "0/2/2", "SVC*HC:99203*150*100**2*HC:99204"}}},
        {"plain SVC06", SVC, "SVC*HC:99203*150****99204", {{kNotUsed, "SVC06", "0/2/2", "SVC*HC:99203*150****99204"}}},
        {"line REF", REF_FJ, "REF*1K*11*X",
         {{kInvalid, "REF01", "0/0/1", "REF*1K*11*X"}, {kNotUsed, "REF03", "0/2/2", "REF*1K*11*X"}}},
        {"line REF02", REF_FJ, "REF*FJ", {{kRequired, "REF02", "0/2/1", "REF*FJ"}}},
        {"two line item IDs", REF_FJ, std::string(REF_FJ) + "~\nREF*FJ*12",
         {{"Segment Repeat Count Exceeded: Sercive Line Item ID", "REF", "1/2/1", SVC}}},
        {"no line date of the patient's claim", SVC_DATE, "", {{"Required Segment Missing", "DTP", "2/2/1", SVC}}},
        {"line date qualifier", SVC_DATE, "DTP*999*RD8*20070301-20070301",
         {{kInvalid, "DTP01", "0/0/1", "DTP*999*RD8*20070301-20070301"}}},
        {"line date range", SVC_DATE, "DTP*472*RD8*20070301-2007030",
         {{"Invalid Date Range", "DTP03", "0/0/1", "DTP*472*RD8*20070301-2007030"}}},
        {"line date after the creation date", SVC_DATE, "DTP*472*RD8*20070401-20070401", {}},
        {"line date D8", SVC_DATE, "DTP*472*D8*20070301", {{kInvalid, "DTP02", "0/0/1", "DTP*472*D8*20070301"}}},
    });
}

TEST(Vld276, DependentTraceIsNoPatientClaimOfTheSubscriber) {
    // A dependent's trace has the claim kind "D": no AMT and no line date needed.
    const std::string line = std::string(PERIOD2) + "~\nSVC*HC:99203*150";
    // The added line follows the second trace's period and has no DTP of its own. The same gap
    // under the first trace is a finding (see the line date row in ServiceLines), so an empty
    // result here shows that the requirement follows the trace's claim kind.
    auto r = claim::runValidator<vld276>(claim::mutated(request(), PERIOD2, line));
    EXPECT_TRUE(r.found.empty()) << ::testing::PrintToString(r.found);
}

// The service period of one trace does not stand for another's: a trace
// without its own period and without service lines misses its lines,
// whatever the traces before it held.
TEST(Vld276, ServiceLineRequirementIsKeptPerTrace) {
    // A trace needs a service period or at least one line. The second trace has no line, so taking
    // its period away leaves it with neither; the first still has its SVC and passes.
    claim::expectCases<vld276>(request(), std::vector<Case>{
        {"second trace without period", PERIOD2, "",
         {{"Required Loop Missing: Service Line Information", "SVC", "1/2/1", TRN2}}},
        {"first trace without period, with a line", PERIOD, "", {}},
    });
    // Both traces without period: the first has a line, the second none.
    const std::string text = claim::mutated(claim::mutated(request(), PERIOD, ""), PERIOD2, "");
    // Only the second trace may be reported. A flag for "has a period" or "has lines" that is not
    // reset between traces would let the first trace's line excuse the second, and the finding
    // would be lost.
    auto r = claim::runValidator<vld276>(text);
    EXPECT_EQ(r.found, (std::vector<Found>{{"Required Loop Missing: Service Line Information", "SVC", "1/2/1", TRN2}}));
}

// The start of the service period is compared with a real creation date
// only, and by the full date.
TEST(Vld276, StartDateComparedWithTheFullCreationDate) {
    // Each row pairs a creation date with a service period. The first two cross from 2029 to 2030,
    // where a comparison by two-digit years could place 30 before 29; with all eight digits
    // 20300101 is later than 20291231. In the second row only the end lies after the creation
    // date, which is not a finding.
    struct Row {
        const char* bht04;
        const char* period;
        // True when the start must be reported as later than the creation date. It stays false for
        // a BHT04 that is no real date, such as 20070230, even though the period is the same one
        // that is reported against 20070315.
        bool warning;
    } rows[] = {
        {"20291231", "20300101-20300102", true},   // a later century-year is later
        {"20300101", "20291231-20300102", false},
        {"20070315", "20070316-20070316", true},
        {"20070315", "20070315-20070316", false},
        {"", "20070316-20070316", false},          // no creation date: nothing to compare
        {"ABCDEFGH", "20070316-20070316", false},
        {"20070230", "20070316-20070316", false},
        {"123456789012345678901234567890", "20070316-20070316", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.bht04) + " " + row.period);
        const std::string bht = std::string("BHT*0010*13**") + row.bht04;
        const std::string dtp = std::string("DTP*232*RD8*") + row.period;
        // The inner call changes the BHT and the outer one the period. They touch different
        // segments, so each still finds its own original text.
        auto r = claim::runValidator<vld276>(claim::mutated(claim::mutated(request(), BHT, bht), PERIOD, dtp));
        std::vector<Found> expected;
        // An empty BHT04 has its own finding, and it comes first because the header is checked
        // before the traces. The unreadable values give no finding at all: neither for BHT04
        // itself nor for the comparison that cannot be made.
        if (!*row.bht04) expected.push_back({kRequired, "BHT04", "0/2/1", bht});
        if (row.warning) expected.push_back({"Start Date occurs after Transaction Creation Date", "DTP03", "0/2/3", dtp});
        EXPECT_EQ(r.found, expected);
    }
}

}  // namespace
}  // namespace velmora
