/*
 * Handles up to six provider-level adjustments, each a two-part identifier in an odd element (3 to
 * 13) and an amount in the even element after it. Identifiers live in ids_ with a count of parts,
 * amounts in ordinary elements. Loading fills the identifiers through setPart; the checks, the
 * total and the rebuilt element texts read both stores back by adjustment number. Presence of an
 * identifier rests on its part count, not on its text.
 */
#include "segments/remittance/segPLB.h"

#include "segments/remittance/money.h"

namespace velmora {

std::string segPLB::getPart(int element, int part) const {
    const int r = rowOf(element);
    if (r < 0 || part < 1 || part > 2) return {};
    return ids_[static_cast<size_t>(r)].part[part - 1];
}

void segPLB::setPart(int element, int part, std::string value) {
    const int r = rowOf(element);
    if (r < 0 || part < 1 || part > 2) return;
    Identifier& id = ids_[static_cast<size_t>(r)];
    // Holds the highest part written, not the number of filled ones: writing part 2 alone gives 2
    // with an empty part 1. Even an empty value makes the identifier present, and setPart never
    // lowers the count.
    if (id.parts < part) id.parts = part;
    id.part[part - 1] = std::move(value);
}

void segPLB::loadComponents(const RecordView& record) {
    // an identifier keeps its reason and its reference (the components past
    // them stay in the segment's text); one without components is kept whole
    // as its reason
    for (int i = 1; i <= kAdjustments; ++i) {
        const int n = 2 * i + 1;
        if (!record.isComposite(n)) {
            // The empty case must not reach setPart, which would mark the identifier as present.
            if (const std::string_view v = record.byCode(kSegmentID, n); !v.empty()) setPart(n, 1, std::string(v));
            continue;
        }
        for (const RecordView::Component& c : record.components(n)) {
            // Ends the loop at the first number above 2, which relies on the components coming in
            // ascending order.
            if (c.number > 2) break;
            setPart(n, c.number, std::string(c.value));
        }
    }
}

// The range test comes first because it guards the index into ids_.
bool segPLB::fncAdjReasonPresent(int i) const { return i >= 1 && i <= kAdjustments && ids_[static_cast<size_t>(i - 1)].parts > 0; }

// Gives the highest present identifier, not a tally: with only 1 and 4 present the result is 4.
// Amounts play no part.
long segPLB::fncAdjReasonCount() const {
    for (int i = kAdjustments; i >= 1; --i)
        if (fncAdjReasonPresent(i)) return i;
    return 0;
}

// Unlike the count, this leaves out gaps and accepts an adjustment that has only an amount. The
// numbers come out in ascending order.
std::vector<int> segPLB::presentAdjustments() const {
    std::vector<int> out;
    for (int i = 1; i <= kAdjustments; ++i)
        if (fncAdjReasonPresent(i) || !fncGET_AdjAmountByIdx(i).empty()) out.push_back(i);
    return out;
}

std::string segPLB::fncGET_AdjReasonByIdx(int i, int part) const {
    if (i < 1 || i > kAdjustments) return {};
    return getPart(2 * i + 1, part);
}

std::string segPLB::fncGET_AdjAmountByIdx(int i) const {
    if (i < 1 || i > kAdjustments) return {};
    // Relies on the order of kElements: the amounts must follow two other entries, so adjustment 1
    // is at index 2 and adjustment 6 at index 7.
    return this->*kElements[static_cast<size_t>(i + 1)].member;
}

long segPLB::fncCompFieldCount(long n) const {
    // The range is tested on the long, before the cast, so that a huge n cannot be narrowed into a
    // valid element number.
    const int r = n >= 3 && n <= 13 ? rowOf(static_cast<int>(n)) : -1;
    return r < 0 ? 0 : ids_[static_cast<size_t>(r)].parts;
}

std::optional<int64_t> segPLB::fncAdjustmentTotal() const {
    int64_t sum = 0;
    for (int i : presentAdjustments()) {
        const std::string amount = fncGET_AdjAmountByIdx(i);
        if (amount.empty()) continue;
        auto v = fncMoneyValue(amount);
        // One unreadable amount or an overflow voids the total, so a caller never gets a partial
        // sum.
        if (!v || __builtin_add_overflow(sum, *v, &sum)) return std::nullopt;
    }
    return sum;
}

// The provider and the date, both parts of every identifier present, then
// all six amounts.
void segPLB::checkFields(ParseContext&) {
    checkElementInto(HIPAAErrors, PLB01, "PLB01", "AN", 1, 30);
    checkElementInto(HIPAAErrors, PLB02, "PLB02", "DT", 8, 8);
    for (int i = 1; i <= kAdjustments; ++i) {
        if (!fncAdjReasonPresent(i)) continue;
        // Adjustment 1 gives "PLB03", adjustment 6 "PLB13"; the suffix then names the part.
        const std::string code = "PLB" + fncPadLeft(std::to_string(2 * i + 1), 2, '0');
        checkElementInto(HIPAAErrors, fncGET_AdjReasonByIdx(i, 1), code + "-1", "ID", 2, 2);
        checkElementInto(HIPAAErrors, fncGET_AdjReasonByIdx(i, 2), code + "-2", "AN", 1, 30);
    }
    for (int i = 1; i <= kAdjustments; ++i)
        checkElementInto(HIPAAErrors, fncGET_AdjAmountByIdx(i),
                         "PLB" + fncPadLeft(std::to_string(2 * i + 2), 2, '0'), "R", 1, 18);
}

// Part 1, then part 2 after a component separator when it holds text.
std::string segPLB::identifierText(int row, char componentSep) const {
    const Identifier& id = ids_[static_cast<size_t>(row)];
    std::string text;
    // Built from the back so that the separator appears only when part 2 holds text. Parts "AB"
    // and "12" give "AB:12", "AB" alone gives "AB", and an empty part 1 gives ":12", which keeps
    // part 2 in its position.
    for (int p = id.parts; p >= 1; --p) {
        const std::string& v = id.part[p - 1];
        if (!v.empty() || !text.empty()) text = (p == 2 ? std::string(1, componentSep) : std::string()) + v + text;
    }
    return text;
}

std::vector<std::pair<int, std::string_view>> segPLB::modelledElements() {
    auto out = SegmentOf<segPLB>::modelledElements();
    const char comp = delimiters().known() ? delimiters().component : ':';
    // Given its full size before any view is taken, since growth would move the strings. The views
    // hold until the next call.
    rebuild_.assign(static_cast<size_t>(kAdjustments), std::string());
    for (int r = 0; r < kAdjustments; ++r) {
        rebuild_[static_cast<size_t>(r)] = identifierText(r, comp);
        // Row 0 is element 3 and row 5 is element 13. They are appended after the base class's
        // entries, so the list is not sorted by element number.
        out.emplace_back(2 * r + 3, std::string_view(rebuild_[static_cast<size_t>(r)]));
    }
    return out;
}

std::string segPLB::caption() const { return "PLB  Provider ID = " + PLB01; }

}  // namespace velmora
