// The eligibility inquiry validator: a clean inquiry (tests/fixtures/
// eligibility_270.x12) gives no finding; each change of one segment gives
// exactly its findings, in the order they are raised.
#include <gtest/gtest.h>

#include "support/parse.h"
#include "validators/270_271/eligibility_support.h"
#include "segments/envelope/trailers.h"
#include "validators/270_271/vld270.h"

namespace velmora {
namespace {

using namespace test;

// Read once, before the tests run, and shared by them. The changes are made on copies, because
// mutated takes its text by value, so no case sees the change of another.
const std::string kClean = readBytes(fixture("eligibility_270.x12"));

// Fixes the validator and the clean text, so that a table lists only its changes. With recount
// left on, SE01 is rewritten after the change and a case that adds or drops segments gives no
// count finding of its own.
void runCases(const std::vector<Case>& cases, bool recount = true) { test::runCases<vld270>(kClean, cases, recount); }

// The tables below rest on this: a finding in the unchanged text would turn up in the results of
// their cases too.
TEST(Vld270, CleanInquiryHasNoFinding) {
    test::expectClean<vld270>(kClean);
}

// Recounting is switched off for this table, because it would overwrite the SE01 values under
// test. The count is compared as a number, so 0041 equals 41, but the control numbers are compared
// as text, so 1 does not match 0001.
TEST(Vld270, HeaderFindings) {
    // A control number mismatch is listed twice, both times on the ST: it is raised once for the
    // ST and once for the SE, and a finding held by both is recorded with the first. Dates must be
    // real calendar days of eight digits, which rules out 20070230 and 070315. A time may have
    // four digits or eight, as 12305999 shows, but not five, and its hour must stay below 24.
    runCases({
        {"ST02 empty", "ST*270*0001", "ST*270*",
         {{kReq, "ST02", "ST*270", 0, 2, 2},
          {"Control Numbers Don't Match", "SE02", "ST*270", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST*270", 0, 1, 0}}},
        {"segment count", "SE*41*0001", "SE*12*0001", {{"Incorrect Segment Count:  Count=41", "SE01", "SE*12", 0, 1, 0}}},
        {"count with leading zeros", "SE*41*0001", "SE*0041*0001", {}},
        {"control numbers differ as text", "SE*41*0001", "SE*41*1",
         {{"Control Numbers Don't Match", "SE02", "ST*270", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST*270", 0, 1, 0}}},
        {"BHT01", "BHT*0022*", "BHT*0019*", {{kInv, "BHT01", "BHT", 0, 0, 1}}},
        {"BHT02 of a response", "BHT*0022*13*", "BHT*0022*11*", {{kInv, "BHT02", "BHT", 0, 0, 1}}},
        {"BHT02 empty", "BHT*0022*13*", "BHT*0022**", {{kReq, "BHT02", "BHT", 0, 2, 1}}},
        {"BHT04 30 February", "*10001234*20070315*1230", "*10001234*20070230*1230", {{kInv, "BHT04", "BHT", 0, 0, 1}}},
        {"BHT04 six digits", "*10001234*20070315*1230", "*10001234*070315*1230", {{kInv, "BHT04", "BHT", 0, 0, 1}}},
        {"BHT04 past 32 bits", "*10001234*20070315*1230", "*10001234*200703150000000000001*1230", {{kInv, "BHT04", "BHT", 0, 0, 1}}},
        {"BHT04 letters", "*10001234*20070315*1230", "*10001234*2007MAR1*1230", {{kInv, "BHT04", "BHT", 0, 0, 1}}},
        {"BHT04 empty", "*10001234*20070315*1230", "*10001234**1230", {{kReq, "BHT04", "BHT", 0, 2, 1}}},
        {"BHT05 hour 24", "*10001234*20070315*1230", "*10001234*20070315*2430", {{kInv, "BHT05", "BHT", 0, 0, 1}}},
        {"BHT05 five digits", "*10001234*20070315*1230", "*10001234*20070315*12301", {{kInv, "BHT05", "BHT", 0, 0, 1}}},
        {"BHT05 eight digits", "*10001234*20070315*1230", "*10001234*20070315*12305999", {}},
        {"BHT05 empty", "*10001234*20070315*1230~", "*10001234*20070315~", {{kReq, "BHT05", "BHT", 0, 2, 1}}},
        {"BHT06 RT", "*10001234*20070315*1230~", "*10001234*20070315*1230*RT~", {}},
        {"BHT06 other", "*10001234*20070315*1230~", "*10001234*20070315*1230*XX~", {{kInv, "BHT06", "BHT", 0, 0, 1}}},
    }, false);
}

// Only the first occurrence of a text is replaced, so each case quotes enough of the segment to
// reach the one it means. Several rules hang on another element of the same segment: a first name
// is refused for NM102 2 but accepted for 1, and REF03 is asked for under 0B though EO does
// without it.
TEST(Vld270, SourceAndReceiverFindings) {
    // Under 24 and FI the identifier must have nine characters once dashes are dropped: 12-3456789
    // passes, 1234567890 does not, and an empty one is told as missing, not as wrong. In the PER,
    // EX is refused as the first qualifier but accepted as the second. With PER03 and PER04 both
    // empty, the severity of the PER04 finding is 1, or 2 when a second pair is filled in. Going
    // over a repeat limit is told on the segment above, and the surplus segments are still
    // checked.
    runCases({
        {"source HL02 used", "HL*1**20*1", "HL*1*9*20*1", {{kNotUsed, "HL02", "HL*1", 0, 2, 2}}},
        {"source HL03 21", "HL*1**20*1", "HL*1**21*1", {{kInv, "HL03", "HL*1", 0, 0, 1}}},
        {"source NM101", "NM1*PR*2*ABC", "NM1*1P*2*ABC", {{kInv, "NM101", "NM1*1P*2*ABC", 0, 0, 1}}},
        {"source NM103 empty", "NM1*PR*2*ABC INSURANCE*", "NM1*PR*2**", {{kReq, "NM103", "NM1*PR", 0, 2, 1}}},
        {"source organization with first name", "NM1*PR*2*ABC INSURANCE**", "NM1*PR*2*ABC INSURANCE*JOE*",
         {{kNotUsed, "NM104", "NM1*PR", 0, 2, 2}}},
        {"source person with first name", "NM1*PR*2*ABC INSURANCE**", "NM1*PR*1*ABC INSURANCE*JOE*", {}},
        {"source EIN of ten", "*****PI*842610001", "*****24*1234567890",
         {{"Employer's ID Nbr does not appear to be valid", "NM109", "NM1*PR", 0, 2, 3}}},
        {"source EIN with dash", "*****PI*842610001", "*****24*12-3456789", {}},
        {"source FEIN empty", "*****PI*842610001", "*****FI*", {{kReq, "NM109", "NM1*PR", 0, 2, 1}}},
        {"source NM108 ZZ", "*****PI*842610001", "*****ZZ*842610001", {{kInv, "NM108", "NM1*PR", 0, 0, 1}}},
        {"receiver NM107", "NM1*1P*2*BONE AND JOINT CLINIC*****", "NM1*1P*1*BONE AND JOINT CLINIC****JR*",
         {{kNotUsed, "NM107", "NM1*1P", 0, 2, 2}}},
        {"receiver FEIN of ten", "*****SV*2000035", "*****FI*1234567890",
         {{"Federal Taxpayer's ID Nbr does not appear to be valid", "NM109", "NM1*1P", 0, 2, 3}}},
        {"receiver REF01", "REF*EO*477563928", "REF*XX*477563928", {{kInv, "REF01", "REF*XX", 0, 0, 1}}},
        {"receiver REF 0B without REF03", "REF*EO*477563928", "REF*0B*477563928", {{kReq, "REF03", "REF*0B", 0, 2, 1}}},
        {"receiver N301", "N3*55 HIGH STREET", "N3*", {{kReq, "N301", "N3*", 0, 2, 1}}},
        {"receiver N4", "N4*SEATTLE*WA*98123", "N4***98123**X", {{kReq, "N401", "N4*", 0, 2, 1},
                                                                  {kReq, "N402", "N4*", 0, 2, 1},
                                                                  {kNotUsed, "N405", "N4*", 0, 2, 2}}},
        {"receiver phone with dash", "*TE*2065551212", "*TE*206-555-1212",
         {{"Phone Number Should Be Numbers Only", "PER04", "PER", 0, 2, 3}}},
        {"receiver PER without numbers", "PER*IC*MARY JONES*TE*2065551212", "PER*IC*MARY JONES",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 1}}},
        {"receiver PER only second pair", "PER*IC*MARY JONES*TE*2065551212", "PER*IC*MARY JONES***EX*12",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 2}}},
        {"receiver PER03 EX, PER02 empty", "PER*IC*MARY JONES*TE*", "PER*XX**EX*",
         {{kInv, "PER01", "PER", 0, 0, 1}, {kReq, "PER02", "PER", 0, 2, 2}, {kInv, "PER03", "PER", 0, 0, 1}}},
        {"receiver PER05 EX", "*TE*2065551212", "*TE*2065551212*EX*12", {}},
        {"receiver PRV02", "PRV*PE*ZZ*203BF0100Y", "PRV*PE*PXC*203BF0100Y", {{kInv, "PRV02", "PRV", 0, 0, 1}}},
        {"receiver three PER, all checked", "PER*IC*MARY JONES*TE*2065551212~",
         "PER*IC*MARY JONES*TE*2065551212~PER*IC*A*TE*1~PER*XX*B*TE*2~",
         {{kRepeatExceeded, "PER", "NM1*1P", 1, 2, 1}, {kInv, "PER01", "PER*XX", 0, 0, 1}}},
        {"two source names, both checked", "NM1*PR*2*ABC INSURANCE*****PI*842610001~",
         "NM1*PR*2*ABC INSURANCE*****PI*842610001~NM1*XX*2*OTHER*****PI*842610002~",
         {{"Segment Repeat Count Exceeded: Information Source Name", "NM1", "HL*1", 1, 2, 1},
          {kInv, "NM101", "NM1*XX", 0, 0, 1}}},
    });
}

// The levels differ in their trace numbers. Three TRN are too many for the subscriber, told on
// HL*3, and the third is still checked, hence the TRN03 finding after the limit. A dependent may
// carry three without a finding.
TEST(Vld270, LevelFindings) {
    // The two added TRN raise the number of segments from 41 to 43; the recount writes that into
    // SE01, so the findings listed are those of the level alone.
    runCases({
        {"subscriber TRN01 2", "TRN*1*93175-012547", "TRN*2*93175-012547", {{kInv, "TRN01", "TRN*2", 0, 0, 1}}},
        {"subscriber three TRN", "TRN*1*93175-012547*9877281234~",
         "TRN*1*93175-012547*9877281234~TRN*1*A*1~TRN*1*B~",
         {{"Segment Repeat Count Exceeded: Subscriber Trace Number", "TRN", "HL*3", 1, 2, 1},
          {kReq, "TRN03", "TRN*1*B", 0, 2, 1}}},
        {"dependent HL04 empty", "HL*4*3*23*0", "HL*4*3*23", {{kReq, "HL04", "HL*4", 0, 2, 1}}},
        {"dependent three TRN", "TRN*1*93175-012548*9877281234~",
         "TRN*1*93175-012548*9877281234~TRN*1*A*1~TRN*1*B*2~", {}},
    });
}

// Level codes that change how the parser nests the levels, on small sets.
TEST(Vld270, LevelCodes) {
    // The source and receiver shared by the small sets below. They take up HL 1 and 2, so added
    // levels start at HL 3 and name 2 as their parent.
    const std::vector<std::string> top = {"BHT*0022*13*1*20070315*1230", "HL*1**20*1", "NM1*PR*2*PAYER*****PI*1",
                                          "HL*2*1*21*1", "NM1*1P*2*CLINIC*****SV*2"};
    auto with = [&](std::vector<std::string> levels) {
        // A copy, so that each call starts from the same two levels.
        std::vector<std::string> body = top;
        body.insert(body.end(), levels.begin(), levels.end());
        return validateWith<vld270>(test::oneSet("270", body, "HS", "004010X092A1")).events;
    };
    // A source level without levels below it.
    const std::vector<Finding> source = {{kInv, "HL04", "HL*1", 0, 0, 1}};
    // HL04 0 gives one finding and nothing more: the absent receiver is not told as well, unlike
    // the absent subscriber in the next check.
    EXPECT_EQ(trimmedTo(validateWith<vld270>(test::oneSet("270", {"BHT*0022*13*1*20070315*1230", "HL*1**20*0",
                                                                   "NM1*PR*2*PAYER*****PI*1"},
                                                          "HS", "004010X092A1"))
                            .events,
                        source),
              source);
    // A receiver of the wrong code stays a receiver, and its subscribers are looked for.
    const std::vector<std::string> wrongReceiver = {"BHT*0022*13*1*20070315*1230", "HL*1**20*1",
                                                    "NM1*PR*2*PAYER*****PI*1", "HL*2*1*22*0",
                                                    "NM1*1P*2*CLINIC*****SV*2"};
    // The order is that of the checks: first the level's own elements, then what should stand
    // below it. The subscriber is looked for even though HL04 is 0 and so announces nothing below.
    const std::vector<Finding> receiver = {{kInv, "HL03", "HL*2", 0, 2, 1},
                                           {kInv, "HL04", "HL*2", 0, 0, 1},
                                           {"Required Loop Missing", "HL", "HL*2", 2, 2, 0}};
    EXPECT_EQ(trimmedTo(validateWith<vld270>(test::oneSet("270", wrongReceiver, "HS", "004010X092A1")).events,
                        receiver),
              receiver);
    // A dependent below the receiver is checked as a subscriber, name included.
    const std::vector<Finding> subscriber = {{kInv, "HL03", "HL*3", 0, 0, 1}, {kInv, "NM101", "NM1*03", 0, 0, 1}};
    // The parent decides here, not the code: HL 3 names the receiver as its parent, so 23 is wrong
    // for its place, and so is the name code 03 where a subscriber's IL is expected.
    EXPECT_EQ(trimmedTo(with({"HL*3*2*23*0", "NM1*03*1*DOE"}), subscriber), subscriber);
    const std::vector<Finding> hl04 = {{kInv, "HL04", "HL*3", 0, 0, 1}};
    // For a subscriber HL04 may be 0 or 1, both used without a finding in this file's small sets;
    // 2 is refused.
    EXPECT_EQ(trimmedTo(with({"HL*3*2*22*2", "NM1*IL*1*DOE*****MI*1"}), hl04), hl04);
    // A dependent's HL03 and HL04 need only be there.
    EXPECT_EQ(with({"HL*3*2*22*1", "NM1*IL*1*DOE*****MI*1", "HL*4*3*22*7", "NM1*03*1*DOE"}), std::vector<Finding>{});
}

// Subscriber and dependent share most segments but not all rules. REF01 IF is refused for the
// first and accepted for the second. DMG03 may be missing for a subscriber but not for a
// dependent, and with INS17 it is the other way round. Cases for the two are told apart by the
// values quoted, such as 123456789 against 987654321.
TEST(Vld270, NameFindings) {
    // The PRV case quotes the line break and DMG after it, because the receiver has the same PRV
    // earlier and would be changed instead. In the INS03 case the replacement keeps the number of
    // separators, so INS17 stays in its place and gives no finding. The limit on dates concerns
    // code 307: three of them are too many, while five under 472 pass. 19630229 is refused since
    // 1963 was no leap year, and an empty DMG01 is told without a further finding on the date.
    runCases({
        {"subscriber NM102", "NM1*IL*1*", "NM1*IL*2*", {{kInv, "NM102", "NM1*IL", 0, 0, 1}}},
        {"subscriber NM108 34", "****MI*123456789", "****34*123456789", {{kInv, "NM108", "NM1*IL", 0, 0, 1}}},
        {"subscriber REF01 IF", "REF*SY*123456789", "REF*IF*123456789", {{kInv, "REF01", "REF*IF", 0, 0, 1}}},
        {"subscriber REF03", "REF*SY*123456789", "REF*SY*123456789*X", {{kNotUsed, "REF03", "REF*SY", 0, 2, 2}}},
        {"dependent REF01 NQ", "REF*SY*987654321", "REF*NQ*987654321", {{kInv, "REF01", "REF*NQ", 0, 0, 1}}},
        {"dependent REF01 IF", "REF*SY*987654321", "REF*IF*987654321", {}},
        {"subscriber N405", "N4*KANSAS CITY*MO*64108", "N4*KANSAS CITY*MO*64108**X",
         {{kNotUsed, "N405", "N4*KANSAS", 0, 2, 2}}},
        {"subscriber PRV01", "PRV*PE*ZZ*203BF0100Y~\nDMG", "PRV*XX**203BF0100Y~\nDMG",
         {{kInv, "PRV01", "PRV*XX", 0, 0, 1}, {kReq, "PRV02", "PRV*XX", 0, 2, 1}}},
        {"subscriber DMG02 29 Feb 1963", "DMG*D8*19630519", "DMG*D8*19630229", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"subscriber DMG02 four digits", "DMG*D8*19630519", "DMG*D8*1963", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"subscriber DMG02 past 32 bits", "DMG*D8*19630519", "DMG*D8*196305190000000000000",
         {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"subscriber DMG empty format with a date", "DMG*D8*19630519", "DMG**19630519",
         {{kReq, "DMG01", "DMG", 0, 2, 1}}},
        {"subscriber DMG03 U, DMG04", "DMG*D8*19630519*M", "DMG*D8*19630519*U*M",
         {{kInv, "DMG03", "DMG", 0, 0, 1}, {kNotUsed, "DMG04", "DMG", 0, 2, 2}}},
        {"subscriber DMG without DMG03", "DMG*D8*19630519*M", "DMG*D8*19630519", {}},
        {"dependent DMG without DMG03", "DMG*D8*19900115*F", "DMG*D8*19900115", {{kReq, "DMG03", "DMG", 0, 2, 1}}},
        {"subscriber INS01 N, INS03 used", "INS*Y*18*", "INS*N*18*001", {{kInv, "INS01", "INS", 0, 0, 1},
                                                                            {kNotUsed, "INS03", "INS", 0, 2, 2}}},
        {"subscriber INS without INS17", "INS*Y*18***************1", "INS*Y*18",
         {{kReq, "INS17", "INS", 0, 2, 2}}},
        {"dependent INS without INS17", "INS*N*19***************2", "INS*N*19", {}},
        {"subscriber INS02 19", "INS*Y*18*", "INS*Y*19*", {{kInv, "INS02", "INS", 0, 0, 1}}},
        {"subscriber DTP01 291", "DTP*307*D8*20070301", "DTP*291*D8*20070332",
         {{kInv, "DTP01", "DTP*291", 0, 0, 1}, {"Invalid Date", "DTP03", "DTP*291", 0, 0, 1}}},
        {"subscriber DTP D8 empty", "DTP*307*D8*20070301", "DTP*307*D8", {{kReq, "DTP03", "DTP*307", 0, 2, 1}}},
        {"subscriber DTP RD6", "DTP*307*D8*20070301", "DTP*307*RD6*20070301", {{kInv, "DTP02", "DTP*307", 0, 0, 1}}},
        {"dependent RD8 second in month 13", "20070301-20070331", "20070301-20071331",
         {{"Invalid Date", "DTP02", "DTP*307*RD8", 0, 0, 1}}},
        {"dependent RD8 single date", "20070301-20070331", "20070301", {{"Invalid Date", "DTP02", "DTP*307*RD8", 0, 0, 1}}},
        {"subscriber three eligibility dates", "DTP*307*D8*20070301~",
         "DTP*307*D8*20070301~DTP*307*D8*20070302~DTP*307*D8*20070303~",
         {{"Segment Repeat Count Exceeded: Date - Subscriber", "DTP", "NM1*IL", 1, 2, 1}}},
        {"dependent three eligibility dates", "DTP*307*RD8*20070301-20070331~",
         "DTP*307*RD8*20070301-20070331~DTP*307*D8*20070302~DTP*307*D8*20070303~",
         {{"Segment Repeat Count Exceeded: Date - Subscriber", "DTP", "NM1*03", 1, 2, 1}}},
        {"subscriber five service dates", "DTP*307*D8*20070301~",
         "DTP*472*D8*20070301~DTP*472*D8*20070301~DTP*472*D8*20070301~DTP*472*D8*20070301~DTP*472*D8*20070301~",
         {}},
        {"subscriber ten REF, all checked", "REF*SY*123456789~", times(9, "REF*SY*1~") + "REF*XX*2~",
         {{kRepeatExceeded, "REF", "NM1*IL", 1, 2, 1}, {kInv, "REF01", "REF*XX", 0, 0, 1}}},
    });
}

// An inquiry asks by service type in EQ01 or by procedure in EQ02. With neither, EQ02-2 is told as
// missing; with both, the extra parts are told as not used, so 30 beside HC:99213:25 gives
// findings on EQ02-1 and EQ02-3. A procedure under HC must have five characters: 9921 is refused,
// 99213 passes.
TEST(Vld270, InquiryFindings) {
    // A bad date is told under DTP02, as Invalid Date for D8 and Invalid Date Range for RD8. A
    // range needs two real dates, so 20070301 alone fails. 20080229 passes and 20070229 does not,
    // as only 2008 is a leap year. For a qualifier that is neither, the finding is on the
    // qualifier and the date gets none. In the case of eleven III the expected text ends with the
    // terminator, III*ZZ~, to tell the last one from those that carry a code.
    runCases({
        {"EQ01 29", "EQ*30**IND", "EQ*29**IND", {{kInv, "EQ01", "EQ*29", 0, 0, 1}}},
        {"EQ01 BS", "EQ*30**IND", "EQ*BS**IND", {}},
        {"EQ01 BO", "EQ*30**IND", "EQ*BO**IND", {{kInv, "EQ01", "EQ*BO", 0, 0, 1}}},
        {"no service type, no procedure", "EQ*30**IND", "EQ***IND", {{kReq, "EQ02-2", "EQ*", 0, 2, 1}}},
        {"procedure under XX", "EQ*30**IND", "EQ**XX:99213*IND", {{kInv, "EQ02-1", "EQ*", 0, 0, 1}}},
        {"procedure of four", "EQ*30**IND", "EQ**HC:9921*IND",
         {{"Code length not valid for CPT and/or HCPCS code.", "EQ02-2", "EQ*", 0, 3, 0}}},
        {"procedure of five", "EQ*30**IND", "EQ**HC:99213*IND", {}},
        {"procedure beside a service type", "EQ*30**IND", "EQ*30*HC:99213:25*IND",
         {{kNotUsed, "EQ02-1", "EQ*30", 0, 0, 1}, {kNotUsed, "EQ02-3", "EQ*30", 0, 0, 1}}},
        {"EQ03 and EQ04", "EQ*30**IND", "EQ*30**ABC*ZZ", {{kInv, "EQ03", "EQ*30", 0, 0, 1},
                                                          {kInv, "EQ04", "EQ*30", 0, 0, 1}}},
        {"AMT empty", "AMT*R*150", "AMT*", {{kReq, "AMT01", "AMT", 0, 2, 1}, {kReq, "AMT02", "AMT", 0, 2, 1}}},
        {"III01", "III*ZZ*21", "III*XX*21", {{kInv, "III01", "III", 0, 0, 1}}},
        {"III02 empty", "III*ZZ*21", "III*ZZ", {{kReq, "III02", "III", 0, 2, 1}}},
        {"eleven III", "III*ZZ*21~", "III*ZZ*21~III*ZZ*2~III*ZZ*3~III*ZZ*4~III*ZZ*5~III*ZZ*6~III*ZZ*7~"
                                     "III*ZZ*8~III*ZZ*9~III*ZZ*10~III*ZZ~",
         {{"Segment Repeat Count Exceeded: Subscriber Eligibility or Benefit Additional Inquriy Info", "III", "EQ*30",
           1, 2, 1},
          {kReq, "III02", "III*ZZ~", 0, 2, 1}}},
        {"EQ REF01 EJ", "REF*9F*123457", "REF*EJ*123457", {{kInv, "REF01", "REF*EJ", 0, 0, 1}}},
        {"EQ date 29 Feb 2008", "DTP*472*D8*20070302", "DTP*472*D8*20080229", {}},
        {"EQ date 29 Feb 2007", "DTP*472*D8*20070302", "DTP*472*D8*20070229",
         {{"Invalid Date", "DTP02", "DTP*472", 0, 0, 1}}},
        {"EQ date ABCD", "DTP*472*D8*20070302", "DTP*472*D8*ABCD", {{"Invalid Date", "DTP02", "DTP*472", 0, 0, 1}}},
        {"EQ range", "DTP*472*D8*20070302", "DTP*472*RD8*20070301-20070302", {}},
        {"EQ range single", "DTP*472*D8*20070302", "DTP*472*RD8*20070301",
         {{"Invalid Date Range", "DTP02", "DTP*472", 0, 0, 1}}},
        {"EQ range month 13", "DTP*472*D8*20070302", "DTP*472*RD8*20071301-20071302",
         {{"Invalid Date Range", "DTP02", "DTP*472", 0, 0, 1}}},
        {"EQ DTP01 off the list", "DTP*472*D8*20070302", "DTP*999*XX*20070302",
         {{kInv, "DTP01", "DTP*999", 0, 0, 1}, {kInv, "DTP02", "DTP*999", 0, 0, 1}}},
        {"dependent EQ, same rules", "EQ*98**DEP", "EQ*29**DEP", {{kInv, "EQ01", "EQ*29", 0, 0, 1}}},
    });
}

// The inquiry's reference and date are checked once each, whatever the
// number of its industry codes, and also without any.
TEST(Vld270, InquiryRepeats) {
    // The highest number accepted. One EQ becomes 99, so the recount turns SE01 from 41 into 139.
    runCases({{"99 inquiries", "EQ*30**IND~", times(99, "EQ*30~"), {}}});
    // The limit is told after the name's own findings; every inquiry is checked.
    const std::string hundred = mutated(mutated(kClean, "NM1*IL*1*", "NM1*IL*2*"), "EQ*30**IND~",
                                        times(99, "EQ*30~") + "EQ*29~");
    // Here 100 inquiries take the place of one. Only the last carries a wrong code, so its finding
    // shows that checking goes on past the limit.
    test::Run r = validateWith<vld270>(recounted(hundred));
    const std::vector<Finding> expected = {
        {kInv, "NM102", "NM1*IL", 0, 0, 1},
        {"Segment Repeat Count Exceeded: Subscriber Eligibility or Benefit Inquiry Info", "EQ", "HL*3", 1, 2, 1},
        {kInv, "EQ01", "EQ*29", 0, 0, 1}};
    EXPECT_EQ(trimmedTo(r.events, expected), expected);
}

// Each level's findings, and those of everything below it, come before the
// next level's.
TEST(Vld270, LevelsInTheirOrder) {
    // Two sources, each with a receiver and a subscriber. HL*4 has no parent and so opens the
    // second source, while 5 and 6 hang below it through HL02. Four of the six names carry a wrong
    // NM108; the first source and its receiver are correct.
    const std::vector<std::string> body = {
        "BHT*0022*13*1*20070315*1230", "HL*1**20*1",    "NM1*PR*2*PAYER*****PI*11", "HL*2*1*21*1",
        "NM1*1P*2*CLINIC*****SV*22",   "HL*3*2*22*0",   "NM1*IL*1*DOE*****XX*33",   "HL*4**20*1",
        "NM1*PR*2*PAYER*****ZZ*44",    "HL*5*4*21*1",   "NM1*1P*2*CLINIC*****ZZ*55", "HL*6*5*22*0",
        "NM1*IL*1*ROE*****XX*66"};
    test::Run r = validateWith<vld270>(test::oneSet("270", body, "HS", "004010X092A1"));
    // Checking level by level across the whole set would put the second source before DOE; going
    // down each source first puts DOE at the front. The texts run as far as the name or the code,
    // so that alike segments can be told apart.
    const std::vector<Finding> expected = {
        {kInv, "NM108", "NM1*IL*1*DOE", 0, 0, 1},       // below the first source
        {kInv, "NM108", "NM1*PR*2*PAYER*****ZZ", 0, 0, 1},  // the second source
        {kInv, "NM108", "NM1*1P*2*CLINIC*****ZZ", 0, 0, 1},
        {kInv, "NM108", "NM1*IL*1*ROE", 0, 0, 1}};
    EXPECT_EQ(trimmedTo(r.events, expected), expected);
}

// One finding on the ST and the SE, raised once for each.
TEST(Vld270, ControlNumberFindingOnBoth) {
    // 1 and 0001 differ as text, which gives the mismatch while the count of 41 stays right.
    test::Run r = validateWith<vld270>(mutated(kClean, "SE*41*0001", "SE*41*1"));
    segST& st = r.set();
    segSE& se = *st.SegmentSE;
    // Must hold before the entries are read below, where positions count from 1.
    ASSERT_EQ(st.HIPAAErrors.Count(), 1);
    ASSERT_GE(se.HIPAAErrors.Count(), 1);  // besides the length finding of SE02 "1"
    // Compares the pointers, not the contents: both segments must hold the very same object. On
    // the SE it is the last entry, since findings made while parsing were added before the
    // validator ran.
    EXPECT_EQ(st.HIPAAErrors.pointerAt(1), se.HIPAAErrors.pointerAt(se.HIPAAErrors.Count()));
    // One object but two events, because it is raised for each segment that holds it.
    EXPECT_EQ(r.events.size(), 2u);
}

TEST(Vld270, InquiryReferenceAndDateOncePerInquiry) {
    // Both the reference code and the date are wrong, 30 February being no real day, so checking
    // them again for each III would show as repeated findings.
    const std::string bad = mutated(mutated(kClean, "REF*9F*123457", "REF*EJ*123457"), "DTP*472*D8*20070302",
                                    "DTP*472*D8*20070230");
    const std::vector<Finding> once = {{kInv, "REF01", "REF*EJ", 0, 0, 1},
                                       {"Invalid Date", "DTP02", "DTP*472", 0, 0, 1}};
    // No industry code, one and three: the expected findings are the same for all of them.
    for (const char* industry : {"", "III*ZZ*21~", "III*ZZ*21~III*BF*1~III*BK*2~"}) {
        SCOPED_TRACE(industry);
        // The number of III changes the number of segments, so SE01 has to be set anew or a count
        // finding would join the list.
        test::Run r = validateWith<vld270>(test::recounted(mutated(bad, "III*ZZ*21~", industry)));
        EXPECT_EQ(trimmedTo(r.events, once), once);
    }
    // An inquiry without a reference or a date is not told it lacks them.
    test::Run none = validateWith<vld270>(
        test::recounted(mutated(mutated(kClean, "REF*9F*123457~\n", ""), "DTP*472*D8*20070302~\n", "")));
    // REF and DTP are optional below an inquiry, so dropping both leaves the file without a
    // finding.
    EXPECT_TRUE(none.events.empty());
}

TEST(Vld270, MissingPiecesAreShown) {
    // No SE: "Error In TranSet" on the ST, no count or control number finding.
    test::Run noSE = validateWith<vld270>(mutated(kClean, "SE*41*0001~", ""));
    // The source of this finding is the LoopID of the set, so it is read from the parsed set and
    // not written out.
    const std::vector<Finding> se = {{"Error In TranSet", noSE.set().LoopID, "ST*270", 1, -1, 0}};
    EXPECT_EQ(trimmedTo(noSE.events, se), se);

    // No BHT: one finding, shown on the ST.
    test::Run noBHT = validateWith<vld270>(mutated(kClean, "BHT*0022*13*10001234*20070315*1230~", ""));
    // The text is not recounted here: SE01 still says 41 while 40 segments remain, so the count
    // finding is expected too, ahead of the one for the BHT.
    const std::vector<Finding> bht = {{"Incorrect Segment Count:  Count=40", "SE01", "SE*41", 0, 1, 0},
                                      {"Required Segment Missing", "BHT", "ST*270", 2, 2, 0}};
    EXPECT_EQ(trimmedTo(noBHT.events, bht), bht);

    // No level at all: two findings on the ST.
    const std::string headerOnly = test::kIsa + "GS*HS*S*R*20070315*1230*1*X*004010X092A1~ST*270*0001~"
                                                "BHT*0022*13*1*20070315*1230~SE*3*0001~GE*1*1~IEA*1*000000905~";
    // SE01 is 3 for the ST, BHT and SE, so the count is right and adds no finding.
    test::Run noHL = validateWith<vld270>(headerOnly);
    // The absence is told twice, at level 1 with the name of the missing level and at level 2
    // without it. There is no HL to carry either, so both stand on the ST.
    const std::vector<Finding> hl = {
        {"Required Segment Missing: Information Source Hierarchical Level", "HL", "ST*270", 1, 2, 0},
        {"Required Segment Missing", "HL", "ST*270", 2, 2, 0}};
    EXPECT_EQ(trimmedTo(noHL.events, hl), hl);
    // Findings about missing pieces make the answer false, just as a wrong value does.
    EXPECT_FALSE(noHL.answer);

    // A receiver without a subscriber level.
    const std::string receiverOnly =
        test::kIsa + "GS*HS*S*R*20070315*1230*1*X*004010X092A1~ST*270*0001~BHT*0022*13*1*20070315*1230~"
                     "HL*1**20*1~NM1*PR*2*PAYER*****PI*1~HL*2*1*21*1~NM1*1P*2*CLINIC*****SV*2~SE*7*0001~GE*1*1~"
                     "IEA*1*000000905~";
    test::Run noSubscriber = validateWith<vld270>(receiverOnly);
    // HL04 is 1 this time, so it gives no finding of its own, and the one left is the missing
    // loop, told on the receiver's HL. SE01 counts seven segments from ST to SE.
    const std::vector<Finding> loop = {{"Required Loop Missing", "HL", "HL*2", 2, 2, 0}};
    EXPECT_EQ(trimmedTo(noSubscriber.events, loop), loop);
}

}  // namespace
}  // namespace velmora
