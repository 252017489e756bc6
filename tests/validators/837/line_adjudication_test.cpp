// The line adjudication loop of a service line, in each guide: the clean
// files give no finding, each change of one segment gives exactly its
// findings in the order they are raised, and the public samples get the
// findings listed.
#include <gtest/gtest.h>

#include <string>

#include "validators/837/claim_loop_support.h"

namespace velmora {
namespace {

using namespace test;
using K = Guide837Kind;

// The first line adjudication of each clean file: its SVD, its CAS segments
// up to its date, its date.
const std::string kProSVD = "SVD*55512*25*HC:99213**1";
// Ends with the start of the date segment, so a row replaces the whole run of CAS. The replacement
// has to put DTP*573 back, or the rest of the date, *D8*20070320, would be left without its
// segment name.
const std::string kProCAS = "CAS*PR*1*10~\nCAS*CO*45*5~\nDTP*573";
// Stops before the terminator, so a row can change elements in place; the row without a DTP adds ~
// and the line end to take out the whole segment.
const std::string kProDTP = "DTP*573*D8*20070320";
const std::string kInsSVD = "SVD*00430*120*HC:81000*0300*1";
const std::string kInsCAS = "CAS*CO*45*80~\nDTP*573";
const std::string kInsDTP = "DTP*573*D8*20070315";
const std::string kDenSVD = "SVD*88234*20*AD:D0120**1";
const std::string kDenCAS = "CAS*PR*1*30~\nDTP*573";
const std::string kDenDTP = "DTP*573*D8*20070320";

// The same text in each guide, but the institutional rows expect 0, 2, 1 after it and the
// professional and dental rows 0, 0, 1.
const char* const kDate = "Invalid Date";
const char* const kCodeLength = "Code length not valid for CPT and/or HCPCS code.";

// The tables below change one place in these same files and list every finding expected, so a
// finding in an unchanged file would turn up in their rows too.
TEST(LineAdjudicationChecks, CleanFilesGiveNoFinding) {
    expectLoopsClean<segSVD>(proLoopsFile(), K::Professional);
    expectLoopsClean<segSVD>(insLoopsFile(), K::Institutional);
    expectLoopsClean<segSVD>(denLoopsFile(), K::Dental);
}

// An SVD03 without a colon is read as its first part: 99213 becomes the qualifier, which is
// invalid, and SVD03-2 is then missing. The hundredth CAS gives one finding on the SVD, and the
// CAS are still checked after it, so the group XX comes second.
TEST(LineAdjudicationChecks, ProfessionalRows) {
    // The CAS groups go in threes from CAS02. CAS*PR*1*10***5 fills CAS02, CAS03 and CAS06, so
    // CAS05 is asked for. CAS*PR****1*10 fills CAS05 and CAS06 and passes with its first three
    // empty, while CAS*PR alone needs CAS02 and CAS03. Under RD8 the date is not looked at, so
    // 2007 adds nothing to the DTP02 finding.
    runLoopCases<segSVD>(proLoopsFile(), K::Professional, {
        {"SVD01 empty", kProSVD, "SVD**25*HC:99213**1", {{kReq, "SVD01", "SVD*", 0, 2, 1}}},
        {"SVD02 empty", kProSVD, "SVD*55512**HC:99213**1", {{kReq, "SVD02", "SVD*", 0, 2, 1}}},
        {"SVD03 empty", kProSVD, "SVD*55512*25***1",
         {{kReq, "SVD03-1", "SVD*", 0, 2, 1}, {kReq, "SVD03-2", "SVD*", 0, 2, 1}}},
        {"SVD03-1 N4", kProSVD, "SVD*55512*25*N4:99213**1", {{kInv, "SVD03-1", "SVD*", 0, 0, 1}}},
        {"SVD03 without its separator", kProSVD, "SVD*55512*25*99213**1",
         {{kInv, "SVD03-1", "SVD*", 0, 0, 1}, {kReq, "SVD03-2", "SVD*", 0, 2, 1}}},
        {"a four-character HC code passes here", kProSVD, "SVD*55512*25*HC:9921**1", {}},
        {"SVD05 empty", kProSVD, "SVD*55512*25*HC:99213", {{kReq, "SVD05", "SVD*", 0, 2, 1}}},
        {"SVD04 and SVD06 are not looked at", kProSVD, "SVD*55512*25*HC:99213*X*1*A", {}},
        {"99 CAS", kProCAS, times(99, "CAS*CO*45*1~\n") + "DTP*573", {}},
        {"100 CAS, each still checked", kProCAS, times(99, "CAS*CO*45*1~\n") + "CAS*XX*45*1~\nDTP*573",
         {{kRepeatExceeded, "CAS", "SVD*", 1, 2, 1}, {kInv, "CAS01", "CAS*XX", 0, 0, 1}}},
        {"CAS01 lower case", kProCAS, "CAS*PR*1*10~\nCAS*co*45*5~\nDTP*573", {{kInv, "CAS01", "CAS*co", 0, 0, 1}}},
        {"CAS01 empty", kProCAS, "CAS*PR*1*10~\nCAS**45*5~\nDTP*573", {{kReq, "CAS01", "CAS**", 0, 2, 1}}},
        {"a CAS of its group only", kProCAS, "CAS*PR~\nCAS*CO*45*5~\nDTP*573",
         {{kReq, "CAS02", "CAS*PR", 0, 2, 1}, {kReq, "CAS03", "CAS*PR", 0, 2, 1}}},
        {"group 1 complete, an amount only in group 2", kProCAS, "CAS*PR*1*10***5~\nCAS*CO*45*5~\nDTP*573",
         {{"Required Field Missing: CAS05 is required if CAS06 or CAS07 is present", "CAS05", "CAS*PR", 0, 2, 1}}},
        {"group 1 empty, group 2 complete", kProCAS, "CAS*PR****1*10~\nCAS*CO*45*5~\nDTP*573", {}},
        {"an unknown reason with an amount", kProCAS, "CAS*PR*ZZZ*10~\nCAS*CO*45*5~\nDTP*573",
         {{kInv, "CAS02", "CAS*PR", 0, 0, 1}}},
        {"an unknown reason alone", kProCAS, "CAS*PR*ZZZ~\nCAS*CO*45*5~\nDTP*573",
         {{kInv, "CAS02", "CAS*PR", 0, 0, 1},
          {"Required Field Missing: At least one is required if CAS02 is present", "CAS03/CAS04", "CAS*PR", 0, 2, 1}}},
        {"a reason after a blank", kProCAS, "CAS*PR* 45*10~\nCAS*CO*45*5~\nDTP*573", {}},
        {"no DTP", kProDTP + "~\n", "", {{kReqSegment, "DTP", "SVD*", 2, 2, 1}}},
        {"DTP01 empty", kProDTP, "DTP**D8*20070320", {{kReq, "DTP01", "DTP*", 0, 2, 1}}},
        {"DTP01 off the list", kProDTP, "DTP*999*D8*20070320", {{kInv, "DTP01", "DTP*", 0, 0, 1}}},
        {"DTP02 empty", kProDTP, "DTP*573**20070320", {{kReq, "DTP02", "DTP*", 0, 2, 1}}},
        {"DTP02 RD8, its range not looked at", kProDTP, "DTP*573*RD8*2007", {{kInv, "DTP02", "DTP*", 0, 0, 1}}},
        {"DTP01 and DTP02 both off", kProDTP, "DTP*999*RD8*20070320-20070321",
         {{kInv, "DTP01", "DTP*", 0, 0, 1}, {kInv, "DTP02", "DTP*", 0, 0, 1}}},
        {"DTP03 empty", kProDTP, "DTP*573*D8", {{kReq, "DTP03", "DTP*", 0, 2, 1}}},
        {"DTP03 of 30 February", kProDTP, "DTP*573*D8*20070230", {{kDate, "DTP03", "DTP*", 0, 0, 1}}},
        {"DTP03 of 28 February", kProDTP, "DTP*573*D8*20070228", {}},
        {"DTP03 of 29 February of a leap year", kProDTP, "DTP*573*D8*20080229", {}},
        {"DTP03 of letters", kProDTP, "DTP*573*D8*MARCHTWO", {{kDate, "DTP03", "DTP*", 0, 0, 1}}},
        {"DTP03 past 32 bits", kProDTP, "DTP*573*D8*200703202007032020070320", {{kDate, "DTP03", "DTP*", 0, 0, 1}}},
    });
}

// SVD03 may be left out here, and HC without a code passes, but a code under HC is measured: 8100
// gives the length finding, where the clean 81000 gives none. IV and ZZ take codes of one and six
// characters.
TEST(LineAdjudicationChecks, InstitutionalRows) {
    // A bare SVD shows the order of the required elements, SVD04 among them and SVD03 not. Its
    // findings are looked for on SVD without the star, since no element follows. The CAS count
    // message is written out with the segment's name, where the other two tables use
    // kRepeatExceeded.
    runLoopCases<segSVD>(insLoopsFile(), K::Institutional, {
        {"SVD03 empty", kInsSVD, "SVD*00430*120**0300*1", {}},
        {"HC with a four-character code", kInsSVD, "SVD*00430*120*HC:8100*0300*1",
         {{kCodeLength, "SVD03-2", "SVD*", 0, 3, 0}}},
        {"HC without a code", kInsSVD, "SVD*00430*120*HC*0300*1", {}},
        {"IV with a code of any length", kInsSVD, "SVD*00430*120*IV:8*0300*1", {}},
        {"ZZ with a code of any length", kInsSVD, "SVD*00430*120*ZZ:810001*0300*1", {}},
        {"N4, no length check", kInsSVD, "SVD*00430*120*N4:8100*0300*1", {{kInv, "SVD03-1", "SVD*", 0, 0, 1}}},
        {"every SVD element empty", kInsSVD, "SVD",
         {{kReq, "SVD01", "SVD", 0, 2, 1}, {kReq, "SVD02", "SVD", 0, 2, 1}, {kReq, "SVD04", "SVD", 0, 2, 1},
          {kReq, "SVD05", "SVD", 0, 2, 1}}},
        {"100 CAS", kInsCAS, times(100, "CAS*CO*45*1~\n") + "DTP*573",
         {{"Segment Repeat Count Exceeded: Service Line Adjustment", "CAS", "SVD*", 1, 2, 1}}},
        {"a CAS of its group only", kInsCAS, "CAS*CO~\nDTP*573",
         {{kReq, "CAS02", "CAS*CO", 0, 2, 1}, {kReq, "CAS03", "CAS*CO", 0, 2, 1}}},
        {"CAS01 XX", kInsCAS, "CAS*XX*45*80~\nDTP*573", {{kInv, "CAS01", "CAS*XX", 0, 0, 1}}},
        {"no DTP", kInsDTP + "~\n", "", {{kReqSegment, "DTP", "SVD*", 2, 2, 1}}},
        {"DTP02 RD8", kInsDTP, "DTP*573*RD8*20070315-20070316", {{kInv, "DTP02", "DTP*", 0, 0, 1}}},
        {"DTP03 of 30 February", kInsDTP, "DTP*573*D8*20070230", {{kDate, "DTP03", "DTP*", 0, 2, 1}}},
        {"DTP03 past 32 bits", kInsDTP, "DTP*573*D8*99999999999", {{kDate, "DTP03", "DTP*", 0, 2, 1}}},
        {"DTP03 empty", kInsDTP, "DTP*573*D8", {{kReq, "DTP03", "DTP*", 0, 2, 1}}},
    });
}

// An empty SVD03 gives two findings and SVD04 is ignored, as in the professional table, but the
// qualifiers differ: HC is refused, while AD and ZZ pass.
TEST(LineAdjudicationChecks, DentalRows) {
    // CAS*PR**30 puts 30 in CAS03 and leaves CAS02 empty, so the message is the one that ties a
    // reason to its amounts, not the plain required one. 20071320 fails on month 13.
    runLoopCases<segSVD>(denLoopsFile(), K::Dental, {
        {"SVD03-1 HC", kDenSVD, "SVD*88234*20*HC:D0120**1", {{kInv, "SVD03-1", "SVD*", 0, 0, 1}}},
        {"SVD03-1 ZZ", kDenSVD, "SVD*88234*20*ZZ:D0120**1", {}},
        {"SVD03 empty", kDenSVD, "SVD*88234*20***1",
         {{kReq, "SVD03-1", "SVD*", 0, 2, 1}, {kReq, "SVD03-2", "SVD*", 0, 2, 1}}},
        {"SVD05 empty", kDenSVD, "SVD*88234*20*AD:D0120", {{kReq, "SVD05", "SVD*", 0, 2, 1}}},
        {"SVD04 and SVD06 are not looked at", kDenSVD, "SVD*88234*20*AD:D0120*X*1*A", {}},
        {"99 CAS", kDenCAS, times(99, "CAS*PR*1*1~\n") + "DTP*573", {}},
        {"100 CAS", kDenCAS, times(100, "CAS*PR*1*1~\n") + "DTP*573", {{kRepeatExceeded, "CAS", "SVD*", 1, 2, 1}}},
        {"an amount without a reason", kDenCAS, "CAS*PR**30~\nDTP*573",
         {{"Required Field Missing: CAS02 is required if CAS03 or CAS04 is present", "CAS02", "CAS*PR", 0, 2, 1}}},
        {"no DTP", kDenDTP + "~\n", "", {{kReqSegment, "DTP", "SVD*", 2, 2, 1}}},
        {"DTP01 off the list, with a valid date", kDenDTP, "DTP*999*D8*20070320", {{kInv, "DTP01", "DTP*", 0, 0, 1}}},
        {"DTP02 RD8", kDenDTP, "DTP*573*RD8*20070320-20070321", {{kInv, "DTP02", "DTP*", 0, 0, 1}}},
        {"a thirteenth month", kDenDTP, "DTP*573*D8*20071320", {{kDate, "DTP03", "DTP*", 0, 0, 1}}},
        {"DTP03 past 32 bits", kDenDTP, "DTP*573*D8*2007032020070320", {{kDate, "DTP03", "DTP*", 0, 0, 1}}},
    });
}

// The public samples' line adjudications, each checked with its set's guide.
TEST(LineAdjudicationChecks, PublicSamples) {
    // The two blanks before the colon count as a value, so SVD03-1 is invalid and not missing, and
    // the empty second part adds no finding. The expected row quotes the segment with both blanks,
    // which must stay.
    expectSampleLoopRows<segSVD>(loopSamples({
        // a qualifier of two blanks
        {"pyx12/blank1.txt", {"SVD*5222312313*0*  :*0100*5~ | SVD03-1: Invalid Value"}},
    }));
}

}  // namespace
}  // namespace velmora
