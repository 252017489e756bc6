#include "core/nodes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <thread>
#include <utility>

#include "core/errors.h"
#include "core/record_strings.h"
#include "core/text_pack.h"

namespace velmora {

namespace {
// Blocks of nodes for every store of the program. A block is aligned to its
// size, so that its nodes find its head (see nodeblock); blocks so aligned
// are carved from slabs of kSlabChunks, since the heap would leave about a
// block's size unused beside each one it aligned on its own. A slab goes back
// to the heap once none of its blocks is in use (one empty slab is kept for
// the next block asked for). The slabs are shared out among a few pools,
// each thread taking from one of its own, so that threads filling stores
// side by side seldom wait for one another; a block goes back to the pool
// its slab came from.
class alignas(64) ChunkPool {
public:
    // Room for a block of nodes, its head made and no node yet.
    static clsRecordNode* takeChunk() { return mine().take(); }
    // Gives back a block none of whose nodes is made.
    static void giveChunk(clsRecordNode* chunk) {
        static_cast<Slab*>(reinterpret_cast<nodeblock::Head*>(chunk)->slab)->owner->give(chunk);
    }

private:
    static constexpr size_t kPools = 16;
    static ChunkPool& mine() {
        static auto* pools = new ChunkPool[kPools];  // (live as long as the program: stores may outlive statics)
        static std::atomic<unsigned> threads{0};
        thread_local const unsigned pool = threads.fetch_add(1, std::memory_order_relaxed) % kPools;
        return pools[pool];
    }

    clsRecordNode* take() {
        std::lock_guard<std::mutex> lock(mutex_);
        Slab* s = open_;
        if (!s) {
            if (spare_) {
                s = std::exchange(spare_, nullptr);
            } else {
                auto made = std::make_unique<Slab>();
                made->bytes = static_cast<char*>(::operator new(kSlabBytes, kAlign));
                made->owner = this;
                s = made.release();
            }
            s->free = kAllFree;
            link(s);
        }
        const int i = std::countr_zero(s->free);
        s->free &= ~(uint32_t{1} << i);
        if (s->free == 0) unlink(s);
        char* chunk = s->bytes + static_cast<size_t>(i) * kBytes;
        new (chunk) nodeblock::Head{0, s, nullptr};
        return reinterpret_cast<clsRecordNode*>(chunk);
    }

    void give(clsRecordNode* chunk) {
        auto* s = static_cast<Slab*>(reinterpret_cast<nodeblock::Head*>(chunk)->slab);
        std::lock_guard<std::mutex> lock(mutex_);
        if (s->free == 0) link(s);
        s->free |= uint32_t{1} << ((reinterpret_cast<char*>(chunk) - s->bytes) / kBytes);
        if (s->free != kAllFree) return;
        unlink(s);
        if (!spare_) {
            spare_ = s;
            return;
        }
        ::operator delete(s->bytes, kAlign);
        delete s;
    }

    static constexpr size_t kBytes = nodeblock::kSlots * sizeof(clsRecordNode);
    static constexpr std::align_val_t kAlign{kBytes};
    static constexpr size_t kSlabChunks = 32;
    static constexpr size_t kSlabBytes = kSlabChunks * kBytes;
    static constexpr uint32_t kAllFree = ~uint32_t{0};
    struct Slab {
        char* bytes = nullptr;
        ChunkPool* owner = nullptr;
        uint32_t free = 0;  // a bit for each of its blocks not in use
        Slab* prev = nullptr;
        Slab* next = nullptr;  // in the list of slabs with a block free
    };
    void link(Slab* s) {
        s->prev = nullptr;
        s->next = open_;
        if (open_) open_->prev = s;
        open_ = s;
    }
    void unlink(Slab* s) {
        (s->prev ? s->prev->next : open_) = s->next;
        if (s->next) s->next->prev = s->prev;
        s->prev = s->next = nullptr;
    }
    std::mutex mutex_;
    Slab* open_ = nullptr;
    Slab* spare_ = nullptr;
};

clsRecordNode* rawNodes() { return ChunkPool::takeChunk(); }
void freeNodes(clsRecordNode* p) { ChunkPool::giveChunk(p); }

// The raw captions of a pack at about this size are packed.
constexpr size_t kCaptionPack = size_t{48} << 10;

// A caption's length before it, seven bits a byte, low bits first.
void putSize(std::string& out, size_t n) {
    for (; n >= 0x80; n >>= 7) out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    out.push_back(static_cast<char>(n));
}
// Reads a length at `at`; answers where the caption after it starts.
size_t readSize(std::string_view in, size_t at, size_t& n) {
    n = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
        const auto b = static_cast<unsigned char>(in[at++]);
        n |= static_cast<size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return std::min(at, in.size());
}
}  // namespace

long NodeKey::idOf(std::string_view key) {
    constexpr std::string_view kPrefix = "NODE";
    if (key.size() <= kPrefix.size() || key.size() > kPrefix.size() + 9 || key.substr(0, kPrefix.size()) != kPrefix)
        return 0;
    long id = 0;
    for (char c : key.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return 0;
        id = id * 10 + (c - '0');
    }
    // keys are written without leading zeros
    return key[kPrefix.size()] == '0' ? 0 : id;
}

void clsRecordNode::RemoveChildKeyByIdx(long prmINDEX) {
    if (prmINDEX < 0 || prmINDEX >= ChildKeyCount()) return;
    children_.erase(self(), static_cast<size_t>(prmINDEX));
}

void clsRecordNode::RemoveChildKeyByVal(std::string_view prmVALUE) {
    const long id = NodeKey::idOf(prmVALUE);
    if (id == 0) return;
    children_.eraseValue(self(), static_cast<uint32_t>(id));
}

bool colRecordNodes::isHeaderType(int t) {
    switch (t) {
        case 1: case 2: case 3: case 4: case 6: case 13: case 16: case 21: return true;
    }
    return false;
}

bool colRecordNodes::isHeaderStop(int t) {
    switch (t) {
        case 1: case 2: case 3: case 4: case 13: case 16: case 21: return true;
    }
    return false;
}

void colRecordNodes::takeFields(clsRecordNode& to, const clsRecordNode& from, const std::vector<uint16_t>& names) {
    const uint16_t i = from.labels_.index();
    to.labels_ = SharedLabels(i < names.size() ? names[i] : 0);
    to.Description = from.Description;
    to.RecordString = from.RecordString;
    to.severity_ = from.severity_;
    to.kind_ = from.kind_;
}

struct colRecordNodes::DeferredJoin {
    colRecordNodes block;
    size_t base = 0, count = 0;  // its ids here: base+1..base+count
    NodeKey parent;
    std::vector<uint16_t> names;  // the names here of the block's pairs
    uint32_t* room = nullptr;
    clsRecordNode* extra = nullptr;
    // its header and error nodes, found as it is filled when the store has
    // listeners (`lost`: no room for them, so they are looked for again)
    std::vector<uint32_t> marks;
    bool lost = false;
    ~DeferredJoin() {
        if (extra) freeNodes(extra);
    }
};

colRecordNodes::colRecordNodes() = default;
colRecordNodes::~colRecordNodes() { clear(); }

colRecordNodes::colRecordNodes(colRecordNodes&& other) noexcept { *this = std::move(other); }

colRecordNodes& colRecordNodes::operator=(colRecordNodes&& other) noexcept {
    if (this == &other) return *this;
    clear();
    HeaderNodeAdded = std::move(other.HeaderNodeAdded);
    ErrorNodeAdded = std::move(other.ErrorNodeAdded);
    NodesAdded = std::move(other.NodesAdded);
    chunks_ = std::move(other.chunks_);
    added_ = std::exchange(other.added_, 0);
    removed_ = std::exchange(other.removed_, 0);
    countsOnly_ = std::exchange(other.countsOnly_, false);
    tops_ = std::move(other.tops_);
    other.tops_.clear();
    idRoom_ = std::exchange(other.idRoom_, 0);
    deferring_ = std::exchange(other.deferring_, false);
    deferred_ = std::move(other.deferred_);
    heldEvents_ = std::move(other.heldEvents_);
    other.deferred_.clear();
    other.heldEvents_.clear();
    spare_ = std::move(other.spare_);
    other.spare_.clear();
    live_ = std::move(other.live_);
    texts_ = std::move(other.texts_);
    textNext_ = std::exchange(other.textNext_, nullptr);
    textLeft_ = std::exchange(other.textLeft_, 0);
    textBlockSize_ = std::exchange(other.textBlockSize_, 0);
    joins_ = std::exchange(other.joins_, nullptr);
    shared_ = std::move(other.shared_);
    other.shared_.clear();
    labels_ = std::move(other.labels_);
    files_ = std::move(other.files_);
    other.files_.clear();
    file_ = std::exchange(other.file_, {});
    packing_ = other.packing_;
    packs_ = std::move(other.packs_);
    other.packs_.clear();
    pending_ = std::move(other.pending_);
    other.pending_.clear();
    pendingFirst_ = std::exchange(other.pendingFirst_, 0);
    pendingCount_ = std::exchange(other.pendingCount_, 0);
    for (UnpackedCaptions& u : other.unpacked_) u = {};
    other.chunks_.clear();
    other.live_.clear();
    other.texts_.clear();
    return *this;
}

void colRecordNodes::clear() {
    // blocks whose joins were put off are made first, so that every id holds a node
    for (auto& j : deferred_) fillJoin(*j, false);
    deferred_.clear();
    heldEvents_.clear();
    deferring_ = false;
    tops_.clear();
    idRoom_ = 0;
    for (size_t id = added_; id >= 1; --id) slot(static_cast<long>(id)).~clsRecordNode();
    for (clsRecordNode* c : chunks_) dropChunk(c);
    chunks_.clear();
    if (!joins_)
        for (clsRecordNode* c : spare_) freeNodes(c);
    spare_.clear();
    added_ = removed_ = 0;
    live_.clear();
    shared_.clear();
    labels_.reset();
    texts_.clear();
    textNext_ = nullptr;
    textLeft_ = 0;
    textBlockSize_ = 0;
    joins_ = nullptr;
    packs_.clear();
    pending_.clear();
    pendingFirst_ = pendingCount_ = 0;
    for (UnpackedCaptions& u : unpacked_) u = {};
    // last: the nodes that showed the files' bytes are gone
    files_.clear();
    file_ = {};
}

clsRecordNode* colRecordNodes::newChunk() {
    std::vector<clsRecordNode*>& spare = joins_ ? joins_->spare_ : spare_;
    if (spare.empty()) return rawNodes();
    clsRecordNode* c = spare.back();
    spare.pop_back();
    return c;
}

void colRecordNodes::dropChunk(clsRecordNode* chunk) {
    (joins_ ? joins_->spare_ : spare_).push_back(chunk);
}

void colRecordNodes::placeChunk(size_t index, clsRecordNode* chunk) {
    // (the head was made with the block; where its memory came from stays)
    auto* head = reinterpret_cast<nodeblock::Head*>(chunk);
    head->firstId = static_cast<uint32_t>(index * kChunk + 1);
    head->labels = &labelTable();
    if (index == chunks_.size()) chunks_.push_back(chunk);
    else chunks_[index] = chunk;
}

SharedLabels colRecordNodes::keepLabels(std::string_view loopId, std::string_view recordType) {
    return labelTable().keep(keepShared(loopId), keepShared(recordType));
}

LabelTable& colRecordNodes::labelTable() {
    if (!labels_) labels_ = std::make_unique<LabelTable>();
    return *labels_;
}

SharedLabels LabelTable::keep(SharedText loopId, SharedText recordType) {
    const uint32_t both = (uint32_t{loopId.index()} << 16) | recordType.index();
    if (both == 0) return {};
    if (auto it = index_.find(both); it != index_.end()) return SharedLabels(it->second);
    if (pairs_.size() > UINT16_MAX) return {};  // full
    const auto i = static_cast<uint16_t>(pairs_.size());
    pairs_.push_back(both);
    index_.emplace(both, i);
    return SharedLabels(i);
}

std::vector<uint16_t> LabelTable::namesIn(LabelTable& to) const {
    std::vector<uint16_t> names(pairs_.size());
    for (size_t i = 1; i < pairs_.size(); ++i)
        names[i] = to.keep(SharedText(static_cast<uint16_t>(pairs_[i] >> 16)),
                           SharedText(static_cast<uint16_t>(pairs_[i] & 0xFFFF))).index();
    return names;
}

SharedText colRecordNodes::keepShared(std::string_view text) {
    if (text.empty()) return {};
    auto it = shared_.find(text);
    if (it != shared_.end()) return it->second;
    const SharedText kept = SharedText::of(text);
    if (!kept.empty()) shared_.emplace(kept.view(), kept);
    return kept;
}

namespace {
// The program's shared texts: each entry the characters of one, NUL-ended,
// its length in the four bytes before them; entry 0 is the empty text.
constexpr size_t kSharedTexts = 0x10000;
std::atomic<const char*> sharedEntries[kSharedTexts];
std::mutex sharedMutex;
std::unordered_map<std::string_view, uint16_t>& sharedIndex() {
    static auto* index = new std::unordered_map<std::string_view, uint16_t>();  // lives as long as the entries
    return *index;
}
uint16_t sharedCount = 1;
}  // namespace

SharedText SharedText::of(std::string_view text) {
    if (text.empty()) return {};
    std::lock_guard<std::mutex> lock(sharedMutex);
    auto& index = sharedIndex();
    if (auto it = index.find(text); it != index.end()) return SharedText(it->second);
    if (sharedCount == kSharedTexts - 1) return {};  // full
    const auto n = static_cast<uint32_t>(text.size());
    char* entry = new char[sizeof n + text.size() + 1];
    std::memcpy(entry, &n, sizeof n);
    std::memcpy(entry + sizeof n, text.data(), text.size());
    entry[sizeof n + text.size()] = '\0';
    const uint16_t i = sharedCount++;
    sharedEntries[i].store(entry + sizeof n, std::memory_order_release);
    index.emplace(std::string_view(entry + sizeof n, text.size()), i);
    return SharedText(i);
}

const char* SharedText::c_str() const {
    const char* p = i_ ? sharedEntries[i_].load(std::memory_order_acquire) : nullptr;
    return p ? p : "";
}

std::string_view SharedText::view() const {
    if (!i_) return {};
    const char* p = c_str();
    uint32_t n;
    std::memcpy(&n, p - sizeof n, sizeof n);
    return {p, n};
}

char* colRecordNodes::room(size_t need) {
    if (need > textLeft_) {
        // a long text gets a block of its own; the open block goes on for the short ones
        if (need > kTextBlock / 64) {
            texts_.push_back(std::make_unique_for_overwrite<char[]>(need));
            return texts_.back().get();
        }
        // blocks grow from small, so that a store of a few nodes (a set's
        // block) leaves little room unused when it hands its texts on
        textBlockSize_ = std::min(kTextBlock, std::max(kTextBlock / 64, textBlockSize_ * 2));
        texts_.push_back(std::make_unique_for_overwrite<char[]>(textBlockSize_));
        textNext_ = texts_.back().get();
        textLeft_ = textBlockSize_;
    }
    char* p = textNext_;
    textNext_ += need;
    textLeft_ -= need;
    return p;
}

uint32_t* colRecordNodes::roomForIds(size_t n) {
    if (joins_) return joins_->roomForIds(n);
    const size_t need = (n + 2) * sizeof(uint32_t);
    char* p = room(need + alignof(uint32_t) - 1);
    char* q = p + ((alignof(uint32_t) - reinterpret_cast<uintptr_t>(p) % alignof(uint32_t)) % alignof(uint32_t));
    // what the alignment left over goes back to the open block
    if (textNext_ == p + need + alignof(uint32_t) - 1) {
        textLeft_ += static_cast<size_t>(textNext_ - (q + need));
        textNext_ = q + need;
    }
    return reinterpret_cast<uint32_t*>(q);
}

NodeText colRecordNodes::keepPair(std::string_view first, std::string_view second) {
    if (first.empty() && second.empty()) return {};
    if (joins_) return joins_->keepPair(first, second);
    const auto n1 = static_cast<uint32_t>(first.size()), n2 = static_cast<uint32_t>(second.size());
    char* p = room(2 * sizeof(uint32_t) + first.size() + second.size() + 2);
    std::memcpy(p, &n1, sizeof n1);
    char* q = p + sizeof n1;
    // (either may be a view of nothing, which memcpy is not to be given)
    if (!first.empty()) std::memcpy(q, first.data(), first.size());
    q[first.size()] = '\0';
    char* r = q + first.size() + 1;
    std::memcpy(r, &n2, sizeof n2);
    if (!second.empty()) std::memcpy(r + sizeof n2, second.data(), second.size());
    r[sizeof n2 + second.size()] = '\0';
    return NodeText(q);
}

NodeSpan colRecordNodes::keepRecord(std::string_view text) {
    if (text.empty()) return {};
    const auto n = static_cast<uint32_t>(text.size());
    const bool inFile =
        !file_.empty() && text.data() >= file_.data() && text.data() + text.size() <= file_.data() + file_.size();
    // the view fileText gave: the file's own bytes, held as long as the store
    if (inFile && n < NodeSpan::kLongLength && NodeSpan::fits(text.data())) return NodeSpan(text.data(), n);
    if (joins_) return joins_->keepRecord(text);
    if (n < NodeSpan::kLongLength) {
        char* p = room(text.size());
        std::memcpy(p, text.data(), text.size());
        if (!NodeSpan::fits(p)) throw std::bad_alloc();
        return NodeSpan(p, n);
    }
    char* p = room(sizeof n + text.size());
    std::memcpy(p, &n, sizeof n);
    std::memcpy(p + sizeof n, text.data(), text.size());
    if (!NodeSpan::fits(p + sizeof n)) throw std::bad_alloc();
    return NodeSpan(p + sizeof n, NodeSpan::kLongLength);
}

void colRecordNodes::holdFile(std::shared_ptr<const ByteBuffer> file) {
    if (!file) return;
    // (the texts the nodes show were read already; the rest may still be arriving)
    file_ = file->arriving();
    if (std::find(files_.begin(), files_.end(), file) == files_.end()) files_.push_back(std::move(file));
}

void colRecordNodes::shareTextsOf(colRecordNodes& owner) {
    joins_ = &owner;
    // read once here, so that a block filled on another thread reads nothing of owner's
    if (file_.empty()) file_ = owner.file_;
}

std::string_view colRecordNodes::fileText(size_t offset, std::string_view text) const {
    if (offset > file_.size() || file_.size() - offset < text.size()) return text;
    const std::string_view there = file_.substr(offset, text.size());
    return there == text ? there : text;
}

clsRecordNode& colRecordNodes::Add(std::string_view RecordString, std::string_view Description, NodeKey ParentKey,
                                   int NodeType, std::string_view RecordType, int Relationship, int ErrSeverity,
                                   std::string_view ErrorDesc, std::string_view LoopID) {
    clsRecordNode& ref = newNode();
    ref.RecordString = keepRecord(RecordString);
    if (packsCaptions()) {
        // ids in a pack follow one another
        const auto id = static_cast<uint32_t>(ref.id());
        if (pendingCount_ != 0 && pendingFirst_ + pendingCount_ != id) sealCaptions();
        if (pendingCount_++ == 0) pendingFirst_ = id;
        const std::string_view packed = packedCaption(NodeType) ? Description : std::string_view();
        putSize(pending_, packed.size());
        pending_.append(packed);
        ref.Description = keepPair(packedCaption(NodeType) ? std::string_view() : Description, ErrorDesc);
        if (pending_.size() >= kCaptionPack) sealCaptions();
    } else {
        ref.Description = keepPair(Description, ErrorDesc);
    }
    ref.ParentKey = ParentKey;
    ref.setKind(NodeType, Relationship, ErrSeverity);
    ref.labels_ = keepLabels(LoopID, RecordType);
    linkIn(ref);
    return ref;
}

void colRecordNodes::sealCaptions() {
    std::lock_guard<std::mutex> lock(captionsMutex_);
    sealPending();
}

void colRecordNodes::sealPending() const {
    if (pendingCount_ == 0) return;
    CaptionPack p;
    p.first = pendingFirst_;
    p.last = pendingFirst_ + pendingCount_ - 1;
    p.rawSize = static_cast<uint32_t>(pending_.size());
    p.bytes = packText(pending_);
    p.bytes.shrink_to_fit();
    packs_.push_back(std::move(p));
    pending_.clear();
    pendingFirst_ = pendingCount_ = 0;
}

std::string colRecordNodes::caption(const clsRecordNode& node) const {
    if (!node.Description.empty() || (packs_.empty() && pendingCount_ == 0)) return node.Description.str();
    const auto id = static_cast<uint32_t>(node.id());
    std::lock_guard<std::mutex> lock(captionsMutex_);
    sealPending();
    auto it = std::upper_bound(packs_.begin(), packs_.end(), id,
                               [](uint32_t v, const CaptionPack& p) { return v < p.first; });
    if (it == packs_.begin() || id > (--it)->last) return {};
    UnpackedCaptions* u = nullptr;
    for (UnpackedCaptions& c : unpacked_)
        if (!c.at.empty() && c.first == it->first) u = &c;
    if (!u) {
        u = &unpacked_[unpackedNext_++ % std::size(unpacked_)];
        *u = {};
        if (!unpackText(it->bytes, it->rawSize, u->raw))
            throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
        u->first = it->first;
        u->last = it->last;
        u->at.reserve(it->last - it->first + 1);
        for (size_t at = 0; at < u->raw.size();) {
            u->at.push_back(static_cast<uint32_t>(at));
            size_t n = 0;
            at = readSize(u->raw, at, n) + n;
        }
        if (u->at.size() != it->last - it->first + 1u) {
            *u = {};
            throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
        }
    }
    size_t n = 0;
    const size_t from = readSize(u->raw, u->at[id - u->first], n);
    return u->raw.substr(from, n);
}

void colRecordNodes::linkIn(clsRecordNode& ref) {
    const long id = ref.id();
    if (removed_ > 0) live_.push_back(static_cast<uint32_t>(id));
    const bool header = isHeaderType(ref.NodeType()), error = !header && ref.NodeType() == nodetype::Error;
    if (header ? bool(HeaderNodeAdded) : error && bool(ErrorNodeAdded)) {
        if (deferring_) heldEvents_.push_back(static_cast<uint32_t>(id));
        else raise(static_cast<uint32_t>(id));
    }
    if (countsOnly_) {
        // a block: what its join needs, kept as it fills
        if (ref.ParentKey.empty()) {
            tops_.push_back(static_cast<uint32_t>(id));
        } else {
            clsRecordNode& parent = Item(ref.ParentKey);
            ChildList& kids = parent.children_;
            const bool fitted = ChildList::fitInWord(kids.counted(), kids.farthest());
            kids.countOne(parent.self(), static_cast<uint32_t>(id));
            if (const size_t n = kids.counted(); !ChildList::fitInWord(n, kids.farthest()))
                idRoom_ += (fitted ? n + 2 : 1) * sizeof(uint32_t);
        }
    } else if (!ref.ParentKey.empty()) {
        clsRecordNode& parent = Item(ref.ParentKey);
        parent.children_.push_back(parent.self(), static_cast<uint32_t>(id));
    }
    if ((id & 0x3FFF) == 0 && NodesAdded) NodesAdded(id);
}

NodeKey colRecordNodes::keyOf(std::string_view key) const { return NodeKey(NodeKey::idOf(key)); }

clsRecordNode* colRecordNodes::find(NodeKey key) const {
    const long id = key.id();
    if (id < 1 || static_cast<size_t>(id) > added_) return nullptr;
    clsRecordNode& n = slot(id);
    return n.removed() ? nullptr : &n;
}

clsRecordNode& colRecordNodes::Item(NodeKey key) const {
    auto* n = find(key);
    if (!n) throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
    return *n;
}

clsRecordNode& colRecordNodes::Item(std::string_view key) const { return Item(keyOf(key)); }

clsRecordNode& colRecordNodes::Item(long position) const {
    if (position < 1 || position > Count())
        throw VelmoraError(err::OutOfRange, "colRecordNodes", "Subscript out of range");
    return slot(removed_ == 0 ? position : static_cast<long>(live_[static_cast<size_t>(position - 1)]));
}

NodeKey colRecordNodes::parentHeader(NodeKey child) const {
    const clsRecordNode* n = find(child);
    if (!n) return {};
    // Parents are always added before their children, so the walk ends.
    for (NodeKey k = n->ParentKey; !k.empty();) {
        const clsRecordNode* p = find(k);
        if (!p) return {};
        if (isHeaderStop(p->NodeType())) return p->Key();
        k = p->ParentKey;
    }
    return {};
}

clsRecordNode& colRecordNodes::newNode() {
    // (ids count up and are never reused, so keys stay unique even after a removal)
    clsRecordNode& ref = *new (nextSlot()) clsRecordNode();
    ++added_;
    return ref;
}

clsRecordNode* colRecordNodes::nextSlot() {
    if (added_ / kChunk == chunks_.size()) placeChunk(chunks_.size(), newChunk());
    return &slot(static_cast<long>(added_ + 1));
}

clsRecordNode* colRecordNodes::emptyChunk(size_t index, size_t nodes) {
    clsRecordNode* c = std::exchange(chunks_[index], nullptr);
    for (size_t i = 1; i <= nodes; ++i) c[i].~clsRecordNode();
    return c;
}

void colRecordNodes::releaseChunk(size_t index, size_t nodes, colRecordNodes* to) {
    clsRecordNode* c = emptyChunk(index, nodes);
    if (to) to->spare_.push_back(c);
    else freeNodes(c);
}

void colRecordNodes::shrinkToFit() {
    sealCaptions();
    pending_.shrink_to_fit();
    // (what is left unused of its last block of nodes stays: less than a block)
    for (clsRecordNode* c : spare_) freeNodes(c);
    spare_.clear();
}

void colRecordNodes::appendBlock(colRecordNodes&& block, NodeKey parent) {
    // A block is filled and handed on whole, never with removals; its ids
    // 1..n become base+1..base+n here.
    // Its texts stay where they are: in this store's text blocks already, or
    // in its own, which change owner.
    if (block.removed_ != 0 || (block.joins_ && block.joins_ != this))
        throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
    // its packed captions come along, after the ones packed here
    block.sealCaptions();
    sealCaptions();
    const auto shift = static_cast<uint32_t>(added_);
    for (CaptionPack& p : block.packs_) {
        p.first += shift;
        p.last += shift;
        packs_.push_back(std::move(p));
    }
    block.packs_.clear();
    if (!block.texts_.empty()) {
        texts_.insert(texts_.end(), std::make_move_iterator(block.texts_.begin()),
                      std::make_move_iterator(block.texts_.end()));
        block.texts_.clear();
        block.textNext_ = nullptr;
        block.textLeft_ = 0;
    }
    // and the files its nodes show stay held here
    for (auto& f : block.files_)
        if (std::find(files_.begin(), files_.end(), f) == files_.end()) files_.push_back(std::move(f));
    block.files_.clear();
    if (file_.empty()) file_ = block.file_;
    if (deferring_ && !countsOnly_ && block.countsOnly_ && !block.joins_ && block.added_ > 0)
        return reserveJoin(std::move(block), parent);
    const long base = static_cast<long>(added_);
    const std::vector<uint16_t> names = block.labelTable().namesIn(labelTable());
    for (size_t id = 1; id <= block.added_; ++id) {
        const clsRecordNode& n = block.slot(static_cast<long>(id));
        clsRecordNode& ref = newNode();
        takeFields(ref, n, names);
        ref.ParentKey = n.ParentKey.empty() ? parent : NodeKey(base + n.ParentKey.id());
        // the children to come are counted: a list that does not stand in
        // the node's word takes room beside the texts, sized to them, rather
        // than a block of the heap of its own
        if (const size_t kids = block.lentIdsFor(n)) ref.children_.useLentRoom(roomForIds(kids), kids);
        linkIn(ref);
        // each block of nodes of the other store is done with at once, and
        // its memory comes back here for the nodes still to come
        if (id % kChunk == 0) block.releaseChunk((id - 1) / kChunk, kChunk, this);
    }
    if (const size_t rest = block.added_ % kChunk)
        block.releaseChunk(block.added_ / kChunk, rest, this);
    block.chunks_.clear();
    block.added_ = 0;
    block = colRecordNodes();
}

size_t colRecordNodes::lentIdsFor(const clsRecordNode& n) const {
    const ChildList& kids = n.children_;
    size_t count = kids.counted();
    uint64_t far = kids.farthest();
    if (!countsOnly_) {
        count = kids.size();
        far = 0;
        for (size_t i = 0; i < count; ++i) far = std::max(far, ChildList::distance(n.self(), kids.at(n.self(), i)));
    }
    return ChildList::fitInWord(count, far) ? 0 : count;
}

void colRecordNodes::reserveJoin(colRecordNodes&& block, NodeKey parent) {
    const size_t from = added_, to = added_ + block.added_;  // the block's places, [from, to)
    // What may fail is done before anything changes: a store that runs out
    // of memory here stays as it was.
    auto j = std::make_unique<DeferredJoin>();
    j->base = from;
    j->count = to - from;
    j->parent = parent;
    if (deferred_.size() == deferred_.capacity())
        deferred_.reserve(std::max<size_t>(16, 2 * deferred_.capacity()));
    // The blocks of nodes the range shares with the nodes around it are made
    // here; those wholly inside it are the join's to fill: the first with
    // `extra`, each further one with a block of the joined store's own
    // emptied by then (its first k blocks are empty by the start of the
    // k+1th block wholly inside).
    const size_t chunks = (to + kChunk - 1) / kChunk;
    if (chunks_.capacity() < chunks) chunks_.reserve(std::max(chunks, 2 * chunks_.capacity()));
    auto whole = [&](size_t c) { return c * kChunk >= from && (c + 1) * kChunk <= to; };
    std::vector<clsRecordNode*> made;
    made.reserve(2);  // (at most the first and the last)
    try {
        j->names = block.labelTable().namesIn(labelTable());
        for (size_t c = chunks_.size(); c < chunks; ++c)
            if (!whole(c)) made.push_back(newChunk());
        // (a spare block of nodes of the block's own serves, where it kept one)
        if (chunks > chunks_.size() && whole(chunks_.size())) {
            if (block.spare_.empty()) {
                j->extra = newChunk();
            } else {
                j->extra = block.spare_.back();
                block.spare_.pop_back();
            }
        }
        if (block.idRoom_ > 0) {
            if (texts_.size() == texts_.capacity()) texts_.reserve(std::max<size_t>(16, 2 * texts_.capacity()));
            auto room = std::make_unique_for_overwrite<char[]>(block.idRoom_);
            j->room = reinterpret_cast<uint32_t*>(room.get());
            texts_.push_back(std::move(room));
        }
        if (!parent.empty()) {
            clsRecordNode& p = Item(parent);
            ChildList& kids = p.children_;
            if (const size_t need = kids.size() + block.tops_.size(); need > kids.capacity())
                kids.reserve(p.self(), std::max(need, 2 * kids.capacity()));
        }
    } catch (...) {
        for (clsRecordNode* c : made) freeNodes(c);
        throw;
    }
    for (size_t c = chunks_.size(), k = 0; c < chunks; ++c) {
        if (whole(c)) chunks_.push_back(nullptr);  // placed by the fill
        else placeChunk(c, made[k++]);
    }
    // the top nodes go under parent now, in the order they would have
    if (!parent.empty()) {
        clsRecordNode& p = Item(parent);
        for (uint32_t t : block.tops_) p.children_.push_back(p.self(), static_cast<uint32_t>(from + t));
    }
    // what the fill does not read goes now
    std::vector<uint32_t>().swap(block.tops_);
    decltype(block.shared_)().swap(block.shared_);
    for (clsRecordNode* c : block.spare_) freeNodes(c);
    block.spare_.clear();
    j->block = std::move(block);
    added_ = to;
    deferred_.push_back(std::move(j));
    if (NodesAdded && (from >> 14) != (to >> 14)) NodesAdded(static_cast<long>(to & ~size_t{0x3FFF}));
}

void colRecordNodes::fillJoin(DeferredJoin& j, bool marks) noexcept {
    colRecordNodes& block = j.block;
    const size_t n = block.added_;
    clsRecordNode* freed = std::exchange(j.extra, nullptr);
    uint32_t* room = j.room;
    for (size_t id = 1; id <= n; ++id) {
        const size_t at = j.base + id - 1;
        if (!chunks_[at / kChunk]) placeChunk(at / kChunk, std::exchange(freed, nullptr));
        const clsRecordNode& src = block.slot(static_cast<long>(id));
        clsRecordNode& ref = *new (&chunks_[at / kChunk][1 + at % kChunk]) clsRecordNode();
        takeFields(ref, src, j.names);
        if (marks && !j.lost && (isHeaderType(ref.NodeType()) || ref.NodeType() == nodetype::Error)) {
            try {
                j.marks.push_back(static_cast<uint32_t>(at + 1));
            } catch (...) {
                j.lost = true;
            }
        }
        if (const size_t kids = block.lentIdsFor(src)) {
            ref.children_.useLentRoom(room, kids);
            room += kids + 2;
        }
        if (src.ParentKey.empty()) {
            ref.ParentKey = j.parent;  // listed under it already
        } else {
            ref.ParentKey = NodeKey(static_cast<long>(j.base + src.ParentKey.id()));
            clsRecordNode& parent = slot(ref.ParentKey.id());
            parent.children_.push_back(parent.self(), static_cast<uint32_t>(at + 1));
        }
        if (id % kChunk == 0) {
            // a block of the joined store emptied: it serves the next block wholly inside
            clsRecordNode* done = block.emptyChunk((id - 1) / kChunk, kChunk);
            if (freed) freeNodes(done);
            else freed = done;
        }
    }
    if (const size_t rest = n % kChunk) block.releaseChunk(n / kChunk, rest, nullptr);
    if (freed) freeNodes(freed);
    block.chunks_.clear();
    block.added_ = 0;
}

void colRecordNodes::raise(uint32_t id) {
    clsRecordNode& n = slot(id);
    if (isHeaderType(n.NodeType())) {
        if (HeaderNodeAdded) HeaderNodeAdded(n);
    } else if (n.NodeType() == nodetype::Error) {
        if (ErrorNodeAdded) ErrorNodeAdded(n);
    }
}

void colRecordNodes::finishJoins(unsigned threads) {
    deferring_ = false;
    const bool listening = HeaderNodeAdded || ErrorNodeAdded;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < deferred_.size();) fillJoin(*deferred_[i], listening);
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < std::min<size_t>(threads, deferred_.size()); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (...) {
            break;  // the threads there are do the rest
        }
    }
    work();
    for (std::thread& h : helpers) h.join();
    // the events, as the nodes would have raised them one by one
    std::vector<uint32_t> held = std::move(heldEvents_);
    heldEvents_.clear();
    std::vector<std::unique_ptr<DeferredJoin>> joins = std::move(deferred_);
    deferred_.clear();
    size_t h = 0;
    for (const auto& j : joins) {
        for (; h < held.size() && held[h] <= j->base; ++h) raise(held[h]);
        if (j->lost) {
            for (size_t id = j->base + 1; id <= j->base + j->count; ++id) raise(static_cast<uint32_t>(id));
        } else {
            for (uint32_t m : j->marks) raise(m);
        }
    }
    for (; h < held.size(); ++h) raise(held[h]);
}

void colRecordNodes::Remove(std::string_view key) {
    if (key.empty()) return;
    clsRecordNode& n = Item(key);
    // Iteratively gather the subtree, then drop every node of it.
    std::vector<uint32_t> order{static_cast<uint32_t>(n.id())};
    for (size_t i = 0; i < order.size(); ++i)
        if (clsRecordNode* c = find(NodeKey(order[i])))
            for (size_t k = 0; k < c->children_.size(); ++k) order.push_back(c->children_.at(c->self(), k));
    if (clsRecordNode* parent = find(n.ParentKey)) parent->RemoveChildKeyByVal(n.Key().str());
    if (removed_ == 0) {
        live_.resize(added_);
        for (size_t i = 0; i < added_; ++i) live_[i] = static_cast<uint32_t>(i + 1);
    }
    for (uint32_t id : order) {
        clsRecordNode* c = find(NodeKey(id));
        if (!c) continue;
        *c = clsRecordNode();
        c->severity_ = clsRecordNode::kRemoved;  // its key empty from now on
        ++removed_;
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [&](uint32_t id) { return slot(id).removed(); }),
                live_.end());
}

}  // namespace velmora
