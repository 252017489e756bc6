#pragma once
// LUI: a language of the member (834 member name loop 2100A), by code,
// in words, or both, and how the member uses it.
#include "segments/segment.h"

namespace velmora {

class segLUI : public SegmentOf<segLUI> {
public:
    static constexpr const char* kSegmentID = "LUI";
    ElementText LUI01, LUI02, LUI03, LUI04;
    static constexpr Element<segLUI> kElements[] = {
        {"LUI01", &segLUI::LUI01, "ID", 1, 2},   // Identification Code Qualifier
        {"LUI02", &segLUI::LUI02, "AN", 2, 80},  // Identification Code
        {"LUI03", &segLUI::LUI03, "AN", 1, 80},  // Description
        {"LUI04", &segLUI::LUI04, "ID", 1, 2},   // Use of Language Indicator
    };
    void prcLUI_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
