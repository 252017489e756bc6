// The enrollment loops: what each takes by its loop keys, the order of its
// children, its nodes, its listing and its count.
#include <gtest/gtest.h>

#include "reader/codes_segment.h"
#include "segments/enrollment/segINS.h"
#include "segments/entity/entity_support.h"

namespace velmora::test {
namespace {

constexpr const char* kIns = "INS*Y*18*030*XN*A~";
constexpr const char* kHd = "HD*030**HLT~";

// Puts a bar before each entry of the order array. The array starts with an empty entry, so a loop
// without children gives "|" and one with a first REF gives "||REF1". The number at the end is the
// occurrence, so NM11 is the first NM1, and a space in front of a name belongs to the entry.
std::string orderOf(const Segment& s) {
    std::string out;
    for (auto& i : s.SegmentOrderArray()) out += "|" + i;
    return out;
}

// A loop class read from the segments given, with the loop ID and keys set.
template <class T>
struct LoopRun {
    Feed feed;
    T seg;
    // The keys have to be set before the parse, because the loops decide by them which following
    // segments are theirs. The keys come in by value, so the loop ID can be filled in here without
    // changing the caller's set.
    LoopRun(const std::vector<std::string>& segs, const std::string& loopId, WithLoopKeys keys) : feed(segs) {
        feed.startSet("834");
        keys.loopId = loopId;
        keys(seg);
        seg.parse(feed.ctx, feed.rec);
    }
    // The ID of the segment at which the parse stopped, which shows what the loop left for its
    // caller.
    std::string left() { return feed.currentID(); }
};

// Keys as a child of the enrollment member loop sees them; the defaults describe a valid one, with
// the INS text as its first loop record. The loop ID stays empty because LoopRun sets it. A test
// changes one argument to leave that context.
WithLoopKeys memberKeys(const std::string& set = "834", const std::string& level = "XX", const std::string& rec1 = kIns,
                        const std::string& rec2 = "") {
    return WithLoopKeys{"", set, level, "", rec1, rec2};
}

TEST(MemberLoop, TakesItsChildrenInAnyOrder) {
    // The segments after NM1 belong to the name until HD comes, and the DSB ends the second
    // coverage. The last REF comes after the disability but still goes to the member, as its
    // third. The second INS ends the loop and stays unread.
    LoopRun<segINS> r({"INS*Y*18*030*XN*A", "REF*0F*1", "REF*1L*2", "DTP*356*D8*20070101", "NM1*IL*1*DOE*JOHN",
                   "N3*STREET", "HLH*X", "LUI*LE*en", "ICM*1*100", "HD*030**HLT", "HD*021**DEN", "DSB*1",
                   "DTP*360*D8*20070101", "REF*17*3", "INS*N*19*021**A"},
                  "2000", WithLoopKeys{"", "834", "XX"});
    segINS& m = r.seg;
    EXPECT_EQ(r.left(), "INS");
    EXPECT_EQ(orderOf(m), "||REF1|REF2|DTP1|NM11| HD1| HD2|DSB|REF3");
    EXPECT_EQ(m.AdditionalIDs.Count(), 3);
    ASSERT_EQ(m.IndividualOrgEntities.Count(), 1);
    segNM1& name = m.IndividualOrgEntities.Item(1);
    EXPECT_EQ(name.LoopID, "2100A");
    // The child gets the text of the INS it stands under, which is how it knows its place in the
    // member loop.
    EXPECT_EQ(name.lkeyLoopRecord1(), "INS*Y*18*030*XN*A~");
    EXPECT_EQ(orderOf(name), "|| N3|HLH|LUI1|ICM");
    EXPECT_EQ(name.SegmentHLH->LoopID, "2100A");
    EXPECT_EQ(name.SegmentICM->ICM02, "100");
    EXPECT_EQ(name.Languages.Item(1).LUI02, "en");
    // the coverage hands the DSB back to the member, and the DSB takes the DTP after it
    ASSERT_EQ(m.HealthCoverages.Count(), 2);
    EXPECT_EQ(m.HealthCoverages.Item(1).LoopID, "2300");
    EXPECT_EQ(m.HealthCoverages.Item(2).lkeyLoopRecord1(), "INS*Y*18*030*XN*A~");
    EXPECT_EQ(m.DisabilityInfo->DateTimes.Count(), 1);
    // The sum is the INS, three REF, one DTP, the name with its four children, two coverages, and
    // the DSB with its date: 14 segments, all that were fed except the last INS.
    EXPECT_EQ(m.fncRecordCount(), 1 + 3 + 1 + 5 + 1 + 1 + 2);
}

TEST(MemberLoop, DisabilityAndItsDates) {
    LoopRun<segINS> r({"INS*Y*18*030**A", "DSB*1******DX*1234", "DTP*360*D8*20070101", "DTP*361*D8*20070201",
                   "DTP*297*D8*20070301", "REF*17*1", "SE*1*1"},
                  "2000", WithLoopKeys{"", "834", "XX"});
    // Six separators follow DSB01, so DX is DSB07 and 1234 is DSB08.
    segDSB& d = *r.seg.DisabilityInfo;
    EXPECT_EQ(d.LoopID, "2200");
    EXPECT_EQ(d.DiagnosisCode(), "1234");
    EXPECT_EQ(d.ProdServIDQual(), "DX");
    EXPECT_EQ(orderOf(d), "||DTP1|DTP2|DTP3");
    EXPECT_EQ(d.DateTimes.Item(3).LoopID, "2200");
    EXPECT_EQ(orderOf(r.seg), "||DSB|REF1");
    EXPECT_EQ(r.left(), "SE");
    Described n = describe(d);
    EXPECT_EQ(n.node(1).Description, "DSB  Disability Info  Type = " + fncDisabilityTypeCodeDesc("1") +
                                         "  Prod/Svc Qual = DX  Diagnosis Code = 1234  ");
    EXPECT_EQ(n.node(1).NodeType(), nodetype::Disability);
    // One node for the disability and one for each of its three dates.
    EXPECT_EQ(n.nodes.Count(), 4);
    // the listing puts the REF before the disability, whatever the file order
    EXPECT_EQ(listed(r.seg), "INS*Y*18*030**A~REF*17*1~DSB*1******DX*1234~DTP*360*D8*20070101~"
                             "DTP*361*D8*20070201~DTP*297*D8*20070301~");
    EXPECT_EQ(r.seg.fncRecordCount(), 6);
    // The accessor returns a reference to the field, so assigning through it changes DSB08 itself.
    d.DiagnosisCode() = "9";
    EXPECT_EQ(d.DSB08, "9");
}

TEST(MemberLoop, ARepeatedDisabilityIsKeptOnce) {
    LoopRun<segINS> r({"INS*Y*18*030**A", "DSB*1", "DSB*2", "SE*1*1"}, "2000", WithLoopKeys{"", "834", "XX"});
    // Both occurrences have their place in the order, while DisabilityInfo gives the last one
    // read.
    EXPECT_EQ(orderOf(r.seg), "||DSB|DSB");
    EXPECT_EQ(r.seg.DisabilityInfo->DSB01, "2");
    // every occurrence is shown, counted and listed once
    Described n = describe(r.seg);
    EXPECT_EQ(n.nodes.Count(), 3);
    EXPECT_NE(n.node(2).Description.find("Type = " + fncDisabilityTypeCodeDesc("1")), std::string::npos);
    EXPECT_NE(n.node(3).Description.find("Type = " + fncDisabilityTypeCodeDesc("2")), std::string::npos);
    EXPECT_EQ(r.seg.fncRecordCount(), 3);
}

TEST(MemberLoop, TakesNothingOutsideTheEnrollmentMemberLoop) {
    struct Case {
        const char* set;
        const char* level;
        int nodeType;
    } cases[] = {{"834", "22", nodetype::Entity}, {"270", "XX", nodetype::Segment}, {"271", "22", nodetype::Segment}};
    // In none of these contexts does the member take the DTP, and its order stays at the single
    // empty entry. The node type depends on the set alone here: 834 still gives an entity at level
    // 22, while 270 and 271 give a plain segment.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.level);
        LoopRun<segINS> r({"INS*Y*18*030**A", "DTP*356*D8*20070101"}, "2100C", WithLoopKeys{"", c.set, c.level});
        EXPECT_EQ(r.left(), "DTP");
        EXPECT_EQ(orderOf(r.seg), "|");
        EXPECT_EQ(describe(r.seg).node(1).NodeType(), c.nodeType);
    }
}

TEST(MemberLoop, Captions) {
    ASSERT_EQ(fncRelationshipCodeDesc("18"), "Self");
    struct Case {
        const char* text;
        const char* caption;
    } cases[] = {
        {"INS*Y*18*030*XN*A", "INS  Subscriber (Self)  Action: Audit or Compare  Reason: Notification Only  BnfStatus: Active"},
        {"INS*N*19*021**A", "INS  Dependent (Child)  Action: Addition  BnfStatus: Active"},
        {"INS*y*18*030**A", "INS  (Self)  Action: Audit or Compare  BnfStatus: Active"},
        {"INS**18*030**A", "INS  (Self)  Action: Audit or Compare  BnfStatus: Active"},
        {"INS*Y*18*999**Q", "INS  Subscriber (Self)  Action: ???999???  BnfStatus: ???Q???"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoopRun<segINS> r({c.text}, "2000", WithLoopKeys{"", "834", "XX"});
        Described n = describe(r.seg);
        EXPECT_EQ(n.node(1).Description, c.caption);
        EXPECT_EQ(n.node(1).NodeType(), nodetype::Entity);
        EXPECT_EQ(n.node(1).LoopID(), "2000");
    }
}

TEST(MemberLoop, RebuiltTextKeepsPositions) {
    LoopRun<segINS> r({"INS*Y*18*030**A"}, "2000", WithLoopKeys{"", "834", "XX"});
    // The text ends at INS05, so twelve separators lead from there to position 17. Clearing the
    // field again drops them all, since trailing empty elements are not written.
    r.seg.INS17 = "1";
    r.seg.prcSetRecordStrings();
    EXPECT_EQ(r.seg.ownText(), "INS*Y*18*030**A************1~");
    r.seg.INS17.clear();
    r.seg.prcSetRecordStrings();
    EXPECT_EQ(r.seg.ownText(), "INS*Y*18*030**A~");
}

TEST(CoverageLoop, ChildrenOrderLoopIDsAndKeys) {
    LoopRun<segHD> r({"HD*030**HLT**FAM", "DTP*348*D8*20070101", "DTP*349*D8*20071231", "AMT*P3*100", "REF*17*1",
                  "IDC*0*H", "LX*1", "NM1*P3*1*DOC", "COB*P*POL1*1", "N1*IN*OTHER", "HD*021**DEN"},
                 "2300", memberKeys());
    segHD& hd = r.seg;
    EXPECT_EQ(r.left(), "HD");
    // The NM1 went to the LX loop and the N1 to the COB loop, so neither appears among the
    // coverage's own children.
    EXPECT_EQ(orderOf(hd), "||DTP1|DTP2|AMT1|REF1|IDC1| LX1|COB1");
    EXPECT_EQ(hd.DateTimes.Item(2).LoopID, "2300");
    EXPECT_EQ(hd.IDCards.Item(1).LoopID, "2300");
    segLX_834& lx = hd.ProviderInfoObjects.Item(1);
    segCOB& cob = hd.COBs.Item(1);
    EXPECT_EQ(lx.LoopID, "2310");
    EXPECT_EQ(cob.LoopID, "2320");
    // Both child loops see the same chain of keys: the member's INS text first and the coverage's
    // text second. The third record is still empty at their level.
    for (const Segment* s : {static_cast<const Segment*>(&lx), static_cast<const Segment*>(&cob)}) {
        EXPECT_EQ(s->lkeyTranSetIDCode(), "834");
        EXPECT_EQ(s->lkeyHierarchLevelCode(), "XX");
        EXPECT_EQ(s->lkeyTransmissionTypeCode(), "");
        EXPECT_EQ(s->lkeyLoopRecord1(), kIns);
        EXPECT_EQ(s->lkeyLoopRecord2(), "HD*030**HLT**FAM~");
        EXPECT_EQ(s->lkeyLoopRecord3(), "");
    }
    // One level further down, the LX text fills the third record.
    EXPECT_EQ(lx.IndividualOrgEntity->lkeyLoopRecord3(), "LX*1~");
    EXPECT_EQ(cob.InsuranceCoName->LoopID, "2330");
    // The HD, two dates, one amount, one reference, one card, then LX and COB with one child each:
    // 10 segments, and as many nodes.
    EXPECT_EQ(hd.fncRecordCount(), 1 + 2 + 1 + 1 + 1 + 2 + 2);
    Described n = describe(hd);
    EXPECT_EQ(n.node(1).Description, "HD  Health Coverage:   " + fncMaintenanceTypeCodeDesc("030") +
                                         ".  Insurance Line: " + fncInsuranceLineCodeDesc("HLT") + ".  Level: " +
                                         fncCoverageLevelCodeDesc("FAM"));
    EXPECT_EQ(n.node(1).NodeType(), nodetype::Coverage);
    EXPECT_EQ(n.nodes.Count(), 10);
}

TEST(CoverageLoop, ListingGroupsByKindAndCaptionParts) {
    LoopRun<segHD> r({"HD*021**HLT*GOLD PLAN", "AMT*P3*100", "LX*1", "DTP*348*D8*20070101", "INS*N"}, "2300",
                 memberKeys());
    // the provider loop hands the DTP back to the coverage
    EXPECT_EQ(orderOf(r.seg), "||AMT1| LX1|DTP1");
    EXPECT_EQ(r.left(), "INS");
    // The listing groups children by kind, so the date moves ahead of the amount and the LX loop.
    // The nodes keep the order of the file and show the same date last.
    EXPECT_EQ(listed(r.seg), "HD*021**HLT*GOLD PLAN~DTP*348*D8*20070101~AMT*P3*100~LX*1~");
    Described d = describe(r.seg);
    ASSERT_EQ(d.nodes.Count(), 4);
    EXPECT_EQ(d.node(2).RecordType(), "AMT");
    EXPECT_EQ(d.node(4).RecordType(), "DTP");
    EXPECT_NE(describe(r.seg).node(1).Description.find(".  Plan Coverage:GOLD PLAN"), std::string::npos);

    LoopRun<segHD> e({"HD*021", "DTP*348*D8*20070101"}, "2300", memberKeys());
    // An empty HD03 still gives its label with six question marks, while the plan coverage and the
    // level leave their labels out.
    EXPECT_EQ(describe(e.seg).node(1).Description,
              "HD  Health Coverage:   " + fncMaintenanceTypeCodeDesc("021") + ".  Insurance Line: ??????");
}

TEST(CoverageLoop, OutsideTheMemberLoopTakesNothing) {
    // Each set of keys breaks one condition: a different set, a different level, a first loop
    // record that is not an INS, and an empty one. The coverage then keeps only itself, and the
    // DTP stays for the caller.
    const WithLoopKeys keys[] = {memberKeys("820"), memberKeys("834", "22"), memberKeys("834", "XX", "NM1*IL~"),
                                 memberKeys("834", "XX", "")};
    for (const auto& k : keys) {
        LoopRun<segHD> r({"HD*021", "DTP*348*D8*20070101"}, "2300", k);
        EXPECT_EQ(r.left(), "DTP");
        EXPECT_EQ(r.seg.fncRecordCount(), 1);
    }
}

TEST(CoverageLoop, RebuiltText) {
    LoopRun<segHD> r({"HD*030"}, "2300", memberKeys());
    r.seg.HD05 = "FAM";
    r.seg.prcSetRecordStrings();
    // HD02 to HD04 are written empty so that FAM stays at position 5.
    EXPECT_EQ(r.seg.ownText(), "HD*030****FAM~");
    r.seg.HD05.clear();
    r.seg.prcSetRecordStrings();
    EXPECT_EQ(r.seg.ownText(), "HD*030~");
}

TEST(ProviderLoop, NameAndPlace) {
    LoopRun<segLX_834> r({"LX*1", "PLA*2*1P*20070315*1200*14", "NM1*P3*1*DOC", "N4*CITY*ST", "PER*IC**TE*5", "LX*2"},
                     "2310", memberKeys("834", "XX", kIns, kHd));
    segLX_834& lx = r.seg;
    EXPECT_EQ(r.left(), "LX");
    // N4 and PER belong to the name and are missing from this order, but the count of 5 includes
    // them.
    EXPECT_EQ(orderOf(lx), "||PLA|NM1");
    EXPECT_EQ(lx.SegmentPLA->LoopID, "2310");
    EXPECT_EQ(lx.IndividualOrgEntity->LoopID, "2310");
    EXPECT_EQ(lx.fncRecordCount(), 5);
    Described n = describe(lx);
    EXPECT_EQ(n.node(1).Description, "LX  Provider Info. 1");
    EXPECT_EQ(n.node(1).NodeType(), nodetype::Line);
    EXPECT_EQ(n.node(2).RecordType(), "PLA");
    EXPECT_EQ(n.node(3).RecordType(), "NM1");
    EXPECT_EQ(n.nodes.Count(), 6);  // with the PER's phone row
    // the listing gives the name before the place
    EXPECT_EQ(listed(lx), "LX*1~NM1*P3*1*DOC~N4*CITY*ST~PER*IC**TE*5~PLA*2*1P*20070315*1200*14~");
}

TEST(ProviderLoop, EmptyLoopAndContexts) {
    LoopRun<segLX_834> r({"LX*", "LX*2"}, "2310", memberKeys("834", "XX", kIns, kHd));
    EXPECT_EQ(r.left(), "LX");
    EXPECT_EQ(r.seg.fncRecordCount(), 1);
    // No PLA was read, yet SegmentPLA can be used and its fields are empty; it adds nothing to the
    // count or the nodes.
    EXPECT_EQ(r.seg.SegmentPLA->PLA03, "");
    Described n = describe(r.seg);
    EXPECT_EQ(n.nodes.Count(), 1);
    EXPECT_EQ(n.node(1).Description, "LX  Provider Info. ");

    // The contexts differ from a valid one in the set, the level or the first loop record, which
    // here is an HD text instead of an INS text.
    for (const auto& k : {memberKeys("820", "XX", kIns, kHd), memberKeys("834", "", kIns, kHd),
                          memberKeys("834", "XX", kHd, kHd)}) {
        LoopRun<segLX_834> o({"LX*1", "NM1*P3*1*DOC"}, "2310", k);
        EXPECT_EQ(o.left(), "NM1");
    }
}

TEST(CoordinationOfBenefits, ChildrenNodesAndListing) {
    LoopRun<segCOB> r({"COB*P*POL1*1", "REF*SY*1", "DTP*344*D8*20070101", "N1*IN*OTHER INSURER", "REF*60*2", "N3*STREET"},
                  "2320", memberKeys("834", "XX", kIns, kHd));
    segCOB& cob = r.seg;
    // The second REF ends the N1 loop and goes to the COB. The N3 after it can no longer reach
    // that N1, and the COB does not take an N3 itself, so the parse stops there.
    EXPECT_EQ(r.left(), "N3");
    EXPECT_EQ(orderOf(cob), "||REF1|DTP1| N1|REF2");
    EXPECT_EQ(cob.InsuranceCoName->lkeyTranSetIDCode(), "834");
    // The set code is passed down to the entity, but the level code arrives empty even though the
    // COB had XX.
    EXPECT_EQ(cob.InsuranceCoName->lkeyHierarchLevelCode(), "");
    EXPECT_EQ(cob.fncRecordCount(), 5);
    // The listing puts both REF first, then the N1 and then the date, whereas the nodes below
    // follow the file order.
    EXPECT_EQ(listed(cob), "COB*P*POL1*1~REF*SY*1~REF*60*2~N1*IN*OTHER INSURER~DTP*344*D8*20070101~");
    Described n = describe(cob);
    EXPECT_EQ(n.node(1).Description, "COB  Policy Nbr = POL1  PayerResponsibility = " + fncPayerRespSeqCodeDesc("P") +
                                         "  COB? = " + fncCOBCodeDesc("1"));
    EXPECT_EQ(n.node(1).NodeType(), nodetype::COB);
    // The COB's own node carries no loop ID although the loop was read as 2320; the entity below
    // it does show its own.
    EXPECT_EQ(n.node(1).LoopID(), "");
    EXPECT_EQ(n.node(2).RecordType(), "REF");
    EXPECT_EQ(n.node(3).RecordType(), "DTP");
    EXPECT_EQ(n.node(4).RecordType(), "N1");
    EXPECT_EQ(n.node(4).LoopID(), "2330");
}

// The related entity (loop 2330) takes its address and contact; the dates
// after it go back to the coordination of benefits.
TEST(CoordinationOfBenefits, RelatedEntityTakesAddressAndContact) {
    LoopRun<segCOB> r({"COB*P*POL1*1", "N1*IN*OTHER INSURER", "N3*STREET", "N4*CITY*ST*12345", "PER*IC*DESK*TE*5551234",
                       "DTP*344*D8*20070101", "HD*021"},
                      "2320", memberKeys("834", "XX", kIns, kHd));
    EXPECT_EQ(r.left(), "HD");
    EXPECT_EQ(orderOf(r.seg), "|| N1|DTP1");
    const segN1& entity = *r.seg.InsuranceCoName;
    EXPECT_EQ(entity.LoopID, "2330");
    EXPECT_EQ(orderOf(entity), "|| N3| N4|PER1");
    // An entry of the order may have no child object, so the pointer is tested before its loop ID
    // is read.
    for (auto& item : entity.orderItems())
        if (item.child) EXPECT_EQ(item.child->LoopID, "2330");
    EXPECT_EQ(r.seg.fncRecordCount(), 6);
}

TEST(CoordinationOfBenefits, FindingsCarryNoLoopIDAndContextsTakeNothing) {
    LoopRun<segCOB> r({"COB*PP**11"}, "2320", memberKeys("834", "XX", kIns, kHd));
    Described n = describe(r.seg);
    EXPECT_EQ(n.node(1).Description, "COB  PayerResponsibility = ???PP???  COB? = ???11???");
    // One node for the COB and one for each of two findings. COB02 is empty, so the caption has no
    // policy number.
    ASSERT_EQ(n.nodes.Count(), 3);
    EXPECT_EQ(n.node(1).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(n.node(2).LoopID(), "");
    EXPECT_EQ(n.node(3).NodeType(), nodetype::Error);

    // The contexts vary the set, the level and the first loop record, and all of them have an
    // empty second record. The COB leaves the REF unread in each.
    for (const auto& k : {memberKeys("820", "XX", kIns), memberKeys("834", "22", kIns), memberKeys("834", "XX", kHd)}) {
        LoopRun<segCOB> o({"COB*P", "REF*SY*1"}, "2320", k);
        EXPECT_EQ(o.left(), "REF");
    }
}

}  // namespace
}  // namespace velmora::test
