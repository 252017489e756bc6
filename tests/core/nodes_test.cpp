#include <gtest/gtest.h>

#include "core/nodes.h"

using namespace velmora;

namespace {
clsRecordNode& add(colRecordNodes& n, int type, const std::string& parent) {
    return n.Add("", "d", parent, type, "", parent.empty() ? 0 : 4, kSeverityNone, "", "");
}
}  // namespace

TEST(NodeStore, KeysAndEvents) {
    colRecordNodes n;
    std::vector<std::string> headers, errors;
    long childCountDuringEvent = -1;
    n.HeaderNodeAdded = [&](clsRecordNode& node) {
        headers.push_back(node.Key);
        if (!node.ParentKey.empty()) childCountDuringEvent = n.Item(node.ParentKey).ChildKeyCount();
    };
    n.ErrorNodeAdded = [&](clsRecordNode& node) { errors.push_back(node.Key); };
    EXPECT_EQ(add(n, 1, "").Key, "NODE1");
    add(n, 3, "NODE1");
    EXPECT_EQ(childCountDuringEvent, 0);  // not yet linked while the event runs
    EXPECT_EQ(n.Item("NODE1").ChildKeyCount(), 1);
    for (int t : {5, 7, 8, 25}) add(n, t, "NODE2");
    add(n, 6, "NODE2");
    add(n, 18, "NODE7");
    for (int i = 0; i < 2; ++i) add(n, 5, "");
    EXPECT_EQ(n.Item(10).Key, "NODE10");
    EXPECT_EQ(headers, (std::vector<std::string>{"NODE1", "NODE2", "NODE7"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"NODE8"}));
}

TEST(NodeStore, ParentHeaderSearch) {
    colRecordNodes n;
    add(n, 1, "");        // NODE1 ISA
    add(n, 3, "NODE1");   // NODE2 ST
    add(n, 4, "NODE2");   // NODE3 HL
    add(n, 18, "NODE3");  // NODE4 error under HL
    add(n, 6, "NODE2");   // NODE5 835 LX
    add(n, 18, "NODE5");  // NODE6 error under LX
    EXPECT_EQ(n.fncGET_ParentHeaderKey("NODE4"), "NODE3");
    EXPECT_EQ(n.fncGET_ParentHeaderKey("NODE6"), "NODE2");
    EXPECT_EQ(n.fncGET_ParentHeaderKey("NODE1"), "");
    EXPECT_EQ(n.fncGET_ParentHeaderKey(""), "");
    EXPECT_EQ(n.fncGET_ParentHeaderKey("NODE99"), "");
}

TEST(NodeStore, ChildKeysAndRemoval) {
    clsRecordNode node;
    EXPECT_EQ(node.GetChildKey(0), "");
    for (auto k : {"NODE1", "NODE12", "NODE13"}) node.AddChildKey(k);
    clsRecordNode copy = node;
    node.RemoveChildKeyByVal("NODE1");
    EXPECT_EQ(node.ChildKeyCount(), 2);
    EXPECT_EQ(node.GetChildKey(0), "NODE12");
    copy.RemoveChildKeyByIdx(1);
    EXPECT_EQ(copy.GetChildKey(1), "NODE13");
    copy.RemoveChildKeyByIdx(5);
    EXPECT_EQ(copy.ChildKeyCount(), 2);

    colRecordNodes n;
    add(n, 1, "");       // NODE1
    add(n, 5, "NODE1");  // NODE2
    add(n, 5, "NODE2");  // NODE3
    add(n, 5, "NODE3");  // NODE4
    add(n, 5, "NODE2");  // NODE5
    n.Remove("NODE2");
    EXPECT_EQ(n.Count(), 1);
    EXPECT_EQ(n.Item("NODE1").ChildKeyCount(), 0);
    EXPECT_EQ(add(n, 5, "NODE1").Key, "NODE6");  // keys are never reused
}
