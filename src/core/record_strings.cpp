#include "core/record_strings.h"

#include <algorithm>

namespace velmora {

void colRecordStrings::keepText(std::string Record, std::string RecordType, std::string& sKey) {
    if (Count() == 0 && (sKey.empty() || sKey == RecordType)) {
        record_ = std::move(Record);
        type_ = std::move(RecordType);
        keyedByType_ = !sKey.empty();
        inPlace_ = true;
        return;
    }
    Add(std::move(Record), std::move(RecordType), sKey);
}

void colRecordStrings::share() const {
    if (!inPlace_) return;
    auto item = std::make_shared<KeyedText>();
    item->Record = std::move(record_);
    item->RecordType = std::move(type_);
    if (keyedByType_) item->key = item->RecordType;
    one_ = std::move(item);
    record_.clear();
    type_.clear();
    inPlace_ = false;
}

const std::string& colRecordStrings::firstRecord() const {
    static const std::string none;
    if (inPlace_) return record_;
    return Count() > 0 ? Item(1L).Record : none;
}

clsRecordString& colRecordStrings::Add(std::string Record, std::string RecordType, std::string& sKey) {
    share();
    if (!one_ && !many_) {
        auto item = std::make_shared<KeyedText>();
        item->Record = std::move(Record);
        item->RecordType = std::move(RecordType);
        item->key = sKey;
        one_ = std::move(item);
        return *one_;
    }
    auto item = std::make_shared<clsRecordString>();
    item->Record = std::move(Record);
    item->RecordType = std::move(RecordType);
    return AddWholeObject(std::move(item), sKey);
}

Collection<clsRecordString, colRecordStrings::pointer>& colRecordStrings::many() {
    share();
    if (!many_) {
        many_ = std::make_unique<Collection<clsRecordString, pointer>>();
        // the text held alone goes first, under its own key
        if (one_) {
            const std::string key = oneKey();
            many_->Add(std::move(one_), key);
            one_.reset();
        }
    }
    return *many_;
}

clsRecordString& colRecordStrings::AddWholeObject(pointer RecordString, std::string& sKey) {
    Collection<clsRecordString, pointer>& items = many();
    if (sKey.empty()) return items.Add(std::move(RecordString));
    while (items.hasKey(sKey)) sKey += '!';
    return items.Add(std::move(RecordString), sKey);
}

clsRecordString* colRecordStrings::Item(std::string_view key) const {
    if (many_) return many_->find(key);
    if (!one_ && !inPlace_) return nullptr;
    const std::string_view k = !inPlace_ ? std::string_view(oneKey()) : keyedByType_ ? std::string_view(type_) : "";
    const bool same = !k.empty() && k.size() == key.size() &&
                      std::equal(key.begin(), key.end(), k.begin(),
                                 [](char a, char b) { return foldChar(a) == foldChar(b); });
    if (!same) return nullptr;
    share();
    return one_.get();
}

const colRecordStrings::pointer& colRecordStrings::pointerAt(long position) const {
    if (many_) return many_->pointerAt(position);
    share();
    if (position != 1 || !one_) throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
    return one_;
}

void colRecordStrings::Remove(long position) {
    share();
    if (many_) return many_->Remove(position);
    pointerAt(position);  // raises outside the range
    one_.reset();
}

void colRecordStrings::Remove(std::string_view key) {
    share();
    if (many_) return many_->Remove(key);
    if (!Item(key)) throw VelmoraError(err::InvalidArgument, "Collection", "Invalid procedure call or argument");
    one_.reset();
}

colRecordStrings::iterator colRecordStrings::begin() const {
    share();
    if (many_) return {many_->empty() ? nullptr : &many_->pointerAt(1)};
    return {&one_};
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
        own_.push_back(std::move(Data));
        r = Rec::ownText(own_.size() - 1);
    }
}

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
    recs_.insert(recs_.begin() + (position - 1), added.begin(), added.end());
}

void colRecords::Clear() {
    recs_.clear();
    own_.clear();
    buffer_.reset();
    lead_.clear();
}

}  // namespace velmora
