#pragma once
// What every segment class shares: reading its own segment into element
// properties, the element and order checks, the findings, the order array
// of its children, describing itself and its children to the node store,
// listing and counting its segment texts, and rebuilding its text.
//
// A class holds its data (element properties, element table, caption,
// children); the mechanics live here. A leaf derives from SegmentOf<D>, a
// loop additionally declares its child slots and a table of ChildRule<D>.
#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/collection.h"
#include "core/element_text.h"
#include "core/findings.h"
#include "core/nodes.h"
#include "core/record.h"
#include "core/record_strings.h"
#include "core/text.h"
#include "reader/parse_context.h"
#include "segments/components.h"

namespace velmora {

class Segment;
struct WithLoopKeys;

// One child slot of a loop: a repeating child (Many) or a single child (One).
// A slot carries nothing of its own: its loop names it with its offset and
// what to do with it (SlotOps), so that a loop of many slots, most of them
// empty, pays for each only what the slot holds.
class ChildSlot {};

// What a loop does with one of its slots, whatever the class of its child:
// count its segments, list their texts, drop the children it holds, and
// hand one of them to a slot of another loop for a while (a segment out of
// place checked as the loop's it is taken for) and take it back.
struct SlotOps {
    long (*recordCount)(const ChildSlot&);
    bool (*gather)(ChildSlot&, colRecordStrings&);
    void (*release)(ChildSlot&);
    const std::type_info& (*childType)();
    // the place (1-based) of a child among those the slot holds, 0 where it holds none such
    long (*placeOf)(const ChildSlot&, const Segment*);
    // the child at a place, taken out (nullptr where the slot cannot let it go)
    std::unique_ptr<Segment> (*detach)(ChildSlot&, long);
    // a child of the slot's class put in at a place (1: first)
    void (*attach)(ChildSlot&, std::unique_ptr<Segment>, long);
    // the segment ID of the slot's children
    std::string_view (*childId)();
    // a child of the slot's class read anew from another segment's text,
    // put in first (its elements checked, where checks is given)
    Segment* (*readAnew)(ChildSlot&, const Segment& from, std::string_view loopID, ParseContext* checks);
};
template <class S>
inline constexpr SlotOps kSlotOps{
    [](const ChildSlot& s) { return static_cast<const S&>(s).recordCount(); },
    [](ChildSlot& s, colRecordStrings& data) { return static_cast<S&>(s).gather(data); },
    [](ChildSlot& s) { static_cast<S&>(s).release(); },
    []() -> const std::type_info& { return typeid(typename S::value_type); },
    [](const ChildSlot& s, const Segment* c) { return static_cast<const S&>(s).placeOf(c); },
    [](ChildSlot& s, long at) -> std::unique_ptr<Segment> { return static_cast<S&>(s).detach(at); },
    [](ChildSlot& s, std::unique_ptr<Segment> c, long at) {
        static_cast<S&>(s).attach(
            std::unique_ptr<typename S::value_type>(static_cast<typename S::value_type*>(c.release())), at);
    },
    []() -> std::string_view { return S::value_type::kSegmentID; },
    [](ChildSlot& s, const Segment& from, std::string_view loopID, ParseContext* checks) -> Segment* {
        auto c = std::make_unique<typename S::value_type>();
        c->readAnew(from, loopID, checks);
        Segment* made = c.get();
        static_cast<S&>(s).attach(std::move(c), 1);
        return made;
    },
};
// A slot with its operations, as a loop registers it.
struct SlotRef {
    SlotRef() = default;
    template <class S>
        requires std::is_base_of_v<ChildSlot, S>
    SlotRef(S* s) : slot(s), ops(&kSlotOps<S>) {}
    ChildSlot* slot = nullptr;
    const SlotOps* ops = nullptr;
};

// The child slots of a loop, as the offsets of the slots from the loop
// object. A loop's slots stand at the same offsets in every object of its
// class, so each such list is kept once for the whole program and an
// object names it with one word; the lists only grow in number, and stay
// valid to the end of the program.
class SlotTable {
public:
    struct Entry {
        int64_t at;  // the slot's offset from the loop object
        const SlotOps* ops;
        bool operator==(const Entry&) const = default;
    };
    // The list of these entries, made on its first use.
    static const SlotTable* of(std::span<const Entry> entries);
    std::span<const Entry> entries() const { return entries_; }

private:
    explicit SlotTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    std::vector<Entry> entries_;
};

// An item of the order array: the child it names, in file order. Its text,
// the segment ID right-aligned in three and the index of a repeating child,
// is made when asked for.
struct OrderItem {
    Segment* child = nullptr;
    uint32_t index = 0;  // the index of a repeating child, 0 for a single one
    char id[3] = {};     // the ID right-aligned in three; zeros for the blank item or an ID too long (the child's)
    bool beside = false;  // a trailer described beside its header, not below it
    std::string text() const;
};
static_assert(sizeof(void*) != 8 || sizeof(OrderItem) == 16);

// The items of an order array, as a vector holds them, in a pointer and a
// count: the room grows by doubling from four, so the count says the room.
class OrderList {
public:
    OrderList() = default;
    ~OrderList() { delete[] items_; }
    OrderList(const OrderList&) = delete;
    OrderList& operator=(const OrderList&) = delete;

    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    OrderItem* begin() { return items_; }
    OrderItem* end() { return items_ + n_; }
    const OrderItem* begin() const { return items_; }
    const OrderItem* end() const { return items_ + n_; }
    OrderItem& back() { return items_[n_ - 1]; }
    const OrderItem& back() const { return items_[n_ - 1]; }
    OrderItem& operator[](size_t i) { return items_[i]; }
    const OrderItem& operator[](size_t i) const { return items_[i]; }
    // Drops the items pred holds for, keeping the order of the rest.
    template <class Pred>
    void eraseIf(Pred pred) {
        n_ = static_cast<uint32_t>(std::remove_if(begin(), end(), pred) - begin());
    }
    operator std::span<const OrderItem>() const { return {items_, n_}; }
    void push_back(const OrderItem& item);
    // Empties the list, and gives back its room.
    void clear() {
        delete[] std::exchange(items_, nullptr);
        n_ = 0;
    }

private:
    OrderItem* items_ = nullptr;
    uint32_t n_ = 0;
};

// A detail row under a segment's own node. Its record text is the label, the
// element separator, the text and the terminator, its description the label,
// two blanks and the text; a row of another shape gives its record text,
// record type and loop ID itself.
struct DetailRow {
    std::string label;
    std::string text;
    std::optional<std::string> record{};    // the whole record text (without the terminator)
    std::string recordType{};
    std::optional<std::string> loopId{};    // the segment's LoopID when not given
    std::optional<std::string> description{};  // the row's own description, when not label and text
    bool ownSeverity = false;               // carries the own node's severity and description
    bool recordAsIs = false;                // `record` already ends as it should (no terminator added)
    bool ownRecord = false;                 // the record text is the segment text as read
};

// Registers a loop's take as open for the length of its loop, so that the
// loops inside it can ask whether it would take a segment.
class OpenLoopScope {
public:
    template <class Take>
    OpenLoopScope(ParseContext& ctx, Segment& loop, Take& take)
        : OpenLoopScope(ctx, loop, &take, [](const void* t, const std::string& id) {
              return (*static_cast<Take*>(const_cast<void*>(t)))(id);
          }) {}
    ~OpenLoopScope() { ctx_.openLoops.pop_back(); }
    OpenLoopScope(const OpenLoopScope&) = delete;
    OpenLoopScope& operator=(const OpenLoopScope&) = delete;
    // The loop takes a segment (itself or as the start of a loop inside it);
    // answers the place reached before, for giveBack when it does not, and
    // sets behind when the segment's place stands behind that place.
    int took(std::string_view id, bool& behind);
    void giveBack(int reached);

private:
    OpenLoopScope(ParseContext& ctx, Segment& loop, const void* take,
                  bool (*wouldTake)(const void*, const std::string&));
    ParseContext& ctx_;
};

// The keys a loop hands the segments it takes: the transaction set, the
// level, the guide, and the texts of the segments that opened the loops
// above. They never change once made, so the segments of one loop share
// one copy.
//
// A copy outlives the file it was made for, in the cache of recent keys
// (see Segment::setLoopKeys), so each text starts on a word: a long text's
// heap pointer then lies where a leak checker looks for pointers, and the
// texts the cache keeps read as held, not lost.
struct LoopKeys {
    alignas(void*) ElementText tranSetIDCode, hierarchLevelCode, transmissionTypeCode, loopRecord1, loopRecord2,
        loopRecord3;
    bool operator==(const LoopKeys&) const = default;
};
static_assert(offsetof(LoopKeys, hierarchLevelCode) % alignof(void*) == 0 &&
              offsetof(LoopKeys, loopRecord1) % alignof(void*) == 0 &&
              offsetof(LoopKeys, loopRecord3) % alignof(void*) == 0);
// One copy of loop keys, shared by the segments handed them (on any thread).
class SharedLoopKeys {
public:
    SharedLoopKeys() = default;
    explicit SharedLoopKeys(LoopKeys keys) : held_(new Held{std::move(keys)}) {}
    SharedLoopKeys(const SharedLoopKeys& o) noexcept : held_(o.held_) {
        if (held_) held_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    SharedLoopKeys& operator=(SharedLoopKeys o) noexcept {
        std::swap(held_, o.held_);
        return *this;
    }
    ~SharedLoopKeys() {
        if (held_ && held_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete held_;
    }
    explicit operator bool() const { return held_ != nullptr; }
    const LoopKeys& operator*() const { return held_->keys; }
    void reset() { *this = SharedLoopKeys(); }

private:
    struct Held {
        LoopKeys keys;
        std::atomic<uint32_t> refs{1};
    };
    Held* held_ = nullptr;
};
// The same keys, read where they stand.
struct LoopKeyViews {
    std::string_view tranSetIDCode, hierarchLevelCode, transmissionTypeCode, loopRecord1, loopRecord2, loopRecord3;
    bool operator==(const LoopKeys& k) const {
        return tranSetIDCode == k.tranSetIDCode && hierarchLevelCode == k.hierarchLevelCode &&
               transmissionTypeCode == k.transmissionTypeCode && loopRecord1 == k.loopRecord1 &&
               loopRecord2 == k.loopRecord2 && loopRecord3 == k.loopRecord3;
    }
    bool empty() const {
        return tranSetIDCode.empty() && hierarchLevelCode.empty() && transmissionTypeCode.empty() &&
               loopRecord1.empty() && loopRecord2.empty() && loopRecord3.empty();
    }
};

// Reads the look for the body of a loop without its start into
// ctx.bodyLook: the segments after the current one that the set places (at
// most 256 of them; those of IDs it never places are passed over).
void fncLookForBody(ParseContext& ctx);

class Segment {
public:
    Segment() = default;
    virtual ~Segment() = default;
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    ElementText LoopID;

private:
    // (here, where they fill the room LoopID leaves before the next word)
    Delimiters delims_;
    bool orderReset_ : 1 = false;    // reset, and read as the blank item while order_ is empty
    bool startMissing_ : 1 = false;  // a loop made where its body began, without its start
    // such a loop of one segment, right ahead of a start of its own kind
    // (that segment may be the next loop's own, written ahead of its start)
    bool bodyAheadOfStart_ : 1 = false;
    // taken for the loop after it, written ahead of that loop's start (for
    // as long as the reading of its set that took it stands)
    bool takenAhead_ : 1 = false;

public:
    colRecordStrings RecordStrings;
    colHIPAAErrors HIPAAErrors;

    // The context a parent hands to a child loop.
    // The loop keys handed down from the loops above (see LoopKeys).
    const ElementText& lkeyTranSetIDCode() const { return keys().tranSetIDCode; }
    const ElementText& lkeyHierarchLevelCode() const { return keys().hierarchLevelCode; }
    const ElementText& lkeyTransmissionTypeCode() const { return keys().transmissionTypeCode; }
    const ElementText& lkeyLoopRecord1() const { return keys().loopRecord1; }
    const ElementText& lkeyLoopRecord2() const { return keys().loopRecord2; }
    const ElementText& lkeyLoopRecord3() const { return keys().loopRecord3; }
    void prcSET_LOOPKEY(std::string prmTranSetIDCode, std::string prmHierarchLevelCode = {},
                        std::string prmTransmissionTypeCode = {}, std::string prmLoopRecord1 = {},
                        std::string prmLoopRecord2 = {}, std::string prmLoopRecord3 = {});
    const LoopKeys& keys() const {
        static const LoopKeys none;
        return keys_ ? *keys_ : none;
    }
    // Keys equal to those of a segment made a moment ago on this thread
    // share its copy.
    void setLoopKeys(const LoopKeyViews& keys);

    virtual std::string_view SegmentID() const = 0;
    // The child taken last (in file order), or nullptr.
    const Segment* lastChildTaken() const { return order_.empty() ? nullptr : order_.back().child; }
    // Whether rec is the text of the segment this loop took last, written again.
    bool repeatsLastTaken(const std::string& rec) const;
    // Whether, read where it stands, its codes name a loop that the set
    // places somewhere else only (a name whose code only names of other
    // places list).
    virtual bool belongsElsewhere() const { return false; }
    // Whether its start carries a code its place does not list (a level's
    // HL03, a name's NM101): it reads as the loop of its place, but it is
    // not a loop the guide lists there, so nothing that loop must hold is
    // asked of it. Told by the loop as read, once.
    virtual bool codeNotListed() const { return false; }
    // Whether, as read, the loop it opens takes segments of id (where the
    // position tables say so for every loop of its key, a class that tells
    // its loops apart by code answers for its own).
    virtual bool listsChild(std::string_view) const { return true; }
    // Whether loops of other kinds than its own stand at its place, told
    // apart by their codes (the several names of a level or claim).
    virtual bool placeHoldsOtherKinds() const { return false; }
    // Whether it says a child loop of its own start follows, none having
    // come yet (a level whose HL04 says it has child levels): the loop of
    // its start that follows it is that child, not its sibling.
    virtual bool childOfItsStartFollows() const { return false; }
    // The text that a child loop's start (its ID start) missing here stands
    // for, where this loop chooses the child by its elements (a level by the
    // HL02 that names its parent), with the segment that begins its body (id,
    // its first element code); empty where the start's ID alone does.
    virtual std::string startTextWithout(const ParseContext&, std::string_view, std::string_view,
                                         std::string_view) const {
        return {};
    }
    // Whether a segment (id, its first element code) belongs to the body of
    // a child loop of start standing here without its start, and tells it:
    // the child takes it and so does this loop (Takes), the child takes it
    // and this loop does not (ByPlace), it is a name only the child's names
    // list by its code, or a segment whose code only the child's rows list
    // (ByCode). No where the child does not take it, or the class cannot tell.
    enum class BodyTell { No, Takes, ByPlace, ByCode };
    // Whether the loop takes a segment (id, its first element code) into its
    // own body by its kind (a level by its code's branch, a name there only
    // where the level's names list its code). False where the class cannot
    // tell.
    virtual bool ownBodyTakes(const ParseContext&, std::string_view, std::string_view) const { return false; }
    // Whether its own rows in the tables take the segment into its body (with
    // its code, where they list codes), and it holds none yet where it holds
    // one at most.
    bool ownRowsTake(const ParseContext& ctx, std::string_view id, std::string_view code) const;
    // Whether it holds a child of id read (with code as its first element,
    // where code is not empty).
    bool holdsChild(const ParseContext& ctx, std::string_view id, std::string_view code) const;
    // (by default, for a name's start, what the name open inside this loop
    // answers of the next name of its place: nextOfItsStartTells; where
    // nothing is open inside it, what the first name of its place answers,
    // after the name it took last)
    virtual BodyTell childWithoutStartTakes(const ParseContext& ctx, std::string_view start, std::string_view id,
                                            std::string_view code) const;
    // Whether a segment (id, its first element code) belongs to the body of
    // the next loop of this loop's start at its place, written after this
    // one without its start, and tells it (as childWithoutStartTakes): a
    // name's, whose loop holds names told apart by letter. No where the
    // class cannot tell.
    virtual BodyTell nextOfItsStartTells(const ParseContext&, std::string_view, std::string_view) const {
        return BodyTell::No;
    }
    // Of a segment (id, its first element code) that a child level without
    // its HL does not take itself: whether it is one of the body of a name
    // of that level written without its NM1 (ByPlace: only that level's
    // names take it; Takes: this level's names too). No where this loop
    // holds no levels.
    virtual BodyTell childLevelNameTakes(const ParseContext&, std::string_view, std::string_view) const {
        return BodyTell::No;
    }
    // Whether a name of code is one of the names of the child level this
    // loop implies (false where it holds no levels).
    virtual bool childLevelListsName(const ParseContext&, std::string_view) const { return false; }
    // Whether a level's own names take a segment of id (false for a loop that is no level).
    virtual bool ownNamesTake(const ParseContext&, std::string_view) const { return false; }
    // The loop open right inside this one; nullptr where this loop is not
    // open or is the innermost.
    const Segment* openRightInside(const ParseContext& ctx) const;
    // Whether a child loop without its start that this loop's look told at
    // rec is its child even where the loop around it would open it as this
    // loop's sibling: a level whose HL04 says nothing of its children (one
    // without its HL), of a kind its parent holds once, or whose child's
    // body says it is a child (a 270/271 dependent's INS01 "N").
    virtual bool childToldStands(ParseContext&, const std::string&) const { return false; }
    // The loop ID and keys a child name of start (NM1, N1) gets in this
    // loop; an empty loop ID where it holds no names of that start.
    virtual WithLoopKeys childNameKeys(std::string_view start) const;
    // The answer of the tables for a child loop of one kind (the set's
    // members and entities): the child's own rows place the segment and this
    // loop's do not (ByPlace), or not with its code (ByCode).
    BodyTell oneKindBodyTells(const ParseContext& ctx, std::string_view start, std::string_view id,
                              std::string_view code) const;
    // Whether it took any child after its own segment.
    bool tookAnyChild() const {
        return std::any_of(order_.begin(), order_.end(), [](const OrderItem& i) { return i.child != nullptr; });
    }

    // The loop parser: reads the current segment when it is this class's own,
    // then, for a loop, takes the segments its loop accepts. On return
    // prmRECORD holds the first segment it did not take.
    void parse(ParseContext& ctx, std::string& prmRECORD);
    // Adds this object's rows and its children's under prmParentKey; true
    // when it described anything.
    bool fncCreateNodeInfo(colRecordNodes& prmRecordNodes, const std::string& prmParentKey);
    bool fncCreateNodeInfo(colRecordNodes& prmRecordNodes, NodeKey prmParent);
    // The same walk for a road that needs the parsed objects no further:
    // each child's own children are released as soon as it is described, so
    // the parse shrinks while the node store grows.
    bool describeReleasing(colRecordNodes& prmRecordNodes);
    // Describes this object and everything below it now, into a block of
    // nodes of its own, and releases its children; the walk of its parent
    // later takes the block whole in its place, so the nodes and their keys
    // come out as if it had been described then. For a road that finishes
    // each transaction set before it reads the next; prmJoins is the store
    // the block will join, whose text blocks keep its texts at once, or
    // nullptr for a block that keeps its own (one described while that
    // store is in other hands; such a block packs its captions when
    // prmPackCaptions is set, and shows segment texts in the bytes of
    // prmFile when one is given; one that joins does as its store does).
    // Only classes that keep such a block (aheadSlot) describe ahead; the
    // others answer false.
    bool describeAhead(colRecordNodes* prmJoins, bool prmPackCaptions = false,
                       std::shared_ptr<const ByteBuffer> prmFile = nullptr);
    // A block of nodes described ahead. Siblings that follow one another in
    // their parent's order, with nothing between them, may share one: the
    // first of them that the parent's walk meets puts the whole block in.
    // A block may also hold the nodes of objects of several parents (the
    // sets of small groups one after another), in parts: each part goes in
    // under its own parent, at the first of its objects the walk meets, its
    // nodes made anew from the block's.
    struct AheadBlock {
        AheadBlock() { nodes.countChildrenOnly(); }
        colRecordNodes nodes;
        bool described = false;  // any of its objects described anything
        bool joined = false;     // its nodes are in the store it joined
        // With more than one part: the nodes of each, in order, and how many
        // parts and nodes are in the store it joins so far.
        std::vector<uint32_t> parts;
        size_t partsJoined = 0, nodesJoined = 0;
        // Ends the part being filled, at `count` nodes in all.
        void endPart(size_t count) {
            parts.push_back(static_cast<uint32_t>(count - partsFilled_));
            partsFilled_ = count;
        }

    private:
        size_t partsFilled_ = 0;
    };
    // describeAhead into a block the caller made (and set up: packing,
    // file held), which this object's siblings after it may go on to fill.
    bool describeAheadInto(const std::shared_ptr<AheadBlock>& prmBlock);
    // Appends this object's segment texts and its children's, without keys.
    virtual bool fncGET_RECORD_STRINGS(colRecordStrings& prmData);
    // Segment texts held by this object and everything below it.
    virtual long fncRecordCount() const;
    // Rebuilds the segment text from the element properties; every element
    // keeps its own position, and elements read but not modelled stay.
    void prcSetRecordStrings();

    // The segment text this object read ("" when none).
    std::string_view ownText() const;
    bool present() const { return RecordStrings.Count() > 0; }
    // Whether the child an item of its order array names is kept here out of
    // place (a segment no loop took where it stands, or a loop kept out of
    // its parent's data) rather than held as one of the loop's own.
    bool keptOutOfPlace(const OrderItem& item) const;
    // Whether the loop was made where its body began, its start missing (the
    // start has its one finding on the loop's first segment).
    bool startMissing() const { return startMissing_; }
    // Of a loop made without its start: whether it holds one segment alone,
    // whose ID the next loop of the start (the segments ahead, up to the
    // one after it) holds none of.
    bool oneSegmentMissingAhead(const ParseContext& ctx, std::string_view start) const;
    // Of a loop made without its start: whether its body is one segment that
    // may as well be the next loop's own, written ahead of that loop's start
    // (it shows its start's one finding and nothing it lacks besides; a name
    // of that kind stands for no name of its place, and the next one counts
    // its segment as held).
    bool bodyAheadOfStart() const { return bodyAheadOfStart_; }
    // Whether the reading of the set took this segment for the loop after
    // it, written ahead of that loop's start (it stands for that loop's
    // part and for no other absence).
    bool takenAhead() const { return takenAhead_; }
    void setTakenAhead(bool taken) { takenAhead_ = taken; }
    // Gives this segment its order finding, unless it has it already: its
    // one segment-level finding, so a repeat count it had goes.
    void markOutOfOrder();
    // A child of this loop lent to another loop, for as long as the set's
    // validator runs: the child sits in a slot of that loop (of the same
    // offset where the two loops are of one class, else its one slot of the
    // child's class) as that loop's own, and nothing else changes: the order
    // arrays, and so the tree, the counts and the file, stay as read.
    // A child kept out of place (in no slot) is read anew as the class of
    // the slot that takes it there, and what the validator says of it is
    // handed to it when given back. A child set aside (no `to`) is out of
    // every slot for that while: a loop that stands for no loop.
    struct Lent {
        Segment* from = nullptr;
        Segment* to = nullptr;
        Segment* child = nullptr;
        int64_t fromSlot = 0, toSlot = 0;
        const SlotOps* fromOps = nullptr;
        const SlotOps* toOps = nullptr;
        long fromPlace = 0;
        Segment* readAnew = nullptr;            // the object read anew for a child kept out of place
        Segment* aside = nullptr;              // the child set aside (held here until given back)
        size_t hiddenAt = 0;                   // its item in the order array of `from` (1-based), hidden meanwhile
    };
    // Lends `child`, which one of this loop's slots holds or this loop keeps
    // out of place, to `to`, where a slot takes it; nullopt where none does
    // (or several could). checks: the elements of one read anew are checked.
    std::optional<Lent> lendChild(Segment& child, Segment& to, ParseContext* checks = nullptr);
    std::optional<Lent> setAsideChild(Segment& child);
    // Hides a child's item in the order array (its place, 1-based; 0: none).
    size_t hideItemOf(const Segment& child);
    static void giveBack(Lent& lent);
    // Reads the text of another segment as this class's own (its elements,
    // and their checks where checks is given), in loop loopID.
    void readAnew(const Segment& from, std::string_view loopID, ParseContext* checks);
    // The one segment a loop holds with no child loop of its own, or nullptr.
    const Segment* oneSegmentHeld() const;

    void prcResetSegOrdArray();
    // Adds the item of a child of segment ID prmID (right-aligned in three),
    // with its index when it repeats (0: none).
    void prcAddSegOrdArrayItem(std::string_view prmID, uint32_t prmIndex, Segment* child, bool beside = false);
    StringArray SegmentOrderArray() const;
    std::span<const OrderItem> orderItems() const;

    const Delimiters& delimiters() const { return delims_; }

protected:
    // --- what a class gives ------------------------------------------------
    virtual void loadFields(const RecordView& record) = 0;
    // Splits a segment's text into record, loads the fields from it and keeps
    // the text as this segment's own (the parse's and a reading anew's).
    void keepRead(RecordView& record, std::string_view text);
    virtual void checkFields(ParseContext& ctx) = 0;
    // Element positions and the properties behind them, for the rebuild.
    virtual std::vector<std::pair<int, std::string_view>> modelledElements() = 0;
    // Whether the current segment is this class's own.
    virtual bool isOwnSegment(ParseContext& ctx, const std::string& text) const;
    // Whether the segment its loop made this object for belongs, by its own
    // codes, to another loop of the set than the one this object would
    // open: then it reads nothing, and the loop refuses the segment.
    virtual bool declines(ParseContext&, const std::string&) { return false; }
    // The same for a segment told apart by the code it opens with (a date's
    // qualifier, a provider's role): whether that code places it in another
    // loop of the set than this object's, which does not list it.
    bool codePlacesElsewhere(ParseContext& ctx, const std::string& rec) const;
    // Whether a child segment rec (its ID id) has a code that places it in
    // another loop of the set than this one.
    bool childCodePlacedElsewhere(const ParseContext& ctx, std::string_view id, const std::string& rec) const;
    // The order check after the element checks; envelope classes switch it off.
    virtual void checkPosition(ParseContext& ctx);
    // Whether the segment stands in its loop's order: a loop that takes it
    // reaches its place (and takes it behind that place out of order).
    virtual bool holdsPlaceInOrder() const { return true; }
    // Runs after the segment was read (and checked).
    virtual void afterRead(ParseContext&) {}
    // Loop classes: take the children (the default takes none).
    virtual void parseChildren(ParseContext&, std::string&) {}
    virtual std::string caption() const = 0;
    virtual int nodeType() const { return nodetype::Segment; }
    virtual int relationship() const { return 4; }
    // The loop ID the own node and its error rows carry.
    virtual std::string nodeLoopID() const { return LoopID; }
    // The record type the own node carries.
    virtual std::string_view nodeRecordType() const { return SegmentID(); }
    virtual void details(std::vector<DetailRow>&) const {}
    virtual std::string ownErrorDescription() const { return "Errors Detected"; }
    // Where a class keeps the block it described ahead (nullptr: it never does).
    virtual std::shared_ptr<AheadBlock>* aheadSlot() { return nullptr; }
    // Whether the node walk shows a finding of this segment (its severity and
    // error row); classes that only keep their findings answer false.
    virtual bool showsFinding(const clsHIPAAError&) const { return true; }
    // Called as the node walk reaches the segment, before its findings are shown.
    virtual void beforeDescribe() {}
    // Keeps a segment whose findings wait for the node walk (the start of a
    // loop out of place, which takes over the findings of the loop that
    // carries its body on): a loop that keeps it answers true and lets it take
    // them as the walk reaches this loop, before any segment below is
    // described or released, so that the order of the two below it does not
    // matter.
    virtual bool keepsWaitingFindings(Segment&) { return false; }
    static void takeWaitingFindings(Segment& waiting) { waiting.beforeDescribe(); }
    // The children in the fixed order of the record-string listing.
    void registerSlots(std::initializer_list<SlotRef> slots) {
        setSlots(nullptr, {slots.begin(), slots.size()});
    }
    // The node walk; with `release`, each child's children go once it is described.
    bool describe(colRecordNodes& nodes, NodeKey parentKey, bool release);
    // The same, with the loops around whose start is missing (outermost
    // first) whose findings wait for the first segment present below them:
    // that segment shows them after its own, and empties the list.
    bool describe(colRecordNodes& nodes, NodeKey parentKey, bool release, std::vector<const Segment*>* startless);
    // Whether the node walk shows a finding this segment holds; for a loop
    // opened without its start, on the first segment present below it, and
    // none that names an element of the absent start.
    bool showsFindingOfLoop(const clsHIPAAError& e) const;
    // Drops every child object (slots, foreign segments, the order array).
    void releaseChildren();

    // Takes children while take(id) accepts the current segment; stops at the
    // first one it refuses that a loop around it takes going forward, or when
    // a child took nothing (so no loop can spin). Inside a transaction set a
    // segment that no open loop takes, or that the loop around it would take
    // only behind the place it has reached, is kept here with its finding and
    // passed over; a loop it opens is offered the segments after it first.
    // A segment this loop takes behind its own place gets the order finding.
    // A child that declines its segment leaves it refused.
    // While the context is probing, take(id) only answers.
    // A loop of a kind that reads its body later (readsBodyLater), opened
    // right after one of its own kind that took nothing, and which meets a
    // segment it would take only behind its place (or a second time where
    // the guide allows one), was written between that loop's start and its
    // body: it ends there with the order finding on its start, and the loop
    // before it reads its body on.
    template <class Take>
    void loopOver(ParseContext& ctx, std::string& rec, Take&& take);
    // Whether a loop around this one, opened right after one of its kind
    // that took nothing, would take id behind its place: it stood between
    // that loop and its body, which goes on there rather than behind here.
    bool bodyGoesOnOutside(ParseContext& ctx, const std::string& id) const;
    // Whether a segment this loop (a level or name) would take behind its
    // place begins another loop of this loop's start whose start is missing:
    // the loop around takes that start going forward, no open loop takes
    // the segment as its own, and the body goes on after it (a name's body
    // after the name before, whose own body it is not).
    bool siblingWithoutItsStart(ParseContext& ctx, std::string& rec, const std::string& id,
                                int reachedBefore) const;
    // The same for a segment it takes by its ID, going forward, whose code
    // the code tables place in another loop (a name's reference of a later
    // name's qualifier), where its place holds other kinds.
    bool siblingByItsCode(ParseContext& ctx, std::string& rec, const std::string& id, int reachedBefore);
    // See readLoop: the loop around it that the child out of place stands in
    // stands at its start again, and the loops from that child in end.
    bool endsAsChildOutOfPlace(ParseContext& ctx, const std::string& rec, const std::string& id, bool behind);
    // The loop of loopOver; true when it ended to hand the body on to `passed`.
    template <class Take>
    bool readLoop(ParseContext& ctx, std::string& rec, Take& take, Segment* sibling, Segment* passed);
    // The loop that ended right before this one opened, in the loop that
    // still holds it as its last child; nullptr otherwise. Clears the record
    // of the loop before.
    Segment* siblingBefore(ParseContext& ctx) const;
    // That loop, when it is of this one's kind and took nothing after its start.
    Segment* passedOver(Segment& sibling) const;
    // Whether this loop, open, lists a segment of id (by its place, and by
    // its code where the code tables know the loop's codes) and holds none
    // yet: such a segment is this loop's where it stands, out of order where
    // it stands behind its place, and no other loop's.
    bool listsAndLacksOwn(const ParseContext& ctx, const std::string& id, const std::string& rec) const;
    // Whether id, offered as the first segment after this loop's start, is
    // one of the body of another loop that stands here: of the loop before
    // (`sibling`, which may be nullptr) or of the loop around this one, which
    // lists it (and its code, where the code tables know the loop's codes)
    // and has none of it (none with its code), while the segment after it is
    // this loop's own one again (where the guide allows one) or one this
    // loop places before it.
    bool strayAtStart(ParseContext& ctx, const Segment* sibling, const std::string& id,
                      const std::string& rec) const;
    // Records this loop as the loop before, as its loop ends.
    void noteLoopEnded(ParseContext& ctx);
    // A loop read right after a loop of its place made without its start
    // that holds one segment, which this loop can take (a name, whatever it
    // holds): that segment is this loop's own written ahead of its start,
    // one fault.
    void noteStartAhead(ParseContext& ctx);
    // Of a loop made without its start whose one segment stands right ahead
    // of a start of its own kind: that segment gets its order finding in
    // place of the start's.
    void noteWrittenAheadOfStart(ParseContext& ctx);
    // This loop, written between the start of `passed` and its body, is out
    // of place; `passed` reads its body on from the current segment.
    void handBodyTo(ParseContext& ctx, std::string& rec, Segment& passed);
    // Whether the loop (the innermost open one) takes the segment rec (its ID
    // id) where it stands: a segment it lists, not behind the place it
    // reached, nor a second one of a segment the guide allows once, nor one
    // whose code places it in another loop.
    bool takesGoingOn(const ParseContext& ctx, const char* accepts, const std::string& id,
                      const std::string& rec) const;
    // The loop of a later letter of this loop's key (a party's 1000B before
    // a 1000A) that ended right before this one opened, in the same loop, and
    // took nothing after its start: this loop may stand between that loop's
    // start and its body. nullptr otherwise; the record stays as it was.
    Segment* laterLetterBefore(const ParseContext& ctx) const;
    // Whether a loop of this kind can read its body on after a loop of its
    // kind was read between its start and that body: parseChildren, run again
    // on a loop that took nothing, reads that body.
    virtual bool readsBodyLater() const { return false; }
    // A loop that took nothing, read right before this one though not in the
    // same loop (a level of another parent): this loop may have been written
    // between its start and its body. nullptr by default.
    virtual Segment* passedOverElsewhere(ParseContext&) { return nullptr; }
public:
    // Whether such a loop passed over, once its start is read, would take id
    // in its body though this loop's own take would not (a level of another
    // kind: its branch's segments).
    virtual bool readsOnAfterItsStart(const std::string&) const { return false; }
protected:
    // Whether take would take id, asked without taking it.
    template <class Take>
    static bool wouldTake(ParseContext& ctx, Take& take, const std::string& id) {
        const bool was = ctx.probing;
        ctx.probing = true;
        const bool yes = take(id);
        ctx.probing = was;
        return yes;
    }
    // Keeps a segment that neither this loop nor any loop around it takes
    // here, with its finding, and reads on; false (nothing done) outside a
    // transaction set or when an enclosing loop takes it going
    // forward. A segment a child declined opens no loop out of place.
    bool passOverForeign(ParseContext& ctx, std::string& rec, const std::string& id, bool declined = false);
    // Makes the loop of start without it where the open loop at `at` takes
    // the start, for the segment rec: 1 where it took the segment, 0 where it
    // did not, -1 where the loops inside that one close first.
    int openWithoutItsStart(ParseContext& ctx, std::string& rec, size_t at, const std::string& start);
    // Whether rec, which this loop (the innermost open one) would take, is
    // by its code the first segment of a child loop of start written without
    // its start, as the segments after it tell (a name only the next
    // level's names list): this loop then leaves it to that loop.
    bool startsChildWithoutItsStart(ParseContext& ctx, std::string_view start, const std::string& rec) const;
    // Whether rec (its ID id), which this loop (the innermost open one) takes
    // only behind its place, begins a child loop of this one without its
    // start, as the segments after it tell: that loop is made and takes it.
    // reachedBefore is where this loop stood before it took id.
    bool childWithoutItsStart(ParseContext& ctx, std::string& rec, const std::string& id, int reachedBefore);
    // Whether rec (its ID id), which no open loop takes, or (behind) one
    // takes only behind its place, is the first segment of a child level of
    // the innermost open level written without its HL whose name lacks its
    // NM1 too: a segment of that level's names' body, where the segments
    // after it tell the level (a second of one the open name holds once, a
    // segment only the child level's names take). As openWithoutItsStart:
    // 1 opened here, -1 the loops inside the level end for it, else 0.
    int levelAndNameWithout(ParseContext& ctx, std::string& rec, const std::string& id, bool behind);
    // For the segment a loop around this one was told to open a loop
    // without its start at (ParseContext::startWithout): -1 where this loop
    // ends for it, 1 where it is that loop and has opened it, else 0.
    int openForStartWithout(ParseContext& ctx, std::string& rec);
    // The same for an ISA before the interchange's IEA: kept with its
    // finding, and with it the interchange it opens where a later IEA names
    // its control number ahead of the outer IEA (none of that read into the
    // groups and sets here), else the GS right after it. False after the IEA.
    bool passOverInterchange(ParseContext& ctx, std::string& rec);
    // Lets the enclosing loop at index `at` of the open loops take id now,
    // with the order finding, while the loops inside it stay open; false
    // (nothing taken) when it does not.
    static bool takeOutOfTurn(ParseContext& ctx, size_t at, const std::string& id);
    // The child this loop took last (when it added one after itemsBefore
    // order items): the order finding when it took it behind its place; a
    // child that holds no place in the order gives the place back.
    void noteTaken(ParseContext& ctx, OpenLoopScope& open, size_t itemsBefore, int reached, bool behind);
    // The order finding on that child.
    void noteTakenBehind(ParseContext& ctx, size_t itemsBefore);
    // The order finding on this segment, unless it has it already.
    void noteOutOfPlace(ParseContext& ctx);
    // Drops the order and repeat findings of the segments this loop and the
    // loops inside it took: it read them as a loop of a place it does not
    // belong to.
    void forgetOrderFindingsOfBody();
    // Keeps a child loop found out of place as it read among this loop's
    // segments out of place, in the order read, out of the slot it was made
    // for; answers it.
    Segment& keepOutOfPlace(ParseContext& ctx, std::unique_ptr<Segment> child);
    // Whether this loop (the innermost open one) takes id, a segment that
    // opens no loop, at or after the place it stands at and before the place
    // of start.
    static bool takesAheadOfMisplacedStart(const ParseContext& ctx, const std::string& id, const std::string& start);
    // Whether this loop, which opened right after a loop out of place whose
    // start it takes (takesStart), carries that loop's body on at id: it
    // does not take id itself (takesId), and the loop out of place holds id
    // going forward. Otherwise the loop out of place ends here.
    static bool carriesMisplacedBody(ParseContext& ctx, const std::string& rec, const std::string& id, bool takesId,
                                     bool takesStart);
    // Reads on, in place of its own segment, the body of the loop out of
    // place that its parent carries on. It stands for that loop's start
    // (its elements, and its text for the loops inside it) and stays in its
    // parent's slot; its findings show on the start where it stood.
    void carryMisplacedBody(ParseContext& ctx, std::string& rec);
    // Keeps a segment that the loop kept out of place takes, without a
    // finding of its own, and reads on; false (nothing done) otherwise.
    bool keepWithMisplacedLoop(ParseContext& ctx, std::string& rec, const std::string& id);
    // Keeps the current segment here as a foreign one of the kind given.
    Segment& keepForeign(ParseContext& ctx, std::string& rec, const std::string& id, int kind);
    // Appends the texts of the foreign segments this loop holds.
    bool gatherForeign(colRecordStrings& data);
    // The loop's own segment written twice over (rec): kept here as a repeat
    // with its finding, and the loop reads on; anything else is left as it is.
    void keepRepeatOfItsStart(ParseContext& ctx, std::string& rec);
    // A second occurrence of a single child: where the guide allows the
    // segment once in its loop, it gets its repeat finding where it stands.
    static void noteRepeat(ParseContext& ctx, Segment& child);
    // The finding of a segment that no loop takes.
    void addUnidentifiedFinding(std::string text);

    // Takes the child of the kind whose ID matches (a table of {id, ..., take});
    // false when none matches or the kind has no class.
    // A kind that `admits` refuses ends the loop too.
    template <class Self, class Kinds, class Admits>
    static bool takeByKind(Self& self, ParseContext& ctx, std::string& rec, std::string_view id, const Kinds& kinds,
                           Admits&& admits) {
        for (const auto& k : kinds) {
            if (!sameText(id, k.id)) continue;
            if (!k.take || !admits(k)) return false;
            if (!ctx.probing) k.take(self, ctx, rec);
            return true;
        }
        return false;
    }
    template <class Self, class Kinds>
    static bool takeByKind(Self& self, ParseContext& ctx, std::string& rec, std::string_view id, const Kinds& kinds) {
        return takeByKind(self, ctx, rec, id, kinds, [](const auto&) { return true; });
    }
    // Registers the slots of a kind table, in its order (kinds without a class have none).
    template <class Self, class Kinds>
    void registerKindSlots(Self& self, const Kinds& kinds) {
        std::array<SlotRef, std::extent_v<std::remove_cvref_t<Kinds>>> more{};
        size_t n = 0;
        for (const auto& k : kinds)
            if (k.slot) more[n++] = k.slot(self);
        setSlots(slots_, {more.data(), n});
    }
    // Names the slots of `first` (a list this object named, or none) and
    // then these; the slots must be members of this object.
    void setSlots(const SlotTable* first, std::span<const SlotRef> more);
    // Calls f with each slot and its operations, in their order.
    template <class F>
    void forEachSlot(F&& f) const {
        if (!slots_) return;
        char* self = reinterpret_cast<char*>(const_cast<Segment*>(this));
        for (const SlotTable::Entry& e : slots_->entries()) f(*reinterpret_cast<ChildSlot*>(self + e.at), *e.ops);
    }

    // Adds a finding to this segment.
    void addFinding(int prmLEVEL, int prmTYPE, int prmSEVERITY, std::string source, std::string text) {
        HIPAAErrors.Add(makeFinding(prmLEVEL, prmTYPE, prmSEVERITY, std::move(source), std::move(text)));
    }
    // Whether it has a finding of this text.
    bool hasFinding(std::string_view text) const {
        for (long i = 1; i <= HIPAAErrors.Count(); ++i)
            if (HIPAAErrors.Item(i).ErrDescription == text) return true;
        return false;
    }

    // The order array. After a reset it reads as one blank item, which is
    // stored only once a child is added, so a segment without children
    // allocates nothing for it. (The members after it may stand in the
    // room its count leaves before the next word.)
    [[no_unique_address]] OrderList order_;
    int elementsRead_ = 0;  // the elements of the segment as read from the file
    size_t textAt_ = std::string_view::npos;  // where the file holds the text read, if it holds it as read
    const SlotTable* slots_ = nullptr;  // none: no child slots
    SharedLoopKeys keys_;  // none: every key empty
    std::unique_ptr<std::vector<std::unique_ptr<Segment>>> foreign_;  // segments no loop took, in file order

    template <class D> friend class SegmentOf;
};
// (a segment's base is what every parsed segment costs beside its elements)
static_assert(sizeof(void*) != 8 || sizeof(Segment) == 104);

// --- child slots --------------------------------------------------------------

// A repeating child: a typed collection, positions 1..Count in file order.
template <class T>
class Many : public Collection<T>, public ChildSlot {
public:
    using value_type = T;
    long recordCount() const {
        long n = 0;
        for (auto& c : *this) n += c.fncRecordCount();
        return n;
    }
    bool gather(colRecordStrings& data) {
        bool ok = true;
        for (auto& c : *this) ok = c.fncGET_RECORD_STRINGS(data) && ok;
        return ok;
    }
    void release() { this->Clear(); }
    long placeOf(const Segment* c) const {
        for (long i = 1; i <= this->Count(); ++i)
            if (static_cast<const Segment*>(this->pointerAt(i).get()) == c) return i;
        return 0;
    }
    std::unique_ptr<T> detach(long at) { return this->keyedAt(at) ? nullptr : Collection<T>::release(at); }
    void attach(std::unique_ptr<T> c, long at) { this->insert(at, std::move(c)); }
};

// A single child. Nothing is allocated until its segment arrives; every
// occurrence the loop reads is kept, and the accessors give the latest.
// An absent child reads as the class's empty object, which is immutable.
// Code that asks for a changeable child of an empty slot gets an object of
// this slot's own, made then, never counted, listed or shown; code that
// changes a child it found takes a present occurrence (latest(), occurrence(i)).
template <class T>
class One : public ChildSlot {
public:
    using value_type = T;
    One() = default;
    ~One() { release(); }
    One(const One&) = delete;
    One& operator=(const One&) = delete;
    One(One&& o) noexcept : w_(std::exchange(o.w_, 0)) {}
    One& operator=(One&& o) noexcept {
        if (this != &o) {
            release();
            w_ = std::exchange(o.w_, 0);
        }
        return *this;
    }

    const T& get() const {
        if (T* l = latest()) return *l;
        const Extra* x = extraOrNull();
        return x && x->detached ? *x->detached : emptyObject();
    }
    T& get() {
        if (T* l = latest()) return *l;
        Extra& x = extra();
        if (!x.detached) x.detached = std::make_unique<T>();
        return *x.detached;
    }
    const T* operator->() const { return &get(); }
    T* operator->() { return &get(); }
    const T& operator*() const { return get(); }
    T& operator*() { return get(); }
    // The latest occurrence when one was read with its segment, else
    // nullptr: a presence test that makes no object.
    T* found() const {
        T* l = latest();
        return l && l->present() ? l : nullptr;
    }
    // The object a changeable access gives, without making one: the latest
    // occurrence, else the slot's own object, else nullptr. For code that
    // changes a child only where it finds one.
    T* held() const {
        if (T* l = latest()) return l;
        const Extra* x = extraOrNull();
        return x ? x->detached.get() : nullptr;
    }
    // held() where that holds a segment (read, or given values since),
    // else nullptr: what a check that reads a child only where there is one takes.
    T* heldPresent() const {
        T* h = held();
        return h && h->present() ? h : nullptr;
    }
    // The latest occurrence read, nullptr when none was.
    T* latest() const {
        const Extra* x = extraOrNull();
        if (!x) return reinterpret_cast<T*>(w_);
        return x->more.empty() ? x->first.get() : x->more.back().get();
    }
    T& add(std::unique_ptr<T> child) {
        if (!first()) {
            T* c = child.release();
            if (Extra* x = extraOrNull())
                x->first.reset(c);
            else
                w_ = reinterpret_cast<uintptr_t>(c);
            return *c;
        }
        auto& more = extra().more;
        more.push_back(std::move(child));
        return *more.back();
    }
    long occurrences() const {
        const Extra* x = extraOrNull();
        return (first() ? 1 : 0) + (x ? static_cast<long>(x->more.size()) : 0);
    }
    T& occurrence(long i) const {
        T* f = first();
        if (i == 1 && f) return *f;
        const Extra* x = extraOrNull();
        if (!f || !x) throw std::out_of_range("One::occurrence");
        return *x->more.at(static_cast<size_t>(i - 2));
    }
    long recordCount() const {
        long n = 0;
        forEach([&](T& c) { n += c.fncRecordCount(); });
        return n;
    }
    bool gather(colRecordStrings& data) {
        bool ok = true;
        forEach([&](T& c) {
            if (c.present()) ok = c.fncGET_RECORD_STRINGS(data) && ok;
        });
        return ok;
    }
    void release() {
        if (Extra* x = extraOrNull())
            delete x;
        else
            delete reinterpret_cast<T*>(w_);
        w_ = 0;
    }
    // The place of an occurrence (1: the first), 0 where it is none of these.
    long placeOf(const Segment* c) const {
        long i = 0, at = 0;
        forEach([&](T& o) {
            ++i;
            if (static_cast<const Segment*>(&o) == c) at = i;
        });
        return at;
    }
    // Takes the occurrence at a place out; the later ones move up.
    std::unique_ptr<T> detach(long at) {
        if (at < 1 || at > occurrences()) return nullptr;
        Extra* x = extraOrNull();
        if (!x) {  // the one occurrence, in the slot's word
            std::unique_ptr<T> out(reinterpret_cast<T*>(std::exchange(w_, 0)));
            return out;
        }
        std::unique_ptr<T> out;
        if (at == 1) {
            out = std::move(x->first);
            if (!x->more.empty()) {
                x->first = std::move(x->more.front());
                x->more.erase(x->more.begin());
            }
        } else {
            out = std::move(x->more[static_cast<size_t>(at - 2)]);
            x->more.erase(x->more.begin() + (at - 2));
        }
        return out;
    }
    // Puts an occurrence in at a place (1: first; past the last: last).
    void attach(std::unique_ptr<T> c, long at) {
        if (!w_) {  // the first: in the slot's word, nothing allocated
            w_ = reinterpret_cast<uintptr_t>(c.release());
            return;
        }
        Extra& x = extra();
        if (!x.first) {
            x.first = std::move(c);
        } else if (at <= 1) {
            x.more.insert(x.more.begin(), std::move(x.first));
            x.first = std::move(c);
        } else {
            const size_t i = std::min(static_cast<size_t>(at - 2), x.more.size());
            x.more.insert(x.more.begin() + static_cast<std::ptrdiff_t>(i), std::move(c));
        }
    }

private:
    static const T& emptyObject() {
        static const T empty;
        return empty;
    }
    // What a slot rarely needs: occurrences after the first, and the object
    // a changeable access makes while none was read. The slot's one word
    // holds the first occurrence until it needs these, then these with it.
    struct Extra {
        std::unique_ptr<T> first;
        std::vector<std::unique_ptr<T>> more;
        std::unique_ptr<T> detached;
    };
    Extra* extraOrNull() const { return (w_ & 1) ? reinterpret_cast<Extra*>(w_ & ~uintptr_t{1}) : nullptr; }
    T* first() const {
        const Extra* x = extraOrNull();
        return x ? x->first.get() : reinterpret_cast<T*>(w_);
    }
    Extra& extra() {
        if (!(w_ & 1)) {
            auto* x = new Extra;
            x->first.reset(reinterpret_cast<T*>(w_));
            w_ = reinterpret_cast<uintptr_t>(x) | 1;
        }
        return *extraOrNull();
    }
    template <class F>
    void forEach(F&& f) const {
        T* c = first();
        if (!c) return;
        f(*c);
        if (const Extra* x = extraOrNull())
            for (auto& m : x->more) f(*m);
    }
    // 0, the first occurrence (a T*), or the Extra with bit 0 set
    uintptr_t w_ = 0;
};

// --- the class template ----------------------------------------------------------

// One modelled element: its code, the property, and its check (type "" for none).
template <class D>
struct Element {
    std::string_view name;
    ElementText D::*member;
    std::string_view type;
    int min;
    int max;
};

// A composite element kept as its component list (such as QTY03), with the
// checks of its positions 1..rules.size() (a position the composite defines
// without a check has a rule of type ""); positions past the rules are kept
// and written back but not checked (or all checked by the last rule), and
// are kept together as the text they stand in. A class lists them in kComposites.
template <class D>
struct Composite {
    const char* name;
    ComponentList D::*member;
    std::span<const ComponentRule> rules;
    bool repeatLast = false;  // every further position is checked by the last rule
};

// A child a loop accepts: its segment ID, the context in which it is
// accepted (nullptr: always), and how it is taken.
template <class D>
struct ChildRule {
    const char* id;
    bool (*when)(const D&);
    void (*take)(D&, ParseContext&, std::string&);
};

// Whether a rule table has a rule for the ID, in whatever context.
template <class D>
bool hasRuleFor(std::span<const ChildRule<D>> rules, std::string_view id) {
    return std::any_of(rules.begin(), rules.end(), [&](const ChildRule<D>& r) { return sameText(id, r.id); });
}

// The element number that a code like "NM109" or "CLM10" names.
int elementNumberOf(std::string_view code, std::string_view segmentId);
// Whether two element codes are the same, without regard to case.
bool sameCode(std::string_view a, std::string_view b);
// Runs the element check of one value into a finding collection.
void checkElementInto(colHIPAAErrors& errors, std::string_view value, std::string_view name, std::string_view type,
                      int min, int max);

template <class D>
class SegmentOf : public Segment {
public:
    std::string_view SegmentID() const override { return D::kSegmentID; }

    // The number of components of a composite element kept as a list; 0 for
    // any other element number.
    long fncCompFieldCount(long prmBaseFldNbr) const {
        const D& self = static_cast<const D&>(*this);
        for (const auto& c : composites())
            if (elementNumberOf(c.name, D::kSegmentID) == prmBaseFldNbr) return (self.*c.member).Count();
        return 0;
    }

protected:
    void loadFields(const RecordView& record) override {
        D& self = static_cast<D&>(*this);
        const ElementPlace* at = elementPlaces().data();
        // the segment's ID is the class's own, but for an envelope that takes a longer one
        const bool ownId = record.id() == D::kSegmentID;
        for (const auto& e : D::kElements) {
            // by position; the code by name where the class names an element otherwise
            std::string_view v = record.element(at->number);
            const bool byName = v.empty() ? !at->plainCode
                                          : !(ownId ? at->plainCode : record.numberOf(e.name) == at->number);
            if (byName) v = record.byCode(e.name);
            if (!v.empty()) self.*e.member = v;
            ++at;
        }
        for (const auto& c : composites())
            (self.*c.member).load(record, elementNumberOf(c.name, D::kSegmentID), static_cast<long>(c.rules.size()));
        self.loadComponents(record);
    }
    // Classes with composite elements read their components here.
    void loadComponents(const RecordView&) {}

    // The element number of each entry of kElements, and whether its name is
    // the plain code of that number: worked out once per class, not per segment.
    struct ElementPlace {
        int number;
        bool plainCode;
    };
    static const std::vector<ElementPlace>& elementPlaces() {
        static const std::vector<ElementPlace> places = [] {
            std::vector<ElementPlace> out;
            for (const auto& e : D::kElements) {
                const int k = elementNumberOf(e.name, D::kSegmentID);
                out.push_back({k, sameCode(elementCode(D::kSegmentID, k), e.name)});
            }
            return out;
        }();
        return places;
    }

    // The maximum length an element is checked against; a class whose limits
    // depend on the file (its version) gives its own.
    static int elementMax(const Element<D>& e, const ParseContext&) { return e.max; }

    // The element checks in element order; a composite's positions are
    // checked at its own element number.
    void checkFields(ParseContext& ctx) override {
        D& self = static_cast<D&>(*this);
        const auto comps = composites();
        size_t next = 0;
        auto compositesBefore = [&](int number) {
            for (; next < comps.size() && elementNumberOf(comps[next].name, D::kSegmentID) < number; ++next) {
                const Composite<D>& c = comps[next];
                const ComponentList& list = self.*c.member;
                const long size = static_cast<long>(c.rules.size());
                // (an empty position has nothing to check)
                list.forEach(c.repeatLast ? LONG_MAX : size, [&](long p, std::string_view value) {
                    const ComponentRule& r = c.rules[static_cast<size_t>(std::min(p, size) - 1)];
                    if (!r.type || !*r.type) return;  // a position without a check
                    checkElementInto(HIPAAErrors, value, std::string(c.name) + "-" + std::to_string(p), r.type, r.min,
                                     r.max);
                });
            }
        };
        const ElementPlace* at = elementPlaces().data();
        for (const auto& e : D::kElements) {
            compositesBefore((at++)->number);
            if (!e.type.empty())
                checkElementInto(HIPAAErrors, self.*e.member, e.name, e.type, e.min, D::elementMax(e, ctx));
        }
        compositesBefore(INT_MAX);
    }

    std::vector<std::pair<int, std::string_view>> modelledElements() override {
        D& self = static_cast<D&>(*this);
        std::vector<std::pair<int, std::string_view>> out;
        for (const auto& e : D::kElements) out.emplace_back(elementNumberOf(e.name, D::kSegmentID), (self.*e.member).view());
        // a composite is written as its components joined
        const auto comps = composites();
        if (comps.empty()) return out;
        if (!compositeTexts_) compositeTexts_ = std::make_unique<std::vector<std::string>>();
        std::vector<std::string>& texts = *compositeTexts_;
        texts.assign(comps.size(), std::string());
        for (size_t i = 0; i < comps.size(); ++i) {
            texts[i] = (self.*comps[i].member).joined(delims_.component);
            out.emplace_back(elementNumberOf(comps[i].name, D::kSegmentID), std::string_view(texts[i]));
        }
        return out;
    }

    static std::span<const Composite<D>> composites() {
        if constexpr (requires { D::kComposites; }) return D::kComposites;
        else return {};
    }

    // Takes the children its rule table accepts, until a segment no rule takes.
    void takeChildren(ParseContext& ctx, std::string& rec, std::span<const ChildRule<D>> rules) {
        loopOver(ctx, rec, [&](const std::string& id) { return takeByRules(ctx, rec, id, rules); });
    }
    // Takes the current segment by the first rule that accepts its ID here;
    // false when none does.
    bool takeByRules(ParseContext& ctx, std::string& rec, std::string_view id, std::span<const ChildRule<D>> rules) {
        D& self = static_cast<D&>(*this);
        for (const auto& r : rules)
            if (sameText(id, r.id) && (!r.when || r.when(self))) {
                if (!ctx.probing) r.take(self, ctx, rec);
                return true;
            }
        return false;
    }

    // Creates a repeating child, lets it parse, adds it and its order item.
    template <class T, class Setup>
    T& takeMany(Many<T>& slot, ParseContext& ctx, std::string& rec, Setup&& setup) {
        return takeMany(
            slot, rec, std::forward<Setup>(setup), [&ctx](T& child, std::string& r) { child.parse(ctx, r); }, &ctx);
    }
    // The same with the child's parse given (parse(child, rec)); with the
    // context given, a child that declines its segment is not added.
    template <class T, class Setup, class Parse>
    T& takeMany(Many<T>& slot, std::string& rec, Setup&& setup, Parse&& parse, ParseContext* ctx = nullptr) {
        auto child = std::make_unique<T>();
        std::forward<Setup>(setup)(*child);
        std::forward<Parse>(parse)(*child, rec);
        if (ctx && ctx->declined) return setAside(*ctx, std::move(child));
        if (ctx && ctx->childOutOfPlace == child.get())
            return static_cast<T&>(keepOutOfPlace(*ctx, std::move(child)));
        T& ref = slot.Add(std::move(child));
        prcAddSegOrdArrayItem(T::kSegmentID, static_cast<uint32_t>(slot.Count()), &ref);
        return ref;
    }
    // Creates a single child, lets it parse, keeps it and its order item.
    template <class T, class Setup>
    T& takeOne(One<T>& slot, ParseContext& ctx, std::string& rec, Setup&& setup, bool beside = false) {
        auto child = std::make_unique<T>();
        std::forward<Setup>(setup)(*child);
        const bool again = slot.found() != nullptr;
        child->parse(ctx, rec);
        if (ctx.declined) return setAside(ctx, std::move(child));
        if (ctx.childOutOfPlace == child.get()) return static_cast<T&>(keepOutOfPlace(ctx, std::move(child)));
        if (again) noteRepeat(ctx, *child);
        T& ref = slot.add(std::move(child));
        prcAddSegOrdArrayItem(T::kSegmentID, 0, &ref, beside);
        return ref;
    }

    // Makes a single child without its start, where its body begins (one
    // finding for its start is the caller's), and lets it read its body.
    template <class T, class Setup>
    T& takeOneWithoutItsStart(One<T>& slot, ParseContext& ctx, std::string& rec, Setup&& setup) {
        auto child = std::make_unique<T>();
        std::forward<Setup>(setup)(*child);
        Segment& made = *child;
        made.startMissing_ = true;
        made.delims_ = ctx.delims;
        made.prcResetSegOrdArray();
        T& ref = slot.add(std::move(child));
        prcAddSegOrdArrayItem(T::kSegmentID, 0, &ref);
        made.parseChildren(ctx, rec);
        return ref;
    }

private:
    // A child that declined its segment: kept aside, out of every slot, for
    // the caller that holds it until the loop sees the refusal.
    template <class T>
    static T& setAside(ParseContext& ctx, std::unique_ptr<T> child) {
        T& ref = *child;
        ctx.declinedChild = std::move(child);
        return ref;
    }

    std::unique_ptr<std::vector<std::string>> compositeTexts_;  // the joined composites of the last rebuild
};

// Sets only the loop ID of a new child.
// A setup made for one child hands its texts over; one kept for several copies them.
struct WithLoopID {
    std::string loopId;
    void operator()(Segment& s) const& { s.LoopID = loopId; }
    void operator()(Segment& s) && { s.LoopID = std::move(loopId); }
};

// Sets the loop ID and the six loop keys of a new child.
// A setup made for one child hands its texts over; one kept for several copies them.
struct WithLoopKeys {
    std::string loopId;
    ElementText tranSetIDCode{}, hierarchLevelCode{}, transmissionTypeCode{}, loopRecord1{}, loopRecord2{},
        loopRecord3{};
    void operator()(Segment& s) const& {
        s.LoopID = loopId;
        setKeys(s);
    }
    void operator()(Segment& s) && {
        s.LoopID = std::move(loopId);
        setKeys(s);
    }

private:
    void setKeys(Segment& s) const {
        s.setLoopKeys(
            {tranSetIDCode, hierarchLevelCode, transmissionTypeCode, loopRecord1, loopRecord2, loopRecord3});
    }
};

}  // namespace velmora

// (after the classes: the loop that their takes instantiate)
#include "segments/recovery.h"
