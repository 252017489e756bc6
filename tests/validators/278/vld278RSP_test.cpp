// The services review response validator: the clean interchange gives no
// finding, and each one-segment change of it gives exactly its findings,
// in the order they are raised, on the segment that carries them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../276_277/claim_status_harness.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "segments/envelope/trailers.h"
#include "support/parse.h"
#include "validators/278/vld278RSP.h"

namespace velmora {
namespace {

namespace harness = test::claim;

using harness::Case;
using harness::Found;

// The fixture is read from disk on the first call and kept for the whole run. Callers share one
// const string, so a case works on a changed copy and cannot disturb the next one.
const std::string& response() {
    static const std::string text = test::readBytes(test::fixture("review_response_278.x12"));
    return text;
}

// These constants serve twice: as the text a case looks for in the fixture and as the carrier text
// it expects beside a finding. They must therefore match the fixture's segments character for
// character, and a change in the fixture has to be made here too.
constexpr const char* ST = "ST*278*0001";
// The 21 is the number of segments in the clean set, ST and SE included. Cases that add levels put
// them in front of this segment.
constexpr const char* SE = "SE*21*0001";
constexpr const char* BHT = "BHT*0078*11*RSP0001*20261212*1200*18";
// The five levels form one chain, as each HL02 names the level before it: 20 (UMO), 21
// (requester), 22 (subscriber), 19 (service provider) and SS (service). HL04 is 1 where a level
// has children and 0 on the last. Levels added by later tests continue with number 6 and choose
// their parent through HL02.
constexpr const char* HL1 = "HL*1**20*1";
constexpr const char* HL2 = "HL*2*1*21*1";
constexpr const char* HL3 = "HL*3*2*22*1";
constexpr const char* HL4 = "HL*4*3*19*1";
constexpr const char* HL5 = "HL*5*4*SS*0";
constexpr const char* UMO = "NM1*X3*2*HEALTH PLAN*****PI*12345";
constexpr const char* UMO_PER = "PER*IC*REVIEW DESK*TE*8005551212";
constexpr const char* REQUESTER = "NM1*1P*1*WELBY*MARCUS****XX*1234567893";
// This is the trace of the subscriber level. The service level has a trace of its own with
// SERVICE001 in it, which the service cases write out in place, so the two are told apart by their
// second element.
constexpr const char* TRN = "TRN*2*PATIENT001*9876543210";
constexpr const char* EVENT = "DTP*431*D8*20261201";
constexpr const char* HI = "HI*BF:7231";
constexpr const char* SUBSCRIBER = "NM1*IL*1*DOE*JOHN****MI*12345678901";
constexpr const char* PROVIDER = "NM1*SJ*1*KILDARE*JAMES****XX*1234567893";

// The texts are compared whole with the finding's description, so a changed wording in the
// validator fails the cases that expect it. Texts needed in a few places are written out in the
// cases themselves.
const char* const kRequired = "Required Field Missing";
const char* const kInvalid = "Invalid Value";
const char* const kNotUsed = "Field Not Used";
// The date segments DTP, DMG and CR6 and the dates within HI report this text, while a bad BHT04
// is reported as "Invalid Date Format". The two are not interchangeable in the expected lists.
const char* const kBadDate = "Invalid Date Value";

// A segment added after another, as a mutation: `at` becomes `at` + `added`.
Case after(std::string name, const std::string& at, const std::string& added, std::vector<Found> expected) {
    // The added text carries no closing "~", because the one that followed the old segment now
    // closes the new one. With HL1 and "AAA*N**" the replacement is "HL*1**20*1~\nAAA*N**", and
    // the fixture's own "~" comes next. Several segments can be added at once if they are joined
    // by "~\n".
    return {std::move(name), at, at + "~\n" + added, std::move(expected)};
}

// The clean response parsed, changed in memory (where a changed text would
// change how the parser builds the tree), and validated.
std::vector<Found> changed(const std::function<void(segST&)>& change, const std::string& text = response()) {
    // The parsed interchange owns the set, and st is a reference into it, so parsed has to stay in
    // scope until the validation below is over.
    auto parsed = test::parseText(text, 1, 0);
    segST& st = test::firstSet(*parsed);
    change(st);
    // A change can take a level away together with its segments. Without the new count such a case
    // would raise the SE01 count finding besides the one it is about.
    st.SegmentSE->SE01 = std::to_string(st.fncRecordCount());  // counted again, as a changed text is
    vld278RSP v;
    v.TransactionSet(st);
    std::vector<Found> found;
    // The handler is set before fncValidate runs, since findings arrive through it one by one
    // during the walk. Their order in the list is the order in which they are raised, and the
    // comparisons depend on that.
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
        // A finding is flattened into text for comparison. The third field joins level, type and
        // severity, so "0/2/1" stands for ErrLevel 0, ErrType 2 and ErrSeverity 1.
        Found f{e->ErrDescription, e->ErrSource,
                std::to_string(e->ErrLevel) + "/" + std::to_string(e->ErrType) + "/" + std::to_string(e->ErrSeverity),
                ""};
        // The carriers are looked up while the handler runs, so a finding must already hang on its
        // segment when it is raised. One found on two segments is written with " + " between them,
        // as in the ST02 case.
        harness::carriers(st, e.get(), f.on);
        found.push_back(f);
    };
    v.fncValidate();
    return found;
}

// A level is found by its segment text as parsed, such as "HL*3*2*22*1". The returned reference
// points into the tree, so what a test assigns through it is what the validator later reads.
segHL& level(segST& st, const char* text) {
    segHL* hl = harness::findLevel(st, text);
    EXPECT_NE(hl, nullptr) << text;
    return *hl;
}

// This is the base of the other tests: because the unchanged fixture raises nothing, whatever a
// mutated copy raises comes from its mutation. If this test fails, look here first before reading
// the other failures.
TEST(Vld278RSP, CleanResponseGivesNoFinding) {
    auto r = harness::runValidator<vld278RSP>(response());
    EXPECT_TRUE(r.found.empty()) << ::testing::PrintToString(r.found);
    EXPECT_TRUE(r.answer);
}

// Each row gives a name, the text to replace, its replacement and the findings expected in order.
// The codes differ by element even for the same text: a wrong BHT01 is 0/0/1 and a wrong BHT06 is
// 0/2/2. An empty BHT06 raises nothing, but a value off its list does, so the element is optional
// and still checked.
TEST(Vld278RSP, HeaderFindings) {
    harness::expectCases<vld278RSP>(
        response(),
        {
            // one finding shown under the ST and the SE, raised for each
            {"ST02 differs from SE02", ST, "ST*278*0002",
             {{"Control Numbers Don't Match", "SE02", "0/1/0", "ST*278*0002 + SE*21*0001"},
              {"Control Numbers Don't Match", "SE02", "0/1/0", "ST*278*0002 + SE*21*0001"}}},
            {"BHT01 wrong", BHT, "BHT*0019*11*RSP0001*20261212*1200*18",
             {{kInvalid, "BHT01", "0/0/1", "BHT*0019*11*RSP0001*20261212*1200*18"}}},
            {"BHT03 empty", BHT, "BHT*0078*11**20261212*1200*18",
             {{kRequired, "BHT03", "0/2/2", "BHT*0078*11**20261212*1200*18"}}},
            {"BHT04 30 February", BHT, "BHT*0078*11*RSP0001*20260230*1200*18",
             {{"Invalid Date Format", "BHT04", "0/2/2", "BHT*0078*11*RSP0001*20260230*1200*18"}}},
            {"BHT05 minute 60", BHT, "BHT*0078*11*RSP0001*20261212*1260*18",
             {{"Invalid Time Format", "BHT05", "0/2/2", "BHT*0078*11*RSP0001*20261212*1260*18"}}},
            {"BHT05 five digits", BHT, "BHT*0078*11*RSP0001*20261212*12001*18",
             {{"Invalid Time Format", "BHT05", "0/2/2", "BHT*0078*11*RSP0001*20261212*12001*18"}}},
            {"BHT06 empty", BHT, "BHT*0078*11*RSP0001*20261212*1200", {}},
            {"BHT06 RU", BHT, "BHT*0078*11*RSP0001*20261212*1200*RU",
             {{kInvalid, "BHT06", "0/2/2", "BHT*0078*11*RSP0001*20261212*1200*RU"}}},
        });
}

// A date the reader cannot take as a number still gets the date finding,
// and validation goes on to the levels.
TEST(Vld278RSP, UnreadableBHTDateIsADateFinding) {
    // The four values fail in different ways: a letter in the last place, eleven digits (more than
    // a 32-bit integer holds), dashes between the parts, and a number with too few digits for a
    // full date. One finding and nothing else is expected for each of them.
    for (const char* date : {"2026121A", "99999999999", "2026-12-12", "1999"}) {
        SCOPED_TRACE(date);
        // The changed segment is built once and used both as the replacement and as the expected
        // carrier, because the finding must show under the text that was actually read.
        const std::string bht = std::string("BHT*0078*11*RSP0001*") + date + "*1200*18";
        auto r = harness::runValidator<vld278RSP>(harness::mutated(response(), BHT, bht));
        EXPECT_EQ(r.found, (std::vector<Found>{{"Invalid Date Format", "BHT04", "0/2/2", bht}}));
    }
}

// With the segment gone there is no BHT to hold the findings, so they fall on the ST. The missing
// segment comes first with 2/2/0, then BHT01 to BHT05 are reported as empty one after another.
// BHT06 is not among them, in line with the header case where it may be empty.
TEST(Vld278RSP, MissingBHTShowsOnTheST) {
    auto r = harness::runValidator<vld278RSP>(harness::mutated(response(), BHT, ""));
    const std::string st = ST;
    EXPECT_EQ(r.found, (std::vector<Found>{{"Required Segment Missing", "BHT", "2/2/0", st},
                                           {kRequired, "BHT01", "0/2/1", st},
                                           {kRequired, "BHT02", "0/2/1", st},
                                           {kRequired, "BHT03", "0/2/2", st},
                                           {kRequired, "BHT04", "0/2/1", st},
                                           {kRequired, "BHT05", "0/2/1", st}}));
    EXPECT_FALSE(r.answer);
}

TEST(Vld278RSP, SegmentCountAndMissingTrailer) {
    // The false keeps the wrong number in the SE; with the trailer count renewed, as for other
    // changed texts, the finding under test would vanish. The message names the count the
    // validator made, 21, and not the 20 found in SE01.
    auto wrong = harness::runValidator<vld278RSP>(harness::mutated(response(), SE, "SE*20*0001", false));
    EXPECT_EQ(wrong.found, (std::vector<Found>{{"Incorrect Segment Count:  Count=21", "SE01", "0/1/0", "SE*20*0001"}}));

    std::string text = response();
    // The length covers the line break before the segment (1), the ten characters of SE*21*0001
    // and its closing "~" (1), twelve in all. The line break after it stays, so the next segment
    // still begins on its own line.
    text.erase(text.find("\nSE*"), std::string("\n") .size() + std::string(SE).size() + 1);
    auto noSE = harness::runValidator<vld278RSP>(text);
    // An assertion that ends the test is needed here, because front() on an empty vector is
    // undefined. The first finding alone is compared; what may follow it is left open.
    ASSERT_FALSE(noSE.found.empty());
    EXPECT_EQ(noSE.found.front(), (Found{"Error In TranSet", "H_TS", "1/-1/0", ST}));
}

// AAA appears in two places with different rules. Directly under the level, "AAA*N**" lacks both
// AAA03 and AAA04 and gives two findings. Under the UMO name, "AAA*Y***N" has no reject reason and
// passes, although codes off the lists are still reported there. A repeated segment is reported on
// its parent: two names on HL1, two contacts on the NM1.
TEST(Vld278RSP, UMOLevelAndName) {
    // The employer ID cases belong together. With NM108 24, the ID 1234 is too short, 12-3456789
    // passes with its dash, and a qualifier without any ID gives a missing NM109 rather than an
    // invalid one. When both elements are absent, both are reported. In the contact, EX is
    // accepted as the second number's qualifier but not as the first.
    harness::expectCases<vld278RSP>(
        response(),
        {
            // a parent that is not there leaves the level at the top
            {"HL02 given", HL1, "HL*1*9*20*1", {{kNotUsed, "HL02", "0/2/2", "HL*1*9*20*1"}}},
            after("level AAA without reject reason", HL1, "AAA*N**", 
                  {{kRequired, "AAA03", "0/2/1", "AAA*N**"}, {kRequired, "AAA04", "0/2/1", "AAA*N**"}}),
            after("level AAA off its lists", HL1, "AAA*X**80*R",
                  {{kInvalid, "AAA01", "0/2/1", "AAA*X**80*R"},
                   {kInvalid, "AAA03", "0/2/1", "AAA*X**80*R"},
                   {kInvalid, "AAA04", "0/2/1", "AAA*X**80*R"}}),
            after("two UMO names", UMO, "NM1*X3*2*OTHER PLAN*****PI*67890",
                  {{"Segment Repeat Count Exceeded: UMO Name", "NM1", "1/2/1", HL1}}),
            {"person without first name", UMO, "NM1*X3*1*PLAN*****PI*12345",
             {{kRequired, "NM104", "0/2/1", "NM1*X3*1*PLAN*****PI*12345"}}},
            {"NM106 given", UMO, "NM1*X3*2*HEALTH PLAN***DR**PI*12345",
             {{kNotUsed, "NM106", "0/2/2", "NM1*X3*2*HEALTH PLAN***DR**PI*12345"}}},
            {"short employer ID", UMO, "NM1*X3*2*HEALTH PLAN*****24*1234",
             {{"Employer's ID Nbr appears to be invalid", "NM109", "0/2/3", "NM1*X3*2*HEALTH PLAN*****24*1234"}}},
            {"employer ID with dash", UMO, "NM1*X3*2*HEALTH PLAN*****24*12-3456789", {}},
            {"no identifier", UMO, "NM1*X3*2*HEALTH PLAN",
             {{kRequired, "NM108", "0/2/1", "NM1*X3*2*HEALTH PLAN"},
              {kRequired, "NM109", "0/2/1", "NM1*X3*2*HEALTH PLAN"}}},
            {"employer qualifier without ID", UMO, "NM1*X3*2*HEALTH PLAN*****24",
             {{kRequired, "NM109", "0/2/1", "NM1*X3*2*HEALTH PLAN*****24"}}},
            {"qualifier off the list", UMO, "NM1*X3*2*HEALTH PLAN*****FI*12345",
             {{kInvalid, "NM108", "0/2/1", "NM1*X3*2*HEALTH PLAN*****FI*12345"}}},
            after("two contacts", UMO_PER, "PER*IC*DESK*TE*8005551313",
                  {{"Segment Repeat Count Exceeded: Requester Contact Info", "PER", "1/2/1", UMO}}),
            {"contact with extension second", UMO_PER, "PER*IC*REVIEW DESK*TE*8005551212*EX*12", {}},
            {"contact with extension first", UMO_PER, "PER*IC*REVIEW DESK*EX*8005551212",
             {{kInvalid, "PER03", "0/0/1", "PER*IC*REVIEW DESK*EX*8005551212"}}},
            {"contact without number", UMO_PER, "PER*IC*REVIEW DESK*TE",
             {{kRequired, "PER04", "0/2/2", "PER*IC*REVIEW DESK*TE"}}},
            {"contact of another function", UMO_PER, "PER*BL*REVIEW DESK*TE*8005551212",
             {{kInvalid, "PER01", "0/0/1", "PER*BL*REVIEW DESK*TE*8005551212"}}},
            after("name AAA without reject reason", UMO_PER, "AAA*Y***N", {}),
            after("name AAA off its lists", UMO_PER, "AAA*Y**15*C",
                  {{kInvalid, "AAA03", "0/2/1", "AAA*Y**15*C"}, {kInvalid, "AAA04", "0/2/1", "AAA*Y**15*C"}}),
        });
}

// HL04 decides where the parser puts the next levels, so it is changed
// after parsing.
TEST(Vld278RSP, LevelCodesChangedAfterParsing) {
    struct Row {
        const char* name;
        const char* hl;
        // A pointer to member lets one loop set HL02, HL03 or HL04, whichever the row names,
        // without a separate lambda for each row.
        ElementText segHL::*element;
        const char* value;
        std::vector<Found> expected;
    };
    const std::vector<Row> rows = {
        {"UMO level of the information receiver", HL1, &segHL::HL03, "21",
         {{"Invalid Value: HL Link Not Found", "HL03", "0/0/0", HL1}}},
        {"UMO HL04 zero", HL1, &segHL::HL04, "0", {{kInvalid, "HL04", "0/0/0", HL1}}},
        {"UMO HL04 empty", HL1, &segHL::HL04, "", {{kRequired, "HL04", "0/2/0", HL1}}},
        {"requester HL04 zero", HL2, &segHL::HL04, "0", {{kInvalid, "HL04", "0/2/1", HL2}}},
        {"subscriber HL02 empty", HL3, &segHL::HL02, "", {{kRequired, "HL02", "0/2/1", HL3}}},
        {"subscriber HL03 dependent", HL3, &segHL::HL03, "23", {{kInvalid, "HL03", "0/2/1", HL3}}},
        {"service provider HL04 zero", HL4, &segHL::HL04, "0", {{kInvalid, "HL04", "0/2/1", HL4}}},
        {"service level under the subscriber", HL4, &segHL::HL03, "SS",
         {{"Invalid Loop: Services Level", "HL", "1/2/0", HL4}}},
        {"level of unknown kind under the subscriber", HL4, &segHL::HL03, "ZZ",
         {{"Invalid Loop: ???ZZ??? Level", "HL", "1/2/0", HL4}}},
        {"level without code under the subscriber", HL4, &segHL::HL03, "",
         {{"Invalid Loop: ?????? Level", "HL", "1/2/0", HL4}}},
        {"service level HL04 one", HL5, &segHL::HL04, "1", {{kInvalid, "HL04", "0/2/1", HL5}}},
        {"subscriber under the service provider", HL5, &segHL::HL03, "22",
         {{"Invalid Loop: Subscriber Level", "HL", "1/2/0", HL5}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Assigning an element does not rewrite the segment's record text. The expected carrier is
        // therefore the text as parsed: HL4 with its HL03 set to ZZ is still shown as HL*4*3*19*1.
        EXPECT_EQ(changed([&](segST& st) { level(st, row.hl).*row.element = row.value; }), row.expected);
    }
}

// Levels taken away and names changed after parsing (the parser would not
// read on without them).
TEST(Vld278RSP, RemovedAfterParsing) {
    // The name is reported under its old text for the same reason as in the level rows: NM101 now
    // holds PR, while the record text still begins with NM1*X3.
    EXPECT_EQ(changed([](segST& st) { level(st, HL1).IndividualOrgEntities.Item(1).NM101 = "PR"; }),
              (std::vector<Found>{{kInvalid, "NM101", "0/2/1", UMO}}));
    // Taking the last child away clears HL04; it is written back as it stood.
    auto childless = [](segHL& hl) {
        // Children are numbered from 1. In the clean response each of the levels used here has a
        // single child, so removing the first leaves none, and everything below that child goes
        // with it.
        hl.prcRemoveChildHL(1);
        // Without this line the cleared HL04 would raise a finding of its own, and the missing
        // loop could not be seen alone.
        hl.HL04 = "1";
        // The record text is rebuilt once HL04 is back, so that the level reads again as the
        // constant the test expects as carrier.
        hl.prcSetRecordStrings();
    };
    EXPECT_EQ(changed([&](segST& st) { childless(level(st, HL4)); }),
              (std::vector<Found>{{"Missing Loop: Service Level", "HL", "1/2/0", HL4}}));
    // Taking the subscriber from the requester also removes the service provider and service
    // levels beneath it. One finding is expected all the same, since a missing loop is reported
    // where it is missed and not again for what would have been inside it.
    EXPECT_EQ(changed([&](segST& st) { childless(level(st, HL2)); }),
              (std::vector<Found>{{"Missing Loop: Subscriber Level", "HL", "1/2/0", HL2}}));
}

TEST(Vld278RSP, UMOLevelWithoutName) {
    // (the name's PER left without its NM1 would begin the name without its start)
    auto r = harness::runValidator<vld278RSP>(harness::mutated(harness::mutated(response(), UMO, ""), UMO_PER, ""));
    // The absent name gives one finding on the level. The element rules for NM101 to NM109 add
    // nothing, unlike those of a missing BHT, whose elements are reported too.
    EXPECT_EQ(r.found, (std::vector<Found>{{"Segment Missing: UMO Name", "NM1", "2/2/1", HL1}}));
}

// Exceeding the allowed number must neither repeat the count finding for each further AAA nor stop
// the checks on them. Reason 04 is on the list and Q is not, so each of the ten segments adds
// exactly one AAA04 finding.
TEST(Vld278RSP, TenRequestValidationsAreCountedOnceAndAllChecked) {
    std::string aaas;
    // The separator goes before each segment but the first. The last one stays open, since the "~"
    // that followed HL1 in the fixture closes it.
    for (int i = 0; i < 10; ++i) aaas += std::string(i ? "~\n" : "") + "AAA*N**04*Q";
    auto r = harness::runValidator<vld278RSP>(harness::mutated(response(), HL1, std::string(HL1) + "~\n" + aaas));
    // One count finding and ten AAA04 findings make 11. The size is asserted first so that front()
    // and the loop below have something to read.
    ASSERT_EQ(r.found.size(), 11u);
    EXPECT_EQ(r.found.front(), (Found{"Segment Repeat Count Exceeded: UMO Request Validation", "AAA", "1/2/1", HL1}));
    for (size_t i = 1; i < r.found.size(); ++i) EXPECT_EQ(r.found[i].source, "AAA04");
}

// The requester name has looser and stricter points than its neighbours: a person may stand
// without a first name, which the UMO name does not allow, while the payer qualifier PI is
// refused. A missing name is a missing loop on HL2, with 1/2/1 instead of the 2/2/1 used on the
// UMO level. In "PRV*XX*PXC" all three elements are reported, so one bad element does not end the
// checks of the segment.
TEST(Vld278RSP, RequesterLevelAndName) {
    harness::expectCases<vld278RSP>(
        response(),
        {
            {"HL03 subscriber", HL2, "HL*2*1*22*1", {{kInvalid, "HL03", "0/2/1", "HL*2*1*22*1"}}},
            {"no requester name", REQUESTER, "", {{"Required Loop Missing", "NM1", "1/2/1", HL2}}},
            after("two requester names", REQUESTER, "NM1*FA*2*CLINIC*****XX*1234567893",
                  {{"Segment Repeat Count Exceeded: Requestor Name", "NM1", "1/2/1", HL2}}),
            {"requester of another kind", REQUESTER, "NM1*SJ*1*WELBY*MARCUS****XX*1234567893",
             {{kInvalid, "NM101", "0/2/1", "NM1*SJ*1*WELBY*MARCUS****XX*1234567893"}}},
            {"requester with payer ID", REQUESTER, "NM1*1P*1*WELBY*MARCUS****PI*1234567893",
             {{kInvalid, "NM108", "0/2/1", "NM1*1P*1*WELBY*MARCUS****PI*1234567893"}}},
            {"requester by last name only", REQUESTER, "NM1*1P*1*WELBY*****XX*1234567893", {}},
            after("requester reference off the list", REQUESTER, "REF*ZZ",
                  {{kInvalid, "REF01", "0/2/1", "REF*ZZ"}, {kRequired, "REF02", "0/2/1", "REF*ZZ"}}),
            after("requester AAA without reject reason", REQUESTER, "AAA*Y***C",
                  {{kInvalid, "AAA03", "0/2/1", "AAA*Y***C"}}),
            after("requester AAA follow-up missing", REQUESTER, "AAA*Y**41",
                  {{kRequired, "AAA04", "0/2/1", "AAA*Y**41"}}),
            after("requester provider", REQUESTER, "PRV*PE*ZZ*207Q00000X", {}),
            after("requester provider incomplete", REQUESTER, "PRV*XX*PXC",
                  {{kInvalid, "PRV01", "0/2/1", "PRV*XX*PXC"},
                   {kInvalid, "PRV02", "0/2/1", "PRV*XX*PXC"},
                   {kRequired, "PRV03", "0/2/1", "PRV*XX*PXC"}}),
        });
}

// This pins both sides of the limit: nine references give one count finding on the name, and eight
// give none. The references are valid in themselves, so nothing else can appear in the list.
TEST(Vld278RSP, NineRequesterReferencesAreTooMany) {
    std::string refs;
    // Each reference brings its own leading separator, so the string can be put straight behind
    // the requester's name.
    for (int i = 0; i < 9; ++i) refs += "~\nREF*1G*A" + std::to_string(i);
    auto nine = harness::runValidator<vld278RSP>(harness::mutated(response(), REQUESTER, REQUESTER + refs));
    EXPECT_EQ(nine.found,
              (std::vector<Found>{{"Segment Repeat Count Exceeded: Requestor Supplemental ID", "REF", "1/2/1", REQUESTER}}));
    // Cutting at the last separator drops the ninth reference whole, leaving A0 to A7.
    auto eight = harness::runValidator<vld278RSP>(
        harness::mutated(response(), REQUESTER, REQUESTER + refs.substr(0, refs.rfind("~\n"))));
    EXPECT_TRUE(eight.found.empty()) << ::testing::PrintToString(eight.found);
}

// The added traces join the one already in the fixture, so two more make three and exceed the
// limit here. In HI the place decides the qualifier: BF passes as the first code, but BK as the
// second is reported as HI2-1. A gap is not skipped either: in "HI*BF:7231**XX:7233" the empty
// second element gives HI2-1 and HI2-2 before the third gives HI3-1.
TEST(Vld278RSP, SubscriberLevel) {
    // The paperwork cases turn on PWK02. FX with AC in PWK05 needs a control number in PWK06, AA
    // needs neither, and BM with nothing after it lacks both. The unknown XX is reported as
    // invalid and still calls for PWK05, but not for PWK06.
    harness::expectCases<vld278RSP>(
        response(),
        {
            after("three traces", TRN, "TRN*1*A*9876543210~\nTRN*1*B*9876543210",
                  {{"Segment Repeat Count Exceeded: Patient Event Tracking Number", "TRN", "1/2/1", HL3}}),
            {"trace incomplete", TRN, "TRN*3", 
             {{kInvalid, "TRN01", "0/2/1", "TRN*3"}, {kRequired, "TRN02", "0/2/1", "TRN*3"},
              {kRequired, "TRN03", "0/2/1", "TRN*3"}}},
            after("patient AAA", TRN, "AAA*Y**42*R",
                  {{kInvalid, "AAA03", "0/2/1", "AAA*Y**42*R"}, {kInvalid, "AAA04", "0/2/1", "AAA*Y**42*R"}}),
            after("patient AAA plain", TRN, "AAA*Y", {}),
            after("two accident dates", EVENT, "DTP*439*D8*20261101~\nDTP*439*D8*20261102",
                  {{"Segment Repeat Count Exceeded: Accident Date", "DTP", "1/2/1", HL3}}),
            {"event of another kind", EVENT, "DTP*999*D8*20261201",
             {{kInvalid, "DTP01", "0/0/1", "DTP*999*D8*20261201"}}},
            {"event as a range", EVENT, "DTP*431*RD8*20261201",
             {{kInvalid, "DTP02", "0/0/1", "DTP*431*RD8*20261201"}}},
            {"event on 30 February", EVENT, "DTP*431*D8*20260230",
             {{kBadDate, "DTP03", "0/0/1", "DTP*431*D8*20260230"}}},
            {"HI qualifiers by position", HI, "HI*BK:7231*BF:7232*BJ:7233",
             {{kInvalid, "HI3-1", "0/0/1", "HI*BK:7231*BF:7232*BJ:7233"}}},
            {"HI second diagnosis of the principal kind", HI, "HI*BF:7231*BK:7232",
             {{kInvalid, "HI2-1", "0/0/1", "HI*BF:7231*BK:7232"}}},
            {"HI with date and unused component", HI, "HI*BF:7231:D8:20261201:5",
             {{kNotUsed, "HI1-5", "0/2/2", "HI*BF:7231:D8:20261201:5"}}},
            // an empty element before a held one is walked too
            {"HI with a gap", HI, "HI*BF:7231**XX:7233",
             {{kRequired, "HI2-1", "0/0/1", "HI*BF:7231**XX:7233"},
              {kRequired, "HI2-2", "0/0/1", "HI*BF:7231**XX:7233"},
              {kInvalid, "HI3-1", "0/0/1", "HI*BF:7231**XX:7233"}}},
            {"HI with a bad date", HI, "HI*BF:7231:D6:2026120A",
             {{kInvalid, "HI1-3", "0/0/1", "HI*BF:7231:D6:2026120A"},
              {kBadDate, "HI1-4", "0/0/1", "HI*BF:7231:D6:2026120A"}}},
            after("paperwork by fax", HI, "PWK*77*FX***AC*DOC1", {}),
            after("paperwork by fax without control number", HI, "PWK*77*FX***AC",
                  {{kRequired, "PWK06", "0/2/1", "PWK*77*FX***AC"}}),
            after("paperwork on file", HI, "PWK*77*AA", {}),
            after("paperwork by mail", HI, "PWK*77*BM",
                  {{kRequired, "PWK05", "0/2/1", "PWK*77*BM"}, {kRequired, "PWK06", "0/2/1", "PWK*77*BM"}}),
            after("paperwork of unknown transmission", HI, "PWK*ZZ*XX",
                  {{kInvalid, "PWK01", "0/2/1", "PWK*ZZ*XX"},
                   {kInvalid, "PWK02", "0/2/1", "PWK*ZZ*XX"},
                   {kRequired, "PWK05", "0/2/1", "PWK*ZZ*XX"}}),
        });
}

TEST(Vld278RSP, EmptyOrUnreadableEventDateIsADateFinding) {
    // The empty value is reported as a bad date, not as a missing field, and a range is refused
    // because the format says D8. The remaining values hold a letter, too many digits or too few.
    for (const char* date : {"", "2026120A", "99999999999", "20261201-20261202", "1999"}) {
        SCOPED_TRACE(date);
        const std::string dtp = std::string("DTP*431*D8*") + date;
        auto r = harness::runValidator<vld278RSP>(harness::mutated(response(), EVENT, dtp));
        EXPECT_EQ(r.found, (std::vector<Found>{{kBadDate, "DTP03", "0/0/1", dtp}}));
    }
}

// A subscriber and a dependent level under it, each with its own service provider.
std::string withDependent(const std::string& extraDependent = {}) {
    // Level 6 is a dependent under the subscriber (HL 3), 7 its service provider and 8 the
    // service. The text ends without "~", so whatever is passed as extraDependent has to begin
    // with "~\n"; the separator before the SE is added on return.
    const std::string dependent =
        "HL*6*3*23*1~\nNM1*QC*1*DOE*JANE~\nHL*7*6*19*1~\nNM1*SJ*1*KILDARE*JAMES****XX*1234567893~\n"
        "HL*8*7*SS*0~\nUM*HS*I*2*11:B~\nHCR*A1*AUTH0002";
    return harness::mutated(response(), "SE*21*0001", dependent + extraDependent + "~\nSE*21*0001");
}

// The trace limit is wider here than on the subscriber level: three under the dependent pass and
// four do not. The level carries no trace of its own in this text, so the added ones are the full
// number.
TEST(Vld278RSP, DependentLevel) {
    auto one = harness::runValidator<vld278RSP>(withDependent());
    EXPECT_TRUE(one.found.empty()) << ::testing::PrintToString(one.found);

    harness::expectCases<vld278RSP>(
        withDependent(),
        {
            {"level of unknown kind under the dependent", "HL*7*6*19*1", "HL*7*6*23*1",
             {{"Invalid Loop: Dependent Level", "HL", "1/2/0", "HL*7*6*23*1"}}},
            after("four traces", "HL*6*3*23*1", "TRN*1*A*1~\nTRN*1*B*1~\nTRN*1*C*1~\nTRN*1*D*1",
                  {{"Segment Repeat Count Exceeded: Patient Event Tracking Number", "TRN", "1/2/1", "HL*6*3*23*1"}}),
            after("three traces", "HL*6*3*23*1", "TRN*1*A*1~\nTRN*1*B*1~\nTRN*1*C*1", {}),
        });

    // The dependent level says with HL04 0 that it has no children, and none follow. Both facts
    // are reported, the code first and then the missing service provider, so a consistent zero
    // does not excuse the missing loop.
    const std::string childless =
        harness::mutated(response(), "SE*21*0001", "HL*6*3*23*0~\nNM1*QC*1*DOE*JANE~\nSE*21*0001");
    auto r = harness::runValidator<vld278RSP>(childless);
    EXPECT_EQ(r.found, (std::vector<Found>{{kInvalid, "HL04", "0/2/1", "HL*6*3*23*0"},
                                           {"Missing Loop: Service Provider Level", "HL", "1/2/0", "HL*6*3*23*0"}}));
}

TEST(Vld278RSP, DependentsAreCountedPerSubscriber) {
    // Two dependents under one subscriber are too many.
    const std::string two = withDependent(
        "~\nHL*9*3*23*1~\nNM1*QC*1*DOE*JUNE~\nHL*10*9*19*1~\nNM1*SJ*1*KILDARE*JAMES****XX*1234567893~\n"
        "HL*11*10*SS*0~\nUM*HS*I*2*11:B");
    // The second dependent (HL 9) has the same parent as the first (HL 6). The excess is reported
    // once on the subscriber HL3, and the second dependent's own levels are clean, so no further
    // finding may show.
    auto r = harness::runValidator<vld278RSP>(two);
    EXPECT_EQ(r.found, (std::vector<Found>{{"Segment Repeat Count Exceeded: Dependent Level", "HL", "1/2/1", HL3}}));

    // One dependent under each of two subscribers is not.
    const std::string second =
        "HL*9*2*22*1~\nNM1*IL*1*DOE*MARY****MI*12345678902~\nHL*10*9*23*1~\nNM1*QC*1*DOE*JUNE~\n"
        "HL*11*10*19*1~\nNM1*SJ*1*KILDARE*JAMES****XX*1234567893~\nHL*12*11*SS*0~\nUM*HS*I*2*11:B";
    // Here the dependents are HL 6 under subscriber 3 and HL 10 under subscriber 9. A counter
    // carried over from one subscriber to the next would report the second dependent as one too
    // many.
    auto each = harness::runValidator<vld278RSP>(withDependent("~\n" + second));
    // What remains is the finding for the second subscriber itself, since a requester may hold
    // one. It lies on the requester level HL2.
    EXPECT_EQ(each.found,
              (std::vector<Found>{{"Segment Repeat Count Exceeded: Subscriber Level", "HL", "1/2/1", HL2}}));
}

// The subscriber's DMG segment can be left out without a finding, as the first DMG case shows. It
// is also the place behind which a second name is added further down.
constexpr const char* DMG = "DMG*D8*19700101*M";

// A value that is present is checked even where others fail: the DMG in full gives six findings,
// three for wrong values and three for elements that are not used. AAA03 separates the two kinds
// of patient: 33 is refused for the subscriber and 72 accepted, the reverse of the dependent's
// name.
TEST(Vld278RSP, SubscriberName) {
    harness::expectCases<vld278RSP>(
        response(),
        {
            {"organization", SUBSCRIBER, "NM1*IL*2*DOE*****MI*1", {{kInvalid, "NM102", "0/2/1", "NM1*IL*2*DOE*****MI*1"}}},
            {"no member ID", SUBSCRIBER, "NM1*IL*1*DOE*JOHN",
             {{kRequired, "NM108", "0/2/1", "NM1*IL*1*DOE*JOHN"}, {kRequired, "NM109", "0/2/1", "NM1*IL*1*DOE*JOHN"}}},
            after("reference", SUBSCRIBER, "REF*SY*123456789", {}),
            after("reference of a dependent kind", SUBSCRIBER, "REF*XX**DESC",
                  {{kInvalid, "REF01", "0/2/1", "REF*XX**DESC"},
                   {kRequired, "REF02", "0/2/1", "REF*XX**DESC"},
                   {kNotUsed, "REF03", "0/2/2", "REF*XX**DESC"}}),
            after("AAA accepted for a dependent", SUBSCRIBER, "AAA*N**33*C", {{kInvalid, "AAA03", "0/2/1", "AAA*N**33*C"}}),
            after("AAA of the subscriber", SUBSCRIBER, "AAA*N**72*N", {}),
            {"no DMG", DMG, "", {}},
            {"DMG 30 February", DMG, "DMG*D8*19700230*M", {{kBadDate, "DMG02", "0/2/1", "DMG*D8*19700230*M"}}},
            {"DMG date with letters", DMG, "DMG*D8*1970010A*M",
             {{kBadDate, "DMG02", "0/2/1", "DMG*D8*1970010A*M"}}},
            {"DMG without gender", DMG, "DMG*D8*19700101", {{kRequired, "DMG03", "0/2/1", "DMG*D8*19700101"}}},
            {"DMG in full", DMG, "DMG*D6*1970*X*M*H*1",
             {{kInvalid, "DMG01", "0/2/1", "DMG*D6*1970*X*M*H*1"},
              {kBadDate, "DMG02", "0/2/1", "DMG*D6*1970*X*M*H*1"},
              {kInvalid, "DMG03", "0/2/1", "DMG*D6*1970*X*M*H*1"},
              {kNotUsed, "DMG04", "0/2/2", "DMG*D6*1970*X*M*H*1"},
              {kNotUsed, "DMG05", "0/2/2", "DMG*D6*1970*X*M*H*1"},
              {kNotUsed, "DMG06", "0/2/2", "DMG*D6*1970*X*M*H*1"}}},
        });
}

// The names of the subscriber level that are not the subscriber's own: the
// contact block runs first, then the subscriber's rules. The names are
// changed after parsing.
TEST(Vld278RSP, OtherNamesAtTheSubscriberLevel) {
    // The tests below change the first name of the subscriber level in place. Since the record
    // text is not rebuilt, the expected carrier stays the subscriber's NM1 as parsed.
    auto subscriber = [](segST& st) -> segNM1& { return level(st, HL3).IndividualOrgEntities.Item(1); };
    const std::string on = SUBSCRIBER;
    EXPECT_EQ(changed([&](segST& st) { subscriber(st).NM101 = "XX"; }),
              (std::vector<Found>{{kInvalid, "NM101", "0/2/1", on}}));
    // Two rule sets look at the same name, so one fault can be reported twice. For 1P the contact
    // block raises NM106 and NM109; it accepts the qualifier 24. The subscriber's rules then raise
    // NM106 and NM109 again, with NM108 between them because 24 is not valid for a subscriber.
    EXPECT_EQ(changed([&](segST& st) {
                  segNM1& nm1 = subscriber(st);
                  nm1.NM101 = "1P";
                  nm1.NM106 = "DR";
                  nm1.NM108 = "24";
                  nm1.NM109 = "";
              }),
              (std::vector<Found>{{kNotUsed, "NM106", "0/2/2", on},
                                  {kRequired, "NM109", "0/2/1", on},
                                  {kNotUsed, "NM106", "0/2/2", on},
                                  {kInvalid, "NM108", "0/2/1", on},
                                  {kRequired, "NM109", "0/2/1", on}}));
    // The short ID 1234 is a finding of the contact block alone. The subscriber's rules ask merely
    // that NM109 be present, and add the organization type and the qualifier.
    EXPECT_EQ(changed([&](segST& st) {
                  segNM1& nm1 = subscriber(st);
                  nm1.NM101 = "FA";
                  nm1.NM102 = "2";
                  nm1.NM108 = "24";
                  nm1.NM109 = "1234";
              }),
              (std::vector<Found>{{"Employer's ID Nbr appears to be invalid", "NM109", "0/2/3", on},
                                  {kInvalid, "NM102", "0/2/1", on},
                                  {kInvalid, "NM108", "0/2/1", on}}));
    // A nine-character employer ID and another party's qualifier pass the block.
    EXPECT_EQ(changed([&](segST& st) {
                  segNM1& nm1 = subscriber(st);
                  nm1.NM101 = "PR";
                  nm1.NM108 = "PI";
              }),
              (std::vector<Found>{{kInvalid, "NM108", "0/2/1", on}}));
}

// The contact block reads the name's contacts: the UMO name, which holds
// one, checked as a subscriber's contact name.
TEST(Vld278RSP, ContactBlockContacts) {
    // The name check is called directly, without TransactionSet and without a walk over the
    // levels, so neither the header nor the HL rules can add to the list. The text is parsed anew
    // on each call, which keeps one change from reaching the next.
    auto contactFindings = [](const std::function<void(segNM1&)>& change) {
        auto parsed = test::parseText(response(), 1, 0);
        segST& st = test::firstSet(*parsed);
        segNM1& nm1 = level(st, HL1).IndividualOrgEntities.Item(1);
        change(nm1);
        vld278RSP v;
        std::vector<std::string> found;
        v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
            found.push_back(e->ErrSource + ": " + e->ErrDescription);
        };
        // The result is false on each of these calls, even for the unchanged name, because the
        // subscriber's rules find fault with an organization under qualifier PI.
        EXPECT_FALSE(v.fncValidateNM1_Subscriber(nm1));
        return found;
    };
    // the subscriber's own rules for an organization without member ID
    const std::vector<std::string> own = {"NM102: Invalid Value", "NM108: Invalid Value"};
    // The unchanged contact passes the block, so the two findings of the subscriber's rules stand
    // alone. The comparisons below add the contact's finding to this base.
    EXPECT_EQ(contactFindings([](segNM1&) {}), own);
    // The block's findings go in front of the subscriber's, which fixes the order in which the two
    // rule sets must run.
    auto withOwn = [&](std::vector<std::string> block) {
        block.insert(block.end(), own.begin(), own.end());
        return block;
    };
    EXPECT_EQ(contactFindings([](segNM1& nm1) { nm1.Contacts.Item(1).PER01 = "BL"; }),
              withOwn({"PER01: Invalid Value"}));
    // The numbers select the pair and the part within it: (1, 1) reaches the qualifier, reported
    // as PER03, and (1, 2) in the next check reaches the number itself, reported as PER04.
    EXPECT_EQ(contactFindings([](segNM1& nm1) { nm1.Contacts.Item(1).PER_CommNbr(1, 1, "EX"); }),
              withOwn({"PER03: Invalid Value"}));
    EXPECT_EQ(contactFindings([](segNM1& nm1) { nm1.Contacts.Item(1).PER_CommNbr(1, 2, ""); }),
              withOwn({"PER04: Required Field Missing"}));
}

// A dependent has no member ID, so NM108 and NM109 are reported when given, with severities 2 and
// 1. Other checks are looser than the subscriber's: DMG may lack the gender, and INS is accepted.
// REF and AAA codes are checked against the dependent's own lists, so 1L and 72, good enough
// elsewhere, are refused here.
TEST(Vld278RSP, DependentName) {
    const std::string dependent = "NM1*QC*1*DOE*JANE";
    // In the provider cases the contact block runs before the dependent's rules. A short employer
    // ID gives its own text, worded differently from the one on the subscriber's name, followed by
    // the two unused elements. With qualifier 24 and no ID, NM108 alone is reported: the missing
    // ID raises nothing.
    harness::expectCases<vld278RSP>(
        withDependent(),
        {
            {"member ID given", dependent, "NM1*QC*1*DOE*JANE****MI*1",
             {{kNotUsed, "NM108", "0/2/2", "NM1*QC*1*DOE*JANE****MI*1"},
              {kNotUsed, "NM109", "0/2/1", "NM1*QC*1*DOE*JANE****MI*1"}}},
            after("reference of the subscriber's kind", dependent, "REF*1L*1",
                  {{kInvalid, "REF01", "0/2/1", "REF*1L*1"}}),
            after("four references", dependent, "REF*SY*1~\nREF*SY*2~\nREF*SY*3~\nREF*SY*4",
                  {{"Segment Repeat Count Exceeded: Subscriber Supplemental ID", "REF", "1/2/1", dependent}}),
            after("AAA accepted for a dependent", dependent, "AAA*N**33*C", {}),
            after("AAA of the subscriber's kind", dependent, "AAA*N**72", {{kInvalid, "AAA03", "0/2/1", "AAA*N**72"}}),
            after("DMG without gender", dependent, "DMG*D8*20100101", {}),
            after("member detail", dependent, "DMG*D8*20100101~\nINS*N*19", {}),
            after("member detail in full", dependent, "INS*Y*99*001",
                  {{kInvalid, "INS01", "0/0/1", "INS*Y*99*001"},
                   {kInvalid, "INS02", "0/0/1", "INS*Y*99*001"},
                   {kNotUsed, "INS03", "0/2/2", "INS*Y*99*001"}}),
            {"provider with short employer ID", dependent, "NM1*1P*1*WELBY*MARCUS****24*1234",
             {{"Employer's ID Nbr does not appear to be valid", "NM109", "0/2/3", "NM1*1P*1*WELBY*MARCUS****24*1234"},
              {kNotUsed, "NM108", "0/2/2", "NM1*1P*1*WELBY*MARCUS****24*1234"},
              {kNotUsed, "NM109", "0/2/1", "NM1*1P*1*WELBY*MARCUS****24*1234"}}},
            {"provider without employer ID", dependent, "NM1*1P*1*WELBY*MARCUS****24",
             {{kNotUsed, "NM108", "0/2/2", "NM1*1P*1*WELBY*MARCUS****24"}}},
        });
}

// Called without arguments and before fncValidate, these procedures have no current level to look
// at and answer true. No handler is set, so the returned value is what the test relies on.
TEST(Vld278RSP, LevelProceduresOutsideTheWalkCheckNothing) {
    auto parsed = test::parseText(response(), 1, 0);
    vld278RSP v;
    v.TransactionSet(test::firstSet(*parsed));
    EXPECT_TRUE(v.fncValidateRequester());
    EXPECT_TRUE(v.fncValidateSubscriber());
}

// A qualifier without an ID is judged by its kind: 34 alone passes, while 24 alone gives a missing
// NM109. A person needs a first name here, in contrast to the requester. On the provider's AAA the
// follow-up code Y is refused, yet an AAA with nothing but its first element passes.
TEST(Vld278RSP, ServiceProviderLevelAndName) {
    harness::expectCases<vld278RSP>(
        response(),
        {
            {"provider without identifier", PROVIDER, "NM1*SJ*1*KILDARE*JAMES****34", {}},
            {"provider with employer qualifier only", PROVIDER, "NM1*SJ*2*CLINIC*****24",
             {{kRequired, "NM109", "0/2/1", "NM1*SJ*2*CLINIC*****24"}}},
            {"provider with payer ID", PROVIDER, "NM1*SJ*2*CLINIC*****PI*1",
             {{kInvalid, "NM108", "0/2/1", "NM1*SJ*2*CLINIC*****PI*1"}}},
            {"provider by last name", PROVIDER, "NM1*SJ*1*KILDARE",
             {{kRequired, "NM104", "0/2/1", "NM1*SJ*1*KILDARE"}}},
            after("provider contact", PROVIDER, "PER*IC*OFFICE*TE*8005551212*FX*8005551313", {}),
            after("provider AAA", PROVIDER, "AAA*Y**15*Y", {{kInvalid, "AAA04", "0/2/1", "AAA*Y**15*Y"}}),
            after("provider AAA plain", PROVIDER, "AAA*N", {}),
            after("provider referring", PROVIDER, "PRV*RF*ZZ*207Q00000X",
                  {{kInvalid, "PRV01", "0/2/1", "PRV*RF*ZZ*207Q00000X"}}),
            after("provider reference CT", PROVIDER, "REF*CT*1", {{kInvalid, "REF01", "0/2/1", "REF*CT*1"}}),
        });
}

// UM04 is a composite, 11:B here, and its parts are reported separately as UM04-1 and UM04-2. When
// the segment is missing, these two and UM1 and UM2 are reported on the service level HL5; UM3 is
// not, so it may be empty.
constexpr const char* UM = "UM*HS*I*2*11:B";
// The segment may be left out. When it is present, the outcome decides about the number: A1
// without HCR02 is a finding, A4 without it is not.
constexpr const char* HCR = "HCR*A1*AUTH0001";
// Qualifier 472 takes a single date (D8) or a period (RD8), while 102 takes a single date and
// reports a period as DTP02. In a period both ends must be real dates: 20261215-20261320 fails on
// month 13. A missing or unknown format is reported for DTP02 and again for DTP03, which cannot be
// read without it.
constexpr const char* SERVICE_DATE = "DTP*472*D8*20261215";

// The fixture's service level already holds one trace, so three more make four and exceed the
// limit. Codes are compared with their case, so "hs" is refused where HS passes. The sources are
// part of the comparison as spelled: the diagnosis codes of this level are reported as "HI 1-1"
// with a space, those of the subscriber level as "HI1-4" without one.
TEST(Vld278RSP, ServiceLevel) {
    // Several rules tie two elements together. In CR1 the unit CR105 and the distance CR106 need
    // each other, and either one alone reports the other. In CR6 a period without a format gives a
    // missing CR603, and both absent give a bad CR604. A street without its first line is reported
    // on the NM1, not on the N3. Paperwork on file (AA), accepted at the subscriber level, is
    // refused here.
    harness::expectCases<vld278RSP>(
        response(),
        {
            after("four traces", "TRN*2*SERVICE001*9876543210", "TRN*1*A*1~\nTRN*1*B*1~\nTRN*3*C*1",
                  {{"Segment Repeat Count Exceeded: Patient Event Tracking Number", "TRN", "1/2/1", HL5},
                   {kInvalid, "TRN01", "0/2/1", "TRN*3*C*1"}}),
            after("service AAA", "TRN*2*SERVICE001*9876543210", "AAA*Y**T5*R",
                  {{kInvalid, "AAA04", "0/2/1", "AAA*Y**T5*R"}}),
            {"no review information", UM, "",
             {{kRequired, "UM1", "0/2/1", HL5},
              {kRequired, "UM2", "0/2/1", HL5},
              {kRequired, "UM04-1", "0/2/1", HL5},
              {kRequired, "UM04-2", "0/2/1", HL5}}},
            {"review codes off their lists", UM, "UM*hs*X*19*11:C*AA*1*A*B*Y*1",
             {{kInvalid, "UM1", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kInvalid, "UM2", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kInvalid, "UM3", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kInvalid, "UM04-2", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {"Element Not Used", "UM05", "0/2/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kInvalid, "UM06", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kNotUsed, "UM07", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kNotUsed, "UM08", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kNotUsed, "UM09", "0/2/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"},
              {kNotUsed, "UM10", "0/0/1", "UM*hs*X*19*11:C*AA*1*A*B*Y*1"}}},
            {"no review outcome", HCR, "", {}},
            {"certified without number", HCR, "HCR*A1", {{kRequired, "HCR02", "0/0/1", "HCR*A1"}}},
            {"pended without number", HCR, "HCR*A4", {}},
            {"outcome codes off their lists", HCR, "HCR**X*19*M",
             {{kRequired, "HCR01", "0/0/1", "HCR**X*19*M"},
              {kInvalid, "HCR03", "0/0/1", "HCR**X*19*M"},
              {kInvalid, "HCR04", "0/0/1", "HCR**X*19*M"}}},
            after("prior certification", HCR, "REF*BB*1", {}),
            after("reference of another kind", HCR, "REF*NT**X",
                  {{kInvalid, "REF01", "0/0/1", "REF*NT**X"},
                   {kRequired, "REF02", "0/2/1", "REF*NT**X"},
                   {kNotUsed, "REF03", "0/2/2", "REF*NT**X"}}),
            {"service period", SERVICE_DATE, "DTP*472*RD8*20261215-20261220", {}},
            {"issue date as a period", SERVICE_DATE, "DTP*102*RD8*20261215-20261220",
             {{kInvalid, "DTP02", "0/0/1", "DTP*102*RD8*20261215-20261220"}}},
            {"period ending in month 13", SERVICE_DATE, "DTP*472*RD8*20261215-20261320",
             {{kBadDate, "DTP03", "0/0/1", "DTP*472*RD8*20261215-20261320"}}},
            {"period without a readable start", SERVICE_DATE, "DTP*472*RD8*2026AB15-2026XX20",
             {{kBadDate, "DTP03", "0/0/1", "DTP*472*RD8*2026AB15-2026XX20"}}},
            {"period with an unreadable end", SERVICE_DATE, "DTP*472*RD8*20261215-2026XX20",
             {{kBadDate, "DTP03", "0/0/1", "DTP*472*RD8*20261215-2026XX20"}}},
            {"date of another kind", SERVICE_DATE, "DTP*999*D8*20261215",
             {{kInvalid, "DTP01", "0/0/1", "DTP*999*D8*20261215"}}},
            {"date without format", SERVICE_DATE, "DTP*472**20261215",
             {{kRequired, "DTP02", "0/0/1", "DTP*472**20261215"}, {kRequired, "DTP03", "0/0/1", "DTP*472**20261215"}}},
            {"date of an unknown format", SERVICE_DATE, "DTP*472*D6*261215",
             {{kInvalid, "DTP02", "0/0/1", "DTP*472*D6*261215"}, {kInvalid, "DTP03", "0/0/1", "DTP*472*D6*261215"}}},
            after("two issue dates", SERVICE_DATE, "DTP*102*D8*20261201~\nDTP*102*D8*20261202",
                  {{"Segment Repeat Count Exceeded: Certification Issue Date", "DTP", "1/2/1", HL5}}),
            after("service codes", SERVICE_DATE, "HI*BO:12345678901:D8:20261215*ABR:X:RD8:20261201-20261231", {}),
            after("service codes off their lists", SERVICE_DATE, "HI*BK:1*BO:2*BO:3:D8:20261301*BO:4:RD8:2026",
                  {{kInvalid, "HI 1-1", "0/2/1", "HI*BK:1*BO:2*BO:3:D8:20261301*BO:4:RD8:2026"},
                   {kRequired, "HI 1-3", "0/2/1", "HI*BK:1*BO:2*BO:3:D8:20261301*BO:4:RD8:2026"},
                   {kRequired, "HI 2-3", "0/2/1", "HI*BK:1*BO:2*BO:3:D8:20261301*BO:4:RD8:2026"},
                   {kBadDate, "HI 3-4", "0/2/1", "HI*BK:1*BO:2*BO:3:D8:20261301*BO:4:RD8:2026"},
                   {kBadDate, "HI 4-4", "0/0/1", "HI*BK:1*BO:2*BO:3:D8:20261301*BO:4:RD8:2026"}}),
            after("delivery", SERVICE_DATE, "HSD*VS*12*WK*1*7*4*1*A", {}),
            after("delivery off its lists", SERVICE_DATE, "HSD*XX**YR**99**Z*Q",
                  {{kRequired, "HSD02", "0/2/1", "HSD*XX**YR**99**Z*Q"},
                   {kInvalid, "HSD01", "0/0/1", "HSD*XX**YR**99**Z*Q"},
                   {kInvalid, "HSD03", "0/0/1", "HSD*XX**YR**99**Z*Q"},
                   {kInvalid, "HSD05", "0/0/1", "HSD*XX**YR**99**Z*Q"},
                   {kInvalid, "HSD07", "0/0/1", "HSD*XX**YR**99**Z*Q"},
                   {kInvalid, "HSD08", "0/0/1", "HSD*XX**YR**99**Z*Q"}}),
            after("admission of an unknown type", SERVICE_DATE, "CL1****0", {{kInvalid, "CL104", "0/0/1", "CL1****0"}}),
            after("ambulance", SERVICE_DATE, "CR1***T", {}),
            after("ambulance in full", SERVICE_DATE, "CR1*LB*10**A*XX",
                  {{kNotUsed, "CR101", "0/2/1", "CR1*LB*10**A*XX"},
                   {kNotUsed, "CR102", "0/2/1", "CR1*LB*10**A*XX"},
                   {kRequired, "CR103", "0/2/1", "CR1*LB*10**A*XX"},
                   {kNotUsed, "CR104", "0/2/1", "CR1*LB*10**A*XX"},
                   {kInvalid, "CR105", "0/2/1", "CR1*LB*10**A*XX"},
                   {kRequired, "CR106", "0/2/1", "CR1*LB*10**A*XX"}}),
            after("ambulance distance without unit", SERVICE_DATE, "CR1***T***12",
                  {{kRequired, "CR105", "0/2/1", "CR1***T***12"}}),
            after("chiropractic", SERVICE_DATE, "CR2*1*2*T10*C1*DA*2", {}),
            after("chiropractic off its lists", SERVICE_DATE, "CR2*1**T13*X*MO***1*1*1*1*1",
                  {{kRequired, "CR202", "0/2/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kInvalid, "CR203", "0/0/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kInvalid, "CR204", "0/0/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kRequired, "CR207", "0/2/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kNotUsed, "CR208", "0/0/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kNotUsed, "CR209", "0/2/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kNotUsed, "CR210", "0/2/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kNotUsed, "CR211", "0/2/1", "CR2*1**T13*X*MO***1*1*1*1*1"},
                   {kNotUsed, "CR212", "0/2/1", "CR2*1**T13*X*MO***1*1*1*1*1"}}),
            after("oxygen", SERVICE_DATE, "CR5******1***********A", {}),
            after("portable oxygen without flow", SERVICE_DATE, "CR5***D***1***********O",
                  {{kRequired, "CR516", "0/2/1", "CR5***D***1***********O"},
                   {kInvalid, "CR517", "0/0/1", "CR5***D***1***********O"}}),
            after("home health", SERVICE_DATE, "CR6*8*20261201*RD8*20261201-20261231***U*S", {}),
            after("home health without period", SERVICE_DATE, "CR6*8*20261201*****U*S",
                  {{kBadDate, "CR604", "0/0/1", "CR6*8*20261201*****U*S"}}),
            after("home health with a single date format", SERVICE_DATE, "CR6*8*20261201*D8*20261201-20261231***U*S",
                  {{kInvalid, "CR603", "0/0/1", "CR6*8*20261201*D8*20261201-20261231***U*S"}}),
            after("home health dates unreadable", SERVICE_DATE, "CR6*9*2026120A**20261201-20261231***X*Z",
                  {{kInvalid, "CR601", "0/0/1", "CR6*9*2026120A**20261201-20261231***X*Z"},
                   {kBadDate, "CR602", "0/0/1", "CR6*9*2026120A**20261201-20261231***X*Z"},
                   {kRequired, "CR603", "0/0/1", "CR6*9*2026120A**20261201-20261231***X*Z"},
                   {kInvalid, "CR607", "0/2/2", "CR6*9*2026120A**20261201-20261231***X*Z"},
                   {kInvalid, "CR608", "0/2/2", "CR6*9*2026120A**20261201-20261231***X*Z"}}),
            after("service contact", SERVICE_DATE,
                  "NM1*X3*2*PLAN*****PI*1~\nN3*1 MAIN ST~\nN4*TOWN*ST*12345~\nPER*IC**TE*8005551212", {}),
            after("two service contacts", SERVICE_DATE, "NM1*X3*2*PLAN~\nNM1*FA*2*CLINIC",
                  {{"Segment Repeat Count Exceeded: Additional Service Info Contact Name", "NM1", "1/2/1", HL5}}),
            after("service contact street without line", SERVICE_DATE, "NM1*X3*2*PLAN~\nN3**SUITE 1",
                  {{kRequired, "N301", "0/2/1", "NM1*X3*2*PLAN"}}),
            after("paperwork by mail", SERVICE_DATE, "PWK*OB*BM***AC*DOC1", {}),
            after("paperwork without control number", SERVICE_DATE, "PWK*OB*BM",
                  {{kRequired, "PWK06", "0/2/1", "PWK*OB*BM"}}),
            after("paperwork on file", SERVICE_DATE, "PWK*OB*AA***AD",
                  {{kInvalid, "PWK02", "0/2/1", "PWK*OB*AA***AD"}, {kInvalid, "PWK05", "0/2/2", "PWK*OB*AA***AD"}}),
        });
}

// The additional contact of a service level, checked on the UMO name (which
// holds a contact) changed after parsing.
TEST(Vld278RSP, ServiceContactName) {
    // The name is checked directly by its own procedure, on a tree parsed for this call, so the
    // findings come from the change made to it and from nothing else.
    auto serviceFindings = [](const std::function<void(segNM1&)>& change) {
        auto parsed = test::parseText(response(), 1, 0);
        segNM1& nm1 = level(test::firstSet(*parsed), HL1).IndividualOrgEntities.Item(1);
        change(nm1);
        vld278RSP v;
        std::vector<std::string> found;
        v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
            found.push_back(e->ErrSource + ": " + e->ErrDescription);
        };
        // The returned value must agree with the handler: true when nothing was raised and false
        // as soon as something was.
        const bool ok = v.fncValidateNM1_Service(nm1);
        EXPECT_EQ(ok, found.empty());
        return found;
    };
    EXPECT_TRUE(serviceFindings([](segNM1&) {}).empty());
    // Setting NM102 to 1 turns the plan into a person. The fixture's name has no first name, so
    // NM104 becomes required as a consequence of that one change.
    EXPECT_EQ(serviceFindings([](segNM1& nm1) {
                  nm1.NM101 = "IL";
                  nm1.NM102 = "1";
              }),
              (std::vector<std::string>{"NM101: Invalid Value", "NM104: Required Field Missing"}));
    // The ID has eight characters, one short of an employer ID, and is reported as invalid.
    // Emptied altogether, as in the next check, it is reported as missing.
    EXPECT_EQ(serviceFindings([](segNM1& nm1) {
                  nm1.NM108 = "24";
                  nm1.NM109 = "12345678";
              }),
              (std::vector<std::string>{"NM109: Employer's ID Nbr appears to be invalid"}));
    EXPECT_EQ(serviceFindings([](segNM1& nm1) { nm1.NM108 = "24"; nm1.NM109.clear(); }),
              (std::vector<std::string>{"NM109: Required Field Missing"}));
    EXPECT_EQ(serviceFindings([](segNM1& nm1) { nm1.NM108 = "FI"; }),
              (std::vector<std::string>{"NM108: Invalid Value"}));
}

// Empty elements the parser would not take are emptied after parsing.
TEST(Vld278RSP, EmptiedAfterParsing) {
    // The address and the contact are put into the text before parsing so that the provider's name
    // has an N3 segment whose line can be emptied afterwards.
    const std::string provider = harness::mutated(
        response(), PROVIDER, std::string(PROVIDER) + "~\nN3*1 MAIN ST~\nN4*TOWN*ST*12345~\nPER*IC**TE*8005551212");
    // The source expected here is "N3", not "N301" as for the contact at the service level, and
    // the finding lies on the provider's NM1.
    EXPECT_EQ(changed([](segST& st) { level(st, HL4).IndividualOrgEntities.Item(1).SegmentN3->N301.clear(); }, provider),
              (std::vector<Found>{{kRequired, "N3", "0/2/1", PROVIDER}}));

    // One note goes behind HL4 and one behind the service date, so the provider and the service
    // level each hold a message of their own.
    const std::string messages = harness::mutated(
        harness::mutated(response(), HL4, std::string(HL4) + "~\nMSG*PROVIDER NOTE"), SERVICE_DATE,
        std::string(SERVICE_DATE) + "~\nMSG*SERVICE NOTE");
    // The notes must pass untouched first. Then a finding in the two checks below can come from
    // nothing but the emptied text, and it shows under the note of the level that was changed.
    EXPECT_TRUE(changed([](segST&) {}, messages).empty());
    EXPECT_EQ(changed([](segST& st) { level(st, HL4).Message->MSG01.clear(); }, messages),
              (std::vector<Found>{{kRequired, "MSG01", "0/2/1", "MSG*PROVIDER NOTE"}}));
    EXPECT_EQ(changed([](segST& st) { level(st, HL5).Message->MSG01.clear(); }, messages),
              (std::vector<Found>{{kRequired, "MSG01", "0/2/1", "MSG*SERVICE NOTE"}}));
}

// A set of a header only: the level finding on the ST, and validation fails.
TEST(Vld278RSP, SetWithoutLevels) {
    // The BHT is the clean one, so the header rules stay silent. Without any HL in the set, the ST
    // is what the finding can be shown on.
    const std::string text = test::oneSet("278", {BHT}, "HI", "004010X094A1");
    auto r = harness::runValidator<vld278RSP>(text);
    EXPECT_EQ(r.found, (std::vector<Found>{{"Required Segment Missing: Utilization Management Organization (UMO) "
                                            "Hierarchical Level",
                                            "HL", "1/2/0", ST}}));
    EXPECT_FALSE(r.answer);
}

// A second requester level under the UMO: counted once on the UMO level and
// checked in full; it holds no subscriber.
TEST(Vld278RSP, SecondRequesterLevel) {
    // The new level names HL 1 as its parent, which makes it a sibling of the requester HL2. Its
    // name is valid and its HL04 says that children follow, so the missing subscriber is the one
    // fault of its own.
    const std::string text =
        harness::mutated(response(), "SE*21*0001", "HL*6*1*21*1~\nNM1*FA*2*CLINIC*****XX*1234567893~\nSE*21*0001");
    auto r = harness::runValidator<vld278RSP>(text);
    EXPECT_EQ(r.found, (std::vector<Found>{{"Segment Repeat Count Exceeded: Requestor Level", "HL", "1/2/1", HL1},
                                           {"Missing Loop: Subscriber Level", "HL", "1/2/0", "HL*6*1*21*1"}}));
}

// Another party's contact at the subscriber level, with its address and
// contacts: the contact block, then the subscriber's own rules, which a
// party that is not the patient cannot meet.
TEST(Vld278RSP, ContactLoopAtTheSubscriberLevel) {
    const std::string org = "NM1*X3*2*PLAN*****PI*1";
    // The organization goes behind the subscriber's DMG and so becomes a second name at the same
    // level. The subscriber's own name stays unchanged and adds no finding.
    const std::string text = harness::mutated(response(), DMG, std::string(DMG) + "~\n" + org);
    // As the name is an organization identified by PI, the subscriber's rules report NM102 and
    // NM108. These two appear in each case below, whatever the contact's own segments give.
    const std::vector<Found> own = {{kInvalid, "NM102", "0/2/1", org}, {kInvalid, "NM108", "0/2/1", org}};
    auto with = [&](std::vector<Found> block) {
        block.insert(block.end(), own.begin(), own.end());
        return block;
    };
    // The first row replaces nothing and shows the base. N405 and N406 depend on each other: the
    // type B1 without an ID gives a missing N406, and ZZ with an ID gives an invalid N405. A
    // contact that fills its second pair is still reported for the empty first one, on PER03 and
    // PER04 with different severities.
    harness::expectCases<vld278RSP>(
        text, {
                  {"contact alone", "", "", with({})},
                  after("address in full", org, "N3*1 MAIN ST~\nN4*TOWN*ST*12345", with({})),
                  after("address type without ID", org, "N3*1 MAIN ST~\nN4*TOWN*ST*12345**B1",
                        with({{kRequired, "N406", "0/2/1", "N4*TOWN*ST*12345**B1"}})),
                  after("address type off the list", org, "N3*1 MAIN ST~\nN4*TOWN*ST*12345**ZZ*1",
                        with({{kInvalid, "N405", "0/2/1", "N4*TOWN*ST*12345**ZZ*1"}})),
                  after("contact numbers", org, "PER*IC**TE*8005551212*EX*12", with({})),
                  after("second pair only", org, "PER*IC****EM*A@B",
                        with({{kRequired, "PER03", "0/2/1", "PER*IC****EM*A@B"},
                              {kRequired, "PER04", "0/2/2", "PER*IC****EM*A@B"}})),
                  after("two contacts", org, "PER*IC**TE*1~\nPER*IC**TE*2",
                        with({{"Segment Repeat Count Exceeded: Service Provider Contact Info", "PER", "1/2/1", org}})),
              });
}

}  // namespace
}  // namespace velmora
