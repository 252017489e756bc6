// A finding about an absent segment is filed where it shows: on the nearest
// present segment that should have held the absent one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "support/parse.h"
#include "validators/missing.h"

namespace velmora {
namespace {

// These tests raise findings about absent segments and look at where they end up. A parsed 270
// without its BHT supplies a present ST and HL, and a bare validator passes each finding on to a
// callback. The first test checks the choice of holder, the second does the same for element
// checks, and the third follows a finding into the node tree. Counts are compared with those taken
// beforehand, since the segments keep findings from one case to the next.
class vldProbe : public TransactionValidator {
public:
    bool fncValidate() override { return true; }
};

// The members' order matters: st and hl refer into the tree that p owns, so p must be initialised
// first. Moving a Fixture moves only the pointer, and the references stay good.
struct Fixture {
    std::unique_ptr<test::Parsed> p;
    segST& st;
    segHL& hl;
    explicit Fixture(std::unique_ptr<test::Parsed> parsed)
        : p(std::move(parsed)), st(test::firstSet(*p)), hl(st.HierarchicalLevels.Item(1)) {}
};

Fixture parse270WithoutBHT() {
    return Fixture(test::parseText(test::oneSet("270", {"HL*1**20*1"}, "HS", "004010X092A1"), 1, 0));
}

// Holders are tried in the order given. For the DMG, the NM1 is absent and is passed over, the HL
// is present and takes the finding, and the ST behind it is not reached.
TEST(MissingSegment, FindingGoesToTheNearestPresentHolder) {
    Fixture f = parse270WithoutBHT();
    segBHT& bht = *f.st.SegmentBHT;
    ASSERT_FALSE(bht.present());
    ASSERT_TRUE(f.hl.present());
    segNM1 absentName;  // a loop's first segment that the level lacks
    segDMG absentDemographics;

    struct Case {
        const char* what;
        Segment& absent;
        std::vector<Segment*> holders;
        Segment& expected;
    } cases[] = {
        {"BHT on the ST", bht, {&f.st}, f.st},
        {"DMG past the absent NM1 to the HL", absentDemographics, {&absentName, &f.hl, &f.st}, f.hl},
        {"null holders passed over", absentDemographics, {nullptr, &f.st}, f.st},
        {"a present segment keeps its finding", f.hl, {&f.st}, f.hl},
        {"no holder present: the last one given", absentDemographics, {&absentName}, absentName},
    };
    for (auto& c : cases) {
        // A new probe for each case keeps the event count at one.
        vldProbe v;
        std::vector<std::shared_ptr<clsHIPAAError>> events;
        v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { events.push_back(e); };
        Checks checks(v, f.st);
        const long before = c.expected.HIPAAErrors.Count();
        const long absentBefore = c.absent.HIPAAErrors.Count();
        fncRaiseMissing(checks, c.absent, c.holders, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
        EXPECT_FALSE(checks.ok()) << c.what;
        ASSERT_EQ(events.size(), 1u) << c.what;
        ASSERT_EQ(c.expected.HIPAAErrors.Count(), before + 1) << c.what;
        // The segment and the callback must share one error object, not two equal ones. Positions
        // count from one, so before + 1 is the newest.
        EXPECT_EQ(c.expected.HIPAAErrors.pointerAt(before + 1), events[0]) << c.what;
        // Where the absent segment is itself the expected one it has just gained a finding, so the
        // check is left out.
        if (&c.absent != &c.expected) EXPECT_EQ(c.absent.HIPAAErrors.Count(), absentBefore) << c.what;
        // text, source and grades as given
        EXPECT_EQ(events[0]->ErrDescription, "Required Segment Missing");
        EXPECT_EQ(events[0]->ErrSource, "BHT");
        EXPECT_EQ(events[0]->ErrLevel, 2);
        EXPECT_EQ(events[0]->ErrType, 2);
        EXPECT_EQ(events[0]->ErrSeverity, 0);
    }
}

TEST(MissingSegment, ElementFindingsOfAnAbsentSegmentShowOnItsHolder) {
    Fixture f = parse270WithoutBHT();
    segBHT& bht = *f.st.SegmentBHT;
    vldProbe v;
    Checks c(v, f.st);
    // The value is still read from the BHT; only the place where the finding is filed changes.
    c.on(fncShownOn(bht, {&f.st})).required("BHT01", bht.BHT01, severity::Critical);
    EXPECT_EQ(bht.HIPAAErrors.Count(), 0);
    ASSERT_GT(f.st.HIPAAErrors.Count(), 0);
    EXPECT_EQ(f.st.HIPAAErrors.Item(f.st.HIPAAErrors.Count()).ErrSource, "BHT01");
    EXPECT_EQ(&fncShownOn(bht, {}), &bht);  // no holder: the segment itself
}

TEST(MissingSegment, AbsentSegmentFindingIsShownInTheTree) {
    // the whole road: the finding filed on the ST becomes an error row
    Fixture f = parse270WithoutBHT();
    vldProbe v;
    Checks c(v, f.st);
    fncRaiseMissing(c, *f.st.SegmentBHT, {&f.st}, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
    colRecordNodes nodes;
    // The nodes are built after the finding is raised, since they show what the segments hold at
    // that moment.
    ASSERT_TRUE(f.p->isa->fncCreateNodeInfo(nodes, ""));
    EXPECT_NE(dumpNodes(nodes).find("Required Segment Missing"), std::string::npos);
}

}  // namespace
}  // namespace velmora
