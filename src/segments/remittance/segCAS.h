#pragma once
// CAS: claim adjustment: a group code and up to six adjustments, each a
// reason code, an amount and a quantity (elements 3n-1, 3n and 3n+1).
#include <cstdint>
#include <optional>

#include "segments/segment.h"

namespace velmora {

class segCAS : public SegmentOf<segCAS> {
public:
    static constexpr const char* kSegmentID = "CAS";
    static constexpr int kAdjustments = 6;
    ElementText CAS01, CAS02, CAS03, CAS04, CAS05, CAS06, CAS07, CAS08, CAS09, CAS10, CAS11, CAS12, CAS13, CAS14,
        CAS15, CAS16, CAS17, CAS18, CAS19;
    static constexpr Element<segCAS> kElements[] = {
        {"CAS01", &segCAS::CAS01, "ID", 1, 2},  // Claim Adjustment Group Code
        {"CAS02", &segCAS::CAS02, "ID", 1, 5}, {"CAS03", &segCAS::CAS03, "R", 1, 18},
        {"CAS04", &segCAS::CAS04, "R", 1, 15}, {"CAS05", &segCAS::CAS05, "ID", 1, 5},
        {"CAS06", &segCAS::CAS06, "R", 1, 18}, {"CAS07", &segCAS::CAS07, "R", 1, 15},
        {"CAS08", &segCAS::CAS08, "ID", 1, 5}, {"CAS09", &segCAS::CAS09, "R", 1, 18},
        {"CAS10", &segCAS::CAS10, "R", 1, 15}, {"CAS11", &segCAS::CAS11, "ID", 1, 5},
        {"CAS12", &segCAS::CAS12, "R", 1, 18}, {"CAS13", &segCAS::CAS13, "R", 1, 15},
        {"CAS14", &segCAS::CAS14, "ID", 1, 5}, {"CAS15", &segCAS::CAS15, "R", 1, 18},
        {"CAS16", &segCAS::CAS16, "R", 1, 15}, {"CAS17", &segCAS::CAS17, "ID", 1, 5},
        {"CAS18", &segCAS::CAS18, "R", 1, 18}, {"CAS19", &segCAS::CAS19, "R", 1, 15},
    };
    void prcCAS_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Reason code, amount and quantity of adjustment 1 to 6; any other number
    // reads empty and writes nothing.
    std::string fncGET_AdjReasonByIdx(int prmAdjRsnIdx) const { return get(prmAdjRsnIdx, 0); }
    std::string fncGET_AdjAmountByIdx(int prmAdjAmtIdx) const { return get(prmAdjAmtIdx, 1); }
    std::string fncGET_AdjQuantityByIdx(int prmAdjQtyIdx) const { return get(prmAdjQtyIdx, 2); }
    void prcSET_AdjReasonByIdx(int prmAdjRsnIdx, std::string prmVALUE) { set(prmAdjRsnIdx, 0, std::move(prmVALUE)); }
    void prcSET_AdjAmountByIdx(int prmAdjAmtIdx, std::string prmVALUE) { set(prmAdjAmtIdx, 1, std::move(prmVALUE)); }
    void prcSET_AdjQuantityByIdx(int prmAdjQtyIdx, std::string prmVALUE) {
        set(prmAdjQtyIdx, 2, std::move(prmVALUE));
    }
    // The number of the highest adjustment with any element filled (0 when
    // none): the adjustments below it count as present, empty ones included.
    int fncAdjustmentCount() const;
    // The sum of the amounts of adjustments 1 to the count, in ten-thousandths;
    // nothing when a filled amount is not a number (or the sum overflows).
    std::optional<int64_t> fncAdjustmentTotal() const;

protected:
    void checkFields(ParseContext& ctx) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::Adjustment; }
    void details(std::vector<DetailRow>& rows) const override;

private:
    // part 0 reason, 1 amount, 2 quantity
    const ElementText* cell(int n, int part) const;
    std::string get(int n, int part) const {
        const ElementText* c = cell(n, part);
        return c ? c->str() : std::string();
    }
    void set(int n, int part, std::string v) {
        if (const ElementText* c = cell(n, part)) *const_cast<ElementText*>(c) = v;
    }
};

}  // namespace velmora
