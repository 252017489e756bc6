// The other subscriber loop 2320 under a claim, by guide, and its name loops 2330.
#include <gtest/gtest.h>

#include "segments/claim/segCLM.h"
#include "../common/leaf.h"
#include "../entity/entity_support.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Runs one 2320 loop by itself. The loop key takes the place of the surrounding claim: record1 is
// the text of the parent segment and record2 is normally empty.
struct OtherSubscriber {
    Feed feed;
    segSBR_LOOP sbr;
    OtherSubscriber(const std::vector<std::string>& segs, const std::string& guide, const std::string& level = "22",
                    const std::string& record1 = "CLM*A1*100~", const std::string& record2 = "")
        : feed(segs) {
        feed.startSet("837");
        // The key must be set before prcSBR_LOOP, because level, guide and both parent records
        // decide whether any child is taken.
        sbr.LoopID = "2320";
        sbr.prcSET_LOOPKEY("837", level, guide, record1, record2);
        sbr.prcSBR_LOOP(feed.ctx, feed.rec);
    }
    // Joins the children's entries with bars, leaving out item 0, so that a test can compare the
    // whole order as one string.
    std::string order() const {
        std::string out;
        StringArray o = sbr.SegmentOrderArray();
        for (size_t i = 1; i < o.size(); ++i) out += (i > 1 ? "|" : "") + o[i];
        return out;
    }
};

}  // namespace

TEST(OtherSubscriberLoop, TakesItsChildrenAndNames) {
    OtherSubscriber s({"SBR*S*18*GRP******MC", "AMT*D*10", "DMG*D8*19600101*F", "OI***Y***Y", "NM1*IL*1*DOE",
                       "N3*1 MAIN", "NM1*PR*2*PAYER", "LX*1"},
                      "004010X098A1");
    // N3 does not appear because it belongs to the first name. DMG has no number, while OI has a
    // leading space.
    EXPECT_EQ(s.order(), "AMT1|DMG| OI|NM11|NM12");
    EXPECT_EQ(s.feed.currentID(), "LX");
    EXPECT_EQ(s.sbr.SBR09, "MC");
    EXPECT_EQ(s.sbr.SegmentOI->OI06, "Y");
    ASSERT_EQ(s.sbr.IndividualOrgEntities.Count(), 2);
    const segNM1& subscriber = s.sbr.IndividualOrgEntities.Item(1);
    EXPECT_EQ(subscriber.LoopID, "2330A");
    EXPECT_EQ(subscriber.lkeyLoopRecord1(), "CLM*A1*100~");
    // The names sit one level deeper, so their key holds both parents: the claim first, then this
    // subscriber segment.
    EXPECT_EQ(subscriber.lkeyLoopRecord2(), "SBR*S*18*GRP******MC~");
    EXPECT_TRUE(subscriber.SegmentN3->present());
    EXPECT_EQ(s.sbr.IndividualOrgEntities.Item(2).LoopID, "2330B");
    EXPECT_EQ(findingsOf(s.sbr), std::vector<std::string>{});
    // the listing puts OI first; the count covers all
    EXPECT_EQ(listed(s.sbr),
              "SBR*S*18*GRP******MC~OI***Y***Y~AMT*D*10~DMG*D8*19600101*F~NM1*IL*1*DOE~N3*1 MAIN~NM1*PR*2*PAYER~");
    // SBR, AMT, DMG, OI, two NM1 and the N3 held by the first name.
    EXPECT_EQ(s.sbr.fncRecordCount(), 7);
    Described d = describe(s.sbr);
    EXPECT_EQ(d.node(1).Description, "SBR  Payer Type = Secondary");
    EXPECT_EQ(d.node(1).NodeType(), nodetype::Coverage);
    // The nodes keep file order, so the amount comes before OI here although the listing puts OI
    // first.
    EXPECT_EQ(d.node(2).RecordType(), "AMT");
    EXPECT_EQ(d.node(3).RecordType(), "DMG");
    EXPECT_EQ(d.node(4).Description, "OI  Benefits Assigned? Yes");
    EXPECT_EQ(d.node(4).ParentKey, "NODE1");
}

// The guides differ in the Medicare adjudications: the institutional guide
// takes MIA and MOA, the professional MOA only, the dental neither.
TEST(OtherSubscriberLoop, GuidesAndContext) {
    struct Case {
        const char* guide;
        const char* level;
        const char* record1;
        const char* record2;
        std::vector<std::string> after;
        const char* order;
        const char* stop;
    };
    // The last four rows each change one condition that blocks all children: level 20, an unlisted
    // guide, a parent that is not a CLM, or a second parent record already filled. The amount then
    // stays current in the feed. In the second row another SBR ends the loop, as it is not a child
    // of the first.
    const Case cases[] = {
        {"004010X097", "22", "CLM*A1~", "", {"OI***Y", "MIA*0"}, " OI", "MIA"},
        {"004010X098", "23", "CLM*A1~", "", {"DMG*D8*1", "SBR*T"}, "DMG", "SBR"},
        {"004010X096", "22", "CLM*A1~", "", {"AMT*D*1", "CAS*CO*45*1"}, "AMT1|CAS1", "SE"},
        {"004010X096", "22", "CLM*A1~", "", {"MIA*0", "MOA***A1"}, "MIA|MOA", "SE"},
        {"004010X098", "23", "CLM*A1~", "", {"CAS*PR*1*10", "MOA***A1", "MIA*0"}, "CAS1|MOA", "MIA"},
        {"004010X097", "22", "CLM*A1~", "", {"CAS*PR*1*10", "MOA***A1"}, "CAS1", "MOA"},
        {"004010X098", "20", "CLM*A1~", "", {"AMT*D*1"}, "", "AMT"},
        {"004010X099", "22", "CLM*A1~", "", {"AMT*D*1"}, "", "AMT"},
        {"004010X098", "22", "LX*1~", "", {"AMT*D*1"}, "", "AMT"},
        {"004010X098", "22", "CLM*A1~", "SBR*P~", {"AMT*D*1"}, "", "AMT"},
    };
    for (const auto& c : cases) {
        // The closing SE gives a loop that takes all its children something to stop at.
        std::vector<std::string> segs = {"SBR*S*18"};
        segs.insert(segs.end(), c.after.begin(), c.after.end());
        segs.push_back("SE*9*0001");
        OtherSubscriber s(segs, c.guide, c.level, c.record1, c.record2);
        SCOPED_TRACE(std::string(c.guide) + " " + c.level + " " + c.record1);
        EXPECT_EQ(s.order(), c.order);
        EXPECT_EQ(s.feed.currentID(), c.stop);
    }
}

// An institutional loop with every kind of child: the order array in file
// order, the listing in the loop's fixed order, the count over all.
TEST(OtherSubscriberLoop, InstitutionalAdjustmentsAndAdjudications) {
    OtherSubscriber s({"SBR*P*18*GRP******MB", "CAS*CO*45*10", "CAS*PR*1*5", "AMT*C4*15", "DMG*D8*19400101*M",
                       "OI***Y***Y", "MIA*0***12", "MOA***MA01", "NM1*IL*1*DOE", "NM1*PR*2*PAYER", "LX*1"},
                      "004010X096A1");
    // The adjustments come first because the file has them first, whereas the listing below moves
    // OI ahead of them.
    EXPECT_EQ(s.order(), "CAS1|CAS2|AMT1|DMG| OI|MIA|MOA|NM11|NM12");
    EXPECT_EQ(s.feed.currentID(), "LX");
    ASSERT_EQ(s.sbr.ClaimsAdjustments.Count(), 2);
    // Adjustments and adjudications carry the loop's own identifier, unlike the names, which get
    // 2330A and 2330B.
    EXPECT_EQ(s.sbr.ClaimsAdjustments.Item(2).LoopID, "2320");
    EXPECT_TRUE(s.sbr.MedicareInpatAdjud->present());
    EXPECT_EQ(s.sbr.MedicareOutpatAdjud->LoopID, "2320");
    EXPECT_EQ(listed(s.sbr), "SBR*P*18*GRP******MB~OI***Y***Y~CAS*CO*45*10~CAS*PR*1*5~AMT*C4*15~DMG*D8*19400101*M~"
                             "MIA*0***12~MOA***MA01~NM1*IL*1*DOE~NM1*PR*2*PAYER~");
    EXPECT_EQ(s.sbr.fncRecordCount(), 10);
    EXPECT_EQ(findingsOf(s.sbr.ClaimsAdjustments.Item(1)), std::vector<std::string>{});
    EXPECT_EQ(findingsOf(*s.sbr.MedicareOutpatAdjud), std::vector<std::string>{});
    Described d = describe(s.sbr);
    EXPECT_EQ(d.node(2).RecordType(), "CAS");
    EXPECT_EQ(d.node(2).ParentKey, "NODE1");
}

TEST(OtherSubscriberLoop, CaptionsAndChecks) {
    struct Case {
        const char* text;
        const char* caption;
        std::vector<std::string> findings;
    };
    // Kept in a named string because the table stores only a pointer to its characters, which must
    // stay valid while the cases run.
    const std::string long31 = "SBR*P**" + std::string(31, 'G');
    // U is a known code whose wording is Unknown; X is not known and is shown between question
    // marks, and an empty code gives six of them. None of these is a finding, while the 31 letters
    // in SBR03 are too long and are reported.
    const Case cases[] = {
        {"SBR*P", "SBR  Payer Type = Primary", {}},
        {"SBR*T", "SBR  Payer Type = Tertiary", {}},
        {"SBR*U", "SBR  Payer Type = Unknown", {}},
        {"SBR*X", "SBR  Payer Type = ???X???", {}},
        {"SBR**18", "SBR  Payer Type = ??????", {}},
        {long31.c_str(), "SBR  Payer Type = Primary", {"SBR03: Maximum Element Length Exceeded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segSBR_LOOP> l(std::string(c.text) + "~");
        EXPECT_EQ(l.caption(), c.caption);
        EXPECT_EQ(l.findings(), c.findings);
    }
    // SBR09 keeps its ninth place when the loop's segment is rebuilt
    EXPECT_EQ(rebuilt<segSBR_LOOP>("SBR*S~", [](segSBR_LOOP& s) { s.SBR09 = "MC"; }), "SBR*S********MC~");
}

// An amount after the demographics is still taken, and reported out of order.
TEST(OtherSubscriberLoop, AmountAfterDemographicsIsOutOfOrder) {
    // The order string keeps the order of arrival, DMG before AMT1. The finding is recorded on the
    // amount itself, so it must be looked for there.
    OtherSubscriber s({"SBR*S*18", "DMG*D8*19600101*F", "AMT*D*10", "SE*9*0001"}, "004010X098A1");
    EXPECT_EQ(s.order(), "DMG|AMT1");
    EXPECT_EQ(findingsOf(s.sbr.Amounts.Item(1)), std::vector<std::string>{"AMT: Segment Out Of Order"});
}
