// An ISA before the interchange's IEA is one foreign segment where it
// stands; with a later IEA that names its control number, the whole block to
// that IEA is one foreign unit: shown, counted and saved, its one finding on
// its ISA, none of its groups or sets read into the interchange around it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/parse.h"
#include "support/pasted_interchange.h"
#include "support/road_rows.h"

namespace velmora::test {
namespace {

// The segments of the 837P fixture with `more` written before the first
// segment of ID `at` (after it with `after`), its SE01 counted anew.
std::vector<std::string> claimWith(const std::vector<std::string>& more, const std::string& at, bool after = false) {
    std::vector<std::string> segs = splitSegments(readBytes(fixture("claim_837p.x12")));
    auto it = std::find_if(segs.begin(), segs.end(), [&](const std::string& s) { return s.rfind(at + "*", 0) == 0; });
    if (after) ++it;
    segs.insert(it, more.begin(), more.end());
    size_t st = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].rfind("ST*837", 0) == 0) st = i;
        // (the set's own SE: not one of a pasted interchange's)
        if (segs[i].rfind("SE*", 0) == 0 && segs[i].ends_with("*0001") && st) {
            segs[i] = "SE*" + std::to_string(i - st + 1) + "*0001";
            st = 0;
        }
    }
    return segs;
}

std::vector<std::string> rowsOf(const std::vector<std::string>& segs) {
    const TempFile file(joinSegments(segs), "velmora_inner_isa");
    return errorRows(file.path.string());
}

TEST(InnerInterchange, OneFindingOnItsIsaAndTheRestReadOn) {
    const struct {
        const char* what;
        std::vector<std::string> more;
        const char* at;
        bool after;
    } cases[] = {
        {"a 5010 ISA and GS between the GS and the ST", {kPastedIsa5010, kPastedGs5010}, "ST", false},
        {"a 5010 ISA alone in the midst of the claim", {kPastedIsa5010}, "DTP", false},
        {"a whole interchange between the SE and the GE", kPastedInterchange, "SE", true},
        {"a whole interchange between the GS and the ST", kPastedInterchange, "ST", false},
        {"a whole interchange in the midst of the claim", kPastedInterchange, "DTP", false},
    };
    const std::vector<std::string> clean = rowsOf(claimWith({}, "ST"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> segs = claimWith(c.more, c.at, c.after);
        std::vector<std::string> added = rowsOf(segs);
        for (const auto& r : clean)
            if (auto it = std::find(added.begin(), added.end(), r); it != added.end()) added.erase(it);
        ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(added);
        EXPECT_EQ(added[0].substr(0, c.more[0].size() + 3), c.more[0] + " | ");
        EXPECT_NE(added[0].find("Unable to identify this Segment ID Code as typed"), std::string::npos);

        // every segment is held, in the outer interchange's one group and one set
        auto p = parseText(joinSegments(segs));
        ASSERT_TRUE(p->isa);
        EXPECT_EQ(p->isa->fncRecordCount(), static_cast<long>(segs.size()));
        colRecordStrings saved;
        ASSERT_TRUE(p->isa->fncGET_RECORD_STRINGS(saved));
        EXPECT_EQ(saved.Count(), static_cast<long>(segs.size()));
        ASSERT_EQ(p->isa->FunctionalGroups.Count(), 1);
        EXPECT_EQ(p->isa->FunctionalGroups.Item(1).TransactionSets.Count(), 1);
        EXPECT_TRUE(p->isa->SegmentIEA.found());
        EXPECT_TRUE(p->isa->FunctionalGroups.Item(1).SegmentGE.found());
        // the unit is one node: nothing of what it holds is shown on its own
        const std::string shown = p->dump();
        EXPECT_EQ(shown.find("AK9*A"), std::string::npos);
        EXPECT_EQ(shown.find(kPastedGs5010), std::string::npos);
    }
}

// An ISA after the IEA is what it always was: the one interchange of the file has ended.
TEST(InnerInterchange, AnIsaAfterTheIeaEndsTheFile) {
    std::vector<std::string> segs = claimWith({}, "ST");
    segs.insert(segs.end(), kPastedInterchange.begin(), kPastedInterchange.end());
    auto p = parseText(joinSegments(segs));
    ASSERT_TRUE(p->isa);
    EXPECT_EQ(p->isa->FunctionalGroups.Count(), 1);
    EXPECT_LT(p->isa->fncRecordCount(), static_cast<long>(segs.size()));
}

}  // namespace
}  // namespace velmora::test
