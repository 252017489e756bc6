#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/findings.h"
#include "core/node_dump.h"
#include "core/nodes.h"
#include "core/record_strings.h"
#include "reader/segment_reader.h"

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
        headers.push_back(node.Key());
        if (!node.ParentKey.empty()) childCountDuringEvent = n.Item(node.ParentKey).ChildKeyCount();
    };
    n.ErrorNodeAdded = [&](clsRecordNode& node) { errors.push_back(node.Key()); };
    EXPECT_EQ(add(n, 1, "").Key(), "NODE1");
    add(n, 3, "NODE1");
    EXPECT_EQ(childCountDuringEvent, 0);  // not yet linked while the event runs
    EXPECT_EQ(n.Item("NODE1").ChildKeyCount(), 1);
    for (int t : {5, 7, 8, 25}) add(n, t, "NODE2");
    add(n, 6, "NODE2");
    add(n, 18, "NODE7");
    for (int i = 0; i < 2; ++i) add(n, 5, "");
    EXPECT_EQ(n.Item(10).Key(), "NODE10");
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
    // child keys given by hand, before and after the node's own id
    colRecordNodes held;
    for (int i = 0; i < 3; ++i) add(held, 5, "");
    clsRecordNode& node = held.Item("NODE2");
    clsRecordNode& other = held.Item("NODE3");
    EXPECT_EQ(node.GetChildKey(0), "");
    for (auto k : {"NODE1", "NODE12", "NODE13"}) {
        node.AddChildKey(k);
        other.AddChildKey(k);
    }
    node.RemoveChildKeyByVal("NODE1");
    EXPECT_EQ(node.ChildKeyCount(), 2);
    EXPECT_EQ(node.GetChildKey(0), "NODE12");
    other.RemoveChildKeyByIdx(1);
    EXPECT_EQ(other.GetChildKey(1), "NODE13");
    other.RemoveChildKeyByIdx(5);
    EXPECT_EQ(other.ChildKeyCount(), 2);

    colRecordNodes n;
    add(n, 1, "");       // NODE1
    add(n, 5, "NODE1");  // NODE2
    add(n, 5, "NODE2");  // NODE3
    add(n, 5, "NODE3");  // NODE4
    add(n, 5, "NODE2");  // NODE5
    n.Remove("NODE2");
    EXPECT_EQ(n.Count(), 1);
    EXPECT_EQ(n.Item("NODE1").ChildKeyCount(), 0);
    EXPECT_EQ(add(n, 5, "NODE1").Key(), "NODE6");  // keys are never reused
}

// A block filled on its own and appended later reads as if its nodes had
// been added in its place: keys renumbered, its top nodes under the parent
// given, children in order, fields moved over, the events fired.
TEST(NodeStore, AppendedBlockReadsAsAddedInPlace) {
    for (int blockSize : {3, 1500})  // within one block of nodes, and across blocks
    for (bool sharedTexts : {false, true})  // texts in the block's own blocks, or in the store's at once
    for (bool countsOnly : {false, true}) {  // the block lists its nodes' children, or only counts them
        colRecordNodes n;
        colRecordNodes block;
        if (sharedTexts) block.shareTextsOf(n);
        if (countsOnly) block.countChildrenOnly();
        block.Add("ST*837*0001~", "ST  Set", NodeKey(), nodetype::TransactionSet, "ST", 4, kSeverityHasErrors,
                  "Errors Detected", "H_TS");
        block.Add("_Error ST02*Duplicate~", "<Error> ST02: Duplicate", "NODE1", nodetype::Error, "", 4, 0, "", "H_TS");
        for (int i = 3; i <= blockSize; ++i) add(block, nodetype::Segment, "NODE1");
        block.Add("SE*3*0001~", "SE", NodeKey(), nodetype::Segment, "SE", 4, kSeverityNone, "", "H_TS");
        block.shrinkToFit();

        std::vector<std::string> headers, errors;
        long progressCalls = 0;
        n.HeaderNodeAdded = [&](clsRecordNode& node) { headers.push_back(node.Key().str() + "<" + node.ParentKey.str()); };
        n.ErrorNodeAdded = [&](clsRecordNode& node) { errors.push_back(n.parentHeader(node.Key()).str()); };
        n.NodesAdded = [&](long) { ++progressCalls; };
        add(n, nodetype::Interchange, "");
        add(n, nodetype::Group, "NODE1");
        n.appendBlock(std::move(block), NodeKey(2));
        add(n, nodetype::Segment, "NODE2");  // the store takes more after it

        const long total = 2 + blockSize + 1 + 1;
        ASSERT_EQ(n.Count(), total);
        EXPECT_EQ(headers, (std::vector<std::string>{"NODE1<", "NODE2<NODE1", "NODE3<NODE2"}));
        EXPECT_EQ(errors, std::vector<std::string>{"NODE3"});
        EXPECT_EQ(progressCalls, 0);
        const clsRecordNode& st = n.Item("NODE3");
        EXPECT_EQ(st.RecordString, "ST*837*0001~");
        EXPECT_EQ(st.ErrorDescription(), "Errors Detected");
        EXPECT_EQ(st.ErrorSeverity(), kSeverityHasErrors);
        EXPECT_EQ(st.LoopID(), "H_TS");
        EXPECT_EQ(st.ChildKeyCount(), blockSize - 1);
        EXPECT_EQ(st.GetChildKey(0), "NODE4");
        EXPECT_EQ(st.GetChildKey(blockSize - 2), "NODE" + std::to_string(2 + blockSize));
        const clsRecordNode& group = n.Item("NODE2");
        ASSERT_EQ(group.ChildKeyCount(), 3);  // the set, its trailer beside it, the node added after
        EXPECT_EQ(group.GetChildKey(1), "NODE" + std::to_string(3 + blockSize));
        EXPECT_EQ(n.Item(group.GetChildKey(1)).RecordType(), "SE");
        EXPECT_EQ(n.Item(total).ParentKey.str(), "NODE2");
        // the set's list, sized as it joined, takes a child more and gives one up
        const std::string more = add(n, nodetype::Segment, "NODE3").Key().str();
        n.Item("NODE3").RemoveChildKeyByIdx(0);
        const clsRecordNode& grown = n.Item("NODE3");
        ASSERT_EQ(grown.ChildKeyCount(), blockSize - 1);
        EXPECT_EQ(grown.GetChildKey(0), "NODE5");
        EXPECT_EQ(grown.GetChildKey(blockSize - 2), more);
    }
    // a block whose texts another store keeps can not join this one
    colRecordNodes n, other, block;
    block.shareTextsOf(other);
    add(block, nodetype::Segment, "");
    EXPECT_THROW(n.appendBlock(std::move(block), NodeKey()), VelmoraError);
}

namespace {
// A block as a set's nodes make one: a top node, nodes below it and below
// one another (some with many children, one with a few far apart), header
// and error rows, a trailer beside the top node.
colRecordNodes setBlock(int size, int seed) {
    colRecordNodes b;
    b.countChildrenOnly();
    b.packCaptions(true);
    b.Add("ST*837*" + std::to_string(seed) + "~", "ST  Set", NodeKey(), nodetype::TransactionSet, "ST", 4,
          kSeverityNone, "", "H_TS");
    for (int i = 2; i < size; ++i) {
        const long parent = i % 200 == 0 ? 3 : i % 5 == 0 ? 1 : std::max(1, i - 1 - (i + seed) % 3);
        const int type = i % 9 == 0 ? nodetype::Error : i % 4 == 0 ? nodetype::Claim : nodetype::Segment;
        b.Add("X*" + std::to_string(i) + "~", "X  " + std::to_string(i * seed), NodeKey(parent), type, "X", 4,
              kSeverityNone, i % 6 == 0 ? "Errors Detected" : "", "L" + std::to_string(i % 4));
    }
    if (size > 1) b.Add("SE*1~", "SE", NodeKey(), nodetype::Segment, "SE", 4, kSeverityNone, "", "H_TS");
    b.shrinkToFit();
    return b;
}

// Every node of a store as text: its fields, its parent, its children.
std::vector<std::string> nodesOf(const colRecordNodes& n) {
    std::vector<std::string> out;
    for (const clsRecordNode* node : n) {
        std::string s = node->Key().str() + "<" + node->ParentKey.str() + " " + std::string(node->RecordString.view()) +
                        "|" + n.caption(*node) + "|" + std::string(node->ErrorDescription().view()) + "|" +
                        std::string(node->LoopID().view()) + "|" + std::to_string(node->NodeType()) + ":";
        for (long k = 0; k < node->ChildKeyCount(); ++k) s += " " + node->GetChildKey(k);
        out.push_back(std::move(s));
    }
    return out;
}
}  // namespace

// Joins put off and filled side by side give the store the serial joins
// give, node for node, with the events in the same order; blocks of every
// size around the edges of the store's blocks of nodes, nodes of the store
// itself between them.
TEST(NodeStore, JoinsPutOffFillTheStoreAsJoinsInTurn) {
    const std::vector<int> sizes{1, 2, 30, 31, 32, 33, 64, 65, 97, 1500, 3, 200};
    auto build = [&](bool defer, unsigned threads, std::vector<std::string>& events) {
        colRecordNodes n;
        n.packCaptions(true);
        n.HeaderNodeAdded = [&](clsRecordNode& node) {
            events.push_back("H" + node.Key().str() + "<" + node.ParentKey.str());
        };
        n.ErrorNodeAdded = [&](clsRecordNode& node) { events.push_back("E" + node.Key().str()); };
        add(n, nodetype::Interchange, "");
        add(n, nodetype::Group, "NODE1");
        if (defer) n.deferJoins();
        for (size_t i = 0; i < sizes.size(); ++i) {
            // a group's nodes now and then, and an error row of the group between sets
            if (i % 4 == 3) add(n, nodetype::Group, "NODE1");
            if (i % 3 == 1) add(n, nodetype::Error, "NODE2");
            n.appendBlock(setBlock(sizes[i], static_cast<int>(i) + 1), NodeKey(i % 4 >= 3 ? n.Count() : 2));
        }
        add(n, nodetype::Segment, "NODE1");
        if (defer) {
            EXPECT_EQ(events.size(), 2u);  // the blocks' and the store's own wait for the fill
            n.finishJoins(threads);
        }
        n.sealCaptions();
        return nodesOf(n);
    };
    std::vector<std::string> serialEvents;
    const std::vector<std::string> serial = build(false, 1, serialEvents);
    ASSERT_GT(serial.size(), 2000u);
    for (unsigned threads : {1u, 4u}) {
        std::vector<std::string> events;
        EXPECT_EQ(build(true, threads, events), serial) << threads;
        EXPECT_EQ(events, serialEvents) << threads;
    }
    // a store dropped with joins still put off frees every node; one that
    // takes more after them reads on
    {
        colRecordNodes dropped;
        add(dropped, nodetype::Group, "");
        dropped.deferJoins();
        dropped.appendBlock(setBlock(100, 1), NodeKey(1));
    }
    colRecordNodes more;
    add(more, nodetype::Group, "");
    more.deferJoins();
    more.appendBlock(setBlock(70, 2), NodeKey(1));
    more.finishJoins(2);
    add(more, nodetype::Segment, "NODE2");
    ASSERT_EQ(more.Count(), 72);
    const long kids = more.Item("NODE2").ChildKeyCount();
    EXPECT_EQ(more.Item("NODE2").GetChildKey(kids - 1), "NODE72");
    more.Remove("NODE72");
    EXPECT_EQ(more.Count(), 71);
    EXPECT_EQ(more.Item("NODE2").ChildKeyCount(), kids - 1);
}

// Texts of every length are kept whole, each ended for c_str(), and stay
// valid after the store that made them was appended elsewhere and dropped.
TEST(NodeStore, TextsOfEveryLengthSurviveTheirBlock) {
    const std::string longText(40000, 'x');
    // (the last past the length a segment text's span holds in itself)
    std::vector<std::string> texts{"", "A", std::string(15, 'b'), std::string(300, 'c'), longText,
                                   std::string(70000, 'y')};
    colRecordNodes n;
    add(n, nodetype::Group, "");
    {
        colRecordNodes block;
        for (int round = 0; round < 400; ++round)  // past one text block of the store
            for (const auto& t : texts) block.Add(t, t + "!", NodeKey(), nodetype::Segment, t, 4, kSeverityNone, t, t);
        n.appendBlock(std::move(block), NodeKey(1));
    }
    ASSERT_EQ(n.Count(), static_cast<long>(1 + 400 * texts.size()));
    for (long i = 2; i <= n.Count(); ++i) {
        const clsRecordNode& node = n.Item(i);
        const std::string& t = texts[static_cast<size_t>(i - 2) % texts.size()];
        ASSERT_EQ(node.RecordString, t);
        ASSERT_EQ(node.Description, t + "!");
        ASSERT_EQ(std::strlen(node.LoopID().c_str()), t.size());
        ASSERT_EQ(node.ErrorDescription(), t);
        ASSERT_EQ(std::strlen(node.ErrorDescription().c_str()), t.size());
    }
}

namespace {
std::shared_ptr<const ByteBuffer> fileOf(std::string_view text) {
    auto b = std::make_shared<ByteBuffer>();
    b->bytes.reset(new char[text.size() + 1]);
    std::memcpy(b->bytes.get(), text.data(), text.size());
    b->size = text.size();
    return b;
}
bool inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}
clsRecordNode& addRecord(colRecordNodes& n, std::string_view record) {
    return n.Add(record, "d", NodeKey(), nodetype::Segment, "NM1", 4, kSeverityNone, "", "2010AA");
}
}  // namespace

// A segment text that the file held by the store holds at the place given
// is shown in the file's bytes; any other text (taken out of its line
// breaks, edited, at another place, past the end, in a file not held) is
// kept as a copy. Both read the same.
TEST(NodeStore, SegmentTextsInTheFileHeldOrKept) {
    const std::string file = "ISA*00~\nNM1*85*2*CLINIC~\nN3*100 MAIN\nST~N4*X~";
    auto bytes = fileOf(file);
    const std::string_view held = bytes->view();
    colRecordNodes n;
    n.holdFile(bytes);
    struct Case {
        size_t offset;
        std::string text;
        bool inFile;
    };
    const std::vector<Case> cases{
        {8, "NM1*85*2*CLINIC~", true},
        {8, "NM1*85*2*CLINIC", true},           // a part of it at its place is the file's too
        {25, "N3*100 MAINST~", false},          // the line break inside taken out
        {8, "NM1*85*2*CLINIX~", false},         // edited
        {9, "NM1*85*2*CLINIC~", false},         // not at that place
        {file.size() - 7, "N4*X~~~~", false},   // runs past the end
        {file.size() + 5, "N4*X~", false},      // beyond the end
        {std::string_view::npos, "N4*X~", false},
    };
    for (const Case& c : cases) {
        const std::string_view shown = n.fileText(c.offset, c.text);
        EXPECT_EQ(inside(shown, held), c.inFile) << c.text;
        EXPECT_EQ(shown, c.text);
        const clsRecordNode& node = addRecord(n, shown);
        EXPECT_EQ(inside(node.RecordString.view(), held), c.inFile) << c.text;
        EXPECT_EQ(node.RecordString, c.text);
    }
    // the same bytes in a file the store does not hold are copied
    auto other = fileOf(file);
    const clsRecordNode& copied = addRecord(n, other->view().substr(8, 16));
    EXPECT_FALSE(inside(copied.RecordString.view(), other->view()));
    other.reset();
    EXPECT_EQ(copied.RecordString, "NM1*85*2*CLINIC~");
    // a store without a file keeps every text
    colRecordNodes plain;
    const std::string isa = "ISA*00~";
    EXPECT_EQ(plain.fileText(0, isa).data(), isa.data());
}

// The file's bytes live as long as the store that shows them: after the
// reader that read them is gone, after blocks that shared the store's texts
// (their own file or the store's) were appended and dropped, and after the
// store was moved.
TEST(NodeStore, FileHeldOutlivesReaderAndBlocks) {
    const std::string text = "ISA*00*X~\r\nGS*HC~\r\nST*837*0001~\r\nBHT*0019~\r\nSE*3*0001~\r\n";
    const std::vector<std::string> segments{"ISA*00*X~", "GS*HC~", "ST*837*0001~", "BHT*0019~", "SE*3*0001~"};
    colRecordNodes n;
    std::string_view readerBytes, ownBytes;  // compared as places only, once their owners are gone
    {
        Delimiters d;
        d.element = '*';
        d.terminator = '~';
        auto r = std::make_unique<SegmentReader>(d);
        r->openText(text);
        r->ISACharCount = -1;  // past the head: every segment is cut at its terminator
        readerBytes = r->buffer()->view();
        n.holdFile(r->buffer());
        colRecordNodes shared, own;
        shared.shareTextsOf(n);  // a block made to join n, in n's file
        auto ownFile = fileOf(text);
        ownBytes = ownFile->view();
        own.holdFile(std::move(ownFile));  // a block with a file of its own
        size_t i = 0;
        for (std::string seg; !(seg = r->fncGetNextSegment()).empty(); ++i) {
            ASSERT_EQ(seg, segments.at(i));
            const size_t at = r->placeOf(seg);
            ASSERT_EQ(at, text.find(seg));
            EXPECT_EQ(r->placeOf(seg + "X"), std::string_view::npos);
            EXPECT_EQ(r->placeOf("X" + seg.substr(1)), std::string_view::npos);
            addRecord(i < 2 ? n : shared, (i < 2 ? n : shared).fileText(at, seg));
            addRecord(own, own.fileText(at, seg));
        }
        EXPECT_EQ(i, segments.size());
        n.appendBlock(std::move(shared), NodeKey(1));
        n.appendBlock(std::move(own), NodeKey(1));
        r->prcCloseFile();
        r.reset();
    }
    const colRecordNodes moved = std::move(n);
    ASSERT_EQ(moved.Count(), 10);
    for (long i = 1; i <= 10; ++i) {
        const NodeSpan& shown = moved.Item(i).RecordString;
        EXPECT_EQ(shown, segments[static_cast<size_t>((i - 1) % 5)]);
        EXPECT_TRUE(inside(shown.view(), i <= 5 ? readerBytes : ownBytes)) << i;
    }
}

// A child list holds its ids in order through every change, whether they
// stand in its own word (up to seven, each close enough past the node's own
// id) or in a block of the heap, and a copy is a list of its own.
TEST(NodeStore, ChildListKeepsItsIdsInEveryForm) {
    constexpr uint32_t self = 1000;
    struct Case {
        const char* name;
        std::vector<uint32_t> added;
        bool inWord;  // where the added ids stand
        std::vector<long> erased;  // indexes erased, one after the other
        std::vector<uint32_t> left;
    };
    const std::vector<Case> cases{
        {"none", {}, true, {0}, {}},
        {"one", {1007}, true, {}, {1007}},
        {"one erased", {1007}, true, {0}, {}},
        {"two", {1007, 1009}, true, {}, {1007, 1009}},
        {"two, first erased", {1007, 1009}, true, {0}, {1009}},
        {"two, second erased", {1007, 1009}, true, {1}, {1007}},
        {"two, both erased, out of range kept", {1007, 1009}, true, {1, 5, 0}, {}},
        {"three, middle erased", {1007, 1009, 1011}, true, {1}, {1007, 1011}},
        {"seven close by", {1001, 1002, 1010, 1011, 1020, 1100, 1255}, true, {3, 0}, {1002, 1010, 1020, 1100, 1255}},
        {"seven, one too far", {1001, 1002, 1010, 1011, 1020, 1100, 1256}, false, {6}, {1001, 1002, 1010, 1011, 1020, 1100}},
        {"eight", {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}, false, {0, 6}, {1002, 1003, 1004, 1005, 1006, 1007}},
        {"one as far as an id goes", {0xFFFFFFFFu}, true, {}, {0xFFFFFFFFu}},
        {"two, the second too far", {1001, self + (1u << 30)}, false, {0}, {self + (1u << 30)}},
        {"an id before the node's own", {1003, 999}, false, {}, {1003, 999}},
        {"the node's own id", {1000}, true, {}, {1000}},
    };
    auto ids = [](const ChildList& l) {
        std::vector<uint32_t> out;
        for (size_t i = 0; i < l.size(); ++i) out.push_back(l.at(self, i));
        return out;
    };
    for (const Case& c : cases) {
        ChildList l;
        for (uint32_t id : c.added) l.push_back(self, id);
        EXPECT_EQ(l.inWord(), c.inWord) << c.name;
        const ChildList before = l;
        for (long i : c.erased) l.erase(self, static_cast<size_t>(i));
        EXPECT_EQ(ids(l), c.left) << c.name;
        EXPECT_EQ(l.empty(), c.left.empty()) << c.name;
        EXPECT_EQ(ids(before), c.added) << c.name;  // the copy kept what it had
        ChildList moved = std::move(l);
        EXPECT_EQ(ids(moved), c.left) << c.name;
        moved.push_back(self, 4242);  // and takes more after the changes
        EXPECT_EQ(moved.at(self, moved.size() - 1), 4242u) << c.name;
        ChildList grown;
        grown.push_back(self, 1001);
        grown.reserve(self, c.added.size() + 2);  // into a block, the id kept
        for (uint32_t id : c.added) grown.push_back(self, id);
        grown.eraseValue(self, 1001);
        std::vector<uint32_t> rest;
        for (uint32_t id : c.added)
            if (id != 1001) rest.push_back(id);
        EXPECT_EQ(ids(grown), rest) << c.name;
        if (c.added.empty()) continue;
        // in room lent to it, sized to its ids: read and changed in place,
        // copied into a list of its own, and moved to the heap once it
        // outgrows the room, which it never frees
        std::vector<uint32_t> room(c.added.size() + 2, 0xDEADBEEFu);
        ChildList lent;
        lent.useLentRoom(room.data(), c.added.size());
        for (uint32_t id : c.added) lent.push_back(self, id);
        const ChildList copy = lent;
        for (long i : c.erased) lent.erase(self, static_cast<size_t>(i));
        EXPECT_EQ(ids(lent), c.left) << c.name << " (lent)";
        std::vector<uint32_t> more = c.left;
        for (uint32_t id = 1100; more.size() <= c.added.size(); ++id) {
            lent.push_back(self, id);
            more.push_back(id);
        }
        room.assign(room.size(), 0);  // the list no longer reads its room
        EXPECT_EQ(ids(lent), more) << c.name << " (lent)";
        EXPECT_EQ(ids(copy), c.added) << c.name << " (lent, copied)";
    }
    // However many ids, the word holds them exactly as far as the rule says.
    for (size_t n = 2; n <= ChildList::kInWord; ++n) {
        const uint64_t widest = (uint64_t{1} << (60 / n)) - 1;
        for (uint64_t last : {widest, widest + 1}) {
            ChildList l;
            for (size_t i = 1; i < n; ++i) l.push_back(self, self + static_cast<uint32_t>(i));
            l.push_back(self, static_cast<uint32_t>(self + last));
            EXPECT_EQ(l.inWord(), ChildList::fitInWord(n, last)) << n << " ids, the last " << last << " past";
            EXPECT_EQ(l.inWord(), last == widest) << n;
            EXPECT_EQ(l.at(self, n - 1), static_cast<uint32_t>(self + last)) << n;
        }
    }
    EXPECT_FALSE(ChildList::fitInWord(ChildList::kInWord + 1, 1));
    // an id before the node's own never stands in the word, however few
    EXPECT_FALSE(ChildList::fitInWord(1, ChildList::distance(self, self - 1)));
    EXPECT_TRUE(ChildList::fitInWord(1, ChildList::distance(self, 0xFFFFFFFFu)));
}

// A store that packs its captions reads every caption back through
// caption(), whether it was packed, kept by its header or error row, or
// came with a block (packed there, or kept by a block that shares this
// store's texts); packs of many nodes, reads out of order and a removal on
// the way change none of them.
TEST(NodeStore, PackedCaptionsReadBackInEveryForm) {
    for (bool sharedTexts : {false, true}) {
        SCOPED_TRACE(sharedTexts ? "block shares the store's texts" : "block keeps its own texts");
        colRecordNodes n;
        n.packCaptions(true);
        std::vector<std::string> made, errors;  // by id - 1
        // every fifth node has an error text, which it keeps beside whatever caption it keeps
        auto put = [&made, &errors](colRecordNodes& into, int type, NodeKey parent, std::string caption) {
            made.push_back(caption);
            errors.push_back(made.size() % 5 == 0 ? "Errors " + std::to_string(made.size()) : "");
            return into.Add("X*1~", caption, parent, type, "X", 4, kSeverityNone, errors.back(), "L1").Key();
        };
        const NodeKey top = put(n, nodetype::Interchange, {}, "Interchange Header");
        put(n, nodetype::Detail, top, "_ISA13  Control Nbr = 1");
        colRecordNodes block;
        if (sharedTexts) block.shareTextsOf(n);
        else block.packCaptions(true);
        // captions that repeat and vary, past one pack, empty ones among them
        const NodeKey set = put(block, nodetype::TransactionSet, {}, "ST  TranSet Header");
        for (int i = 0; i < 6000; ++i) {
            const int type = i % 7 == 0 ? nodetype::Claim : i % 11 == 0 ? nodetype::Error : nodetype::Segment;
            put(block, type, set, i % 13 == 0 ? "" : "N3  Address = " + std::to_string(i * 7919) + " MAIN ST");
        }
        block.shrinkToFit();
        n.appendBlock(std::move(block), top);
        put(n, nodetype::Segment, top, "IEA  Interchange Trailer");
        n.sealCaptions();
        ASSERT_EQ(static_cast<size_t>(n.Count()), made.size());
        // error rows keep their own; the others are packed
        EXPECT_TRUE(n.Item(1L).Description.empty());
        EXPECT_TRUE(n.Item(2L).Description.empty());
        for (long id = 3; id <= n.Count(); ++id) {
            const clsRecordNode& node = n.Item(NodeKey(id));
            if (node.NodeType() == nodetype::Error) EXPECT_EQ(node.Description, made[static_cast<size_t>(id - 1)]);
            else EXPECT_TRUE(node.Description.empty()) << id;
            EXPECT_EQ(node.ErrorDescription(), errors[static_cast<size_t>(id - 1)]) << id;
            EXPECT_EQ(std::strlen(node.ErrorDescription().c_str()), node.ErrorDescription().size());
        }
        for (long id : {2L, 5000L, 3L, 6003L, 4L, 1L, 6004L, 2500L, 2501L, 3L})
            EXPECT_EQ(n.caption(n.Item(NodeKey(id))), made[static_cast<size_t>(id - 1)]) << id;
        n.Remove("NODE10");
        for (const clsRecordNode* node : n) EXPECT_EQ(n.caption(*node), made[static_cast<size_t>(node->id() - 1)]);
        // moved whole, the packs go along
        colRecordNodes moved = std::move(n);
        EXPECT_EQ(moved.caption(moved.Item(NodeKey(6003))), made[6002]);
    }
    // a store that does not pack keeps every caption in its node
    colRecordNodes plain;
    plain.Add("", "N3  Address", NodeKey(), nodetype::Segment, "", 0, kSeverityNone, "", "");
    plain.Add("", "", NodeKey(), nodetype::Segment, "", 0, kSeverityNone, "Errors Detected", "");
    EXPECT_EQ(plain.Item(1L).Description, "N3  Address");
    EXPECT_EQ(plain.caption(plain.Item(1L)), "N3  Address");
    EXPECT_TRUE(plain.Item(1L).ErrorDescription().empty());
    EXPECT_TRUE(plain.Item(2L).Description.empty());
    EXPECT_EQ(plain.Item(2L).ErrorDescription(), "Errors Detected");
}

// Loop IDs and record types are kept once for the program: the same text
// named from any store or thread is one entry, and reads back whole.
TEST(NodeStore, SharedTextsAreOneEntryEach) {
    std::vector<std::vector<SharedText>> got(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < got.size(); ++t)
        threads.emplace_back([&got, t] {
            for (int i = 0; i < 300; ++i) got[t].push_back(SharedText::of("shared-test-" + std::to_string((i * 7 + t) % 300)));
        });
    for (auto& t : threads) t.join();
    for (size_t t = 0; t < got.size(); ++t)
        for (int i = 0; i < 300; ++i) {
            const std::string text = "shared-test-" + std::to_string((i * 7 + t) % 300);
            EXPECT_EQ(got[t][static_cast<size_t>(i)], text);
            EXPECT_EQ(std::strlen(got[t][static_cast<size_t>(i)].c_str()), text.size());
            EXPECT_EQ(got[t][static_cast<size_t>(i)].c_str(), SharedText::of(text).c_str());
        }
    EXPECT_TRUE(SharedText::of("").empty());
    EXPECT_EQ(std::string(SharedText().c_str()), "");
}

// A node carries no key: it reads its id off the head of the block of nodes
// it stands in. Keys hold across the blocks' edges, in stores filled and
// emptied on other threads (their blocks going back to other threads'
// pools), after a move of the store and after removals; the small fields
// a node packs read back as given, and out of range as the nearest kept.
TEST(NodeStore, NodesKnowTheirKeysFromWhereTheyStand) {
    struct Small {
        int type, relationship, severity;
        const char *loop, *record;
        int typeRead, relationshipRead, severityRead;
    };
    const std::vector<Small> smalls = {
        {nodetype::Segment, 4, kSeverityNone, "2300", "CLM", nodetype::Segment, 4, kSeverityNone},
        {nodetype::Error, 4, severity::DataTypeHigh, "", "", nodetype::Error, 4, severity::DataTypeHigh},
        {nodetype::Interchange, 0, kSeverityHasErrors, "L_ISA", "", nodetype::Interchange, 0, kSeverityHasErrors},
        {nodetype::Utilization, 4, severity::Unknown, "", "HSD", nodetype::Utilization, 4, severity::Unknown},
        {40, 9, 1000, "2300", "HSD", 31, 7, 127},
        {-3, -1, -1000, "2300", "CLM", 0, 0, -127},
    };
    auto fill = [&](colRecordNodes& into, int count) {
        for (int i = 1; i <= count; ++i) {
            const Small& s = smalls[static_cast<size_t>(i) % smalls.size()];
            into.Add("X*" + std::to_string(i) + "~", "", i == 1 ? std::string() : "NODE" + std::to_string(i / 2),
                     s.type, s.record, s.relationship, s.severity, "", s.loop);
        }
    };
    auto check = [&](const colRecordNodes& n, int count) {
        for (int i = 1; i <= count; ++i) {
            const clsRecordNode& node = n.Item("NODE" + std::to_string(i));
            const Small& s = smalls[static_cast<size_t>(i) % smalls.size()];
            ASSERT_EQ(node.Key(), "NODE" + std::to_string(i));
            ASSERT_EQ(node.id(), i);
            EXPECT_EQ(node.RecordString, "X*" + std::to_string(i) + "~");
            EXPECT_EQ(node.NodeType(), s.typeRead) << i;
            EXPECT_EQ(node.Relationship(), s.relationshipRead) << i;
            EXPECT_EQ(node.ErrorSeverity(), s.severityRead) << i;
            EXPECT_EQ(node.LoopID(), s.loop) << i;
            EXPECT_EQ(node.RecordType(), s.record) << i;
        }
    };
    // each 300 nodes, a few blocks: filled on threads of their own, one
    // store joined on this thread and the other let go of on a third
    constexpr int kCount = 300;
    std::vector<colRecordNodes> stores(4);
    std::vector<std::thread> threads;
    for (auto& s : stores) threads.emplace_back([&fill, &s] { fill(s, kCount); });
    for (auto& t : threads) t.join();
    for (const auto& s : stores) check(s, kCount);
    colRecordNodes moved(std::move(stores[0]));
    check(moved, kCount);
    std::thread([s = std::move(stores[1])]() mutable { s = colRecordNodes(); }).join();
    colRecordNodes joined;
    joined.Add("", "top", NodeKey(), nodetype::Interchange, "", 0, kSeverityNone, "", "");
    joined.appendBlock(std::move(stores[2]), NodeKey(1));
    EXPECT_EQ(joined.Item("NODE2").Key(), "NODE2");
    EXPECT_EQ(joined.Item("NODE2").RecordString, "X*1~");
    EXPECT_EQ(joined.Item("NODE301").RecordString, "X*300~");
    EXPECT_EQ(joined.Item("NODE301").ParentKey, "NODE151");

    // a node removed reads as no key; the others keep theirs
    clsRecordNode& gone = moved.Item("NODE64");
    moved.Remove("NODE64");
    EXPECT_TRUE(gone.Key().empty());
    EXPECT_EQ(moved.find("NODE64"), nullptr);
    EXPECT_EQ(moved.find("NODE128"), nullptr);  // its child
    EXPECT_EQ(moved.Item("NODE63").Key(), "NODE63");
    EXPECT_EQ(moved.Item("NODE65").Key(), "NODE65");
    check(moved, 63);
}

// The dump tool's lines hold every byte of a record and a caption as the store
// holds them: a NUL in the data (a binary file read as X12) ends neither.
TEST(NodeStore, DumpLinesKeepEveryByte) {
    colRecordNodes n;
    const std::string record("NTE*A\0B*TAIL~", 13);
    const std::string caption("NTE  Note \0 after", 17);
    const NodeKey seg = n.Add(record, caption, NodeKey(), nodetype::Segment, "NTE", 4, kSeverityNone, "", "2300").Key();
    const NodeKey err = n.Add("_Error NTE*x~", caption, seg, nodetype::Error, "", 4, 1, "", "2300").Key();
    const std::string fields = nodeFieldsLine(n.Item(seg));
    EXPECT_EQ(fields.substr(fields.size() - record.size() - 1), record + "\n");
    EXPECT_NE(fields.find(" loop=2300 "), std::string::npos);
    EXPECT_EQ(errorRowLine(n, err, seg), "ERROR NODE2 under NODE1: " + caption + "\n");
}
