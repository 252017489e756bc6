// The claim transaction header: the clean interchange of each guide gives no
// finding; each change of one segment gives exactly its findings, in the
// order they are raised. The header is the same in the three guides but for
// the REF*87 rows.
#include <gtest/gtest.h>

#include "segments/envelope/segST.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;

// Drives the three claim validators over interchanges and compares the findings they raise, with
// their order, against lists written out here. Most tests hand runCases a clean text and rows that
// each replace one stretch of it. Rules that text cannot easily reach are tested on the parsed set
// through validateEdited, or on a validator that holds no set. A finding names its rule, its
// element and the beginning of the segment it stands on, which need not be the segment at fault: a
// missing BHT or REF stands on the ST, and kST is that beginning.
const char* const kST = "ST*837";

// The clean interchanges are the base of the edited cases below. A finding in one of them would
// turn up in row after row, so when this test fails, look here first and leave the rows alone.
TEST(Vld837Header, CleanClaimsHaveNoFinding) {
    expectClean<vld837PRO>(cleanProfessional());
    expectClean<vld837INS>(cleanInstitutional());
    expectClean<vld837DEN>(cleanDental());
    // The path climbs two directories from where fixture looks, to a sample kept among the
    // examples. The sample therefore has to stay free of findings under the professional guide
    // too.
    expectClean<vld837PRO>(readBytes(fixture("../../examples/837P-sample.x12")));
}

TEST(Vld837Header, TrailerFindings) {
    // These rows edit the SE itself, so its count must reach the validator as written, which is
    // why this call ends with false. The clean set has 53 segments: SE*12 and an empty SE01 differ
    // from that, while "53.0", " 53" and "53A" are all read as 53 and pass. The expected message
    // gives the true count of 53, and the text in the finding shows the wrong one. A control
    // number of 1 against 0001 is unequal although the numbers agree, and the finding is raised
    // twice.
    runCases<vld837PRO>(cleanProfessional(), {
        {"segment count", "SE*53*0001", "SE*12*0001", {{"Incorrect Segment Count:  Count=53", "SE01", "SE*12", 0, 1, 0}}},
        {"segment count empty", "SE*53*0001", "SE**0001", {{"Incorrect Segment Count:  Count=53", "SE01", "SE*", 0, 1, 0}}},
        {"segment count with a decimal part", "SE*53*0001", "SE*53.0*0001", {}},
        {"segment count after a blank", "SE*53*0001", "SE* 53*0001", {}},
        // A count is read by its leading number and never stops the check.
        {"segment count with letters after it", "SE*53*0001", "SE*53A*0001", {}},
        {"segment count of letters", "SE*53*0001", "SE*XX*0001", {{"Incorrect Segment Count:  Count=53", "SE01", "SE*XX", 0, 1, 0}}},
        {"segment count past 64 bits", "SE*53*0001", "SE*530000000000000000000000000000*0001",
         {{"Incorrect Segment Count:  Count=53", "SE01", "SE*53000", 0, 1, 0}}},
        {"control numbers differ as text", "SE*53*0001", "SE*53*1",
         {{kControlNumbers, "SE02", kST, 0, 1, 0}, {kControlNumbers, "SE02", kST, 0, 1, 0}}},
        {"no SE", "SE*53*0001~\n", "", {{"Error In TranSet", "H_TS", kST, 1, -1, 0}}},
    }, false);
    // Both control numbers empty: only ST02 is missing.
    const std::string noNumbers = mutated(mutated(cleanProfessional(), "ST*837*0001", "ST*837*"), "SE*53*0001", "SE*53*");
    // Two empty control numbers are equal as text, so no mismatch is raised, and an empty SE02 has
    // no finding of its own. The texts are compared untrimmed here, so the expected one is the
    // whole ST with its closing ~.
    EXPECT_EQ(validateWith<vld837PRO>(noNumbers).events, (std::vector<Finding>{{kReq, "ST02", "ST*837*~", 0, 2, 2}}));
}

TEST(Vld837Header, TransactionSetCode) {
    // The code is changed in the parsed set, not in the text. The finding is still expected on
    // "ST*837" although ST01 now holds 838, so the text a finding shows is the segment as it was
    // read and is not rebuilt from its fields.
    test::Run r = validateEdited<vld837PRO>(cleanProfessional(), [](segST& st) { st.ST01 = "838"; });
    EXPECT_EQ(trimmedTo(r.events, {{kInv, "ST01", kST, 0, 0, 0}}), (std::vector<Finding>{{kInv, "ST01", kST, 0, 0, 0}}));
    // An emptied code is a missing field and not an invalid one: exactly one of the two findings
    // is raised for ST01, here and in the case above.
    r = validateEdited<vld837PRO>(cleanProfessional(), [](segST& st) { st.ST01.clear(); });
    EXPECT_EQ(trimmedTo(r.events, {{kReq, "ST01", kST, 0, 2, 0}}), (std::vector<Finding>{{kReq, "ST01", kST, 0, 2, 0}}));
}

TEST(Vld837Header, BeginningSegmentFindings) {
    // The replaced stretches carry enough of the neighbouring elements to hit the intended one. In
    // "BHT03 to BHT05 empty" the four separators after 00 leave three empty elements and keep CH
    // in sixth place, so BHT06 stays valid. BHT02 takes 18 as well as the 00 of the clean file,
    // and BHT06 takes RP as well as CH; other codes are invalid, and an empty element is a missing
    // one.
    runCases<vld837PRO>(cleanProfessional(), {
        {"BHT01", "BHT*0019*", "BHT*0022*", {{kInv, "BHT01", "BHT", 0, 0, 1}}},
        {"BHT02 of a response", "BHT*0019*00*", "BHT*0019*13*", {{kInv, "BHT02", "BHT", 0, 0, 1}}},
        {"BHT02 reissue", "BHT*0019*00*", "BHT*0019*18*", {}},
        {"BHT02 empty", "BHT*0019*00*", "BHT*0019**", {{kReq, "BHT02", "BHT", 0, 2, 1}}},
        {"BHT03 to BHT05 empty", "BHT*0019*00*0123*20070315*1230*CH", "BHT*0019*00****CH",
         {{kReq, "BHT03", "BHT", 0, 2, 1}, {kReq, "BHT04", "BHT", 0, 2, 1}, {kReq, "BHT05", "BHT", 0, 2, 1}}},
        {"BHT06 RP", "*1230*CH~", "*1230*RP~", {}},
        {"BHT06 other", "*1230*CH~", "*1230*XX~", {{kInv, "BHT06", "BHT", 0, 0, 1}}},
        {"BHT06 empty", "*1230*CH~", "*1230~", {{kReq, "BHT06", "BHT", 0, 2, 1}}},
        // Every row runs for a missing BHT, its findings shown on the ST.
        {"no BHT", "BHT*0019*00*0123*20070315*1230*CH~\n", "",
         {{kReqSegment, "BHT", kST, 2, 2, 0},
          {kReq, "BHT01", kST, 0, 2, 1},
          {kReq, "BHT02", kST, 0, 2, 1},
          {kReq, "BHT03", kST, 0, 2, 1},
          {kReq, "BHT04", kST, 0, 2, 1},
          {kReq, "BHT05", kST, 0, 2, 1},
          {kReq, "BHT06", kST, 0, 2, 1}}},
    });
}

TEST(Vld837Header, ImplementationConventionFindings) {
    // The second REF is wrong in both REF01 and REF02, so its two findings prove that it was
    // looked at. The repeat finding comes before them and stands on the ST.
    const std::string second = "REF*87*004010X098A1~\nREF*F8*XYZ~";
    // The guide number passes with the ending A1 or DA1; without an ending, or with B1, it is
    // invalid. A missing REF gives its one segment finding and no REF01 or REF02 findings, unlike
    // a missing BHT, whose elements are still asked for.
    runCases<vld837PRO>(cleanProfessional(), {
        {"REF02 without its addenda", "REF*87*004010X098A1", "REF*87*004010X098", {{kInv, "REF02", "REF*87", 0, 0, 1}}},
        {"REF02 draft addenda", "REF*87*004010X098A1", "REF*87*004010X098DA1", {}},
        {"REF02 of an unknown addenda", "REF*87*004010X098A1", "REF*87*004010X098B1", {{kInv, "REF02", "REF*87", 0, 0, 1}}},
        {"REF01 other", "REF*87*004010X098A1", "REF*F8*004010X098A1", {{kInv, "REF01", "REF*F8", 0, 0, 1}}},
        {"REF03 used", "REF*87*004010X098A1", "REF*87*004010X098A1*X", {{kNotUsed, "REF03", "REF*87", 0, 2, 2}}},
        {"no REF", "REF*87*004010X098A1~\n", "", {{kReqSegment, "REF", kST, 2, 2, 0}}},
        {"second REF checked too", "REF*87*004010X098A1~", second,
         {{kRepeatExceeded, "REF", kST, 1, 2, 1}, {kInv, "REF01", "REF*F8", 0, 0, 1}, {kInv, "REF02", "REF*F8", 0, 0, 1}}},
    });
    // The dental guide follows the professional pattern with its own number, 097: A1 and DA1 pass,
    // the bare number does not, and a second REF is both counted and checked.
    runCases<vld837DEN>(cleanDental(), {
        {"REF02 of the dental guide", "REF*87*004010X097A1", "REF*87*004010X097DA1", {}},
        {"REF02 without its addenda", "REF*87*004010X097A1", "REF*87*004010X097", {{kInv, "REF02", "REF*87", 0, 0, 1}}},
        {"second REF checked too", "REF*87*004010X097A1~", "REF*87*004010X097A1~\nREF*F8*XYZ~",
         {{kRepeatExceeded, "REF", kST, 1, 2, 1}, {kInv, "REF01", "REF*F8", 0, 0, 1}, {kInv, "REF02", "REF*F8", 0, 0, 1}}},
    });
    // The number here is 096. The repeat finding carries 2, 2, 1 where the other two guides have
    // 1, 2, 1, so the expected lists cannot be shared between the guides.
    runCases<vld837INS>(cleanInstitutional(), {
        {"REF02 of the institutional guide", "REF*87*004010X096A1", "REF*87*004010X096DA1", {}},
        {"REF02 without its addenda", "REF*87*004010X096A1", "REF*87*004010X096", {{kInv, "REF02", "REF*87", 0, 0, 1}}},
        // The institutional guide checks the first REF only, and its repeat is a segment finding.
        {"second REF not looked at", "REF*87*004010X096A1~", "REF*87*004010X096A1~\nREF*F8*XYZ~",
         {{kRepeatExceeded, "REF", kST, 2, 2, 1}}},
    });
}

TEST(Vld837Header, NameCountsAndLevels) {
    // The submitter's NM1 and its PER are kept as one piece. Removed or repeated together, they
    // leave no PER without its name and no name without its PER, so just the counts of names are
    // put to the test.
    const std::string submitter = "NM1*41*2*NORTHWIND BILLING*****46*TGJ23~\nPER*IC*JERRY SMITH*TE*3055552222*EX*231~\n";
    // Both names are required, and each may stand once. The excess is reported once however large
    // it is: three submitters give one finding, the same number as two receivers. The finding
    // stands on the ST, not on the name that is too many.
    runCases<vld837PRO>(cleanProfessional(), {
        {"no names", submitter + "NM1*40*2*KEYSTONE HEALTH PLAN*****46*66783JJT~\n", "",
         {{"Required Segment Missing: Submitter", "NM1", kST, 2, 2, 0},
          {"Required Segment Missing: Receiver", "NM1", kST, 2, 2, 0}}},
        {"three submitters", submitter, submitter + submitter + submitter,
         {{"Segment Repeat Count Exceeded: Submitter Name", "NM1", kST, 1, 2, 1}}},
        // A name of neither kind is checked and counted as neither.
        // a billing provider's code: the name is out of place in the header
        {"receiver named 85", "NM1*40*2*KEYSTONE", "NM1*85*2*KEYSTONE",
         {{"Required Segment Missing: Receiver", "NM1", kST, 2, 2, 0}}},
        {"two receivers", "NM1*40*2*KEYSTONE HEALTH PLAN*****46*66783JJT~",
         "NM1*40*2*KEYSTONE HEALTH PLAN*****46*66783JJT~NM1*40*2*OTHER PLAN*****46*1~",
         {{"Segment Repeat Count Exceeded: Receiver Name", "NM1", kST, 1, 2, 1}}},
    });
    // A set without levels; its ST's findings stand in the documented order.
    const std::string noLevels = oneSet("837", {"BHT*0019*00*0123*20070315*1230*CH", "REF*87*004010X098A1",
                                                "NM1*41*2*NORTHWIND BILLING*****46*TGJ23", "NM1*41*2*B*****46*T"},
                                        "HC", "004010X098A1");
    // Each submitter is checked before the ST's own findings are raised, so the two missing PERs
    // come first, each on its own NM1. Among the ST's findings the missing receiver and the
    // missing level precede the repeat, although the second submitter stands earlier in the set
    // than either gap. Whole texts are compared, so the two submitters can be told apart.
    EXPECT_EQ(validateWith<vld837PRO>(noLevels).events,
              (std::vector<Finding>{{kReqSegment, "PER", "NM1*41*2*NORTHWIND BILLING*****46*TGJ23~", 2, 2, 0},
                                    {kReqSegment, "PER", "NM1*41*2*B*****46*T~", 2, 2, 0},
                                    {"Required Segment Missing: Receiver", "NM1", "ST*837*0001~", 2, 2, 0},
                                    {"Required Segment Missing: Billing/Pay-To Provider Hierarchical Level", "HL",
                                     "ST*837*0001~", 1, 2, 0},
                                    {"Segment Repeat Count Exceeded: Submitter Name", "NM1", "ST*837*0001~", 1, 2, 1}}));
}

TEST(Vld837Header, SubmitterAndReceiverNames) {
    // The kind in NM102 decides what else is asked for. The first row changes 2 to 1 and touches
    // nothing more: the submitter is now a person, so its empty NM104 becomes a finding. With
    // NM102 empty, NM103 is still required but NM104 is not. A submitter may be 1 or 2 and may
    // have first and middle names; a receiver has to be 2, and its NM104 to NM107 must be empty.
    runCases<vld837PRO>(cleanProfessional(), {
        {"submitter person without first name", "NM1*41*2*", "NM1*41*1*", {{kReq, "NM104", "NM1*41", 0, 2, 2}}},
        {"submitter organization with first and middle names", "NM1*41*2*NORTHWIND BILLING*****46",
         "NM1*41*2*NORTHWIND BILLING*A*B***46", {}},
        {"submitter prefix and suffix", "NM1*41*2*NORTHWIND BILLING*****46", "NM1*41*2*NORTHWIND BILLING***DR*JR*46",
         {{kNotUsed, "NM106", "NM1*41", 0, 2, 2}, {kNotUsed, "NM107", "NM1*41", 0, 2, 2}}},
        {"submitter NM102 empty, NM103 empty", "NM1*41*2*NORTHWIND BILLING*", "NM1*41***",
         {{kReq, "NM102", "NM1*41", 0, 2, 1}, {kReq, "NM103", "NM1*41", 0, 2, 2}}},
        {"submitter NM102 3", "NM1*41*2*", "NM1*41*3*", {{kInv, "NM102", "NM1*41", 0, 0, 1}}},
        {"submitter NM108, NM109, NM110", "*46*TGJ23~", "*XX**72~",
         {{kInv, "NM108", "NM1*41", 0, 0, 1}, {kReq, "NM109", "NM1*41", 0, 2, 2}, {kNotUsed, "NM110", "NM1*41", 0, 2, 2}}},
        {"submitter NM108 empty", "*46*TGJ23~", "**TGJ23~", {{kReq, "NM108", "NM1*41", 0, 2, 1}}},
        {"receiver person", "NM1*40*2*", "NM1*40*1*", {{kInv, "NM102", "NM1*40", 0, 0, 1}}},
        {"receiver name parts", "NM1*40*2*KEYSTONE HEALTH PLAN*****46", "NM1*40*2*KEYSTONE HEALTH PLAN*A*B*C*D*46",
         {{kNotUsed, "NM104", "NM1*40", 0, 2, 2},
          {kNotUsed, "NM105", "NM1*40", 0, 2, 2},
          {kNotUsed, "NM106", "NM1*40", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*40", 0, 2, 2}}},
        {"receiver NM108 and NM109", "*46*66783JJT~", "*24*~",
         {{kInv, "NM108", "NM1*40", 0, 0, 1}, {kReq, "NM109", "NM1*40", 0, 2, 2}}},
        // the name still stands in the receiver's place
        {"receiver NM101 empty", "NM1*40*2*KEYSTONE", "NM1**2*KEYSTONE", {{kReq, "NM101", "NM1**2", 0, 2, 1}}},
    });
}

TEST(Vld837Header, SubmitterContacts) {
    const std::string per = "PER*IC*JERRY SMITH*TE*3055552222*EX*231";
    // A contact holds up to three pairs of qualifier and number: PER03 and PER04, PER05 and PER06,
    // PER07 and PER08. The validator counts the pairs that hold anything and checks that many from
    // the left. In "first and third pairs" two pairs are filled, so the empty second pair is
    // reported, while the wrong XX in PER07 is not reached. EX is invalid in the first pair alone.
    // Hyphens are a finding for TE but not for FX. Two contacts are allowed; a third is reported
    // and still checked.
    runCases<vld837PRO>(cleanProfessional(), {
        {"no contact", per + "~\n", "", {{kReqSegment, "PER", "NM1*41", 2, 2, 0}}},
        {"three contacts, all checked", per + "~", per + "~PER*IC*A*TE*1~PER*XX*B*TE*2~",
         {{kRepeatExceeded, "PER", "NM1*41", 1, 2, 1}, {kInv, "PER01", "PER*XX", 0, 0, 1}}},
        {"no number", per, "PER*IC*JERRY SMITH", {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 1}}},
        {"PER01 and PER02", per, "PER*XX**TE*3055552222",
         {{kInv, "PER01", "PER", 0, 0, 1}, {kReq, "PER02", "PER", 0, 2, 2}}},
        {"PER01 empty", per, "PER**JERRY SMITH*TE*3055552222", {{kReq, "PER01", "PER", 0, 2, 1}}},
        {"EX first", per, "PER*IC*JERRY SMITH*EX*231", {{kInv, "PER03", "PER", 0, 0, 1}}},
        {"EX second and third", per, "PER*IC*JERRY SMITH*TE*3055552222*EX*231*EX*232", {}},
        {"qualifier without number", per, "PER*IC*JERRY SMITH*TE*3055552222*EX",
         {{kReq, "PER06", "PER", 0, 2, 2}}},
        {"third qualifier other", per, "PER*IC*JERRY SMITH*TE*3055552222*EX*231*XX*1",
         {{kInv, "PER07", "PER", 0, 0, 1}}},
        {"phone with hyphens", per, "PER*IC*JERRY SMITH*TE*305-555-2222",
         {{kPhone, "PER04", "PER", 0, 2, 3}}},
        {"second phone with hyphens", per, "PER*IC*JERRY SMITH*TE*3055552222*TE*305-555-2223",
         {{kPhone, "PER06", "PER", 0, 2, 3}}},
        {"fax with hyphens and an address", per, "PER*IC*JERRY SMITH*FX*305-555-2222*EM*JS@EXAMPLE.COM", {}},
        // The pairs are taken by position, as many as hold anything.
        {"only the second pair", per, "PER*IC*JERRY SMITH***TE*3055552222",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 2}}},
        {"first and third pairs", per, "PER*IC*JERRY SMITH*TE*3055552222***XX*1",
         {{kReq, "PER05", "PER", 0, 2, 1}, {kReq, "PER06", "PER", 0, 2, 2}}},
    });
}

// A validator that was never given a set checks an empty one.
TEST(Vld837Header, EmptySet) {
    vld837PRO v;
    std::vector<std::string> texts;
    // The handler has to be set before fncValidate runs, because the findings are collected as
    // they are raised. Source and description are joined so that one list checks both, along with
    // the order.
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { texts.push_back(e->ErrSource + ": " + e->ErrDescription); };
    EXPECT_FALSE(v.fncValidate());
    // An absent SE gives the set error but no count or control number finding. The missing BHT is
    // followed by its six elements, while REF, the names and the billing level give one finding
    // each: 14 in all, which is the count checked on the ST below.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "ST01: Required Field Missing", "ST02: Required Field Missing",
                         v.TransactionSet().LoopID + ": Error In TranSet", "BHT: Required Segment Missing",
                         "BHT01: Required Field Missing", "BHT02: Required Field Missing",
                         "BHT03: Required Field Missing", "BHT04: Required Field Missing",
                         "BHT05: Required Field Missing", "BHT06: Required Field Missing",
                         "REF: Required Segment Missing", "NM1: Required Segment Missing: Submitter",
                         "NM1: Required Segment Missing: Receiver",
                         "HL: Required Segment Missing: Billing/Pay-To Provider Hierarchical Level"}));
    // Every finding stands on the ST, the only segment there is.
    EXPECT_EQ(v.TransactionSet().HIPAAErrors.Count(), 14);
}

// The header's answer and the billing levels' answer are both taken: a
// header fault still has the levels checked.
TEST(Vld837Header, BothProceduresRun) {
    // One fault is planted in the header and one in the billing level. If the two answers were
    // joined so that a failed header skipped the levels, the PRV01 finding would be lost.
    test::Run r = validateWith<vld837PRO>(
        recounted(mutated(mutated(cleanProfessional(), "BHT*0019*", "BHT*0022*"), "PRV*BI*", "PRV*XX*")));
    // One failed half is enough for a false answer. The list below then shows that both halves
    // ran, header first.
    EXPECT_FALSE(r.answer);
    EXPECT_EQ(trimmedTo(r.events, {{kInv, "BHT01", "BHT", 0, 0, 1}, {kInv, "PRV01", "PRV", 0, 0, 1}}),
              (std::vector<Finding>{{kInv, "BHT01", "BHT", 0, 0, 1}, {kInv, "PRV01", "PRV", 0, 0, 1}}));
}

}  // namespace
}  // namespace velmora
