// The certification, condition, pricing, dental and file-information
// segments inside the claim loop of each 837 guide.
#include <gtest/gtest.h>

#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Wraps the claim's child segments in one functional group with one 837 set: a top level, a
// subscriber level under it, and a claim that directly precedes the given body.
std::string claimFile(const std::string& guide, const std::vector<std::string>& claimBody) {
    std::vector<std::string> segs = {"GS*HC*SENDER*RECEIVER*20070315*1230*1*X*" + guide, "ST*837*0001",
                                     "BHT*0019*00*0123*20070315*1230*CH", "REF*87*" + guide, "HL*1**20*1",
                                     "HL*2*1*22*0", "SBR*P*18*******CI", "CLM*A1*100***11::1*Y*A*Y*Y*C"};
    for (auto& b : claimBody) segs.push_back(b);
    // The size is read before SE is added. It counts GS, which lies outside the set, and leaves
    // out SE, which lies inside, so the two cancel. With seven body segments it is 8 + 7 = 15, the
    // true count from ST through SE.
    segs.push_back("SE*" + std::to_string(segs.size()) + "*0001");
    segs.push_back("GE*1*1");
    return interchange(segs);
}

}  // namespace

TEST(ClaimChildren, EachGuideTakesItsOwnSegments) {
    // taken is the number of body segments that must end up inside the claim, at whatever depth;
    // the HSD after CR7 counts although it hangs under the CR7.
    struct Case { const char* guide; std::vector<std::string> body; long taken; } cases[] = {
        {"004010X098A1", {"CR1*LB*140**A*DH*12", "CR2*1*2**3*4", "HCP*03*100", "K3*FILE", "CRC*07*Y*01",
                          "CR7*AI*12*15", "HSD*VS*1"}, 7},
        {"004010X096A1", {"CL1*1*7*30", "HCP*03*100", "K3*FILE", "CRC*75*Y*IH", "CR6*4*20070301", "QTY*CA*2"}, 6},
        {"004010X097A1", {"DN1*12*24", "DN2*12*M", "DN2*14*E"}, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.guide);
        auto p = parseText(claimFile(c.guide, c.body), 0);
        segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
        EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0) << p->dump();
        ASSERT_EQ(st.HierarchicalLevels.Count(), 1);
        // The second HL names the first as its parent, so the subscriber is reached through the
        // nested collection and not beside it.
        const segHL& sub = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
        ASSERT_EQ(sub.Claims.Count(), 1);
        const segCLM& clm = sub.Claims.Item(1);
        // The extra 1 is the CLM itself, so the first case expects 8.
        EXPECT_EQ(clm.fncRecordCount(), 1 + c.taken);
        EXPECT_EQ(st.fncRecordCount(), std::stol(st.SegmentSE->SE01));
    }
    // Both HSD segments follow one CR7, so they must gather under that single plan object and open
    // no second one.
    auto p = parseText(claimFile("004010X098A1", {"CR7*AI*12*15", "HSD*VS*1", "HSD*VS*2"}), 0);
    const segCLM& clm = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1).HierarchicalLevels.Item(1)
                            .HierarchicalLevels.Item(1).Claims.Item(1);
    ASSERT_EQ(clm.HomeHCPlanInfoObjects.Count(), 1);
    EXPECT_EQ(clm.HomeHCPlanInfoObjects.Item(1).LoopID, "2305");
    EXPECT_EQ(clm.HomeHCPlanInfoObjects.Item(1).HCServiceDeliveries.Count(), 2);
    // a dental segment is foreign to a professional claim: kept there with its finding
    auto q = parseText(claimFile("004010X098A1", {"DN1*12*24"}), 0);
    EXPECT_EQ(q->isa->HIPAAErrors.Count(), 0);
    const segCLM& pro = q->isa->FunctionalGroups.Item(1).TransactionSets.Item(1).HierarchicalLevels.Item(1)
                            .HierarchicalLevels.Item(1).Claims.Item(1);
    // The order item is the ID DN1 followed by its position 1 in its collection. The empty first
    // item stands ahead of the children.
    EXPECT_EQ(pro.SegmentOrderArray(), (StringArray{"", "DN11"}));
    EXPECT_EQ(pro.fncRecordCount(), 2);
}
