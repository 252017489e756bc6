// Conditions and certifications at the services level of a 278 services
// review: taken, described in file order, listed in the level's order.
#include <gtest/gtest.h>

#include "segments/envelope/segHL.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

namespace {

std::string oneSet(const std::vector<std::string>& body) {
    // The BHT goes ahead of the level's segments and counts as a segment of the set, so it is part
    // of the totals expected below.
    std::vector<std::string> withBht = {"BHT*0078*13*1*20070315*1319"};
    withBht.insert(withBht.end(), body.begin(), body.end());
    // The qualified name is needed: inside this namespace a plain oneSet finds the one-argument
    // function here and hides the shared helper of that name.
    return velmora::test::oneSet("278", withBht, "HI", "004010X094A1");
}


}  // namespace

TEST(CertServicesLevel, TakesConditionsAndCertifications) {
    auto p = parseText(oneSet({"HL*1**SS*0", "HSD*VS*12", "CRC*07*Y*01", "CRC*09*N*ZV", "CL1*1*7*01", "CR1*LB*140*I*A*DH*12",
                               "CR2*1*2*C1*C2*MO*3*4*A", "CR5*I*6", "CR6*4", "PWK*OZ*EL", "MSG*NOTE"}));
    // The set and the level are references into the parse result, so p has to stay alive as long
    // as they are used.
    segST& st = firstSet(*p);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    segHL& level = st.HierarchicalLevels.Item(1);
    EXPECT_EQ(level.LoopID, "2000F");
    // Entry 0 is empty and the children follow from 1. Segments kept in a collection carry their
    // number, as CRC1 and CRC2 do, while those with a single holder appear under the plain name.
    EXPECT_EQ(level.SegmentOrderArray(),
              (StringArray{"", "HSD", "CRC1", "CRC2", "CL1", "CR1", "CR2", "CR5", "CR6", "PWK1", "MSG"}));
    ASSERT_EQ(level.ConditionsIndicators.Count(), 2);
    EXPECT_EQ(level.ConditionsIndicators.Item(2).fncGET_CONDITION_CODE(1), "ZV");
    EXPECT_EQ(level.ConditionsIndicators.Item(1).LoopID, "2000F");
    EXPECT_EQ(level.ClaimCode->CL103, "01");
    EXPECT_EQ(level.AmbulanceCert->CR106, "12");
    EXPECT_EQ(level.ChiropracticCert->CR208, "A");
    EXPECT_EQ(level.OxygenTherapyCert->CR502, "6");
    EXPECT_EQ(level.HomeHCCert->CR601, "4");
    EXPECT_EQ(level.HomeHCCert->LoopID, "2000F");
    // The level counts its own HL and the ten segments below it. The set adds ST, BHT and SE to
    // these 11, which gives the 14 that SE01 must state.
    EXPECT_EQ(level.fncRecordCount(), 11);
    EXPECT_EQ(st.fncRecordCount(), 14);
    EXPECT_EQ(st.SegmentSE->SE01, "14");
    colRecordStrings texts;
    EXPECT_TRUE(level.fncGET_RECORD_STRINGS(texts));
    std::vector<std::string> ids;
    for (long i = 1; i <= texts.Count(); ++i) ids.push_back(texts.Item(i).RecordType);
    EXPECT_EQ(ids, (std::vector<std::string>{"HL", "HSD", "CRC", "CRC", "CL1", "CR1", "CR2", "CR5", "CR6", "PWK", "MSG"}));
    const std::string d = p->dump();
    EXPECT_EQ(d.find("<Error>"), std::string::npos) << d;
    const size_t hl = d.find("\"HL  Hierarchical Level  -  Services\"");
    const size_t crc = d.find("\"CRC  Ambulance Certification\"");
    const size_t row = d.find("\"_CRC  Patient was admitted to a hospital\"");
    const size_t crc2 = d.find("\"CRC  Durable Medical Equipment Certification\"");
    const size_t cl1 = d.find("\"CL1  Type = 1.  Source = 7.  Patient Status = 01.\"");
    // The search text has no closing quote because the caption goes on with the reason for the
    // transport.
    const size_t cr1 = d.find("\"CR1  Ambulance    Transport = Initial Trip  Distance = 12 Mile(s)");
    const size_t cr2 = d.find("\"CR2  Chiropractic Condition = Acute Condition  X-Ray Unavailable\"");
    const size_t cr5 = d.find("\"CR5  Oxygen Therapy Cert.  Type = Initial  # of Months = 6  \"");
    const size_t cr6 = d.find("\"CR6  Home Health Info  Prognosis = 4  \"");
    // Each position has to be found before the comparisons: npos is the largest size_t, so a
    // missing right-hand text would pass as coming later.
    for (size_t at : {hl, crc, row, crc2, cl1, cr1, cr2, cr5, cr6}) ASSERT_NE(at, std::string::npos) << d;
    EXPECT_LT(hl, crc);
    EXPECT_LT(crc, row);
    EXPECT_LT(row, crc2);
    EXPECT_LT(crc2, cl1);
    EXPECT_LT(cl1, cr1);
    EXPECT_LT(cr1, cr2);
    EXPECT_LT(cr2, cr5);
    EXPECT_LT(cr5, cr6);
    // every one of them hangs directly below the level's node
    std::string levelKey;
    // The level's node is found by its caption, so that the test does not depend on the key it was
    // given.
    for (long i = 1; i <= p->nodes.Count(); ++i)
        if (p->nodes.Item(i).Description == "HL  Hierarchical Level  -  Services") levelKey = p->nodes.Item(i).Key();
    int below = 0;
    for (long i = 1; i <= p->nodes.Count(); ++i) {
        const clsRecordNode& n = p->nodes.Item(i);
        // The rfind from position 0 is a test for the prefix CR. The code rows do not match, as
        // their type starts with an underscore; they hang below their CRC and not below the level.
        if (n.RecordType() == "CRC" || n.RecordType() == "CL1" || n.RecordType().rfind("CR", 0) == 0) {
            EXPECT_EQ(n.ParentKey, levelKey) << n.Description;
            EXPECT_EQ(n.LoopID(), "2000F");
            ++below;
        }
    }
    // Two CRC, the CL1 and four CR segments make seven. The count also shows that the checks
    // inside the loop really ran.
    EXPECT_EQ(below, 7);
}

TEST(CertServicesLevel, OrderAndRepeatedCertifications) {
    // a CRC after a CR1 is out of order; a second CR1 is kept beside the first
    auto p = parseText(oneSet({"HL*1**SS*0", "CR1*LB*1*I", "CR1*LB*2*R", "CRC*07*Y*01"}));
    segHL& level = firstSet(*p).HierarchicalLevels.Item(1);
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    // The arrow reaches the segment read last, so CR102 is the 2 of the second CR1. The first one
    // remains in the order list and in the record count.
    EXPECT_EQ(level.AmbulanceCert.occurrences(), 2);
    EXPECT_EQ(level.AmbulanceCert->CR102, "2");
    EXPECT_EQ(level.SegmentOrderArray(), (StringArray{"", "CR1", "CR1", "CRC1"}));
    // The finding is stored at the segment that stands wrong, which is why the error list of the
    // ISA stays empty.
    ASSERT_EQ(level.ConditionsIndicators.Item(1).HIPAAErrors.Count(), 1);
    EXPECT_EQ(level.ConditionsIndicators.Item(1).HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");
    EXPECT_EQ(level.fncRecordCount(), 4);
    const std::string d = p->dump();
    EXPECT_LT(d.find("Transport = Initial Trip"), d.find("Transport = Return Trip"));
    EXPECT_NE(d.find("<Error> CRC: Segment Out Of Order"), std::string::npos) << d;
}

TEST(CertServicesLevel, OnlyTheServicesLevelTakesThem) {
    // under a subscriber level of the 278 a CRC is not the level's: it is
    // out of order where it stands (the set places it in the services
    // level) and the set reads on to its SE
    auto p = parseText(oneSet({"HL*1**22*0", "CRC*07*Y*01"}));
    EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
    const segHL& level = firstSet(*p).HierarchicalLevels.Item(1);
    // The level's collection stays empty, yet the order list below has an entry for the segment,
    // so it keeps its place in the file.
    EXPECT_EQ(level.ConditionsIndicators.Count(), 0);
    EXPECT_EQ(level.SegmentOrderArray(), (StringArray{"", "CRC1"}));
    // Entry 0 of the order list stands before the children, so the CRC is entry 1. The test takes
    // it from there because no collection of the level holds it.
    const Segment& foreign = *level.orderItems()[1].child;
    ASSERT_EQ(foreign.HIPAAErrors.Count(), 1);
    EXPECT_EQ(foreign.HIPAAErrors.Item(1).ErrSource, "CRC");
    EXPECT_EQ(foreign.HIPAAErrors.Item(1).ErrDescription, "Segment Out Of Order");
    EXPECT_TRUE(firstSet(*p).SegmentSE->present());
}
