#pragma once
// DSB: a member's disability (834 loop 2200) and the dates that follow it.
// Its text is never rebuilt from the properties.
#include "segments/collections.h"
#include "segments/common/segDTP.h"
#include "segments/segment.h"

namespace velmora {

class segDSB : public SegmentOf<segDSB> {
public:
    static constexpr const char* kSegmentID = "DSB";
    ElementText DSB01, DSB07, DSB08;  // DSB02 to DSB06 stay in the segment text only
    static constexpr Element<segDSB> kElements[] = {
        {"DSB01", &segDSB::DSB01, "ID", 1, 1},   // Disability Type Code
        {"DSB07", &segDSB::DSB07, "ID", 2, 2},   // Product/Service ID Qualifier
        {"DSB08", &segDSB::DSB08, "AN", 1, 15},  // Medical Code Value
    };
    // Second names of the same values.
    ElementText& DisabilityType() { return DSB01; }
    ElementText& ProdServIDQual() { return DSB07; }
    ElementText& DiagnosisCode() { return DSB08; }
    const ElementText& DisabilityType() const { return DSB01; }
    const ElementText& ProdServIDQual() const { return DSB07; }
    const ElementText& DiagnosisCode() const { return DSB08; }

    colDTP DateTimes;

    segDSB();
    void prcDSB_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }
    void prcSetRecordStrings() = delete;

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::Disability; }

private:
    static const ChildRule<segDSB> kChildren[];
};

}  // namespace velmora
