#pragma once
// The display node store: every row the views show, kept as a tree. Nodes
// live by value, addressed by their integer id; parent and children are ids.
// The key text of a node ("NODE" and its id) is made only where a caller
// asks for it. Header nodes and error rows are announced as they are added.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace nodetype {
inline constexpr int Interchange = 1, Group = 2, TransactionSet = 3, Level = 4, Segment = 5, RemitLine = 6,
                     Name = 7, Detail = 8, AckGroup = 9, AckSet = 10, AckSegment = 11, AckElement = 12,
                     Claim = 13, Line = 14, Coverage = 15, Entity = 16, Adjustment = 17, Error = 18, COB = 19,
                     Disability = 20, InterchangeAck = 21, Eligibility = 22, LoopMarker = 23,
                     Utilization = 24;
}

inline constexpr int16_t kSeverityNone = -99;     // a node without findings, a detail row
inline constexpr int16_t kSeverityHasErrors = -2; // a segment node whose segment has findings

// The key of a node: its id, read as the text "NODEn" wherever a text is
// wanted. Id 0 is no node (the empty key).
class NodeKey {
public:
    NodeKey() = default;
    explicit NodeKey(long id) : id_(static_cast<uint32_t>(id)) {}
    // The id a key text names; 0 for a text that is no node key.
    static long idOf(std::string_view key);

    long id() const { return id_; }
    bool empty() const { return id_ == 0; }
    std::string str() const { return id_ ? "NODE" + std::to_string(id_) : std::string(); }
    operator std::string() const { return str(); }

    friend bool operator==(const NodeKey& a, const NodeKey& b) { return a.id_ == b.id_; }
    friend bool operator==(const NodeKey& a, std::string_view b) { return a.id_ == idOf(b) && (a.id_ || b.empty()); }
    friend std::string operator+(const NodeKey& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::ostream& operator<<(std::ostream& os, const NodeKey& k) { return os << k.str(); }

private:
    uint32_t id_ = 0;
};

struct ByteBuffer;

// What every text of a node reads as, made once from its view(): a
// std::string_view with the string calls the views use.
template <class T>
class NodeTextReads {
public:
    operator std::string_view() const { return self().view(); }
    operator std::string() const { return std::string(self().view()); }
    std::string str() const { return std::string(self().view()); }
    size_t size() const { return self().view().size(); }
    size_t length() const { return size(); }
    size_t find(std::string_view what, size_t from = 0) const { return self().view().find(what, from); }
    size_t rfind(std::string_view what, size_t from = std::string::npos) const { return self().view().rfind(what, from); }
    std::string substr(size_t pos, size_t n = std::string::npos) const { return std::string(self().view().substr(pos, n)); }
    auto begin() const { return self().view().begin(); }
    auto end() const { return self().view().end(); }
    char operator[](size_t i) const { return self().view()[i]; }

    friend bool operator==(const T& a, const T& b) { return a.view() == b.view(); }
    friend bool operator==(const T& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const T& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const T& a, const char* b) { return a.view() == b; }
    friend std::string operator+(const T& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string a, const T& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const T& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& os, const T& t) { return os << t.view(); }

private:
    const T& self() const { return static_cast<const T&>(*this); }
};

// A text of a node, kept in its store's text blocks: it reads as a
// std::string_view (and converts to a std::string), is ended by a NUL for
// c_str(), and stays valid for the life of the store that made it.
class NodeText : public NodeTextReads<NodeText> {
public:
    NodeText() = default;
    std::string_view view() const { return p_ ? std::string_view(p_, size()) : std::string_view(); }
    const char* c_str() const { return p_ ? p_ : ""; }
    const char* data() const { return c_str(); }
    size_t size() const {
        if (!p_) return 0;
        uint32_t n;
        std::memcpy(&n, p_ - sizeof n, sizeof n);
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    friend class colRecordNodes;
    friend class clsRecordNode;
    explicit NodeText(const char* p) : p_(p) {}
    // The second text of a pair kept end to end (see colRecordNodes::keepPair).
    NodeText second() const {
        if (!p_) return {};
        const char* q = p_ + size() + 1;
        uint32_t n;
        std::memcpy(&n, q, sizeof n);
        return n ? NodeText(q + sizeof n) : NodeText();
    }
    const char* p_ = nullptr;  // the characters; their count stands in the four bytes before them
};

// A text many nodes carry (a loop ID, a record type), named by two bytes:
// each such text is kept once for the whole program, in a table that only
// grows, and stays valid to its end. The table holds 65,534 texts; a text
// that comes after it is full reads as the empty text.
class SharedText : public NodeTextReads<SharedText> {
public:
    SharedText() = default;
    // The text's entry in the table, made on its first use.
    static SharedText of(std::string_view text);
    std::string_view view() const;
    const char* c_str() const;
    const char* data() const { return c_str(); }
    size_t size() const { return view().size(); }
    bool empty() const { return i_ == 0; }
    // The text's place in the table (0: the empty text).
    uint16_t index() const { return i_; }

private:
    friend class LabelTable;
    explicit SharedText(uint16_t i) : i_(i) {}
    uint16_t i_ = 0;
};

// The segment text of a node: where the node shows a segment as the file
// holds it, a span of the file's bytes (which the store keeps); otherwise
// a copy in the store's text blocks. It is not ended by a NUL: read it as
// a view. One word: the address in its low 48 bits (all a program's
// addresses fit there) and the length in its high 16; a text of 65,535
// bytes or more is always a copy, its length in the four bytes before it.
class NodeSpan : public NodeTextReads<NodeSpan> {
public:
    NodeSpan() = default;
    std::string_view view() const { return w_ ? std::string_view(ptr(), size()) : std::string_view(); }
    const char* data() const { return w_ ? ptr() : ""; }
    size_t size() const {
        const auto n = static_cast<uint32_t>(w_ >> kLengthShift);
        if (n != kLongLength) return n;
        uint32_t whole;
        std::memcpy(&whole, ptr() - sizeof whole, sizeof whole);
        return whole;
    }
    bool empty() const { return w_ == 0; }

private:
    friend class colRecordNodes;
    static constexpr int kLengthShift = 48;
    static constexpr uint32_t kLongLength = 0xFFFF;  // the length stands before the text
    // n: the length, or kLongLength for a text whose length stands before it.
    NodeSpan(const char* p, uint32_t n) : w_(reinterpret_cast<uintptr_t>(p) | (uint64_t{n} << kLengthShift)) {}
    static bool fits(const char* p) { return (reinterpret_cast<uintptr_t>(p) >> kLengthShift) == 0; }
    const char* ptr() const {
        return reinterpret_cast<const char*>(static_cast<uintptr_t>(w_ & ((uint64_t{1} << kLengthShift) - 1)));
    }
    uint64_t w_ = 0;
};

// The child ids of a node, in one word: none; or up to seven ids standing
// in the word itself, each as its distance past the id of the node the list
// belongs to (`self`: children come after their parent, mostly close by, as
// a claim's lines come a few ids after the claim); or a block holding the
// ids with their count and room at its head, once they no longer fit. The
// block is the list's own on the heap, or (bit 1 set) room its store lent it
// for good, sized when the number of children is known; a list that
// outgrows lent room moves to the heap.
//
// In the word: bit 0 set, the number of ids in bits 1-3, and the distances
// from bit 4 on, each as wide as the 60 bits share out among them (one id:
// 60 bits, two: 30 each, seven: 8 each). A list that counts (a store that
// only counts children, see colRecordNodes::countChildrenOnly) keeps there
// instead the number in bits 1-31 and the farthest distance in bits 32-63.
class ChildList {
public:
    ChildList() = default;
    ~ChildList() { std::free(owned()); }
    ChildList(const ChildList& o) : w_(o.onHeap() ? 0 : o.w_) {
        if (o.onHeap()) moveToBlock(o.heap() + 2, o.size(), o.size());
    }
    ChildList& operator=(const ChildList& o) {
        if (this != &o) {
            ChildList c(o);
            std::swap(w_, c.w_);
        }
        return *this;
    }
    ChildList(ChildList&& o) noexcept : w_(std::exchange(o.w_, 0)) {}
    ChildList& operator=(ChildList&& o) noexcept {
        std::swap(w_, o.w_);
        return *this;
    }

    // The most ids the word holds.
    static constexpr size_t kInWord = 7;

    size_t size() const {
        if (onHeap()) return heap()[0];
        return w_ == 0 ? 0 : (w_ >> 1) & 7;
    }
    bool empty() const { return size() == 0; }
    // Whether the ids stand in the word (no block).
    bool inWord() const { return !onHeap(); }
    // The ids the list holds without growing (the word: those it holds).
    size_t capacity() const { return onHeap() ? heap()[1] : size(); }
    uint32_t at(uint32_t self, size_t i) const {
        if (onHeap()) return heap()[2 + i];
        const int w = width(size());
        return self + static_cast<uint32_t>((w_ >> (4 + i * w)) & mask(w));
    }
    void push_back(uint32_t self, uint32_t id) {
        const size_t n = size();
        if (!onHeap()) {
            uint32_t ids[kInWord];
            read(self, ids);
            if (n < kInWord) {
                ids[n] = id;
                if (write(self, ids, n + 1)) return;
            }
            moveToBlock(ids, n, n < 2 ? 4 : 2 * n);
        } else if (n == capacity()) {
            reserveBlock(n < 2 ? 4 : 2 * n);
        }
        uint32_t* p = heap();
        p[2 + p[0]++] = id;
    }
    // Room for n ids; the ids stay. A list in the word moves to a block.
    void reserve(uint32_t self, size_t n) {
        if (onHeap()) return reserveBlock(n);
        if (n <= size()) return;
        uint32_t ids[kInWord];
        const size_t was = read(self, ids);
        moveToBlock(ids, was, n);
    }
    // How far an id stands past self, as the word counts it: an id before
    // self never stands there.
    static uint64_t distance(uint32_t self, uint32_t id) { return id >= self ? id - self : kNever; }
    // Whether n ids, the farthest `farthest` past self, stand in the word.
    static bool fitInWord(size_t n, uint64_t farthest) {
        return n <= kInWord && (n == 0 || (farthest < kNever && farthest <= mask(width(n))));
    }
    // Takes room for n ids that is not the list's own: room[0..n+1],
    // 4-byte aligned, valid as long as the list. Only for a list without
    // children.
    void useLentRoom(uint32_t* room, size_t n) {
        room[0] = 0;
        room[1] = static_cast<uint32_t>(n);
        w_ = reinterpret_cast<uintptr_t>(room) | kLent;
    }
    void erase(uint32_t self, size_t i) {
        const size_t n = size();
        if (i >= n) return;
        if (onHeap()) {
            uint32_t* p = heap();
            std::memmove(p + 2 + i, p + 3 + i, (n - i - 1) * sizeof(uint32_t));
            --p[0];
            return;
        }
        uint32_t ids[kInWord];
        read(self, ids);
        std::memmove(ids + i, ids + i + 1, (n - i - 1) * sizeof(uint32_t));
        write(self, ids, n - 1);  // (fewer ids have more room each)
    }
    void eraseValue(uint32_t self, uint32_t id) {
        for (size_t i = size(); i-- > 0;)
            if (at(self, i) == id) erase(self, i);
    }

    // For a store that only counts children: one child more.
    void countOne(uint32_t self, uint32_t id) {
        w_ = (std::max(farthest(), distance(self, id)) << 32) | ((counted() + 1) << 1) | 1;
    }
    size_t counted() const { return static_cast<size_t>((w_ >> 1) & 0x7FFFFFFF); }
    uint64_t farthest() const { return w_ >> 32; }

private:
    static constexpr uintptr_t kLent = 2;
    static constexpr uint64_t kNever = 0xFFFFFFFF;  // (the most the counting word keeps)
    static constexpr int width(size_t n) { return n == 0 ? 0 : static_cast<int>(60 / n); }
    static constexpr uint64_t mask(int w) { return (uint64_t{1} << w) - 1; }
    bool onHeap() const { return w_ != 0 && (w_ & 1) == 0; }
    uint32_t* heap() const { return onHeap() ? reinterpret_cast<uint32_t*>(w_ & ~kLent) : nullptr; }
    uint32_t* owned() const { return onHeap() && (w_ & kLent) == 0 ? reinterpret_cast<uint32_t*>(w_) : nullptr; }
    uint32_t* lentRoom() const { return onHeap() && (w_ & kLent) != 0 ? heap() : nullptr; }
    // The ids of a list in the word; answers how many.
    size_t read(uint32_t self, uint32_t* ids) const {
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) ids[i] = at(self, i);
        return n;
    }
    // Puts n ids in the word if they fit there; otherwise changes nothing.
    bool write(uint32_t self, const uint32_t* ids, size_t n) {
        if (n == 0) {
            w_ = 0;
            return true;
        }
        const int w = width(n);
        uint64_t word = (uint64_t{n} << 1) | 1;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t d = distance(self, ids[i]);
            if (d == kNever || d > mask(w)) return false;
            word |= d << (4 + i * w);
        }
        w_ = word;
        return true;
    }
    void moveToBlock(const uint32_t* ids, size_t n, size_t room) {
        auto* block = static_cast<uint32_t*>(std::malloc((room + 2) * sizeof(uint32_t)));
        if (!block) throw std::bad_alloc();
        block[0] = static_cast<uint32_t>(n);
        block[1] = static_cast<uint32_t>(room);
        if (n > 0) std::memcpy(block + 2, ids, n * sizeof(uint32_t));
        w_ = reinterpret_cast<uintptr_t>(block);
    }
    // A list in a block: room for n ids.
    void reserveBlock(size_t n) {
        if (n <= capacity()) return;
        const uint32_t* lent = lentRoom();
        const size_t was = size();
        auto* grown = static_cast<uint32_t*>(std::realloc(owned(), (n + 2) * sizeof(uint32_t)));
        if (!grown) throw std::bad_alloc();
        if (lent) std::memcpy(grown, lent, (was + 2) * sizeof(uint32_t));  // the lent room stays the store's
        grown[1] = static_cast<uint32_t>(n);
        w_ = reinterpret_cast<uintptr_t>(grown);
    }
    uint64_t w_ = 0;  // 0, the ids in the word (bit 0 set), or the block
};

// The loop ID and record type of a node together, named by two bytes: the
// pair's place in the table of the store that holds the node (see
// LabelTable). Nodes appended to another store are given that store's names.
class SharedLabels {
public:
    SharedLabels() = default;
    uint16_t index() const { return i_; }

private:
    friend class LabelTable;
    friend class colRecordNodes;
    explicit SharedLabels(uint16_t i) : i_(i) {}
    uint16_t i_ = 0;
};

// The pairs of loop ID and record type that the nodes of one store carry,
// each kept once. A table belongs to its store and goes with it, so no file
// leaves anything in it for the next. It holds 65,535 pairs: a pair that
// comes after it is full reads as two empty texts (only a file of tens of
// thousands of distinct segment IDs in many loops has that many).
class LabelTable {
public:
    LabelTable() : pairs_{0} {}
    // The pair's entry, made on its first use (the empty pair when full).
    SharedLabels keep(SharedText loopId, SharedText recordType);
    SharedText loopId(SharedLabels l) const { return SharedText(static_cast<uint16_t>(pair(l) >> 16)); }
    SharedText recordType(SharedLabels l) const { return SharedText(static_cast<uint16_t>(pair(l) & 0xFFFF)); }
    size_t size() const { return pairs_.size() - 1; }
    // The names in `to` of every pair of this table, by their names here.
    std::vector<uint16_t> namesIn(LabelTable& to) const;

private:
    uint32_t pair(SharedLabels l) const { return l.i_ < pairs_.size() ? pairs_[l.i_] : 0; }
    std::vector<uint32_t> pairs_;  // the loop ID's index in the high half, the record type's in the low
    std::unordered_map<uint32_t, uint16_t> index_;
};

class clsRecordNode;

// Nodes are kept in blocks of kSlots slots, each block aligned to its own
// size: the first slot holds the block's head, the others a node each. So a
// node finds its id from where it stands, and carries none.
namespace nodeblock {
inline constexpr size_t kSlots = 64;
inline constexpr size_t kNodes = kSlots - 1;
struct Head {
    uint32_t firstId = 0;  // the id of the node in the block's second slot
    void* slab = nullptr;  // where the block's memory came from
    const LabelTable* labels = nullptr;  // the pairs of the store the block stands in
};
}  // namespace nodeblock

class clsRecordNode {
public:
    // (the members stand so that a node carries no padding)
    // The caption, and after it in the same record the error text: most
    // nodes have neither (a store that packs keeps their captions apart),
    // so the two share one word.
    NodeText Description;
    NodeText ErrorDescription() const { return Description.second(); }
    NodeSpan RecordString;

    // The node's key, from where it stands in its store; empty once it is removed.
    NodeKey Key() const { return removed() ? NodeKey() : NodeKey(static_cast<long>(self())); }
    // The node's id, stable for the node's life.
    long id() const { return static_cast<long>(self()); }
    SharedText LoopID() const {
        const LabelTable* t = head()->labels;
        return t ? t->loopId(labels_) : SharedText();
    }
    SharedText RecordType() const {
        const LabelTable* t = head()->labels;
        return t ? t->recordType(labels_) : SharedText();
    }
    int ErrorSeverity() const { return severity_; }
    int Relationship() const { return kind_ >> kTypeBits; }
    int NodeType() const { return kind_ & kTypeMask; }

    long ChildKeyCount() const { return static_cast<long>(children_.size()); }
    long AddChildKey(std::string_view prmKEY) {
        children_.push_back(self(), static_cast<uint32_t>(NodeKey::idOf(prmKEY)));
        return static_cast<long>(children_.size()) - 1;
    }
    std::string GetChildKey(long prmINDEX) const { return childKey(prmINDEX).str(); }
    // The child at a 0-based index; the empty key outside the list.
    NodeKey childKey(long prmINDEX) const {
        if (prmINDEX < 0 || prmINDEX >= ChildKeyCount()) return {};
        return NodeKey(children_.at(self(), static_cast<size_t>(prmINDEX)));
    }
    void RemoveChildKeyByIdx(long prmINDEX);
    void RemoveChildKeyByVal(std::string_view prmVALUE);

    // Nodes are made, moved and removed only by their store, in its blocks.
    clsRecordNode(const clsRecordNode&) = delete;
    clsRecordNode& operator=(const clsRecordNode&) = delete;

private:
    friend class colRecordNodes;
    static constexpr int kTypeBits = 5;
    static constexpr unsigned kTypeMask = (1u << kTypeBits) - 1;
    static constexpr int8_t kRemoved = INT8_MIN;  // (a severity no node is given)

    clsRecordNode() = default;
    clsRecordNode(clsRecordNode&&) noexcept = default;
    clsRecordNode& operator=(clsRecordNode&&) noexcept = default;

    bool removed() const { return severity_ == kRemoved; }
    void setKind(int nodeType, int relationship, int severity) {
        kind_ = static_cast<uint8_t>(std::clamp(nodeType, 0, static_cast<int>(kTypeMask)) |
                                     (std::clamp(relationship, 0, 7) << kTypeBits));
        severity_ = static_cast<int8_t>(std::clamp(severity, INT8_MIN + 1, INT8_MAX));
    }
    // The head of the block the node stands in (a node is 32 bytes).
    static constexpr uintptr_t kBlockBytes = nodeblock::kSlots * 32;
    const nodeblock::Head* head() const {
        return reinterpret_cast<const nodeblock::Head*>(reinterpret_cast<uintptr_t>(this) & ~(kBlockBytes - 1));
    }
    // The id, read off that head.
    uint32_t self() const {
        const auto at = reinterpret_cast<uintptr_t>(this);
        return head()->firstId + static_cast<uint32_t>((at & (kBlockBytes - 1)) / sizeof(clsRecordNode)) - 1;
    }

    ChildList children_;

public:
    NodeKey ParentKey;

private:
    SharedLabels labels_;
    int8_t severity_ = 0;
    uint8_t kind_ = 0;  // the node type in the low bits, the relationship above
};

// (a node's size is what the store's memory is made of)
static_assert(sizeof(void*) != 8 || sizeof(clsRecordNode) == 32);
// (a block's bytes are a power of two, so that a node finds its block's head)
static_assert((nodeblock::kSlots * sizeof(clsRecordNode) & (nodeblock::kSlots * sizeof(clsRecordNode) - 1)) == 0);
static_assert(sizeof(nodeblock::Head) <= sizeof(clsRecordNode));

class colRecordNodes {
public:
    colRecordNodes();
    ~colRecordNodes();
    colRecordNodes(colRecordNodes&& other) noexcept;
    colRecordNodes& operator=(colRecordNodes&& other) noexcept;
    colRecordNodes(const colRecordNodes&) = delete;
    colRecordNodes& operator=(const colRecordNodes&) = delete;

    std::function<void(clsRecordNode&)> HeaderNodeAdded;
    std::function<void(clsRecordNode&)> ErrorNodeAdded;
    // Called with the number of nodes added so far after every 16384th node.
    std::function<void(long)> NodesAdded;

    // The texts are copied into the store, but for a RecordString that lies
    // in a file the store holds (see fileText): that one is kept as a span
    // of the file's bytes.
    clsRecordNode& Add(std::string_view RecordString, std::string_view Description, NodeKey ParentKey, int NodeType,
                       std::string_view RecordType, int Relationship, int ErrSeverity, std::string_view ErrorDesc,
                       std::string_view LoopID);
    clsRecordNode& Add(std::string_view RecordString, std::string_view Description, std::string_view ParentKey,
                       int NodeType, std::string_view RecordType, int Relationship, int ErrSeverity,
                       std::string_view ErrorDesc, std::string_view LoopID) {
        return Add(RecordString, Description, keyOf(ParentKey), NodeType, RecordType, Relationship, ErrSeverity,
                   ErrorDesc, LoopID);
    }
    clsRecordNode& Add(std::string_view RecordString, std::string_view Description, const char* ParentKey,
                       int NodeType, std::string_view RecordType, int Relationship, int ErrSeverity,
                       std::string_view ErrorDesc, std::string_view LoopID) {
        return Add(RecordString, Description, std::string_view(ParentKey), NodeType, RecordType, Relationship,
                   ErrSeverity, ErrorDesc, LoopID);
    }
    // By key (the key given by Add); a key that names no node raises error 5.
    clsRecordNode& Item(std::string_view key) const;
    clsRecordNode& Item(const std::string& key) const { return Item(std::string_view(key)); }
    clsRecordNode& Item(const char* key) const { return Item(std::string_view(key)); }
    clsRecordNode& Item(NodeKey key) const;
    // By 1-based position; out of range raises error 9.
    clsRecordNode& Item(long position) const;
    clsRecordNode* find(std::string_view key) const { return find(keyOf(key)); }
    clsRecordNode* find(const std::string& key) const { return find(keyOf(key)); }
    clsRecordNode* find(const char* key) const { return find(keyOf(key)); }
    clsRecordNode* find(NodeKey key) const;
    long Count() const { return static_cast<long>(added_ - removed_); }
    std::string fncGET_ParentHeaderKey(std::string_view prmChildKey) const {
        return parentHeader(keyOf(prmChildKey)).str();
    }
    std::string fncGET_ParentHeaderKey(NodeKey prmChildKey) const { return parentHeader(prmChildKey).str(); }
    // The nearest header node above a node (the empty key when none).
    NodeKey parentHeader(NodeKey child) const;
    void Remove(std::string_view key);

    // Appends every node of another store, in its order, as if each were
    // added here: its top nodes go under parent, keys are renumbered, and
    // the events fire. The other store is emptied as it goes.
    void appendBlock(colRecordNodes&& block, NodeKey parent);
    // Joins put off, for a store that takes many blocks at the end of a
    // road: from deferJoins on, appendBlock takes a block made to be joined
    // (countChildrenOnly) by its ids alone; its nodes are made, and the
    // events of every node added meanwhile raised in the order of their ids,
    // by finishJoins, which fills the blocks side by side on up to `threads`
    // threads. Between the two only the nodes added outside the blocks may
    // be read.
    void deferJoins() { deferring_ = removed_ == 0; }
    void finishJoins(unsigned threads);
    // Keeps this store's texts in owner's text blocks: for a block of nodes
    // made to be appended to owner later, so that its texts are written once
    // where they stay. owner must outlive this store's nodes.
    // Segment texts of a file held by owner are kept as spans of it here too.
    void shareTextsOf(colRecordNodes& owner);

    // Keeps the bytes of a file alive for the life of this store, so that
    // nodes can show their segment texts in place. Held before nodes are
    // added and before blocks that share this store's texts are made.
    void holdFile(std::shared_ptr<const ByteBuffer> file);
    // The segment text at a position of the file held (by this store, or
    // by the store whose texts it shares): a view into the file's bytes
    // when they hold exactly `text` there, else `text` itself. Adding a
    // node with the view keeps no copy of it.
    std::string_view fileText(size_t offset, std::string_view text) const;
    // Captions kept packed. A store that packs writes the caption of each
    // node but an error row end to end, and packs them a few tens of
    // kilobytes at a time: such a node's Description stays empty,
    // and its caption is read through caption(), which unpacks the pack it
    // lies in (the last few unpacked are kept). Turned on before nodes are
    // added; a block that shares this store's texts packs as it does, and
    // packs move with the nodes of a block appended.
    void packCaptions(bool on) { packing_ = on; }
    bool packsCaptions() const { return joins_ ? joins_->packing_ : packing_; }
    // Packs the captions written since the last pack.
    void sealCaptions();
    // A node's caption: its Description, or the caption packed for it.
    std::string caption(const clsRecordNode& node) const;
    // The nodes whose captions a store that packs keeps packed.
    // (an error row keeps its own: the error list shows them all at once)
    static bool packedCaption(int nodeType) { return nodeType != nodetype::Error; }
    // A store that is filled and then appended whole to another (a block of
    // nodes described ahead) keeps only the number of each node's children,
    // not their ids: the store it joins lists them anew, and the block
    // needs no list of its own per parent. Its nodes are read only by that
    // join. Before the first node is added.
    void countChildrenOnly() { countsOnly_ = true; }

    // Gives back what a store that is filled once and then kept a while
    // before it is appended elsewhere holds for nodes and captions to come:
    // its blocks of nodes kept spare, and the room of its captions not packed.
    void shrinkToFit();

    // Enumeration in position order; each item is a pointer to its node.
    struct iterator {
        const colRecordNodes* owner;
        long pos;
        mutable clsRecordNode* current = nullptr;
        clsRecordNode* const& operator*() const {
            current = &owner->Item(pos);
            return current;
        }
        iterator& operator++() { ++pos; return *this; }
        bool operator!=(const iterator& o) const { return pos != o.pos; }
        bool operator==(const iterator& o) const { return pos == o.pos; }
    };
    iterator begin() const { return {this, 1}; }
    iterator end() const { return {this, Count() + 1}; }

    static bool isHeaderType(int nodeType);     // raises HeaderNodeAdded
    static bool isHeaderStop(int nodeType);     // stops the header search

private:
    // A block of nodes: kSlots slots, its head in the first (see nodeblock).
    static constexpr size_t kChunk = nodeblock::kNodes;
    static constexpr size_t kTextBlock = size_t{64} << 10;
    // A key text that names a node of this store, else the empty key.
    NodeKey keyOf(std::string_view key) const;
    clsRecordNode& slot(long id) const {
        const size_t i = static_cast<size_t>(id - 1);
        return chunks_[i / kChunk][1 + i % kChunk];
    }
    // Room for `need` bytes in the text blocks, which never move.
    char* room(size_t need);
    // Room in the text blocks for a child list of n ids (see ChildList::useLentRoom).
    uint32_t* roomForIds(size_t n);
    // Two texts end to end in one record, each with its count before it and
    // a NUL after it; the NodeText names the first, second() the other.
    NodeText keepPair(std::string_view first, std::string_view second);
    // A segment text: in place where it lies in the file held, else copied.
    NodeSpan keepRecord(std::string_view text);
    // The same for the few texts many nodes carry (loop IDs, record types),
    // looked up here before the program's table is asked.
    SharedText keepShared(std::string_view text);
    SharedLabels keepLabels(std::string_view loopId, std::string_view recordType);
    // What a node of a block appended brings along but its keys and children.
    // `names`: the pairs' names here by their names in the block.
    static void takeFields(clsRecordNode& to, const clsRecordNode& from, const std::vector<uint16_t>& names);
    // This store's table of pairs, made on first use.
    LabelTable& labelTable();
    // Puts a block of nodes at place `index` among the blocks, its head telling its nodes their ids.
    void placeChunk(size_t index, clsRecordNode* chunk);
    // Makes room for one more node and gives the place of its storage.
    clsRecordNode* nextSlot();
    // Makes the next node, empty (its id is where it stands).
    clsRecordNode& newNode();
    // Blocks of nodes come from and go back to a pool: the store's own, or
    // for a store that will join another one, that one's (so the blocks of
    // sets described ahead serve the store they join).
    clsRecordNode* newChunk();
    void dropChunk(clsRecordNode* chunk);
    // Unmakes the first `nodes` nodes of a block, takes it out of the list
    // and gives it back.
    clsRecordNode* emptyChunk(size_t index, size_t nodes);
    // The same, handing the block to `to`'s pool (freed when to is null).
    void releaseChunk(size_t index, size_t nodes, colRecordNodes* to);
    // Files a node just made: its place among the live ids, its events, its parent's child list.
    void linkIn(clsRecordNode& node);
    // A block whose join is put off (see deferJoins): its ids here are
    // base+1..base+n, its child lists go in `room`, and `extra` is the one
    // block of nodes it needs beyond its own, which it hands on as it empties them.
    struct DeferredJoin;
    void reserveJoin(colRecordNodes&& block, NodeKey parent);
    void fillJoin(DeferredJoin& join, bool marks) noexcept;
    // How many ids a node of this block needs room for beside the texts of
    // the store it joins: its children, when they will not stand in its word
    // (whether the block counts them or lists them); otherwise none.
    size_t lentIdsFor(const clsRecordNode& n) const;
    void raise(uint32_t id);
    void clear();
    // Packs what waits to be packed (with captionsMutex_ held where readers may be).
    void sealPending() const;

    // Nodes by id in blocks that never move, so references stay valid. A
    // block is raw storage: a node is made in it when it is added, so the
    // part of the last block not used yet costs no memory.
    std::vector<clsRecordNode*> chunks_;
    size_t added_ = 0;
    size_t removed_ = 0;
    bool countsOnly_ = false;  // see countChildrenOnly
    // In a store that only counts children: its nodes without a parent, and
    // the room their child lists take once joined.
    std::vector<uint32_t> tops_;
    size_t idRoom_ = 0;
    // Joins put off, in the order of their ids, and the nodes added
    // meanwhile whose events wait for them.
    bool deferring_ = false;
    std::vector<std::unique_ptr<DeferredJoin>> deferred_;
    std::vector<uint32_t> heldEvents_;
    std::vector<clsRecordNode*> spare_;  // blocks of full size with no nodes made in them
    std::vector<uint32_t> live_;  // ids by position, kept only once a node was removed
    // The texts of the nodes, end to end in blocks that never move.
    std::vector<std::unique_ptr<char[]>> texts_;
    char* textNext_ = nullptr;
    size_t textLeft_ = 0;
    size_t textBlockSize_ = 0;
    colRecordNodes* joins_ = nullptr;  // the store this one will join: its texts and blocks of nodes are that one's
    // The files whose bytes nodes show (more than one only once a store
    // holding another file was appended), and the bytes texts are looked
    // for in: the last file held, or the file of the store joined.
    std::vector<std::shared_ptr<const ByteBuffer>> files_;
    std::string_view file_;
    std::unordered_map<std::string_view, SharedText> shared_;  // keepShared's texts, by their characters
    // The pairs of its nodes, where the heads of its blocks of nodes find
    // them (it stays in place when the store is moved).
    std::unique_ptr<LabelTable> labels_;

    // Packed captions: each pack holds the captions of the ids first..last,
    // one after another, each after its length (a node that keeps its own
    // caption has an empty one there). Readers seal and unpack under the
    // mutex, so these are changed by caption() too.
    struct CaptionPack {
        uint32_t first = 0, last = 0, rawSize = 0;
        std::string bytes;
    };
    struct UnpackedCaptions {
        uint32_t first = 0, last = 0;
        std::string raw;
        std::vector<uint32_t> at;  // where each id's caption starts in raw
    };
    bool packing_ = false;
    mutable std::vector<CaptionPack> packs_;  // by first id
    mutable std::string pending_;             // captions not packed yet, from pendingFirst_ on
    mutable uint32_t pendingFirst_ = 0, pendingCount_ = 0;
    mutable std::mutex captionsMutex_;
    mutable UnpackedCaptions unpacked_[2];
    mutable size_t unpackedNext_ = 0;
};

}  // namespace velmora
