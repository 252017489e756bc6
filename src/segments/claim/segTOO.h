#pragma once
// TOO: a tooth of a dental service line: the numbering system, the tooth
// number and its surfaces (TOO03, kept as its component list).
#include "segments/segment.h"

namespace velmora {

class segTOO : public SegmentOf<segTOO> {
private:
    ComponentList TOO03;

public:
    static constexpr const char* kSegmentID = "TOO";
    ElementText TOO01, TOO02;
    static constexpr Element<segTOO> kElements[] = {
        {"TOO01", &segTOO::TOO01, "ID", 1, 3},   // Code List Qualifier Code
        {"TOO02", &segTOO::TOO02, "AN", 1, 30},  // Tooth Number
    };
    // Five tooth surfaces; further ones are kept unchecked.
    static constexpr ComponentRule kTOO03Rules[] = {{"ID", 1, 2}, {"ID", 1, 2}, {"ID", 1, 2}, {"ID", 1, 2}, {"ID", 1, 2}};
    static constexpr Composite<segTOO> kComposites[] = {
        {"TOO03", &segTOO::TOO03, kTOO03Rules},
    };

    void prcTOO_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_TOO03_CompFieldValue(long prmCompositeNbr) const { return TOO03.get(prmCompositeNbr); }
    void prcSET_TOO03_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        TOO03.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string TOO03_1() const { return TOO03.get(1); }
    void TOO03_1(std::string v) { TOO03.set(1, std::move(v)); }
    std::string TOO03_2() const { return TOO03.get(2); }
    void TOO03_2(std::string v) { TOO03.set(2, std::move(v)); }
    std::string TOO03_3() const { return TOO03.get(3); }
    void TOO03_3(std::string v) { TOO03.set(3, std::move(v)); }
    std::string TOO03_4() const { return TOO03.get(4); }
    void TOO03_4(std::string v) { TOO03.set(4, std::move(v)); }
    std::string TOO03_5() const { return TOO03.get(5); }
    void TOO03_5(std::string v) { TOO03.set(5, std::move(v)); }

protected:
    std::string caption() const override { return TOO02.empty() ? "TOO  " : "TOO  Tooth Nbr = " + TOO02; }
    void details(std::vector<DetailRow>& rows) const override;
};

}  // namespace velmora
