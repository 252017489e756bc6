#pragma once
// The legend of a segment: a heading that names it and one line per element,
// shown in the message list when a segment row is opened for editing. A fixed
// table keyed by segment ID; NM1 has six variants chosen by its entity code.
// Standard library only.
#include <span>
#include <string_view>

#include "core/delimiters.h"

namespace velmora::ui {

struct LegendEntry {
    std::string_view key;                      // the segment ID, exact case
    std::span<const std::string_view> lines;   // heading first; empty for a key that shows nothing
};

// The lines for a segment text: its ID (the text before the first element
// separator) looked up exactly; nothing when the ID is no key.
std::span<const std::string_view> segmentLegend(std::string_view segment, const Delimiters& d);

// The whole table, sorted by key, for checks over it. NM1 stands there with
// its "Name" variant.
std::span<const LegendEntry> legendTable();

// The NM1 variant for the two characters where NM101 begins (the 5th and 6th
// characters of the segment text): "41", "40", "IL", "PR", "QC", else Name.
std::span<const std::string_view> nm1Legend(std::string_view entityCode);

}  // namespace velmora::ui
