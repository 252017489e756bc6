/*
 * Treats the flat elements CAS02 to CAS19 as six triples of reason, amount and quantity, all
 * reached through one index calculation. The count finds the last triple in use; the total, the
 * element checks and the detail rows then run from 1 to that count. A gap between filled triples
 * is therefore visited like the others, with empty values.
 */
#include "segments/remittance/segCAS.h"

#include "reader/codes_segment.h"
#include "segments/remittance/money.h"

namespace velmora {

const ElementText* segCAS::cell(int n, int part) const {
    // Adjustment 2, part 1 gives index 5, which is CAS06; adjustment 6, part 2 gives 18, the last
    // entry CAS19. The range test above keeps the index inside the table.
    if (n < 1 || n > kAdjustments || part < 0 || part > 2) return nullptr;
    // element 3n-1 is kElements[3n-2]
    return &(this->*kElements[static_cast<size_t>(3 * n - 2 + part)].member);
}

int segCAS::fncAdjustmentCount() const {
    // Searches from the top so that a gap does not cut the count short: with only CAS08 filled the
    // result is 3, not 1.
    for (int n = kAdjustments; n >= 1; --n)
        if (!get(n, 0).empty() || !get(n, 1).empty() || !get(n, 2).empty()) return n;
    return 0;
}

std::optional<int64_t> segCAS::fncAdjustmentTotal() const {
    int64_t sum = 0;
    for (int n = 1, count = fncAdjustmentCount(); n <= count; ++n) {
        const std::string amount = get(n, 1);
        // An empty amount has to be skipped here, because fncMoneyValue returns nothing for it and
        // that would void the whole total.
        if (amount.empty()) continue;
        auto v = fncMoneyValue(amount);
        if (!v || __builtin_add_overflow(sum, *v, &sum)) return std::nullopt;
    }
    return sum;
}

void segCAS::checkFields(ParseContext&) {
    // The group code belongs to no triple, so it is checked even when the count is 0.
    checkElementInto(HIPAAErrors, CAS01, "CAS01", "ID", 1, 2);
    for (int n = 1, count = fncAdjustmentCount(); n <= count; ++n)
        for (int part = 0; part < 3; ++part) {
            // Name, type and limits come from the same table entry as the value, so an error names
            // the element actually tested.
            const Element<segCAS>& e = kElements[static_cast<size_t>(3 * n - 2 + part)];
            checkElementInto(HIPAAErrors, this->*e.member, e.name, e.type, e.min, e.max);
        }
}

std::string segCAS::caption() const { return "CAS  " + fncAdjustmentGroupCodeDesc(CAS01); }

// Per adjustment: its reason (when there is one) and a row of its amount and
// quantity, which stands even when both are empty.
void segCAS::details(std::vector<DetailRow>& rows) const {
    // Falls back to an asterisk while the delimiters are not known.
    const char sep = delimiters().known() ? delimiters().element : '*';
    const std::string label = "_" + std::string(kSegmentID);
    for (int n = 1, count = fncAdjustmentCount(); n <= count; ++n) {
        const std::string reason = get(n, 0), amount = get(n, 1), quantity = get(n, 2);
        if (!reason.empty()) {
            DetailRow r;
            r.record = label + sep + reason;
            r.recordType = label;
            r.description = "   Reason = " + fncClaimAdjReasonCodeDesc(reason);
            r.loopId = std::string();
            rows.push_back(std::move(r));
        }
        DetailRow a;
        // Amount 25 and quantity 2 give the record "_CAS*25*2" and the caption "_CAS  Amt = $25
        // Qty = 2". An empty value leaves out its separator too, so a quantity alone follows the
        // label directly.
        std::string record = label, caption = label;
        if (!amount.empty()) {
            caption += "  Amt = $" + amount;
            record += sep + amount;
        }
        if (!quantity.empty()) {
            caption += "  Qty = " + quantity;
            record += sep + quantity;
        }
        a.record = record;
        a.recordType = label;
        a.description = caption;
        a.loopId = std::string();
        rows.push_back(std::move(a));
    }
}

}  // namespace velmora
