#pragma once
// Raw segment texts: the texts a segment object keeps (colRecordStrings),
// and the flat list of every segment of the open file (colRecords).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_buffer.h"
#include "core/collection.h"
#include "core/element_text.h"

namespace velmora {

struct clsRecordString {
    std::string ParentKey;
    std::string RecordType;
    std::string Record;
};

// Nearly every holder keeps exactly one text (a segment object its own), so
// a single text is held alone: in place, as the parse adds it (keepText),
// until something asks for its object, then in one shared block with its key.
// The keyed collection is made when a second text arrives (or a shared one
// is added), and then holds them all. A const reader that asks for an object
// may move the text into its block: like the other collections, this one is
// not read from two threads at once.
class colRecordStrings {
public:
    using pointer = std::shared_ptr<clsRecordString>;

    // Adds under the first free key of sKey, sKey "!", sKey "!!"...; sKey is
    // updated to the key used. An empty sKey adds without a key.
    clsRecordString& Add(std::string Record, std::string RecordType, std::string& sKey);
    clsRecordString& Add(std::string Record, std::string RecordType) {
        std::string k;
        return Add(std::move(Record), std::move(RecordType), k);
    }
    // Adds the given object itself (shared, not copied).
    clsRecordString& AddWholeObject(pointer RecordString, std::string& sKey);
    // Adds as Add does, handing nothing back: a first text under no key or
    // under its record type is kept in place (a copy of Record), without a
    // block of its own.
    void keepText(std::string_view Record, std::string RecordType, std::string& sKey);
    // The record of the first text, without asking for its object; "" when none.
    std::string_view firstRecord() const;
    // The item under a key (without regard to case), nullptr when not present.
    clsRecordString* Item(std::string_view key) const;
    // The item at a 1-based position; out of range raises error 9.
    clsRecordString& Item(long position) const { return *pointerAt(position); }
    const pointer& pointerAt(long position) const;
    long Count() const {
        if (!shared_) return inPlace_ ? 1 : 0;
        return shared_->many ? shared_->many->Count() : (shared_->one ? 1 : 0);
    }
    // Out of range raises error 9; a key not present raises error 5.
    void Remove(long position);
    void Remove(std::string_view key);

    // Enumeration in position order.
    struct iterator {
        const pointer* p;
        clsRecordString& operator*() const { return **p; }
        clsRecordString* operator->() const { return p->get(); }
        iterator& operator++() { ++p; return *this; }
        bool operator!=(const iterator& o) const { return p != o.p; }
        bool operator==(const iterator& o) const { return p == o.p; }
    };
    iterator begin() const;
    iterator end() const { return {begin().p + Count()}; }

private:
    struct KeyedText : clsRecordString {
        std::string key;  // "" for none
    };
    // The texts once they are handed out as objects.
    struct Shared {
        pointer one;  // the only text, a KeyedText, while there is no collection
        std::unique_ptr<Collection<clsRecordString, pointer>> many;
    };
    const std::string& oneKey() const { return static_cast<const KeyedText&>(*shared_->one).key; }
    pointer& one() const {
        if (!shared_) shared_ = std::make_unique<Shared>();
        return shared_->one;
    }
    Collection<clsRecordString, pointer>* manyOrNull() const { return shared_ ? shared_->many.get() : nullptr; }
    bool hasOne() const { return shared_ && shared_->one; }
    Collection<clsRecordString, pointer>& many();
    // Moves a text kept in place into its block.
    void share() const;
    std::string_view typeInPlace() const { return record_.view().substr(0, typeLength_); }

    // The text kept in place; its record type is the start of it (as a
    // segment's ID is of its text), typeLength_ bytes.
    mutable ElementText record_;
    mutable uint8_t typeLength_ = 0;
    mutable bool inPlace_ = false;
    mutable bool keyedByType_ = false;  // the text in place stands under its record type
    mutable std::unique_ptr<Shared> shared_;
};

struct clsRecord {
    std::string Data;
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
        if (Rec::fits(offset, length)) recs_.push_back(Rec::span(offset, length));
        else Add(std::string(buffer_->view().substr(offset, length)));  // past what a span holds: a copy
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
    // One word a segment: a span of the buffer (its offset in the low 40
    // bits, its length in the next 23), or with the top bit set, the index
    // of a text of its own in own_. A list of millions of segments takes
    // eight bytes for each.
    struct Rec {
        uint64_t w = 0;
        static constexpr int kOffsetBits = 40;
        static constexpr uint64_t kOwn = uint64_t{1} << 63;
        static constexpr uint64_t kMaxOffset = (uint64_t{1} << kOffsetBits) - 1;
        static constexpr uint64_t kMaxLength = (uint64_t{1} << 23) - 1;
        static bool fits(size_t offset, size_t length) { return offset <= kMaxOffset && length <= kMaxLength; }
        static Rec span(size_t offset, size_t length) { return {offset | (uint64_t{length} << kOffsetBits)}; }
        static Rec ownText(size_t index) { return {kOwn | index}; }
        bool owned() const { return (w & kOwn) != 0; }
        size_t ownIndex() const { return static_cast<size_t>(w & ~kOwn); }
        size_t offset() const { return static_cast<size_t>(w & kMaxOffset); }
        size_t length() const { return static_cast<size_t>((w >> kOffsetBits) & kMaxLength); }
    };
    void check(long position) const {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
    }
    std::shared_ptr<const ByteBuffer> buffer_;
    std::vector<Rec> recs_;
    // (a deque: growing by a million edited texts moves none of them)
    std::deque<std::string> own_;
    std::string lead_;
};

}  // namespace velmora
