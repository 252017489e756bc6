/*
 * Checks that a segment standing before its predecessor in the same loop is reported as out of
 * order. The ST starts a PositionState with its transaction set; later calls look up their
 * position in that set's table, compare it with the one held for the same loop and then replace
 * it. Loop-start segments skip the comparison but still become the reference. The first group
 * calls the check directly, where bad input raises an error. The second goes through
 * checkSegmentOrder, which files findings into the segment's collection and passes over what
 * cannot be looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "reader/parse_context.h"
#include "validation/position_check.h"

namespace velmora {
namespace {

struct Call {
    const char* loop;
    const char* seg;
};

// Starts a transaction set as its ST does, then checks each call in turn and
// answers, per call, the source of its finding or "" for none.
std::vector<std::string> run(PositionState& state, const char* set, std::vector<Call> calls) {
    // The ST call resets the state, so one PositionState can serve several runs in a test without
    // carrying anything over.
    std::vector<std::string> out;
    EXPECT_EQ(fncPosError(state, "H_TS", "ST", set, true), nullptr);
    for (const auto& c : calls) {
        // The set is left empty because the state still holds it from the ST.
        auto f = fncPosError(state, c.loop, c.seg, "", false);
        out.push_back(f ? f->ErrSource : "");
    }
    return out;
}

using V = std::vector<std::string>;

// Hands back the error that f raised so its fields can be compared. When f raises nothing, the
// answer is an error numbered 0 whose text says so, and the caller's comparison fails instead of
// the test breaking off.
template <class F>
VelmoraError raised(F f) {
    try {
        f();
    } catch (const VelmoraError& e) {
        return e;
    }
    return VelmoraError(0, "", "no error raised");
}

// In this loop REF stands at 40 and DTP at 120, so a REF is in order before the DTP and reported
// after it.
TEST(PosError, OutOfOrderUnderOneLoop) {
    PositionState s;
    EXPECT_EQ(run(s, "270", {{"2100C", "NM1"}, {"2100C", "REF"}, {"2100C", "DTP"}, {"2100C", "REF"}}),
              (V{"", "", "", "REF"}));
    s = {};
    fncPosError(s, "H_TS", "ST", "270", true);
    fncPosError(s, "2100C", "DTP", "", false);
    auto f = fncPosError(s, "2100C", "REF", "", false);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ErrDescription, "Segment Out Of Order");
    EXPECT_EQ(f->ErrSource, "REF");
    EXPECT_EQ(f->ErrLevel, level::Loop);
    EXPECT_EQ(f->ErrType, etype::Syntax);
    EXPECT_EQ(f->ErrSeverity, severity::DataTypeHigh);
    // the finding still moves the reference on
    EXPECT_EQ(s.loopID, "2100C");
    // The next segment is therefore measured against 40, not 120, and a single misplaced segment
    // does not make its followers look misplaced.
    EXPECT_EQ(s.position, "40");
}

// Only a lower position is reported; an equal one is not, so a segment may repeat.
TEST(PosError, EqualAndRepeatedPositionsAreInOrder) {
    PositionState s;
    EXPECT_EQ(run(s, "270", {{"2100C", "REF"}, {"2100C", "REF"}}), (V{"", ""}));
    EXPECT_EQ(run(s, "271", {{"2110C", "LS"}, {"2110C", "LE"}, {"2110C", "LE"}}), (V{"", "", ""}));
}

// Positions are held as text, and comparing them as text would go wrong both ways: "100" sorts
// before "90", which would report the DMG, and "7" sorts after "10", which would miss the TS2.
TEST(PosError, PositionsCompareAsNumbers) {
    PositionState s;
    EXPECT_EQ(run(s, "270", {{"2100C", "PRV"}, {"2100C", "DMG"}}), (V{"", ""}));  // 90 then 100
    EXPECT_EQ(run(s, "835", {{"2000", "CLP"}, {"2000", "TS2"}}), (V{"", "TS2"}));  // 10 then 7
}

// NM1 opens the loop again, so it may follow a DTP. The REF is then compared with the NM1 rather
// than the DTP and passes; with an N3 in between it is compared with the N3 and reported.
TEST(PosError, LoopStartIsExemptAndBecomesTheReference) {
    PositionState s;
    EXPECT_EQ(run(s, "270", {{"2100C", "DTP"}, {"2100C", "NM1"}, {"2100C", "REF"}}), (V{"", "", ""}));
    EXPECT_EQ(run(s, "270", {{"2100C", "DTP"}, {"2100C", "NM1"}, {"2100C", "N3"}, {"2100C", "REF"}}),
              (V{"", "", "", "REF"}));
}

// Loop IDs must be equal in full. "2010" is not "2010AB", so the last N3 is not compared with the
// REF before it, though under one loop it would be out of order.
TEST(PosError, DifferentLoopsAreNeverCompared) {
    PositionState s;
    EXPECT_EQ(run(s, "270", {{"2100A", "DTP"}, {"2100B", "REF"}}), (V{"", ""}));
    EXPECT_EQ(run(s, "837", {{"2010AA", "PER"}, {"2010AB", "N3"}, {"2010AB", "REF"}, {"2010", "N3"}}),
              (V{"", "", "", ""}));
}

TEST(PosError, CoverageLoopTakesRefBeforeIdc) {
    PositionState s;
    EXPECT_EQ(run(s, "834", {{"2300", "HD"}, {"2300", "DTP"}, {"2300", "AMT"}, {"2300", "REF"}, {"2300", "IDC"},
                             {"2300", "IDC"}}),
              (V{"", "", "", "", "", ""}));
    // The reverse order is reported, which shows that the run above passes because of the
    // positions and not because the loop goes unchecked.
    EXPECT_EQ(run(s, "834", {{"2300", "IDC"}, {"2300", "REF"}}), (V{"", "REF"}));
}

TEST(PosError, DrugLoopsRepeatWithinAServiceLine) {
    PositionState s;
    EXPECT_TRUE(fncIsLoopStartSegment("837", "LIN"));
    // The second LIN comes after a REF of the same loop. Being exempt, it moves the reference
    // back, and the CTP and REF after it are in order again.
    EXPECT_EQ(run(s, "837", {{"2400", "LX"}, {"2400", "SV1"}, {"2400", "DTP"}, {"2410", "LIN"}, {"2410", "CTP"},
                             {"2410", "REF"}, {"2410", "LIN"}, {"2410", "CTP"}, {"2410", "REF"}}),
              (V(9, "")));
    // the same sequence in a set that does not exempt LIN would be reported
    PositionState t;
    // Sets the memory by hand, with no LIN in between: CTP stands below 496 and is reported.
    t.tranSet = "837";
    t.loopID = "2410";
    t.position = "496";
    EXPECT_EQ(fncPosError(t, "2410", "CTP", "", false)->ErrSource, "CTP");
}

TEST(PosError, ResetByTransactionSetHeader) {
    PositionState s;
    // Leaves the memory at the end of H_TS, so a BHT compared with it would be out of order.
    run(s, "270", {{"H_TS", "BHT"}, {"H_TS", "SE"}});
    EXPECT_EQ(s.position, "210");
    // the ST never gives a finding, and starts the new set with itself
    EXPECT_EQ(fncPosError(s, "H_TS", "ST", "271", true), nullptr);
    EXPECT_EQ(s.tranSet, "271");
    EXPECT_EQ(s.loopID, "H_TS");
    EXPECT_EQ(s.position, "10");
    // Compared with the new ST's 10, not the old set's 210.
    EXPECT_EQ(fncPosError(s, "H_TS", "BHT", "", false), nullptr);
}

// A DTP after a REF is out of order within one service line, yet belongs to the next line once its
// LX has come.
TEST(PosError, ResetByServiceLine) {
    PositionState s;
    EXPECT_EQ(run(s, "837", {{"2400", "LX"}, {"2400", "SV1"}, {"2400", "REF"}, {"2400", "DTP"}}),
              (V{"", "", "", "DTP"}));
    // the next line's LX starts afresh under the set's code
    EXPECT_EQ(fncPosError(s, "2400", "LX", "837", true), nullptr);
    EXPECT_EQ(s.tranSet, "837");
    EXPECT_EQ(s.loopID, "2400");
    EXPECT_EQ(s.position, "365");
    EXPECT_EQ(fncPosError(s, "2400", "SV1", "", false), nullptr);
    EXPECT_EQ(fncPosError(s, "2400", "DTP", "", false), nullptr);
}

TEST(PosError, MissingParameters) {
    PositionState s;
    // No set is held at this point either, yet the missing parameter is what gets raised, so loop
    // and segment are tested before the set.
    for (auto [loop, seg] : {std::pair{"", "REF"}, std::pair{"2100C", ""}, std::pair{"", ""}}) {
        auto e = raised([&] { fncPosError(s, loop, seg, "", false); });
        EXPECT_EQ(e.number(), err::PositionParameter);
        EXPECT_EQ(e.source(), "fncPosError");
        EXPECT_EQ(e.description(), "Missing parameter for comparing positions");
    }
    auto e = raised([&] { fncPosError(s, "H_TS", "ST", "", false); });
    EXPECT_EQ(e.number(), err::TransactionSetMissing);
    EXPECT_EQ(e.source(), "fncPosError");
    EXPECT_EQ(e.description(), "Transaction Set Missing");

    // a reset without a set forgets the one held
    run(s, "270", {{"2100C", "REF"}});
    // The memory is cleared before the missing set is noticed, so it stays empty even though the
    // call raises.
    EXPECT_EQ(raised([&] { fncPosError(s, "H_TS", "ST", "", true); }).number(), err::TransactionSetMissing);
    EXPECT_TRUE(s.tranSet.empty() && s.loopID.empty() && s.position.empty());
}

TEST(PosError, UnknownSetAndTableMisses) {
    PositionState s;
    run(s, "270", {{"2100C", "REF"}});
    // The new set is stored before the lookup fails. The error names the lookup as its source, not
    // the check.
    auto e = raised([&] { fncPosError(s, "H_TS", "ST", "810", true); });
    EXPECT_EQ(e.number(), err::PositionLookup);
    EXPECT_EQ(e.source(), "fncGET_PosNbr");
    EXPECT_EQ(e.description(), "810 TranSet not found in the list.");
    // the reset and the new set stay
    EXPECT_EQ(s.tranSet, "810");
    EXPECT_TRUE(s.loopID.empty() && s.position.empty());

    // a miss leaves the previous loop and position as they were
    run(s, "270", {{"2100C", "REF"}});
    // Loop and position are written only after a successful lookup, so the REF's 40 is still there
    // after both misses.
    EXPECT_EQ(raised([&] { fncPosError(s, "2100C", "XYZ", "", false); }).number(), err::PositionLookup);
    EXPECT_EQ(raised([&] { fncPosError(s, "L_ISA", "TA1", "", false); }).number(), err::PositionLookup);
    EXPECT_EQ(s.loopID, "2100C");
    EXPECT_EQ(s.position, "40");
}

// Exemption depends on the set: HL opens loops in 278 but not in 835, and even ISA, GS and ST are
// exempt only under a set the check knows. Segment IDs match by case.
TEST(PosError, ExemptSegments) {
    for (const char* env : {"ISA", "GS", "ST"}) {
        EXPECT_TRUE(fncIsEnvelopeSegment(env));
        EXPECT_TRUE(fncIsLoopStartSegment("997", env));
        EXPECT_FALSE(fncIsLoopStartSegment("810", env));
    }
    for (const char* other : {"GE", "IEA", "SE", "TA1", "st"}) EXPECT_FALSE(fncIsEnvelopeSegment(other));
    struct { const char* set; const char* seg; bool exempt; } cases[] = {
        {"270", "EQ", true},  {"270", "REF", false}, {"271", "LS", true},  {"271", "LE", false},
        {"276", "SVC", true}, {"277", "TRN", true},  {"278", "HL", true},  {"278", "UM", false},
        {"820", "ADX", true}, {"820", "N1", true},   {"834", "COB", true}, {"834", "IDC", false},
        {"835", "CLP", true}, {"835", "HL", false},  {"837", "CR7", true}, {"837", "LIN", true},
        {"837", "SV1", false}, {"997", "AK3", true}, {"997", "AK4", false}, {"270", "hl", false},
        {"", "HL", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fncIsLoopStartSegment(c.set, c.seg), c.exempt) << c.set << " " << c.seg;
}

// --- the check as the segment classes run it ----------------------------------

TEST(SegmentOrderOnTheParseRoad, FindingsGoIntoTheSegmentErrors) {
    // The context carries the position memory from call to call; the return value tells whether a
    // finding was added to the errors.
    ParseContext ctx;
    colHIPAAErrors errors;
    EXPECT_FALSE(checkSegmentOrder(ctx, "H_TS", "ST", "270", true, errors));
    EXPECT_FALSE(checkSegmentOrder(ctx, "2100C", "DTP", "", false, errors));
    EXPECT_TRUE(checkSegmentOrder(ctx, "2100C", "REF", "", false, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1).ErrSource, "REF");
    EXPECT_EQ(errors.Item(1).ErrDescription, "Segment Out Of Order");
    EXPECT_EQ(ctx.position.position, "40");
}

TEST(SegmentOrderOnTheParseRoad, InterchangeAcknowledgmentIsExempt) {
    ParseContext ctx;
    colHIPAAErrors errors;
    // first in a run: no transaction set known yet
    EXPECT_NO_THROW(EXPECT_FALSE(checkSegmentOrder(ctx, "L_ISA", "TA1", "", false, errors)));
    EXPECT_TRUE(ctx.position.tranSet.empty() && ctx.position.loopID.empty() && ctx.position.position.empty());
    // after a set
    checkSegmentOrder(ctx, "H_TS", "ST", "837", true, errors);
    checkSegmentOrder(ctx, "2400", "REF", "", false, errors);
    // A copy, so that the comparison below is with the state before the TA1.
    const PositionState before = ctx.position;
    EXPECT_NO_THROW(EXPECT_FALSE(checkSegmentOrder(ctx, "L_ISA", "TA1", "", false, errors)));
    EXPECT_EQ(ctx.position.tranSet, before.tranSet);
    EXPECT_EQ(ctx.position.loopID, before.loopID);
    EXPECT_EQ(ctx.position.position, before.position);
    EXPECT_EQ(errors.Count(), 0);
}

// Called directly, the check would raise on these inputs, and a failed ST would leave "810" or
// nothing as the set. Through checkSegmentOrder the parse goes on and the state comes out as it
// went in.
TEST(SegmentOrderOnTheParseRoad, UnknownEmptySetsAndMissesNeitherAbortNorChangeTheMemory) {
    ParseContext ctx;
    colHIPAAErrors errors;
    checkSegmentOrder(ctx, "H_TS", "ST", "270", true, errors);
    checkSegmentOrder(ctx, "2100C", "DTP", "", false, errors);
    struct { const char* loop; const char* seg; const char* set; bool reset; } calls[] = {
        {"H_TS", "ST", "810", true},   // a set without a table
        {"H_TS", "ST", "", true},      // an empty ST01
        {"2100C", "XYZ", "", false},   // a segment the loop does not list
        {"9999", "REF", "", false},    // a loop the set does not have
        {"", "REF", "", false},        // no loop ID
        {"2100C", "", "", false},      // no segment ID
    };
    // The calls share one context, so a change made by one row would also show in the rows after
    // it.
    for (const auto& c : calls) {
        EXPECT_NO_THROW(EXPECT_FALSE(checkSegmentOrder(ctx, c.loop, c.seg, c.set, c.reset, errors)))
            << c.seg << " " << c.set;
        EXPECT_EQ(ctx.position.tranSet, "270");
        EXPECT_EQ(ctx.position.loopID, "2100C");
        EXPECT_EQ(ctx.position.position, "120");
    }
    EXPECT_EQ(errors.Count(), 0);
    // and the check goes on where it was
    EXPECT_TRUE(checkSegmentOrder(ctx, "2100C", "REF", "", false, errors));

    // with nothing known at all, a segment before any ST is passed over too
    ParseContext fresh;
    EXPECT_NO_THROW(EXPECT_FALSE(checkSegmentOrder(fresh, "2000A", "HL", "", false, errors)));
}

// The two parses are interleaved on purpose. With shared memory, b's ST would wipe out a's DTP and
// b's REF would leave 40 behind, so a's REF would pass as equal instead of being reported.
TEST(SegmentOrderOnTheParseRoad, EachParseHasItsOwnMemory) {
    ParseContext a, b;
    colHIPAAErrors errors;
    checkSegmentOrder(a, "H_TS", "ST", "270", true, errors);
    checkSegmentOrder(a, "2100C", "DTP", "", false, errors);
    checkSegmentOrder(b, "H_TS", "ST", "270", true, errors);
    EXPECT_FALSE(checkSegmentOrder(b, "2100C", "REF", "", false, errors));
    EXPECT_TRUE(checkSegmentOrder(a, "2100C", "REF", "", false, errors));
}

}  // namespace
}  // namespace velmora
