#include "core/nodes.h"

#include <algorithm>

#include "core/errors.h"

namespace velmora {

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
    children_.erase(children_.begin() + prmINDEX);
}

void clsRecordNode::RemoveChildKeyByVal(std::string_view prmVALUE) {
    const long id = NodeKey::idOf(prmVALUE);
    if (id == 0) return;
    children_.erase(std::remove(children_.begin(), children_.end(), static_cast<uint32_t>(id)), children_.end());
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

clsRecordNode& colRecordNodes::Add(std::string RecordString, std::string Description, NodeKey ParentKey,
                                   int NodeType, std::string RecordType, int Relationship, int ErrSeverity,
                                   std::string ErrorDesc, std::string LoopID) {
    if (shrunk_) {
        // the last block was cut to its nodes: give it its full size again
        shrunk_ = false;
        const size_t used = added_ & (kChunk - 1);
        if (used) {
            auto full = std::make_unique<clsRecordNode[]>(kChunk);
            std::move(chunks_.back().get(), chunks_.back().get() + used, full.get());
            chunks_.back() = std::move(full);
        }
    }
    if ((added_ >> kChunkBits) == chunks_.size()) chunks_.push_back(std::make_unique<clsRecordNode[]>(kChunk));
    // Ids count up and are never reused, so keys stay unique even after a removal.
    const long id = static_cast<long>(++added_);
    clsRecordNode& ref = slot(id);
    ref.RecordString = std::move(RecordString);
    ref.Description = std::move(Description);
    ref.ParentKey = ParentKey;
    ref.NodeType = static_cast<int16_t>(NodeType);
    ref.RecordType = std::move(RecordType);
    ref.Relationship = static_cast<int16_t>(Relationship);
    ref.ErrorSeverity = static_cast<int16_t>(ErrSeverity);
    ref.ErrorDescription = std::move(ErrorDesc);
    ref.LoopID = std::move(LoopID);
    ref.Key = NodeKey(id);
    if (removed_ > 0) live_.push_back(static_cast<uint32_t>(id));
    if (isHeaderType(NodeType)) {
        if (HeaderNodeAdded) HeaderNodeAdded(ref);
    } else if (NodeType == nodetype::Error) {
        if (ErrorNodeAdded) ErrorNodeAdded(ref);
    }
    if (!ParentKey.empty()) Item(ParentKey).children_.push_back(static_cast<uint32_t>(id));
    if ((id & 0x3FFF) == 0 && NodesAdded) NodesAdded(id);
    return ref;
}

NodeKey colRecordNodes::keyOf(std::string_view key) const { return NodeKey(NodeKey::idOf(key)); }

clsRecordNode* colRecordNodes::find(NodeKey key) const {
    const long id = key.id();
    if (id < 1 || static_cast<size_t>(id) > added_) return nullptr;
    clsRecordNode& n = slot(id);
    return n.removed_ ? nullptr : &n;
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
        if (isHeaderStop(p->NodeType)) return p->Key;
        k = p->ParentKey;
    }
    return {};
}

void colRecordNodes::shrinkToFit() {
    const size_t used = added_ & (kChunk - 1);
    if (used == 0 || shrunk_) return;
    auto cut = std::make_unique<clsRecordNode[]>(used);
    std::move(chunks_.back().get(), chunks_.back().get() + used, cut.get());
    chunks_.back() = std::move(cut);
    shrunk_ = true;
}

void colRecordNodes::appendBlock(colRecordNodes&& block, NodeKey parent) {
    // A block is filled and handed on whole, never with removals; its ids
    // 1..n become base+1..base+n here.
    if (block.removed_ != 0)
        throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
    const long base = static_cast<long>(added_);
    for (size_t id = 1; id <= block.added_; ++id) {
        clsRecordNode& n = block.slot(static_cast<long>(id));
        const NodeKey p = n.ParentKey.empty() ? parent : NodeKey(base + n.ParentKey.id());
        Add(std::move(n.RecordString), std::move(n.Description), p, n.NodeType, std::move(n.RecordType),
            n.Relationship, n.ErrorSeverity, std::move(n.ErrorDescription), std::move(n.LoopID));
        // each finished block of the other store goes at once
        if ((id & (kChunk - 1)) == 0) block.chunks_[(id - 1) >> kChunkBits].reset();
    }
    block = colRecordNodes();
}

void colRecordNodes::Remove(std::string_view key) {
    if (key.empty()) return;
    clsRecordNode& n = Item(key);
    // Iteratively gather the subtree, then drop every node of it.
    std::vector<uint32_t> order{static_cast<uint32_t>(n.id())};
    for (size_t i = 0; i < order.size(); ++i)
        if (clsRecordNode* c = find(NodeKey(order[i]))) order.insert(order.end(), c->children_.begin(), c->children_.end());
    if (clsRecordNode* parent = find(n.ParentKey)) parent->RemoveChildKeyByVal(n.Key.str());
    if (removed_ == 0) {
        live_.resize(added_);
        for (size_t i = 0; i < added_; ++i) live_[i] = static_cast<uint32_t>(i + 1);
    }
    for (uint32_t id : order) {
        clsRecordNode* c = find(NodeKey(id));
        if (!c) continue;
        *c = clsRecordNode();
        c->removed_ = true;
        ++removed_;
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [&](uint32_t id) { return slot(id).removed_; }),
                live_.end());
}

}  // namespace velmora
