#pragma once
// Raw segment texts: the texts a segment object keeps (colRecordStrings),
// and the flat list of every segment of the open file (colRecords).
#include <memory>
#include <string>
#include <vector>

#include "core/collection.h"

namespace velmora {

struct clsRecordString {
    std::string ParentKey;
    std::string RecordType;
    std::string Record;
};

class colRecordStrings {
public:
    // Adds under the first free key of sKey, sKey "!", sKey "!!"...; sKey is
    // updated to the key used. An empty sKey adds without a key.
    clsRecordString& Add(std::string Record, std::string RecordType, std::string& sKey);
    clsRecordString& Add(std::string Record, std::string RecordType) {
        std::string k;
        return Add(std::move(Record), std::move(RecordType), k);
    }
    // Adds the given object itself (shared, not copied).
    clsRecordString& AddWholeObject(std::shared_ptr<clsRecordString> RecordString, std::string& sKey);
    // The item under a key, nullptr when not present.
    clsRecordString* Item(std::string_view key) const { return items_.find(key); }
    // The item at a 1-based position; out of range raises error 9.
    clsRecordString& Item(long position) const { return items_.Item(position); }
    const std::shared_ptr<clsRecordString>& pointerAt(long position) const { return items_.pointerAt(position); }
    long Count() const { return items_.Count(); }
    void Remove(long position) { items_.Remove(position); }
    void Remove(std::string_view key) { items_.Remove(key); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    Collection<clsRecordString, std::shared_ptr<clsRecordString>> items_;
};

struct clsRecord {
    std::string Data;
};

// The flat list of segment texts, positions 1..Count in file order.
class colRecords {
public:
    clsRecord& Add(std::string Data) {
        items_.push_back(clsRecord{std::move(Data)});
        return items_.back();
    }
    clsRecord& Item(long position) {
        check(position);
        return items_[static_cast<size_t>(position - 1)];
    }
    const clsRecord& Item(long position) const {
        check(position);
        return items_[static_cast<size_t>(position - 1)];
    }
    long Count() const { return static_cast<long>(items_.size()); }
    void Remove(long position) {
        check(position);
        items_.erase(items_.begin() + (position - 1));
    }
    // Inserts a text before position (Count + 1 appends).
    void Insert(long position, std::string Data) {
        if (position < 1 || position > Count() + 1)
            throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
        items_.insert(items_.begin() + (position - 1), clsRecord{std::move(Data)});
    }
    void reserve(size_t n) { items_.reserve(n); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    void check(long position) const {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
    }
    std::vector<clsRecord> items_;
};

}  // namespace velmora
