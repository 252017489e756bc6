#pragma once
// What the files of the recovery share (recovery.cpp, recovery_look.cpp,
// recovery_startless.cpp), and no other file includes. The functions are
// grouped under the file that defines them.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "segments/segment.h"

namespace velmora {

// Sets the context probing for as long as it stands: the open loops' takes
// only answer.
class Probing {
public:
    explicit Probing(ParseContext& ctx) : ctx_(ctx), was_(ctx.probing) { ctx.probing = true; }
    ~Probing() { ctx_.probing = was_; }
    Probing(const Probing&) = delete;
    Probing& operator=(const Probing&) = delete;

private:
    ParseContext& ctx_;
    bool was_;
};

// How many segments the look for the body of a loop without its start reads
// ahead at most (asked only of a segment no open loop takes in its place).
constexpr size_t kBodyLook = 256;

// recovery.cpp
bool sameId(std::string_view a, std::string_view b);
bool takesByCode(const ParseContext& ctx, const ParseContext::OpenLoop& l, const std::string& id,
                 std::string_view code);

// recovery_look.cpp
std::string peekPlacedSegmentId(const ParseContext& ctx, std::string* code = nullptr);
bool chosenByCode(std::string_view start);
bool nameStart(std::string_view start);
std::string startTextUnder(const ParseContext& ctx, const Segment* loop, std::string_view start, std::string_view id,
                           std::string_view code);
bool missingStartTold(ParseContext& ctx, const ParseContext::OpenLoop& l, const std::string& start,
                      std::string_view key, const std::string& id, std::string_view code,
                      const std::string& startText, bool itselfOnly = false);
bool loopWithoutItsStart(ParseContext& ctx, const std::string& id, std::string_view code, size_t& at,
                         std::string& start, size_t depth = SIZE_MAX, std::string* rec = nullptr,
                         bool toldOnly = false, bool itselfOnly = false);

// recovery_startless.cpp
// Of the loop loopID whose start is the segment in hand (startInHand) or the
// next one: whether it holds a segment of id (of that very text, where copyOf
// is given) in its place, before the next loop of its start or the set's end.
bool loopAheadHoldsInPlace(const ParseContext& ctx, std::string_view loopID, std::string_view start,
                           std::string_view id, bool startInHand, const std::string_view* copyOf);
// Whether a segment of id and text `text`, right ahead of the next segment,
// a start of a loop that holds the same segment in its place (which the
// guide allows there once), is a copy of that one: it opens no loop without
// its start.
bool copyAheadOfItsOwn(const ParseContext& ctx, std::string_view start, std::string_view id, std::string_view text);
bool saysNoChildLevel(const Segment& level);
bool levelOfUnlistedCode(const Segment& level);

}  // namespace velmora
