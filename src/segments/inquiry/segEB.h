#pragma once
// EB: eligibility or benefit information of an eligibility response (with
// the procedure composite EB13), and the benefit loop it opens below the
// subscriber or dependent name: service deliveries, references, dates,
// request validations, messages, industry codes and LS loops.
#include <span>

#include "segments/collections.h"
#include "segments/common/segDTP.h"
#include "segments/common/segHSD.h"
#include "segments/common/segMSG.h"
#include "segments/common/segREF.h"
#include "segments/inquiry/name_context.h"
#include "segments/inquiry/segAAA.h"
#include "segments/inquiry/segIII.h"
#include "segments/inquiry/segLS.h"
#include "segments/segment.h"

namespace velmora {

class segEB : public SegmentOf<segEB> {
private:
    ComponentList EB13;

public:
    static constexpr const char* kSegmentID = "EB";
    ElementText EB01, EB02, EB03, EB04, EB05, EB06, EB07, EB08, EB09, EB10, EB11, EB12;
    static constexpr Element<segEB> kElements[] = {
        {"EB01", &segEB::EB01, "ID", 1, 2},   // Eligibility or Benefit Information Code
        {"EB02", &segEB::EB02, "ID", 3, 3},   // Coverage Level Code
        {"EB03", &segEB::EB03, "ID", 1, 2},   // Service Type Code
        {"EB04", &segEB::EB04, "ID", 1, 3},   // Insurance Type Code
        {"EB05", &segEB::EB05, "AN", 1, 50},  // Plan Coverage Description
        {"EB06", &segEB::EB06, "ID", 1, 2},   // Time Period Qualifier
        {"EB07", &segEB::EB07, "R", 1, 18},   // Monetary Amount
        {"EB08", &segEB::EB08, "R", 1, 10},   // Percent
        {"EB09", &segEB::EB09, "ID", 2, 2},   // Quantity Qualifier
        {"EB10", &segEB::EB10, "R", 1, 15},   // Quantity
        {"EB11", &segEB::EB11, "ID", 1, 1},   // Authorization or Certification Indicator
        {"EB12", &segEB::EB12, "ID", 1, 1},   // In Plan Network Indicator
    };
    // Product/service ID qualifier, procedure code, four procedure modifiers.
    static constexpr ComponentRule kEB13Rules[] = {{"ID", 2, 2}, {"AN", 1, 48}, {"AN", 2, 2},
                                                   {"AN", 2, 2}, {"AN", 2, 2},  {"AN", 2, 2}};
    static constexpr Composite<segEB> kComposites[] = {
        {"EB13", &segEB::EB13, kEB13Rules},
    };

    colHSD HCServiceDeliveries;
    colREF AdditionalIDs;
    colDTP DateTimes;
    colAAA RequestValidations;
    colMSG Messages;
    colIII AdditionalInfoObjects;
    colLS LSLoops;

    segEB();
    ~segEB() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcEB_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Component n of EB13: empty outside the list; storing position 0 raises.
    std::string fncGET_EB13_CompFieldValue(long prmCompositeNbr) const { return EB13.get(prmCompositeNbr); }
    void prcSET_EB13_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        EB13.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string EB13_1() const { return EB13.get(1); }
    void EB13_1(std::string v) { EB13.set(1, std::move(v)); }
    std::string EB13_2() const { return EB13.get(2); }
    void EB13_2(std::string v) { EB13.set(2, std::move(v)); }
    std::string EB13_3() const { return EB13.get(3); }
    void EB13_3(std::string v) { EB13.set(3, std::move(v)); }
    std::string EB13_4() const { return EB13.get(4); }
    void EB13_4(std::string v) { EB13.set(4, std::move(v)); }
    std::string EB13_5() const { return EB13.get(5); }
    void EB13_5(std::string v) { EB13.set(5, std::move(v)); }
    std::string EB13_6() const { return EB13.get(6); }
    void EB13_6(std::string v) { EB13.set(6, std::move(v)); }

    static std::span<const NameContext> contexts();

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return nodetype::Eligibility; }
    // One row per procedure modifier present (components 3 to 6).
    void details(std::vector<DetailRow>& rows) const override;

private:
    static const ChildRule<segEB> kChildren[];
};

}  // namespace velmora
