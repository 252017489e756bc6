#pragma once
// Raw segment texts: the texts a segment object keeps (colRecordStrings),
// and the flat list of every segment of the open file (colRecords).
#include <cstdint>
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

// A block of bytes read from a file, shared by the reader and the flat list.
struct ByteBuffer {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// The flat list of segment texts, positions 1..Count in file order.
// Texts read from a file stay in the file's own buffer (no copy per
// segment); a text that is set or inserted later is kept on its own.
class colRecords {
public:
    colRecords() = default;
    colRecords(colRecords&&) noexcept = default;
    colRecords& operator=(colRecords&&) noexcept = default;

    // Appends a text and returns its position.
    long Add(std::string Data);
    // The text at a 1-based position; out of range raises error 9.
    std::string_view Data(long position) const;
    // Rewrites the text at a position in place.
    void setData(long position, std::string Data);
    clsRecord Item(long position) const { return clsRecord{std::string(Data(position))}; }
    long Count() const { return static_cast<long>(recs_.size()); }
    void Remove(long position);
    // Inserts a text before position (Count + 1 appends).
    void Insert(long position, std::string Data);
    // Inserts several texts, in order, before position, moving the rest once.
    void InsertMany(long position, std::vector<std::string> texts);
    void Clear();

    // The bytes of the file before its ISA (a byte-order mark, blanks, line
    // breaks), written back before the first segment so that a save keeps them.
    const std::string& Lead() const { return lead_; }
    void setLead(std::string lead) { lead_ = std::move(lead); }

    // Used by the reader: the buffer the spans point into, and one span.
    void adoptBuffer(std::shared_ptr<const ByteBuffer> buffer) { buffer_ = std::move(buffer); }
    void addSpan(size_t offset, size_t length) {
        recs_.push_back(Rec{offset, static_cast<uint32_t>(length), -1});
    }
    void reserve(size_t n) { recs_.reserve(n); }

    // Enumeration of the texts in order.
    struct iterator {
        const colRecords* owner;
        long pos;
        std::string_view operator*() const { return owner->Data(pos); }
        iterator& operator++() { ++pos; return *this; }
        bool operator!=(const iterator& o) const { return pos != o.pos; }
    };
    iterator begin() const { return {this, 1}; }
    iterator end() const { return {this, Count() + 1}; }

private:
    struct Rec {
        size_t offset;
        uint32_t length;
        int32_t own;  // index into own_, or -1 for a span of the buffer
    };
    void check(long position) const {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
    }
    std::shared_ptr<const ByteBuffer> buffer_;
    std::vector<Rec> recs_;
    std::vector<std::string> own_;
    std::string lead_;
};

}  // namespace velmora
