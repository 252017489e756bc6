// The services review request validator: a clean request (tests/fixtures/
// services_review_278.x12) gives no finding; each change of one segment gives
// exactly its findings, in the order they are raised.
#include <gtest/gtest.h>

#include <functional>

#include "segments/envelope/headers.h"
#include "segments/envelope/segST.h"
#include "support/parse.h"
#include "validators/270_271/eligibility_support.h"
#include "validators/278/vld278REQ.h"

namespace velmora {
namespace {

using namespace test;

// Read while the program's globals are being set up, before main runs, so readBytes and fixture
// must not depend on a global that another source file sets up. Each Case names a piece of this
// text and what takes its place. An edit to the fixture can therefore upset cases far from the
// segment that changed, because the searched texts, the HL numbers and the count of 54 segments
// are all written out in the tests.
const std::string kClean = readBytes(fixture("services_review_278.x12"));

// With recount left on, a case may add or drop whole segments and list just its own findings,
// since SE01 is brought into line with the new count. Pass false where the text of SE01 is itself
// under test, or the recount would overwrite the value the case has put there.
void runCases(const std::vector<Case>& cases, bool recount = true) {
    // The test:: prefix names the shared template; the bare name would find this wrapper first.
    test::runCases<vld278REQ>(kClean, cases, recount);
}

// The findings of a small request made of the given segments after the ST.
std::vector<Finding> findingsOf(const std::vector<std::string>& body) {
    // Bodies given here list segments without the "~" terminator, while the replacements in
    // runCases spell it out because they edit raw file text. The set is built around the body, so
    // no caller has to write an ST or an SE or keep a segment count.
    return validateWith<vld278REQ>(oneSet("278", body, "HI", "004010X094A1")).events;
}
// Compares the whole list, so an extra finding, a missing one or a changed order fails. Expected
// rows give a segment by its start, "HL*1" for "HL*1**20*1", and trimmedTo fits the raised rows to
// them before the comparison. Write the start long enough to tell two segments of a kind apart, as
// "NM1*IL*1*DOE*JOHN" does for a second subscriber name.
void expectFindings(const std::vector<std::string>& body, const std::vector<Finding>& expected) {
    EXPECT_EQ(trimmedTo(findingsOf(body), expected), expected);
}

// Text for bad dates in DTP, HI, DMG and CR6. A bad BHT04 has another text, "Invalid Date Format",
// so the two cannot be swapped in expected rows.
constexpr const char* kBadDate = "Invalid Date Value";
// Raised when HL04 is "1" and no level hangs below. The tests expect it on the top level; a
// requester, subscriber, dependent or provider level in the same state gives a "Missing Loop" row
// instead.
constexpr const char* kNoChild = "Child HL Levels Not Found";
constexpr const char* kNoLink = "Invalid Value: HL Link Not Found";

// The segments below are each complete enough to raise nothing at the level they belong to, so a
// test that builds a body from them sees just the fault it puts in. Keep them above kTop: globals
// of one file are set up from top to bottom, and kTop copies three of these strings.
const std::string kBHT = "BHT*0078*13*1*20070315*1230";
const std::string kUMO = "NM1*X3*2*REVIEW ORG*****46*ACME";
const std::string kRequester = "NM1*1P*2*CLINIC*****XX*1234567893";
// Unlike the dependent's name below, this one carries an identifier, because a subscriber without
// NM108 and NM109 gets a required finding for each.
const std::string kSubscriber = "NM1*IL*1*DOE*JANE****MI*1";
// Has to follow each subscriber or dependent name in a body that should be clean: a name without
// it draws three findings, DMG01, DMG02 and DMG03, shown on the NM1.
const std::string kDMG = "DMG*D8*19700101*F";
// Ends after the first name on purpose. NM108 and NM109 are marked as not used for a dependent, so
// adding an identifier here would bring two findings into each test that uses it.
const std::string kDependent = "NM1*QC*1*DOE*JIM";
// An identifier is optional at the service provider level, so this short form is clean there. The
// same shape would not do for the UMO, where NM108 and NM109 are required.
const std::string kProvider = "NM1*SJ*2*CLINIC";
// The five stars after "11:B" step over UM05 to UM08 and put the Y in UM09, which is required.
// Dropping one star would move the Y to UM08 and leave UM09 empty.
const std::string kUM = "UM*HS*I*1*11:B*****Y";
// The levels above a subscriber (HL 1 and 2).
const std::vector<std::string> kTop = {kBHT, "HL*1**20*1", kUMO, "HL*2*1*21*1", kRequester};
// The given levels hang below the requester, which is HL 2, so they start at HL 3 with 2 as their
// parent ("HL*3*2*22*1"). kTop is copied and stays as it is for the next call.
std::vector<std::string> withTop(std::vector<std::string> levels) {
    std::vector<std::string> body = kTop;
    body.insert(body.end(), levels.begin(), levels.end());
    return body;
}

// The ground the other cases stand on: they list just the findings of their own change, so a
// finding raised by the unchanged fixture would turn up in their results too.
TEST(Vld278REQ, CleanRequestHasNoFinding) {
    test::expectClean<vld278REQ>(kClean);
}

// The clean set has 54 segments, and the count finding names that true count, not the 12 the
// changed SE claims. SE01 is read by its leading digits: "054" and "54A" both pass as 54. An
// emptied ST02 no longer equals the 0001 in SE02, and that mismatch is expected twice, both times
// on the ST, after the required finding.
TEST(Vld278REQ, HeaderFindings) {
    // BHT04 must be eight digits that form a real day, so a value of 21 digits has to fail and not
    // wrap round to something valid. For BHT05 the first four digits are held to hour and minute,
    // so 2430 and 1260 fail. Lengths of four, seven and eight pass and five fails. The closing
    // false keeps the edited SE01 values as the cases wrote them.
    runCases({
        {"ST02 empty", "ST*278*0001", "ST*278*",
         {{kReq, "ST02", "ST*278", 0, 2, 2},
          {"Control Numbers Don't Match", "SE02", "ST*278", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST*278", 0, 1, 0}}},
        {"segment count", "SE*54*0001", "SE*12*0001", {{"Incorrect Segment Count:  Count=54", "SE01", "SE*12", 0, 1, 0}}},
        {"count with leading zeros", "SE*54*0001", "SE*054*0001", {}},
        {"count with letters after it", "SE*54*0001", "SE*54A*0001", {}},
        {"BHT01", "BHT*0078*", "BHT*0022*", {{kInv, "BHT01", "BHT", 0, 0, 1}}},
        {"BHT02 empty", "BHT*0078*13*", "BHT*0078**", {{kReq, "BHT02", "BHT", 0, 2, 1}}},
        {"BHT03 empty", "*13*REQ0001234*", "*13**", {{kReq, "BHT03", "BHT", 0, 2, 2}}},
        {"BHT04 empty", "*20070315*1230~", "**1230~", {{kReq, "BHT04", "BHT", 0, 2, 1}}},
        {"BHT04 30 February", "*20070315*1230~", "*20070230*1230~", {{"Invalid Date Format", "BHT04", "BHT", 0, 2, 2}}},
        {"BHT04 29 February 2004", "*20070315*1230~", "*20040229*1230~", {}},
        // The full year decides a leap year: 1900 was none.
        {"BHT04 29 February 1900", "*20070315*1230~", "*19000229*1230~",
         {{"Invalid Date Format", "BHT04", "BHT", 0, 2, 2}}},
        {"BHT04 seven digits", "*20070315*1230~", "*2007031*1230~", {{"Invalid Date Format", "BHT04", "BHT", 0, 2, 2}}},
        {"BHT04 past 32 bits", "*20070315*1230~", "*200703150000000000001*1230~",
         {{"Invalid Date Format", "BHT04", "BHT", 0, 2, 2}}},
        {"BHT04 letters", "*20070315*1230~", "*2007MAR1*1230~", {{"Invalid Date Format", "BHT04", "BHT", 0, 2, 2}}},
        {"BHT05 empty", "*20070315*1230~", "*20070315~", {{kReq, "BHT05", "BHT", 0, 2, 1}}},
        {"BHT05 minute 60", "*20070315*1230~", "*20070315*1260~", {{"Invalid Time Format", "BHT05", "BHT", 0, 2, 2}}},
        {"BHT05 hour 24", "*20070315*1230~", "*20070315*2430~", {{"Invalid Time Format", "BHT05", "BHT", 0, 2, 2}}},
        {"BHT05 five digits", "*20070315*1230~", "*20070315*12301~", {{"Invalid Time Format", "BHT05", "BHT", 0, 2, 2}}},
        {"BHT05 seven digits", "*20070315*1230~", "*20070315*1230591~", {}},
        {"BHT05 eight digits", "*20070315*1230~", "*20070315*12305999~", {}},
        {"BHT06 used", "*20070315*1230~", "*20070315*1230*RT~", {{kNotUsed, "BHT06", "BHT", 0, 2, 2}}},
    }, false);
}

// With the segment gone there is no BHT text to show a finding on, so the rows name the ST. The
// missing segment comes first, then its five required elements one by one. BHT06 is absent from
// the list because it draws a finding when filled, not when empty.
TEST(Vld278REQ, MissingBHTShowsOnTheST) {
    // Removing the line with its line break leaves 53 segments; the default recount keeps a
    // segment count finding out of the list.
    runCases({{"no BHT", "BHT*0078*13*REQ0001234*20070315*1230~\n", "",
               {{"Required Segment Missing", "BHT", "ST*278", 2, 2, 0},
                {kReq, "BHT01", "ST*278", 0, 2, 1},
                {kReq, "BHT02", "ST*278", 0, 2, 1},
                {kReq, "BHT03", "ST*278", 0, 2, 2},
                {kReq, "BHT04", "ST*278", 0, 2, 1},
                {kReq, "BHT05", "ST*278", 0, 2, 1}}}});
}

// A set that ends after its BHT gives one finding, for the top level. Nothing is reported about
// requester, subscriber or service levels, as those are looked for from the level above them and
// there is none to start from.
TEST(Vld278REQ, RequestWithoutLevels) {
    const test::Run r = validateWith<vld278REQ>(oneSet("278", {kBHT}, "HI", "004010X094A1"));
    const std::vector<Finding> expected = {
        {"Required Segment Missing: Utilization Management Organization (UMO) Hierarchical Level", "HL", "ST*278", 1,
         2, 0}};
    EXPECT_EQ(trimmedTo(r.events, expected), expected);
    // The validator's answer is held apart from its findings, so a set with a finding must also
    // answer false; the list alone would not show that.
    EXPECT_FALSE(r.answer);
}

// ST01 and BHT02 select this validator, so the driver never hands it a set
// where they are wrong: the validator is called directly on a changed set.
TEST(Vld278REQ, HeaderRowsTheDriverNeverReaches) {
    // The change works on the parsed set and not on text, which lets ST01 and BHT02 be altered
    // after the clean file has been read in the normal way.
    struct Change {
        const char* name;
        std::function<void(segST&)> change;
        std::vector<Finding> expected;
    };
    // The segment text in these rows is empty because the handler below stores an empty one. They
    // test what is raised and with which level, type and severity, not where it shows.
    const std::vector<Change> changes = {
        {"ST01 empty", [](segST& st) { st.ST01.clear(); }, {{kReq, "ST01", "", 0, 2, 0}}},
        {"ST01 279", [](segST& st) { st.ST01 = "279"; }, {{kInv, "ST01", "", 0, 0, 0}}},
        {"BHT02 11", [](segST& st) { st.SegmentBHT->BHT02 = "11"; }, {{kInv, "BHT02", "", 0, 0, 1}}},
    };
    for (const Change& k : changes) {
        SCOPED_TRACE(k.name);
        // Parsed afresh for each change, so an emptied ST01 does not carry over into the next
        // entry. This call also validates the clean set, which is why a second validator with its
        // own handler does the run that counts.
        test::Run r = validateWith<vld278REQ>(kClean);
        k.change(r.set());
        vld278REQ v;
        // The set is handed over after the change and before fncValidate, so the run sees the
        // altered values.
        v.TransactionSet(r.set());
        std::vector<Finding> events;
        // Attached before fncValidate, since findings reach the test through this handler while
        // that call runs. It writes to events by reference, so both must live in the same pass of
        // the loop.
        v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
            // The order of these fields is the key to the expected rows throughout: description,
            // source, segment text, level, type, severity. So {kInv, "ST01", "", 0, 0, 0} is an
            // invalid value in ST01 with level, type and severity all 0.
            events.push_back({e->ErrDescription, e->ErrSource, "", e->ErrLevel, e->ErrType, e->ErrSeverity});
        };
        // Has to come before the comparison, as this call is what fills events.
        EXPECT_FALSE(v.fncValidate());
        EXPECT_EQ(events, k.expected);
    }
}

// A name with a wrong NM101 is reported for that code but does not count towards the one UMO name
// allowed, while a second X3 does and is reported on the HL. An NM102 of 1 makes the entry a
// person, and a person here needs a first name in NM104.
TEST(Vld278REQ, UMOLevelFindings) {
    // The value 24 in NM108 marks an employer number, which must have nine digits: "12345678"
    // fails and "12-3456789" passes, so a dash does no harm. If the number is left out, the same
    // NM109 finding is expected twice, and both rows must stay. With 34 in NM108 the length is not
    // looked at, so "1" passes.
    runCases({
        {"HL02 used", "HL*1**20*1", "HL*1*9*20*1", {{kNotUsed, "HL02", "HL*1", 0, 2, 2}}},
        {"NM101 1P, not counted", "NM1*X3*2*ACME REVIEW ORGANIZATION*****46*ACMEREVIEW~",
         "NM1*X3*2*ACME REVIEW ORGANIZATION*****46*ACMEREVIEW~\nNM1*1P*2*OTHER*****46*OTHER~",
         {{kInv, "NM101", "NM1*1P*2*OTHER", 0, 2, 1}}},
        {"two UMO names", "NM1*X3*2*ACME REVIEW ORGANIZATION*****46*ACMEREVIEW~",
         "NM1*X3*2*ACME REVIEW ORGANIZATION*****46*ACMEREVIEW~\nNM1*X3*2*OTHER*****46*OTHER~",
         {{"Segment Repeat Count Exceeded: UMO Name", "NM1", "HL*1", 1, 2, 1}}},
        {"NM102 3", "NM1*X3*2*", "NM1*X3*3*", {{kInv, "NM102", "NM1*X3", 0, 2, 1}}},
        {"person without first name", "NM1*X3*2*", "NM1*X3*1*", {{kReq, "NM104", "NM1*X3", 0, 2, 1}}},
        {"NM106 used", "NM1*X3*2*ACME REVIEW ORGANIZATION****", "NM1*X3*2*ACME REVIEW ORGANIZATION***DR*",
         {{kNotUsed, "NM106", "NM1*X3", 0, 2, 2}}},
        {"EIN without number", "*46*ACMEREVIEW", "*24*",
         {{kReq, "NM109", "NM1*X3", 0, 2, 1}, {kReq, "NM109", "NM1*X3", 0, 2, 1}}},
        {"EIN of eight", "*46*ACMEREVIEW", "*24*12345678",
         {{"Employer's ID Nbr appears to be invalid", "NM109", "NM1*X3", 0, 2, 3}}},
        {"EIN with a dash", "*46*ACMEREVIEW", "*24*12-3456789", {}},
        {"NM108 34 of any length", "*46*ACMEREVIEW", "*34*1", {}},
        {"NM108 ZZ", "*46*ACMEREVIEW", "*ZZ*ACMEREVIEW", {{kInv, "NM108", "NM1*X3", 0, 2, 1}}},
        {"no identifier", "*****46*ACMEREVIEW~", "~",
         {{kReq, "NM108", "NM1*X3", 0, 2, 1}, {kReq, "NM109", "NM1*X3", 0, 2, 1}}},
    });
}

// Each top level is checked by itself: its HL04, its count of names and the level it needs below.
// In the last body HL 6 has two names and nothing beneath it, and its three findings show on HL 6
// while the complete branch under HL 1 adds none. The unattached level with code 22 is judged by
// the subscriber's rules, hence the three DMG rows on its name.
TEST(Vld278REQ, UMOLevelCodes) {
    // HL04 "1" without a level below: both findings on the UMO level.
    expectFindings({kBHT, "HL*1**20*1", kUMO}, {{kNoChild, "HL04", "HL*1", 0, 2, 0},
                                               {"Required Loop Missing", "HL", "HL*1", 1, 2, 1}});
    // "0" would be the true value for a level with nothing below, yet it is invalid here: a UMO
    // level must lead to a requester, so "1" is the accepted code. The missing loop is reported as
    // well.
    expectFindings({kBHT, "HL*1**20*0", kUMO}, {{kInv, "HL04", "HL*1", 0, 0, 0},
                                               {"Required Loop Missing", "HL", "HL*1", 1, 2, 1}});
    // An empty HL04 is a required finding and not an invalid one. As in the two bodies above, the
    // missing loop follows it, so that second row does not depend on what HL04 holds.
    expectFindings({kBHT, "HL*1**20", kUMO}, {{kReq, "HL04", "HL*1", 0, 2, 0},
                                             {"Required Loop Missing", "HL", "HL*1", 1, 2, 1}});
    // An unattached subscriber level stands among the top levels and is
    // checked as a subscriber level: a UMO's name is a wrong name there, and
    // a requester level below it an invalid loop.
    expectFindings({kBHT, "HL*1*9*22*1", kUMO, "HL*2*1*21*1", kRequester, "HL*3*2*22*1", kSubscriber, kDMG,
                    "HL*4*3*19*1", kProvider, "HL*5*4*SS*0", kUM},
                   {{kInv, "NM101", "NM1*X3", 0, 2, 1},
                    {kInv, "NM102", "NM1*X3", 0, 2, 1},
                    {kInv, "NM108", "NM1*X3", 0, 2, 1},
                    {kReq, "DMG01", "NM1*X3", 0, 2, 1},
                    {kReq, "DMG02", "NM1*X3", 0, 2, 1},
                    {kReq, "DMG03", "NM1*X3", 0, 2, 1},
                    {"Invalid Loop: Information Receiver Level", "HL", "HL*2", 1, 2, 0}});
    // A second top level is a second UMO level with its own names.
    expectFindings({kBHT, "HL*1**20*1", kUMO, "HL*2*1*21*1", kRequester, "HL*3*2*22*1", kSubscriber, kDMG,
                    "HL*4*3*19*1", kProvider, "HL*5*4*SS*0", kUM, "HL*6**20*0", kUMO, kUMO},
                   {{kInv, "HL04", "HL*6", 0, 0, 0},
                    {"Segment Repeat Count Exceeded: UMO Name", "NM1", "HL*6", 1, 2, 1},
                    {"Required Loop Missing", "HL", "HL*6", 1, 2, 1}});
}

// A level or segment beyond its limit is still checked in full. The second requester level is
// counted on HL 1 and then reported on HL 9 for having no subscriber, and a ninth REF gives the
// count finding first and then its own bad REF01. Eight REF pass.
TEST(Vld278REQ, RequesterFindings) {
    // Some searched texts run on into "REF*EI" to catch the requester's name, because the service
    // provider in the fixture has the same identifier; the replacement then has to put "REF*EI"
    // back. In the PER, EX is accepted as second qualifier but not as first. "JANE DOE***TE"
    // leaves PER03 and PER04 empty and moves the pair to PER05, so both empty elements are
    // reported. Unlike the UMO, a person here passes without a first name.
    runCases({
        {"second requester level", "SE*54*0001", "HL*9*1*21*1~\nNM1*FA*2*OTHER CLINIC*****XX*1234567893~\nSE*54*0001",
         {{"Segment Repeat Count Exceeded: Requestor Level", "HL", "HL*1", 1, 2, 1},
          {"Missing Loop: Subscriber Level", "HL", "HL*9", 1, 2, 0}}},
        {"second requester name", "PRV*RF*ZZ*207Q00000X~", "PRV*RF*ZZ*207Q00000X~\nNM1*1P*2*OTHER*****XX*2~",
         {{"Segment Repeat Count Exceeded: Requestor Name", "NM1", "HL*2", 1, 2, 1}}},
        {"NM101 FA", "NM1*1P*1*SMITH", "NM1*FA*1*SMITH", {}},
        {"person without first name passes", "NM1*1P*1*SMITH*JOHN*A", "NM1*1P*1*SMITH**", {}},
        {"EIN without number", "***XX*1234567893~\nREF*EI", "***24*~\nREF*EI",
         {{kReq, "NM109", "NM1*1P", 0, 2, 1}, {kReq, "NM109", "NM1*1P", 0, 2, 1}}},
        {"NM108 PI", "***XX*1234567893~\nREF*EI", "***PI*1234567893~\nREF*EI", {{kInv, "NM108", "NM1*1P", 0, 2, 1}}},
        {"REF01 CT", "REF*EI*123456789", "REF*CT*123456789", {}},
        {"REF01 XX", "REF*EI*123456789", "REF*XX*123456789", {{kInv, "REF01", "REF*XX", 0, 2, 1}}},
        {"REF02 empty", "REF*EI*123456789", "REF*EI*", {{kReq, "REF02", "REF*EI", 0, 2, 1}}},
        {"eight REF", "REF*EI*123456789~", times(8, "REF*EI*123456789~"), {}},
        {"nine REF, all checked", "REF*EI*123456789~", times(8, "REF*EI*123456789~") + "REF*XX*1~",
         {{"Segment Repeat Count Exceeded: Requestor Supplemental ID", "REF", "NM1*1P", 1, 2, 1},
          {kInv, "REF01", "REF*XX", 0, 2, 1}}},
        {"N3 without N301", "N3*100 MAIN STREET", "N3*", {{kReq, "N3", "NM1*1P", 0, 2, 1}}},
        {"no N3", "N3*100 MAIN STREET~\n", "", {}},
        {"PER01 BL", "PER*IC*JANE", "PER*BL*JANE", {{kInv, "PER01", "PER*BL", 0, 0, 1}}},
        {"number missing", "*TE*2065551212", "*TE", {{kReq, "PER04", "PER", 0, 2, 2}}},
        {"first qualifier EX", "*TE*2065551212", "*EX*2065551212", {{kInv, "PER03", "PER", 0, 0, 1}}},
        {"second qualifier EX", "*TE*2065551212", "*TE*2065551212*EX*12", {}},
        {"only the second pair", "JANE DOE*TE*2065551212", "JANE DOE***TE*2065551212",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 2}}},
        // Every pair that holds something is checked, also after an empty one.
        {"third pair after an empty second", "*TE*2065551212", "*TE*2065551212***XX*1",
         {{kInv, "PER07", "PER", 0, 0, 1}}},
        {"two PER", "PER*IC*JANE DOE*TE*2065551212~", "PER*IC*JANE DOE*TE*2065551212~\nPER*IC*BOB*FX*1~",
         {{"Segment Repeat Count Exceeded: Requester Contact Info", "PER", "NM1*1P", 1, 2, 1}}},
        {"PRV01 XX", "PRV*RF*ZZ", "PRV*XX*ZZ", {{kInv, "PRV01", "PRV", 0, 2, 1}}},
        {"PRV02 PXC", "PRV*RF*ZZ", "PRV*RF*PXC", {{kInv, "PRV02", "PRV", 0, 2, 1}}},
        {"PRV without qualifier and taxonomy", "PRV*RF*ZZ*207Q00000X", "PRV*RF",
         {{kReq, "PRV02", "PRV", 0, 2, 1}, {kReq, "PRV03", "PRV", 0, 2, 1}}},
        {"PRV01 empty", "PRV*RF*ZZ*207Q00000X", "PRV**ZZ*207Q00000X", {{kReq, "PRV01", "PRV", 0, 2, 1}}},
    });
}

// The first body shows that a level without a name is reported once on its HL and that the walk
// still goes on below it; the branch there is complete, so nothing follows.
TEST(Vld278REQ, RequesterLevelCodes) {
    // A requester level without a name; a UMO level with a requester of the
    // subscriber's code, which is walked as a requester all the same.
    expectFindings({kBHT, "HL*1**20*1", kUMO, "HL*2*1*21*1", "HL*3*2*22*1", kSubscriber, kDMG, "HL*4*3*19*1",
                    kProvider, "HL*5*4*SS*0", kUM},
                   {{"Required Loop Missing", "NM1", "HL*2", 1, 2, 1}});
    // The place below the UMO decides which rules apply, not the level code. HL 2 says 22 but is
    // walked as the requester: the code is invalid, the HL04 of "0" is invalid too, and the search
    // below it is for a subscriber.
    expectFindings({kBHT, "HL*1**20*1", kUMO, "HL*2*1*22*0", kRequester},
                   {{kInv, "HL03", "HL*2", 0, 2, 1},
                    {kInv, "HL04", "HL*2", 0, 2, 1},
                    {"Missing Loop: Subscriber Level", "HL", "HL*2", 1, 2, 0}});
}

// Two TRN are allowed; the third gives the count finding and is then checked itself, so "TRN*2*B"
// is also reported for its code and for the empty TRN03. For dates, the total and the single kinds
// are counted apart: the body of five draws one finding for the total and another for its second
// 484. An empty DTP03 counts as a bad date, not as a missing element.
TEST(Vld278REQ, SubscriberLevelFindings) {
    // HI sources read composite, then component: "HI2-1" is the first part of the second code. BK
    // is accepted in the first place and BJ in the second, but neither further on. A gap is
    // reported when something follows it, as in "BK:7840**BJ:7841". For PWK the value in PWK02
    // decides: AA needs no more, FX needs PWK05 and PWK06, and an empty one leads to findings for
    // PWK02 and PWK05.
    runCases({
        {"three TRN, all checked", "TRN*1*111099*9012345678~", "TRN*1*111099*9012345678~\nTRN*1*A*1~\nTRN*2*B~",
         {{"Segment Repeat Count Exceeded: Patient Event Tracking Number", "TRN", "HL*3", 1, 2, 1},
          {kInv, "TRN01", "TRN*2", 0, 2, 1},
          {kReq, "TRN03", "TRN*2", 0, 2, 1}}},
        {"TRN02 empty", "TRN*1*111099*", "TRN*1**", {{kReq, "TRN02", "TRN*1", 0, 2, 1}}},
        {"two accident dates", "DTP*431*D8*20070301~", "DTP*439*D8*20070301~\nDTP*439*D8*20070302~",
         {{"Segment Repeat Count Exceeded: Accident Date", "DTP", "HL*3", 1, 2, 1}}},
        {"five dates", "DTP*431*D8*20070301~",
         "DTP*431*D8*20070301~\nDTP*484*D8*20070301~\nDTP*ABC*D8*20070301~\nDTP*439*D8*20070301~\n"
         "DTP*484*D8*20070302~",
         {{kRepeatExceeded, "DTP", "HL*3", 1, 2, 1},
          {"Segment Repeat Count Exceeded: Last Menstrual Period Date", "DTP", "HL*3", 1, 2, 1}}},
        {"DTP01 435", "DTP*431", "DTP*435", {{kInv, "DTP01", "DTP*435", 0, 0, 1}}},
        {"DTP01 empty", "DTP*431", "DTP*", {{kReq, "DTP01", "DTP*", 0, 2, 1}}},
        {"DTP02 RD8", "DTP*431*D8*20070301", "DTP*431*RD8*20070301", {{kInv, "DTP02", "DTP*431", 0, 0, 1}}},
        {"DTP03 30 February", "DTP*431*D8*20070301", "DTP*431*D8*20070230",
         {{kBadDate, "DTP03", "DTP*431", 0, 0, 1}}},
        {"DTP03 empty", "DTP*431*D8*20070301", "DTP*431*D8", {{kBadDate, "DTP03", "DTP*431", 0, 0, 1}}},
        {"DTP03 past 32 bits", "DTP*431*D8*20070301", "DTP*431*D8*200703019999999999",
         {{kBadDate, "DTP03", "DTP*431", 0, 0, 1}}},
        {"BK in HI02", "HI*BK:7840:D8:20070301", "HI*BK:7840:D8:20070301*BK:7841", {{kInv, "HI2-1", "HI", 0, 0, 1}}},
        {"BJ in HI02", "HI*BK:7840:D8:20070301", "HI*BK:7840:D8:20070301*BJ:7841", {}},
        {"BJ in HI03", "HI*BK:7840:D8:20070301", "HI*BK:7840*BF:1*BJ:7841", {{kInv, "HI3-1", "HI", 0, 0, 1}}},
        {"HI code qualifier ZZ, no code", "HI*BK:7840:D8:20070301", "HI*ZZ", {{kInv, "HI1-1", "HI", 0, 0, 1},
                                                                          {kReq, "HI1-2", "HI", 0, 0, 1}}},
        {"HI RD8 and a bad date", "HI*BK:7840:D8:20070301", "HI*BK:7840:RD8:20070230",
         {{kInv, "HI1-3", "HI", 0, 0, 1}, {kBadDate, "HI1-4", "HI", 0, 0, 1}}},
        {"HI without a date", "HI*BK:7840:D8:20070301", "HI*BK:7840", {}},
        {"HI components 5 to 7", "HI*BK:7840:D8:20070301", "HI*BK:7840:D8:20070301:1:2:3",
         {{kNotUsed, "HI1-5", "HI", 0, 2, 2}, {kNotUsed, "HI1-6", "HI", 0, 2, 2}, {kNotUsed, "HI1-7", "HI", 0, 2, 2}}},
        // A composite after an empty one is checked, and so is the empty one.
        {"HI with a gap", "HI*BK:7840:D8:20070301", "HI*BK:7840**BJ:7841",
         {{kReq, "HI2-1", "HI", 0, 0, 1}, {kReq, "HI2-2", "HI", 0, 0, 1}, {kInv, "HI3-1", "HI", 0, 0, 1}}},
        {"HI without components", "HI*BK:7840:D8:20070301", "HI*", {{kReq, "HI01", "HI", 0, 2, 1}}},
        {"no HI", "HI*BK:7840:D8:20070301~\n", "", {}},
        {"PWK01 ZZ", "PWK*OB*BM", "PWK*ZZ*BM", {{kInv, "PWK01", "PWK*ZZ", 0, 2, 1}}},
        {"PWK fax without its numbers", "PWK*OB*BM***AC*DMN0012", "PWK*OB*FX",
         {{kReq, "PWK05", "PWK*OB", 0, 2, 1}, {kReq, "PWK06", "PWK*OB", 0, 2, 1}}},
        {"PWK available on request", "PWK*OB*BM***AC*DMN0012", "PWK*OB*AA", {}},
        {"PWK02 empty", "PWK*OB*BM***AC*DMN0012", "PWK*OB",
         {{kReq, "PWK02", "PWK*OB", 0, 2, 1}, {kReq, "PWK05", "PWK*OB", 0, 2, 1}}},
        {"PWK05 XX", "PWK*OB*BM***AC", "PWK*OB*BM***XX", {{kInv, "PWK05", "PWK*OB", 0, 2, 1}}},
        {"ten PWK", "PWK*OB*BM***AC*DMN0012~", times(10, "PWK*OB*BM***AC*DMN0012~"), {}},
        {"eleven PWK", "PWK*OB*BM***AC*DMN0012~", times(11, "PWK*OB*BM***AC*DMN0012~"),
         {{"Segment Repeat Count Exceeded: Additional Patient Info", "PWK", "HL*3", 1, 2, 1}}},
        {"second subscriber name", "DMG*D8*19700101*F~", "DMG*D8*19700101*F~\nNM1*IL*1*DOE*JOHN****MI*2~",
         {{"Segment Repeat Count Exceeded: ", "NM1", "HL*3", 1, 2, 1},
          {kReq, "DMG01", "NM1*IL*1*DOE*JOHN", 0, 2, 1},
          {kReq, "DMG02", "NM1*IL*1*DOE*JOHN", 0, 2, 1},
          {kReq, "DMG03", "NM1*IL*1*DOE*JOHN", 0, 2, 1}}},
    });
}

// Nine REF pass here, against eight for the requester and three for the dependent, so the limits
// must not be merged. The accepted REF01 codes differ as well: 1L is fine on a subscriber and
// invalid on a dependent.
TEST(Vld278REQ, SubscriberNameFindings) {
    // A subscriber has to be a person, so NM102 of 2 is invalid. DMG04 to DMG06 are reported when
    // filled, one row for each, while an empty one raises nothing.
    runCases({
        {"NM102 2", "NM1*IL*1", "NM1*IL*2", {{kInv, "NM102", "NM1*IL", 0, 2, 1}}},
        {"NM106 used", "NM1*IL*1*DOE*JANE***", "NM1*IL*1*DOE*JANE**MS*", {{kNotUsed, "NM106", "NM1*IL", 0, 2, 2}}},
        {"NM108 34", "*MI*123456789A", "*34*123456789A", {{kInv, "NM108", "NM1*IL", 0, 2, 1}}},
        {"no identifier", "****MI*123456789A", "", {{kReq, "NM108", "NM1*IL", 0, 2, 1},
                                                     {kReq, "NM109", "NM1*IL", 0, 2, 1}}},
        {"REF01 1L", "REF*SY*123456789", "REF*1L*123456789", {}},
        {"REF01 XX", "REF*SY*123456789", "REF*XX*123456789", {{kInv, "REF01", "REF*XX", 0, 2, 1}}},
        {"REF03 used", "REF*SY*123456789~", "REF*SY*123456789*X~", {{kNotUsed, "REF03", "REF*SY", 0, 2, 2}}},
        {"nine REF", "REF*SY*123456789~", times(9, "REF*SY*123456789~"), {}},
        {"ten REF", "REF*SY*123456789~", times(10, "REF*SY*123456789~"),
         {{"Segment Repeat Count Exceeded: Subscriber Supplemental ID", "REF", "NM1*IL", 1, 2, 1}}},
        // The demographics of a name without a DMG show on the name.
        {"no DMG", "DMG*D8*19700101*F~\n", "",
         {{kReq, "DMG01", "NM1*IL", 0, 2, 1}, {kReq, "DMG02", "NM1*IL", 0, 2, 1}, {kReq, "DMG03", "NM1*IL", 0, 2, 1}}},
        {"DMG01 RD8", "DMG*D8*1970", "DMG*RD8*1970", {{kInv, "DMG01", "DMG*RD8", 0, 2, 1}}},
        {"DMG02 30 February", "DMG*D8*19700101", "DMG*D8*19700230", {{kBadDate, "DMG02", "DMG", 0, 2, 1}}},
        {"DMG02 letters", "DMG*D8*19700101", "DMG*D8*1970JAN1", {{kBadDate, "DMG02", "DMG", 0, 2, 1}}},
        {"DMG03 X", "DMG*D8*19700101*F", "DMG*D8*19700101*X", {{kInv, "DMG03", "DMG", 0, 2, 1}}},
        {"DMG04 to DMG06 used", "DMG*D8*19700101*F", "DMG*D8*19700101*F*M*H*1",
         {{kNotUsed, "DMG04", "DMG", 0, 2, 2}, {kNotUsed, "DMG05", "DMG", 0, 2, 2}, {kNotUsed, "DMG06", "DMG", 0, 2, 2}}},
    });
}

TEST(Vld278REQ, SubscriberChildLevels) {
    const std::string sp = kProvider, ss = "HL*9*8*SS*0";
    // Two subscriber levels, each with one dependent: the dependents are
    // counted for each subscriber, so neither has too many.
    expectFindings(withTop({"HL*3*2*22*1", kSubscriber, kDMG, "HL*4*3*23*1", kDependent, kDMG, "HL*5*4*19*1", sp,
                            "HL*6*5*SS*0", kUM, "HL*7*2*22*1", kSubscriber, kDMG, "HL*8*7*23*1", kDependent, kDMG,
                            "HL*10*8*19*1", sp, "HL*11*10*SS*0", kUM}),
                   {{"Segment Repeat Count Exceeded: Subscriber Level", "HL", "HL*2", 1, 2, 1}});
    // Two dependents of one subscriber.
    expectFindings(withTop({"HL*3*2*22*1", kSubscriber, kDMG, "HL*4*3*23*1", kDependent, kDMG, "HL*5*4*19*1", sp,
                            "HL*6*5*SS*0", kUM, "HL*7*3*23*1", kDependent, kDMG, "HL*8*7*19*1", sp, "HL*9*8*SS*0",
                            kUM}),
                   {{"Segment Repeat Count Exceeded: Dependent Level", "HL", "HL*3", 1, 2, 1}});
    // Levels a subscriber may not hold, each skipped.
    expectFindings(withTop({"HL*3*2*22*1", kSubscriber, kDMG, "HL*4*3*20*1", kUMO, "HL*5*3*22*0", "HL*6*3*SS*0",
                            "HL*7*3*7*0", "HL*8*3**0"}),
                   {{"Invalid Loop: Information Source Level", "HL", "HL*4", 1, 2, 0},
                    {"Invalid Loop: Subscriber Level", "HL", "HL*5", 1, 2, 0},
                    {"Invalid Loop: Services Level", "HL", "HL*6", 1, 2, 0},
                    {"Invalid Loop: ???7??? Level", "HL", "HL*7", 1, 2, 0},
                    {"Invalid Loop: ?????? Level", "HL", "HL*8", 1, 2, 0}});
    // With no level below at all, the loop is reported as missing. The body before this one has
    // five levels of the wrong kind under the subscriber and gets a row for each of them but no
    // missing loop.
    expectFindings(withTop({"HL*3*2*22*1", kSubscriber, kDMG}),
                   {{"Missing Loop: Dependent or Service Provider Level", "HL", "HL*3", 1, 2, 0}});
    // The same five segments as kTop, with nothing added: the search for a subscriber starts from
    // the requester, so the finding shows on HL 2.
    expectFindings({kBHT, "HL*1**20*1", kUMO, "HL*2*1*21*1", kRequester},
                   {{"Missing Loop: Subscriber Level", "HL", "HL*2", 1, 2, 0}});
    // A service provider below the requester is checked as a subscriber.
    expectFindings(withTop({"HL*3*2*19*1", kSubscriber, "HL*4*3*19*1", sp, "HL*5*4*SS*0", kUM}),
                   {{kInv, "HL03", "HL*3", 0, 2, 1},
                    {kReq, "DMG01", "NM1*IL", 0, 2, 1},
                    {kReq, "DMG02", "NM1*IL", 0, 2, 1},
                    {kReq, "DMG03", "NM1*IL", 0, 2, 1}});
    // An HL04 of "0" does not excuse the level from having something below it, so the wrong code
    // and the missing loop are both expected.
    expectFindings(withTop({"HL*3*2*22*0", kSubscriber, kDMG}),
                   {{kInv, "HL04", "HL*3", 0, 2, 1},
                    {"Missing Loop: Dependent or Service Provider Level", "HL", "HL*3", 1, 2, 0}});
}

// The description for a fourth REF is worded as the subscriber's; the segment, "NM1*QC" in place
// of "NM1*IL", tells the two apart. The level segments go in right behind "HL*4" so that they
// belong to the level and not to the name, and they follow the subscriber's rules: two TRN pass, a
// second 439 does not, and BJ is invalid in third place.
TEST(Vld278REQ, DependentFindings) {
    // INS is optional, but once present its codes are checked. The fifteen stars after 19 carry
    // the 1 from INS02 to INS17, so "INS*Y*18" has two wrong codes and lacks INS17. In the INS12
    // case ten stars lead to the X and five more to the 1; a changed number of stars would test
    // another element.
    runCases({
        {"names the subscriber's way", "NM1*QC*1*DOE*JIMMY", "NM1*QC*1*DOE*JIMMY****MI*123",
         {{kNotUsed, "NM108", "NM1*QC", 0, 2, 2}, {kNotUsed, "NM109", "NM1*QC", 0, 2, 1}}},
        {"NM102 2", "NM1*QC*1", "NM1*QC*2", {{kInv, "NM102", "NM1*QC", 0, 2, 1}}},
        {"REF01 1L", "REF*SY*987654321", "REF*1L*987654321", {{kInv, "REF01", "REF*1L", 0, 2, 1}}},
        {"three REF", "REF*SY*987654321~", times(3, "REF*SY*987654321~"), {}},
        {"four REF", "REF*SY*987654321~", times(4, "REF*SY*987654321~"),
         {{"Segment Repeat Count Exceeded: Subscriber Supplemental ID", "REF", "NM1*QC", 1, 2, 1}}},
        {"no DMG", "DMG*D8*19950505*M~\n", "",
         {{kReq, "DMG01", "NM1*QC", 0, 2, 1}, {kReq, "DMG02", "NM1*QC", 0, 2, 1}, {kReq, "DMG03", "NM1*QC", 0, 2, 1}}},
        {"no INS", "INS*N*19***************1~\n", "", {}},
        {"INS of a subscriber", "INS*N*19***************1", "INS*Y*18",
         {{kInv, "INS01", "INS", 0, 0, 1}, {kInv, "INS02", "INS", 0, 0, 1}, {kReq, "INS17", "INS", 0, 2, 2}}},
        {"INS empty codes", "INS*N*19***************1", "INS***X**************1",
         {{kReq, "INS01", "INS", 0, 0, 1}, {kReq, "INS02", "INS", 0, 0, 1}, {kNotUsed, "INS03", "INS", 0, 2, 2}}},
        {"INS12 used", "INS*N*19***************1", "INS*N*19**********X*****1", {{kNotUsed, "INS12", "INS", 0, 2, 2}}},
        {"level segments as the subscriber's", "HL*4*3*23*1~",
         "HL*4*3*23*1~\nTRN*1*1*1~\nTRN*1*2*2~\nDTP*439*D8*20070301~\nDTP*439*D8*20070302~\nHI*BK:1*BF:2*BJ:3~",
         {{"Segment Repeat Count Exceeded: Accident Date", "DTP", "HL*4", 1, 2, 1}, {kInv, "HI3-1", "HI", 0, 0, 1}}},
    });
}

// A dependent must lead to a service provider, so its HL04 has to be "1". A level of the wrong
// kind below it is reported and passed over without stopping the walk to the next one.
TEST(Vld278REQ, DependentLevelCodes) {
    const std::vector<std::string> subscriber = {"HL*3*2*22*1", kSubscriber, kDMG};
    // Puts the levels behind the top levels and one complete subscriber, HL 3, so they start at HL
    // 4 with 3 as their parent. The copy keeps subscriber unchanged for the next call.
    auto with = [&](std::vector<std::string> levels) {
        std::vector<std::string> all = subscriber;
        all.insert(all.end(), levels.begin(), levels.end());
        return withTop(all);
    };
    expectFindings(with({"HL*4*3*23*1", kDependent, kDMG}),
                   {{"Missing Loop: Service Provider Level", "HL", "HL*4", 1, 2, 0}});
    // Wrong code first, missing loop second; the two are checked one after the other and neither
    // hides the other.
    expectFindings(with({"HL*4*3*23*0", kDependent, kDMG}),
                   {{kInv, "HL04", "HL*4", 0, 2, 1}, {"Missing Loop: Service Provider Level", "HL", "HL*4", 1, 2, 0}});
    // HL 5 holds a name without a DMG, yet no DMG rows are expected: an invalid level gets its one
    // finding and its content is not checked. HL 6 is the provider the dependent needs, so no loop
    // is missing.
    expectFindings(with({"HL*4*3*23*1", kDependent, kDMG, "HL*5*4*23*0", kDependent, "HL*6*4*19*1", kProvider,
                         "HL*7*6*SS*0", kUM}),
                   {{"Invalid Loop: Dependent Level", "HL", "HL*5", 1, 2, 0}});
}

// Here an identifier may be left out, and 34 in NM108 may stand without a number, but 24 still
// needs one. That finding comes once, not twice as for the UMO and the requester, so rows cannot
// be copied between those tests unchanged. A ninth REF is over the limit, and its text speaks of
// the requestor's ID although the row shows on the provider's name.
TEST(Vld278REQ, ServiceProviderFindings) {
    // The code lists differ from the requester's: CT is refused in REF01, and PRV01 must not be
    // RF, the very code the requester's PRV carries. A person needs a first name again, as at the
    // UMO level.
    runCases({
        {"MSG01 empty", "MSG*PLEASE REVIEW PROMPTLY", "MSG*", {{kReq, "MSG01", "MSG", 0, 2, 1}}},
        {"no MSG", "MSG*PLEASE REVIEW PROMPTLY~\n", "", {}},
        {"no identifier", "NM1*SJ*1*JONES*MARY****XX*1234567893", "NM1*SJ*1*JONES*MARY", {}},
        {"NM108 34 without a number", "NM1*SJ*1*JONES*MARY****XX*1234567893", "NM1*SJ*1*JONES*MARY****34", {}},
        {"EIN without a number", "NM1*SJ*1*JONES*MARY****XX*1234567893", "NM1*SJ*1*JONES*MARY****24",
         {{kReq, "NM109", "NM1*SJ", 0, 2, 1}}},
        {"EIN of ten", "NM1*SJ*1*JONES*MARY****XX*1234567893", "NM1*SJ*1*JONES*MARY****24*1234567890",
         {{"Employer's ID Nbr appears to be invalid", "NM109", "NM1*SJ", 0, 2, 3}}},
        {"NM108 PI", "NM1*SJ*1*JONES*MARY****XX", "NM1*SJ*1*JONES*MARY****PI", {{kInv, "NM108", "NM1*SJ", 0, 2, 1}}},
        {"person without first name", "NM1*SJ*1*JONES*MARY", "NM1*SJ*1*JONES*", {{kReq, "NM104", "NM1*SJ", 0, 2, 1}}},
        {"NM101 FA", "NM1*SJ*1", "NM1*FA*1", {}},
        {"NM101 1T", "NM1*SJ*1", "NM1*1T*1", {}},
        {"REF01 CT", "REF*1G*A12345", "REF*CT*A12345", {{kInv, "REF01", "REF*CT", 0, 2, 1}}},
        {"nine REF", "REF*1G*A12345~", times(9, "REF*1G*A12345~"),
         {{"Segment Repeat Count Exceeded: Requestor Supplemental ID", "REF", "NM1*SJ", 1, 2, 1}}},
        {"N3 without N301", "N3*200 OAK STREET", "N3*", {{kReq, "N3", "NM1*SJ", 0, 2, 1}}},
        {"two PER", "PER*IC*MARY JONES*TE*2065551313~", "PER*IC*MARY JONES*TE*2065551313~\nPER*IC*A*EM*A@B~",
         {{"Segment Repeat Count Exceeded: Service Provider Contact Info", "PER", "NM1*SJ", 1, 2, 1}}},
        {"PRV01 RF", "PRV*PE*ZZ*207Q00000X", "PRV*RF*ZZ*207Q00000X", {{kInv, "PRV01", "PRV*RF", 0, 2, 1}}},
        {"PRV03 empty", "PRV*PE*ZZ*207Q00000X", "PRV*PE*ZZ", {{kReq, "PRV03", "PRV*PE", 0, 2, 1}}},
        // The number of names is not looked at.
        {"second name", "PRV*PE*ZZ*207Q00000X~", "PRV*PE*ZZ*207Q00000X~\nNM1*FA*2*HOSPITAL~", {}},
    });
}

// A provider must lead to at least one service level. The bodies also mix wrong levels with right
// ones to show that the walk goes on past a finding.
TEST(Vld278REQ, ServiceProviderLevelCodes) {
    const std::vector<std::string> subscriber = {"HL*3*2*22*1", kSubscriber, kDMG};
    // Builds a body under HL 3 in the same way as the lambda of the dependent's test, here with
    // the provider as HL 4 directly below the subscriber and no dependent between them.
    auto with = [&](std::vector<std::string> levels) {
        std::vector<std::string> all = subscriber;
        all.insert(all.end(), levels.begin(), levels.end());
        return withTop(all);
    };
    expectFindings(with({"HL*4*3*19*1", kProvider}), {{"Missing Loop: Service Level", "HL", "HL*4", 1, 2, 0}});
    // HL 5 and HL 7 are reported and skipped, while HL 6 and HL 8 are walked. The bad UM01 sits in
    // the last level on purpose: its row proves that the two wrong levels did not end the loop
    // early.
    expectFindings(with({"HL*4*3*19*1", kProvider, "HL*5*4*22*0", "HL*6*4*SS*0", kUM, "HL*7*4*X*0",
                         "HL*8*4*SS*0", "UM*XX*I*1*11:B*****Y"}),
                   {{"Invalid Loop: Subscriber Level", "HL", "HL*5", 1, 2, 0},
                    {"Invalid Loop: ???X??? Level", "HL", "HL*7", 1, 2, 0},
                    {kInv, "UM1", "UM*XX", 0, 0, 1}});
    // Entity codes of the other provider name.
    expectFindings(with({"HL*4*3*19*1", "NM1*1P*2*CLINIC", "HL*5*4*SS*0", kUM}),
                   {{kInv, "NM101", "NM1*1P", 0, 2, 1}});
    // The mirror of the body above: SJ is refused on a requester just as 1P is on a service
    // provider, though both accept FA. The short identifier "1" draws nothing, so the value behind
    // XX is not what is tested.
    expectFindings({kBHT, "HL*1**20*1", kUMO, "HL*2*1*21*1", "NM1*SJ*2*CLINIC*****XX*1", "HL*3*2*22*1",
                    kSubscriber, kDMG, "HL*4*3*19*1", kProvider, "HL*5*4*SS*0", kUM},
                   {{kInv, "NM101", "NM1*SJ", 0, 2, 1}});
    // Without names a provider level raises nothing for them.
    expectFindings(with({"HL*4*3*19*1", "HL*5*4*SS*0", kUM}), {});
}

// Services are the lowest level, so HL04 must be "0" here, the reverse of the levels above. The
// fixture has two of them, HL 6 and HL 7, and the searched text picks one: "UM*HS*I*1*" fits the
// first, as the UM of the other has 56 in UM03. For dates the element findings come before the
// count findings, the other way round from TRN, and expected rows must keep that order.
TEST(Vld278REQ, ServiceLevelFindings) {
    // Sources are compared letter by letter and are not uniform: "UM1" beside "UM09", and "HI 1-3"
    // with a space where the patient's HI has "HI1-3". Date kind 472 takes a single day or a
    // range, while 096 refuses RD8 and still has its range checked, so it gets two rows. With
    // DTP02 empty, DTP03 is reported as required although it is filled. A code in the HI needs a
    // date format here; on the patient levels it may stand alone.
    runCases({
        {"HL04 1", "HL*6*5*SS*0", "HL*6*5*SS*1", {{kInv, "HL04", "HL*6", 0, 2, 1}}},
        {"HL04 empty", "HL*6*5*SS*0", "HL*6*5*SS", {{kReq, "HL04", "HL*6", 0, 2, 1}}},
        {"three TRN, all checked", "TRN*1*222333*9012345678~",
         "TRN*1*222333*9012345678~\nTRN*1*A*1~\nTRN*3*B*2~",
         {{"Segment Repeat Count Exceeded: Patient Event Tracking Number", "TRN", "HL*6", 1, 2, 1},
          {kInv, "TRN01", "TRN*3", 0, 2, 1}}},
        // The review information of a level without a UM shows on its HL.
        {"no UM", "UM*HS*I*1*11:B*****Y~\n", "",
         {{kReq, "UM1", "HL*6", 0, 2, 1}, {kReq, "UM2", "HL*6", 0, 2, 1}, {kReq, "UM09", "HL*6", 0, 2, 1}}},
        {"UM01 and UM02", "UM*HS*I*1", "UM*XX*Z*1", {{kInv, "UM1", "UM", 0, 0, 1}, {kInv, "UM2", "UM", 0, 0, 1}}},
        {"UM03 ZZ", "UM*HS*I*1*", "UM*HS*I*ZZ*", {{kInv, "UM3", "UM", 0, 0, 1}}},
        {"UM03 empty", "UM*HS*I*1*", "UM*HS*I**", {}},
        {"facility code without qualifier", "UM*HS*I*1*11:B", "UM*HS*I*1*11", {{kReq, "UM04-2", "UM", 0, 2, 1}}},
        {"qualifier without facility code", "UM*HS*I*1*11:B", "UM*HS*I*1*:B", {{kReq, "UM04-1", "UM", 0, 2, 1}}},
        {"UM04-2 C", "UM*HS*I*1*11:B", "UM*HS*I*1*11:C", {{kInv, "UM04-2", "UM", 0, 0, 1}}},
        {"only a state in UM05", "UM*HS*I*1*11:B*", "UM*HS*I*1*11:B*:::WA", {{kReq, "UM05-1", "UM", 0, 2, 1}}},
        {"UM05 codes", "UM*HS*I*1*11:B*", "UM*HS*I*1*11:B*XX:AA:EM",
         {{kInv, "UM05-1", "UM", 0, 0, 1}, {kInv, "UM05-2", "UM", 0, 0, 1}, {kInv, "UM05-3", "UM", 0, 0, 1}}},
        {"UM05 of six", "UM*HS*I*1*11:B*", "UM*HS*I*1*11:B*AA:AP:AP:WA:US:X",
         {{"Element Count Exceeded: Related Causes Information", "UM05", "UM", 0, 2, 1}}},
        {"UM06 to UM10", "UM*HS*I*1*11:B*****Y", "UM*HS*I*1*11:B**X*Z*9*Z*9",
         {{kInv, "UM06", "UM", 0, 0, 1},
          {kInv, "UM07", "UM", 0, 0, 1},
          {kInv, "UM08", "UM", 0, 0, 1},
          {kInv, "UM09", "UM", 0, 0, 1},
          {kInv, "UM10", "UM", 0, 0, 1}}},
        {"UM09 empty", "UM*HS*I*1*11:B*****Y", "UM*HS*I*1*11:B", {{kReq, "UM09", "UM", 0, 2, 1}}},
        {"REF01 XX", "REF*BB*AUTH12345", "REF*XX*AUTH12345", {{kInv, "REF01", "REF*XX", 0, 0, 1}}},
        {"REF01 empty", "REF*BB*AUTH12345", "REF**AUTH12345", {}},
        {"REF02 empty, REF03 used", "REF*BB*AUTH12345", "REF*BB**X",
         {{kReq, "REF02", "REF*BB", 0, 2, 1}, {kNotUsed, "REF03", "REF*BB", 0, 2, 2}}},
        {"no REF", "REF*BB*AUTH12345~\n", "", {}},
        {"two service dates", "DTP*472*D8*20070402~", "DTP*472*D8*20070402~\nDTP*472*D8*20070403~",
         {{"Segment Repeat Count Exceeded: Service Date", "DTP", "HL*7", 1, 2, 1}}},
        {"two admission and two surgery dates", "DTP*472*D8*20070402~",
         "DTP*456*D8*20070402~\nDTP*435*D8*20070402~\nDTP*456*XX*1~\nDTP*435*D8*20070403~",
         {{kInv, "DTP02", "DTP*456*XX", 0, 0, 1},
          {kInv, "DTP03", "DTP*456*XX", 0, 0, 1},
          {"Segment Repeat Count Exceeded: Admission Date", "DTP", "HL*7", 1, 2, 1},
          {"Segment Repeat Count Exceeded: Surgery Date", "DTP", "HL*7", 1, 2, 1}}},
        {"discharge range", "DTP*472*D8*20070402", "DTP*096*RD8*20070401-20070230",
         {{kInv, "DTP02", "DTP*096", 0, 0, 1}, {kBadDate, "DTP03", "DTP*096", 0, 0, 1}}},
        {"DTP02 empty", "DTP*472*D8*20070402", "DTP*472**20070402",
         {{kReq, "DTP02", "DTP*472", 0, 0, 1}, {kReq, "DTP03", "DTP*472", 0, 0, 1}}},
        {"range with a bad first date", "DTP*472*RD8*20070401-20070430", "DTP*472*RD8*20070230-2007",
         {{kBadDate, "DTP03", "DTP*472", 0, 0, 1}}},
        {"range with a bad second date", "DTP*472*RD8*20070401-20070430", "DTP*472*RD8*20070401-20070231",
         {{kBadDate, "DTP03", "DTP*472", 0, 0, 1}}},
        {"date of zeros", "DTP*472*D8*20070402", "DTP*472*D8*00000000",
         {{kBadDate, "DTP03", "DTP*472", 0, 0, 1}}},
        {"date with letters", "DTP*472*D8*20070402", "DTP*472*D8*2007040A",
         {{kBadDate, "DTP03", "DTP*472", 0, 0, 1}}},
        {"date past 32 bits", "DTP*472*D8*20070402", "DTP*472*D8*99999999999",
         {{kBadDate, "DTP03", "DTP*472", 0, 0, 1}}},
        {"another kind of date", "DTP*472*D8*20070402", "DTP*999*D8*20070402", {}},
        {"HI without a date format", "HI*BO:99213:D8:20070401", "HI*BO:99213", {{kReq, "HI 1-3", "HI", 0, 2, 1}}},
        {"HI date 30 February", "HI*BO:99213:D8:20070401", "HI*BO:99213:D8:20070230",
         {{kBadDate, "HI 1-4", "HI", 0, 2, 1}}},
        {"HI range", "HI*BO:99213:D8:20070401", "HI*BO:99213:RD8:20070401-20070431",
         {{kBadDate, "HI 1-4", "HI", 0, 0, 1}}},
        {"HI second code", "HI*BO:99213:D8:20070401", "HI*BO:99213:D8:20070401*XX::DB",
         {{kInv, "HI 2-1", "HI", 0, 2, 1}, {kReq, "HI 2-2", "HI", 0, 2, 1}, {kInv, "HI 2-3", "HI", 0, 2, 1}}},
        {"HSD01 without HSD02", "HSD*VS*12*WK*3*34*1", "HSD*VS", {{kReq, "HSD02", "HSD", 0, 2, 1}}},
        {"HSD02 without HSD01", "HSD*VS*12*WK*3*34*1", "HSD**12", {{kReq, "HSD01", "HSD", 0, 2, 1}}},
        {"HSD codes", "HSD*VS*12*WK*3*34*1", "HSD*XX*12*YR*3*99*1*Z*Z",
         {{kInv, "HSD01", "HSD", 0, 0, 1},
          {kInv, "HSD03", "HSD", 0, 0, 1},
          {kInv, "HSD05", "HSD", 0, 0, 1},
          {kInv, "HSD07", "HSD", 0, 0, 1},
          {kInv, "HSD08", "HSD", 0, 0, 1}}},
    });
}

// Six CRC pass and a seventh is counted and still checked. In the CR1, either a distance in CR106
// or both addresses must be given: "CR1*LB*140*I*A*DH" has neither and is reported for CR107 and
// CR108. A distance in turn calls for CR103 to CR105. An X in CR103 needs the purpose in CR109,
// while a T does not.
TEST(Vld278REQ, ServiceConditionFindings) {
    // The CR2 cases swap the fixture's CR1 for a CR2. What CR2 needs depends on other values: MO
    // in CR205 calls for a count in CR207 and WK does not, and CR209 is required under a UM01 of
    // HS but not of AR. That is why the admission case replaces the whole run from UM to CR1 in
    // one piece. At this level PWK05 takes any code, such as XX, which the subscriber's PWK
    // refuses.
    runCases({
        {"six CRC", "CRC*07*Y*01~", times(6, "CRC*07*Y*01~"), {}},
        {"seven CRC, all checked", "CRC*07*Y*01~", times(6, "CRC*07*Y*01~") + "CRC*09*X~",
         {{"Segment Repeat Count Exceeded: Patient Condition Info", "CRC", "HL*7", 1, 2, 1},
          {kInv, "CRC01", "CRC*09", 0, 2, 1},
          {kInv, "CRC02", "CRC*09", 0, 2, 1}}},
        {"CRC02 empty", "CRC*07*Y*01", "CRC*07", {{kReq, "CRC02", "CRC*07", 0, 2, 1}}},
        {"condition codes outside the list", "CRC*07*Y*01", "CRC*07*Y*ZZ", {}},
        {"CL104 0", "CRC*07*Y*01~", "CRC*07*Y*01~\nCL1****0~", {{kInv, "CL104", "CL1", 0, 0, 1}}},
        {"CL104 9", "CRC*07*Y*01~", "CRC*07*Y*01~\nCL1****9~", {}},
        {"CR1 without addresses", "CR1*LB*140*I*A*DH*12", "CR1*LB*140*I*A*DH",
         {{kReq, "CR107", "CR1", 0, 2, 1}, {kReq, "CR108", "CR1", 0, 2, 1}}},
        {"CR1 weight without unit", "CR1*LB*140", "CR1**140", {{kReq, "CR101", "CR1", 0, 2, 1}}},
        {"CR1 neither weight nor unit", "CR1*LB*140", "CR1**", {}},
        {"CR1 codes", "CR1*LB*140*I*A*DH*12", "CR1*KK*140*Z*Z*MI*12",
         {{kInv, "CR101", "CR1", 0, 2, 1},
          {kInv, "CR103", "CR1", 0, 2, 1},
          {kInv, "CR104", "CR1", 0, 2, 1},
          {kInv, "CR105", "CR1", 0, 2, 1}}},
        {"CR1 distance without unit", "CR1*LB*140*I*A*DH*12", "CR1*LB*140****12",
         {{kReq, "CR103", "CR1", 0, 2, 1}, {kReq, "CR104", "CR1", 0, 2, 1}, {kReq, "CR105", "CR1", 0, 2, 1}}},
        {"CR1 purpose of a round trip", "CR1*LB*140*I*A*DH*12", "CR1*LB*140*X*A*DH*12",
         {{kReq, "CR109", "CR1", 0, 2, 1}}},
        {"CR1 transfer without purpose", "CR1*LB*140*I*A*DH*12", "CR1*LB*140*T*A*DH*12", {}},
        {"CR2 clean", "CR1*LB*140*I*A*DH*12~", "CR2*1*2*C1*C2*MO*1*1*A*Y***Y~", {}},
        {"CR2 codes", "CR1*LB*140*I*A*DH*12~", "CR2*1**X1*X2*XX*1**Z*Z***Z~",
         {{kReq, "CR202", "CR2", 0, 2, 1},
          {kInv, "CR203", "CR2", 0, 0, 1},
          {kInv, "CR204", "CR2", 0, 0, 1},
          {kInv, "CR205", "CR2", 0, 0, 1},
          {kInv, "CR208", "CR2", 0, 0, 1},
          {kInv, "CR209", "CR2", 0, 0, 1},
          {kInv, "CR212", "CR2", 0, 0, 1}}},
        {"CR2 months without count", "CR1*LB*140*I*A*DH*12~", "CR2*1*2*C1*C2*MO*1**A*Y***Y~",
         {{kReq, "CR207", "CR2", 0, 2, 1}}},
        {"CR2 weeks without count", "CR1*LB*140*I*A*DH*12~", "CR2*1*2*C1*C2*WK*1**A*Y***Y~", {}},
        {"CR2 of a health services review", "CR1*LB*140*I*A*DH*12~", "CR2*1*2*C1*C2*MO*1*1*A****~",
         {{kReq, "CR209", "CR2", 0, 2, 1}, {kReq, "CR212", "CR2", 0, 2, 1}}},
        {"CR2 of an admission review", "UM*HS*I*56*41:B**U***Y~\nDTP*472*D8*20070402~\nCRC*07*Y*01~\nCR1*LB*140*I*A*DH*12~",
         "UM*AR*I*56*41:B**U***Y~\nDTP*472*D8*20070402~\nCRC*07*Y*01~\nCR2*1*2*C1*C2*MO*1*1*A****Y~", {}},
        {"eleven PWK", "PWK*77*VO~", times(11, "PWK*77*VO~"),
         {{"Segment Repeat Count Exceeded: Additional Service Info", "PWK", "HL*6", 1, 2, 1}}},
        {"PWK02 empty", "PWK*77*VO", "PWK*77", {{kReq, "PWK02", "PWK*77", 0, 2, 1}, {kReq, "PWK05", "PWK*77", 0, 2, 1}}},
        {"PWK fax", "PWK*77*VO", "PWK*77*FX", {{kReq, "PWK05", "PWK*77", 0, 2, 1}, {kReq, "PWK06", "PWK*77", 0, 2, 1}}},
        {"PWK05 of any code", "PWK*77*VO", "PWK*77*VO***XX", {}},
        {"MSG01 empty", "MSG*FOLLOW-UP VISITS", "MSG*", {{kReq, "MSG01", "MSG", 0, 2, 1}}},
    });
}

// In "CR5***A*******56**E*1****A*A" the stars place A in CR503, 56 in CR510, E in CR512, 1 in
// CR513 and A in CR517 and CR518; eight stars after the first A move the reading to CR511. A flow
// rate in CR516 is needed for portable equipment, given as D in CR503 or E in CR518, and the
// stationary codes A, B and C do without it.
TEST(Vld278REQ, OxygenAndHomeHealthFindings) {
    // One text for two rules, told apart by the source. "CR510/CR511" means that neither reading
    // is given. "CR513/CR514/CR515" means that a borderline reading has no finding beside it: a
    // blood gas above 55 and below 60, or a saturation just above 88. The limits themselves pass.
    // Decimals matter: 55.5 cut to 55, 59.9 rounded to 60 or 88.5 cut to 88 would wrongly pass.
    const char* kAtLeastOne = "Required Field Missing: At least one is required";
    // In the CR6, elements 609 to 611 and 615 to 617 stand or fall together. A diagnosis date
    // alone asks for CR610 and CR611 as required; in the period group the empty partners are
    // reported as invalid instead. With HC in CR610 the code's length is checked, so "9921" fails,
    // but with the unknown XX just the qualifier is reported. CR609 is held to real days: 29
    // February passes for 2004 and fails for 2003.
    runCases({
        {"CR501 and CR502 used", "CR5***A*******56**E*1****A*A~", "CR5*X*Y*A*******56**E*1****A*A~", {{kNotUsed, "CR501", "CR5", 0, 2, 2}, {kNotUsed, "CR502", "CR5", 0, 2, 1}}},
        {"CR503 without CR518", "CR5***A*******56**E*1****A*A~", "CR5***A*******56**E*1****A*~", {{kReq, "CR518", "CR5", 0, 2, 2}}},
        {"neither CR503 nor CR518", "CR5***A*******56**E*1****A*A~", "CR5**********56**E*1****A*~", {{"Either CR503 or CR518 is Required", "CR503/CR518", "CR5", 0, 2, 1}, {kReq, "CR518", "CR5", 0, 2, 2}}},
        {"equipment codes", "CR5***A*******56**E*1****A*A~", "CR5***Z*Z******56**E*1****A*Z~", {{kInv, "CR503", "CR5", 0, 2, 2}, {kInv, "CR504", "CR5", 0, 2, 2}, {kInv, "CR518", "CR5", 0, 2, 2}}},
        {"no readings", "CR5***A*******56**E*1****A*A~", "CR5***A*********E*****A*A~", {{kAtLeastOne, "CR510/CR511", "CR5", 0, 2, 1}}},
        {"no readings, findings given", "CR5***A*******56**E*1****A*A~", "CR5***A*********E*1****A*A~", {{kAtLeastOne, "CR510/CR511", "CR5", 0, 2, 1}}},
        {"blood gas 56 without findings", "CR5***A*******56**E*1****A*A~", "CR5***A*******56**E*****A*A~", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"blood gas 55", "CR5***A*******56**E*1****A*A~", "CR5***A*******55**E*****A*A~", {}},
        {"blood gas 60", "CR5***A*******56**E*1****A*A~", "CR5***A*******60**E*****A*A~", {}},
        {"blood gas 55.5", "CR5***A*******56**E*1****A*A~", "CR5***A*******55.5**E*****A*A~", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"blood gas 59.9", "CR5***A*******56**E*1****A*A~", "CR5***A*******59.9**E*****A*A~", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"saturation 89", "CR5***A*******56**E*1****A*A~", "CR5***A********89*E*****A*A~", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"saturation 88", "CR5***A*******56**E*1****A*A~", "CR5***A********88*E*****A*A~", {}},
        {"saturation 88.5", "CR5***A*******56**E*1****A*A~", "CR5***A********88.5*E*****A*A~", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"test codes", "CR5***A*******56**E*1****A*A~", "CR5***A*******56**Z*4*5*6**Z*A~", {{kInv, "CR512", "CR5", 0, 0, 1}, {kInv, "CR513", "CR5", 0, 0, 1}, {kInv, "CR514", "CR5", 0, 0, 1}, {kInv, "CR515", "CR5", 0, 0, 1}, {kInv, "CR517", "CR5", 0, 0, 1}}},
        {"CR512 and CR517 empty", "CR5***A*******56**E*1****A*A~", "CR5***A*******56***1*****A~", {{kReq, "CR512", "CR5", 0, 2, 1}, {kReq, "CR517", "CR5", 0, 2, 1}}},
        {"portable without flow rate", "CR5***A*******56**E*1****A*A~", "CR5***D*******56**E*1****A*A~", {{kReq, "CR516", "CR5", 0, 2, 1}}},
        {"portable in CR518 without flow rate", "CR5***A*******56**E*1****A*A~", "CR5***A*******56**E*1****A*E~", {{kReq, "CR516", "CR5", 0, 2, 1}}},
        {"stationary without flow rate", "CR5***A*******56**E*1****A*A~", "CR5***A*B******56**E*1****A*C~", {}},
        {"CR601 and CR602 empty", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6***RD8*20070401-20070430**Y*N*I~", {{kReq, "CR601", "CR6", 0, 0, 1}, {kReq, "CR602", "CR6", 0, 0, 1}}},
        {"CR601 9", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*9*20070301*RD8*20070401-20070430**Y*N*I~", {{kInv, "CR601", "CR6", 0, 0, 1}}},
        {"CR602 not a number", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*2007031A*RD8*20070401-20070430**Y*N*I~", {{kBadDate, "CR602", "CR6", 0, 0, 1}}},
        {"CR603 D8", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*D8*20070401-20070430**Y*N*I~", {{kInv, "CR603", "CR6", 0, 0, 1}}},
        {"CR604 empty", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8***Y*N*I~", {{kBadDate, "CR604", "CR6", 0, 0, 1}}},
        {"CR604 first date 30 February", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070230-20070430**Y*N*I~", {{kBadDate, "CR604", "CR6", 0, 0, 1}}},
        {"CR604 second date in month 13", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20071301**Y*N*I~", {{kBadDate, "CR604", "CR6", 0, 0, 1}}},
        {"CR605 used", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430*X*Y*N*I~", {{kNotUsed, "CR605", "CR6", 0, 2, 2}}},
        {"CR606 to CR608 empty", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430~", {{kReq, "CR606", "CR6", 0, 2, 2}, {kReq, "CR607", "CR6", 0, 2, 2}, {kReq, "CR608", "CR6", 0, 2, 2}}},
        {"CR606 to CR608 codes", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**X*X*X~", {{kInv, "CR606", "CR6", 0, 2, 2}, {kInv, "CR607", "CR6", 0, 2, 2}, {kInv, "CR608", "CR6", 0, 2, 2}}},
        {"diagnosis 29 February 2004", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*20040229*ID*7840~", {}},
        {"diagnosis 29 February 2003", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*20030229*ID*7840~", {{kBadDate, "CR609", "CR6", 0, 2, 2}}},
        {"HCPCS of four", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*20070301*HC*9921~", {{"Code length not valid for CPT and/or HCPCS code.", "CR611", "CR6", 0, 3, 0}}},
        {"CR610 XX", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*20070301*XX*9921~", {{kInv, "CR610", "CR6", 0, 2, 2}}},
        {"diagnosis date alone", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*20070301~", {{kReq, "CR610", "CR6", 0, 2, 1}, {kReq, "CR611", "CR6", 0, 2, 1}}},
        {"diagnosis code alone", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I***7840~", {{kReq, "CR609", "CR6", 0, 2, 1}, {kReq, "CR610", "CR6", 0, 2, 1}}},
        {"dates 612 to 614", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I****20070230*2007*20070301~", {{kBadDate, "CR612", "CR6", 0, 2, 2}, {kBadDate, "CR613", "CR6", 0, 2, 2}}},
        {"period without qualifier and code", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I********20070401-20070430~", {{kInv, "CR615", "CR6", 0, 0, 1}, {kInv, "CR617", "CR6", 0, 0, 1}}},
        {"period group", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*******D8*20070401-20070431*Z~", {{kInv, "CR615", "CR6", 0, 2, 2}, {kBadDate, "CR616", "CR6", 0, 0, 1}, {kInv, "CR617", "CR6", 0, 0, 1}}},
        {"period group clean", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*******RD8*20070401-20070430*A~", {}},
        {"code alone", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I~", "CR6*4*20070301*RD8*20070401-20070430**Y*N*I*********A~", {{kInv, "CR615", "CR6", 0, 0, 1}, {kInv, "CR616", "CR6", 0, 0, 1}}},
        {"no CR5 or CR6", "CR5***A*******56**E*1****A*A~\nCR6*4*20070301*RD8*20070401-20070430**Y*N*I~\n", "", {}},
    });
}

}  // namespace
}  // namespace velmora
