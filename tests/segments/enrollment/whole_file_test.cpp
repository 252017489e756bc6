// Enrollment transactions read whole: the member loops below the header,
// the party's account, and the nodes they describe.
#include <gtest/gtest.h>

#include "segments/enrollment/segINS.h"
#include "support/parse.h"

namespace velmora::test {
namespace {

// Callers pass only the segments between ST and SE, without terminators as in kBody; the group and
// set envelope is added here before interchange() takes the whole list.
std::string enrollment(const std::vector<std::string>& body) {
    std::vector<std::string> segs = {"GS*BE*SENDER*RECEIVER*20070315*1230*1*X*004010X095A1", "ST*834*0001"};
    for (auto& b : body) segs.push_back(b);
    // SE01 counts the body plus ST and SE themselves, not GS or GE: the 23 entries of kBody give
    // SE*25.
    segs.push_back("SE*" + std::to_string(body.size() + 2) + "*0001");
    segs.push_back("GE*1*1");
    return interchange(segs);
}


// The order decides who owns a segment, so moving an entry changes what the tests find. ACT
// follows the third N1 and lands in that name's loop; the N1 after COB becomes the COB's insurance
// company, not a fourth header name; the second INS opens a second member.
const std::vector<std::string> kBody = {
    "BGN*00*1*20070315*1200",
    "N1*P5*SPONSOR*FI*123456789",
    "N1*IN*INSURER*FI*987654321",
    "N1*TV*ADMINISTRATOR",
    "ACT*1234",
    "INS*Y*18*030*XN*A",
    "REF*0F*111",
    "NM1*IL*1*DOE*JOHN",
    "N3*STREET",
    "ICM*1*1500*40",
    "HLH*X",
    "LUI*LE*en**8",
    "DSB*1",
    "HD*030**HLT**FAM",
    "DTP*348*D8*20070101",
    "IDC*0*H",
    "LX*1",
    "NM1*P3*1*DOC",
    "PLA*2*1P*20070315**14",
    "COB*P*POL1*1",
    "N1*IN*OTHER",
    "INS*N*19*030**A",
    "NM1*IL*1*DOE*JANE",
};

TEST(EnrollmentInFiles, MembersCoveragesAndAccount) {
    auto p = parseText(enrollment(kBody), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    ASSERT_EQ(st.MemberLevelDetails.Count(), 2) << p->dump();
    // Slot 0 is empty so that the items count from 1. Two-letter IDs are padded to three places,
    // repeated loops carry their number, and only direct children of the set appear, so ACT and HD
    // are absent.
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BGN", " N11", " N12", " N13", "INS1", "INS2", " SE"}));
    EXPECT_EQ(st.fncRecordCount(), static_cast<long>(kBody.size()) + 2);
    EXPECT_EQ(st.Names.Item(3).AccountIdentification->LoopID, "1100C");
    EXPECT_EQ(st.Names.Item(3).AccountIdentification->ACT01, "1234");

    segINS& subscriber = st.MemberLevelDetails.Item(1);
    EXPECT_EQ(subscriber.LoopID, "2000");
    EXPECT_EQ(subscriber.lkeyHierarchLevelCode(), "XX");
    EXPECT_EQ(subscriber.HealthCoverages.Item(1).ProviderInfoObjects.Item(1).SegmentPLA->PLA05, "14");
    EXPECT_EQ(subscriber.HealthCoverages.Item(1).COBs.Item(1).InsuranceCoName->N102, "OTHER");
    EXPECT_EQ(subscriber.IndividualOrgEntities.Item(1).SegmentICM->ICM03, "40");

    const std::string d = p->dump();
    // The entries are searched as fragments, so neither their sequence nor the text after them is
    // tested. A dump line holds a bracketed number, the loop ID and the quoted caption; COB has no
    // loop ID, which leaves the two spaces in its entry.
    for (const char* line : {"[5] 1100C \"ACT  Account1# = 1234\"", "[16] 2000 \"INS  Subscriber (Self)",
                             "[7] 2100A \"NM1  ", "[5] 2100A \"ICM  Wage: $1500.00 paid Weekly.  Work Hours = 40",
                             "[5] 2100A \"HLH  \"", "[5] 2100A \"LUI  ISO 639 Language Codes = en  Use = Native",
                             "[20] 2200 \"DSB  Disability Info  Type = ", "[15] 2300 \"HD  Health Coverage:",
                             "[5] 2300 \"IDC  CardType = ", "[14] 2310 \"LX  Provider Info. 1\"",
                             "[5] 2310 \"PLA  PCP Change Date = 03/15/07  Change Reason = ", "[19]  \"COB  Policy Nbr = POL1",
                             "[16] 2000 \"INS  Dependent (Child)"}) {
        EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d;
    }
}

TEST(EnrollmentInFiles, SegmentsInTheGuidesOrderGiveNoFinding) {
    auto p = parseText(enrollment(kBody), 1, 0);
    const std::string d = p->dump();
    EXPECT_EQ(d.find("<Error>"), std::string::npos) << d;
    EXPECT_EQ(d.find("Errors Detected"), std::string::npos) << d;
}

TEST(EnrollmentInFiles, MemberLevelAfterAnEligibilityName) {
    std::vector<std::string> segs = {
        "GS*HS*SENDER*RECEIVER*20070315*1230*1*X*004010X092A1", "ST*270*0001",
        "BHT*0022*13*1*20070315*1230", "HL*1**20*1", "NM1*PR*2*PAYER*****PI*1", "HL*2*1*21*1",
        "NM1*1P*1*DOC*****XX*1", "HL*3*2*22*0", "NM1*IL*1*DOE*JOHN", "INS*Y*18", "DTP*307*D8*20070101",
        "EQ*30", "SE*12*0001", "GE*1*1"};
    auto p = parseText(interchange(segs), 1, 0);
    segST& st = firstSet(*p);
    // HL*2 names 1 as its parent and HL*3 names 2, so the subscriber sits three levels deep.
    const segHL& sub = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    const segNM1& name = sub.IndividualOrgEntities.Item(1);
    const segINS& ins = *name.MemberLevelDetail;
    EXPECT_EQ(ins.INS02, "18");
    // Under an eligibility name the INS has no loop of its own: it takes the name's loop ID, and
    // its keys carry the set 270, the level code 22 and the NM1 text, terminator included, as
    // first loop record. In the enrollment set its loop is 2000 and its level key XX.
    EXPECT_EQ(ins.LoopID, name.LoopID);
    EXPECT_EQ(ins.lkeyTranSetIDCode(), "270");
    EXPECT_EQ(ins.lkeyHierarchLevelCode(), "22");
    EXPECT_EQ(ins.lkeyLoopRecord1(), "NM1*IL*1*DOE*JOHN~");
    // the INS takes no child there; the name takes the DTP
    EXPECT_EQ(ins.fncRecordCount(), 1);
    EXPECT_EQ(name.DateTimes.Count(), 1);
    EXPECT_NE(p->dump().find("[5] " + name.LoopID + " \"INS  Subscriber (Self)"), std::string::npos) << p->dump();
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

TEST(EnrollmentInFiles, RepeatedSingleChildrenAreEachKept) {
    // a second ACT, ICM or HLH does not hide the first: both are shown,
    // counted and listed, and the property answers the latest
    auto p = parseText(enrollment({"BGN*00*1*20070315*1200", "N1*BO*BROKER", "ACT*1", "ACT*2", "INS*Y*18*030**A",
                                   "NM1*IL*1*DOE", "ICM*1*10", "ICM*1*20", "HLH*X", "HLH*S"}),
                       1, 0);
    segST& st = firstSet(*p);
    EXPECT_EQ(st.Names.Item(1).AccountIdentification->ACT01, "2");
    const segNM1& name = st.MemberLevelDetails.Item(1).IndividualOrgEntities.Item(1);
    EXPECT_EQ(name.SegmentICM->ICM02, "20");
    EXPECT_EQ(name.SegmentHLH->HLH01, "S");
    // Ten body segments plus ST and SE. If a repeat dropped the object before it, the three
    // replaced segments would leave 9.
    EXPECT_EQ(st.fncRecordCount(), 12);
    const std::string d = p->dump();
    // The closing quote after the ACT values ends the match there, so a longer account number
    // cannot satisfy it.
    for (const char* text : {"ACT  Account1# = 1\"", "ACT  Account1# = 2\"", "Wage: $10.00", "Wage: $20.00"})
        EXPECT_NE(d.find(text), std::string::npos) << text << "\n" << d;
}

}  // namespace
}  // namespace velmora::test
