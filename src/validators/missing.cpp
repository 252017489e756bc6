/*
 * Finds where a missing segment's finding can show by walking its holders in the order given, and
 * both raising overloads file through that one search.
 */
#include "validators/missing.h"

namespace velmora {

Segment& fncShownOn(Segment& segment, std::initializer_list<Segment*> holders) {
    // The span only borrows the list's array, which outlives this call; the result refers to a
    // segment, not to the array.
    return fncShownOn(segment, std::span<Segment* const>(holders.begin(), holders.size()));
}

Segment& fncShownOn(Segment& segment, std::span<Segment* const> holders) {
    if (segment.present()) return segment;
    Segment* last = nullptr;
    for (Segment* h : holders) {
        if (!h) continue;
        if (h->present()) return *h;
        // Absent holders still count as a fallback: {&nm1, nullptr, &hl} with neither present ends
        // on hl.
        last = h;
    }
    return last ? *last : segment;
}

void fncRaiseMissing(Checks& c, Segment& absent, std::initializer_list<Segment*> holders, Grade g,
                     std::string_view source, std::string_view text) {
    c.raise(fncShownOn(absent, holders), g, source, text);
}

void fncRaiseMissing(Checks& c, Segment& absent, std::span<Segment* const> holders, Grade g, std::string_view source,
                     std::string_view text) {
    c.raise(fncShownOn(absent, holders), g, source, text);
}

}  // namespace velmora
