#pragma once
// SV3: the dental service of a service line: the procedure (SV301) and the
// oral cavity designations (SV304), kept as their component lists, the
// charge, place of service, prosthesis code and count.
#include "segments/segment.h"

namespace velmora {

class segSV3 : public SegmentOf<segSV3> {
private:
    ComponentList SV301, SV304;

public:
    static constexpr const char* kSegmentID = "SV3";
    ElementText SV302, SV303, SV305, SV306;
    static constexpr Element<segSV3> kElements[] = {
        {"SV302", &segSV3::SV302, "R", 1, 18},  // Line Item Charge Amount
        {"SV303", &segSV3::SV303, "AN", 1, 2},  // Place of Service Code
        {"SV305", &segSV3::SV305, "ID", 1, 1},  // Prosthesis, Crown or Inlay Code
        {"SV306", &segSV3::SV306, "R", 1, 15},  // Procedure Count
    };
    // Qualifier, procedure code, four modifiers; the description (7) is not checked.
    static constexpr ComponentRule kSV301Rules[] = {
        {"ID", 2, 2}, {"AN", 1, 48}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2},
    };
    // Every oral cavity designation, however many.
    static constexpr ComponentRule kSV304Rules[] = {{"ID", 1, 3}};
    static constexpr Composite<segSV3> kComposites[] = {
        {"SV301", &segSV3::SV301, kSV301Rules},
        {"SV304", &segSV3::SV304, kSV304Rules, true},
    };

    void prcSV3_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_SV301_CompFieldValue(long prmCompositeNbr) const { return SV301.get(prmCompositeNbr); }
    void prcSET_SV301_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SV301.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string fncGET_SV304_CompFieldValue(long prmCompositeNbr) const { return SV304.get(prmCompositeNbr); }
    void prcSET_SV304_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SV304.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string SV301_1() const { return SV301.get(1); }
    void SV301_1(std::string v) { SV301.set(1, std::move(v)); }
    std::string SV301_2() const { return SV301.get(2); }
    void SV301_2(std::string v) { SV301.set(2, std::move(v)); }
    std::string SV301_3() const { return SV301.get(3); }
    void SV301_3(std::string v) { SV301.set(3, std::move(v)); }
    std::string SV301_4() const { return SV301.get(4); }
    void SV301_4(std::string v) { SV301.set(4, std::move(v)); }
    std::string SV301_5() const { return SV301.get(5); }
    void SV301_5(std::string v) { SV301.set(5, std::move(v)); }
    std::string SV301_6() const { return SV301.get(6); }
    void SV301_6(std::string v) { SV301.set(6, std::move(v)); }
    std::string SV301_7() const { return SV301.get(7); }
    void SV301_7(std::string v) { SV301.set(7, std::move(v)); }
    std::string SV304_1() const { return SV304.get(1); }
    void SV304_1(std::string v) { SV304.set(1, std::move(v)); }
    std::string SV304_2() const { return SV304.get(2); }
    void SV304_2(std::string v) { SV304.set(2, std::move(v)); }
    std::string SV304_3() const { return SV304.get(3); }
    void SV304_3(std::string v) { SV304.set(3, std::move(v)); }
    std::string SV304_4() const { return SV304.get(4); }
    void SV304_4(std::string v) { SV304.set(4, std::move(v)); }
    std::string SV304_5() const { return SV304.get(5); }
    void SV304_5(std::string v) { SV304.set(5, std::move(v)); }

protected:
    std::string caption() const override { return "SV3  Charge Amount = $" + SV302; }
};

}  // namespace velmora
