// The claim status response validator: the clean interchange gives no
// finding, and each one-segment change of it gives exactly its findings,
// in the order they are raised, on the segment that carries them. The
// levels and names are those of the request (tested there); here what
// differs, and the response's traces with their status segments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claim_status_harness.h"
#include "validators/276_277/vld277.h"

namespace velmora {
namespace {

namespace claim = test::claim;

using claim::Case;
using claim::Found;

// Works like its counterpart for the request: one read on the first call, then the same constant
// text for each test, which makes its changes on a copy.
const std::string& response() {
    static const std::string text = test::readBytes(test::fixture("claim_status_277.x12"));
    return text;
}

// The names match those of the request tests, but the texts are those of the response fixture and
// differ in places: BHT02 is 08, BHT03 and BHT06 are filled, and the provider is identified by FI.
// They must not be copied from one file to the other.
constexpr const char* ST = "ST*277*0001";
constexpr const char* BHT = "BHT*0010*08*277X093*20070316**DG";
constexpr const char* HL4 = "HL*4*3*22*0";
constexpr const char* RECEIVER = "NM1*41*2*XYZ BILLING SERVICE*****46*X67E";
constexpr const char* PROVIDER = "NM1*1P*2*HOME HOSPITAL*****FI*12-3456789";
constexpr const char* SUBSCRIBER = "NM1*QC*1*SMITH*FRED****MI*123456789A";
// TRN01 is 2 in a response where the request has 1, and each validator refuses the other's value.
constexpr const char* TRN = "TRN*2*ABCXYZ1";
// The composite STC01 holds a category (A2), a status code (20) and an entity code (QC). The date
// is STC02, STC03 is empty, and the two amounts are STC04 and STC05. The status of a service line
// below carries only STC01 and STC02.
constexpr const char* STATUS = "STC*A2:20:QC*20070316**8513.88*0";
constexpr const char* REF_BLT = "REF*BLT*111";
constexpr const char* PERIOD = "DTP*232*RD8*20070301-20070305";
constexpr const char* PERIOD2 = "DTP*232*RD8*20070201-20070202";
constexpr const char* SVC = "SVC*HC:99203*150*0****1";
constexpr const char* LINE_STATUS = "STC*A2:20*20070316";
constexpr const char* REF_FJ = "REF*FJ*11";
constexpr const char* SVC_DATE = "DTP*472*RD8*20070301-20070301";

const char* const kRequired = "Required Field Missing";
const char* const kInvalid = "Invalid Value";
const char* const kNotUsed = "Field Not Used";
// Used for the dates of an STC. The dates of a DTP range have a message of their own, "Invalid
// Date Range", so the two cannot be swapped in the expected lists.
const char* const kBadDate = "Invalid Date Value";

// As with the request, the tables below rely on this: their rows list only the findings that one
// change adds to a file without any.
TEST(Vld277, CleanResponseGivesNoFinding) {
    auto r = claim::runValidator<vld277>(response());
    EXPECT_TRUE(r.found.empty()) << ::testing::PrintToString(r.found);
    EXPECT_TRUE(r.answer);
}

// BHT03 and BHT06 are required here, whereas the request must leave them empty, and BHT06 has to
// be DG. An absent BHT therefore gives six findings: one for the segment and five for its required
// elements.
TEST(Vld277, HeaderFindings) {
    claim::expectCases<vld277>(response(), std::vector<Case>{
        {"BHT02", BHT, "BHT*0010*13*277X093*20070316**DG", {{kInvalid, "BHT02", "0/0/1", "BHT*0010*13*277X093*20070316**DG"}}},
        {"BHT03", BHT, "BHT*0010*08**20070316**DG", {{kRequired, "BHT03", "0/2/1", "BHT*0010*08**20070316**DG"}}},
        {"BHT05", BHT, "BHT*0010*08*277X093*20070316*1230*DG",
         {{kNotUsed, "BHT05", "0/2/2", "BHT*0010*08*277X093*20070316*1230*DG"}}},
        {"BHT06 empty", BHT, "BHT*0010*08*277X093*20070316", {{kRequired, "BHT06", "0/2/2", "BHT*0010*08*277X093*20070316"}}},
        {"BHT06 other", BHT, "BHT*0010*08*277X093*20070316**RP",
         {{kInvalid, "BHT06", "0/2/2", "BHT*0010*08*277X093*20070316**RP"}}},
        {"no BHT", BHT, "",
         {{"Required Segment Missing", "BHT", "2/2/0", ST},
          {kRequired, "BHT01", "0/2/1", ST},
          {kRequired, "BHT02", "0/2/1", ST},
          {kRequired, "BHT03", "0/2/1", ST},
          {kRequired, "BHT04", "0/2/1", ST},
          {kRequired, "BHT06", "0/2/2", ST}}},
    });
}

// The request reports a person without NM104, and the response accepts the same name. HL04 1 on a
// level without children gives one finding here, where the request adds a second one for the DMG.
TEST(Vld277, LevelRulesOfTheResponse) {
    claim::expectCases<vld277>(response(), std::vector<Case>{
        // No NM104 check of a person's name, no DMG warning.
        {"receiver person", RECEIVER, "NM1*41*1*SMITH*****46*X67E", {}},
        {"provider person", PROVIDER, "NM1*1P*1*WELBY*****XX*1", {}},
        {"subscriber person", SUBSCRIBER, "NM1*QC*1*SMITH*****MI*123456789A", {}},
        {"HL04 1 with DMG", HL4, "HL*4*3*22*1", {{"Child HL Levels Not Found", "HL04", "0/2/0", "HL*4*3*22*1"}}},
        {"provider FI empty", PROVIDER, "NM1*1P*2*HOME HOSPITAL*****FI",
         {{kRequired, "NM109", "0/2/2", "NM1*1P*2*HOME HOSPITAL*****FI"},
          {kRequired, "NM109", "0/2/2", "NM1*1P*2*HOME HOSPITAL*****FI"}}},
    });
}

// Where a finding stands depends on the element. Those on the parts of STC01, STC10 and STC11 are
// expected on the TRN, those on STC02 and later elements on the STC itself. STC10 and STC11 may be
// absent, but once a category is written its status code is required too. Unlike the request, LU
// is refused as a reference, the period may start after the creation date, and a trace may have
// neither period nor lines.
TEST(Vld277, ClaimStatusTrace) {
    // The first STC is complete and the second lacks STC04 and STC05. The two findings expected on
    // the second text therefore show which one is looked at; if the first were checked, the row
    // would give none.
    const std::string two = std::string(STATUS) + "~\nSTC*A2:20*20070316";
    // STC06 and STC08 may be absent, but once written they must be real dates: 20070231 and 2007
    // are both refused. STC07 takes CHK and refuses WIR. A thirty-digit STC02 must give the
    // ordinary date finding instead of a failed conversion.
    claim::expectCases<vld277>(response(), std::vector<Case>{
        {"TRN01 1", TRN, "TRN*1*ABCXYZ1", {{kInvalid, "TRN01", "0/0/1", "TRN*1*ABCXYZ1"}}},
        {"TRN01 empty", TRN, "TRN**ABCXYZ1", {{kRequired, "TRN01", "0/2/1", "TRN**ABCXYZ1"}}},
        {"status code missing", STATUS, "STC*A2::QC*20070316**8513.88*0", {{kRequired, "STC01-2", "0/2/2", TRN}}},
        {"category missing", STATUS, "STC*:20*20070316**8513.88*0", {{kRequired, "STC01-1", "0/2/2", TRN}}},
        {"entity code not on the list", STATUS, "STC*A2:20:PR*20070316**8513.88*0", {{kInvalid, "STC01-3", "0/0/1", TRN}}},
        {"no entity code", STATUS, "STC*A2:20*20070316**8513.88*0", {}},
        {"STC10 category only", STATUS, "STC*A2:20*20070316**8513.88*0*****A3",
         {{kRequired, "STC10-2", "0/2/2", TRN}}},
        {"STC11 entity", STATUS, "STC*A2:20*20070316**8513.88*0******A1:20:XYZ", {{kInvalid, "STC11-3", "0/0/1", TRN}}},
        {"STC10 and STC11", STATUS, "STC*A2:20*20070316**8513.88*0*****A3:21:1P*A1:20:85", {}},
        {"STC02 no date", STATUS, "STC*A2:20:QC*20070230**8513.88*0",
         {{kBadDate, "STC02", "0/0/1", "STC*A2:20:QC*20070230**8513.88*0"}}},
        {"STC02 six digits", STATUS, "STC*A2:20:QC*990101**8513.88*0",
         {{kBadDate, "STC02", "0/0/1", "STC*A2:20:QC*990101**8513.88*0"}}},
        {"STC02 thirty digits", STATUS, "STC*A2:20:QC*123456789012345678901234567890**8513.88*0",
         {{kBadDate, "STC02", "0/0/1", "STC*A2:20:QC*123456789012345678901234567890**8513.88*0"}}},
        {"STC02 STC04 STC05 missing", STATUS, "STC*A2:20:QC",
         {{kRequired, "STC02", "0/0/1", "STC*A2:20:QC"},
          {kRequired, "STC04", "0/0/1", "STC*A2:20:QC"},
          {kRequired, "STC05", "0/0/1", "STC*A2:20:QC"}}},
        {"payment data", STATUS, "STC*A2:20:QC*20070316**8513.88*0*20070231*WIR*2007",
         {{kBadDate, "STC06", "0/0/1", "STC*A2:20:QC*20070316**8513.88*0*20070231*WIR*2007"},
          {kInvalid, "STC07", "0/0/1", "STC*A2:20:QC*20070316**8513.88*0*20070231*WIR*2007"},
          {kBadDate, "STC08", "0/0/1", "STC*A2:20:QC*20070316**8513.88*0*20070231*WIR*2007"}}},
        {"check payment", STATUS, "STC*A2:20:QC*20070316**8513.88*0*20070320*CHK*20070321*12345", {}},
        // Of two STC the last one is checked.
        {"two STC", STATUS, two,
         {{kRequired, "STC04", "0/0/1", "STC*A2:20*20070316"}, {kRequired, "STC05", "0/0/1", "STC*A2:20*20070316"}}},
        {"REF LU", REF_BLT, "REF*LU*111", {{kInvalid, "REF01", "0/0/1", "REF*LU*111"}}},
        {"two bill types", REF_BLT, std::string(REF_BLT) + "~\nREF*BLT*2",
         {{"Segment Repeat Count Exceeded: Institutional Bill Type Identification", "REF", "1/2/1", TRN}}},
        {"four references", REF_BLT, std::string(REF_BLT) + "~\nREF*EA*1~\nREF*EA*2",
         {{"Segment Repeat Count Exceeded: Medical Record Identification", "REF", "1/2/1", TRN},
          {"Total Segment Repeat Count (3) Exceeded for this Loop: Count = 4", "REF", "1/2/1", TRN}}},
        {"start after the creation date", PERIOD, "DTP*232*RD8*20070401-20070402", {}},
        {"one date of a range", PERIOD, "DTP*232*RD8*20070301", {{"Invalid Date Range", "DTP03", "0/0/1", "DTP*232*RD8*20070301"}}},
        {"two service periods", PERIOD, std::string(PERIOD) + "~\n" + PERIOD,
         {{"Segment Repeat Count Exceeded: Claim Service Date", "DTP", "1/2/1", TRN}}},
        {"trace without period and lines", PERIOD2, "", {}},
    });
}

// A trace without STC: its STC findings stand under the TRN, so the set
// does not read as free of errors.
TEST(Vld277, MissingStatusIsShownOnItsTrace) {
    // Taking out the STC leaves its required elements to be reported one by one. No finding for
    // STC01 is among them, and all three name the TRN because there is no STC text to show.
    auto r = claim::runValidator<vld277>(claim::mutated(response(), STATUS, ""));
    EXPECT_EQ(r.found, (std::vector<Found>{{kRequired, "STC02", "0/0/1", TRN},
                                           {kRequired, "STC04", "0/0/1", TRN},
                                           {kRequired, "STC05", "0/0/1", TRN}}));
    // The answer has to be false as well; a caller that looks only at it would otherwise take the
    // trace without a status for a good one.
    EXPECT_FALSE(r.answer);
    // ...and in the error list of the opened file, as the one finding of the absent segment.
    EXPECT_EQ(claim::roadErrorRows(claim::mutated(response(), STATUS, "")),
              (std::vector<std::string>{"<Error> STC: Required Segment Missing: Claim Level Status Information"}));
}

// SVC03 is required here, while the request must leave it empty. The findings split as they do for
// the claim status: parts of STC01 stand on the SVC, the date on the line's own STC. A line
// without any STC gives the STC02 finding alone, since amounts are not asked for on a line. The
// line date is required because the first trace is the patient's claim.
TEST(Vld277, ServiceLines) {
    claim::expectCases<vld277>(response(), std::vector<Case>{
        {"SVC03 required", SVC, "SVC*HC:99203*150", {{kRequired, "SVC03", "0/2/2", "SVC*HC:99203*150"}}},
        {"SVC01 and SVC05", SVC, "SVC*HC:992*150*0**2",
         {{"Code length not valid for CPT and/or HCPCS code.", "SVC01-2", "0/3/0", "SVC*HC:992*150*0**2"},
          {kNotUsed, "SVC05", "0/2/2", "SVC*HC:992*150*0**2"}}},
        {"line status code missing", LINE_STATUS, "STC*A2::QC*20070316", {{kRequired, "STC01-2", "0/2/2", SVC}}},
        {"line entity code", LINE_STATUS, "STC*A2:20:PR*20070316", {{kInvalid, "STC01-3", "0/0/1", SVC}}},
        {"line STC02", LINE_STATUS, "STC*A2:20*20070230", {{kBadDate, "STC02", "0/0/1", "STC*A2:20*20070230"}}},
        // Only STC02 of a line's STC is checked.
        {"line payment data", LINE_STATUS, "STC*A2:20*20070316*WQ***20070231*WIR", {}},
        {"no line STC", LINE_STATUS, "", {{kRequired, "STC02", "0/0/1", SVC}}},
        {"two line item IDs", REF_FJ, std::string(REF_FJ) + "~\nREF*FJ*12",
         {{"Segment Repeat Count Exceeded: Sercive Line Item ID", "REF", "1/2/1", SVC}}},
        {"no line date of the patient's claim", SVC_DATE, "", {{"Required Segment Missing", "DTP", "2/2/1", SVC}}},
        {"line date", SVC_DATE, "DTP*472*RD8", {{kRequired, "DTP03", "0/2/1", "DTP*472*RD8"}}},
    });
}

TEST(Vld277, LineDateNotRequiredWithoutPatientClaim) {
    // The provider's first subscriber has no name: no claim kind yet, so the
    // line's date is not required.
    const std::string text = claim::mutated(claim::mutated(response(), SUBSCRIBER, ""), SVC_DATE, "");
    // Two segments are gone but only the missing name is reported. With the name in place the same
    // missing DTP is a finding on the SVC, as the table of service lines shows, so the requirement
    // comes from the claim kind that the subscriber's name sets.
    auto r = claim::runValidator<vld277>(text);
    EXPECT_EQ(r.found, (std::vector<Found>{{"Required Segment Missing: Subscriber", "NM1", "2/2/0", HL4}}));
}

}  // namespace
}  // namespace velmora
