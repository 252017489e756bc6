// A segment that no loop of its transaction set takes is reported where it
// stands and passed over; the rest of the file is read as if it were not there.
#include <gtest/gtest.h>

#include "segments/claim/segCLM.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A valid professional claim file; `inClaim` stands after the claim's HI.
std::string claimFile(const std::vector<std::string>& inClaim) {
    std::vector<std::string> body = {
        "BHT*0019*00*0123*20070315*1230*CH", "REF*87*004010X098A1", "NM1*41*2*BILLING*****46*TGJ23",
        "PER*IC*JERRY*TE*3055552222", "NM1*40*2*PLAN*****46*66783JJT", "HL*1**20*1",
        "NM1*85*2*CLINIC*****24*587654321", "N3*234 SEAWAY ST", "N4*MIAMI*FL*33111", "HL*2*1*22*0",
        "SBR*P*18*12312-A******HM", "NM1*IL*1*SMITH*TED****MI*000221111A", "N3*236 N MAIN ST", "N4*MIAMI*FL*33413",
        "DMG*D8*19430501*M", "NM1*PR*2*PLAN*****PI*66783JJT", "CLM*26463774*100***11::1*Y*A*Y*Y*C",
        "HI*BK:0340*BF:V7389"};
    body.insert(body.end(), inClaim.begin(), inClaim.end());
    for (const char* s : {"NM1*82*1*KILDARE*BEN****24*123456789", "LX*1", "SV1*HC:99213*40*UN*1***1",
                          "DTP*472*D8*20070310", "LX*2", "SV1*HC:87070*60*UN*1***1", "DTP*472*D8*20070310"})
        body.push_back(s);
    return oneSet("837", body, "HC", "004010X098A1");
}

std::vector<std::string> errorRows(const Parsed& p) {
    std::vector<std::string> out;
    for (long i = 1; i <= p.nodes.Count(); ++i)
        if (p.nodes.Item(i).NodeType() == nodetype::Error) out.push_back(p.nodes.Item(i).Description);
    return out;
}

const segCLM& claimOf(Parsed& p) {
    return firstSet(p).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).Claims.Item(1);
}

}  // namespace

TEST(ForeignSegment, InsideAClaimIsReportedAndPassedOver) {
    auto clean = parseText(claimFile({}));
    ASSERT_EQ(errorRows(*clean), std::vector<std::string>{}) << clean->dump();

    auto p = parseText(claimFile({"ZZZ*1*2"}));
    EXPECT_EQ(errorRows(*p),
              std::vector<std::string>{"<Error> ZZZ*1*2~: Unable to identify this Segment ID Code as typed"})
        << p->dump();
    // the claim reads on after it: its provider name and both service lines
    const segCLM& clm = claimOf(*p);
    EXPECT_EQ(clm.SegmentOrderArray(), (StringArray{"", " HI1", "ZZZ1", "NM11", " LX1", " LX2"}));
    EXPECT_TRUE(firstSet(*p).SegmentSE->present());
    // IDs of other lengths keep theirs in the order array: a short one
    // right-aligned, a long one whole
    auto odd = parseText(claimFile({"ABCDE*1", "NTE*ADD*NOTE", "Q*2"}));
    EXPECT_EQ(claimOf(*odd).SegmentOrderArray(),
              (StringArray{"", " HI1", "ABCDE1", "NTE1", "  Q2", "NM11", " LX1", " LX2"}))
        << odd->dump();
    EXPECT_TRUE(p->isa->SegmentIEA->present());
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    // it counts for the SE, is listed with the claim's texts and shown under the claim
    EXPECT_EQ(firstSet(*p).fncRecordCount(), std::stol(firstSet(*p).SegmentSE->SE01));
    colRecordStrings texts;
    EXPECT_TRUE(firstSet(*p).fncGET_RECORD_STRINGS(texts));
    EXPECT_EQ(texts.Count(), firstSet(*p).fncRecordCount());
    const std::string d = p->dump();
    EXPECT_LT(d.find("Claim: 26463774"), d.find("ZZZ  Unidentified Segment"));
    EXPECT_NE(d.find("\"ZZZ  Unidentified Segment\" -2"), std::string::npos) << d;
    EXPECT_LT(d.find("\"ZZZ  Unidentified Segment\""), d.find("KILDARE"));
}

TEST(ForeignSegment, EachOneIsKeptWhereItStands) {
    // two foreign segments in a claim, around a note the claim takes: each
    // stands in its place among the claim's children
    auto p = parseText(claimFile({"ZZZ*1", "NTE*ADD*NOTE", "ZZZ*2"}));
    const segCLM& clm = claimOf(*p);
    EXPECT_EQ(clm.SegmentOrderArray(), (StringArray{"", " HI1", "ZZZ1", "NTE1", "ZZZ2", "NM11", " LX1", " LX2"}));
    EXPECT_EQ(errorRows(*p).size(), 3u) << p->dump();
    // the foreign segment keeps its text on a rebuild of its own
    Segment& foreign = *clm.orderItems()[2].child;
    foreign.prcSetRecordStrings();
    EXPECT_EQ(foreign.ownText(), "ZZZ*1~");
    EXPECT_EQ(foreign.LoopID, "2300");
}

TEST(ForeignSegment, ARunOfThemIsOneNodeWithItsCount) {
    // unidentified and empty segments one after another: one node, one
    // finding, every text still counted and listed
    auto p = parseText(claimFile({"ZZZ*1", "", "YYY*2", "", "QQ"}));
    EXPECT_EQ(errorRows(*p),
              std::vector<std::string>{"<Error> ZZZ*1~: Unable to identify this Segment ID Code as typed"})
        << p->dump();
    const segCLM& clm = claimOf(*p);
    EXPECT_EQ(clm.SegmentOrderArray(), (StringArray{"", " HI1", "ZZZ1", "NM11", " LX1", " LX2"}));
    EXPECT_EQ(firstSet(*p).fncRecordCount(), std::stol(firstSet(*p).SegmentSE->SE01));
    colRecordStrings texts;
    EXPECT_TRUE(firstSet(*p).fncGET_RECORD_STRINGS(texts));
    ASSERT_EQ(texts.Count(), firstSet(*p).fncRecordCount());
    std::string listed;
    for (long i = 1; i <= texts.Count(); ++i) listed += texts.Item(i).Record;
    EXPECT_NE(listed.find("ZZZ*1~~YYY*2~~QQ~"), std::string::npos) << listed;
    EXPECT_NE(p->dump().find("\"ZZZ  Unidentified Segment, 5 in a row\""), std::string::npos) << p->dump();
}

TEST(ForeignSegment, OutsideATransactionSetTheInterchangeRuleHolds) {
    // between an SE and the GE a stray segment is kept by the group with its
    // finding, and the GE and IEA are still read; a second ISA inside a set is
    // kept there with its finding (with the GS right after it), and the parse
    // reads on to the IEA
    const std::string stray = interchange({"GS*HC*S*R*20070315*1230*1*X*004010X098A1", "ST*837*0001",
                                           "BHT*0019*00*1*20070315*1230*CH", "SE*3*0001", "ZZZ*1", "GE*1*1"});
    auto p = parseText(stray);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    segGS& group = p->isa->FunctionalGroups.Item(1);
    EXPECT_TRUE(group.SegmentGE->present());
    EXPECT_TRUE(p->isa->SegmentIEA->present());
    const Segment& zzz = *group.orderItems()[2].child;
    ASSERT_EQ(zzz.SegmentID(), "ZZZ");
    ASSERT_EQ(zzz.HIPAAErrors.Count(), 1);
    EXPECT_EQ(zzz.HIPAAErrors.Item(1).ErrDescription, "Unable to identify this Segment ID Code as typed");
    EXPECT_EQ(firstSet(*p).fncRecordCount(), 3);

    const std::string second = interchange({"GS*HC*S*R*20070315*1230*1*X*004010X098A1", "ST*837*0001",
                                            "BHT*0019*00*1*20070315*1230*CH", kIsa.substr(0, kIsa.size() - 1), "GS*HC"});
    auto q = parseText(second);
    EXPECT_EQ(q->isa->HIPAAErrors.Count(), 0);
    EXPECT_EQ(q->isa->FunctionalGroups.Count(), 1);
    EXPECT_TRUE(q->isa->SegmentIEA->present());
    segST& set = firstSet(*q);
    const Segment& isa = *set.orderItems().back().child;
    ASSERT_EQ(isa.SegmentID(), "ISA");
    ASSERT_EQ(isa.HIPAAErrors.Count(), 1);
    EXPECT_EQ(isa.HIPAAErrors.Item(1).ErrDescription, "Unable to identify this Segment ID Code as typed");
    EXPECT_EQ(isa.fncRecordCount(), 2);
}

TEST(ForeignSegment, ASegmentWithoutElementsIsTakenByItsID) {
    // "PAT~" in a subscriber level of a professional claim is the level's PAT
    auto p = parseText(oneSet("837",
                              {"BHT*0019*00*1*20070315*1230*CH", "REF*87*004010X098A1", "HL*1**20*1",
                               "NM1*85*2*CLINIC", "HL*2*1*22*0", "SBR*P*18", "PAT", "NM1*IL*1*SMITH"},
                              "HC", "004010X098A1"));
    const segHL& subscriber = firstSet(*p).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    EXPECT_TRUE(subscriber.SegmentPAT->present());
    EXPECT_EQ(subscriber.SegmentPAT->ownText(), "PAT~");
    EXPECT_EQ(subscriber.IndividualOrgEntities.Count(), 1);
    EXPECT_EQ(p->dump().find("Unable to identify"), std::string::npos) << p->dump();
}
