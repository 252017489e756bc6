/*
 * Holds, for each transaction set, the rows that give a segment its position number within a loop,
 * and answers lookups on them. Each table is kept twice, in guide order for callers that walk it
 * and sorted by loop key and segment for binary search, with the sorted copy made and checked at
 * compile time. A lookup finds the set, cuts the loop ID to its key, takes the rows of that key
 * and then the segment; one form raises on a miss and the other answers -1. From the guide order a
 * second structure is built on first use, which gives segments a place by row number and tells
 * which loops a segment opens. The last set and loop found are remembered per thread, since
 * neighbouring segments tend to ask for the same ones.
 */
#include "validation/position_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/text.h"

namespace velmora {

namespace {

// One row of the guide: loop key, segment, position. Rows stand in guide order,
// one line or more per loop key. A child loop's first segment is listed both in
// its parent loop and in its own loop.

constexpr PositionEntry k270[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BHT", 20}, {"H_TS", "SE", 210},
    {"2000", "HL", 10}, {"2000", "TRN", 20}, {"2000", "NM1", 30},
    {"2100", "NM1", 30}, {"2100", "REF", 40}, {"2100", "N2", 50}, {"2100", "N3", 60}, {"2100", "N4", 70},
    {"2100", "PER", 80}, {"2100", "PRV", 90}, {"2100", "DMG", 100}, {"2100", "INS", 110}, {"2100", "DTP", 120},
    {"2100", "EQ", 130},
    {"2110", "EQ", 130}, {"2110", "AMT", 135}, {"2110", "VEH", 140}, {"2110", "PDR", 150}, {"2110", "PDP", 160},
    {"2110", "III", 170}, {"2110", "REF", 190}, {"2110", "DTP", 200},
};

// LE and LS carry the same number 330, so neither is ever ahead of the other by position. The code
// that builds places and wraps has to treat such rows as one.
constexpr PositionEntry k271[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BHT", 20}, {"H_TS", "SE", 410},
    {"2000", "HL", 10}, {"2000", "TRN", 20}, {"2000", "AAA", 25}, {"2000", "NM1", 30},
    {"2100", "NM1", 30}, {"2100", "REF", 40}, {"2100", "N2", 50}, {"2100", "N3", 60}, {"2100", "N4", 70},
    {"2100", "PER", 80}, {"2100", "AAA", 85}, {"2100", "PRV", 90}, {"2100", "DMG", 100}, {"2100", "INS", 110},
    {"2100", "DTP", 120}, {"2100", "EB", 130},
    {"2110", "EB", 130}, {"2110", "HSD", 135}, {"2110", "REF", 140}, {"2110", "DTP", 150}, {"2110", "AAA", 160},
    {"2110", "VEH", 170}, {"2110", "PID", 180}, {"2110", "PDR", 190}, {"2110", "PDP", 200},
    {"2110", "LIN", 210}, {"2110", "EM", 220}, {"2110", "SD1", 230}, {"2110", "PKD", 240}, {"2110", "MSG", 250},
    {"2110", "III", 260}, {"2110", "LE", 330}, {"2110", "LS", 330}, {"2110", "NM1", 340},
    {"2115", "III", 260}, {"2115", "DTP", 270}, {"2115", "AMT", 280}, {"2115", "PCT", 290}, {"2115", "LQ", 300},
    {"2117", "LQ", 300}, {"2117", "AMT", 310}, {"2117", "PCT", 320},
    {"2120", "NM1", 340}, {"2120", "N2", 350}, {"2120", "N3", 360}, {"2120", "N4", 370}, {"2120", "PER", 380},
    {"2120", "PRV", 390},
};

// The numbers start again at 10 in loop 2000 although the header rows run to 160. Position numbers
// therefore compare only within one loop; across loops the row order has to be used.
constexpr PositionEntry k276[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BHT", 20}, {"H_TS", "REF", 30}, {"H_TS", "NM1", 40}, {"H_TS", "SE", 160},
    {"1000", "NM1", 40}, {"1000", "N2", 50}, {"1000", "N3", 60}, {"1000", "N4", 70}, {"1000", "REF", 80},
    {"1000", "PER", 90},
    {"2000", "HL", 10}, {"2000", "SBR", 20}, {"2000", "PAT", 30}, {"2000", "DMG", 40}, {"2000", "NM1", 50},
    {"2100", "NM1", 50}, {"2100", "N3", 60}, {"2100", "N4", 70}, {"2100", "PER", 80}, {"2100", "TRN", 90},
    {"2200", "TRN", 90}, {"2200", "REF", 100}, {"2200", "AMT", 110}, {"2200", "DTP", 120}, {"2200", "SVC", 130},
    {"2210", "SVC", 130}, {"2210", "REF", 140}, {"2210", "DTP", 150},
};

// A child loop goes on from the number its parent gives its first segment: SVC is 180 in 2210 and
// in 2220, and PWK is 220 in 2220 and in 2225. Changing one of such a pair alone would break the
// matching of loops by number in fncLoopsWrappedBy.
constexpr PositionEntry k277[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BHT", 20}, {"H_TS", "REF", 30}, {"H_TS", "NM1", 40}, {"H_TS", "SE", 270},
    {"1000", "NM1", 40}, {"1000", "N2", 50}, {"1000", "N3", 60}, {"1000", "N4", 70}, {"1000", "REF", 80},
    {"1000", "PER", 90},
    {"2000", "HL", 10}, {"2000", "SBR", 20}, {"2000", "PAT", 30}, {"2000", "DMG", 40}, {"2000", "NM1", 50},
    {"2100", "NM1", 50}, {"2100", "N3", 60}, {"2100", "N4", 70}, {"2100", "PER", 80}, {"2100", "TRN", 90},
    {"2200", "TRN", 90}, {"2200", "STC", 100}, {"2200", "REF", 110}, {"2200", "DTP", 120}, {"2200", "PWK", 130},
    {"2210", "PWK", 130}, {"2210", "PER", 140}, {"2210", "N1", 150}, {"2210", "N3", 160}, {"2210", "N4", 170},
    {"2210", "SVC", 180},
    {"2220", "SVC", 180}, {"2220", "STC", 190}, {"2220", "REF", 200}, {"2220", "DTP", 210},
    {"2220", "PWK", 220},
    {"2225", "PWK", 220}, {"2225", "PER", 230}, {"2225", "N1", 240}, {"2225", "N3", 250}, {"2225", "N4", 260},
};

// Only the rank of the numbers matters to a comparison, so a row can be put into a gap without
// renumbering, as CR7 at 152 and CR8 at 153 stand between CR6 and PWK.
constexpr PositionEntry k278[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BHT", 20}, {"H_TS", "SE", 280},
    {"2000", "HL", 10}, {"2000", "TRN", 20}, {"2000", "AAA", 30}, {"2000", "UM", 40}, {"2000", "HCR", 50},
    {"2000", "REF", 60}, {"2000", "DTP", 70}, {"2000", "HI", 80}, {"2000", "HSD", 90}, {"2000", "CRC", 100},
    {"2000", "CL1", 110}, {"2000", "CR1", 120}, {"2000", "CR2", 130}, {"2000", "CR4", 135},
    {"2000", "CR5", 140}, {"2000", "CR6", 150}, {"2000", "CR7", 152}, {"2000", "CR8", 153},
    {"2000", "PWK", 155}, {"2000", "MSG", 160}, {"2000", "NM1", 170},
    {"2010", "NM1", 170}, {"2010", "REF", 180}, {"2010", "N2", 190}, {"2010", "N3", 200}, {"2010", "N4", 210},
    {"2010", "PER", 220}, {"2010", "AAA", 230}, {"2010", "PRV", 240}, {"2010", "DMG", 250},
    {"2010", "INS", 260}, {"2010", "DTP", 270},
};

// Loop 2100 stands after 2320 here, so the rows are not in the order of their keys and cannot be
// searched by halves as they stand. Moving rows changes the places built from them, even when
// every position number stays the same.
constexpr PositionEntry k820[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BPR", 20}, {"H_TS", "TRN", 35}, {"H_TS", "CUR", 40}, {"H_TS", "REF", 50},
    {"H_TS", "DTM", 60}, {"H_TS", "N1", 70},
    {"1000", "N1", 70}, {"1000", "N2", 80}, {"1000", "N3", 90}, {"1000", "N4", 100}, {"1000", "PER", 120},
    {"2000", "ENT", 10}, {"2000", "NM1", 20}, {"2000", "RMR", 150},
    {"2300", "RMR", 150}, {"2300", "DTM", 180}, {"2300", "IT1", 190}, {"2300", "ADX", 210},
    {"2310", "IT1", 190}, {"2310", "SLN", 204},
    {"2315", "SLN", 204}, {"2315", "ADX", 210},
    {"2320", "ADX", 210},
    {"2100", "NM1", 20}, {"2100", "RMR", 150},
    {"S_TS", "SE", 10},
};

// The longest run of numbers: SE at 690 is the highest in any table and sits just under the limit
// of 700 that wellFormed enforces.
constexpr PositionEntry k834[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BGN", 20}, {"H_TS", "REF", 35}, {"H_TS", "DTP", 40}, {"H_TS", "AMT", 50},
    {"H_TS", "QTY", 60}, {"H_TS", "N1", 70}, {"H_TS", "SE", 690},
    {"1000", "N1", 70}, {"1000", "N2", 80}, {"1000", "N3", 90}, {"1000", "N4", 100}, {"1000", "PER", 110},
    {"1000", "ACT", 120},
    {"1100", "ACT", 120}, {"1100", "REF", 130}, {"1100", "N3", 140}, {"1100", "N4", 150}, {"1100", "PER", 160},
    {"1100", "DTP", 170}, {"1100", "AMT", 180},
    {"2000", "INS", 10}, {"2000", "REF", 20}, {"2000", "DTP", 25}, {"2000", "NM1", 30},
    {"2100", "NM1", 30}, {"2100", "PER", 40}, {"2100", "N3", 50}, {"2100", "N4", 60}, {"2100", "DMG", 80},
    {"2100", "PM", 90}, {"2100", "EC", 100}, {"2100", "ICM", 110}, {"2100", "AMT", 120}, {"2100", "HLH", 130},
    {"2100", "HI", 140}, {"2100", "LUI", 150}, {"2100", "DSB", 200},
    {"2200", "DSB", 200}, {"2200", "DTP", 210}, {"2200", "AD1", 220}, {"2200", "HD", 260},
    // coverage: the guide orders REF before IDC
    {"2300", "HD", 260}, {"2300", "DTP", 270}, {"2300", "AMT", 280}, {"2300", "REF", 290}, {"2300", "IDC", 300},
    {"2300", "LX", 310},
    {"2310", "LX", 310}, {"2310", "NM1", 320}, {"2310", "N1", 330}, {"2310", "N2", 340}, {"2310", "N3", 350},
    {"2310", "N4", 360}, {"2310", "PER", 370}, {"2310", "PRV", 380}, {"2310", "DTP", 390}, {"2310", "PLA", 395},
    {"2310", "COB", 400},
    {"2320", "COB", 400}, {"2320", "REF", 405}, {"2320", "N1", 410}, {"2320", "N2", 420}, {"2320", "N3", 430},
    {"2320", "N4", 440}, {"2320", "DTP", 450}, {"2320", "LC", 460},
    {"2400", "LC", 460}, {"2400", "AMT", 470}, {"2400", "DTP", 480}, {"2400", "REF", 485}, {"2400", "BEN", 490},
    {"2410", "BEN", 490}, {"2410", "NM1", 500}, {"2410", "N1", 510}, {"2410", "N2", 520}, {"2410", "N3", 530},
    {"2410", "N4", 540}, {"2410", "DMG", 542}, {"2410", "FSA", 550},
    {"2500", "FSA", 550}, {"2500", "AMT", 560}, {"2500", "DTP", 570}, {"2500", "REF", 575}, {"2500", "RP", 580},
    {"2600", "RP", 580}, {"2600", "DTP", 590}, {"2600", "REF", 592}, {"2600", "INV", 594}, {"2600", "AMT", 596},
    {"2600", "QTY", 597}, {"2600", "K3", 598}, {"2600", "REL", 600}, {"2600", "NM1", 610},
    {"2610", "NM1", 610}, {"2610", "N2", 630}, {"2610", "DMG", 651}, {"2610", "BEN", 652}, {"2610", "REF", 653},
    {"2610", "NX1", 654},
    {"2620", "NX1", 654}, {"2620", "N3", 655}, {"2620", "N4", 656}, {"2620", "DTP", 657}, {"2620", "FC", 660},
    {"2630", "FC", 660}, {"2630", "DTP", 670}, {"2630", "INV", 678},
    {"2640", "INV", 678}, {"2640", "DTP", 679}, {"2640", "QTY", 680}, {"2640", "ENT", 681},
    {"2640", "REF", 682}, {"2640", "AMT", 683}, {"2640", "K3", 684}, {"2640", "AIN", 685},
    {"2650", "AIN", 685}, {"2650", "QTY", 686}, {"2650", "DTP", 687},
};

// The trailer has its own key S_TS with numbers from 10, and the header has no SE row. Looking up
// SE under H_TS therefore fails for this set, while most other sets list it there.
constexpr PositionEntry k835[] = {
    {"H_TS", "ST", 10}, {"H_TS", "BPR", 20}, {"H_TS", "NTE", 30}, {"H_TS", "TRN", 40}, {"H_TS", "CUR", 50},
    {"H_TS", "REF", 60}, {"H_TS", "DTM", 70}, {"H_TS", "N1", 80},
    {"1000", "N1", 80}, {"1000", "N2", 90}, {"1000", "N3", 100}, {"1000", "N4", 110}, {"1000", "REF", 120},
    {"1000", "PER", 130}, {"1000", "RDM", 140}, {"1000", "DTM", 150},
    {"2000", "LX", 3}, {"2000", "TS3", 5}, {"2000", "TS2", 7}, {"2000", "CLP", 10},
    {"2100", "CLP", 10}, {"2100", "CAS", 20}, {"2100", "NM1", 30}, {"2100", "MIA", 33}, {"2100", "MOA", 35},
    {"2100", "REF", 40}, {"2100", "DTM", 50}, {"2100", "PER", 60}, {"2100", "AMT", 62}, {"2100", "QTY", 64},
    {"2100", "SVC", 70},
    {"2110", "SVC", 70}, {"2110", "DTM", 80}, {"2110", "CAS", 90}, {"2110", "REF", 100}, {"2110", "AMT", 110},
    {"2110", "QTY", 120}, {"2110", "LQ", 130},
    {"S_TS", "PLB", 10}, {"S_TS", "SE", 20},
};

// One table serves all 837 guides, so loop 2400 lists SV1, SV2 and SV3 side by side. In a loop
// such as 2010AA, a REF (35) that follows a PER (40) has the lower number, which the order check
// reports.
constexpr PositionEntry k837[] = {
    {"H_TS", "ST", 5}, {"H_TS", "BHT", 10}, {"H_TS", "REF", 15}, {"H_TS", "NM1", 20}, {"H_TS", "SE", 555},
    {"1000", "NM1", 20}, {"1000", "N2", 25}, {"1000", "N3", 30}, {"1000", "N4", 35}, {"1000", "REF", 40},
    {"1000", "PER", 45},
    {"2000", "HL", 1}, {"2000", "PRV", 3}, {"2000", "SBR", 5}, {"2000", "PAT", 7}, {"2000", "DTP", 9},
    {"2000", "CUR", 10}, {"2000", "NM1", 15},
    {"2010", "NM1", 15}, {"2010", "N2", 20}, {"2010", "N3", 25}, {"2010", "N4", 30}, {"2010", "DMG", 32},
    {"2010", "REF", 35}, {"2010", "PER", 40}, {"2010", "CLM", 130},
    {"2300", "CLM", 130}, {"2300", "DTP", 135}, {"2300", "CL1", 140}, {"2300", "DN1", 145},
    {"2300", "DN2", 150}, {"2300", "PWK", 155}, {"2300", "CN1", 160}, {"2300", "DSB", 165}, {"2300", "UR", 170},
    {"2300", "AMT", 175}, {"2300", "REF", 180}, {"2300", "K3", 185}, {"2300", "NTE", 190}, {"2300", "CR1", 195},
    {"2300", "CR2", 200}, {"2300", "CR3", 205}, {"2300", "CR4", 210}, {"2300", "CR5", 215},
    {"2300", "CR6", 216}, {"2300", "CR8", 219}, {"2300", "CRC", 220}, {"2300", "HI", 231}, {"2300", "QTY", 240},
    {"2300", "HCP", 241}, {"2300", "CR7", 242},
    {"2305", "CR7", 242}, {"2305", "HSD", 243}, {"2305", "NM1", 250},
    {"2310", "NM1", 250}, {"2310", "PRV", 255}, {"2310", "N2", 260}, {"2310", "N3", 265}, {"2310", "N4", 270},
    {"2310", "REF", 271}, {"2310", "PER", 275}, {"2310", "SBR", 290},
    {"2320", "SBR", 290}, {"2320", "CAS", 295}, {"2320", "AMT", 300}, {"2320", "DMG", 305}, {"2320", "OI", 310},
    {"2320", "MIA", 315}, {"2320", "MOA", 320}, {"2320", "NM1", 325},
    {"2330", "NM1", 325}, {"2330", "N2", 330}, {"2330", "N3", 332}, {"2330", "N4", 340}, {"2330", "PER", 345},
    {"2330", "DTP", 350}, {"2330", "REF", 355}, {"2330", "LX", 365},
    {"2400", "LX", 365}, {"2400", "SV1", 370}, {"2400", "SV2", 375}, {"2400", "SV3", 380}, {"2400", "TOO", 382},
    {"2400", "SV4", 385}, {"2400", "SV5", 400}, {"2400", "SV6", 405}, {"2400", "SV7", 410}, {"2400", "HI", 415},
    {"2400", "PWK", 420}, {"2400", "CR1", 425}, {"2400", "CR2", 430}, {"2400", "CR3", 435},
    {"2400", "CR4", 440}, {"2400", "CR5", 445}, {"2400", "CRC", 450}, {"2400", "DTP", 455},
    {"2400", "QTY", 460}, {"2400", "MEA", 462}, {"2400", "CN1", 465}, {"2400", "REF", 470},
    {"2400", "AMT", 475}, {"2400", "K3", 480}, {"2400", "NTE", 485}, {"2400", "PS1", 488}, {"2400", "IMM", 490},
    {"2400", "HSD", 491}, {"2400", "HCP", 492}, {"2400", "LIN", 494},
    {"2410", "LIN", 494}, {"2410", "CTP", 495}, {"2410", "REF", 496}, {"2410", "NM1", 500},
    {"2420", "NM1", 500}, {"2420", "PRV", 505}, {"2420", "N2", 510}, {"2420", "N3", 514}, {"2420", "N4", 520},
    {"2420", "REF", 525}, {"2420", "PER", 530}, {"2420", "SVD", 540},
    {"2430", "SVD", 540}, {"2430", "CAS", 545}, {"2430", "DTP", 550}, {"2430", "LQ", 551},
    {"2440", "LQ", 551}, {"2440", "FRM", 552},
};

// The keys here are whole loop IDs, and "AK2/AK3" would lose its second half if cut to four
// characters. SE is listed with the same number 80 under both the header and the trailer key.
constexpr PositionEntry k997[] = {
    {"H_TS", "ST", 10}, {"H_TS", "AK1", 20}, {"H_TS", "AK2", 30}, {"H_TS", "AK9", 70}, {"H_TS", "SE", 80},
    {"AK2", "AK2", 30}, {"AK2", "AK3", 40}, {"AK2", "AK5", 60},
    {"AK2/AK3", "AK3", 40}, {"AK2/AK3", "AK4", 50},
    {"S_TS", "SE", 80},
};
// The position is left out of the order on purpose: two rows with the same loop key and segment
// compare as equal even if their numbers differ, and that is how wellFormed finds a duplicate.
constexpr bool entryLess(const PositionEntry& a, const PositionEntry& b) {
    return a.loopKey != b.loopKey ? a.loopKey < b.loopKey : a.segmentID < b.segmentID;
}

// A table sorted by loop key and segment for the lookup, built at compile time.
template <size_t N>
constexpr std::array<PositionEntry, N> sortedTable(const PositionEntry (&rows)[N]) {
    // Works on a copy, so the guide order of the source rows is kept for the callers that depend
    // on it.
    std::array<PositionEntry, N> s{};
    std::copy(std::begin(rows), std::end(rows), s.begin());
    std::sort(s.begin(), s.end(), entryLess);
    return s;
}

// Each (loop key, segment) stands once per set, and every number is positive and below 700.
template <size_t N>
constexpr bool wellFormed(const std::array<PositionEntry, N>& s) {
    for (size_t i = 0; i < N; ++i) {
        if (s[i].position <= 0 || s[i].position >= 700 || s[i].loopKey.empty() || s[i].segmentID.empty()) return false;
        // Demands strictly rising neighbours, which catches duplicates as well as a wrong order. A
        // duplicate would make the result of a lookup depend on how the sort left the two rows.
        if (i > 0 && !entryLess(s[i - 1], s[i])) return false;
    }
    return true;
}

// Makes the sorted copy s270 from k270, and so on, and stops the build if a row is empty, doubled
// or out of range. A new set needs a line here and a row in kSets.
#define VELMORA_SORTED(set)                       \
    constexpr auto s##set = sortedTable(k##set);  \
    static_assert(wellFormed(s##set), "position table " #set " has a duplicate or a bad number");
VELMORA_SORTED(270)
VELMORA_SORTED(271)
VELMORA_SORTED(276)
VELMORA_SORTED(277)
VELMORA_SORTED(278)
VELMORA_SORTED(820)
VELMORA_SORTED(834)
VELMORA_SORTED(835)
VELMORA_SORTED(837)
VELMORA_SORTED(997)
#undef VELMORA_SORTED

struct PositionSet {
    std::string_view code;
    std::span<const PositionEntry> rows;    // guide order
    std::span<const PositionEntry> sorted;  // by loop key and segment
    bool wholeLoopID;                       // the 997 keys its loops by the whole loop ID
    bool blankBeforeLoopText;               // "2010XX LoopID not found" rather than "2010XXLoopID not found"
};

// The rows must rise by code. findSet searches the codes and uses the index it finds here, and
// allPlaces keeps its entries in this same order, so an index means the same set in all three.
constexpr PositionSet kSets[] = {
    {"270", k270, s270, false, false}, {"271", k271, s271, false, false}, {"276", k276, s276, false, false},
    {"277", k277, s277, false, false}, {"278", k278, s278, false, true},  {"820", k820, s820, false, false},
    {"834", k834, s834, false, false}, {"835", k835, s835, false, true},  {"837", k837, s837, false, true},
    {"997", k997, s997, true, false},
};

// The codes alone, taken from kSets so that the two cannot drift apart. It is also the list that
// positionTranSets hands out.
constexpr std::array<std::string_view, std::size(kSets)> kSetCodes = [] {
    std::array<std::string_view, std::size(kSets)> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = kSets[i].code;
    return a;
}();
// The binary search in findSet needs this order; a set added at the wrong place stops the build
// instead of being missed at run time.
static_assert(std::is_sorted(kSetCodes.begin(), kSetCodes.end()));

// The last answer of a lookup by a short text: segment after segment of a
// file asks for the same set and the same loop, so it is kept per thread.
template <class T>
struct LastAnswer {
    // The text itself is copied, not a view of it, because the caller's text may be gone or
    // changed by the next lookup.
    char key[16];
    size_t size = sizeof key + 1;  // no key kept yet
    const PositionSet* set = nullptr;
    T value{};
    // (an empty text may have no bytes at all: nothing is copied or compared then)
    bool holds(const PositionSet* s, std::string_view k) const {
        return s == set && k.size() == size && (size == 0 || std::memcmp(k.data(), key, size) == 0);
    }
    // Returns the value in either case, so a caller can return the result directly. A text longer
    // than 16 characters is answered but not remembered, and the answer kept before it stays in
    // place.
    T keep(const PositionSet* s, std::string_view k, T v) {
        if (k.size() <= sizeof key) {
            if (!k.empty()) std::memcpy(key, k.data(), k.size());
            size = k.size();
            set = s;
            value = v;
        }
        return v;
    }
};

const PositionSet* findSet(std::string_view code) {
    // A code alone decides this answer, so null stands in for the set. An unknown code is
    // remembered as well, with null as its value.
    thread_local LastAnswer<const PositionSet*> last;
    if (last.holds(nullptr, code)) return last.value;
    auto it = std::lower_bound(kSetCodes.begin(), kSetCodes.end(), code);
    if (it == kSetCodes.end() || *it != code) return last.keep(nullptr, code, nullptr);
    // For "834" the search stops at index 6, and the seventh row of kSets is the answer.
    return last.keep(nullptr, code, &kSets[static_cast<size_t>(it - kSetCodes.begin())]);
}

// "2010AA" and "2010BB" both give "2010", while the 997 keeps "AK2/AK3" whole. The result is a
// view into loopID and lives no longer than that text does.
std::string_view loopKeyOf(const PositionSet& set, std::string_view loopID) {
    return set.wholeLoopID ? loopID : loopID.substr(0, std::min<size_t>(4, loopID.size()));
}

// The entries of one loop key, empty when the set has no such loop.
std::span<const PositionEntry> loopEntries(const PositionSet& set, std::string_view key) {
    // The set is part of what is compared, because keys such as "2000" occur in several sets and
    // mean different rows in each.
    thread_local LastAnswer<std::span<const PositionEntry>> last;
    if (last.holds(&set, key)) return last.value;
    // Compares the loop key alone, so the range covers all segments of the loop. It works only on
    // the sorted rows, and the comparison has to follow the order they were sorted by.
    auto [lo, hi] = std::equal_range(set.sorted.begin(), set.sorted.end(), PositionEntry{key, {}, 0},
                                     [](const PositionEntry& a, const PositionEntry& b) { return textBefore(a.loopKey, b.loopKey); });
    // The kept span points into a table of static storage, so it stays valid for as long as the
    // thread runs.
    return last.keep(&set, key, std::span<const PositionEntry>(lo, hi));
}

// Expects the rows of a single loop key, as loopEntries gives them, because only within one key
// are they sorted by segment.
const PositionEntry* findEntry(std::span<const PositionEntry> loop, std::string_view segmentID) {
    auto it = std::lower_bound(loop.begin(), loop.end(), segmentID,
                               [](const PositionEntry& e, std::string_view s) { return textBefore(e.segmentID, s); });
    // The search stops at the first row not before the segment, which may be a different one: "N5"
    // in loop 2100 of the 270 stops at NM1. The test for equality turns that into null.
    return it != loop.end() && sameText(it->segmentID, segmentID) ? &*it : nullptr;
}

int16_t lookupIn(const PositionSet& set, std::string_view loopID, std::string_view segmentID) {
    // Built only when an error is raised, so a lookup that succeeds makes no text.
    auto source = [&] { return "fncGET_PosNbr_" + std::string(set.code); };
    auto loop = loopEntries(set, loopKeyOf(set, loopID));
    // An unknown loop is told apart from an unknown segment in a known loop; both raise the same
    // error number with different texts.
    if (loop.empty())
        throw VelmoraError(err::PositionLookup, source(),
                           std::string(loopID) + (set.blankBeforeLoopText ? " " : "") + "LoopID not found in the list.");
    const PositionEntry* e = findEntry(loop, segmentID);
    if (!e)
        throw VelmoraError(err::PositionLookup, source(),
                           std::string(segmentID) + " Segment Name not found in the list for LoopID " +
                               std::string(loopID) + ".");
    // For the 837, loop "2010AA" and segment "N3" give 25.
    return e->position;
}

// Only for codes that stand in kSets, since the null findSet gives for others is not tested here.
const PositionSet& setOf(std::string_view code) { return *findSet(code); }

}  // namespace

std::span<const std::string_view> positionTranSets() { return kSetCodes; }

// The rows come in guide order, so row numbers used with fncFirstRowOfKey refer to this span. An
// unknown set gives an empty span and raises nothing.
std::span<const PositionEntry> positionTable(std::string_view tranSet) {
    const PositionSet* set = findSet(tranSet);
    return set ? set->rows : std::span<const PositionEntry>{};
}

std::string_view positionLoopKey(std::string_view tranSet, std::string_view loopID) {
    const PositionSet* set = findSet(tranSet);
    if (set) return loopKeyOf(*set, loopID);
    // A set without a table is treated like the sets that cut to four characters, so the caller
    // still gets a usable key.
    return loopID.substr(0, std::min<size_t>(4, loopID.size()));
}

int16_t fncGET_PosNbr(std::string_view tranSet, std::string_view loopID, std::string_view segmentID) {
    const PositionSet* set = findSet(tranSet);
    if (!set)
        throw VelmoraError(err::PositionLookup, "fncGET_PosNbr",
                           std::string(tranSet) + " TranSet not found in the list.");
    return lookupIn(*set, loopID, segmentID);
}

// The lookup that does not raise, used by the order check to leave unknown segments alone.
// Positions are checked at compile time to be above zero, so -1 cannot be mistaken for one.
int16_t findPosNbr(std::string_view tranSet, std::string_view loopID, std::string_view segmentID) noexcept {
    const PositionSet* set = findSet(tranSet);
    if (!set) return -1;
    const PositionEntry* e = findEntry(loopEntries(*set, loopKeyOf(*set, loopID)), segmentID);
    return e ? e->position : int16_t{-1};
}

namespace {
// A segment ID as one number: its first three characters and its length, so
// that a place is found by comparing numbers, not texts.
constexpr uint32_t idKey(std::string_view id) noexcept {
    // "N3" becomes 4E 33 00 02 in hexadecimal: two characters, a zero as filler and the length.
    // IDs longer than three characters can share a number when their starts and lengths agree, so
    // the functions that search by it refuse them first.
    uint32_t k = 0;
    for (size_t i = 0; i < 3; ++i) k = (k << 8) | (i < id.size() ? static_cast<unsigned char>(id[i]) : 0u);
    return (k << 8) | static_cast<uint32_t>(std::min<size_t>(id.size(), 255));
}
// Checks that a trailing blank gives a different number and that a longer ID sorts after its
// three-character start.
static_assert(idKey("N3") != idKey("N3 ") && idKey("NM1") < idKey("NM1X"));
}  // namespace

// The second number of each pair is a row number in the set's guide-order table, not a position
// number. Places can therefore be compared across loops, where position numbers start again.
struct LoopPlaces {
    std::vector<std::pair<uint32_t, int>> bySegment;  // by idKey; the IDs of the guides are of 2 or 3 characters
};

namespace {

// The places of every loop key of every set, made once.
struct SetPlaces {
    std::string_view code;
    // The opened lists below point into these elements, so this vector must not be sorted or grown
    // once they are filled.
    std::vector<std::pair<std::string_view, LoopPlaces>> byKey;  // sorted by key
    std::vector<uint16_t> firstRow;  // of each row, the first row of its key
    // each loop start with the loops it opens, in guide order
    std::vector<std::pair<std::string_view, std::vector<std::pair<std::string_view, const LoopPlaces*>>>> opened;
    std::vector<uint32_t> placed;  // the idKey of every segment ID the set places, sorted
};

// Built on the first call, which the language makes safe against several threads calling at once,
// and not changed afterwards. The pointers handed out by findLoopPlaces and fncLoopsOpenedBy stay
// valid because of that.
const std::vector<SetPlaces>& allPlaces() {
    static const std::vector<SetPlaces> all = [] {
        std::vector<SetPlaces> out;
        for (const auto& set : kSets) {
            SetPlaces sp{set.code, {}, {}, {}, {}};
            const auto rows = set.rows;
            for (const PositionEntry& e : rows) sp.placed.push_back(idKey(e.segmentID));
            // The sort is needed twice: unique removes only neighbouring repeats, and fncSetPlaces
            // searches the result by halves.
            std::sort(sp.placed.begin(), sp.placed.end());
            sp.placed.erase(std::unique(sp.placed.begin(), sp.placed.end()), sp.placed.end());
            for (size_t i = 0; i < rows.size(); ++i) {
                // Ends at row i at the latest, since that row matches itself. In the 270, row 4
                // (TRN of loop 2000) gets 3, the row of that loop's HL.
                size_t first = 0;
                while (rows[first].loopKey != rows[i].loopKey) ++first;
                sp.firstRow.push_back(static_cast<uint16_t>(first));
            }
            for (size_t start = 0; start < rows.size(); ++start) {
                // Lets through only the row where a key begins, so each loop key gets one entry.
                if (sp.firstRow[start] != start) continue;
                const std::string_view key = rows[start].loopKey;
                LoopPlaces lp;
                size_t tie = start;  // rows of one position number share a place (271 LE and LS)
                // Runs to the end of the table and not just of the loop, so segments of the loops
                // that follow also get a place. For loop 2000 of the 270 this includes REF at row
                // 7, which belongs to 2100.
                for (size_t i = start; i < rows.size(); ++i) {
                    // A child loop's first row repeats the number of the parent row before it and
                    // so shares its place. In the 271, LE at row 34 and LS at row 35 both get 34.
                    if (i > start && rows[i].position != rows[i - 1].position) tie = i;
                    const uint32_t id = idKey(rows[i].segmentID);
                    // The first row of a segment wins. From loop 2100 of the 270, REF keeps row 7,
                    // and the REF of loop 2110 at row 23 is passed over.
                    if (std::none_of(lp.bySegment.begin(), lp.bySegment.end(),
                                     [&](const auto& p) { return p.first == id; }))
                        lp.bySegment.emplace_back(id, static_cast<int>(tie));
                }
                // Sorted by idKey, as the search in placeOf requires.
                std::sort(lp.bySegment.begin(), lp.bySegment.end());
                sp.byKey.emplace_back(key, std::move(lp));
            }
            // Sorted for the search by key, which has to happen before any address of an element
            // is taken.
            std::sort(sp.byKey.begin(), sp.byKey.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            out.push_back(std::move(sp));
        }
        // (after every set's places stand where they stay)
        for (size_t k = 0; k < out.size(); ++k) {
            // Entry k belongs to row k of kSets, because the first pass added one entry per set in
            // that order.
            SetPlaces& sp = out[k];
            const auto rows = kSets[k].rows;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (sp.firstRow[i] != i) continue;
                auto it = std::find_if(sp.opened.begin(), sp.opened.end(),
                                       [&](const auto& o) { return o.first == rows[i].segmentID; });
                // A new start goes to the end, so the starts and the loops under each of them keep
                // guide order. In the 834, NM1 collects 2100 and then 2610.
                if (it == sp.opened.end()) it = sp.opened.insert(sp.opened.end(), {rows[i].segmentID, {}});
                auto place = std::lower_bound(sp.byKey.begin(), sp.byKey.end(), rows[i].loopKey,
                                              [](const auto& e, std::string_view key) { return textBefore(e.first, key); });
                if (place != sp.byKey.end() && sameText(place->first, rows[i].loopKey))
                    it->second.emplace_back(rows[i].loopKey, &place->second);
            }
        }
        // Handing the vector back does not move the elements of the inner vectors, so the
        // addresses stored in opened still hold.
        return out;
    }();
    return all;
}

}  // namespace

// Null for an unknown set, an empty loop ID or a loop the set does not have. The result belongs to
// the shared tables and must not be freed; placeOf accepts the null as it is.
const LoopPlaces* findLoopPlaces(std::string_view tranSet, std::string_view loopID) noexcept {
    const PositionSet* set = findSet(tranSet);
    if (!set || loopID.empty()) return nullptr;
    // The distance from the start of kSets is the index of the set, which is also its index in
    // allPlaces.
    const auto& sp = allPlaces()[static_cast<size_t>(set - kSets)];
    const std::string_view key = loopKeyOf(*set, loopID);
    auto it = std::lower_bound(sp.byKey.begin(), sp.byKey.end(), key,
                               [](const auto& e, std::string_view k) { return textBefore(e.first, k); });
    return it != sp.byKey.end() && sameText(it->first, key) ? &it->second : nullptr;
}

// Asks whether the segment occurs in any loop of the set, whichever loop that is; findPosNbr
// answers for one given loop.
bool fncSetPlaces(std::string_view tranSet, std::string_view segmentID) noexcept {
    const PositionSet* set = findSet(tranSet);
    // (the guides' IDs are of 2 or 3 characters, which idKey tells apart exactly)
    if (!set || segmentID.size() > 3) return false;
    const auto& placed = allPlaces()[static_cast<size_t>(set - kSets)].placed;
    return std::binary_search(placed.begin(), placed.end(), idKey(segmentID));
}

// Gives the loops whose first row is startID, as a copy of the list; the LoopPlaces behind its
// pointers are still the shared ones. "NM1" in the 834 gives 2100 and 2610. The result is empty
// for an unknown set or a segment that opens no loop.
std::vector<std::pair<std::string_view, const LoopPlaces*>> fncLoopsOpenedBy(std::string_view tranSet,
                                                                             std::string_view startID) {
    std::vector<std::pair<std::string_view, const LoopPlaces*>> out;
    const PositionSet* set = findSet(tranSet);
    if (!set) return out;
    for (const auto& [start, loops] : allPlaces()[static_cast<size_t>(set - kSets)].opened)
        if (start == startID) return loops;
    return out;
}

// A row past the end, or any row of an unknown set, is answered with itself, so callers need no
// separate test for it.
size_t fncFirstRowOfKey(std::string_view tranSet, size_t row) noexcept {
    const PositionSet* set = findSet(tranSet);
    if (!set) return row;
    const auto& first = allPlaces()[static_cast<size_t>(set - kSets)].firstRow;
    return row < first.size() ? first[row] : row;
}

// Finds the loops that follow a wrapping segment within its loop. For "LS" in the 271 the next row
// of loop 2110 is NM1 at 340. NM1 opens both 2100 and 2120, but only 2120 has it at 340, so 2120
// alone is the answer.
std::vector<std::pair<std::string_view, const LoopPlaces*>> fncLoopsWrappedBy(std::string_view tranSet,
                                                                              std::string_view wrapStart) {
    std::vector<std::pair<std::string_view, const LoopPlaces*>> out;
    const PositionSet* set = findSet(tranSet);
    if (!set) return out;
    const auto rows = set->rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].segmentID != wrapStart) continue;
        // the first row of the key after the wrap's place (past the rows that share it)
        size_t j = i + 1;
        while (j < rows.size() && rows[j].loopKey == rows[i].loopKey && rows[j].position == rows[i].position) ++j;
        // Nothing follows the wrap in this loop, so a later row with the same segment gets its
        // turn.
        if (j >= rows.size() || rows[j].loopKey != rows[i].loopKey) continue;
        for (const auto& loop : fncLoopsOpenedBy(tranSet, rows[j].segmentID))
            if (findPosNbr(tranSet, loop.first, rows[j].segmentID) == rows[j].position) out.push_back(loop);
        // The first row that has a follower settles the answer; later rows with the same segment
        // are not looked at.
        break;
    }
    return out;
}

// Answers -1 for null places, an ID of more than three characters or a segment without a place.
// Row 0 is a real place, held by the ST of the header loop, so callers have to test for a negative
// result and not for zero.
int placeOf(const LoopPlaces* places, std::string_view segmentID) noexcept {
    if (!places) return -1;
    if (segmentID.size() > 3) return -1;
    const uint32_t id = idKey(segmentID);
    const auto& v = places->bySegment;
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const auto& e, uint32_t k) { return e.first < k; });
    return it != v.end() && it->first == id ? it->second : -1;
}

namespace {

// The segments a loop of the 4010 guides holds at most once (in every guide
// of the set, where the set has several), by set, loop key and segment, in
// ascending order. A loop's first segment is not among them: another one
// opens another instance of the loop.
struct OnceEntry {
    std::string_view tranSet;
    std::string_view loopKey;
    std::string_view segmentID;
    // Compares set, then loop key, then segment; the table below has to be sorted in just this
    // way.
    constexpr bool operator<(const OnceEntry& o) const {
        return tranSet != o.tranSet ? tranSet < o.tranSet : loopKey != o.loopKey ? loopKey < o.loopKey : segmentID < o.segmentID;
    }
};

// The loop keys are the cut ones, so a row speaks for all loops that share the four characters:
// the 837 row for 2010 and N3 covers 2010AA as well as 2010BB. "H_TS" stands after the numbered
// loops of its set, because letters sort after digits. The 997 has no rows.
constexpr OnceEntry kOnce[] = {
    {"270", "2000", "NM1"}, {"270", "2100", "DMG"}, {"270", "2100", "INS"}, {"270", "2100", "N3"},
    {"270", "2100", "N4"}, {"270", "2100", "PRV"}, {"270", "2110", "AMT"}, {"270", "2110", "DTP"},
    {"270", "2110", "REF"}, {"270", "H_TS", "BHT"}, {"271", "2000", "NM1"}, {"271", "2100", "DMG"},
    {"271", "2100", "INS"}, {"271", "2100", "N3"}, {"271", "2100", "N4"}, {"271", "2110", "LE"},
    {"271", "2110", "LS"}, {"271", "2120", "N3"}, {"271", "2120", "N4"}, {"271", "2120", "PRV"},
    {"271", "H_TS", "BHT"}, {"276", "2000", "DMG"}, {"276", "2000", "NM1"}, {"276", "2100", "PER"},
    {"276", "2200", "AMT"}, {"276", "2200", "DTP"}, {"276", "2210", "DTP"}, {"276", "2210", "REF"},
    {"276", "H_TS", "BHT"}, {"277", "2000", "DMG"}, {"277", "2000", "NM1"}, {"277", "2100", "PER"},
    {"277", "2200", "DTP"}, {"277", "2200", "STC"}, {"277", "2220", "DTP"}, {"277", "2220", "REF"},
    {"277", "2220", "STC"}, {"277", "H_TS", "BHT"}, {"278", "2000", "CL1"}, {"278", "2000", "CR1"},
    {"278", "2000", "CR2"}, {"278", "2000", "CR5"}, {"278", "2000", "CR6"}, {"278", "2000", "HCR"},
    {"278", "2000", "HI"}, {"278", "2000", "HSD"}, {"278", "2000", "MSG"}, {"278", "2000", "REF"},
    {"278", "2000", "UM"}, {"278", "2010", "DMG"}, {"278", "2010", "INS"}, {"278", "2010", "N3"},
    {"278", "2010", "N4"}, {"278", "2010", "PRV"}, {"278", "H_TS", "BHT"}, {"820", "1000", "N2"},
    {"820", "1000", "N3"}, {"820", "1000", "N4"}, {"820", "2300", "DTM"}, {"820", "H_TS", "BPR"},
    {"820", "H_TS", "CUR"}, {"820", "H_TS", "TRN"}, {"834", "2100", "DMG"}, {"834", "2100", "HLH"},
    {"834", "2100", "ICM"}, {"834", "2100", "N3"}, {"834", "2100", "N4"}, {"834", "2100", "PER"},
    {"834", "2310", "N4"}, {"834", "2310", "NM1"}, {"834", "2310", "PLA"}, {"834", "2320", "N1"},
    {"834", "H_TS", "BGN"}, {"834", "H_TS", "REF"}, {"835", "1000", "N3"}, {"835", "1000", "N4"},
    {"835", "1000", "PER"}, {"835", "2000", "TS2"}, {"835", "2000", "TS3"}, {"835", "2100", "MIA"},
    {"835", "2100", "MOA"}, {"835", "H_TS", "BPR"}, {"835", "H_TS", "CUR"}, {"835", "H_TS", "DTM"},
    {"835", "H_TS", "TRN"}, {"837", "2000", "CUR"}, {"837", "2000", "PAT"}, {"837", "2000", "PRV"},
    {"837", "2000", "SBR"}, {"837", "2010", "DMG"}, {"837", "2010", "N3"}, {"837", "2010", "N4"},
    {"837", "2300", "CL1"}, {"837", "2300", "CN1"}, {"837", "2300", "CR1"}, {"837", "2300", "CR2"},
    {"837", "2300", "CR6"}, {"837", "2300", "DN1"}, {"837", "2300", "HCP"}, {"837", "2310", "N3"},
    {"837", "2310", "N4"}, {"837", "2310", "PRV"}, {"837", "2320", "DMG"}, {"837", "2320", "MIA"},
    {"837", "2320", "MOA"}, {"837", "2320", "OI"}, {"837", "2330", "DTP"}, {"837", "2330", "N3"},
    {"837", "2330", "N4"}, {"837", "2400", "CN1"}, {"837", "2400", "CR1"}, {"837", "2400", "CR3"},
    {"837", "2400", "CR5"}, {"837", "2400", "HCP"}, {"837", "2400", "HSD"}, {"837", "2400", "PS1"},
    {"837", "2400", "SV1"}, {"837", "2400", "SV2"}, {"837", "2400", "SV3"}, {"837", "2400", "SV5"},
    {"837", "2410", "CTP"}, {"837", "2410", "REF"}, {"837", "2420", "N3"}, {"837", "2420", "N4"},
    {"837", "2420", "PER"}, {"837", "2420", "PRV"}, {"837", "2430", "DTP"}, {"837", "H_TS", "BHT"},
    {"837", "H_TS", "REF"},
};
// The binary search in fncGuideAllowsOnce would miss rows if one were added out of order.
static_assert(std::is_sorted(std::begin(kOnce), std::end(kOnce)));

}  // namespace

// loopStart is the ID of a segment and not a loop key; AK1, for one, begins no loop in the 997
// table. The pairs work in one direction only, so exchanging the two arguments gives false.
bool fncTakenInAnyOrder(std::string_view loopStart, std::string_view segmentID) noexcept {
    // an acknowledgment's responses and its trailer, a response's notes and its trailer
    return (loopStart == "AK1" && (segmentID == "AK2" || segmentID == "AK9")) ||
           (loopStart == "AK2" && (segmentID == "AK3" || segmentID == "AK5"));
}

// False means that no such limit is listed, which also covers an unknown set, the 997 and a loop's
// first segment. It does not say that the guide lets the segment repeat.
bool fncGuideAllowsOnce(std::string_view tranSet, std::string_view loopID, std::string_view segmentID) noexcept {
    const PositionSet* set = findSet(tranSet);
    if (!set || set->wholeLoopID) return false;
    // "2010AA" is cut to "2010" before the search, as the rows of kOnce require.
    const OnceEntry e{tranSet, loopKeyOf(*set, loopID), segmentID};
    return std::binary_search(std::begin(kOnce), std::end(kOnce), e);
}

// This and the functions below fix the set and otherwise act like fncGET_PosNbr, raising the same
// error for an unknown loop or segment. Each code named here has a row in kSets, which setOf
// depends on.
int16_t fncGET_PosNbr_270(std::string_view l, std::string_view s) { return lookupIn(setOf("270"), l, s); }
int16_t fncGET_PosNbr_271(std::string_view l, std::string_view s) { return lookupIn(setOf("271"), l, s); }
int16_t fncGET_PosNbr_276(std::string_view l, std::string_view s) { return lookupIn(setOf("276"), l, s); }
int16_t fncGET_PosNbr_277(std::string_view l, std::string_view s) { return lookupIn(setOf("277"), l, s); }
int16_t fncGET_PosNbr_278(std::string_view l, std::string_view s) { return lookupIn(setOf("278"), l, s); }
int16_t fncGET_PosNbr_820(std::string_view l, std::string_view s) { return lookupIn(setOf("820"), l, s); }
int16_t fncGET_PosNbr_834(std::string_view l, std::string_view s) { return lookupIn(setOf("834"), l, s); }
int16_t fncGET_PosNbr_835(std::string_view l, std::string_view s) { return lookupIn(setOf("835"), l, s); }
int16_t fncGET_PosNbr_837(std::string_view l, std::string_view s) { return lookupIn(setOf("837"), l, s); }
// Takes the whole loop ID: "AK2/AK3" with "AK4" gives 50, while "AK2" with "AK4" raises, because
// that loop has no such row.
int16_t fncGET_PosNbr_997(std::string_view l, std::string_view s) { return lookupIn(setOf("997"), l, s); }

}  // namespace velmora
