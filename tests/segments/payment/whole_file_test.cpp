// Whole 820 interchanges: the header hands each ENT to an entity loop, and
// the entities, remittance details, line items, member counts, dates and
// adjustments come out in the tree with their loop IDs.
#include <gtest/gtest.h>

#include "payment_support.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

std::string premiumPayment(const std::vector<std::string>& body) {
    std::vector<std::string> segs = {"GS*RA*SENDER*RECEIVER*20070315*1230*1*X*004010X061A1", "ST*820*0001"};
    for (auto& b : body) segs.push_back(b);
    segs.push_back("SE*" + std::to_string(body.size() + 2) + "*0001");
    segs.push_back("GE*1*1");
    return interchange(segs);
}


// The outline of the nodes from the first ENT on, up to the SE.
std::string entityOutline(const Parsed& p) {
    std::string all = outline(p.nodes);
    size_t b = all.find(" ENT ");
    size_t e = all.find(" SE ");
    if (b == std::string::npos) return "<no ENT>";
    b = all.rfind('|', b) + 1;
    e = e == std::string::npos ? all.size() : all.rfind('|', e);
    return all.substr(b, e - b);
}

const std::vector<std::string> kBody = {
    "BPR*C*150*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20070320",
    "N1*PE*PAYEE*FI*123456789",
    "N1*PR*PAYER",
    "ENT*1*2L*FI*123456789",
    "RMR*IK*INV1**100*120",
    "IT1*1",
    "SLN*1**O*10*IE",
    "SLN*2**O*2*IE",
    "ADX*-20*52",
    "ENT*2*2J*EI*987",
    "NM1*EY*1*DOE*JANE****N*987",
    "RMR*IK*INV2**50",
    "DTM*582****RD8*20070101-20070131",
    "ADX*5*50",
};

}  // namespace

TEST(PremiumPaymentFile, EntitiesAndTheirLoops) {
    auto p = parseText(premiumPayment(kBody), 1, 0);
    ASSERT_TRUE(p->isa->SegmentIEA->present()) << p->dump();
    segST& st = firstSet(*p);
    EXPECT_TRUE(st.SegmentSE->present());
    EXPECT_EQ(st.SegmentSE->SE01, std::to_string(st.fncRecordCount()));
    ASSERT_EQ(st.Entities.Count(), 2);
    EXPECT_EQ(st.Entities.Item(1).LoopID, "2000A");
    EXPECT_EQ(st.Entities.Item(2).LoopID, "2000B");
    EXPECT_EQ(entityOutline(*p),
              "3 ENT 2000A|4 RMR 2300A|5 IT1 2310A|6 SLN 2315A|6 SLN 2315A|5 ADX 2320A|"
              "3 ENT 2000B|4 NM1 2100B|4 RMR 2300B|5 DTM 2300B|5 ADX 2320B");
    // a well-formed file gives no finding on any of its segments
    EXPECT_EQ(p->dump().find("<Error>"), std::string::npos) << p->dump();
    // every segment text is listed once
    colRecordStrings texts;
    EXPECT_TRUE(st.fncGET_RECORD_STRINGS(texts));
    EXPECT_EQ(texts.Count(), st.fncRecordCount());
}

TEST(PremiumPaymentFile, SegmentsOutOfPlaceAreReportedWhereTheyStand) {
    // an NM1 under an organization is not taken, nor by the header loop: it
    // stays in the remittance loop it stands in, with its finding, and the
    // set reads on to its SE
    auto p = parseText(premiumPayment({"ENT*1*2L", "RMR*IK*1**5", "NM1*EY*1*DOE"}), 1, 0);
    segST& st = firstSet(*p);
    ASSERT_EQ(st.Entities.Count(), 1);
    EXPECT_EQ(st.Entities.Item(1).IndividualOrgEntities.Count(), 0);
    EXPECT_EQ(orderOf(st.Entities.Item(1).RemittanceAdvices.Item(1)), "NM11");
    EXPECT_EQ(st.Entities.Item(1).fncRecordCount(), 3);
    EXPECT_TRUE(st.SegmentSE->present());
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
}

TEST(PremiumPaymentFile, ChecksRunWithTheLoopIDs) {
    // an adjustment before the line item is no fault: each has its own loop
    // (2320A, 2310A); the second entity keeps the finding of its own element
    auto p = parseText(premiumPayment({"ENT*1*2L", "RMR*IK*1**5", "ADX*1*50", "IT1*1", "ENT*X*2J"}), 1, 0);
    segST& st = firstSet(*p);
    ASSERT_EQ(st.Entities.Count(), 2);
    EXPECT_EQ(st.Entities.Item(2).HIPAAErrors.Count(), 1);  // ENT01 not numeric
    EXPECT_EQ(st.Entities.Item(2).HIPAAErrors.Item(1).ErrSource, "ENT01");
    EXPECT_EQ(p->dump().find("Out Of Order"), std::string::npos) << p->dump();
    EXPECT_EQ(orderOf(st.Entities.Item(1).RemittanceAdvices.Item(1)), "ADX1|IT1");
    EXPECT_EQ(st.SegmentSE->SE01, std::to_string(st.fncRecordCount()));
}
