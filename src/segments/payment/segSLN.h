#pragma once
// SLN: subline item detail of an 820 organization summary remittance (loop
// 2315A): a head count with its relationship code and the unit or basis for
// measurement composite SLN05, kept as its list of parts.
#include "segments/segment.h"

namespace velmora {

class segSLN : public SegmentOf<segSLN> {
private:
    ComponentList SLN05;

public:
    static constexpr const char* kSegmentID = "SLN";
    ElementText SLN01, SLN03, SLN04;  // SLN02 and SLN06 on stay in the segment text only
    static constexpr Element<segSLN> kElements[] = {
        {"SLN01", &segSLN::SLN01, "AN", 1, 20},  // Assigned Identification
        {"SLN03", &segSLN::SLN03, "ID", 1, 1},   // Relationship Code
        {"SLN04", &segSLN::SLN04, "R", 1, 15},   // Quantity (the head count)
    };
    // Part 1 is the unit or basis for measurement code; later parts are kept
    // and written back but not checked.
    static constexpr ComponentRule kSLN05Rules[] = {{"ID", 2, 2}};
    static constexpr Composite<segSLN> kComposites[] = {
        {"SLN05", &segSLN::SLN05, kSLN05Rules},
    };

    void prcSLN_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Part n of SLN05; empty outside the list, which reading never grows.
    std::string fncGET_SLN05_CompFieldValue(long prmCompositeNbr) const { return SLN05.get(prmCompositeNbr); }
    // Stores part n, growing the list with empty parts first; part 0 raises.
    void prcSET_SLN05_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SLN05.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string SLN05_1() const { return fncGET_SLN05_CompFieldValue(1); }
    void SLN05_1(std::string v) { prcSET_SLN05_CompFieldValue(1, std::move(v)); }
    std::string SLN05_2() const { return fncGET_SLN05_CompFieldValue(2); }
    void SLN05_2(std::string v) { prcSET_SLN05_CompFieldValue(2, std::move(v)); }
    std::string SLN05_3() const { return fncGET_SLN05_CompFieldValue(3); }
    void SLN05_3(std::string v) { prcSET_SLN05_CompFieldValue(3, std::move(v)); }
    std::string SLN05_4() const { return fncGET_SLN05_CompFieldValue(4); }
    void SLN05_4(std::string v) { prcSET_SLN05_CompFieldValue(4, std::move(v)); }
    std::string SLN05_5() const { return fncGET_SLN05_CompFieldValue(5); }
    void SLN05_5(std::string v) { prcSET_SLN05_CompFieldValue(5, std::move(v)); }
    std::string SLN05_6() const { return fncGET_SLN05_CompFieldValue(6); }
    void SLN05_6(std::string v) { prcSET_SLN05_CompFieldValue(6, std::move(v)); }
    std::string SLN05_7() const { return fncGET_SLN05_CompFieldValue(7); }
    void SLN05_7(std::string v) { prcSET_SLN05_CompFieldValue(7, std::move(v)); }
    std::string SLN05_8() const { return fncGET_SLN05_CompFieldValue(8); }
    void SLN05_8(std::string v) { prcSET_SLN05_CompFieldValue(8, std::move(v)); }
    std::string SLN05_9() const { return fncGET_SLN05_CompFieldValue(9); }
    void SLN05_9(std::string v) { prcSET_SLN05_CompFieldValue(9, std::move(v)); }
    std::string SLN05_10() const { return fncGET_SLN05_CompFieldValue(10); }
    void SLN05_10(std::string v) { prcSET_SLN05_CompFieldValue(10, std::move(v)); }
    std::string SLN05_11() const { return fncGET_SLN05_CompFieldValue(11); }
    void SLN05_11(std::string v) { prcSET_SLN05_CompFieldValue(11, std::move(v)); }
    std::string SLN05_12() const { return fncGET_SLN05_CompFieldValue(12); }
    void SLN05_12(std::string v) { prcSET_SLN05_CompFieldValue(12, std::move(v)); }
    std::string SLN05_13() const { return fncGET_SLN05_CompFieldValue(13); }
    void SLN05_13(std::string v) { prcSET_SLN05_CompFieldValue(13, std::move(v)); }
    std::string SLN05_14() const { return fncGET_SLN05_CompFieldValue(14); }
    void SLN05_14(std::string v) { prcSET_SLN05_CompFieldValue(14, std::move(v)); }
    std::string SLN05_15() const { return fncGET_SLN05_CompFieldValue(15); }
    void SLN05_15(std::string v) { prcSET_SLN05_CompFieldValue(15, std::move(v)); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
