/*
 * Gives numbered access to the twelve composites and turns the filled ones into detail rows.
 * Reads, writes and counts all pass through composite(), which checks the composite number, so an
 * outside number yields an empty result or no change.
 */
#include "segments/claim/segHI.h"

#include "reader/codes_viewer.h"
#include "segments/common/caption_date.h"

namespace velmora {

const ComponentList* segHI::composite(long n) const {
    if (n < 1 || n > kComposites_) return nullptr;
    // The kComposites table holds member pointers in element order, so number n sits at index n -
    // 1; its order must stay HI01 to HI12.
    return &(this->*kComposites[n - 1].member);
}
ComponentList* segHI::composite(long n) {
    if (n < 1 || n > kComposites_) return nullptr;
    return &(this->*kComposites[n - 1].member);
}

std::string segHI::HIxx_y(long n, long k) const {
    const ComponentList* c = composite(n);
    if (!c || k < 1 || k > kComponents) return {};
    return c->get(k);
}

void segHI::HIxx_y(long n, long k, std::string vData) {
    ComponentList* c = composite(n);
    if (!c || k < 1 || k > kComponents) return;
    c->set(k, std::move(vData));
}

long segHI::fncCompFieldCount(long n) const {
    const ComponentList* c = composite(n);
    // Capped at seven, the highest component HIxx_y will return.
    return c ? std::min<long>(c->Count(), kComponents) : 0;
}

std::vector<int> segHI::presentComposites() const {
    std::vector<int> out;
    for (int n = 1; n <= kComposites_; ++n)
        if (composite(n)->Count() > 0) out.push_back(n);
    return out;
}

long segHI::fncFieldCount() const { return static_cast<long>(presentComposites().size()); }

std::string segHI::fncGET_CompFieldString(long n) const {
    const ComponentList* c = composite(n);
    if (!c) return {};
    std::string joined = c->joined(delimiters().component);
    // The element separator goes in front only when there is text: with * and : as delimiters, BK
    // and 4019 give *BK:4019, and an empty composite gives no lone separator.
    return joined.empty() ? joined : delimiters().element + joined;
}

// One row per composite that holds something: the qualifier's meaning and
// the code, and the date when a date format is given.
void segHI::details(std::vector<DetailRow>& rows) const {
    for (int n : presentComposites()) {
        std::string text = fncCodeListQualifierDesc(HIxx_y(n, 1)) + " = " + HIxx_y(n, 2);
        const std::string format = HIxx_y(n, 3);
        // Component 3 tells how to read the date in component 4, so a date without a format is
        // left out.
        if (!format.empty()) text += "   Procedure Date: " + fncCaptionDate(format, HIxx_y(n, 4));
        rows.push_back(DetailRow{"_HI", text, "_HI" + fncGET_CompFieldString(n), "_HI", std::string()});
    }
}

}  // namespace velmora
