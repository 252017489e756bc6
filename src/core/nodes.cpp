#include "core/nodes.h"

#include <algorithm>

#include "core/errors.h"

namespace velmora {

void clsRecordNode::RemoveChildKeyByIdx(long prmINDEX) {
    if (prmINDEX < 0 || prmINDEX >= ChildKeyCount()) return;
    children_.erase(children_.begin() + prmINDEX);
}

void clsRecordNode::RemoveChildKeyByVal(const std::string& prmVALUE) {
    children_.erase(std::remove(children_.begin(), children_.end(), prmVALUE), children_.end());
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

clsRecordNode& colRecordNodes::Add(std::string RecordString, std::string Description, std::string ParentKey,
                                   int NodeType, std::string RecordType, int Relationship, int ErrSeverity,
                                   std::string ErrorDesc, std::string LoopID) {
    auto node = std::make_unique<clsRecordNode>();
    node->RecordString = std::move(RecordString);
    node->Description = std::move(Description);
    node->ParentKey = std::move(ParentKey);
    node->NodeType = static_cast<int16_t>(NodeType);
    node->RecordType = std::move(RecordType);
    node->Relationship = static_cast<int16_t>(Relationship);
    node->ErrorSeverity = static_cast<int16_t>(ErrSeverity);
    node->ErrorDescription = std::move(ErrorDesc);
    node->LoopID = std::move(LoopID);
    // Keys count up and are never reused, so they stay unique even after a removal.
    node->Key = "NODE" + std::to_string(++nextKey_);
    node->id_ = nextKey_;
    clsRecordNode& ref = *node;
    index_.emplace(ref.Key, nodes_.size());
    nodes_.push_back(std::move(node));
    const std::string key = ref.Key;
    if (isHeaderType(NodeType)) {
        if (HeaderNodeAdded) HeaderNodeAdded(ref);
    } else if (NodeType == nodetype::Error) {
        if (ErrorNodeAdded) ErrorNodeAdded(ref);
    }
    if (!ref.ParentKey.empty()) Item(ref.ParentKey).AddChildKey(key);
    return ref;
}

clsRecordNode* colRecordNodes::find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : nodes_[it->second].get();
}

clsRecordNode& colRecordNodes::Item(const std::string& key) const {
    auto* n = find(key);
    if (!n) throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
    return *n;
}

clsRecordNode& colRecordNodes::Item(long position) const {
    if (position < 1 || position > Count())
        throw VelmoraError(err::OutOfRange, "colRecordNodes", "Subscript out of range");
    return *nodes_[static_cast<size_t>(position - 1)];
}

std::string colRecordNodes::fncGET_ParentHeaderKey(const std::string& prmChildKey) const {
    if (prmChildKey.empty()) return {};
    const clsRecordNode* n = find(prmChildKey);
    if (!n) return {};
    // Parents are always added before their children, so the walk ends.
    std::string k = n->ParentKey;
    while (!k.empty()) {
        const clsRecordNode* p = find(k);
        if (!p) return {};
        if (isHeaderStop(p->NodeType)) return p->Key;
        k = p->ParentKey;
    }
    return {};
}

void colRecordNodes::Remove(const std::string& key) {
    if (key.empty()) return;
    clsRecordNode* n = find(key);
    if (!n) throw VelmoraError(err::InvalidArgument, "colRecordNodes", "Invalid procedure call or argument");
    // Iteratively gather the subtree, then drop it deepest first.
    std::vector<std::string> order{key};
    for (size_t i = 0; i < order.size(); ++i) {
        clsRecordNode* c = find(order[i]);
        if (!c) continue;
        for (long j = 0; j < c->ChildKeyCount(); ++j) order.push_back(c->GetChildKey(j));
    }
    if (!n->ParentKey.empty())
        if (auto* parent = find(n->ParentKey)) parent->RemoveChildKeyByVal(key);
    std::unordered_map<std::string, bool> gone;
    for (auto& k : order) gone[k] = true;
    std::vector<std::unique_ptr<clsRecordNode>> kept;
    kept.reserve(nodes_.size());
    for (auto& p : nodes_)
        if (!gone.count(p->Key)) kept.push_back(std::move(p));
    nodes_ = std::move(kept);
    index_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i) index_.emplace(nodes_[i]->Key, i);
}

}  // namespace velmora
