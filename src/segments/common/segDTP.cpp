/*
 * Builds the DTP caption from the description of DTP01, a label chosen by DTP02 and the date text.
 */
#include "segments/common/segDTP.h"

#include "reader/codes_segment.h"
#include "segments/common/caption_date.h"

namespace velmora {

namespace {

// The label before the date, by format qualifier (exact, case-sensitive).
struct DateLabel {
    const char* qualifier;
    const char* label;
};
constexpr DateLabel kLabels[] = {
    {"D8", " Date = "},
    {"RD8", " Date Range = "},
    {"DT", " DateTime = "},
};

std::string labelOf(const std::string& qualifier) {
    for (const auto& l : kLabels)
        if (qualifier == l.qualifier) return l.label;
    // An unlisted qualifier appears in the label itself: "TM" gives " Date (TM) = ", and an empty
    // one " Date () = ".
    return " Date (" + qualifier + ") = ";
}

}  // namespace

std::string segDTP::caption() const {
    return "DTP  " + fncDateTimeQualifierDesc(DTP01) + labelOf(DTP02) + fncCaptionDate(DTP02, DTP03);
}

}  // namespace velmora
