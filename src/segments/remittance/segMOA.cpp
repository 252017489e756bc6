/*
 * Holds the remark codes as a list and translates between item k and element k + 2, so item 1 is
 * MOA03 and item 5 is MOA07. Loading fills the list from the record, the checks and detail rows
 * walk it, and modelledElements turns it back into element texts.
 */
#include "segments/remittance/segMOA.h"

namespace velmora {

std::string segMOA::fncGET_RemarkCodeByIdx(long k) const {
    return k >= 1 && k <= fncRemarkCodeCount() ? remarks_[static_cast<size_t>(k - 1)] : std::string();
}

void segMOA::fncSET_RemarkCodeByIdx(long k, std::string v) {
    if (k < 1 || k > kRemarkCodes) return;
    // Skipped items are created empty: setting item 3 of an empty list makes the count 3.
    if (fncRemarkCodeCount() < k) remarks_.resize(static_cast<size_t>(k));
    remarks_[static_cast<size_t>(k - 1)] = std::move(v);
}

void segMOA::prcADD_RemarkCode(std::string v) {
    if (fncRemarkCodeCount() < kRemarkCodes) remarks_.push_back(std::move(v));
}

void segMOA::loadComponents(const RecordView& record) {
    // Empty elements are not stored, so the list ends at the last filled one. With MOA03 and MOA05
    // filled it holds three items, the second empty.
    for (long k = 1; k <= kRemarkCodes; ++k)
        if (const std::string_view v = record.byCode(kSegmentID, static_cast<int>(k + 2)); !v.empty())
            fncSET_RemarkCodeByIdx(k, std::string(v));
}

void segMOA::checkFields(ParseContext&) {
    checkElementInto(HIPAAErrors, MOA01, "MOA01", "R", 1, 10);
    checkElementInto(HIPAAErrors, MOA02, "MOA02", "R", 1, 18);
    for (long k = 1; k <= fncRemarkCodeCount(); ++k)
        checkElementInto(HIPAAErrors, remarks_[static_cast<size_t>(k - 1)],
                         "MOA" + fncPadLeft(std::to_string(k + 2), 2, '0'), "AN", 1, 30);
    checkElementInto(HIPAAErrors, MOA08, "MOA08", "R", 1, 18);
    checkElementInto(HIPAAErrors, MOA09, "MOA09", "R", 1, 18);
}

std::vector<std::pair<int, std::string_view>> segMOA::modelledElements() {
    auto out = SegmentOf<segMOA>::modelledElements();
    // The views returned below point into this member, so they outlive the call but not the next
    // rebuild. Sizing it first means no later growth can move the strings.
    rebuild_.assign(static_cast<size_t>(kRemarkCodes), std::string());
    for (long k = 1; k <= kRemarkCodes; ++k) {
        rebuild_[static_cast<size_t>(k - 1)] = fncGET_RemarkCodeByIdx(k);
        out.emplace_back(static_cast<int>(k + 2), std::string_view(rebuild_[static_cast<size_t>(k - 1)]));
    }
    return out;
}

std::string segMOA::caption() const { return "MOA  Medicare Outpatient Adjudication"; }

void segMOA::details(std::vector<DetailRow>& rows) const {
    // An empty item inside the list gives no row.
    for (const auto& code : remarks_)
        if (!code.empty()) rows.push_back({"_MOA", code, std::nullopt, "_MOA", std::string(), "_MOA  RemarkCode = " + code});
}

}  // namespace velmora
