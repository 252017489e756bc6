#include "segments/ack/segAK4.h"

#include "reader/codes_segment.h"

namespace velmora {

void segAK4::prcSET_LOOPKEY(std::string prmGroupControlNbr, std::string prmTranSetControlNbr,
                            std::string prmSegmentIDCode, std::string prmSegmentPosition) {
    lkeyGroupControlNbr = std::move(prmGroupControlNbr);
    lkeyTranSetControlNbr = std::move(prmTranSetControlNbr);
    lkeySegmentIDCode = std::move(prmSegmentIDCode);
    lkeySegmentPosition = std::move(prmSegmentPosition);
}

// The two positions come from AK401 itself: its first and second component,
// or the whole element when it is not a composite. Components of other
// elements (a copy of bad data holding the separator) never count here.
void segAK4::loadComponents(const RecordView& record) {
    const std::string_view v = record.byCode("AK401");
    if (v.empty()) return;
    const char sep = delimiters().component;
    const size_t p = sep ? v.find(sep) : std::string_view::npos;
    if (p == std::string_view::npos) {
        AK401_1 = v;
        return;
    }
    AK401_1 = v.substr(0, p);
    const size_t q = v.find(sep, p + 1);
    AK401_2 = v.substr(p + 1, q == std::string_view::npos ? std::string_view::npos : q - p - 1);
}

std::vector<std::pair<int, std::string_view>> segAK4::modelledElements() {
    ak401Text_ = AK401_1;
    if (!AK401_2.empty()) ak401Text_ += delimiters().component + AK401_2;
    return {{1, ak401Text_}, {2, AK402.view()}, {3, AK403.view()}, {4, AK404.view()}};
}

std::string segAK4::caption() const {
    std::string c = "Element Position=" + AK401_1;
    if (!AK401_2.empty()) c += "  Composite Position=" + AK401_2;
    return c + "  " + fncElementSyntaxErrorCodeDesc(AK403);
}

}  // namespace velmora
