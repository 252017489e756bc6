#include "core/record_strings.h"

namespace velmora {

clsRecordString& colRecordStrings::Add(std::string Record, std::string RecordType, std::string& sKey) {
    auto item = std::make_shared<clsRecordString>();
    item->Record = std::move(Record);
    item->RecordType = std::move(RecordType);
    return AddWholeObject(std::move(item), sKey);
}

clsRecordString& colRecordStrings::AddWholeObject(std::shared_ptr<clsRecordString> RecordString, std::string& sKey) {
    if (sKey.empty()) return items_.Add(std::move(RecordString));
    while (items_.hasKey(sKey)) sKey += '!';
    return items_.Add(std::move(RecordString), sKey);
}

long colRecords::Add(std::string Data) {
    own_.push_back(std::move(Data));
    recs_.push_back(Rec{0, 0, static_cast<int32_t>(own_.size() - 1)});
    return Count();
}

std::string_view colRecords::Data(long position) const {
    check(position);
    const Rec& r = recs_[static_cast<size_t>(position - 1)];
    if (r.own >= 0) return own_[static_cast<size_t>(r.own)];
    return std::string_view(buffer_->bytes.get() + r.offset, r.length);
}

void colRecords::setData(long position, std::string Data) {
    check(position);
    Rec& r = recs_[static_cast<size_t>(position - 1)];
    if (r.own >= 0) {
        own_[static_cast<size_t>(r.own)] = std::move(Data);
    } else {
        own_.push_back(std::move(Data));
        r.own = static_cast<int32_t>(own_.size() - 1);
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
    recs_.insert(recs_.begin() + (position - 1), Rec{0, 0, static_cast<int32_t>(own_.size() - 1)});
}

void colRecords::InsertMany(long position, std::vector<std::string> texts) {
    if (position < 1 || position > Count() + 1)
        throw VelmoraError(err::OutOfRange, "colRecords", "Subscript out of range");
    std::vector<Rec> added;
    added.reserve(texts.size());
    for (std::string& t : texts) {
        own_.push_back(std::move(t));
        added.push_back(Rec{0, 0, static_cast<int32_t>(own_.size() - 1)});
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
