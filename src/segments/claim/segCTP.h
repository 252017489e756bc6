#pragma once
// CTP: the pricing of a drug line (loop 2410): unit price, quantity and the
// unit of measure (CTP05, kept as its component list).
#include "segments/segment.h"

namespace velmora {

class segCTP : public SegmentOf<segCTP> {
private:
    ComponentList CTP05;

public:
    static constexpr const char* kSegmentID = "CTP";
    ElementText CTP03, CTP04;
    static constexpr Element<segCTP> kElements[] = {
        {"CTP03", &segCTP::CTP03, "R", 1, 17},  // Drug Unit Price
        {"CTP04", &segCTP::CTP04, "R", 1, 15},  // National Drug Unit Count
    };
    static constexpr ComponentRule kCTP05Rules[] = {{"ID", 2, 2}};  // Unit or Basis for Measurement Code
    static constexpr Composite<segCTP> kComposites[] = {
        {"CTP05", &segCTP::CTP05, kCTP05Rules},
    };

    void prcCTP_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_CTP05_CompFieldValue(long prmCompositeNbr) const { return CTP05.get(prmCompositeNbr); }
    void prcSET_CTP05_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        CTP05.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string CTP05_1() const { return CTP05.get(1); }
    void CTP05_1(std::string v) { CTP05.set(1, std::move(v)); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
