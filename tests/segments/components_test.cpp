#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "segments/components.h"

using namespace velmora;

// Positions stored in any order read back in position order; storing an
// empty text clears a position but never shortens the list.
TEST(ComponentList, StoresOverwritesAndClearsInAnyOrder) {
    ComponentList l;
    EXPECT_EQ(l.joined(':'), "");
    l.set(5, "E");
    l.set(2, "B");
    l.set(3, "C");
    EXPECT_EQ(l.Count(), 5);
    EXPECT_EQ(l.joined(':'), ":B:C::E");
    l.set(2, "");
    l.set(3, "C2");
    l.set(4, "");  // never stored: nothing to clear
    EXPECT_EQ(l.get(2), "");
    EXPECT_EQ(l.get(3), "C2");
    EXPECT_EQ(l.get(6), "");
    EXPECT_EQ(l.joined(':'), "::C2::E");
    l.set(5, "");
    EXPECT_EQ(l.Count(), 5);
    EXPECT_EQ(l.joined(':'), "::C2");
    l.set(1, "A");
    EXPECT_EQ(l.joined('^'), "A^^C2");
}

TEST(ComponentList, LoadsOneElementOfASegment) {
    RecordView v;
    v.split("SV1*HC:99213::25*40*UN*1**1:2~", Delimiters{'*', ':', '~'});
    ComponentList first, sixth, second, absent;
    first.load(v, 1);
    sixth.load(v, 6);
    second.load(v, 2);
    absent.load(v, 9);
    EXPECT_EQ(first.Count(), 4);
    EXPECT_EQ(first.joined(':'), "HC:99213::25");
    EXPECT_EQ(sixth.joined(':'), "1:2");
    EXPECT_EQ(second.Count(), 1);  // not a composite: kept whole
    EXPECT_EQ(second.get(1), "40");
    EXPECT_EQ(absent.Count(), 0);
}

// Components past those a composite defines are kept as the text they stand
// in: read back one by one, counted, written back whole, and taken apart
// again where one of them changes.
TEST(ComponentList, KeepsComponentsPastTheDefinedOnesAsTheirText) {
    RecordView v;
    v.split("SV1*HC:99213:25::X:::Y:::*40~", Delimiters{'*', ':', '~'});
    ComponentList l;
    l.load(v, 1, 3);
    EXPECT_EQ(l.Count(), 8);
    EXPECT_EQ(l.joined(':'), "HC:99213:25::X:::Y");
    EXPECT_EQ(l.joined('^'), "HC^99213^25^^X^^^Y");
    EXPECT_EQ(l.get(3), "25");
    EXPECT_EQ(l.get(4), "");
    EXPECT_EQ(l.get(5), "X");
    EXPECT_EQ(l.get(8), "Y");
    EXPECT_EQ(l.get(9), "");
    std::vector<std::pair<long, std::string>> held;
    l.forEach(LONG_MAX, [&](long n, std::string_view value) { held.emplace_back(n, value); });
    EXPECT_EQ(held, (std::vector<std::pair<long, std::string>>{{1, "HC"}, {2, "99213"}, {3, "25"}, {5, "X"}, {8, "Y"}}));
    held.clear();
    l.forEach(5, [&](long n, std::string_view value) { held.emplace_back(n, value); });
    EXPECT_EQ(held.size(), 4u);

    // a change before the tail leaves it as it is; one in it takes it apart
    l.set(4, "M");
    EXPECT_EQ(l.joined(':'), "HC:99213:25:M:X:::Y");
    l.set(7, "Z");
    l.set(8, "");
    EXPECT_EQ(l.Count(), 8);
    EXPECT_EQ(l.get(5), "X");
    EXPECT_EQ(l.joined(':'), "HC:99213:25:M:X::Z");

    // separators only past the defined ones: nothing kept there
    v.split("SV1*HC:99213::::*40~", Delimiters{'*', ':', '~'});
    ComponentList bare;
    bare.load(v, 1, 1);
    EXPECT_EQ(bare.Count(), 2);
    EXPECT_EQ(bare.joined(':'), "HC:99213");
}
