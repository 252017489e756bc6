#pragma once
// SVD: the line adjudication loop (2430) of a service line: what another
// payer paid for the line, with its adjustments (CAS) and the date (DTP).
// SVD03, the procedure, is kept as its component list.
#include "segments/collections.h"
#include "segments/common/segDTP.h"
#include "segments/remittance/segCAS.h"
#include "segments/segment.h"

namespace velmora {

class segSVD : public SegmentOf<segSVD> {
private:
    ComponentList SVD03;

public:
    static constexpr const char* kSegmentID = "SVD";
    ElementText SVD01, SVD02, SVD04, SVD05, SVD06;
    static constexpr Element<segSVD> kElements[] = {
        {"SVD01", &segSVD::SVD01, "AN", 2, 80},  // Other Payer Primary Identifier
        {"SVD02", &segSVD::SVD02, "R", 1, 18},   // Service Line Paid Amount
        {"SVD04", &segSVD::SVD04, "AN", 1, 48},  // Service Line Revenue Code
        {"SVD05", &segSVD::SVD05, "R", 1, 15},   // Paid Units of Service
        {"SVD06", &segSVD::SVD06, "N0", 1, 6},   // Bundled or Unbundled Line Number
    };
    // Qualifier, procedure code, four modifiers, description.
    static constexpr ComponentRule kSVD03Rules[] = {
        {"ID", 2, 2}, {"AN", 1, 48}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 1, 80},
    };
    static constexpr Composite<segSVD> kComposites[] = {
        {"SVD03", &segSVD::SVD03, kSVD03Rules},
    };

    colCAS LineAdjustments;
    One<segDTP> DateTime;

    segSVD();
    ~segSVD() override;

    // Create, set LoopID (the line's plus 30), then this.
    void prcSVD_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_SVD03_CompFieldValue(long prmCompositeNbr) const { return SVD03.get(prmCompositeNbr); }
    void prcSET_SVD03_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        SVD03.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string SVD03_1() const { return SVD03.get(1); }
    void SVD03_1(std::string v) { SVD03.set(1, std::move(v)); }
    std::string SVD03_2() const { return SVD03.get(2); }
    void SVD03_2(std::string v) { SVD03.set(2, std::move(v)); }
    std::string SVD03_3() const { return SVD03.get(3); }
    void SVD03_3(std::string v) { SVD03.set(3, std::move(v)); }
    std::string SVD03_4() const { return SVD03.get(4); }
    void SVD03_4(std::string v) { SVD03.set(4, std::move(v)); }
    std::string SVD03_5() const { return SVD03.get(5); }
    void SVD03_5(std::string v) { SVD03.set(5, std::move(v)); }
    std::string SVD03_6() const { return SVD03.get(6); }
    void SVD03_6(std::string v) { SVD03.set(6, std::move(v)); }
    std::string SVD03_7() const { return SVD03.get(7); }
    void SVD03_7(std::string v) { SVD03.set(7, std::move(v)); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;

private:
    static const ChildRule<segSVD> kChildren[];
};

}  // namespace velmora
