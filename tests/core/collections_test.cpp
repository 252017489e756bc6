#include <gtest/gtest.h>

#include "core/collection.h"
#include "core/findings.h"
#include "core/record_strings.h"
#include "core/sorted_list.h"

using namespace velmora;

namespace {
struct Item { int v = 0; };
long errorOf(auto&& f) {
    try { f(); } catch (const VelmoraError& e) { return e.number(); }
    return 0;
}
}  // namespace

TEST(Collection, PositionsKeysAndErrors) {
    Collection<Item> c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(errorOf([&] { c.Item(1); }), err::OutOfRange);
    for (int i = 1; i <= 3; ++i) c.Add(std::make_unique<Item>(Item{i}));
    EXPECT_EQ(c.Item(3).v, 3);
    EXPECT_EQ(errorOf([&] { c.Item(4); }), err::OutOfRange);
    EXPECT_EQ(errorOf([&] { c.Item(0); }), err::OutOfRange);

    Item& x = c.Add(std::make_unique<Item>(Item{7}), "K");
    x.v = 8;  // Add hands back the very object
    EXPECT_EQ(c.Item("k").v, 8);
    EXPECT_EQ(errorOf([&] { c.Add(std::make_unique<Item>(), "K"); }), err::DuplicateKey);
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(errorOf([&] { c.Item("nope"); }), err::InvalidArgument);

    c.Remove(1);
    EXPECT_EQ(c.Item(1).v, 2);
    EXPECT_EQ(c.Item("K").v, 8);
    int sum = 0;
    for (auto& it : c) sum += it.v;
    EXPECT_EQ(sum, 2 + 3 + 8);
}

TEST(Collection, FindingsCanStandInTwoCollections) {
    colHIPAAErrors a, b;
    auto f = makeFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, "REF", "Segment Out Of Order");
    a.Add(f);
    b.Add(f);
    b.Item(1).ErrSource = "REF02";
    EXPECT_EQ(a.Item(1).ErrSource, "REF02");
}

TEST(RecordStrings, RepeatedKeysGetExclamationMarks) {
    colRecordStrings rs;
    std::string key;
    for (int i = 0; i < 3; ++i) {
        key = "NM1";
        rs.Add("NM1*" + std::to_string(i) + "~", "NM1", key);
    }
    EXPECT_EQ(key, "NM1!!");
    EXPECT_EQ(rs.Item("NM1")->Record, "NM1*0~");
    EXPECT_EQ(rs.Item("NM1!")->Record, "NM1*1~");
    key = "nm1";
    rs.Add("x", "NM1", key);
    EXPECT_EQ(key, "nm1!!!");
    EXPECT_EQ(rs.Item("ZZZ"), nullptr);
    EXPECT_EQ(errorOf([&] { rs.Item(rs.Count() + 1); }), err::OutOfRange);

    colRecords recs;
    for (int i = 1; i <= 5; ++i) recs.Add(std::to_string(i));
    recs.Remove(2);
    EXPECT_EQ(recs.Count(), 4);
    EXPECT_EQ(recs.Data(2), "3");
    recs.setData(2, "three");
    recs.Insert(1, "zero");
    EXPECT_EQ(recs.Data(3), "three");
    EXPECT_EQ(recs.Item(1).Data, "zero");
}

// One text is held alone until a second arrives; every way of reading the
// collection answers the same before and after that step.
TEST(RecordStrings, OneTextThenMore) {
    colRecordStrings rs;
    EXPECT_EQ(rs.Count(), 0);
    EXPECT_EQ(rs.begin(), rs.end());
    EXPECT_EQ(rs.Item("NM1"), nullptr);
    EXPECT_EQ(errorOf([&] { rs.pointerAt(1); }), err::OutOfRange);

    std::string key = "NM1";
    clsRecordString& first = rs.Add("NM1*IL~", "NM1", key);
    EXPECT_EQ(key, "NM1");
    EXPECT_EQ(rs.Count(), 1);
    EXPECT_EQ(rs.Item("nm1"), &first);
    EXPECT_EQ(rs.Item(""), nullptr);
    EXPECT_EQ(rs.Item("NM"), nullptr);
    EXPECT_EQ(&rs.Item(1L), &first);
    EXPECT_EQ(errorOf([&] { rs.Item(2L); }), err::OutOfRange);
    EXPECT_EQ(errorOf([&] { rs.Item(0L); }), err::OutOfRange);
    // the pointer is shared with whoever takes it, and stays the same object
    const auto shared = rs.pointerAt(1);
    EXPECT_EQ(shared.get(), &first);

    key = "NM1";
    rs.Add("NM1*QC~", "NM1", key);
    EXPECT_EQ(key, "NM1!");
    std::string none;
    rs.Add("N3*X~", "N3", none);
    EXPECT_EQ(rs.Count(), 3);
    EXPECT_EQ(rs.pointerAt(1), shared);
    EXPECT_EQ(rs.Item("NM1"), &first);
    EXPECT_EQ(rs.Item("nm1!")->Record, "NM1*QC~");
    std::string all;
    for (auto& t : rs) all += t.Record;
    EXPECT_EQ(all, "NM1*IL~NM1*QC~N3*X~");

    rs.Remove("NM1");
    EXPECT_EQ(rs.Item(1L).Record, "NM1*QC~");
    EXPECT_EQ(errorOf([&] { rs.Remove("NM1"); }), err::InvalidArgument);
}

TEST(RecordStrings, AloneTextRemovedOrAddedWithoutKey) {
    colRecordStrings rs;
    rs.Add("REF*EJ*1~", "REF");
    EXPECT_EQ(rs.Item("REF"), nullptr);  // added without a key
    EXPECT_EQ(errorOf([&] { rs.Remove("REF"); }), err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { rs.Remove(2L); }), err::OutOfRange);
    rs.Remove(1L);
    EXPECT_EQ(rs.Count(), 0);
    EXPECT_EQ(rs.begin(), rs.end());

    std::string key = "REF";
    rs.Add("REF*EJ*2~", "REF", key);
    rs.Remove("ref");
    EXPECT_EQ(rs.Count(), 0);

    // a shared object added to an empty collection keeps its key
    colRecordStrings other;
    auto text = std::make_shared<clsRecordString>(clsRecordString{"", "DTP", "DTP*472~"});
    key = "DTP";
    other.AddWholeObject(text, key);
    EXPECT_EQ(other.Item("DTP"), text.get());
    EXPECT_EQ(other.pointerAt(1), text);
}

// A text kept in place answers as an added one, and becomes a shared object
// once one is asked for; it keeps its key, and a second text goes after it.
TEST(RecordStrings, TextKeptInPlace) {
    const struct {
        const char* key;
        bool keptUnderType;
    } cases[] = {{"SV1", true}, {"", false}, {"OTHER", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        colRecordStrings rs;
        EXPECT_EQ(rs.firstRecord(), "");
        std::string key = c.key;
        rs.keepText("SV1*HC:99213*40~", "SV1", key);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(rs.Count(), 1);
        EXPECT_EQ(rs.firstRecord(), "SV1*HC:99213*40~");
        const std::string_view readBefore = rs.firstRecord();  // stays readable once the text is handed out
        EXPECT_EQ(rs.Item("sv1") != nullptr, c.keptUnderType);
        EXPECT_EQ(rs.Item("OTHER") != nullptr, std::string(c.key) == "OTHER");
        EXPECT_EQ(rs.Item("SV"), nullptr);

        const auto shared = rs.pointerAt(1);
        EXPECT_EQ(shared->Record, "SV1*HC:99213*40~");
        EXPECT_EQ(readBefore, "SV1*HC:99213*40~");
        EXPECT_EQ(shared->RecordType, "SV1");
        EXPECT_EQ(&rs.Item(1L), shared.get());
        shared->Record = "SV1*HC:99214*40~";  // the object handed out is the one held
        EXPECT_EQ(rs.firstRecord(), "SV1*HC:99214*40~");

        key = c.key;
        rs.keepText("SV1*HC:1*1~", "SV1", key);
        EXPECT_EQ(key, std::string(c.key).empty() ? "" : std::string(c.key) + "!");
        EXPECT_EQ(rs.Count(), 2);
        EXPECT_EQ(rs.pointerAt(1), shared);
        std::string all;
        for (auto& t : rs) all += t.Record;
        EXPECT_EQ(all, "SV1*HC:99214*40~SV1*HC:1*1~");
    }

    // enumerating or removing a text kept in place needs no object handed out first
    colRecordStrings rs;
    std::string key = "DTP";
    rs.keepText("DTP*472*D8*20240101~", "DTP", key);
    EXPECT_EQ(rs.begin()->Record, "DTP*472*D8*20240101~");
    colRecordStrings other;
    key = "DTP";
    other.keepText("DTP*472~", "DTP", key);
    other.Remove("dtp");
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(other.firstRecord(), "");
    EXPECT_EQ(errorOf([&] { other.Remove(1L); }), err::OutOfRange);

    // a record type that is not the start of its text is kept with it all the same
    colRecordStrings apart;
    key = "LQ";
    apart.keepText("SV1*HC:1~", "LQ", key);
    EXPECT_EQ(apart.Count(), 1);
    EXPECT_EQ(apart.firstRecord(), "SV1*HC:1~");
    ASSERT_NE(apart.Item("lq"), nullptr);
    EXPECT_EQ(apart.Item("lq")->RecordType, "LQ");
    EXPECT_EQ(apart.Item("SV1"), nullptr);
    static_assert(sizeof(void*) != 8 || sizeof(colRecordStrings) == 24);
}

TEST(Findings, WordsOfTheCodes) {
    clsHIPAAError e;
    EXPECT_EQ(e.fncLevelDesc(), "Element");
    EXPECT_EQ(e.fncTypeDesc(), "CodeList");
    EXPECT_EQ(e.fncSeverityDesc(), "Critical");
    e.prcSET_Properties(-1, -1, 0, "ZZZ*1~", "Unable to identify this Segment ID Code as typed");
    EXPECT_EQ(e.fncLevelDesc(), "Unknown");
    EXPECT_EQ(e.fncTypeDesc(), "Unknown");
    e.ErrSeverity = 4;
    EXPECT_EQ(e.fncSeverityDesc(), "DataTypeHigh");
    e.ErrSeverity = 5;
    EXPECT_EQ(e.fncSeverityDesc(), "5");
    EXPECT_EQ(errorOf([&] { e.prcSET_Properties(1, 40000, 1, "", ""); }), err::Overflow);
}

TEST(SortedList, NumericAndTextOrder) {
    clsSortedList n;
    n.Add("10", "ten");
    n.Add("9", "nine");
    n.Add("100", "hundred");
    auto keys = n.Keys();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[1], "9");
    EXPECT_EQ(keys[2], "10");
    EXPECT_EQ(keys[3], "100");
    EXPECT_EQ(n.Items()[1], "nine");
    EXPECT_EQ(errorOf([&] { n.Add("abc", "x"); }), err::SortKeyInvalid);
    EXPECT_EQ(errorOf([&] { n.Exists("abc"); }), err::SortKeyInvalid);
    EXPECT_EQ(errorOf([&] { n.SortMode(1); }), err::SortModeFailure);

    clsSortedList t;
    t.SortMode(1);
    t.Add("10", "a");
    t.Add("9", "b");
    t.Add("abc", "c");
    EXPECT_EQ(t.Keys()[3], "abc");
    EXPECT_EQ(t.Keys()[1], "10");
    EXPECT_TRUE(t.Exists("ABC"));
    EXPECT_EQ(t.Item("missing"), "");
}

TEST(SortedList, TopRemoveAndEmpty) {
    clsSortedList l;
    std::string top = "x";
    EXPECT_FALSE(l.GetTop(top));
    EXPECT_EQ(top, "");
    l.RemoveTop();
    EXPECT_TRUE(l.Items().empty());
    l.Add("5", "five");
    l.Add("3", "three");
    l.Add("8", "eight");
    l.GetTop(top);
    EXPECT_EQ(top, "three");
    l.RemoveTop();
    EXPECT_EQ(l.Count(), 2);
    l.GetTop(top);
    EXPECT_EQ(top, "five");
    l.Remove("8");
    EXPECT_FALSE(l.Exists("8"));
    EXPECT_EQ(l.Items().size(), 2u);  // index 0 unused
    l.Remove("5");
    l.SortMode(1);  // empty again: accepted
    EXPECT_EQ(l.SortMode(), 1);

    clsSTRING_BUILDER sb;
    sb.Concat("abc");
    sb.Concat("de");
    EXPECT_EQ(sb.Length(), 5);
    EXPECT_EQ(sb.Text(), "abcde");
    sb.Reset();
    EXPECT_EQ(sb.Length(), 0);
}

TEST(Collection, ManyKeysStayFoundAfterTheIndexIsBuilt) {
    Collection<Item> c;
    for (int i = 1; i <= 40; ++i) c.Add(std::make_unique<Item>(Item{i}), "Key" + std::to_string(i));
    EXPECT_EQ(c.Item("KEY7").v, 7);
    EXPECT_EQ(c.Item("key40").v, 40);
    EXPECT_EQ(errorOf([&] { c.Add(std::make_unique<Item>(), "kEy12"); }), err::DuplicateKey);
    c.Remove("Key3");
    EXPECT_EQ(c.find("Key3"), nullptr);
    EXPECT_EQ(c.Item(3L).v, 4);
    c.Add(std::make_unique<Item>(Item{99}), "Key3");
    EXPECT_EQ(c.Item("key3").v, 99);
    EXPECT_EQ(c.Count(), 40);
}

TEST(Collection, KeysBesideItemsWithoutKeys) {
    // items without a key before, between and after keyed ones
    Collection<Item> c;
    c.Add(std::make_unique<Item>(Item{1}));
    c.Add(std::make_unique<Item>(Item{2}), "B");
    c.Add(std::make_unique<Item>(Item{3}));
    c.Add(std::make_unique<Item>(Item{4}), "d");
    c.Add(std::make_unique<Item>(Item{5}));
    const struct { const char* key; int v; } found[] = {{"b", 2}, {"B", 2}, {"D", 4}, {"a", 0}, {"c", 0}};
    for (auto& f : found) {
        SCOPED_TRACE(f.key);
        Item* p = c.find(f.key);
        EXPECT_EQ(p ? p->v : 0, f.v);
    }
    c.Remove(1L);  // a position without a key: the keys move with their items
    EXPECT_EQ(c.Item("b").v, 2);
    EXPECT_EQ(c.Item(1L).v, 2);
    c.Remove("B");
    EXPECT_EQ(c.find("b"), nullptr);
    EXPECT_EQ(c.Item("D").v, 4);
    EXPECT_EQ(c.Count(), 3);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.find("d"), nullptr);
    c.Add(std::make_unique<Item>(Item{7}), "D");  // a key of before the clear is free again
    EXPECT_EQ(c.Item("d").v, 7);
    // a collection that never had a key finds nothing and raises error 5
    Collection<Item> plain;
    plain.Add(std::make_unique<Item>(Item{1}));
    EXPECT_EQ(plain.find("x"), nullptr);
    EXPECT_EQ(errorOf([&] { plain.Item("x"); }), err::InvalidArgument);
}

TEST(Collection, AnItemTakenOutKeepsItsPlace) {
    Collection<Item> c;
    c.Add(std::make_unique<Item>(Item{1}));
    c.Add(std::make_unique<Item>(Item{2}), "TWO");
    c.Add(std::make_unique<Item>(Item{3}));
    std::unique_ptr<Item> out = c.takeOut(2);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->v, 2);
    EXPECT_EQ(c.Count(), 3);  // still counted where it stood
    EXPECT_EQ(errorOf([&] { c.Item(2); }), err::OutOfRange);
    EXPECT_FALSE(c.hasKey("TWO"));  // its key names nothing that is gone
    EXPECT_EQ(c.Item(3).v, 3);
    std::string seen;
    for (auto& it : c) seen += std::to_string(it.v);
    EXPECT_EQ(seen, "13");
    c.takeOut(1);
    c.takeOut(3);
    seen.clear();
    for (auto& it : c) seen += std::to_string(it.v);
    EXPECT_EQ(seen, "");  // nothing but empty places
    EXPECT_EQ(c.last(), nullptr);
    EXPECT_EQ(errorOf([&] { c.takeOut(4); }), err::OutOfRange);
}

// A collection is one word until its first item: empty, cleared or moved
// from, it iterates over nothing and takes items again; a move hands its
// items and keys over whole; and it lets its items go from the last.
TEST(Collection, EmptyMovedAndReleasedFromTheBack) {
    static_assert(sizeof(Collection<Item>) == sizeof(void*));
    auto seen = [](const Collection<Item>& c) {
        std::string s;
        for (auto& it : c) s += std::to_string(it.v);
        return s;
    };
    Collection<Item> c;
    EXPECT_EQ(seen(c), "");
    EXPECT_EQ(c.last(), nullptr);
    EXPECT_EQ(errorOf([&] { c.Remove(1); }), err::OutOfRange);
    for (int i = 1; i <= 5; ++i) c.Add(std::make_unique<Item>(Item{i}), i == 4 ? "four" : "");
    Collection<Item> moved(std::move(c));
    EXPECT_EQ(seen(moved), "12345");
    EXPECT_EQ(moved.Item("FOUR").v, 4);
    EXPECT_EQ(c.Count(), 0);  // NOLINT(bugprone-use-after-move): the moved-from collection is empty
    c.Add(std::make_unique<Item>(Item{9}), "four");  // and its own again
    EXPECT_EQ(seen(c), "9");
    Collection<Item> assigned;
    assigned.Add(std::make_unique<Item>(Item{7}));
    assigned = std::move(moved);  // what it held goes
    EXPECT_EQ(seen(assigned), "12345");
    EXPECT_EQ(assigned.Item("four").v, 4);
    assigned.Remove(5);
    assigned.Remove(1);
    EXPECT_EQ(seen(assigned), "234");
    EXPECT_EQ(assigned.last()->v, 4);
    assigned.Clear();
    EXPECT_EQ(seen(assigned), "");
    assigned.Add(std::make_unique<Item>(Item{6}));
    EXPECT_EQ(seen(assigned), "6");

    struct Noted {
        std::string* order;
        char name;
        ~Noted() { *order += name; }
    };
    std::string order;
    {
        Collection<Noted> n;
        for (char name : std::string("abc")) n.Add(std::make_unique<Noted>(&order, name));
        n.Remove(2);
        EXPECT_EQ(order, "b");
    }
    EXPECT_EQ(order, "bca");
}
