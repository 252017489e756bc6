#pragma once
// The display node store: every row the views show, kept as a tree in a
// keyed, ordered list. Header nodes and error rows are announced as they
// are added.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

class clsRecordNode {
public:
    std::string LoopID;
    std::string ErrorDescription;
    int16_t ErrorSeverity = 0;
    std::string Key;
    int16_t Relationship = 0;
    int16_t NodeType = 0;
    std::string RecordType;
    std::string ParentKey;
    std::string Description;
    std::string RecordString;

    long ChildKeyCount() const { return static_cast<long>(children_.size()); }
    long AddChildKey(std::string prmKEY) {
        children_.push_back(std::move(prmKEY));
        return static_cast<long>(children_.size()) - 1;
    }
    std::string GetChildKey(long prmINDEX) const {
        if (prmINDEX < 0 || prmINDEX >= ChildKeyCount()) return {};
        return children_[static_cast<size_t>(prmINDEX)];
    }
    void RemoveChildKeyByIdx(long prmINDEX);
    void RemoveChildKeyByVal(const std::string& prmVALUE);

    // Position in the store (1-based), stable for the node's life.
    long id() const { return id_; }

private:
    friend class colRecordNodes;
    std::vector<std::string> children_;
    long id_ = 0;
};

class colRecordNodes {
public:
    std::function<void(clsRecordNode&)> HeaderNodeAdded;
    std::function<void(clsRecordNode&)> ErrorNodeAdded;

    clsRecordNode& Add(std::string RecordString, std::string Description, std::string ParentKey, int NodeType,
                       std::string RecordType, int Relationship, int ErrSeverity, std::string ErrorDesc,
                       std::string LoopID);
    // By key (the key given by Add); a key that names no node raises error 5.
    clsRecordNode& Item(const std::string& key) const;
    // By 1-based position; out of range raises error 9.
    clsRecordNode& Item(long position) const;
    clsRecordNode* find(const std::string& key) const;
    long Count() const { return static_cast<long>(nodes_.size()); }
    std::string fncGET_ParentHeaderKey(const std::string& prmChildKey) const;
    void Remove(const std::string& key);

    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

    static bool isHeaderType(int nodeType);     // raises HeaderNodeAdded
    static bool isHeaderStop(int nodeType);     // stops the header search

private:
    std::vector<std::unique_ptr<clsRecordNode>> nodes_;
    std::unordered_map<std::string, size_t> index_;
    long nextKey_ = 0;
};

}  // namespace velmora
