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

// The lists of IDs a loop takes are words apart: an ID is listed only as a
// whole word, wherever it stands among them.
TEST(LoopSetup, AnIdIsListedAsAWholeWord) {
    struct { const char* list; const char* id; bool listed; } cases[] = {
        {"NM1 N3 N4", "NM1", true}, {"NM1 N3 N4", "N3", true},  {"NM1 N3 N4", "N4", true},
        {"NM1 N3 N4", "N", false},  {"NM1 N3 N4", "NM", false}, {"NM1 N3 N4", "N33", false},
        {"NM1 N3 N4", "3", false},  {"NM1 N3 N4", "", false},
        {"N3", "N3", true},          {"", "N3", false},          {"REF N3", "EF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(idListed(c.list, c.id), c.listed) << c.list << " / " << c.id;
}
