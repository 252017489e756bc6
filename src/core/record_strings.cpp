/*
 * Holds raw segment texts in two kinds of list. colRecordStrings keeps a single text as cheaply as
 * it can and moves it on as more is asked of it: from record_ in place, through share() into a
 * block of its own, and through many() into a keyed collection. colRecords is a list of words that
 * point either into the file's buffer or into own_, so edits never write to the buffer.
 */
#include "core/record_strings.h"

#include <algorithm>

namespace velmora {

void colRecordStrings::keepText(std::string_view Record, std::string RecordType, std::string& sKey) {
    // The type is not stored but read back as the first typeLength_ bytes, so the text must start
    // with it and its length must fit in one byte: "NM1*IL~" of type "NM1" keeps just the 3. Other
    // cases go to Add.
    if (Count() == 0 && (sKey.empty() || sKey == RecordType) && RecordType.size() <= UINT8_MAX &&
        Record.starts_with(RecordType)) {
        record_ = Record;
        typeLength_ = static_cast<uint8_t>(RecordType.size());
        keyedByType_ = !sKey.empty();
        inPlace_ = true;
        return;
    }
    Add(std::string(Record), std::move(RecordType), sKey);
}

void colRecordStrings::share() const {
    if (!inPlace_) return;
    auto item = std::make_shared<KeyedText>();
    // typeInPlace() depends on typeLength_, so the type is read before the reset below.
    item->RecordType = std::string(typeInPlace());
    item->Record = record_.str();
    if (keyedByType_) item->key = item->RecordType;
    one() = std::move(item);
    // (the bytes stay until another text is kept in place, so that a text
    // read from here a moment ago stays readable)
    typeLength_ = 0;
    inPlace_ = false;
}

std::string_view colRecordStrings::firstRecord() const {
    if (inPlace_) return record_;
    return Count() > 0 ? std::string_view(Item(1L).Record) : std::string_view();
}

clsRecordString& colRecordStrings::Add(std::string Record, std::string RecordType, std::string& sKey) {
    share();
    if (!hasOne() && !manyOrNull()) {
        auto item = std::make_shared<KeyedText>();
        item->Record = std::move(Record);
        item->RecordType = std::move(RecordType);
        item->key = sKey;
        one() = std::move(item);
        return *shared_->one;
    }
    auto item = std::make_shared<clsRecordString>();
    item->Record = std::move(Record);
    item->RecordType = std::move(RecordType);
    return AddWholeObject(std::move(item), sKey);
}

Collection<clsRecordString, colRecordStrings::pointer>& colRecordStrings::many() {
    share();
    one();  // makes the shared part
    auto& many = shared_->many;
    if (!many) {
        many = std::make_unique<Collection<clsRecordString, pointer>>();
        // the text held alone goes first, under its own key
        if (pointer& first = shared_->one) {
            // The key is copied before the move, because oneKey() reads through the pointer being
            // given away.
            const std::string key = oneKey();
            many->Add(std::move(first), key);
            first.reset();
        }
    }
    return *many;
}

// A given object goes to the collection even when it comes first: oneKey() casts the lone text to
// KeyedText, which a caller's object need not be.
clsRecordString& colRecordStrings::AddWholeObject(pointer RecordString, std::string& sKey) {
    Collection<clsRecordString, pointer>& items = many();
    if (sKey.empty()) return items.Add(std::move(RecordString));
    while (items.hasKey(sKey)) sKey += '!';
    return items.Add(std::move(RecordString), sKey);
}

clsRecordString* colRecordStrings::Item(std::string_view key) const {
    if (auto* many = manyOrNull()) return many->find(key);
    if (!hasOne() && !inPlace_) return nullptr;
    // Keys are compared before share(), so a miss leaves the text in place. A lone text without a
    // key matches nothing, not even an empty key.
    const std::string_view k = !inPlace_ ? std::string_view(oneKey()) : keyedByType_ ? typeInPlace() : "";
    const bool same = !k.empty() && k.size() == key.size() &&
                      std::equal(key.begin(), key.end(), k.begin(),
                                 [](char a, char b) { return foldChar(a) == foldChar(b); });
    if (!same) return nullptr;
    share();
    return shared_->one.get();
}

const colRecordStrings::pointer& colRecordStrings::pointerAt(long position) const {
    if (auto* many = manyOrNull()) return many->pointerAt(position);
    share();
    if (position != 1 || !hasOne()) throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
    // This refers to the holder's own slot, which many() and Remove empty; copy the pointer to
    // keep the object.
    return shared_->one;
}

void colRecordStrings::Remove(long position) {
    share();
    if (auto* many = manyOrNull()) return many->Remove(position);
    pointerAt(position);  // raises outside the range
    shared_->one.reset();
}

void colRecordStrings::Remove(std::string_view key) {
    share();
    if (auto* many = manyOrNull()) return many->Remove(key);
    if (!Item(key)) throw VelmoraError(err::InvalidArgument, "Collection", "Invalid procedure call or argument");
    shared_->one.reset();
}

colRecordStrings::iterator colRecordStrings::begin() const {
    share();
    // The iterator steps a raw pointer through the stored pointers, so the list must not change
    // during a walk. For an empty collection, null plus a count of 0 makes begin() equal end().
    if (auto* many = manyOrNull()) return {many->empty() ? nullptr : &many->pointerAt(1)};
    static const pointer none;
    return {hasOne() ? &shared_->one : &none};
}

long colRecords::Add(std::string Data) {
    own_.push_back(std::move(Data));
    recs_.push_back(Rec::ownText(own_.size() - 1));
    return Count();
}

std::string_view colRecords::Data(long position) const {
    check(position);
    const Rec& r = recs_[static_cast<size_t>(position - 1)];
    if (r.owned()) return own_[r.ownIndex()];
    return std::string_view(buffer_->bytes.get() + r.offset(), r.length());
}

void colRecords::setData(long position, std::string Data) {
    check(position);
    Rec& r = recs_[static_cast<size_t>(position - 1)];
    if (r.owned()) {
        own_[r.ownIndex()] = std::move(Data);
    } else {
        // The buffer is const, so a text that was a span gets a slot in own_ and its word is
        // pointed there. Later edits reuse that slot.
        own_.push_back(std::move(Data));
        r = Rec::ownText(own_.size() - 1);
    }
}

// The text stays in own_, since erasing it would shift the indexes that other words hold.
void colRecords::Remove(long position) {
    check(position);
    // An own text left behind is only a few bytes; it goes with the list.
    recs_.erase(recs_.begin() + (position - 1));
}

void colRecords::Insert(long position, std::string Data) {
    if (position < 1 || position > Count() + 1)
        throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
    own_.push_back(std::move(Data));
    recs_.insert(recs_.begin() + (position - 1), Rec::ownText(own_.size() - 1));
}

void colRecords::InsertMany(long position, std::vector<std::string> texts) {
    if (position < 1 || position > Count() + 1)
        throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
    std::vector<Rec> added;
    added.reserve(texts.size());
    for (std::string& t : texts) {
        own_.push_back(std::move(t));
        added.push_back(Rec::ownText(own_.size() - 1));
    }
    // With four texts, two inserted before position 2 become 2 and 3, and the old 2 becomes 4.
    recs_.insert(recs_.begin() + (position - 1), added.begin(), added.end());
}

// Words, own texts and buffer go together, because a word left behind would point at nothing.
// Views taken from Data() must not be used afterwards.
void colRecords::Clear() {
    recs_.clear();
    own_.clear();
    buffer_.reset();
    lead_.clear();
}

}  // namespace velmora
