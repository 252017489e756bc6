#include <gtest/gtest.h>

#include "segments/common/segDTP.h"

using namespace velmora;

// A setup kept for several children gives each the same loop ID and keys; one
// made for a single child hands them over, and the child reads the same.
TEST(LoopSetup, KeptSetupsCopyAndTemporariesHandOver) {
    const std::string claim = "CLM*A37YH556*500***11:B:1*Y*A*Y*I~";
    WithLoopKeys keys{"2400", "837", "22", "CH", claim};
    segDTP first, second, third;
    keys(first);
    keys(second);
    WithLoopKeys{"2400", "837", "22", "CH", claim}(third);
    for (const segDTP* s : {&first, &second, &third}) {
        EXPECT_EQ(s->LoopID, "2400");
        EXPECT_EQ(s->lkeyTranSetIDCode(), "837");
        EXPECT_EQ(s->lkeyHierarchLevelCode(), "22");
        EXPECT_EQ(s->lkeyTransmissionTypeCode(), "CH");
        EXPECT_EQ(s->lkeyLoopRecord1(), claim);
        EXPECT_EQ(s->lkeyLoopRecord2(), "");
    }
    EXPECT_EQ(keys.loopRecord1, claim);  // still whole after two children

    WithLoopID id{"2300"};
    id(first);
    WithLoopID{"2310B"}(second);
    EXPECT_EQ(first.LoopID, "2300");
    EXPECT_EQ(second.LoopID, "2310B");
    EXPECT_EQ(id.loopId, "2300");
}
