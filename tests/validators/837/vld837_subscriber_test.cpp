// The subscriber level and its names: each change of one segment of a clean
// claim gives exactly its findings, in the order they are raised; the guides
// differ by their rows.
#include <gtest/gtest.h>

#include <memory>

#include "segments/claim/segCLM.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"

#include "validators/837/claim_support.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;

// Checks the findings for subscriber and patient levels, for the names and the number of claims
// under them, and the first service date taken from a claim's lines. Rows replace a stretch of a
// clean interchange and runCases compares the findings in order. The segment constants are exact
// copies of text in the clean files, serving both as the text to find and as the base to build on,
// so a change to a clean file must be made here too. withPatientLevel makes the base for the
// patient tests by moving the claims one level down. The tests that need the parsed set reach it
// through validateEdited.
const char* const kSub = "HL*2*";
// A dental claim without lines that passes the dental claim checks.
const std::string kDentalClaim = "CLM*X*0***11::1*Y**Y*Y~\n";
// Just the beginning of the segment, so the same expected text holds whether a row makes the
// subscriber a person, NM1*IL*1, or an organization, NM1*IL*2.
const char* const kSubscriber = "NM1*IL";

// The professional subscriber and its segments, as the clean file has them.
const std::string kProSBR = "SBR*P*18*12312-A******HM";
// These constants leave out the closing ~. A row can then swap the segment for another, add "~\n"
// to remove it whole, or put further segments after it, with the ~ of the clean file closing the
// last one.
const std::string kProIL = "NM1*IL*1*SMITH*TED****MI*000221111A";
const std::string kProDMG = "DMG*D8*19430501*M";
// This name follows the subscriber's DMG. Whatever a row puts in front of it comes after the
// subscriber's own segments, and whatever it puts behind belongs to the payer or starts a new
// name.
const std::string kProPayer = "NM1*PR*2*KEYSTONE HEALTH PLAN*****PI*66783JJT";

// A whole institutional claim of its own, without lines.
const std::string kInsClaim = "CLM*X*0***13:A:1*Y**Y*Y*********Y~\nHI*BK:4019~\n";

// The patient level of withPatientLevel.
const std::string kPatientLevel = "HL*3*2*23*0";
// The level is kept in pieces so that a row can replace one of them and leave the rest in order.
// withPatientLevel must join them unchanged, or the rows would no longer find their text.
const std::string kPatientPAT = "PAT*19";
const std::string kPatientName = "NM1*QC*1*SMITH*ANN";
// N3 and N4 are one piece because the rows remove or repeat the address as a whole. The text
// between them has to match what withPatientLevel writes, line break included.
const std::string kPatientAddress = "N3*1 MAIN ST~\nN4*MIAMI*FL*33413";
const std::string kPatientDMG = "DMG*D8*19700101*F";

// A claim without lines that the professional claim checks pass.
const std::string kBareProClaim = "CLM*X*0***11::1*Y*A*Y*Y*C~\n";

// A patient level below the subscriber that takes the claims: the subscriber
// is then not the patient.
std::string withPatientLevel(const std::string& clean) {
    // HL04 must become 1, because a 0 would deny the level that is about to be added below. SBR02
    // is emptied in the next step, since a subscriber who is not the patient may not carry it.
    std::string text = mutated(clean, "HL*2*1*22*0", "HL*2*1*22*1");
    text = mutated(text, "SBR*P*18*", "SBR*P**");
    // The level is put directly before the claim, so the claim now follows HL*3 and belongs to the
    // patient. Six segments are added: HL, PAT, NM1, N3, N4 and DMG. The SE has to be counted
    // again, from 53 to 59 in the professional file, or each case built on this text would carry a
    // count finding.
    return recounted(mutated(text, "CLM*", kPatientLevel + "~\n" + kPatientPAT + "~\n" + kPatientName + "~\n" +
                                               kPatientAddress + "~\n" + kPatientDMG + "~\nCLM*"));
}

TEST(Vld837Subscriber, CleanFilesGiveNoFinding) {
    expectClean<vld837PRO>(cleanProfessional());
    expectClean<vld837INS>(cleanInstitutional());
    expectClean<vld837DEN>(cleanDental());
    // The built interchanges have to be as free of findings as the files they come from, since the
    // patient tests measure their changes against them.
    expectClean<vld837PRO>(withPatientLevel(cleanProfessional()));
    expectClean<vld837INS>(withPatientLevel(cleanInstitutional()));
    expectClean<vld837DEN>(withPatientLevel(cleanDental()));
}

TEST(Vld837Subscriber, LevelFindings) {
    // SBR05 depends on two other elements: empty, it is a finding when SBR09 is MB and SBR01 is S,
    // but not when SBR01 is P. In the PAT, format and date (PAT05, PAT06) ask for each other, and
    // so do unit and weight (PAT07, PAT08). A format off the list, such as D6, is reported alone
    // and does not ask for a date. Rows that empty HL01 or NM101 expect another beginning of the
    // text, because the segment no longer starts with the usual one.
    runCases<vld837PRO>(cleanProfessional(), {
        {"HL01 empty", "HL*2*1*22*0", "HL**1*22*0", {{kReq, "HL01", "HL**", 0, 2, 0}}},
        {"HL04 1 without levels below", "HL*2*1*22*0", "HL*2*1*22*1", {{"Child HL Levels Not Found", "HL04", kSub, 0, 2, 0}}},
        {"HL04 2", "HL*2*1*22*0", "HL*2*1*22*2", {{kInv, "HL04", kSub, 0, 0, 0}}},
        {"HL04 empty", "HL*2*1*22*0", "HL*2*1*22*", {{kReq, "HL04", kSub, 0, 2, 0}}},
        {"no SBR", kProSBR + "~\n", "", {{kReqSegment, "SBR", kSub, 2, 2, 0}}},
        {"SBR01 lower case", kProSBR, "SBR*p*18*12312-A******HM", {{kInv, "SBR01", "SBR", 0, 0, 1}}},
        {"SBR01 empty", kProSBR, "SBR**18*12312-A******HM", {{kReq, "SBR01", "SBR", 0, 2, 1}}},
        {"SBR02 empty beside claims", kProSBR, "SBR*P**12312-A******HM", {{kReq, "SBR02", "SBR", 0, 2, 1}}},
        {"SBR02 spouse", kProSBR, "SBR*P*01*12312-A******HM", {{kInv, "SBR02", "SBR", 0, 0, 1}}},
        {"SBR05 off the list", kProSBR, "SBR*P*18*12312-A**99****HM", {{kInv, "SBR05", "SBR", 0, 0, 1}}},
        {"SBR05 given", kProSBR, "SBR*S*18*12312-A**12****MB", {}},
        {"SBR05 empty, Medicare secondary", kProSBR, "SBR*S*18*12312-A******MB",
         {{"Required Field Missing: When Medicare Is Not Primary Payer", "SBR05", "SBR", 0, 2, 1}}},
        {"SBR05 empty, Medicare primary", kProSBR, "SBR*P*18*12312-A******MB", {}},
        {"SBR09 empty", kProSBR, "SBR*P*18*12312-A", {{kReq, "SBR09", "SBR", 0, 2, 1}}},
        {"SBR09 of the institutional list only", kProSBR, "SBR*P*18*12312-A******MA", {{kInv, "SBR09", "SBR", 0, 0, 1}}},
        {"PAT date without format, weight without unit", kProSBR, kProSBR + "~\nPAT*****D8****Y",
         {{kReq, "PAT06", "PAT", 0, 2, 1}}},
        {"PAT formats missing", kProSBR, kProSBR + "~\nPAT******20070101**150",
         {{kReq, "PAT05", "PAT", 0, 2, 1}, {kReq, "PAT07", "PAT", 0, 2, 1}}},
        {"PAT codes off their lists", kProSBR, kProSBR + "~\nPAT*****D6**02*150*N",
         {{kInv, "PAT05", "PAT", 0, 0, 1}, {kInv, "PAT07", "PAT", 0, 0, 1}, {kInv, "PAT09", "PAT", 0, 0, 1}}},
        {"PAT weight unit without weight", kProSBR, kProSBR + "~\nPAT*******01",
         {{kReq, "PAT08", "PAT", 0, 2, 1}}},
        {"PAT whole", kProSBR, kProSBR + "~\nPAT*****D8*20070101*01*150*Y", {}},
        // Both subscribers are checked before the level counts them.
        {"two subscribers", kProPayer, kProIL + "~\n" + kProPayer,
         {{kReqSegment, "N3", kSubscriber, 2, 2, 1},
          {kReqSegment, "N4", kSubscriber, 2, 2, 1},
          {kReqSegment, "DMG", kSubscriber, 2, 2, 1},
          {"Segment Repeat Count Exceeded: Subscriber Name", "NM1", kSub, 1, 2, 1}}},
        {"no payer", kProPayer + "~\n", "", {{"Required Segment Missing: Payer", "NM1", kSub, 2, 2, 0}}},
        // a name of no kind in the payer's place is checked as the payer
        {"a name of no kind", kProPayer, "NM1*XX*2*KEYSTONE",
         {{kInv, "NM101", "NM1*XX", 0, 0, 1}, {kReq, "NM108", "NM1*XX", 0, 2, 1}, {kReq, "NM109", "NM1*XX", 0, 2, 2}}},
        {"NM101 empty", kProPayer, "NM1**2*KEYSTONE",
         {{kReq, "NM101", "NM1**", 0, 2, 1}, {kReq, "NM108", "NM1**", 0, 2, 1}, {kReq, "NM109", "NM1**", 0, 2, 2}}},
        {"two responsible parties", kProPayer, kProPayer + "~\nNM1*QD*1*SMITH*JOE~\nN3*1 A ST~\nN4*MIAMI*FL*33413~\n"
                                              "NM1*QD*1*SMITH*JOE~\nN3*1 A ST~\nN4*MIAMI*FL*33413",
         {{"Segment Repeat Count Exceeded: Responsible Party Name", "NM1", kSub, 1, 2, 1}}},
        {"two card holders", kProPayer, kProPayer + "~\nNM1*AO*1*SMITH*JOE****MI*4111~\nNM1*AO*1*SMITH*JOE****MI*4111",
         {{"Segment Repeat Count Exceeded: Credit/Debit Card Holder", "NM1", kSub, 1, 2, 1}}},
    });
}

TEST(Vld837Subscriber, NotThePatient) {
    // The claims now stand below the subscriber, which turns the SBR02 rule round: beside claims
    // an empty SBR02 is a finding, here a filled one is.
    const std::string clean = withPatientLevel(cleanProfessional());
    // The second row starts its stretch at the subscriber's NM1. The patient's N4 reads the same
    // as the subscriber's, so the address alone would not say whose segments are removed.
    runCases<vld837PRO>(clean, {
        {"SBR02 beside claims below", "SBR*P**", "SBR*P*18*",
         {{"Field Not Used: Subscriber is the Patient", "SBR02", "SBR", 0, 2, 1}}},
        // No address or DMG is needed of a subscriber who is not the patient.
        {"no address, no DMG", kProIL + "~\nN3*236 N MAIN ST~\nN4*MIAMI*FL*33413~\n" + kProDMG,
         kProIL, {}},
    });
}

TEST(Vld837Subscriber, GuidesDifferAtTheLevel) {
    // SBR09 holds MA, a code that the professional and dental guides reject in their own rows.
    const std::string insSBR = "SBR*P*18*******MA";
    // The PAT added here has the same three wrong codes that give three findings in the
    // professional guide. That it gives none shows that the whole segment is passed over. The
    // repeated names are put in front of the payer, so the payer's own segments stay with it.
    runCases<vld837INS>(cleanInstitutional(), {
        {"SBR05 not used", insSBR, "SBR*P*18***12****MA", {{kNotUsed, "SBR05", "SBR", 0, 2, 2}}},
        {"SBR09 dental code", insSBR, "SBR*P*18*******17", {{kInv, "SBR09", "SBR", 0, 0, 1}}},
        {"a PAT is not looked at", insSBR, insSBR + "~\nPAT*****D6**02*150*N", {}},
        {"two payers", "NM1*PR*", "NM1*PR*2*X*****PI*1~\nNM1*PR*",
         {{"Segment Repeat Count Exceeded: Payer Name", "NM1", kSub, 1, 2, 1}}},
        {"two card holders", "NM1*PR*", "NM1*AO*1*X*Y****MI*4111~\nNM1*AO*1*X*Y****MI*4111~\nNM1*PR*",
         {{"Segment Repeat Count Exceeded: Credit/Debit Card Acount Holder Name", "NM1", kSub, 1, 2, 1}}},
    });
    // In the dental guide SBR06 is required and has its own list, while SBR05 must be empty. Count
    // the separators when changing this text: three after GRP9 put the 6 in SBR06, and three more
    // put CI in SBR09.
    const std::string denSBR = "SBR*P*18*GRP9***6***CI";
    // A name of kind QD is accepted by the professional and institutional guides but is an invalid
    // NM101 here. The real payer still follows it, so no missing payer is reported beside it.
    runCases<vld837DEN>(cleanDental(), {
        {"SBR05 not used", denSBR, "SBR*P*18*GRP9**12*6***CI", {{kNotUsed, "SBR05", "SBR", 0, 2, 2}}},
        {"SBR06 empty", denSBR, "SBR*P*18*GRP9******CI", {{kReq, "SBR06", "SBR", 0, 2, 1}}},
        {"SBR06 off the list", denSBR, "SBR*P*18*GRP9***2***CI", {{kInv, "SBR06", "SBR", 0, 0, 1}}},
        {"SBR09 institutional code", denSBR, "SBR*P*18*GRP9***6***MA", {{kInv, "SBR09", "SBR", 0, 0, 1}}},
        {"a responsible party is no dental name", "NM1*PR*", "NM1*QD*1*X~\nNM1*PR*", {{kInv, "NM101", "NM1*QD", 0, 0, 1}}},
    });
}

// The claims of a level: at most 100 in the professional and dental guides.
TEST(Vld837Subscriber, ClaimLimit) {
    // The finding stands on the subscriber's HL, since the claims are counted per level and not
    // over the whole set.
    const Finding limit{"Segment Repeat Count Exceeded: Claim Info", "CLM", kSub, 1, 2, 1};
    // The clean file brings one claim of its own, so 99 more make exactly 100, which passes, and
    // 100 more make 101. The added claims have to pass the claim checks themselves, or their
    // findings would hide the one for the limit.
    runCases<vld837PRO>(cleanProfessional(), {
        {"100 claims", "CLM*", times(99, kBareProClaim) + "CLM*", {}},
        {"101 claims", "CLM*", times(100, kBareProClaim) + "CLM*", {limit}},
    });
    // claims that the dental and institutional claim checks pass
    runCases<vld837DEN>(cleanDental(), {{"101 claims", "CLM*", times(100, kDentalClaim) + "CLM*", {limit}}});
    // The institutional guide sets no such limit: the same 101 claims give no finding.
    runCases<vld837INS>(cleanInstitutional(), {{"101 claims", "CLM*", times(100, kInsClaim) + "CLM*", {}}});
}

TEST(Vld837Subscriber, SubscriberName) {
    // A person needs an ID and an organization does not, but a qualifier and an ID ask for each
    // other in either case. Without both, a person gives one finding, on NM108. Dates are tried
    // against the calendar: 29 February 1980 passes and 30 February does not. A date is read under
    // D8 only, so ABC under D6 gives just the format finding. Four secondary IDs are allowed; Y4
    // is counted by itself and may stand once. A REF02 equal to the member ID in NM109 is a
    // finding.
    runCases<vld837PRO>(cleanProfessional(), {
        {"NM102 off the list", kProIL, "NM1*IL*3*SMITH*TED****MI*000221111A", {{kInv, "NM102", kSubscriber, 0, 0, 1}}},
        {"names empty", kProIL, "NM1*IL*1******MI*000221111A",
         {{kReq, "NM103", kSubscriber, 0, 2, 2}, {kReq, "NM104", kSubscriber, 0, 2, 2}}},
        {"NM106 and NM110 used", kProIL, "NM1*IL*1*SMITH*TED**DR**MI*000221111A*01",
         {{kNotUsed, "NM106", kSubscriber, 0, 2, 2}, {kNotUsed, "NM110", kSubscriber, 0, 2, 2}}},
        {"person without ID", kProIL, "NM1*IL*1*SMITH*TED", {{kReq, "NM108", kSubscriber, 0, 2, 1}}},
        {"organization without ID", kProIL, "NM1*IL*2*SMITH CO", {}},
        {"ID without qualifier", kProIL, "NM1*IL*2*SMITH CO******000221111A", {{kReq, "NM108", kSubscriber, 0, 2, 2}}},
        {"qualifier without ID", kProIL, "NM1*IL*1*SMITH*TED****MI", {{kReq, "NM109", kSubscriber, 0, 2, 2}}},
        {"qualifier off the list", kProIL, "NM1*IL*1*SMITH*TED****XX", {{kInv, "NM108", kSubscriber, 0, 0, 1}}},
        {"no address, no DMG beside claims", "N3*236 N MAIN ST~\nN4*MIAMI*FL*33413~\n" + kProDMG + "~\n", "",
         {{kReqSegment, "N3", kSubscriber, 2, 2, 1},
          {kReqSegment, "N4", kSubscriber, 2, 2, 1},
          {kReqSegment, "DMG", kSubscriber, 2, 2, 1}}},
        {"N301 empty", "N3*236 N MAIN ST", "N3*", {{kReq, "N301", "N3", 0, 2, 1}}},
        {"N4 empty, location used", "N4*MIAMI*FL*33413", "N4*****DE*X",
         {{kReq, "N401", "N4", 0, 2, 1}, {kReq, "N402", "N4", 0, 2, 1}, {kReq, "N403", "N4", 0, 2, 1},
          {kNotUsed, "N405", "N4", 0, 2, 2}, {kNotUsed, "N406", "N4", 0, 2, 2}}},
        {"30 February", kProDMG, "DMG*D8*19800230*M", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"29 February of a leap year", kProDMG, "DMG*D8*19800229*M", {}},
        {"date with hyphens", kProDMG, "DMG*D8*1980-02-29*M", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"date without format", kProDMG, "DMG**19800229*M", {{kReq, "DMG01", "DMG", 0, 2, 1}}},
        {"D8 without date", kProDMG, "DMG*D8**M", {{kReq, "DMG02", "DMG", 0, 2, 1}}},
        {"format D6, date unread", kProDMG, "DMG*D6*ABC*M", {{kInv, "DMG01", "DMG", 0, 0, 1}}},
        {"sex empty, DMG04 to DMG06 used", kProDMG, "DMG*D8*19430501**M*7*2",
         {{kReq, "DMG03", "DMG", 0, 2, 1}, {kNotUsed, "DMG04", "DMG", 0, 2, 2}, {kNotUsed, "DMG05", "DMG", 0, 2, 2},
          {kNotUsed, "DMG06", "DMG", 0, 2, 2}}},
        {"sex off the list", kProDMG, "DMG*D8*19430501*X", {{kInv, "DMG03", "DMG", 0, 0, 1}}},
        {"four secondary IDs", kProDMG, kProDMG + "~\n" + times(3, "REF*SY*1~\n") + "REF*1W*2", {}},
        {"five secondary IDs", kProDMG, kProDMG + "~\n" + times(5, "REF*SY*1~\n"),
         {{"Segment Repeat Count Exceeded: Subscriber Secondary ID", "REF", kSubscriber, 1, 2, 1}}},
        {"two claim numbers", kProDMG, kProDMG + "~\n" + times(2, "REF*Y4*1~\n"),
         {{"Segment Repeat Count Exceeded: Property & Causualty Claim Nbr", "REF", kSubscriber, 1, 2, 1}}},
        {"REF of another kind", kProDMG, kProDMG + "~\nREF*EI**X",
         {{kInv, "REF01", "REF", 0, 0, 1}, {kReq, "REF02", "REF", 0, 2, 1}, {kNotUsed, "REF03", "REF", 0, 2, 2}}},
        {"REF01 empty", kProDMG, kProDMG + "~\nREF**1", {{kReq, "REF01", "REF", 0, 2, 1}}},
        {"REF02 the member ID", kProDMG, kProDMG + "~\nREF*SY*000221111A",
         {{"Value is identical to primary identifier (NM1)", "REF02", "REF", 0, 2, 3}}},
    });
}

TEST(Vld837Subscriber, SubscriberNameByGuide) {
    const std::string insDMG = "DMG*D8*19300101*F";
    // The same faults are judged differently here: a bad date carries 0, 2, 1 instead of 0, 0, 1,
    // a REF02 equal to the member ID passes, and the repeat findings have other wording. Copying
    // professional rows without these changes would fail.
    runCases<vld837INS>(cleanInstitutional(), {
        {"30 February", insDMG, "DMG*D8*19800230*F", {{"Invalid Date", "DMG02", "DMG", 0, 2, 1}}},
        {"REF02 the member ID", insDMG, insDMG + "~\nREF*SY*123456789A", {}},
        {"five secondary IDs", insDMG, insDMG + "~\n" + times(5, "REF*SY*1~\n"),
         {{"Segment Repeat Count Exceeded: Subscriber Secondary Identification", "REF", kSubscriber, 1, 2, 1}}},
        {"two claim numbers", insDMG, insDMG + "~\n" + times(2, "REF*Y4*1~\n"),
         {{"Segment Repeat Count Exceeded: Property and Casualty Claim Number", "REF", kSubscriber, 1, 2, 1}}},
        {"organization without ID", "NM1*IL*1*DOE*JANE****MI*123456789A", "NM1*IL*2*DOE CO", {}},
    });
    const std::string denIL = "NM1*IL*1*DOE*JOHN****MI*987654321";
    // In the dental guide an NM102 of 2 asks for NM109 by itself, as the first row shows. With MI
    // in NM108 the qualifier asks for it as well, so the second row expects two equal findings,
    // and dropping one of them would fail the comparison.
    runCases<vld837DEN>(cleanDental(), {
        {"organization without ID", denIL, "NM1*IL*2*DOE CO", {{kReq, "NM109", kSubscriber, 0, 2, 2}}},
        // Both rules ask for the ID: the finding is raised twice.
        {"organization with qualifier, no ID", denIL, "NM1*IL*2*DOE CO*****MI",
         {{kReq, "NM109", kSubscriber, 0, 2, 2}, {kReq, "NM109", kSubscriber, 0, 2, 2}}},
        {"30 February", "DMG*D8*19700214*M", "DMG*D8*19800230*M", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
    });
}

// Values the date and number readers cannot take are findings, never a stop.
TEST(Vld837Subscriber, UnreadableValuesAreFindings) {
    // Twenty digits are more than even 64 bits hold, and letters give no number at all. Both must
    // end in the finding that an impossible day gives, with the rest of the set still checked and
    // nothing further raised.
    runCases<vld837PRO>(cleanProfessional(), {
        {"date past 32 bits", kProDMG, "DMG*D8*99999999999999999999*M", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"date not a number", kProDMG, "DMG*D8*ABCDEFGH*M", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
    });
    // A dental NM102 that is no number is not 2: only its own finding.
    runCases<vld837DEN>(cleanDental(), {
        {"NM102 a letter", "NM1*IL*1*DOE*JOHN****MI*987654321", "NM1*IL*A*DOE*JOHN****MI*987654321",
         {{kInv, "NM102", kSubscriber, 0, 0, 1}}},
    });
}

// The payer, responsible party and card holder of a subscriber level.
TEST(Vld837Subscriber, OtherNames) {
    const char* const kPayer = "NM1*PR";
    const char* const kParty = "NM1*QD";
    const char* const kHolder = "NM1*AO";
    // The address belongs to the constant because a responsible party without N3 and N4 is a
    // finding of its own.
    const std::string party = "NM1*QD*1*SMITH*JOE~\nN3*1 A ST~\nN4*MIAMI*FL*33413";
    // A card holder needs no address but does need a qualifier and an ID, so this one segment is
    // complete.
    const std::string holder = "NM1*AO*1*SMITH*JOE****MI*4111";
    // The payer has to be an organization with a qualifier and an ID, while a responsible party
    // must carry neither of those two. A payer may have three secondary IDs and a card holder two
    // references. The REFs are checked one by one before they are counted, so a wrong REF01 comes
    // ahead of the repeat finding. A payer REF02 equal to the payer's NM109 is reported, as it is
    // for the subscriber.
    runCases<vld837PRO>(cleanProfessional(), {
        {"payer a person", kProPayer, "NM1*PR*1*KEYSTONE*JO*A*B*C*PI*66783JJT*01",
         {{kInv, "NM102", kPayer, 0, 0, 1}, {kNotUsed, "NM104", kPayer, 0, 2, 2}, {kNotUsed, "NM105", kPayer, 0, 2, 2},
          {kNotUsed, "NM106", kPayer, 0, 2, 2}, {kNotUsed, "NM107", kPayer, 0, 2, 2}, {kNotUsed, "NM110", kPayer, 0, 2, 2}}},
        {"payer without name or ID", kProPayer, "NM1*PR*2",
         {{kReq, "NM103", kPayer, 0, 2, 2}, {kReq, "NM108", kPayer, 0, 2, 1}, {kReq, "NM109", kPayer, 0, 2, 2}}},
        {"payer qualifier off the list", kProPayer, "NM1*PR**KEYSTONE*****MI*1",
         {{kReq, "NM102", kPayer, 0, 2, 1}, {kInv, "NM108", kPayer, 0, 0, 1}}},
        {"payer address", kProPayer, kProPayer + "~\nN3*~\nN4*MIAMI*FL*33413**DE",
         {{kReq, "N301", "N3*", 0, 2, 1}, {kNotUsed, "N405", "N4*MIAMI", 0, 2, 2}}},
        {"payer REFs", kProPayer, "NM1*PR*2*KEYSTONE*****XV*66783JJT~\nREF*2U*66783JJT~\nREF*EI*1*X",
         {{"Value is identical to primary identifier (NM1)", "REF02", "REF*2U", 0, 2, 3},
          {kInv, "REF01", "REF*EI", 0, 0, 1}, {kNotUsed, "REF03", "REF*EI", 0, 2, 2}}},
        {"three payer IDs", kProPayer, kProPayer + "~\n" + times(2, "REF*FY*1~\n") + "REF*2U*2", {}},
        {"four payer IDs", kProPayer, kProPayer + "~\n" + times(4, "REF*FY*1~\n") + "REF*EI*2",
         {{kInv, "REF01", "REF*EI", 0, 0, 1},
          {"Segment Repeat Count Exceeded: Payer Secondary ID", "REF", kPayer, 1, 2, 1}}},
        {"responsible party", kProPayer, kProPayer + "~\n" + party, {}},
        {"responsible party with IDs, no address", kProPayer, kProPayer + "~\nNM1*QD*1*SMITH*****MI*1*01",
         {{kReq, "NM104", kParty, 0, 2, 2}, {kNotUsed, "NM108", kParty, 0, 2, 2}, {kNotUsed, "NM109", kParty, 0, 2, 2},
          {kNotUsed, "NM110", kParty, 0, 2, 2}, {kReqSegment, "N3", kParty, 2, 2, 1}, {kReqSegment, "N4", kParty, 2, 2, 1}}},
        {"responsible party kind off the list", kProPayer, kProPayer + "~\nNM1*QD*3*SMITH***X~\nN3*1 A ST~\nN4*MIAMI*FL*33413",
         {{kInv, "NM102", kParty, 0, 0, 1}, {kNotUsed, "NM106", kParty, 0, 2, 2}}},
        {"card holder", kProPayer, kProPayer + "~\n" + holder + "~\nREF*AB*1~\nREF*BB*2", {}},
        {"card holder qualifier", kProPayer, kProPayer + "~\nNM1*AO*1*SMITH*JOE****ZZ*4111",
         {{kInv, "NM108", kHolder, 0, 0, 1}}},
        {"card holder without ID", kProPayer, kProPayer + "~\nNM1*AO**SMITH",
         {{kReq, "NM102", kHolder, 0, 2, 1}, {kReq, "NM108", kHolder, 0, 2, 1}, {kReq, "NM109", kHolder, 0, 2, 2}}},
        {"three card references", kProPayer, kProPayer + "~\n" + holder + "~\n" + times(3, "REF*BB*1~\n") + "REF**",
         {{kReq, "REF01", "REF**", 0, 2, 1}, {kReq, "REF02", "REF**", 0, 2, 1},
          {"Segment Repeat Count Exceeded: Credit/Debit Card Info", "REF", kHolder, 1, 2, 1}}},
    });
    const std::string insPayer = "NM1*PR*2*MEDICARE PART A*****PI*00430";
    // This finding is expected once per reference and not once per card holder: two references
    // give two, four give four. They are raised before the references are checked, so the wrong XX
    // comes after them, the reverse of the professional order.
    const Finding perREF{"Segment Repeat Count Exceeded: Credit/Debit Card Information", "REF", kHolder, 1, 2, 1};
    // The first row would break two professional rules at once, with four payer IDs where three
    // are allowed and one equal to the payer's NM109. Here it gives nothing.
    runCases<vld837INS>(cleanInstitutional(), {
        {"four payer IDs, one the payer's", insPayer, insPayer + "~\n" + times(3, "REF*FY*1~\n") + "REF*2U*00430", {}},
        {"responsible party", insPayer, insPayer + "~\n" + party, {}},
        {"one card reference", insPayer, insPayer + "~\n" + holder + "~\nREF*AB*1", {}},
        // Each reference of a card holder with two or more is a finding.
        {"two card references", insPayer, insPayer + "~\n" + holder + "~\nREF*BB*1~\nREF*XX*1",
         {perREF, perREF, {kInv, "REF01", "REF*XX", 0, 0, 1}}},
        {"three card references", insPayer, insPayer + "~\n" + holder + "~\n" + times(3, "REF*BB*1~\n") + "REF*BB*1",
         {perREF, perREF, perREF, perREF}},
    });
    const std::string denPayer = "NM1*PR*2*HARBOR DENTAL PLAN*****PI*77123";
    // The fifth payer ID repeats the payer's own 77123, and the count is still the only finding:
    // the dental guide limits the number but does not compare the values. For a card holder it
    // takes BB but not AB, which the professional guide accepts.
    runCases<vld837DEN>(cleanDental(), {
        {"four payer IDs", denPayer, denPayer + "~\n" + times(4, "REF*NF*1~\n") + "REF*TJ*77123",
         {{"Segment Repeat Count Exceeded: Payer Secondary ID", "REF", kPayer, 1, 2, 1}}},
        {"card reference AB", denPayer, denPayer + "~\n" + holder + "~\nREF*AB*1", {{kInv, "REF01", "REF*AB", 0, 0, 1}}},
        {"three card references", denPayer, denPayer + "~\n" + holder + "~\n" + times(3, "REF*BB*1~\n") + "REF*AB*1",
         {{kInv, "REF01", "REF*AB", 0, 0, 1},
          {"Segment Repeat Count Exceeded: Credit/Debit Card Info", "REF", kHolder, 1, 2, 1}}},
    });
}

TEST(Vld837Patient, LevelFindings) {
    // The patient level's own findings stand on this HL, and so do the counts of the patients and
    // claims under it.
    const char* const kLevel = "HL*3*";
    const Finding missingPatient{"Required Segment Missing: Patient", "NM1", kLevel, 2, 2, 0};
    // An HL04 of 1 is simply invalid here, because a patient level has nothing below it; at the
    // subscriber it is a valid code that must be borne out by a level. PAT01 is required, and 18,
    // the code that SBR02 carries for a subscriber who is the patient, is not accepted. The limit
    // of 100 claims holds for the patient level as well, again with 99 added to the one in the
    // file.
    runCases<vld837PRO>(withPatientLevel(cleanProfessional()), {
        {"HL01 empty", kPatientLevel, "HL**2*23*0", {{kReq, "HL01", "HL**", 0, 2, 0}}},
        {"HL04 1", kPatientLevel, "HL*3*2*23*1", {{kInv, "HL04", kLevel, 0, 0, 0}}},
        {"HL04 empty", kPatientLevel, "HL*3*2*23*", {{kReq, "HL04", kLevel, 0, 2, 0}}},
        {"no PAT", kPatientPAT + "~\n", "", {{kReqSegment, "PAT", kLevel, 2, 2, 1}}},
        {"PAT01 empty", kPatientPAT, "PAT*", {{kReq, "PAT01", "PAT", 0, 2, 0}}},
        {"PAT01 of the subscriber", kPatientPAT, "PAT*18", {{kInv, "PAT01", "PAT", 0, 0, 0}}},
        {"PAT01 G8", kPatientPAT, "PAT*G8", {}},
        {"PAT01 dental code", kPatientPAT, "PAT*76", {{kInv, "PAT01", "PAT", 0, 0, 0}}},
        {"PAT05 a range", kPatientPAT, "PAT*19****RD8", {{kInv, "PAT05", "PAT", 0, 0, 1}}},
        {"PAT05 D8 without date", kPatientPAT, "PAT*19****D8", {{kReq, "PAT06", "PAT", 0, 2, 1}}},
        {"PAT06 without format", kPatientPAT, "PAT*19*****20070101", {{kReq, "PAT05", "PAT", 0, 2, 1}}},
        {"PAT07 to PAT09", kPatientPAT, "PAT*19******01**N",
         {{kReq, "PAT08", "PAT", 0, 2, 1}, {kInv, "PAT09", "PAT", 0, 0, 1}}},
        {"two patients", kPatientDMG, kPatientDMG + "~\n" + kPatientName,
         {{kReqSegment, "N3", "NM1*QC", 2, 2, 1}, {kReqSegment, "N4", "NM1*QC", 2, 2, 1},
          {kReqSegment, "DMG", "NM1*QC", 2, 2, 1},
          {"Segment Repeat Count Exceeded: Patient Name", "NM1", kLevel, 1, 2, 1}}},
        // the name stands in the patient's place
        {"only a subscriber's name", kPatientName, "NM1*IL*1*SMITH*ANN", {{kInv, "NM101", "NM1*IL*1*SMITH*ANN", 0, 0, 1}}},
        {"NM101 empty", kPatientName, "NM1**1*SMITH*ANN", {{kReq, "NM101", "NM1**", 0, 2, 1}}},
        {"100 claims", "CLM*", times(99, kBareProClaim) + "CLM*", {}},
        {"101 claims", "CLM*", times(100, kBareProClaim) + "CLM*",
         {{"Segment Repeat Count Exceeded: Claim Info", "CLM", kLevel, 1, 2, 1}}},
    });
    // This guide takes a date range under RD8 in PAT05, which the professional guide rejects. It
    // limits neither patient names nor claims: the second patient is complete with address and
    // DMG, so no finding at all is left.
    runCases<vld837INS>(withPatientLevel(cleanInstitutional()), {
        {"PAT01 of the professional list only", kPatientPAT, "PAT*09", {{kInv, "PAT01", "PAT", 0, 0, 0}}},
        {"PAT05 a range", kPatientPAT, "PAT*19****RD8*20070101-20070102", {}},
        // As in the professional guide: the date asks for its format.
        {"PAT06 without format", kPatientPAT, "PAT*19*****20070101", {{kReq, "PAT05", "PAT", 0, 2, 1}}},
        {"PAT07 off the list", kPatientPAT, "PAT*19******02*150", {{kInv, "PAT07", "PAT", 0, 0, 1}}},
        {"two patients", kPatientDMG, kPatientDMG + "~\n" + kPatientName + "~\n" + kPatientAddress + "~\n" + kPatientDMG,
         {}},
        {"101 claims", "CLM*", times(100, kInsClaim) + "CLM*", {}},
    });
    // The lists are reversed against the professional guide: 76 passes and G8 does not. PAT05 to
    // PAT09 must be empty, so even valid values there are findings. The second patient is
    // complete, which leaves the count as its only fault.
    runCases<vld837DEN>(withPatientLevel(cleanDental()), {
        {"PAT01 76", kPatientPAT, "PAT*76", {}},
        {"PAT01 G8", kPatientPAT, "PAT*G8", {{kInv, "PAT01", "PAT", 0, 0, 0}}},
        {"PAT05 to PAT09 not used", kPatientPAT, "PAT*19***X*D8*20070101*01*150*Y",
         {{kNotUsed, "PAT05", "PAT", 0, 2, 2}, {kNotUsed, "PAT06", "PAT", 0, 2, 2}, {kNotUsed, "PAT07", "PAT", 0, 2, 2},
          {kNotUsed, "PAT08", "PAT", 0, 2, 2}, {kNotUsed, "PAT09", "PAT", 0, 2, 2}}},
        {"two patients", kPatientDMG, kPatientDMG + "~\n" + kPatientName + "~\n" + kPatientAddress + "~\n" + kPatientDMG,
         {{"Segment Repeat Count Exceeded: Patient Name", "NM1", kLevel, 1, 2, 1}}},
        {"101 claims", "CLM*", times(100, kDentalClaim) + "CLM*",
         {{"Segment Repeat Count Exceeded: Claim Info", "CLM", kLevel, 1, 2, 1}}},
    });
}

// A level below a patient level is reported, never walked.
TEST(Vld837Patient, LevelBelowIsReportedNotWalked) {
    // The level is added after reading, since the aim is a patient with a level below it while its
    // HL04 still says 0. The finding therefore rests on the levels held and not on the value of
    // HL04.
    test::Run r = validateEdited<vld837PRO>(withPatientLevel(cleanProfessional()), [](segST& st) {
        // Item counts from 1. The three steps lead from the billing level through the subscriber
        // to the patient.
        segHL& patient = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
        patient.HierarchicalLevels.Add(std::make_unique<segHL>());
    });
    // The added level is empty and would bring findings of its own if it were checked. A list of
    // exactly one finding shows that the walk stops at the patient.
    const std::vector<Finding> expected = {{"Child HL Levels Found", "HL04", "HL*3*", 0, 2, 0}};
    EXPECT_EQ(trimmedTo(r.events, expected), expected);
    EXPECT_FALSE(r.answer);
}

TEST(Vld837Patient, PatientName) {
    const char* const kQC = "NM1*QC";
    // A patient has to be a person, so 2 is invalid in NM102, and both names are asked for all the
    // same. Unlike a subscriber, a patient needs no ID; a qualifier and an ID merely ask for each
    // other. Five secondary IDs are allowed, one more than for the subscriber, and Y4 is not among
    // them: five SY and one Y4 pass. A REF of a wrong kind is not counted either, since five 1W
    // and one EI raise no finding for the limit.
    runCases<vld837PRO>(withPatientLevel(cleanProfessional()), {
        {"an organization without names", kPatientName, "NM1*QC*2", {{kInv, "NM102", kQC, 0, 0, 1},
          {kReq, "NM103", kQC, 0, 2, 2}, {kReq, "NM104", kQC, 0, 2, 2}}},
        {"NM102 empty, NM106 and NM110 used", kPatientName, "NM1*QC**SMITH*ANN**DR****01",
         {{kReq, "NM102", kQC, 0, 2, 1}, {kNotUsed, "NM106", kQC, 0, 2, 2}, {kNotUsed, "NM110", kQC, 0, 2, 2}}},
        {"ID without qualifier", kPatientName, "NM1*QC*1*SMITH*ANN*****1", {{kReq, "NM108", kQC, 0, 2, 2}}},
        {"qualifier without ID", kPatientName, "NM1*QC*1*SMITH*ANN****MI", {{kReq, "NM109", kQC, 0, 2, 2}}},
        {"qualifier off the list", kPatientName, "NM1*QC*1*SMITH*ANN****XX", {{kInv, "NM108", kQC, 0, 0, 1}}},
        {"with its member ID", kPatientName, "NM1*QC*1*SMITH*ANN****ZZ*1", {}},
        {"no address, no DMG", kPatientAddress + "~\n" + kPatientDMG + "~\n", "",
         {{kReqSegment, "N3", kQC, 2, 2, 1}, {kReqSegment, "N4", kQC, 2, 2, 1}, {kReqSegment, "DMG", kQC, 2, 2, 1}}},
        {"N4 empty", "N4*MIAMI*FL*33413", "N4*", {{kReq, "N401", "N4", 0, 2, 1}, {kReq, "N402", "N4", 0, 2, 1},
          {kReq, "N403", "N4", 0, 2, 1}}},
        {"30 February", kPatientDMG, "DMG*D8*19800230*F", {{"Invalid Date", "DMG02", "DMG", 0, 0, 1}}},
        {"format D6", kPatientDMG, "DMG*D6*1980*F", {{kInv, "DMG01", "DMG", 0, 0, 1}}},
        {"five secondary IDs", kPatientDMG, kPatientDMG + "~\n" + times(5, "REF*SY*1~\n") + "REF*Y4*1", {}},
        {"six secondary IDs", kPatientDMG, kPatientDMG + "~\n" + times(6, "REF*SY*1~\n") + "REF*Y4*1",
         {{"Segment Repeat Count Exceeded: Patient Secondary ID", "REF", kQC, 1, 2, 1}}},
        {"two claim numbers", kPatientDMG, kPatientDMG + "~\n" + times(5, "REF*1W*1~\n") + times(2, "REF*Y4*1~\n") + "REF*EI**X",
         {{kInv, "REF01", "REF*EI", 0, 0, 1}, {kReq, "REF02", "REF*EI", 0, 2, 1}, {kNotUsed, "REF03", "REF*EI", 0, 2, 2},
          {"Segment Repeat Count Exceeded: Property & Causualty Claim Nbr", "REF", kQC, 1, 2, 1}}},
    });
    // Six secondary IDs pass in this guide, which has a limit for the subscriber but none for the
    // patient.
    runCases<vld837INS>(withPatientLevel(cleanInstitutional()), {
        {"30 February", kPatientDMG, "DMG*D8*19800230*F", {{"Invalid Date", "DMG02", "DMG", 0, 2, 1}}},
        {"six secondary IDs", kPatientDMG, kPatientDMG + "~\n" + times(6, "REF*SY*1~\n") + "REF*Y4*1", {}},
    });
    // The dental limit is the professional one: the sixth secondary ID is the first too many.
    runCases<vld837DEN>(withPatientLevel(cleanDental()), {
        {"six secondary IDs", kPatientDMG, kPatientDMG + "~\n" + times(6, "REF*SY*1~\n") + "REF*Y4*1",
         {{"Segment Repeat Count Exceeded: Patient Secondary ID", "REF", kQC, 1, 2, 1}}},
    });
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

using namespace test;

// The institutional clean claim with its service lines replaced: one line per
// item, each holding the DTP segments given.
int32_t firstServiceDateOf(const std::vector<std::vector<std::string>>& lines) {
    std::string text = cleanInstitutional();
    // The lines are taken to run from the first LX up to the SE, so the claim must be the last
    // thing in the set and "SE*" must not occur earlier in the text. If the LX were not found,
    // replace would throw std::out_of_range.
    const size_t from = text.find("LX*1~"), to = text.find("SE*");
    std::string body;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are numbered from 1, as in the file. The SV2 is the same for each line because the
        // dates alone are under test.
        body += "LX*" + std::to_string(i + 1) + "~\nSV2*0300*HC:81000*200*UN*1~\n";
        for (const std::string& dtp : lines[i]) body += dtp + "~\n";
    }
    text.replace(from, to - from, body);
    // A start value that no row expects. If the date were never assigned, the row would fail,
    // whereas a start of 0 would pass the rows that expect no date.
    int32_t date = -12345;
    // The number of segments changes with the rows, so the SE is counted again before reading. The
    // lambda writes through a reference to date, which is read after the call returns.
    validateEdited<vld837INS>(recounted(text), [&](segST& st) {
        // First billing level, its first subscriber, that subscriber's first claim: the claim
        // whose lines were replaced above.
        segCLM& claim = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).Claims.Item(1);
        date = vld837Claim::fncFirstServiceDate(claim.ServiceLineNbrs);
    });
    return date;
}

TEST(Vld837FirstServiceDate, EarliestStartOfTheFirstServiceDateOfEachLine) {
    struct Row {
        const char* name;
        std::vector<std::vector<std::string>> lines;
        int32_t expected;
    };
    // Each line offers the date of its first DTP*472, and the earliest offer wins. 0 stands for no
    // date: ABC reads as 0 and gives way to 20050302 from the next line. -1 is a value like any
    // other and stays, being the smaller. "2005-03-02" under D8 reads as far as the hyphen, so
    // 2005 wins over 20050302. A DTP*472 without a format gives nothing, yet still ends the search
    // in its line, so the valid one behind it is not used.
    const std::vector<Row> rows = {
        {"no lines", {}, 0},
        {"no service date", {{"DTP*471*D8*20050301"}}, 0},
        {"later line earlier", {{"DTP*472*D8*20050310"}, {"DTP*472*D8*20050301"}}, 20050301},
        {"earlier line first", {{"DTP*472*D8*20050301"}, {"DTP*472*D8*20050310"}}, 20050301},
        {"a range gives its start", {{"DTP*472*RD8*20050301-20050315"}}, 20050301},
        {"a range of one date", {{"DTP*472*RD8*20050301"}}, 20050301},
        {"the first DTP*472 ends the search", {{"DTP*472**20050301", "DTP*472*D8*20050302"}}, 0},
        {"other DTPs skipped", {{"DTP*471*D8*20040101", "DTP*472*D8*20050302"}}, 20050302},
        {"letters read 0, replaced", {{"DTP*472*D8*ABC"}, {"DTP*472*D8*20050302"}}, 20050302},
        {"minus one kept", {{"DTP*472*D8*-1"}, {"DTP*472*D8*20050302"}}, -1},
        {"hyphens give the year", {{"DTP*472*D8*2005-03-02"}, {"DTP*472*D8*20050302"}}, 2005},
        // A date past 32 bits gives its line no date instead of stopping.
        {"past 32 bits", {{"DTP*472*D8*99999999999"}, {"DTP*472*D8*20050302"}}, 20050302},
        {"past 64 bits", {{"DTP*472*D8*99999999999999999999999"}}, 0},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure message. EXPECT_EQ does not end the test, so the
        // remaining rows still run after a failure.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(firstServiceDateOf(row.lines), row.expected);
    }
}

}  // namespace
}  // namespace velmora
