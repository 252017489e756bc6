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

}  // namespace velmora
