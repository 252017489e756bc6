#pragma once
// Reads one segment text into a leaf class and describes it, the way a
// loop would: the shared shape of the detail segment tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/node_dump.h"
#include "reader/parse_context.h"
#include "segments/segment.h"

namespace velmora::test {

// "SOURCE: text" of every finding, in order.
inline std::vector<std::string> findingsOf(const colHIPAAErrors& errors) {
    std::vector<std::string> out;
    for (long i = 1; i <= errors.Count(); ++i) {
        const clsHIPAAError& e = errors.Item(i);
        out.push_back(e.ErrSource + ": " + e.ErrDescription);
    }
    return out;
}

template <class T>
struct Leaf {
    ParseContext ctx;
    T seg;
    std::string rest;  // what the loop parser handed back
    colRecordNodes nodes;
    bool described = false;

    explicit Leaf(const std::string& text, std::string version = "00401", int validateSyntax = 1) {
        ctx.delims = Delimiters{'*', ':', '~'};
        ctx.X12Version = std::move(version);
        ctx.settings.ValidateSyntax = validateSyntax;
        ctx.reader.openText("");
        seg.LoopID = "2000F";
        rest = text;
        seg.parse(ctx, rest);
    }
    std::vector<std::string> findings() const { return findingsOf(seg.HIPAAErrors); }
    // Describes the segment under "P" and answers the node store's dump.
    std::string describe() {
        nodes.Add("", "parent", "", 3, "ST", 4, kSeverityNone, "", "H_TS");
        described = seg.fncCreateNodeInfo(nodes, "NODE1");
        return dumpNodes(nodes);
    }
    std::string caption() {
        describe();
        return nodes.Count() >= 2 ? nodes.Item(2L).Description : std::string("<no node>");
    }
};

// One row of a caption and finding table: a segment text read by one class.
struct LeafCase {
    std::string text;
    std::string caption;
    std::vector<std::string> findings;
    std::string version = "00401";
};

// Runs a table of cases through class T and checks the own node, the error
// rows under it (no detail rows) and the findings.
template <class T>
void runCases(const std::vector<LeafCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " (" + c.version + ")");
        Leaf<T> leaf(c.text + "~", c.version);
        EXPECT_EQ(leaf.rest, "");
        EXPECT_EQ(leaf.caption(), c.caption);
        EXPECT_TRUE(leaf.described);
        EXPECT_EQ(leaf.findings(), c.findings);
        const clsRecordNode& own = leaf.nodes.Item(2L);
        EXPECT_EQ(own.NodeType(), nodetype::Segment);
        EXPECT_EQ(own.RecordType(), std::string(T::kSegmentID));
        EXPECT_EQ(own.RecordString, c.text + "~");
        EXPECT_EQ(own.Relationship(), 4);
        EXPECT_EQ(own.LoopID(), "2000F");
        EXPECT_EQ(own.ErrorSeverity(), c.findings.empty() ? kSeverityNone : kSeverityHasErrors);
        EXPECT_EQ(own.ErrorDescription(), c.findings.empty() ? "" : "Errors Detected");
        // the error rows follow the own node directly
        ASSERT_EQ(leaf.nodes.Count(), 2 + static_cast<long>(c.findings.size()));
        for (size_t i = 0; i < c.findings.size(); ++i) {
            const clsRecordNode& row = leaf.nodes.Item(static_cast<long>(3 + i));
            EXPECT_EQ(row.NodeType(), nodetype::Error);
            EXPECT_EQ(row.ParentKey, "NODE2");
            EXPECT_EQ(row.Description, "<Error> " + c.findings[i]);
        }
        EXPECT_EQ(leaf.seg.fncRecordCount(), 1);
    }
}

// Rebuilds the text of a segment read from `text` after `change` and answers it.
template <class T, class Change>
std::string rebuilt(const std::string& text, Change&& change) {
    Leaf<T> leaf(text);
    change(leaf.seg);
    leaf.seg.prcSetRecordStrings();
    return leaf.seg.RecordStrings.Count() ? std::string(leaf.seg.ownText()) : std::string("<none>");
}

}  // namespace velmora::test
