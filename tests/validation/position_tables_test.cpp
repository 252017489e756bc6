/*
 * Pins the numbers that place a segment within a transaction set, looked up by set, loop ID and
 * segment ID, and the error raised when one of the three is not found. The first tests take the
 * tables themselves as the source: they count rows and loops, then send each row back through the
 * lookup. Later tests use hand-picked loops, including IDs longer than the table's key, and
 * compare error texts exactly. The last two cover the calls that answer -1 instead of raising and
 * the order of segments within a loop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/errors.h"
#include "validation/position_tables.h"

namespace velmora {
namespace {

// Runs a lookup that must fail and answers the error.
template <class F>
VelmoraError lookupError(F f) {
    // The value f returns is dropped, since what counts is the throw. If nothing is thrown, the
    // caller gets an error whose text matches none expected here, so its comparisons fail instead
    // of passing unnoticed.
    try {
        f();
    } catch (const VelmoraError& e) {
        return e;
    }
    return VelmoraError(0, "", "no error raised");
}

TEST(PositionTables, CountsPerSet) {
    // keys counts the distinct loops of a set and entries its rows, so a row added to a table
    // changes entries, and changes keys too if its loop is new.
    struct { const char* set; size_t keys, entries; } expected[] = {
        {"270", 4, 25},  {"271", 7, 51}, {"276", 6, 29},   {"277", 8, 42},  {"278", 3, 35},
        {"820", 9, 27},  {"834", 18, 119}, {"835", 6, 40}, {"837", 14, 126}, {"997", 4, 11},
    };
    size_t keys = 0, entries = 0;
    ASSERT_EQ(positionTranSets().size(), std::size(expected));
    for (const auto& x : expected) {
        auto table = positionTable(x.set);
        std::set<std::string_view> loopKeys;
        // The set folds the rows of one loop into a single key: the 25 rows of the 270 leave 4.
        for (const auto& e : table) loopKeys.insert(e.loopKey);
        EXPECT_EQ(loopKeys.size(), x.keys) << x.set;
        EXPECT_EQ(table.size(), x.entries) << x.set;
        keys += loopKeys.size();
        entries += table.size();
    }
    // The totals are the sums of the two columns above, so a change to one set's counts has to be
    // carried over here as well.
    EXPECT_EQ(keys, 79u);
    EXPECT_EQ(entries, 505u);
    // A set without a table gives an empty range, not an error.
    EXPECT_TRUE(positionTable("810").empty());
}

TEST(PositionTables, EveryRowIsFoundUnderItsLoop) {
    for (std::string_view set : positionTranSets()) {
        for (const auto& e : positionTable(set)) {
            // Looking up by the row's own key also means that two rows for the same segment in one
            // loop must carry the same position, or one of them fails here.
            EXPECT_EQ(fncGET_PosNbr(set, e.loopKey, e.segmentID), e.position)
                << set << " " << e.loopKey << " " << e.segmentID;
            EXPECT_GT(e.position, 0);
            EXPECT_LT(e.position, 700);
        }
    }
}

// Loop IDs are given here as callers write them, often longer than the key: 2010AA in the 837 is
// kept under 2010. In the 270 even H_TSX is found, while the 997 refuses it because it compares
// the whole ID.
TEST(PositionTables, LookupsPerSet) {
    struct { const char* set; const char* loop; const char* seg; int16_t pos; } cases[] = {
        {"270", "2100C", "DTP", 120}, {"270", "2110C", "EQ", 130},  {"270", "2100B", "EQ", 130},
        {"271", "2110C", "LE", 330},  {"271", "2110C", "LS", 330},  {"271", "2120C", "PRV", 390},
        {"276", "H_TS", "NM1", 40},   {"276", "2200D", "SVC", 130}, {"276", "2210D", "DTP", 150},
        {"277", "2225D", "N4", 260},  {"277", "2220D", "PWK", 220}, {"277", "1000A", "PER", 90},
        {"278", "2000E", "CR7", 152}, {"278", "2010EA", "DTP", 270}, {"278", "H_TS", "SE", 280},
        {"820", "2315", "SLN", 204},  {"820", "S_TS", "SE", 10},    {"820", "1000B", "PER", 120},
        {"834", "2300", "IDC", 300},  {"834", "2300", "REF", 290},  {"834", "2650", "DTP", 687},
        {"835", "2000", "LX", 3},     {"835", "2110", "LQ", 130},   {"835", "S_TS", "PLB", 10},
        {"837", "2400", "LX", 365},   {"837", "2330B", "LX", 365},  {"837", "2300", "CR7", 242},
        {"837", "2010AA", "N3", 25},  {"837", "2010BB", "N3", 25},  {"837", "2440", "FRM", 552},
        {"997", "AK2/AK3", "AK4", 50}, {"997", "H_TS", "SE", 80},  {"997", "S_TS", "SE", 80},
        {"270", "H_TSX", "ST", 10},   {"270", "H_TS", "SE", 210},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fncGET_PosNbr(c.set, c.loop, c.seg), c.pos) << c.set << " " << c.loop << " " << c.seg;
    // The functions for a single set take no set name and must agree with the general lookup: 834,
    // 2300, IDC gives 300 both here and in the list above.
    EXPECT_EQ(fncGET_PosNbr_834("2300", "IDC"), 300);
    EXPECT_EQ(fncGET_PosNbr_837("2410", "LIN"), 494);
    EXPECT_EQ(fncGET_PosNbr_997("AK2", "AK5"), 60);
}

// The set name has to match in full, so neither 2700 nor 27 is taken for 270. The error names the
// general function as its source, because no set's own lookup was reached.
TEST(PositionTables, TranSetMiss) {
    for (const char* set : {"810", "", "2700", "27"}) {
        auto e = lookupError([&] { fncGET_PosNbr(set, "H_TS", "ST"); });
        EXPECT_EQ(e.number(), err::PositionLookup);
        EXPECT_EQ(e.source(), "fncGET_PosNbr");
        EXPECT_EQ(e.description(), std::string(set) + " TranSet not found in the list.");
    }
}

TEST(PositionTables, LoopMissTexts) {
    // The 278, 835 and 837 put a blank between the loop ID and the text.
    struct { const char* set; const char* text; } cases[] = {
        {"270", "9999LoopID not found in the list."},  {"271", "9999LoopID not found in the list."},
        {"276", "9999LoopID not found in the list."},  {"277", "9999LoopID not found in the list."},
        {"278", "9999 LoopID not found in the list."}, {"820", "9999LoopID not found in the list."},
        {"834", "9999LoopID not found in the list."},  {"835", "9999 LoopID not found in the list."},
        {"837", "9999 LoopID not found in the list."}, {"997", "9999LoopID not found in the list."},
    };
    for (const auto& c : cases) {
        // The set is known here, so the error comes from that set's own function, and the source
        // carries its name.
        auto e = lookupError([&] { fncGET_PosNbr(c.set, "9999", "REF"); });
        EXPECT_EQ(e.number(), err::PositionLookup);
        EXPECT_EQ(e.source(), std::string("fncGET_PosNbr_") + c.set);
        EXPECT_EQ(e.description(), c.text);
    }
    // The whole loop ID is named, not its key; the 997 keys by the whole ID.
    EXPECT_EQ(lookupError([] { fncGET_PosNbr("997", "AK2/AK3X", "AK4"); }).description(),
              "AK2/AK3XLoopID not found in the list.");
    EXPECT_EQ(lookupError([] { fncGET_PosNbr("997", "H_TSX", "ST"); }).description(),
              "H_TSXLoopID not found in the list.");
    EXPECT_EQ(lookupError([] { fncGET_PosNbr_837("9999ZZ", "NM1"); }).description(),
              "9999ZZ LoopID not found in the list.");
    // With an empty loop ID nothing stands before the fixed text.
    EXPECT_EQ(lookupError([] { fncGET_PosNbr("270", "", "ST"); }).description(), "LoopID not found in the list.");
}

TEST(PositionTables, SegmentMissTexts) {
    // LX does exist in the 837, under 2400 at 365, but the search stays within the loop asked for.
    auto e = lookupError([] { fncGET_PosNbr("837", "2300", "LX"); });
    EXPECT_EQ(e.number(), err::PositionLookup);
    EXPECT_EQ(e.source(), "fncGET_PosNbr_837");
    EXPECT_EQ(e.description(), "LX Segment Name not found in the list for LoopID 2300.");

    EXPECT_EQ(lookupError([] { fncGET_PosNbr("820", "H_TS", "SE"); }).description(),
              "SE Segment Name not found in the list for LoopID H_TS.");
    // Segment IDs are compared with their case: REF is in this loop at 40, ref is not.
    EXPECT_EQ(lookupError([] { fncGET_PosNbr("270", "2100C", "ref"); }).description(),
              "ref Segment Name not found in the list for LoopID 2100C.");
    EXPECT_EQ(lookupError([] { fncGET_PosNbr("835", "S_TS", ""); }).description(),
              " Segment Name not found in the list for LoopID S_TS.");
    EXPECT_EQ(lookupError([] { fncGET_PosNbr_276("2210D", "SVC2"); }).source(), "fncGET_PosNbr_276");
}

// findPosNbr takes the same arguments as the raising lookup but answers -1 for an unknown set or
// segment. Since positions in the tables are above 0, -1 cannot be mistaken for one.
TEST(PositionTables, QuietLookup) {
    EXPECT_EQ(findPosNbr("270", "2100C", "REF"), 40);
    EXPECT_EQ(findPosNbr("270", "2100C", "XYZ"), -1);
    EXPECT_EQ(findPosNbr("270", "L_ISA", "TA1"), -1);
    EXPECT_EQ(findPosNbr("810", "H_TS", "ST"), -1);
    EXPECT_EQ(positionLoopKey("837", "2010AA"), "2010");
    EXPECT_EQ(positionLoopKey("997", "AK2/AK3"), "AK2/AK3");
    // An ID shorter than the usual key is kept as it is.
    EXPECT_EQ(positionLoopKey("270", "H_T"), "H_T");
}

// A segment's place in its loop: every row of a loop has one, a later row
// never stands before an earlier one, and an ID that is only like one of the
// loop's (a letter more or less, a blank, another case) has none.
TEST(PositionTables, PlacesInALoop) {
    for (std::string_view set : positionTranSets()) {
        std::set<std::string_view> keys;
        for (const auto& e : positionTable(set)) keys.insert(e.loopKey);
        for (std::string_view key : keys) {
            const LoopPlaces* places = findLoopPlaces(set, key);
            // This has to stop the test: for a null list placeOf answers -1, which would pass the
            // comparison with the starting value of last below.
            ASSERT_NE(places, nullptr) << set << " " << key;
            int last = -1;
            std::set<std::string_view> seen;  // a segment of several rows stands at its first
            for (const auto& e : positionTable(set)) {
                // The loop is compared first, so a segment ID met in another loop is not marked as
                // seen for this one.
                if (e.loopKey != key || !seen.insert(e.segmentID).second) continue;
                const int p = placeOf(places, e.segmentID);
                // Equal places are allowed, so two segments may share one.
                EXPECT_GE(p, last) << set << " " << key << " " << e.segmentID;
                last = p;
            }
        }
    }
    const LoopPlaces* name = findLoopPlaces("837", "2010AA");
    EXPECT_GE(placeOf(name, "N3"), 0);
    for (const char* id : {"", "N", "N33", "N3 ", " N3", "n3", "N3X", "NM1X", "ZZZZZZ"}) EXPECT_EQ(placeOf(name, id), -1) << id;
    EXPECT_EQ(placeOf(nullptr, "N3"), -1);
}

}  // namespace
}  // namespace velmora
