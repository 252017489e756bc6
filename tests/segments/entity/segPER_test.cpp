// PER: the contact and its communication-number pairs.
#include <gtest/gtest.h>

#include <memory>

#include "entity_support.h"
#include "segments/entity/segPER.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Exercises the contact segment: how it reads up to three qualifier and number pairs, shows them
// as detail rows, checks their lengths, and writes them back. parsePER supplies the parsed
// objects, putting an NM1 behind the PER and expecting it to be the current record afterwards, so
// each parse also proves that the loop consumed the PER and stopped there. The tests then go
// through the node tree, the findings, the pair accessors and the rebuilt text. Pairs are numbered
// from 1, and pair p holds elements 2p+1 and 2p+2, so pair 2 is PER05 and PER06.
std::unique_ptr<segPER> parsePER(const std::string& text, int syntax = 1) {
    Feed f({text, "NM1*40"}, syntax);
    auto per = std::make_unique<segPER>();
    per->LoopID = "1000A";
    per->prcPER_LOOP(f.ctx, f.rec);
    EXPECT_EQ(f.rec, "NM1*40~");
    return per;
}

}  // namespace

TEST(Contact, NodeAndOneDetailRowPerPair) {
    using V = std::vector<std::string>;
    // rows and records run in parallel, one entry for each pair present, and count must agree with
    // them. In PER*IC*A***TE*555 the elements PER03 and PER04 are empty, so pair 1 is absent and
    // the count is 1, although the pair shown is the second. PER09 belongs to no pair: REF9 in the
    // last row yields no detail row.
    struct Case { const char* text; const char* caption; V rows; V records; long count; } cases[] = {
        {"PER*IC*CLAIMS UNIT*TE*555*FX*556", "PER  Information Contact  CLAIMS UNIT",
         {"_PER  Phone = 555", "_PER  Fax = 556"}, {"_PER*TE*555~", "_PER*FX*556~"}, 2},
        {"PER*IC", "PER  Information Contact", {}, {}, 0},
        {"PER*XX*BOB*EM*A@B.C", "PER  ???XX???  BOB", {"_PER  E-Mail = A@B.C"}, {"_PER*EM*A@B.C~"}, 1},
        // a qualifier alone: the row ends after " = "
        {"PER*IC**TE", "PER  Information Contact", {"_PER  Phone = "}, {"_PER*TE~"}, 1},
        // a number without its qualifier
        {"PER*IC***555", "PER  Information Contact", {"_PER  ?????? = 555"}, {"_PER**555~"}, 1},
        // a pair after an empty one is still shown; the count is of the pairs present
        {"PER*IC*A***TE*555", "PER  Information Contact  A", {"_PER  Phone = 555"}, {"_PER*TE*555~"}, 1},
        {"PER*IC*A*TE*1***EX*9", "PER  Information Contact  A", {"_PER  Phone = 1", "_PER  Phone Ext. = 9"},
         {"_PER*TE*1~", "_PER*EX*9~"}, 2},
        {"PER*IC*A*TE*1*FX*2*EM*3*REF9", "PER  Information Contact  A",
         {"_PER  Phone = 1", "_PER  Fax = 2", "_PER  E-Mail = 3"}, {"_PER*TE*1~", "_PER*FX*2~", "_PER*EM*3~"}, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto per = parsePER(c.text);
        EXPECT_EQ(per->fncCommNbrCount(), c.count);
        Described d = describe(*per);
        // An ASSERT, because the loop below indexes nodes by the expected number of rows and must
        // not run past the end.
        ASSERT_EQ(d.nodes.Count(), static_cast<long>(1 + c.rows.size()));
        EXPECT_EQ(d.node(1).Description, c.caption);
        EXPECT_EQ(d.node(1).RecordString, std::string(c.text) + "~");
        EXPECT_EQ(d.node(1).NodeType(), nodetype::Segment);
        EXPECT_EQ(d.node(1).LoopID(), "1000A");
        for (size_t i = 0; i < c.rows.size(); ++i) {
            // Nodes count from 1 and node 1 is the PER itself, so row 0 is found at node 2.
            const clsRecordNode& row = d.node(static_cast<long>(i + 2));
            EXPECT_EQ(row.Description, c.rows[i]);
            EXPECT_EQ(row.RecordString, c.records[i]);
            EXPECT_EQ(row.NodeType(), nodetype::Detail);
            EXPECT_EQ(row.RecordType(), "_PER");
            EXPECT_EQ(row.ParentKey, "NODE1");
            EXPECT_EQ(row.ErrorSeverity(), kSeverityNone);
            // Detail rows carry no loop ID of their own; they are tied to the PER through
            // ParentKey.
            EXPECT_EQ(row.LoopID(), "");
        }
    }
}

TEST(Contact, ElementFindings) {
    using V = std::vector<std::string>;
    const std::string minLen = ": Minimum Element Length Not Met", maxLen = ": Maximum Element Length Exceeded";
    // Findings are compared as an ordered list, so the sequence of checks matters as well as the
    // limits. Eighty characters pass in PER04 and 81 do not.
    struct Case { std::string text; V findings; } cases[] = {
        {"PER*IC*A*TE*" + std::string(80, '5'), {}},
        {"PER*IC*A*TE*" + std::string(81, '5'), {"PER04" + maxLen}},
        {"PER*ICX", {"PER01" + maxLen}},
        {"PER*IC*A*T*555", {"PER03" + minLen}},
        // PER01, PER02 and PER09 first, then the pairs in order, qualifier before number
        {"PER*I*" + std::string(61, 'N') + "*TEL*1*F*2*E*" + std::string(81, '3') + "*" + std::string(21, 'R'),
         {"PER01" + minLen, "PER02" + maxLen, "PER09" + maxLen, "PER03" + maxLen, "PER05" + minLen,
          "PER07" + minLen, "PER08" + maxLen}},
        // the pairs after an empty one are checked too
        {"PER*IC*A*****T*5", {"PER07" + minLen}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findingsOf(*parsePER(c.text)), c.findings);
        // The same text parsed with syntax 0 must give no findings, which shows that the length
        // checks depend on that switch.
        EXPECT_TRUE(findingsOf(*parsePER(c.text, 0)).empty());
    }
}

TEST(Contact, PairAccess) {
    auto owned = parsePER("PER*IC*A*TE*555*****X9");
    segPER& per = *owned;
    EXPECT_EQ(per.PER03(), "TE");
    EXPECT_EQ(per.PER04(), "555");
    EXPECT_EQ(per.PER09, "X9");
    EXPECT_EQ(per.PER08(), "");
    // Pairs outside 1 to 3 and fields outside 1 to 2 read as empty, and writing to them changes
    // nothing, as the count of 1 below confirms.
    for (auto [pair, field] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 3}}) {
        EXPECT_EQ(per.PER_CommNbr(pair, field), "");
        per.PER_CommNbr(pair, field, "ZZ");  // ignored
    }
    EXPECT_EQ(per.fncCommNbrCount(), 1);
    // a qualifier alone gives length 1, a number length 2; emptying never shortens
    per.PER05("FX");
    EXPECT_EQ(per.fncGetCommNbrRecordString(2, false), "*FX");
    per.PER06("556");
    EXPECT_EQ(per.fncGetCommNbrRecordString(2, false), "*FX*556");
    per.PER05("");
    per.PER06("");
    // Presence follows the stored length and not the content: pair 2 once reached length 2, so it
    // stays present after both fields are emptied.
    EXPECT_TRUE(per.fncCommNbrPresent(2));
    EXPECT_EQ(per.fncGetCommNbrRecordString(2, false), "");
    // With true the text keeps a separator for each element up to the stored length, giving "**"
    // here; with false trailing empty elements are dropped, giving "". Pair 3 never got a length,
    // so it yields "" either way.
    EXPECT_EQ(per.fncGetCommNbrRecordString(2, true), "**");
    per.PER07("");  // an empty value makes nothing present
    EXPECT_FALSE(per.fncCommNbrPresent(3));
    EXPECT_EQ(per.fncGetCommNbrRecordString(3, true), "");
    EXPECT_EQ(per.fncGetCommNbrRecordString(4, true), "");
    EXPECT_EQ(per.fncGetCommNbrRecordString(0, true), "");
    // Pair 2 is still listed although both its values are now empty.
    EXPECT_EQ(per.presentCommNbrs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(per.fncCommNbrCount(), 2);
}

TEST(Contact, Rebuild) {
    {
        segPER per;
        per.PER01 = "IC";
        per.PER03("TE");
        per.PER04("555");
        per.prcSetRecordStrings();
        // PER02 was never set, yet its separator is written so that TE stays in the PER03
        // position.
        EXPECT_EQ(per.ownText(), "PER*IC**TE*555~");
    }
    {
        segPER per;
        per.prcSetRecordStrings();
        EXPECT_EQ(per.RecordStrings.Count(), 0);
    }
    // every element keeps its position, PER09 and pairs after a gap included
    auto owned = parsePER("PER*IC*A***TE*555**X9");
    segPER& per = *owned;
    per.PER02 = "B";
    // Pair 2, field 2 is PER06, so 555 becomes 556 while the empty PER03 and PER04 before it keep
    // their places.
    per.PER_CommNbr(2, 2, "556");
    per.prcSetRecordStrings();
    EXPECT_EQ(per.ownText(), "PER*IC*B***TE*556**X9~");
    // The pairs become separate nodes in the tree but not separate records, so the contact counts
    // as one.
    EXPECT_EQ(per.fncRecordCount(), 1);
}
