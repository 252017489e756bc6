// Service lines below a claim status trace, with their status in the 277.
#include <gtest/gtest.h>

#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

TEST(StatusLines, ServiceLineOfA277TakesItsStatus) {
    std::vector<std::string> segs = {"GS*HN*SENDER*RECEIVER*20070315*1230*1*X*004010X093A1", "ST*277*0001",
                                     "BHT*0010*08*1*20070315*1319*DG", "HL*1**20*1", "HL*2*1*21*1", "HL*3*2*19*1",
                                     "HL*4*3*22*0", "TRN*2*12345", "STC*A1:20*20070315**100", "SVC*HC:99213*100*0",
                                     "STC*A1:21*20070315", "REF*FJ*1", "DTP*472*D8*20070310"};
    // The GS is already in the list and the SE is not, so the size, 13, equals the count from ST
    // to SE.
    segs.push_back("SE*" + std::to_string(segs.size()) + "*0001");
    segs.push_back("GE*1*1");
    auto p = parseText(interchange(segs), 0);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0) << p->dump();
    segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    EXPECT_EQ(st.fncRecordCount(), std::stol(st.SegmentSE->SE01));
    // The second HL element names the parent, so levels 20, 21, 19 and 22 nest four deep, and the
    // trace hangs on the innermost.
    const segHL& sub = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1)
                           .HierarchicalLevels.Item(1);
    const segTRN& trn = sub.Traces.Item(1);
    ASSERT_EQ(trn.ServiceInfoObjects.Count(), 1);
    const segSVC& svc = trn.ServiceInfoObjects.Item(1);
    EXPECT_EQ(svc.LoopID, "2220D");
    // The set has two STC: the first precedes the SVC and belongs to the trace, the second follows
    // it and must end up on the service line.
    EXPECT_TRUE(svc.StatusInfo->present());
    EXPECT_TRUE(svc.DateTime->present());
    EXPECT_EQ(svc.AdditionalIDs.Count(), 1);
}
