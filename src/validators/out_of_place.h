#pragma once
// Which loop a segment written out of place is taken for, decided once per
// transaction set, after the parse and before any check: the set's
// validator (through the lending below), the required-parts check and the
// node walk all read this one decision.
//
// The rule, in file order: a segment standing out of place at the end of
// what stands right before a loop's start (its order finding, or a repeat
// its loop holds too often; or the one segment of a loop the parse made
// without its start right ahead of a start of its own kind) is that loop's,
// written ahead of its start, where that loop's rows place its ID and the
// loop holds none of it in its place (of its code, where the loop lists
// codes for that ID), and the loop that keeps it does not lack it itself (a
// segment in a loop that lists it and lacks it is that loop's, out of order
// there). A loop that already holds its own is not given another: the
// segment stays the loop before's, over its count.
#include <optional>
#include <string_view>
#include <cstdint>
#include <utility>
#include <vector>

#include "segments/segment.h"

namespace velmora {

// A segment's ID as its text gives it (a segment kept out of place answers
// an ID of its own kind).
std::string_view idOfText(const Segment& s);
// Its first element as its text gives it: the code that tells apart the
// loops that take its ID.
std::string_view codeOfText(const Segment& s);
// Whether a segment stands out of place where it is: its order finding, or
// kept as a repeat its loop does not take.
bool saidOutOfOrder(const Segment& s);
// Whether a loop's finding says it holds segments of id more often than its guide allows.
bool saysRepeated(const clsHIPAAError& e, std::string_view id);
// Whether a loop of the set (keyed as fncGuideSetKey) lists code for segments of id.
bool codeListedInSet(std::string_view setKey, std::string_view id, std::string_view code);
// The last segment a loop's body holds, its child loops' included (nullptr
// for a loop that holds none), and in holder the loop that holds it.
Segment* lastSegmentOf(Segment& loop, Segment*& holder);

class OutOfPlaceReading {
public:
    struct Ahead {
        Segment* segment;  // written right ahead of the loop's start
        Segment* holder;   // the loop that keeps it where it stands
        Segment* loop;     // the loop it is taken for
        Segment* around;   // the loop that holds the one before that loop
        bool lent = false;  // checked by the set's validator as that loop's own
    };
    // Decides for every loop of the set; setKey as fncGuideSetKey gives it.
    OutOfPlaceReading(Segment& set, std::string_view tranSet, std::string_view setKey);
    // (each segment it took is told so for as long as it stands)
    ~OutOfPlaceReading();
    OutOfPlaceReading(const OutOfPlaceReading&) = delete;
    OutOfPlaceReading& operator=(const OutOfPlaceReading&) = delete;
    // The segment written ahead of a loop's start that is taken for that loop, or nullptr.
    const Ahead* aheadOf(const Segment* loop) const;
    const std::vector<Ahead>& all() const { return ahead_; }
    // Where the order of the segments is checked, once the set's validator
    // has read each segment taken for a loop as that loop's own (lent): it is
    // out of order where it stands, written ahead of that loop's start; that
    // is its one placement finding, in place of a repeat count it had (the
    // loop before does not hold it too often: it is not that loop's).
    void tellOutOfOrder();
    // Once every check has read the set: each segment taken for a loop (and
    // a copy of a loop's own one, right ahead of its start, that no loop it
    // stands in lists) shows that loop's ID where it stands.
    void showAsTaken();

    // For as long as it stands, every segment taken for a loop sits in that
    // loop's slot, where the set's validator checks, counts and sums it as
    // that loop's; the loop that keeps it no longer reads it as its own (one
    // kept out of place is read anew as that loop's, its elements checked
    // where checks is given, and is told what was found). A loop made
    // without its start for that one segment stands for no loop meanwhile.
    class Lending {
    public:
        explicit Lending(OutOfPlaceReading& reading, ParseContext* checks = nullptr);
        ~Lending();
        Lending(const Lending&) = delete;
        Lending& operator=(const Lending&) = delete;

    private:
        std::vector<Segment::Lent> lent_;
    };

private:
    void decide(Segment& around, Segment& before, Segment& loop);
    // Whether a loop holds a segment of id (of code, where it lists codes
    // for id) in its place, besides `but`, or has one taken for it ahead.
    bool holdsInPlace(const Segment& loop, std::string_view id, std::string_view code, const Segment* but) const;

    std::string_view tranSet_, setKey_;
    std::vector<Ahead> ahead_;
    // the index of each loop's entry in ahead_, by the loop's address: open
    // addressing in one block (a set may hold one such segment per loop)
    std::vector<std::pair<const Segment*, uint32_t>> byLoop_;
    size_t used_ = 0;
    void index(const Segment* loop, uint32_t at);
    // the copies of a loop's own one that show as that loop's
    std::vector<std::pair<Segment*, const Segment*>> shown_;
};

}  // namespace velmora
