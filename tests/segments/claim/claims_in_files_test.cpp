// Whole interchanges: claims under the subscriber and patient levels of an
// 837, and the HI of a services review level.
#include <gtest/gtest.h>

#include "segments/envelope/segHL.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {



// The 20 segments between ST and SE. The claim follows the patient level HL*3, and the second SBR
// opens another payer's loop inside the claim, so the OI and the last two NM1 belong to that loop
// and not to the claim directly.
const std::vector<std::string> k837 = {
    "BHT*0019*00*0123*20070315*1230*CH",
    "REF*87*004010X098A1",
    "NM1*41*2*CLINIC*****46*12345",
    "NM1*40*2*PAYER*****46*67890",
    "HL*1**20*1",
    "NM1*85*2*CLINIC*****24*123456789",
    "HL*2*1*22*1",
    "SBR*P**GRP01******CI",
    "NM1*IL*1*DOE*JANE****MI*11",
    "HL*3*2*23*0",
    "PAT*19",
    "NM1*QC*1*DOE*JOHN",
    "CLM*A1*100***11:B:1*Y*A*Y*Y*C",
    "DTP*431*D8*20070101",
    "HI*BK:4019*BF:25000",
    "NM1*82*1*DOC*A****XX*1234567890",
    "SBR*S*01*G2******CI",
    "OI***Y***Y",
    "NM1*IL*1*DOE*JANE****MI*22",
    "NM1*PR*2*OTHER PAYER*****PI*99",
};

}  // namespace

TEST(ClaimsInFiles, ProfessionalClaimUnderThePatientLevel) {
    // The last argument leaves the transaction checks off; SegmentCountMatchesTrailer passes 1
    // there to run the same set with them on.
    auto p = parseText(oneSet("837", k837, "HC", "004010X098A1"), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    // The 20 segments of k837 plus ST and SE.
    EXPECT_EQ(st.fncRecordCount(), 22);
    const segHL& subscriber = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    EXPECT_EQ(subscriber.SegmentSBR->SBR09, "CI");
    EXPECT_EQ(subscriber.SegmentSBR->LoopID, "2000B");
    const segHL& patient = subscriber.HierarchicalLevels.Item(1);
    EXPECT_EQ(patient.SegmentPAT->PAT01, "19");
    // PAT has a single holder and so no number, while NM1 and CLM live in collections and carry
    // their position: NM11 is the first NM1. The claim's own segments do not show up at this
    // level.
    EXPECT_EQ(patient.SegmentOrderArray(), (StringArray{"", "PAT", "NM11", "CLM1"}));
    ASSERT_EQ(patient.Claims.Count(), 1);
    const segCLM& clm = patient.Claims.Item(1);
    EXPECT_EQ(clm.LoopID, "2300");
    // The claim carries the code of the level it hangs under, 23 for the patient, not the
    // subscriber's 22.
    EXPECT_EQ(clm.lkeyHierarchLevelCode(), "23");
    // A two-letter ID is padded on the left to three characters, hence the blank in " HI1". Only
    // the NM1*82 counts as the claim's own name; those after SBR*S are in the SBR loop.
    EXPECT_EQ(clm.SegmentOrderArray(), (StringArray{"", "DTP1", " HI1", "NM11", "SBR1"}));
    const segSBR_LOOP& other = clm.SubscriberInfoObjects.Item(1);
    EXPECT_EQ(other.LoopID, "2320");
    // The second name of the loop is the other payer, NM1*PR; the insured before it gets 2330A, as
    // the dump below shows.
    EXPECT_EQ(other.IndividualOrgEntities.Item(2).LoopID, "2330B");

    // no segment has a finding, and the claim hangs under the patient level
    const std::string d = p->dump();
    EXPECT_EQ(d.find("<Error>"), std::string::npos) << d;
    // The caption decodes the composite 11:B:1, with 11 giving Office and the last component 1
    // giving ORIGINAL.
    EXPECT_NE(d.find("[13] 2300 \"Claim: A1   Total Charge Amt = $100   Facility Type = Office   (ORIGINAL)\""),
              std::string::npos)
        << d;
    EXPECT_NE(d.find("[5] 2000C \"PAT   Patient Relationship = Child\""), std::string::npos) << d;
    EXPECT_NE(d.find("[5] 2000B \"SBR  Primary payer.  Group or Policy Nbr = GRP01\""), std::string::npos) << d;
    // The SBR inside a claim has a caption of its own form: it names the payer type and leaves out
    // the group number G2, unlike the subscriber level's SBR above.
    EXPECT_NE(d.find("[15] 2320 \"SBR  Payer Type = Secondary\""), std::string::npos) << d;
    EXPECT_NE(d.find("[5] 2320 \"OI  Benefits Assigned? Yes\""), std::string::npos) << d;
    // the claim's children in file order, the detail rows of the HI under it
    EXPECT_NE(d.find("              NODE26 [5] 2300 \"DTP  Onset of Current Symptoms or Illness Date = 01/01/07\" -99\n"
                     "              NODE27 [5] 2300 \"HI  Health Care Info Codes\" -99\n"
                     "                NODE28 [8]  \"_HI  Principal Diagnosis = 4019\" -99\n"
                     "                NODE29 [8]  \"_HI  Diagnosis = 25000\" -99\n"
                     "              NODE30 [7] 2310B \"NM1  Rendering Provider = DOC, A .  HCFA National Provider ID = "
                     "1234567890\" -99\n"
                     "              NODE31 [15] 2320 \"SBR  Payer Type = Secondary\" -99\n"
                     "                NODE32 [5] 2320 \"OI  Benefits Assigned? Yes\" -99\n"
                     "                NODE33 [7] 2330A "),
              std::string::npos)
        << d;

    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    // One text for each counted segment. The two detail rows of the HI are nodes in the dump but
    // add no text.
    EXPECT_EQ(texts.Count(), 22);
}

// With the transaction checks on, the counted segments match SE01.
TEST(ClaimsInFiles, SegmentCountMatchesTrailer) {
    auto p = parseText(oneSet("837", k837, "HC", "004010X098A1"), 1, 1);
    segST& st = firstSet(*p);
    EXPECT_EQ(st.SegmentSE->SE01, std::to_string(st.fncRecordCount()));
}

// A services review level keeps its HI in a single holder, whereas a claim keeps a collection.
// That is why the order item is " HI" without a number here and " HI1" under a claim.
TEST(ClaimsInFiles, ServicesReviewLevelHoldsOneHI) {
    auto p = parseText(oneSet("278",
                              {"BHT*0007*13*1*20070315*1230", "HL*1**20*1", "NM1*X3*2*UMO*****46*1", "HL*2*1*21*1",
                               "NM1*1P*2*REQ*****46*2", "HL*3*2*22*0", "HI*BK:4019", "NM1*IL*1*DOE"},
                              "HI", "004010X094A1"),
                      1, 0);
    segST& st = firstSet(*p);
    // Three levels deep: 20 holds 21, which holds the subscriber's 22 with the HI.
    const segHL& subscriber = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    ASSERT_TRUE(subscriber.HI_Record->present()) << p->dump();
    EXPECT_EQ(subscriber.HI_Record->LoopID, "2000C");
    EXPECT_EQ(subscriber.SegmentOrderArray(), (StringArray{"", " HI", "NM11"}));
    // The eight segments given plus ST and SE.
    EXPECT_EQ(st.fncRecordCount(), 10);
}
