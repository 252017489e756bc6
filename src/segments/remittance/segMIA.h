/*
 * Declares the MIA segment as a table of 24 elements over the shared segment base. The class adds
 * no child handling, element checks or detail rows of its own; beyond the caption it relies on
 * what SegmentOf does with the table.
 */
#pragma once
// MIA: Medicare inpatient adjudication of a claim payment (835) or of an
// other subscriber of an institutional claim (837).
#include "segments/segment.h"

namespace velmora {

class segMIA : public SegmentOf<segMIA> {
public:
    static constexpr const char* kSegmentID = "MIA";
    ElementText MIA01, MIA02, MIA03, MIA04, MIA05, MIA06, MIA07, MIA08, MIA09, MIA10, MIA11, MIA12, MIA13, MIA14, MIA15, MIA16, MIA17, MIA18, MIA19, MIA20, MIA21, MIA22, MIA23, MIA24;
    // Each row ties an element name to its member, its X12 data type and its shortest and longest
    // length. Rows run in element order, so MIA01 sits at index 0 and MIA24 at index 23.
    static constexpr Element<segMIA> kElements[] = {
        {"MIA01", &segMIA::MIA01, "R", 1, 15},
        {"MIA02", &segMIA::MIA02, "R", 1, 18},
        {"MIA03", &segMIA::MIA03, "R", 1, 15},
        {"MIA04", &segMIA::MIA04, "R", 1, 18},
        {"MIA05", &segMIA::MIA05, "AN", 1, 30},
        {"MIA06", &segMIA::MIA06, "R", 1, 18},
        {"MIA07", &segMIA::MIA07, "R", 1, 18},
        {"MIA08", &segMIA::MIA08, "R", 1, 18},
        {"MIA09", &segMIA::MIA09, "R", 1, 18},
        {"MIA10", &segMIA::MIA10, "R", 1, 18},
        {"MIA11", &segMIA::MIA11, "R", 1, 18},
        {"MIA12", &segMIA::MIA12, "R", 1, 18},
        {"MIA13", &segMIA::MIA13, "R", 1, 18},
        {"MIA14", &segMIA::MIA14, "R", 1, 18},
        {"MIA15", &segMIA::MIA15, "R", 1, 15},
        {"MIA16", &segMIA::MIA16, "R", 1, 18},
        {"MIA17", &segMIA::MIA17, "R", 1, 18},
        {"MIA18", &segMIA::MIA18, "R", 1, 18},
        {"MIA19", &segMIA::MIA19, "R", 1, 18},
        {"MIA20", &segMIA::MIA20, "AN", 1, 30},
        {"MIA21", &segMIA::MIA21, "AN", 1, 30},
        {"MIA22", &segMIA::MIA22, "AN", 1, 30},
        {"MIA23", &segMIA::MIA23, "AN", 1, 30},
        {"MIA24", &segMIA::MIA24, "R", 1, 18},
    };
    // The record goes on by non-const reference, so parse can change the caller's string.
    void prcMIA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
