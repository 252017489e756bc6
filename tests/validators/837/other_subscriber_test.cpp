// The other subscriber loop of a claim, in each guide: the clean files give
// no finding, each change of one segment gives exactly its findings in the
// order they are raised, and the public samples get the findings listed.
#include <gtest/gtest.h>

#include <string>

#include "validators/837/claim_loop_support.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;
using K = Guide837Kind;

// The other subscriber loops of the clean files, as written there.
const std::string kProSBR = "SBR*S*01*GRP456**C1****CI";
// Serves both as text to be replaced and as a building block of kProTail, so it has to match the
// clean professional file character for character. It carries no terminator: a case that takes the
// whole segment out adds "~\n" itself, and a case that only changes elements leaves the terminator
// where it is.
const std::string kProDMG = "DMG*D8*19450704*F";
const std::string kProOI = "OI***Y*B**Y";
// NM102 is 1 here, a person, and that value is what makes the loop need a DMG. The cases about
// organizations put a name with NM102 2 in its place and drop the DMG in the same change.
const std::string kProIL = "NM1*IL*1*SMITH*JANE****MI*987654321";
// The DMG, the OI and the other subscriber's name, one after the other.
const std::string kProTail = kProDMG + "~\n" + kProOI + "~\n" + kProIL;
const std::string kInsSBR = "SBR*P*18*******MA";
// Runs on into the next segment, so only a DMG that stands directly before an OI matches. Each
// replacement has to give the OI back: "OI" alone as the new text takes out the DMG with its
// terminator and leaves the OI whole.
const std::string kInsDMG = "DMG*D8*19300101*F~\nOI";
const std::string kInsOI = "OI***Y***Y";
const std::string kInsPR = "NM1*PR*2*MEDICARE PART A*****PI*00430";
// The stars carry the positions: after GRP77 in SBR03, six separators lead to CI in SBR09 and
// leave SBR04 to SBR08 empty. One star more or less in a case moves the code to another element
// and tests a different rule.
const std::string kDenSBR = "SBR*S*01*GRP77******CI";
const std::string kDenOI = "OI***Y***Y";

// The guides share this wording but not the numbers beside it: the professional and dental rows
// carry 0, 0, 1 and the institutional rows 0, 2, 1. A date row can't be copied from one guide's
// table to another's unchanged.
const char* const kDate = "Invalid Date";

// Tries the clean files at two depths, first through the whole validator of each guide, then
// through the loop check alone. The tables below start from these same files, so a failure here
// makes their results meaningless; look at this test first.
TEST(OtherSubscriberChecks, CleanFilesGiveNoFinding) {
    expectClean<vld837PRO>(proLoopsFile());
    expectClean<vld837INS>(insLoopsFile());
    expectClean<vld837DEN>(denLoopsFile());
    expectLoopsClean<segSBR_LOOP>(proLoopsFile(), K::Professional);
    expectLoopsClean<segSBR_LOOP>(insLoopsFile(), K::Institutional);
    expectLoopsClean<segSBR_LOOP>(denLoopsFile(), K::Dental);
}

// Codes match to the letter: SBR*s*1 with c1 and ci gives four findings, in the element order 01,
// 02, 05, 09. A CAS carries triplets of reason, amount and quantity, from CAS02 to CAS04 up to
// CAS17 to CAS19. A reason asks for an amount or a quantity, and either of these asks for a
// reason. In the row of the sixth triplet, sixteen separators after CAS03 put the 2 into CAS19, so
// CAS17 is the one asked for. An empty first triplet passes when a later one is filled.
TEST(OtherSubscriberChecks, ProfessionalSBRAndAdjustments) {
    // A row holds its name, the text to find, the text put in its place and the expected findings:
    // description, element, start of the holding segment, level, type, severity. The level follows
    // the kind of finding: 0 for an element, 1 for a repeat count, 2 for an absent segment. The
    // "five CAS" row writes four and the "six CAS" row five, because the clean loop keeps one more
    // beside the replaced one. The repeat finding sits on the SBR and comes before those of the
    // single CAS segments.
    runLoopCases<segSBR_LOOP>(proLoopsFile(), K::Professional, {
        {"SBR01 empty", kProSBR, "SBR**01*GRP456**C1****CI", {{kReq, "SBR01", "SBR*", 0, 2, 1}}},
        {"SBR01 off the list", kProSBR, "SBR*X*01*GRP456**C1****CI", {{kInv, "SBR01", "SBR*", 0, 0, 1}}},
        {"SBR02 empty", kProSBR, "SBR*S**GRP456**C1****CI", {{kReq, "SBR02", "SBR*", 0, 2, 1}}},
        {"SBR02 of the dental list only", kProSBR, "SBR*S*76*GRP456**C1****CI", {{kInv, "SBR02", "SBR*", 0, 0, 1}}},
        {"SBR05 empty", kProSBR, "SBR*S*01*GRP456******CI", {{kReq, "SBR05", "SBR*", 0, 2, 1}}},
        {"SBR05 off the list", kProSBR, "SBR*S*01*GRP456**12****CI", {{kInv, "SBR05", "SBR*", 0, 0, 1}}},
        {"SBR09 empty", kProSBR, "SBR*S*01*GRP456**C1", {{kReq, "SBR09", "SBR*", 0, 2, 1}}},
        {"SBR09 of the institutional list only", kProSBR, "SBR*S*01*GRP456**C1****MA",
         {{kInv, "SBR09", "SBR*", 0, 0, 1}}},
        {"SBR03 and SBR04 are not looked at", kProSBR, "SBR*S*01*ANY*NAME*C1****CI", {}},
        {"every SBR row", kProSBR, "SBR*s*1*GRP456**c1****ci",
         {{kInv, "SBR01", "SBR*", 0, 0, 1}, {kInv, "SBR02", "SBR*", 0, 0, 1}, {kInv, "SBR05", "SBR*", 0, 0, 1},
          {kInv, "SBR09", "SBR*", 0, 0, 1}}},
        {"CAS01 empty", "CAS*CO*45*5", "CAS**45*5", {{kReq, "CAS01", "CAS**45", 0, 2, 1}}},
        {"CAS01 lower case", "CAS*CO*45*5", "CAS*co*45*5", {{kInv, "CAS01", "CAS*co", 0, 0, 1}}},
        {"CAS of its group only", "CAS*CO*45*5", "CAS*CO",
         {{kReq, "CAS02", "CAS*CO", 0, 2, 1}, {kReq, "CAS03", "CAS*CO", 0, 2, 1}}},
        {"reason without amount or quantity", "CAS*CO*45*5", "CAS*CO*45",
         {{"Required Field Missing: At least one is required if CAS02 is present", "CAS03/CAS04", "CAS*CO", 0, 2, 1}}},
        {"reason with a quantity only", "CAS*CO*45*5", "CAS*CO*45**1", {}},
        {"unknown reason with an amount", "CAS*CO*45*5", "CAS*CO*ZZZ*5", {{kInv, "CAS02", "CAS*CO", 0, 0, 1}}},
        {"unknown reason alone", "CAS*CO*45*5", "CAS*CO*ZZZ",
         {{kInv, "CAS02", "CAS*CO", 0, 0, 1},
          {"Required Field Missing: At least one is required if CAS02 is present", "CAS03/CAS04", "CAS*CO", 0, 2, 1}}},
        {"amount without reason", "CAS*CO*45*5", "CAS*CO**5",
         {{"Required Field Missing: CAS02 is required if CAS03 or CAS04 is present", "CAS02", "CAS*CO", 0, 2, 1}}},
        {"a reason looked up without its blanks", "CAS*CO*45*5", "CAS*CO* 45 *5", {}},
        {"an empty first triplet before a full second", "CAS*CO*45*5", "CAS*CO****45*5", {}},
        {"a second triplet with an amount only", "CAS*CO*45*5", "CAS*CO*45*5***3",
         {{"Required Field Missing: CAS05 is required if CAS06 or CAS07 is present", "CAS05", "CAS*CO", 0, 2, 1}}},
        {"the sixth triplet with a quantity only", "CAS*CO*45*5", "CAS*CO*45*5****************2",
         {{"Required Field Missing: CAS17 is required if CAS18 or CAS19 is present", "CAS17", "CAS*CO", 0, 2, 1}}},
        {"five CAS", "CAS*CO*45*5", "CAS*CO*45*5~\nCAS*CO*45*1~\nCAS*CO*45*1~\nCAS*CO*45*1", {}},
        {"six CAS, each still checked", "CAS*CO*45*5",
         "CAS*CO*45*5~\nCAS*CO*45*1~\nCAS*CO*45*1~\nCAS*CO*45*1~\nCAS*XX*45*1",
         {{kRepeatExceeded, "CAS", "SBR*", 1, 2, 1}, {kInv, "CAS01", "CAS*XX", 0, 0, 1}}},
    });
}

// Amounts are counted by their AMT01 code, one of each allowed, and the counts are reported after
// the element findings. Their order is fixed by kind: the row with T written before D still
// expects D first. That row writes a single D because the clean loop has one already, and its
// AMT*T without an amount counts as a T all the same.
TEST(OtherSubscriberChecks, ProfessionalAmountsDemographicsAndOtherInsurance) {
    // The DMG is needed only when the first IL name is a person; a later IL name changes nothing.
    // DMG01 and DMG02 ask for each other, so both empty pass, and the date is read only beside D8.
    // The 24-digit date guards the conversion: it must end as an invalid date, not overflow. OI04
    // may be empty when OI06 is N but not when it is Y.
    runLoopCases<segSBR_LOOP>(proLoopsFile(), K::Professional, {
        {"AMT01 empty", "AMT*F2*30", "AMT**30", {{kReq, "AMT01", "AMT**", 0, 2, 1}}},
        {"AMT01 of the institutional list", "AMT*F2*30", "AMT*C4*30", {{kInv, "AMT01", "AMT*C4", 0, 0, 1}}},
        {"AMT02 empty", "AMT*F2*30", "AMT*F2", {{kReq, "AMT02", "AMT*F2", 0, 2, 1}}},
        {"AMT with nothing", "AMT*F2*30", "AMT",
         {{kReq, "AMT01", "AMT", 0, 2, 1}, {kReq, "AMT02", "AMT", 0, 2, 1}}},
        {"every kind once", "AMT*F2*30",
         "AMT*AAE*1~\nAMT*B6*1~\nAMT*F2*1~\nAMT*AU*1~\nAMT*D8*1~\nAMT*DY*1~\nAMT*F5*1~\nAMT*T*1~\nAMT*T2*1", {}},
        {"two D and two T, after the AMT rows", "AMT*F2*30", "AMT*T*1~\nAMT*D*2~\nAMT*T~\nAMT*F2*1",
         {{kReq, "AMT02", "AMT*T", 0, 2, 1},
          {"Segment Repeat Count Exceeded: COB Payer Paid Amount", "AMT", "SBR*", 1, 2, 1},
          {"Segment Repeat Count Exceeded: COB Tax Amount", "AMT", "SBR*", 1, 2, 1}}},
        {"an AMT off the list counts nowhere", "AMT*F2*30", "AMT*XX*1~\nAMT*XX*2",
         {{kInv, "AMT01", "AMT*XX*1", 0, 0, 1}, {kInv, "AMT01", "AMT*XX*2", 0, 0, 1}}},
        {"no DMG for a person", kProDMG + "~\n", "", {{kReqSegment, "DMG", "SBR*", 2, 2, 1}}},
        {"no DMG for an organization", kProTail, kProOI + "~\nNM1*IL*2*SMITH GROUP*****MI*987654321", {}},
        {"the first IL decides: an organization", kProTail,
         kProOI + "~\nNM1*IL*2*SMITH GROUP*****MI*987654321~\nNM1*IL*1*SMITH*JANE****MI*987654321", {}},
        {"the first IL decides: a person", kProTail,
         kProOI + "~\n" + kProIL + "~\nNM1*IL*2*SMITH GROUP*****MI*987654321", {{kReqSegment, "DMG", "SBR*", 2, 2, 1}}},
        {"DMG02 empty beside D8", kProDMG, "DMG*D8**F", {{kReq, "DMG02", "DMG*D8", 0, 2, 1}}},
        {"DMG02 of 30 February", kProDMG, "DMG*D8*19450230*F", {{kDate, "DMG02", "DMG*D8", 0, 0, 1}}},
        {"DMG02 of letters", kProDMG, "DMG*D8*ABCDEFGH*F", {{kDate, "DMG02", "DMG*D8", 0, 0, 1}}},
        {"DMG02 past 32 bits", kProDMG, "DMG*D8*194507041945070419450704*F", {{kDate, "DMG02", "DMG*D8", 0, 0, 1}}},
        {"DMG01 empty beside a date", kProDMG, "DMG**19450704*F", {{kReq, "DMG01", "DMG**", 0, 2, 1}}},
        {"DMG01 and DMG02 empty", kProDMG, "DMG***F", {}},
        {"DMG01 D6, its date not looked at", kProDMG, "DMG*D6*1945*F", {{kInv, "DMG01", "DMG*D6", 0, 0, 1}}},
        {"DMG03 empty", kProDMG, "DMG*D8*19450704", {{kReq, "DMG03", "DMG*D8", 0, 2, 1}}},
        {"DMG03 off the list", kProDMG, "DMG*D8*19450704*X", {{kInv, "DMG03", "DMG*D8", 0, 0, 1}}},
        {"DMG04 to DMG06 given", kProDMG, "DMG*D8*19450704*F*M*7*1",
         {{kNotUsed, "DMG04", "DMG*D8", 0, 2, 2}, {kNotUsed, "DMG05", "DMG*D8", 0, 2, 2},
          {kNotUsed, "DMG06", "DMG*D8", 0, 2, 2}}},
        {"no OI", kProOI + "~\n", "", {{kReqSegment, "OI", "SBR*", 2, 2, 1}}},
        {"OI03 empty", kProOI, "OI****B**Y", {{kReq, "OI03", "OI*", 0, 2, 1}}},
        {"OI03 off the list", kProOI, "OI***X*B**Y", {{kInv, "OI03", "OI*", 0, 0, 1}}},
        {"OI04 off the list", kProOI, "OI***Y*X**Y", {{kInv, "OI04", "OI*", 0, 0, 1}}},
        {"OI04 empty beside OI06 N", kProOI, "OI***Y***N", {}},
        {"OI04 empty beside OI06 Y", kProOI, "OI***Y***Y", {{kReq, "OI04", "OI*", 0, 2, 1}}},
        {"OI06 empty", kProOI, "OI***Y*B", {{kReq, "OI06", "OI*", 0, 2, 1}}},
        {"OI06 off the list", kProOI, "OI***Y*B**W", {{kInv, "OI06", "OI*", 0, 0, 1}}},
        {"an MOA is not looked at", kProOI, kProOI + "~\nMOA***MA01", {}},
    });
}

// SBR05 and OI04 must be empty here, while the professional guide asks for SBR05 and, beside OI06
// Y, for OI04. Filling them gives "not used" findings of severity 2. A MIA that is present needs
// its MIA01, whereas an MOA passes with any content.
TEST(OtherSubscriberChecks, InstitutionalRows) {
    // Repeat findings name what was repeated, and names are counted by NM101. In the row with two
    // IL and two PR names, the replacement brings one IL and two PR; the second IL is the clean
    // loop's own. The same holds for C4: the row writes one and the clean loop has the other. A QC
    // and a 71 name have counts of their own, so one of each adds nothing.
    runLoopCases<segSBR_LOOP>(insLoopsFile(), K::Institutional, {
        {"SBR05 given", kInsSBR, "SBR*P*18***MB****MA", {{kNotUsed, "SBR05", "SBR*", 0, 2, 2}}},
        {"SBR09 empty", kInsSBR, "SBR*P*18", {{kReq, "SBR09", "SBR*", 0, 2, 1}}},
        {"SBR09 of the dental list only", kInsSBR, "SBR*P*18*******FI", {{kInv, "SBR09", "SBR*", 0, 0, 1}}},
        {"SBR02 empty", kInsSBR, "SBR*P********MA", {{kReq, "SBR02", "SBR*", 0, 2, 1}}},
        {"six CAS", "CAS*CO*45*80", "CAS*CO*45*80~\nCAS*CO*45*1~\nCAS*CO*45*1~\nCAS*CO*45*1~\nCAS*CO",
         {{"Segment Repeat Count Exceeded: Claim Level Adjustment", "CAS", "SBR*", 1, 2, 1},
          {kReq, "CAS02", "CAS*CO", 0, 2, 1}, {kReq, "CAS03", "CAS*CO", 0, 2, 1}}},
        {"an AMT of the professional list", "AMT*B6*420", "AMT*D",
         {{kInv, "AMT01", "AMT*D", 0, 0, 1}, {kReq, "AMT02", "AMT*D", 0, 2, 1}}},
        {"two YT and two C4", "AMT*B6*420", "AMT*YT*1~\nAMT*YT*2~\nAMT*C4*3",
         {{"Segment Repeat Count Exceeded: Payer Prior Payment", "AMT", "SBR*", 1, 2, 1},
          {"Segment Repeat Count Exceeded: Coordination of Benefits (COB) Total Denied Amount", "AMT", "SBR*", 1, 2,
           1}}},
        {"every kind once", "AMT*B6*420",
         "AMT*B6*1~\nAMT*T3*1~\nAMT*ZZ*1~\nAMT*N1*1~\nAMT*KF*1~\nAMT*PG*1~\nAMT*AA*1~\nAMT*B1*1~\nAMT*A8*1~\nAMT*YT*1",
         {}},
        {"DMG02 of 30 February", kInsDMG, "DMG*D8*19300230*F~\nOI", {{kDate, "DMG02", "DMG*D8", 0, 2, 1}}},
        {"DMG02 past 32 bits", kInsDMG, "DMG*D8*99999999999999999999*F~\nOI", {{kDate, "DMG02", "DMG*D8", 0, 2, 1}}},
        {"no DMG for a person", kInsDMG, "OI", {{kReqSegment, "DMG", "SBR*", 2, 2, 1}}},
        {"OI04 given", kInsOI, "OI***Y*B**Y", {{kNotUsed, "OI04", "OI*", 0, 2, 2}}},
        {"OI06 W", kInsOI, "OI***Y***W", {{kInv, "OI06", "OI*", 0, 0, 1}}},
        {"OI03 empty, OI06 empty", kInsOI, "OI", {{kReq, "OI03", "OI", 0, 2, 1}, {kReq, "OI06", "OI", 0, 2, 1}}},
        {"no OI", kInsOI + "~\n", "", {{kReqSegment, "OI", "SBR*", 2, 2, 1}}},
        {"MIA01 empty", "MOA***MA01", "MIA**5~\nMOA***MA01", {{kReq, "MIA01", "MIA", 0, 2, 1}}},
        {"MIA01 given", "MOA***MA01", "MIA*0~\nMOA***MA01", {}},
        {"an MOA of anything", "MOA***MA01", "MOA*XYZ", {}},
        {"two payer names", kInsPR, kInsPR + "~\n" + kInsPR,
         {{"Segment Repeat Count Exceeded: Other Payer Name", "NM1", "SBR*", 1, 2, 1}}},
        {"two IL names and two PR names", kInsPR,
         kInsPR + "~\nNM1*IL*1*DOE*JANE****MI*123456789A~\n" + kInsPR,
         {{"Segment Repeat Count Exceeded: Other Subscriber Name", "NM1", "SBR*", 1, 2, 1},
          {"Segment Repeat Count Exceeded: Other Payer Name", "NM1", "SBR*", 1, 2, 1}}},
        {"a patient name and an attending provider once each", kInsPR,
         kInsPR + "~\nNM1*QC*1******MI*123456789A~\nNM1*71*1", {}},
    });
}

// SBR09 may be empty in this guide, unlike in the other two, and SBR02 takes 76 but not 04. A CAS
// reason of a single blank is not treated as empty: it is reported as an invalid code, and the
// amount beside it raises no demand for a reason.
TEST(OtherSubscriberChecks, DentalRows) {
    // Three D amounts give one repeat finding, not one for each extra amount. The last row removes
    // the IL name together with its N3 and N4, since these would otherwise be left behind without
    // the name they belong to; with no IL name there is no person, so no DMG is asked for.
    runLoopCases<segSBR_LOOP>(denLoopsFile(), K::Dental, {
        {"SBR02 76", kDenSBR, "SBR*S*76*GRP77******CI", {}},
        {"SBR02 of the other guides' list", kDenSBR, "SBR*S*04*GRP77******CI", {{kInv, "SBR02", "SBR*", 0, 0, 1}}},
        {"SBR05 given", kDenSBR, "SBR*S*01*GRP77**C1****CI", {{kNotUsed, "SBR05", "SBR*", 0, 2, 2}}},
        {"SBR09 empty", kDenSBR, "SBR*S*01*GRP77", {}},
        {"SBR09 of the other guides' list", kDenSBR, "SBR*S*01*GRP77******AM", {{kInv, "SBR09", "SBR*", 0, 0, 1}}},
        {"six CAS", "CAS*PR*1*30", times(5, "CAS*PR*1*1~\n") + "CAS*PR*1*30",
         {{kRepeatExceeded, "CAS", "SBR*", 1, 2, 1}}},
        {"a reason of one blank", "CAS*PR*1*30", "CAS*PR* *30", {{kInv, "CAS02", "CAS*PR", 0, 0, 1}}},
        {"an AMT of the professional list only", "AMT*D*120", "AMT*D*120~\nAMT*DY*1",
         {{kInv, "AMT01", "AMT*DY", 0, 0, 1}}},
        {"three D", "AMT*D*120", "AMT*D*120~\nAMT*D*1~\nAMT*D*2",
         {{"Segment Repeat Count Exceeded: COB Payer Paid Amount", "AMT", "SBR*", 1, 2, 1}}},
        {"two F5", "AMT*D*120", "AMT*D*120~\nAMT*F5*1~\nAMT*F5*2",
         {{"Segment Repeat Count Exceeded: COB Patient Paid Amount", "AMT", "SBR*", 1, 2, 1}}},
        {"DMG02 of 30 February", "DMG*D8*19720910*F", "DMG*D8*19720230*F", {{kDate, "DMG02", "DMG*D8", 0, 0, 1}}},
        {"DMG02 past 32 bits", "DMG*D8*19720910*F", "DMG*D8*197209101972091019720910*F",
         {{kDate, "DMG02", "DMG*D8", 0, 0, 1}}},
        {"DMG01 RD8", "DMG*D8*19720910*F", "DMG*RD8*19720910-19720911*F", {{kInv, "DMG01", "DMG*RD8", 0, 0, 1}}},
        {"OI06 I", kDenOI, "OI***Y***I", {{kInv, "OI06", "OI*", 0, 0, 1}}},
        {"OI04 given", kDenOI, "OI***Y*B**Y", {{kNotUsed, "OI04", "OI*", 0, 2, 2}}},
        {"no OI", kDenOI + "~\n", "", {{kReqSegment, "OI", "SBR*", 2, 2, 1}}},
        {"no DMG for a person", "DMG*D8*19720910*F~\n", "", {{kReqSegment, "DMG", "SBR*", 2, 2, 1}}},
        {"no DMG without an IL name",
         "DMG*D8*19720910*F~\nOI***Y***Y~\nNM1*IL*1*DOE*MARY****MI*555667777~\nN3*9 PALM AVE~\nN4*MIAMI*FL*33140~\n",
         "OI***Y***Y~\n", {}},
    });
}

// The state of one loop never reaches the next: two loops of one claim count
// their amounts and names each for itself.
TEST(OtherSubscriberChecks, EachLoopCountsItsOwn) {
    // Each of C4, IL and PR occurs once in this loop and once in the clean loop before it, so a
    // count carried over would reach two and raise a repeat finding. The IL name is an
    // organization, which spares the loop a DMG. The text ends in LX*1 because it takes the place
    // of that segment's start and must give it back.
    const std::string secondLoop = "SBR*T*18*******MB~\nAMT*C4*1~\nOI***Y***Y~\nNM1*IL*2*DOE TRUST*****MI*1~\n"
                                   "NM1*PR*2*MEDICARE PART B*****PI*00431~\nLX*1";
    // SE01 holds the number of segments in a set, and the new loop adds five: SBR, AMT, OI and two
    // NM1. That is why the changed text goes through recounted before it is run.
    test::Run r = runLoops<segSBR_LOOP>(recounted(mutated(insLoopsFile(), "LX*1", secondLoop)), K::Institutional);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.events, std::vector<Finding>{});
}

// The public samples' other subscriber loops, each checked with its set's guide.
TEST(OtherSubscriberChecks, PublicSamples) {
    expectSampleLoopRows<segSBR_LOOP>(loopSamples({}));
}

}  // namespace
}  // namespace velmora
