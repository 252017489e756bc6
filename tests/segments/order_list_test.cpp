// The small parts of a segment's base: the order array's list keeps every
// item through each growth of its room (4, 8, 16...) and after items are
// dropped, and loop keys shared by segments stay whole until the last
// holder, on whatever thread, lets go of them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "segments/segment.h"

using namespace velmora;

namespace {

OrderItem item(uint32_t i) {
    OrderItem it;
    it.index = i;
    return it;
}

void expectIndexes(const OrderList& list, const std::vector<uint32_t>& want) {
    ASSERT_EQ(list.size(), want.size());
    EXPECT_EQ(list.empty(), want.empty());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(list[i].index, want[i]) << "at " << i;
    if (!want.empty()) EXPECT_EQ(list.back().index, want.back());
}

}  // namespace

TEST(OrderList, KeepsItsItemsThroughEveryGrowthAndDrop) {
    for (uint32_t count : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 100u}) {
        SCOPED_TRACE(count);
        OrderList list;
        std::vector<uint32_t> want;
        for (uint32_t i = 0; i < count; ++i) {
            list.push_back(item(i));
            want.push_back(i);
            expectIndexes(list, want);
        }
        // drop the odd ones, then grow again past the room it had
        list.eraseIf([](const OrderItem& it) { return it.index % 2 == 1; });
        std::erase_if(want, [](uint32_t i) { return i % 2 == 1; });
        expectIndexes(list, want);
        for (uint32_t i = 1000; i < 1000 + count; ++i) {
            list.push_back(item(i));
            want.push_back(i);
        }
        expectIndexes(list, want);
        const std::span<const OrderItem> seen = list;
        EXPECT_EQ(seen.size(), want.size());
        list.clear();
        expectIndexes(list, {});
        list.push_back(item(7));
        expectIndexes(list, {7});
    }
}

TEST(SharedLoopKeys, StayWholeUntilTheLastHolderOnAnyThread) {
    const std::string record(40, 'C');  // longer than a value holds in place
    SharedLoopKeys first(LoopKeys{"835", "", "XX", "", record, ""});
    std::vector<SharedLoopKeys> copies(64, first);
    first.reset();
    EXPECT_FALSE(first);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&copies, t] {
            for (size_t i = static_cast<size_t>(t); i < copies.size(); i += 4) {
                SharedLoopKeys again = copies[i];
                copies[i].reset();
                copies[i] = again;  // back again, the count a copy more and less
            }
        });
    for (std::thread& t : threads) t.join();
    for (const SharedLoopKeys& k : copies) {
        ASSERT_TRUE(k);
        EXPECT_EQ((*k).loopRecord2, record);
        EXPECT_EQ((*k).tranSetIDCode, "835");
    }
    copies.resize(1);
    EXPECT_EQ((*copies[0]).transmissionTypeCode, "XX");
}
