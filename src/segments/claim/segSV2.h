#pragma once
// SV2: the institutional service of a service line: revenue code, the
// procedure (SV202, kept as its component list), charge, unit and count.
#include "segments/segment.h"

namespace velmora {

class segSV2 : public SegmentOf<segSV2> {
private:
    ComponentList SV202;

public:
    static constexpr const char* kSegmentID = "SV2";
    ElementText SV201, SV203, SV204, SV205, SV206, SV207;
    static constexpr Element<segSV2> kElements[] = {
        {"SV201", &segSV2::SV201, "AN", 1, 48},  // Service Line Revenue Code
        {"SV203", &segSV2::SV203, "R", 1, 18},   // Line Item Charge Amount
        {"SV204", &segSV2::SV204, "ID", 2, 2},   // Unit or Basis for Measurement Code
        {"SV205", &segSV2::SV205, "R", 1, 15},   // Service Unit Count
        {"SV206", &segSV2::SV206, "R", 1, 10},   // Unit Rate
        {"SV207", &segSV2::SV207, "R", 1, 18},   // Non-Covered Charge Amount
    };
    // Qualifier, procedure code, four modifiers; the description (7) is not checked.
    static constexpr ComponentRule kSV202Rules[] = {
        {"ID", 2, 2}, {"AN", 1, 48}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2},
    };
    static constexpr Composite<segSV2> kComposites[] = {
        {"SV202", &segSV2::SV202, kSV202Rules},
    };

    void prcSV2_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_SV202_CompFieldValue(long prmCompositeNbr) const { return SV202.get(prmCompositeNbr); }
    void prcSET_SV202_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SV202.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string SV202_1() const { return SV202.get(1); }
    void SV202_1(std::string v) { SV202.set(1, std::move(v)); }
    std::string SV202_2() const { return SV202.get(2); }
    void SV202_2(std::string v) { SV202.set(2, std::move(v)); }
    std::string SV202_3() const { return SV202.get(3); }
    void SV202_3(std::string v) { SV202.set(3, std::move(v)); }
    std::string SV202_4() const { return SV202.get(4); }
    void SV202_4(std::string v) { SV202.set(4, std::move(v)); }
    std::string SV202_5() const { return SV202.get(5); }
    void SV202_5(std::string v) { SV202.set(5, std::move(v)); }
    std::string SV202_6() const { return SV202.get(6); }
    void SV202_6(std::string v) { SV202.set(6, std::move(v)); }
    std::string SV202_7() const { return SV202.get(7); }
    void SV202_7(std::string v) { SV202.set(7, std::move(v)); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
