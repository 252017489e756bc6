#include <gtest/gtest.h>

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
