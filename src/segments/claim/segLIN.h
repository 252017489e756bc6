#pragma once
// LIN: the drug identification loop (2410) of an institutional or
// professional service line: the drug code, its pricing (CTP) and its
// reference (REF).
#include "segments/claim/segCTP.h"
#include "segments/common/segREF.h"
#include "segments/segment.h"

namespace velmora {

class segLIN : public SegmentOf<segLIN> {
public:
    static constexpr const char* kSegmentID = "LIN";
    ElementText LIN02, LIN03;
    static constexpr Element<segLIN> kElements[] = {
        {"LIN02", &segLIN::LIN02, "ID", 2, 2},   // Product/Service ID Qualifier
        {"LIN03", &segLIN::LIN03, "AN", 1, 48},  // National Drug Code
    };

    One<segCTP> DrugPricing;
    One<segREF> AdditionalID;

    segLIN();
    ~segLIN() override;

    // Create, set LoopID (the line's plus 10), then this.
    void prcLIN_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;

private:
    static const ChildRule<segLIN> kChildren[];
};

}  // namespace velmora
