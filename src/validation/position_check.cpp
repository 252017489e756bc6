#include "validation/position_check.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "reader/parse_context.h"
#include "validation/element_checks.h"
#include "validation/position_tables.h"

namespace velmora {

namespace {

constexpr std::string_view kEnvelope[] = {"ISA", "GS", "ST"};

// Segments that start a loop of their set (besides ISA, GS and ST). The 837's
// LIN opens the drug identification loop, which repeats within a service line.
constexpr std::string_view k270[] = {"HL", "NM1", "EQ"};
constexpr std::string_view k271[] = {"HL", "NM1", "EB", "III", "LS"};
constexpr std::string_view k276[] = {"HL", "NM1", "TRN", "SVC"};
constexpr std::string_view k277[] = {"HL", "NM1", "TRN", "SVC"};
constexpr std::string_view k278[] = {"HL", "NM1"};
constexpr std::string_view k820[] = {"N1", "ENT", "RMR", "IT1", "SLN", "ADX", "NM1"};
constexpr std::string_view k834[] = {"N1", "ACT", "INS", "NM1", "DSB", "HD", "LX", "COB"};
constexpr std::string_view k835[] = {"N1", "LX", "CLP", "SVC"};
constexpr std::string_view k837[] = {"HL", "NM1", "CLM", "CR7", "SBR", "LX", "SVD", "LQ", "LIN"};
constexpr std::string_view k997[] = {"AK2", "AK3"};

struct LoopStarts {
    std::string_view tranSet;
    std::span<const std::string_view> segments;
};

constexpr LoopStarts kLoopStarts[] = {
    {"270", k270}, {"271", k271}, {"276", k276}, {"277", k277}, {"278", k278},
    {"820", k820}, {"834", k834}, {"835", k835}, {"837", k837}, {"997", k997},
};

// Segments of the interchange envelope, outside every transaction set: the
// order check has nothing to compare them with.
constexpr std::string_view kOutsideSets[] = {"GE", "GS", "IEA", "ISA", "TA1"};

bool contains(std::span<const std::string_view> list, std::string_view id) {
    return std::any_of(list.begin(), list.end(), [&](std::string_view x) { return sameText(x, id); });
}

}  // namespace

bool fncIsEnvelopeSegment(std::string_view segmentID) { return contains(kEnvelope, segmentID); }

bool fncIsLoopStartSegment(std::string_view tranSet, std::string_view segmentID) {
    for (const auto& row : kLoopStarts)
        if (sameText(row.tranSet, tranSet)) return fncIsEnvelopeSegment(segmentID) || contains(row.segments, segmentID);
    return false;
}

namespace {

// Compares a segment at its position with the one recorded before it in the
// same loop, and records it in its place.
std::shared_ptr<clsHIPAAError> compareWithPrevious(PositionState& state, std::string_view loopID,
                                                   std::string_view segmentID, int16_t position) {
    std::shared_ptr<clsHIPAAError> result;
    if (!state.position.empty() && !state.loopID.empty() && state.loopID == loopID &&
        leadingNumber(state.position) > position && !fncIsLoopStartSegment(state.tranSet, segmentID)) {
        result = makeFinding(level::Loop, etype::Syntax, severity::DataTypeHigh, std::string(segmentID),
                             std::string(kSegmentOutOfOrder));
    }
    state.loopID.assign(loopID);
    state.position = std::to_string(position);
    return result;
}

}  // namespace

std::shared_ptr<clsHIPAAError> fncPosError(PositionState& state, std::string_view loopID, std::string_view segmentID,
                                           std::string_view tranSet, bool reset) {
    if (reset) state.reset();
    if (segmentID.empty() || loopID.empty())
        throw VelmoraError(err::PositionParameter, "fncPosError", "Missing parameter for comparing positions");
    if (state.tranSet.empty() && tranSet.empty())
        throw VelmoraError(err::TransactionSetMissing, "fncPosError", "Transaction Set Missing");
    if (!tranSet.empty()) state.tranSet = std::string(tranSet);

    return compareWithPrevious(state, loopID, segmentID, fncGET_PosNbr(state.tranSet, loopID, segmentID));
}

namespace {
// The position checkSegmentOrder compares at, or -1 where it checks nothing
// and leaves the state as it was: what the comparison would raise on is
// found first, so that the state needs no copy; the position is looked up once.
int16_t positionToCheck(const PositionState& state, std::string_view loopID, std::string_view segmentID,
                        std::string_view tranSet, bool reset) {
    if (contains(kOutsideSets, segmentID)) return -1;
    const std::string_view set = !tranSet.empty() ? tranSet : reset ? std::string_view() : std::string_view(state.tranSet);
    if (segmentID.empty() || loopID.empty() || set.empty()) return -1;
    return findPosNbr(set, loopID, segmentID);
}
}  // namespace

bool fncStartsOrderMemory(std::string_view loopID, std::string_view segmentID, std::string_view tranSet) {
    return positionToCheck(PositionState{}, loopID, segmentID, tranSet, true) >= 0;
}

bool checkSegmentOrder(PositionState& state, std::string_view loopID, std::string_view segmentID,
                       std::string_view tranSet, bool reset, colHIPAAErrors& errors) {
    const int16_t position = positionToCheck(state, loopID, segmentID, tranSet, reset);
    if (position < 0) return false;
    if (reset) state.reset();
    if (!tranSet.empty()) state.tranSet.assign(tranSet);
    std::shared_ptr<clsHIPAAError> finding = compareWithPrevious(state, loopID, segmentID, position);
    const bool filed = finding != nullptr;
    prcAddError(finding, errors);
    return filed;
}

bool checkSegmentOrder(ParseContext& ctx, std::string_view loopID, std::string_view segmentID,
                       std::string_view tranSet, bool reset, colHIPAAErrors& errors) {
    return checkSegmentOrder(ctx.position, loopID, segmentID, tranSet, reset, errors);
}

}  // namespace velmora
