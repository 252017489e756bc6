#pragma once
// SV1: the professional service of a service line: the procedure (SV101)
// and the diagnosis code pointers (SV107) kept as their component lists,
// charge, unit, count, place of service and the indicators.
#include "segments/segment.h"

namespace velmora {

class segSV1 : public SegmentOf<segSV1> {
private:
    ComponentList SV101, SV107;

public:
    static constexpr const char* kSegmentID = "SV1";
    ElementText SV102, SV103, SV104, SV105, SV109, SV111, SV112, SV115;
    static constexpr Element<segSV1> kElements[] = {
        {"SV102", &segSV1::SV102, "R", 1, 18},  // Line Item Charge Amount
        {"SV103", &segSV1::SV103, "ID", 2, 2},  // Unit or Basis for Measurement Code
        {"SV104", &segSV1::SV104, "R", 1, 15},  // Service Unit Count
        {"SV105", &segSV1::SV105, "AN", 1, 2},  // Place of Service Code
        {"SV109", &segSV1::SV109, "ID", 1, 1},  // Emergency Indicator
        {"SV111", &segSV1::SV111, "ID", 1, 1},  // EPSDT Indicator
        {"SV112", &segSV1::SV112, "ID", 1, 1},  // Family Planning Indicator
        {"SV115", &segSV1::SV115, "ID", 1, 1},  // Co-Pay Status Code
    };
    // Qualifier, procedure code, four modifiers and the description, which is not checked.
    static constexpr ComponentRule kSV101Rules[] = {
        {"ID", 2, 2}, {"AN", 1, 48}, {"ID", 2, 2}, {"ID", 2, 2}, {"ID", 2, 2}, {"ID", 2, 2}, {"", 0, 0},
    };
    // Every diagnosis code pointer, however many.
    static constexpr ComponentRule kSV107Rules[] = {{"N0", 1, 2}};
    static constexpr Composite<segSV1> kComposites[] = {
        {"SV101", &segSV1::SV101, kSV101Rules},
        {"SV107", &segSV1::SV107, kSV107Rules, true},
    };

    void prcSV1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_SV101_CompFieldValue(long prmCompositeNbr) const { return SV101.get(prmCompositeNbr); }
    void prcSET_SV101_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SV101.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string fncGET_SV107_CompFieldValue(long prmCompositeNbr) const { return SV107.get(prmCompositeNbr); }
    void prcSET_SV107_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SV107.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string SV101_1() const { return SV101.get(1); }
    void SV101_1(std::string v) { SV101.set(1, std::move(v)); }
    std::string SV101_2() const { return SV101.get(2); }
    void SV101_2(std::string v) { SV101.set(2, std::move(v)); }
    std::string SV101_3() const { return SV101.get(3); }
    void SV101_3(std::string v) { SV101.set(3, std::move(v)); }
    std::string SV101_4() const { return SV101.get(4); }
    void SV101_4(std::string v) { SV101.set(4, std::move(v)); }
    std::string SV101_5() const { return SV101.get(5); }
    void SV101_5(std::string v) { SV101.set(5, std::move(v)); }
    std::string SV101_6() const { return SV101.get(6); }
    void SV101_6(std::string v) { SV101.set(6, std::move(v)); }
    std::string SV101_7() const { return SV101.get(7); }
    void SV101_7(std::string v) { SV101.set(7, std::move(v)); }
    std::string SV107_1() const { return SV107.get(1); }
    void SV107_1(std::string v) { SV107.set(1, std::move(v)); }
    std::string SV107_2() const { return SV107.get(2); }
    void SV107_2(std::string v) { SV107.set(2, std::move(v)); }
    std::string SV107_3() const { return SV107.get(3); }
    void SV107_3(std::string v) { SV107.set(3, std::move(v)); }
    std::string SV107_4() const { return SV107.get(4); }
    void SV107_4(std::string v) { SV107.set(4, std::move(v)); }

protected:
    std::string caption() const override;
    void details(std::vector<DetailRow>& rows) const override;
};

}  // namespace velmora
