// The eligibility response validator: a clean response (tests/fixtures/
// eligibility_271.x12) gives no finding; each change of one segment gives
// exactly its findings, in the order they are raised.
#include <gtest/gtest.h>

#include "support/parse.h"
#include "validators/270_271/eligibility_support.h"
#include "validators/270_271/vld271.h"

namespace velmora {
namespace {

using namespace test;

// Read once during static initialization, before any test body runs. It stays const because every
// case starts from this same text: a change kept from one case would shift the findings of the
// next.
const std::string kClean = readBytes(fixture("eligibility_271.x12"));

// Binds the clean response and vld271 so that a case needs only its name, the text to find, the
// text to put there and the findings. The test:: prefix is needed: inside this unnamed namespace
// the plain name finds only this wrapper, which is no template, so runCases<vld271> would not
// compile. Recounting is on by default because many cases add or drop whole segments, which
// changes the segment total that SE01 has to state.
void runCases(const std::vector<Case>& cases, bool recount = true) { test::runCases<vld271>(kClean, cases, recount); }

TEST(Vld271, CleanResponseHasNoFinding) {
    test::expectClean<vld271>(kClean);
}

// An expected finding holds its message, the element or segment at fault, the start of the text of
// the segment that carries it, and three numbers. Wrong values and empty required values differ in
// those numbers as well as in the message, so a case pins down more than the wording.
TEST(Vld271, HeaderFindings) {
    // The text to find ends where the change needs it to. BHT06 can be appended only because the
    // match runs through the terminator, and dropping BHT includes its ~ so that no empty segment
    // is left behind. With BHT gone, the missing segment is reported first, then BHT01, BHT02,
    // BHT04 and BHT05; BHT03 gets no finding.
    runCases({
        {"BHT02 of an inquiry", "BHT*0022*11*", "BHT*0022*13*", {{kInv, "BHT02", "BHT", 0, 0, 1}}},
        {"BHT06 not checked", "*10001234*20070315*1230~", "*10001234*20070315*1230*XX~", {}},
        // Without a BHT its five findings are shown on the ST.
        {"BHT missing", "BHT*0022*11*10001234*20070315*1230~", "",
         {{"Required Segment Missing", "BHT", "ST*271", 2, 2, 0},
          {kReq, "BHT01", "ST*271", 0, 2, 1},
          {kReq, "BHT02", "ST*271", 0, 2, 1},
          {kReq, "BHT04", "ST*271", 0, 2, 1},
          {kReq, "BHT05", "ST*271", 0, 2, 1}}},
    });
}

// The same element is judged by where it stands and by its neighbours. EX is refused in PER03 but
// accepted in PER05, and NM107 is accepted when NM102 is 1 but reported as not used when NM102 is
// 2.
TEST(Vld271, SourceAndReceiverFindings) {
    // Too many repeats give one finding for the whole run, placed on the segment that owns the run
    // (HL*1 or NM1*PR), not one for each surplus copy. The ten receiver REF carry the code XX, yet
    // only the count is reported. In the FEIN case the replacement also leaves NM109 empty, so one
    // edit gives two findings: NM108 for its code, then NM109 for its missing value.
    runCases({
        {"source level AAA", "AAA*Y**42*R", "AAA*X**80*W",
         {{kInv, "AAA01", "AAA*X", 0, 2, 1}, {kInv, "AAA03", "AAA*X", 0, 2, 1}, {kInv, "AAA04", "AAA*X", 0, 2, 1}}},
        {"source level ten AAA", "AAA*Y**42*R~", times(10, "AAA*Y**42*R~"),
         {{"Segment Repeat Count Exceeded: Info Source Request Validation", "AAA", "HL*1", 1, 2, 1}}},
        {"source FEIN empty", "*****PI*842610001", "*****FI*",
         {{kInv, "NM108", "NM1*PR", 0, 0, 1}, {kReq, "NM109", "NM1*PR", 0, 2, 1}}},
        {"source NM103 not checked", "NM1*PR*2*ABC INSURANCE*", "NM1*PR*2**", {}},
        {"source REF01", "REF*18*12345", "REF*EO*12345", {{kInv, "REF01", "REF*EO", 0, 0, 1}}},
        {"source PER without numbers", "PER*IC*CUSTOMER SERVICE*TE*8005551212", "PER*IC*CUSTOMER SERVICE",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 1}}},
        {"source PER TE without number", "*TE*8005551212", "*TE*", {{kReq, "PER04", "PER", 0, 2, 2}}},
        {"source PER03 EX", "*TE*8005551212", "*EX*8005551212", {{kInv, "PER03", "PER", 0, 0, 1}}},
        {"source PER05 EX", "*TE*8005551212", "*TE*8005551212*EX*12", {}},
        {"source four PER", "PER*IC*CUSTOMER SERVICE*TE*8005551212~", times(4, "PER*IC*CS*TE*8005551212~"),
         {{kRepeatExceeded, "PER", "NM1*PR", 1, 2, 1}}},
        {"source name AAA", "AAA*N**79*C", "AAA*N**15*P", {{kInv, "AAA03", "AAA*N**15", 0, 2, 1}}},
        {"receiver NM107 of a person", "NM1*1P*2*BONE AND JOINT CLINIC*****", "NM1*1P*1*BONE AND JOINT CLINIC****JR*",
         {}},
        {"receiver NM107 of an organization", "NM1*1P*2*BONE AND JOINT CLINIC*****",
         "NM1*1P*2*BONE AND JOINT CLINIC****JR*", {{kNotUsed, "NM107", "NM1*1P", 0, 2, 2}}},
        {"receiver EIN of ten", "*****SV*2000035", "*****24*1234567890",
         {{"Employer's ID Nbr appears to be invalid", "NM109", "NM1*1P", 0, 2, 3}}},
        {"receiver ten REF go unchecked", "REF*EO*477563928~", times(10, "REF*XX*1~"),
         {{"Segment Repeat Count Exceeded: Info Receiver Additional ID", "REF", "NM1*1P", 1, 2, 1}}},
        {"receiver AAA", "AAA*Y**15*R", "AAA*Y**42*P", {{kInv, "AAA03", "AAA*Y**42*P", 0, 2, 1},
                                                        {kInv, "AAA04", "AAA*Y**42*P", 0, 2, 1}}},
    });
}

TEST(Vld271, LevelFindings) {
    // Four TRN are too many for the subscriber and for the dependent alike, but the message names
    // the level and the finding sits on that level's own HL, HL*3 or HL*4.
    runCases({
        {"subscriber TRN01 3", "TRN*2*93175-012547", "TRN*3*93175-012547", {{kInv, "TRN01", "TRN*3", 0, 0, 1}}},
        {"subscriber four TRN", "TRN*2*93175-012547*9877281234~", times(4, "TRN*1*A*B~"),
         {{"Segment Repeat Count Exceeded: Subscriber Trace Number", "TRN", "HL*3", 1, 2, 1}}},
        {"dependent HL04 1", "HL*4*3*23*0", "HL*4*3*23*1", {{kInv, "HL04", "HL*4", 0, 2, 1}}},
        {"dependent four TRN", "TRN*2*93175-012548*9877281234~", times(4, "TRN*1*A*B~"),
         {{"Segment Repeat Count Exceeded: Dependent Trace Numbers", "TRN", "HL*4", 1, 2, 1}}},
    });
}

// Level codes that change how the parser nests the levels, on small sets.
TEST(Vld271, LevelCodes) {
    // Takes the body by value, so putting the BHT in front never changes the caller's list. The
    // sets are built from nothing instead of by changing the fixture, because a different HL03 or
    // parent number moves all the segments below it to another place in the tree. Only the
    // findings are returned; the rest of the run is dropped here.
    auto run = [](std::vector<std::string> body) {
        body.insert(body.begin(), "BHT*0022*11*1*20070315*1230");
        return validateWith<vld271>(test::oneSet("271", body, "HB", "004010X092A1")).events;
    };
    // A source whose HL04 is 0 may stand alone: no receiver or subscriber is asked for.
    EXPECT_EQ(run({"HL*1**20*0", "NM1*PR*2*PAYER*****PI*1"}), std::vector<Finding>{});
    const std::vector<Finding> noSubscriber = {{"Required Loop Missing", "HL", "HL*2", 2, 2, 0}};
    // A receiver does not get the same leave. Its HL04 is 0 too, but the missing loop below it is
    // still reported, on HL*2.
    EXPECT_EQ(trimmedTo(run({"HL*1**20*1", "NM1*PR*2*PAYER*****PI*1", "HL*2*1*21*0", "NM1*1P*2*CLINIC*****SV*2"}),
                        noSubscriber),
              noSubscriber);
    const std::vector<std::string> receiver = {"HL*1**20*1", "NM1*PR*2*PAYER*****PI*1", "HL*2*1*21*1",
                                               "NM1*1P*2*CLINIC*****SV*2"};
    // Copies the shared source and receiver levels before adding to them, so each call starts with
    // the same two parents. The added levels must therefore begin at HL number 3 and name 2 as
    // their parent to hang below the receiver.
    auto below = [&](std::vector<std::string> levels) {
        std::vector<std::string> body = receiver;
        body.insert(body.end(), levels.begin(), levels.end());
        return run(body);
    };
    EXPECT_EQ(below({"HL*3*2*22*0", "NM1*IL*1*DOE*****MI*1"}), std::vector<Finding>{});
    // A dependent below the receiver is checked as a subscriber, with its benefits.
    const std::vector<Finding> subscriber = {{kInv, "HL03", "HL*3", 0, 0, 1},
                                             {kInv, "NM101", "NM1*03", 0, 0, 1},
                                             {kInv, "EB02", "EB*1*XXX", 0, 0, 1}};
    // Code 23 is refused here because the level is held to the subscriber's rules, and NM101 03 is
    // refused for the same reason. The EB with XXX is there to show that the walk goes on into the
    // benefits after the wrong level code: without its EB02 finding, a validator that stopped at
    // the HL would pass.
    EXPECT_EQ(trimmedTo(below({"HL*3*2*23*0", "NM1*03*1*DOE", "EB*1*XXX"}), subscriber), subscriber);
    const std::vector<Finding> dependent = {{kReq, "HL03", "HL*4", 0, 2, 1}};
    // Below a subscriber an empty HL03 counts as a missing value, not a wrong code, so the finding
    // is kReq where the level above gave kInv.
    EXPECT_EQ(trimmedTo(below({"HL*3*2*22*1", "NM1*IL*1*DOE*****MI*1", "HL*4*3**0"}), dependent), dependent);
}

// Most cases come in pairs, because subscriber and dependent have separate rules for the same
// segment. REF01 3H and AAA03 72 pass on the subscriber and fail on the dependent, while DMG04
// fails on the subscriber and passes on the dependent. Merging the two sets of checks would break
// one half of such a pair.
TEST(Vld271, NameFindings) {
    // Unlike the receiver's REF, the subscriber's are still checked one by one when there are too
    // many: nine good ones and a Q4 give the count finding first, then REF01 for the tenth. For a
    // dependent PER with a bad qualifier, the findings sit on the name, NM1*03, but when both
    // PER03 and PER04 are absent they sit on the PER itself.
    runCases({
        {"subscriber REF01 Q4", "REF*SY*123456789", "REF*Q4*123456789", {{kInv, "REF01", "REF*Q4", 0, 0, 1}}},
        {"subscriber REF01 3H", "REF*SY*123456789", "REF*3H*123456789", {}},
        {"subscriber ten REF, all checked", "REF*SY*123456789~", times(9, "REF*SY*1~") + "REF*Q4*2~",
         {{kRepeatExceeded, "REF", "NM1*IL", 1, 2, 1}, {kInv, "REF01", "REF*Q4", 0, 0, 1}}},
        {"dependent REF01 3H", "REF*SY*987654321", "REF*3H*987654321", {{kInv, "REF01", "REF*3H", 0, 0, 1}}},
        {"subscriber N301", "N3*15197 BROADWAY AVENUE*APT 215", "N3**APT 215", {{kReq, "N301", "N3", 0, 2, 1}}},
        {"subscriber PER only second pair", "PER*IC*JOHN SMITH*TE*8165551212", "PER*IC*JOHN SMITH***EX*1234",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 2}}},
        {"dependent PER pair findings on the name", "PER*IC*MARY SMITH*TE*8165551213", "PER*IC*MARY SMITH*FX*",
         {{kInv, "PER03", "NM1*03", 0, 0, 1}, {kReq, "PER04", "NM1*03", 0, 2, 2}}},
        {"dependent PER without numbers", "PER*IC*MARY SMITH*TE*8165551213", "PER*XX",
         {{kInv, "PER01", "PER*XX", 0, 0, 1}, {kReq, "PER03", "PER*XX", 0, 2, 1}, {kReq, "PER04", "PER*XX", 0, 2, 1}}},
        {"subscriber AAA03 72", "AAA*Y**15*C", "AAA*Y**72*C", {}},
        {"dependent AAA03 72", "AAA*Y**71*X", "AAA*Y**72*X", {{kInv, "AAA03", "AAA*Y**72", 0, 2, 1}}},
        {"subscriber DMG 30 Feb", "DMG*D8*19630519", "DMG*D8*19630230", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"subscriber DMG04", "DMG*D8*19630519*M", "DMG*D8*19630519*M*M", {{kNotUsed, "DMG04", "DMG", 0, 2, 2}}},
        {"dependent DMG04", "DMG*D8*19900115*F", "DMG*D8*19900115*F*M", {}},
        {"dependent DMG without DMG03", "DMG*D8*19900115*F", "DMG*D8*19900115", {{kReq, "DMG03", "DMG", 0, 2, 1}}},
        {"subscriber DMG03 U", "DMG*D8*19630519*M", "DMG*D8*19630519*U", {}},
        {"subscriber INS10 X", "INS*Y*18*001*25", "INS*Y*18*001*25******X", {{kInv, "INS10", "INS", 0, 2, 2}}},
        {"dependent INS10 X", "INS*N*19*001*25", "INS*N*19*001*25******X", {{kInv, "INS10", "INS", 0, 0, 1}}},
        {"subscriber INS01 N, INS05 used", "INS*Y*18*001*25", "INS*N*18*001*25*A",
         {{kInv, "INS01", "INS", 0, 0, 1}, {kNotUsed, "INS05", "INS", 0, 2, 2}}},
        {"dependent INS02 21", "INS*N*19*", "INS*N*21*", {}},
        {"subscriber DTP01 291", "DTP*346*D8*20060101", "DTP*291*D8*20060101", {{kInv, "DTP01", "DTP*291", 0, 0, 1}}},
        {"dependent DTP01 209", "DTP*291*D8*20060102", "DTP*209*D8*20060102", {{kInv, "DTP01", "DTP*209", 0, 0, 1}}},
        {"subscriber RD8 single", "DTP*346*D8*20060101", "DTP*346*RD8*20060101",
         {{"Invalid Date", "DTP02", "DTP*346", 0, 0, 1}}},
        {"subscriber D8 empty", "DTP*346*D8*20060101", "DTP*346*D8", {{kReq, "DTP03", "DTP*346", 0, 2, 1}}},
        {"subscriber ten dates", "DTP*346*D8*20060101~", times(10, "DTP*346*D8*20060101~"), {}},
        {"dependent ten dates", "DTP*291*D8*20060102~", times(10, "DTP*291*D8*20060102~"),
         {{"Segment Repeat Count Exceeded: Dependent Dates", "DTP", "NM1*03", 1, 2, 1}}},
    });
}

// What a benefit may carry depends on its EB01 and on whose benefit it is. REF01 18 is refused
// under EB01 1 and accepted under R for the subscriber, while CT is refused under R for the
// dependent. EB02 EMP likewise passes for the subscriber only.
TEST(Vld271, BenefitFindings) {
    // In the EB codes case the elements fall as EB01 Z, EB02 XXX, EB03 29, EB04 ZZ, EB06 99, EB09
    // XX, EB11 X and EB12 X, giving eight findings in element order; the plan name in EB05 and the
    // empty EB07, EB08 and EB10 give none. The overlong D8 value begins with the valid date
    // 20060101, so a check that read only the first eight digits would wrongly let it through.
    runCases({
        {"EB01 empty", "EB*1*IND*30**GOLD", "EB**IND*30**GOLD", {{kReq, "EB01", "EB*", 0, 0, 1}}},
        {"EB codes", "EB*1*IND*30**GOLD 123 PLAN", "EB*Z*XXX*29*ZZ*GOLD 123 PLAN*99***XX**X*X",
         {{kInv, "EB01", "EB*Z", 0, 0, 1}, {kInv, "EB02", "EB*Z", 0, 0, 1}, {kInv, "EB03", "EB*Z", 0, 0, 1},
          {kInv, "EB04", "EB*Z", 0, 0, 1}, {kInv, "EB06", "EB*Z", 0, 0, 1}, {kInv, "EB09", "EB*Z", 0, 0, 1},
          {kInv, "EB11", "EB*Z", 0, 0, 1}, {kInv, "EB12", "EB*Z", 0, 0, 1}}},
        {"EB13 of four", "EB*1*IND*30**GOLD 123 PLAN", "EB*1*IND*30**GOLD 123 PLAN********HC:9921",
         {{"Code length not valid for CPT and/or HCPCS code.", "EB13-02", "EB*1", 0, 3, 0}}},
        {"EB13 HC alone", "EB*1*IND*30**GOLD 123 PLAN", "EB*1*IND*30**GOLD 123 PLAN********HC",
         {{kReq, "EB13-02", "EB*1", 0, 0, 1}}},
        {"EB13 code alone", "EB*1*IND*30**GOLD 123 PLAN", "EB*1*IND*30**GOLD 123 PLAN********:99213",
         {{kReq, "EB13-01", "EB*1", 0, 0, 1}}},
        {"EB13 unlisted", "EB*1*IND*30**GOLD 123 PLAN", "EB*1*IND*30**GOLD 123 PLAN********XX:99213",
         {{kInv, "EB13-01", "EB*1", 0, 0, 1}}},
        {"dependent EB02 EMP", "EB*1*DEP*30", "EB*1*EMP*30", {{kInv, "EB02", "EB*1*EMP", 0, 0, 1}}},
        {"subscriber EB02 EMP", "EB*1*IND*30", "EB*1*EMP*30", {}},
        {"HSD", "HSD*VS*12*WK*3*34*1", "HSD*XX**XX*3*99*1*ZZ*Z",
         {{kInv, "HSD01", "HSD", 0, 0, 1}, {kReq, "HSD02", "HSD", 0, 0, 1}, {kInv, "HSD03", "HSD", 0, 0, 1},
          {kInv, "HSD05", "HSD", 0, 0, 1}, {kInv, "HSD07", "HSD", 0, 0, 1}, {kInv, "HSD08", "HSD", 0, 0, 1}}},
        {"ten HSD", "HSD*VS*12*WK*3*34*1~", times(10, "HSD*VS*12~"),
         {{"Segment Repeat Count Exceeded: Health Care Services Delivery", "HSD", "EB*1", 1, 2, 1}}},
        {"other payer under EB01 1", "REF*G1*12345", "REF*18*12345", {{kInv, "REF01", "REF*18", 0, 2, 1}}},
        {"other payer under EB01 R", "EB*1*IND*30**GOLD 123 PLAN~\nHSD*VS*12*WK*3*34*1~\nREF*G1*12345",
         "EB*R*IND*30**GOLD 123 PLAN~\nHSD*VS*12*WK*3*34*1~\nREF*18*12345", {}},
        {"dependent CT under EB01 R", "EB*1*DEP*30~\nREF*G1*12346", "EB*R*DEP*30~\nREF*CT*12346",
         {{kInv, "REF01", "REF*CT", 0, 2, 1}}},
        {"benefit REF empty", "REF*G1*12345", "REF*", {{kReq, "REF01", "REF*", 0, 2, 1}, {kReq, "REF02", "REF*", 0, 2, 1}}},
        {"ten benefit REF", "REF*G1*12345~", times(10, "REF*G1*1~"),
         {{"Segment Repeat Count Exceeded: Subscriber Additional Identification", "REF", "EB*1", 1, 2, 1}}},
        {"benefit RD8", "DTP*348*D8*20060101", "DTP*348*RD8*20060101-20061231", {}},
        {"benefit RD8 single", "DTP*348*D8*20060101", "DTP*348*RD8*20060101",
         {{"Invalid Date Range", "DTP03", "DTP*348", 0, 2, 1}}},
        {"benefit D8 31 Feb", "DTP*348*D8*20060101", "DTP*348*D8*20060231",
         {{"Invalid Date Value", "DTP03", "DTP*348", 0, 2, 1}}},
        {"benefit D8 of six digits", "DTP*348*D8*20060101", "DTP*348*D8*990101",
         {{"Invalid Date Value", "DTP03", "DTP*348", 0, 2, 1}}},
        {"benefit D8 past 32 bits", "DTP*348*D8*20060101", "DTP*348*D8*2006010100000000000000",
         {{"Invalid Date Value", "DTP03", "DTP*348", 0, 2, 1}}},
        {"benefit DTP02 unlisted", "DTP*348*D8*20060101", "DTP*348*D6*20060101", {{kInv, "DTP02", "DTP*348", 0, 2, 1}}},
        {"benefit DTP empty", "DTP*348*D8*20060101", "DTP*",
         {{kReq, "DTP01", "DTP*", 0, 2, 1}, {kReq, "DTP02", "DTP*", 0, 2, 1}, {kReq, "DTP03", "DTP*", 0, 2, 1}}},
        {"subscriber benefit DTP01 771", "DTP*348*D8*20060101", "DTP*771*D8*20060101",
         {{kInv, "DTP01", "DTP*771", 0, 2, 1}}},
        {"twenty-one benefit dates", "DTP*348*D8*20060101~", times(21, "DTP*348*D8*20060101~"),
         {{"Segment Repeat Count Exceeded: Subscriber Benefit/Eligibility Dates", "DTP", "EB*1", 1, 2, 1}}},
        {"benefit AAA", "AAA*N**52*W", "AAA*N**42*S",
         {{kInv, "AAA03", "AAA*N**42", 0, 2, 1}, {kInv, "AAA04", "AAA*N**42", 0, 2, 1}}},
        {"ten benefit AAA", "AAA*N**52*W~", times(10, "AAA*N**52*W~"),
         {{"Segment Repeat Count Exceeded: Info Source Request Validation", "AAA", "EB*1", 1, 2, 1}}},
        {"MSG empty", "MSG*PLAN INCLUDES VISION", "MSG*", {{kReq, "MSG01", "MSG", 0, 2, 1}}},
        {"eleven MSG", "MSG*PLAN INCLUDES VISION~", times(11, "MSG*TEXT~"),
         {{"Segment Repeat Count Exceeded: Message Text", "MSG", "EB*1", 1, 2, 1}}},
        {"III01", "III*ZZ*21", "III*XX*21", {{kInv, "III01", "III", 0, 0, 1}}},
        {"eleven III", "III*ZZ*21~", times(11, "III*ZZ*21~"),
         {{"Segment Repeat Count Exceeded: Subscriber Eligibility or Benefit Additional Inquriy Info", "III", "EB*1",
           1, 2, 1}}},
    });
}

// The wrapper's LS carries the findings about its LE, whether the LE has the wrong identifier or
// is absent; both give the same LE01 finding, so the two cannot be told apart from the result.
TEST(Vld271, BenefitEntityFindings) {
    // Only the first name in a wrapper is checked: the second one put before the LE has X in
    // NM102, which is a finding on the first name, and still gives nothing. NM108 and NM109 may be
    // left out together, but NM108 alone makes NM109 required. An N4 with no values is accepted,
    // while an N3 without N301 is not.
    runCases({
        {"LS01 2100", "LS*2120", "LS*2100", {{kInv, "LS01", "LS*2100", 0, 0, 1}}},
        {"LE01 2100", "LE*2120", "LE*2100", {{kInv, "LE01", "LS*2120", 1, 2, 1}}},
        {"no LE", "PRV*PE*ZZ*203BF0100Y~\nLE*2120~", "PRV*PE*ZZ*203BF0100Y~", {{kInv, "LE01", "LS*2120", 1, 2, 1}}},
        {"organization with first name and prefix", "NM1*P3*1*JONES*MARCUS***", "NM1*P3*2*JONES*MARCUS**DR*",
         {{kNotUsed, "NM104", "NM1*P3", 0, 2, 2}, {kNotUsed, "NM106", "NM1*P3", 0, 2, 2}}},
        {"NM102 X", "NM1*P3*1*", "NM1*P3*X*", {{kInv, "NM102", "NM1*P3", 0, 0, 1}}},
        {"NM108 without NM109", "****SV*0202034", "****SV", {{kReq, "NM109", "NM1*P3", 0, 2, 1}}},
        {"neither NM108 nor NM109", "****SV*0202034", "", {}},
        {"N301", "N3*1 MAIN STREET", "N3*", {{kReq, "N301", "N3*", 0, 2, 1}}},
        {"N4 empty", "N4*KANSAS CITY*MO*64108~\nPER*IC*OFFICE", "N4*~\nPER*IC*OFFICE", {}},
        {"four PER", "PER*IC*OFFICE*TE*8165553333~", times(4, "PER*IC*OFFICE*TE*8165553333~"),
         {{kRepeatExceeded, "PER", "NM1*P3", 1, 2, 1}}},
        {"PER without numbers", "PER*IC*OFFICE*TE*8165553333", "PER*IC*OFFICE",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 1}}},
        {"PER EX first, TE without number", "PER*IC*OFFICE*TE*8165553333", "PER*IC*OFFICE*EX*1*TE",
         {{kInv, "PER03", "NM1*P3", 0, 0, 1}, {kReq, "PER06", "NM1*P3", 0, 2, 2}}},
        {"PER EX second", "PER*IC*OFFICE*TE*8165553333", "PER*IC*OFFICE*WP*8165553333*EX*12", {}},
        {"PRV03 empty", "PRV*PE*ZZ*203BF0100Y", "PRV*PE*ZZ", {{kReq, "PRV03", "PRV", 0, 2, 1}}},
        {"PRV02 XX", "PRV*PE*ZZ*203BF0100Y", "PRV*PE*XX*203BF0100Y", {{kInv, "PRV02", "PRV", 0, 0, 1}}},
        {"second name unchecked", "LE*2120", "NM1*PR*X*A*B*C*D*E*ZZ~LE*2120", {}},
        {"dependent wrapper", "NM1*PR*2*OTHER PAYER*****PI*99999", "NM1*PR*2*OTHER PAYER*A****PI*99999",
         {{kNotUsed, "NM104", "NM1*PR*2*OTHER", 0, 2, 2}}},
    });
}

// A wrapper without a name (LS followed by LE) has only its loop
// identifiers checked; nothing is read of a name that is not there.
TEST(Vld271, WrapperWithoutName) {
    // The whole filled wrapper as it stands in the fixture, LS through LE. It is matched as plain
    // text, so the line breaks and each element must stay equal to the fixture; a change to the
    // subscriber's wrapper there needs the same change here.
    const std::string bare = "LS*2120~\nNM1*P3*1*JONES*MARCUS****SV*0202034~\nN3*1 MAIN STREET~\n"
                             "N4*KANSAS CITY*MO*64108~\nPER*IC*OFFICE*TE*8165553333~\nPRV*PE*ZZ*203BF0100Y~\nLE*2120~";
    // Five segments go (NM1, N3, N4, PER and PRV), so the set is counted again; otherwise SE01
    // would still state five too many and the set would no longer be a clean one.
    test::Run clean = validateWith<vld271>(test::recounted(mutated(kClean, bare, "LS*2120~\nLE*2120~")));
    EXPECT_TRUE(clean.events.empty());
    // The validator's own answer is checked beside the list, since a run could raise nothing and
    // still answer false.
    EXPECT_TRUE(clean.answer);

    test::Run wrong = validateWith<vld271>(test::recounted(mutated(kClean, bare, "LS*2100~\nLE*2100~")));
    // Both identifiers are wrong and both findings sit on the LS, LS01 before LE01, which shows
    // that the LE is still compared when no name stands between the two.
    const std::vector<Finding> both = {{kInv, "LS01", "LS*2100", 0, 0, 1}, {kInv, "LE01", "LS*2100", 1, 2, 1}};
    EXPECT_EQ(trimmedTo(wrong.events, both), both);
}

}  // namespace
}  // namespace velmora
