#pragma once
// SV5: the durable medical equipment service of a professional service
// line: the procedure (SV501, kept as its component list), unit, length of
// need, rental and purchase prices and the billing cycle.
#include "segments/segment.h"

namespace velmora {

class segSV5 : public SegmentOf<segSV5> {
private:
    ComponentList SV501;

public:
    static constexpr const char* kSegmentID = "SV5";
    ElementText SV502, SV503, SV504, SV505, SV506;
    static constexpr Element<segSV5> kElements[] = {
        {"SV502", &segSV5::SV502, "ID", 2, 2},  // Unit or Basis for Measurement Code
        {"SV503", &segSV5::SV503, "R", 1, 15},  // Length of Medical Necessity (days)
        {"SV504", &segSV5::SV504, "R", 1, 18},  // DME Rental Price
        {"SV505", &segSV5::SV505, "R", 1, 18},  // DME Purchase Price
        {"SV506", &segSV5::SV506, "ID", 1, 1},  // Rental Unit Price Indicator
    };
    // Qualifier and procedure code; the modifiers and the description are kept unchecked.
    static constexpr ComponentRule kSV501Rules[] = {{"ID", 2, 2}, {"AN", 1, 48}};
    static constexpr Composite<segSV5> kComposites[] = {
        {"SV501", &segSV5::SV501, kSV501Rules},
    };

    void prcSV5_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_SV501_CompFieldValue(long prmCompositeNbr) const { return SV501.get(prmCompositeNbr); }
    void prcSET_SV501_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SV501.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string SV501_1() const { return SV501.get(1); }
    void SV501_1(std::string v) { SV501.set(1, std::move(v)); }
    std::string SV501_2() const { return SV501.get(2); }
    void SV501_2(std::string v) { SV501.set(2, std::move(v)); }
    std::string SV501_3() const { return SV501.get(3); }
    void SV501_3(std::string v) { SV501.set(3, std::move(v)); }
    std::string SV501_4() const { return SV501.get(4); }
    void SV501_4(std::string v) { SV501.set(4, std::move(v)); }
    std::string SV501_5() const { return SV501.get(5); }
    void SV501_5(std::string v) { SV501.set(5, std::move(v)); }
    std::string SV501_6() const { return SV501.get(6); }
    void SV501_6(std::string v) { SV501.set(6, std::move(v)); }
    std::string SV501_7() const { return SV501.get(7); }
    void SV501_7(std::string v) { SV501.set(7, std::move(v)); }

protected:
    std::string caption() const override;
    // The node and its error rows carry no loop ID.
    std::string nodeLoopID() const override { return {}; }
};

}  // namespace velmora
