#pragma once
// Position numbers of the segments in each loop of the ten transaction sets
// we parse, in the order of the 4010 implementation guides. The order check
// compares them and the name loops sort their segment texts by them.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

struct PositionEntry {
    std::string_view loopKey;    // first four characters of the loop ID ("H_TS", "2010"); whole ID in the 997
    std::string_view segmentID;
    int16_t position;
};

// The ten transaction set codes that have a table, in ascending order.
std::span<const std::string_view> positionTranSets();

// The table of one set in guide order; empty for a set without a table.
std::span<const PositionEntry> positionTable(std::string_view tranSet);

// The loop key a set uses for a loop ID: its first four characters, the
// whole loop ID in the 997.
std::string_view positionLoopKey(std::string_view tranSet, std::string_view loopID);

// The position number of a segment in a loop of a transaction set. Every miss
// (set, loop or segment) raises error 10101; there is no default number.
int16_t fncGET_PosNbr(std::string_view tranSet, std::string_view loopID, std::string_view segmentID);

// The same lookup in the table of one set.
int16_t fncGET_PosNbr_270(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_271(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_276(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_277(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_278(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_820(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_834(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_835(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_837(std::string_view loopID, std::string_view segmentID);
int16_t fncGET_PosNbr_997(std::string_view loopID, std::string_view segmentID);

// Where segments stand in guide order as seen from one loop of a set: the
// place of a segment is the index, in the set's guide-order rows, of its
// first row at or after the loop's own first row. A loop's child loops and
// everything after them in the guide come later. The places of one loop key.
struct LoopPlaces;
// The places of the loop keyed by loopID; nullptr when the set or loop has no rows.
const LoopPlaces* findLoopPlaces(std::string_view tranSet, std::string_view loopID) noexcept;
// A segment's place as seen from the loop; -1 when the tables place it
// nowhere at or after the loop (or places is nullptr).
int placeOf(const LoopPlaces* places, std::string_view segmentID) noexcept;

// Whether the tables place segmentID in any loop of the set.
bool fncSetPlaces(std::string_view tranSet, std::string_view segmentID) noexcept;

// The loops a wrap of loops holds (the 271's LS): those opened by the
// segment its loop key places right after wrapStart (and its trailer) that
// begin at that place; empty when wrapStart wraps none.
std::vector<std::pair<std::string_view, const LoopPlaces*>> fncLoopsWrappedBy(std::string_view tranSet,
                                                                              std::string_view wrapStart);
// Each loop that startID opens in the set (a loop key whose first row is
// startID) with its places, in guide order; empty when it opens none.
std::vector<std::pair<std::string_view, const LoopPlaces*>> fncLoopsOpenedBy(std::string_view tranSet,
                                                                             std::string_view startID);

// Of a row of the set's table (positionTable), the row its loop key begins
// with (the row itself for a loop's start).
size_t fncFirstRowOfKey(std::string_view tranSet, size_t row) noexcept;

// Whether the loop that loopStart opens takes segmentID in any order (the
// 997's responses and their notes and trailers).
bool fncTakenInAnyOrder(std::string_view loopStart, std::string_view segmentID) noexcept;

// Whether the 4010 guides allow segmentID at most once in the loop of the
// set (a segment other than the loop's first).
bool fncGuideAllowsOnce(std::string_view tranSet, std::string_view loopID, std::string_view segmentID) noexcept;

// The number when the tables know the segment, else -1; raises nothing.
int16_t findPosNbr(std::string_view tranSet, std::string_view loopID, std::string_view segmentID) noexcept;

}  // namespace velmora
