/*
 * Maps the five condition codes between two numberings: the fixed position 1 to 5 of an element,
 * and the place in the list of codes present. Getters and detail rows go through the list, setters
 * through the position, so the index read back can differ from the index written.
 */
#include "segments/claim/segCRC.h"

#include "core/text.h"
#include "reader/codes_codelists.h"
#include "reader/codes_segment.h"

namespace velmora {

ElementText* segCRC::code(int position) {
    ElementText* const codes[kConditionCodes] = {&crc03_, &crc04_, &crc05_, &crc06_, &crc07_};
    if (position < 1 || position > kConditionCodes) return nullptr;
    return codes[position - 1];
}

// Rebuilt on each call, so it follows every change to a code.
std::vector<int> segCRC::presentConditionCodes() const {
    std::vector<int> out;
    for (int p = 1; p <= kConditionCodes; ++p)
        if (!code(p)->empty()) out.push_back(p);
    return out;
}

std::string segCRC::fncGET_CONDITION_CODE(int i) const {
    const std::vector<int> present = presentConditionCodes();
    if (i < 1 || static_cast<size_t>(i) > present.size()) return {};
    return *code(present[static_cast<size_t>(i - 1)]);
}

std::string segCRC::fncGET_CONDITION_CODE_ELEMENT(int i) const {
    const std::vector<int> present = presentConditionCodes();
    if (i < 1 || static_cast<size_t>(i) > present.size()) return {};
    // Position 1 is CRC03, hence the offset of 2: with only CRC03 and CRC05 filled, list index 2
    // gives position 3 and "CRC05".
    return "CRC" + fncPadLeft(std::to_string(present[static_cast<size_t>(i - 1)] + 2), 2, '0');
}

void segCRC::prcSET_CONDITON_CODE(int i, const std::string& v) {
    if (ElementText* c = code(i)) *c = v;
}

void segCRC::prcADD_CONDITION_CODE(const std::string& v, int i) {
    if (i > kConditionCodes) return;
    if (i == 0) {
        const std::vector<int> present = presentConditionCodes();
        // Gaps are not reused: with positions 1 and 3 filled the new code goes to 4. When 5 is
        // filled this gives 6, which the setter ignores.
        i = present.empty() ? 1 : present.back() + 1;
    }
    prcSET_CONDITON_CODE(i, v);
}

std::string segCRC::caption() const { return "CRC  " + fncCodeCategoryDesc(CRC01); }

// The rows carry the segment text, the record type "_CRC" and no loop ID.
void segCRC::details(std::vector<DetailRow>& rows) const {
    for (int p : presentConditionCodes()) {
        DetailRow r{"_CRC", fncConditionIndicatorDesc(*code(p)), std::nullopt, "_CRC", std::string()};
        r.ownRecord = true;
        rows.push_back(std::move(r));
    }
}

}  // namespace velmora
