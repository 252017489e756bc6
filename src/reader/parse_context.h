#pragma once
// The state of one parse: created when a file is opened, dropped after.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/context.h"
#include "core/delimiters.h"
#include "core/record.h"
#include "core/text.h"
#include "reader/segment_reader.h"

namespace velmora {

class Segment;
class segNM1;
class segGS;
class segHL;
class segST;
struct LoopPlaces;  // where the guide places segments, as one loop sees them

class ParseContext {
public:
    ParseContext() : reader(delims) {}
    explicit ParseContext(Notifier& n) : reader(delims), notifier(&n) {}
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;

    Delimiters delims;
    std::string X12Version = "00401";
    ParseSettings settings;
    PositionState position;
    SegmentReader reader;

    Notifier& notify() { return notifier ? *notifier : silent_; }
    void setNotifier(Notifier* n) { notifier = n; }

    // The loops the parse stands in, outermost first. Each can be asked
    // whether it would take a segment ID; it is asked only while `probing`
    // is set, and then takes nothing. Each remembers how far into its part of
    // the guide it has read, so that a segment it would take behind that
    // place is known to be out of place rather than a reason to close the
    // loops inside it.
    struct OpenLoop {
        Segment* loop;
        const void* take;
        // Asked while probing it answers; asked otherwise it takes.
        bool (*wouldTake)(const void* take, const std::string& id);
        const LoopPlaces* places = nullptr;  // nullptr: the tables do not place its segments
        std::string_view ownId{};            // the segment that opens it
        int reached = -1;                    // the furthest place it has taken a segment at
        int before = -1;                     // the place it stood at before the last segment it took
        int start = -1;                      // the place of its own start: it has taken nothing while reached is here
        uint64_t serial = 0;                 // which loop this is: each loop opened gets the next number
        // Reaches the place of id; answers whether that place stood behind
        // the place reached before (the loop takes id, but out of order), and
        // then the loop stands at that place.
        bool took(std::string_view id);
        // Whether the loop can take id here going forward: it opens another
        // loop of its own kind, or ends the set, or stands at or after the
        // place reached (or the tables do not place it).
        bool takesForward(std::string_view id) const;
        // A loop of the same kind that opened right before this one and took
        // nothing after its start (see LoopBefore): this loop may have been
        // written between that start and its body.
        Segment* passed = nullptr;
        // Whether id, which this loop takes, shows the body of the loop passed
        // over to follow: the loop would take it only behind the place it has
        // reached, or a second time where the guide allows one. The loop
        // passed over, at its start, takes it going forward.
        bool passesOn(std::string_view id, std::string_view tranSet) const;
    };
    std::vector<OpenLoop> openLoops;
    uint64_t loopsOpened = 0;
    // The last name read that took a branch of the guide's names, and the
    // loop it stands in (by its serial): a name whose code no branch lists
    // stands in the place of the next name after it.
    struct LastName {
        uint64_t loop = 0;
        const void* branch = nullptr;
    };
    LastName lastName;
    // The names whose code no branch lists that stand in the places of
    // branches, in the loop they stand in (the last loop that had one): a
    // name of such a branch's own code read after them in the same loop
    // takes the place back.
    struct StandIns {
        uint64_t loop = 0;
        std::vector<std::pair<const void*, segNM1*>> names;  // branch, name
    };
    StandIns standIns;
    // The first empty segment kept in a loop (by its serial), which the
    // empty segments after it in that loop join.
    struct EmptySegments {
        uint64_t loop = 0;
        Segment* first = nullptr;
    };
    EmptySegments emptySegments;
    // The segment IDs and first elements read ahead for the body of a loop
    // without its start: every ask about a segment shares them, and the
    // next segment's reads on from them.
    SegmentReader::LookAhead bodyLook;
    // What the segments told of a loop without its start, asked of the
    // segment at the reader's position `at` (its ID `id`): by the loop that
    // would take the start, with as many loops open and that loop's place
    // reached, for a loop of that key.
    struct ToldAnswers {
        struct Answer {
            const void* loop;
            size_t open;
            int reached;
            std::string start, key, id;
            bool itselfOnly, told;
        };
        uint64_t at = UINT64_MAX;
        std::vector<Answer> answers;
    };
    ToldAnswers toldAnswers;
    // Of an open loop that holds many children (by its serial): where the
    // first present child of each ID, and of each ID and first element,
    // stands in its order, kept up as the loop takes more, so that asking
    // whether it holds one (Segment::holdsChild) reads only what it took
    // since it was asked last. While a loop is open its order only grows.
    struct HeldChildren {
        uint64_t serial = 0;          // the open loop's; 0: free
        size_t indexed = 0;           // the order items read into the tables
        const void* last = nullptr;   // the child of the last of them
        // open addressing by a hash of the ID (and first element): the
        // item's position in the order plus one, 0 where free
        std::vector<uint32_t> byId, byCode;
        size_t ids = 0, codes = 0;    // the positions each table holds
    };
    mutable std::vector<HeldChildren> heldChildren;
    // A loop without its start that the segment at the reader's position
    // `at` begins, told under an open loop that the loops inside it leave
    // to: they end as they are offered the segment, and that loop opens it.
    struct StartWithout {
        uint64_t at = UINT64_MAX;
        const void* loop = nullptr;
        std::string start;
    };
    StartWithout startWithout;
    // The last loop that ended, with the serial of the loop that holds it and
    // whether it took nothing after its start.
    struct LoopBefore {
        uint64_t parent = 0;
        Segment* loop = nullptr;
        bool bodyless = false;
    };
    LoopBefore loopBefore;
    // Set by a loop's take as it refuses a segment: the loop ends there, and
    // the segment is left to the code after it.
    bool endLoop = false;
    bool probing = false;
    // Set by the look for a loop without its start where the segment would
    // open a level the file cannot have (a child of a level that says it
    // holds none, or one on the body of a level of a code no set lists): it
    // stays where it stands, one stray, and ends no loop.
    bool strayOfNoLevel = false;
    // Between a transaction set's ST and its SE.
    bool insideTransactionSet = false;
    // The current segment split into its elements, reused for every segment
    // read, so that reading one allocates nothing for its elements.
    RecordView elements;
    // Called when a group has taken a transaction set whole (through its SE
    // and whatever its header loop took after it), before the next segment
    // is taken: a road can finish the set there and release it.
    std::function<void(segGS& group, segST& set)> setRead;
    // Called when the parse fails or its reading was cut short, before its
    // objects go: a road that finishes sets elsewhere stops doing so here.
    std::function<void()> parseFailed;
    // When set, called in place of a transaction set's own parse, with its
    // ST as the current segment: a road that parses sets elsewhere reads
    // past the set here and leaves rec at the first segment after it.
    std::function<void(segGS& group, segST& set, std::string& rec)> readSet;

    // How the loops around the innermost open one stand to a segment that
    // loop refuses: the innermost of them that would take it decides.
    enum class Enclosing { None, Forward, Behind };
    // at, when given, receives the index in openLoops of the loop that decides.
    Enclosing enclosingLoopTakes(const std::string& id, size_t* at = nullptr);
    // Whether id, a segment that opens no loop of the set, stands amid the
    // loops inside the enclosing loop at index `at` (those it would close):
    // one of them takes the segment after it going forward. The parse looks
    // ahead one segment, by its ID.
    bool closedLoopsTakeNext(size_t at, std::string_view id);
    // Whether id, a segment that opens a loop of the set, stands amid the
    // loops inside the enclosing loop at index `at`: the segment after it
    // opens a wrap of loops (an LS) that one of those loops, of another kind
    // than id's, takes going forward.
    bool startAmidClosedLoops(size_t at, std::string_view id);
    // Whether id, which the loop at index `at` takes only behind the place
    // it has reached, shows its child (the loop open inside it, with the
    // loops open inside that) to be the one out of place: the loop stood at
    // or before the place of id when the child opened, and the segment after
    // id is one more that the loop takes going forward from id but behind
    // the child, and that none of the loops inside it holds going forward.
    // Read as the child being out of place, the child's start costs one
    // finding; read as id being out of place, id and the segment after it
    // would each cost one.
    bool innerLoopOutOfPlace(size_t at, std::string_view id);
    // A child loop found out of place as it read (see innerLoopOutOfPlace):
    // it and the loops inside it end, the loop that made it keeps it among
    // its segments out of place, out of its data, and reads on from where it
    // stood before the child opened. childOutOfPlaceAt: its index in openLoops.
    const Segment* childOutOfPlace = nullptr;
    size_t childOutOfPlaceAt = 0;
    // Set by a child that its loop made for the current segment when the
    // segment, by its own codes, belongs to another loop of the set: the
    // child read nothing, and the loop takes the segment as one it refuses.
    // The child stays here until the next one declines.
    bool declined = false;
    std::shared_ptr<Segment> declinedChild;
    // The transaction set being read (its ST01), for the guide places.
    std::string tranSet;
    // Its key for the tables that differ by guide ("837P" for a professional
    // claim; else ST01): fncGuideSetKey of ST01 and the guide it is read by.
    std::string setKey;
    // The loop that a segment kept out of place opens, until a loop takes a
    // segment: the segments that loop holds (its own and those of the loops
    // inside it) stay with it going forward without findings of their own,
    // and it is offered each next segment before the loops around it. Where
    // a start opens loops of several kinds, every kind that holds what has
    // come so far is kept.
    struct MisplacedLoop {
        struct Kind {
            std::string_view loopKey;
            const LoopPlaces* places;
            int reached;
        };
        // The loop out of place and the loops opened inside it, outermost
        // first; each level holds the kinds its start may open.
        struct Level {
            std::string start;
            std::vector<Kind> kinds;
            std::string text;  // the start's own: its codes choose the kind of loop that carries its body on
            Segment* kept = nullptr;  // the start, kept where it stood with its finding
        };
        std::vector<Level> levels;
        std::string tranSet;
        size_t wrapAt = SIZE_MAX;  // the level whose LS waits for its LE
        // A loop took a segment while the loop out of place was open: that
        // ends it, unless the segment (held here) opens the loop that takes
        // the start of the loop out of place, which then stood before its own
        // parent. That loop, at its first segment, carries the rest of the
        // body on in a loop of the kind out of place (see Segment::loopOver).
        const Segment* heldBy = nullptr;
        // A start that belongs to another loop by its codes keeps no body
        // where it stands; only a loop that takes it and opens right after
        // it carries its body on.
        bool bodyless = false;
        // Set while such a loop makes the loop that carries the body on: the
        // object made is given the start's text, and reads on from `carried`,
        // the segment the loop stood at, without a segment of its own.
        bool carrying = false;
        std::string carried;
        // The start is missing, not kept elsewhere: the loop made for it
        // stands in the order of its loop as its start would.
        bool withoutStart = false;
        // Set while the loop that holds it reads a segment of its own that
        // stands before the start's place: the body goes on waiting.
        bool passing = false;
        bool open() const { return !levels.empty() && !heldBy && !bodyless; }
        bool wrapOpen() const { return wrapAt != SIZE_MAX; }
        void clear() {
            levels.clear();
            wrapAt = SIZE_MAX;
            heldBy = nullptr;
            bodyless = false;
            passing = false;
            withoutStart = false;
        }
        // A loop took segment s: the loop out of place waits for s's loop,
        // or ends when it waited already.
        void tookSegment(const Segment* s) {
            if (levels.empty() || passing) return;
            if (heldBy) clear();
            else heldBy = s;
        }
        // Opens the loops id opens in the set (none when it opens none);
        // text is the start's own.
        void start(std::string_view set, std::string_view id, const std::string& text, bool withoutBody = false);
        // Whether the loop holds id (text its own) going forward; when it
        // does, it reaches the place of id there.
        bool takes(std::string_view id, const std::string& text);
    };
    MisplacedLoop outOfPlace;
    // The hierarchical levels of the set being read, by HL01 (the first of
    // an HL01 written twice): a level joins the parent its HL02 names here.
    std::unordered_map<std::string, segHL*> levelsByHL01;
    // The level read last (the level that begins to read its body); a level
    // after it that is not its child finds it here.
    segHL* lastLevelRead = nullptr;
    // In a group outside its sets: after its GS or a set's SE, until the next
    // segment that ends a set (ST, GE, GS, IEA, ISA). What stands there is
    // kept with its finding, and the parse reads on.
    bool betweenSets = false;

    std::string next() { return reader.fncGetNextSegment(); }
    // The next segment into `into`, in the room it has.
    void next(std::string& into) { reader.nextSegmentInto(into); }
    std::string segmentId(std::string_view text) const { return fncGetSegmentID(text, delims); }
    std::string field(std::string_view text, long element, long component = 0) const {
        return fncGetFieldValue(text, element, component, delims);
    }

private:
    Notifier* notifier = nullptr;
    SilentNotifier silent_;
};

}  // namespace velmora
