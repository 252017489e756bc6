// The loop keys segments are handed: each segment reads back the keys it
// was given, however many other keys came after it, and the copies the
// thread keeps of recent keys, texts of any length, never read as lost to
// a leak checker once the segments are gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "segments/entity/segN3.h"

// the leak checker's, where the build links one
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

using namespace velmora;

namespace {

// Keys of every slot, each text long enough to be kept on the heap.
LoopKeyViews keysOf(const std::vector<std::string>& t) { return {t[0], t[1], t[2], t[3], t[4], t[5]}; }

std::vector<std::string> longKeys(int n) {
    const std::string tag = std::to_string(n);
    return {"837-TRANSACTION-" + tag, "22-SUBSCRIBER-LEVEL-" + tag, "004010X098A1-GUIDE-" + tag,
            "CLM*A" + tag + "*100***11:B:1*Y*A*Y*Y~", "SBR*P*18*GROUP" + tag + "******CI~",
            "NM1*IL*1*DOE*JOHN****MI*W" + tag + "~"};
}

void expectKeys(const Segment& s, const std::vector<std::string>& t) {
    const LoopKeys& k = s.keys();
    EXPECT_EQ(k.tranSetIDCode, t[0]);
    EXPECT_EQ(k.hierarchLevelCode, t[1]);
    EXPECT_EQ(k.transmissionTypeCode, t[2]);
    EXPECT_EQ(k.loopRecord1, t[3]);
    EXPECT_EQ(k.loopRecord2, t[4]);
    EXPECT_EQ(k.loopRecord3, t[5]);
}

}  // namespace

TEST(LoopKeys, EachSegmentKeepsItsKeysPastTheRecentOnes) {
    // more distinct keys than the thread keeps, handed out in turns, with
    // short and empty texts among the long ones
    std::vector<std::vector<std::string>> given;
    for (int n = 0; n < 9; ++n) given.push_back(longKeys(n));
    given.push_back({"270", "", "", "EQ*30~", "", ""});
    given.push_back({"", "", "", "", "", ""});
    std::vector<std::unique_ptr<segN3>> made;
    for (int round = 0; round < 3; ++round)
        for (const auto& t : given) {
            made.push_back(std::make_unique<segN3>());
            made.back()->setLoopKeys(keysOf(t));
        }
    // the earliest freed first: the others' keys must not go with them
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        expectKeys(*made[i], given[i % given.size()]);
        if (i % 2 == 0) made[i].reset();
    }
    for (size_t i = 1; i < made.size(); i += 2) expectKeys(*made[i], given[i % given.size()]);
}

TEST(LoopKeys, RecentKeysKeptOnTheThreadAreNoLeak) {
    if (!__lsan_do_recoverable_leak_check) GTEST_SKIP() << "needs a build with the leak checker";
    {
        // the last keys handed out stay in the thread's cache after the
        // segments are gone; every slot holds a text of its own on the heap
        std::vector<std::unique_ptr<segN3>> made;
        for (int n = 0; n < 6; ++n) {
            made.push_back(std::make_unique<segN3>());
            made.back()->setLoopKeys(keysOf(longKeys(100 + n)));
        }
    }
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
