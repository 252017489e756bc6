#pragma once
// The segment-order check: each segment checked while parsing is compared with
// the one checked just before it in the same loop, by their guide positions.
#include <memory>
#include <string_view>

#include "core/context.h"
#include "core/findings.h"

namespace velmora {

class ParseContext;

inline constexpr std::string_view kSegmentOutOfOrder = "Segment Out Of Order";
inline constexpr std::string_view kRepeatCountExceeded = "Segment Repeat Count Exceeded";

// ISA, GS and ST.
bool fncIsEnvelopeSegment(std::string_view segmentID);

// The segments that open a loop of the set, and the envelope segments, are
// never reported out of order. A set we have no table for exempts nothing.
bool fncIsLoopStartSegment(std::string_view tranSet, std::string_view segmentID);

// Compares the segment with the previous one held in state and records it.
// reset clears state first; a non-empty tranSet becomes the state's set.
// Answers the finding "Segment Out Of Order" (level Loop, type Syntax,
// severity DataTypeHigh, source segmentID) or null.
// Raises 10102 for an empty loop or segment ID, 10103 when no transaction set
// is known, and passes on 10101 from the position tables; a call that raises
// leaves the previous loop ID and position as they were.
std::shared_ptr<clsHIPAAError> fncPosError(PositionState& state, std::string_view loopID, std::string_view segmentID,
                                           std::string_view tranSet, bool reset);

// The order check as the segment classes run it while parsing: the finding,
// if any, goes into errors. A segment or set the tables do not know (10101),
// a missing loop or segment ID (10102), no transaction set (10103) and the
// interchange envelope (TA1, ISA, GS, GE, IEA) give no finding and no error,
// and leave the state as it was. Answers true when a finding was filed.
bool checkSegmentOrder(PositionState& state, std::string_view loopID, std::string_view segmentID,
                       std::string_view tranSet, bool reset, colHIPAAErrors& errors);
// Whether checkSegmentOrder with reset clears the state for this segment (the
// tables know it), so that what comes after it does not hang on what came before.
bool fncStartsOrderMemory(std::string_view loopID, std::string_view segmentID, std::string_view tranSet);
bool checkSegmentOrder(ParseContext& ctx, std::string_view loopID, std::string_view segmentID,
                       std::string_view tranSet, bool reset, colHIPAAErrors& errors);

}  // namespace velmora
