#include "validators/validator_table.h"

#include <optional>

#include "segments/envelope/segST.h"
#include "validators/820_834/vld820.h"

// The transaction validators, as they are built:
// #include "validators/270_271/vld270.h" and so on.
#include "validators/270_271/vld270.h"
#include "validators/270_271/vld271.h"
#include "validators/276_277/vld276.h"
#include "validators/276_277/vld277.h"
#include "validators/278/vld278REQ.h"
#include "validators/278/vld278RSP.h"
#include "validators/835/vld835.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"
#include "validators/820_834/vld834.h"
#include "validators/997/vld997.h"

namespace velmora {

namespace {

constexpr ValidatorEntry kValidators[] = {
    {"270", By::Nothing, "", "vld270", &makeValidator<vld270>},
    {"271", By::Nothing, "", "vld271", &makeValidator<vld271>},
    {"276", By::Nothing, "", "vld276", &makeValidator<vld276>},
    {"277", By::Nothing, "", "vld277", &makeValidator<vld277>},
    {"278", By::BHT02, "13", "vld278REQ", &makeValidator<vld278REQ>},
    {"278", By::BHT02, "11", "vld278RSP", &makeValidator<vld278RSP>},
    {"820", By::Nothing, "", "vld820", &makeValidator<vld820>},
    {"834", By::Nothing, "", "vld834", &makeValidator<vld834>},
    {"835", By::Nothing, "", "vld835", &makeValidator<vld835>},
    {"837", By::Guide, "004010X096", "vld837INS", &makeValidator<vld837INS>},
    {"837", By::Guide, "004010X097", "vld837DEN", &makeValidator<vld837DEN>},
    {"837", By::Guide, "004010X098", "vld837PRO", &makeValidator<vld837PRO>},
    {"997", By::Nothing, "", "vld997", &makeValidator<vld997>},
};

}  // namespace

std::span<const ValidatorEntry> validatorTable() { return kValidators; }

namespace {

// The BHT02 of a set: its BHT's, or when the set holds its BHT out of
// place (kept where it stood, not as the set's header), that BHT's, so
// that a set whose BHT is out of order is still held to its rules.
std::string bht02Of(const segST& st) {
    const segBHT& bht = *st.SegmentBHT;
    if (bht.present() || !bht.BHT02.empty()) return bht.BHT02;
    colRecordStrings texts;
    const_cast<segST&>(st).fncGET_RECORD_STRINGS(texts);  // lists the texts, changes nothing
    for (const clsRecordString& r : texts)
        if (r.RecordType == "BHT") return fncGetFieldValue(r.Record, 2, 0, st.delimiters());
    return {};
}

}  // namespace

std::string fncSelectionValue(const segST& st, By by) {
    switch (by) {
        case By::Nothing: return {};
        case By::BHT02: return bht02Of(st);
        case By::Guide: return st.TransmissionTypeCode.substr(0, 10);
    }
    return {};
}

const ValidatorEntry* fncSelectValidator(const segST& st, std::span<const ValidatorEntry> table) {
    // each value read once: a BHT out of place is looked for among the set's texts
    std::optional<std::string> values[3];
    auto valueOf = [&](By by) -> const std::string& {
        std::optional<std::string>& v = values[static_cast<size_t>(by)];
        if (!v) v = fncSelectionValue(st, by);
        return *v;
    };
    const ValidatorEntry* firstByBHT02 = nullptr;
    for (const auto& row : table) {
        if (row.st01 != st.ST01) continue;
        if (row.by == By::Nothing || valueOf(row.by) == row.value) return &row;
        if (row.by == By::BHT02 && !firstByBHT02) firstByBHT02 = &row;
    }
    // A set without any BHT is not left unchecked: the first rules of its
    // set report the BHT missing, and check the rest of the set.
    return firstByBHT02 && valueOf(By::BHT02).empty() ? firstByBHT02 : nullptr;
}

}  // namespace velmora
