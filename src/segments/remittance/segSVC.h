#pragma once
// SVC: a service line and its loop. In the 835 the service payment of loop
// 2110 below a claim payment, with its dates, adjustments, references,
// amounts, quantities and remark codes; in the 276 and 277 the service line
// below a trace (TRN) loop, with its references and date. The loop keys the
// creator hands over decide which children it takes. SVC01 and SVC06 are
// kept as their component lists.
#include <span>

#include "segments/inquiry/segSTC.h"
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTM.h"
#include "segments/common/segDTP.h"
#include "segments/common/segQTY.h"
#include "segments/common/segREF.h"
#include "segments/remittance/segCAS.h"
#include "segments/remittance/segLQ_835.h"
#include "segments/segment.h"

namespace velmora {

class segSVC : public SegmentOf<segSVC> {
private:
    ComponentList SVC01, SVC06;

public:
    static constexpr const char* kSegmentID = "SVC";
    ElementText SVC02, SVC03, SVC04, SVC05, SVC07;
    static constexpr Element<segSVC> kElements[] = {
        {"SVC02", &segSVC::SVC02, "R", 1, 18},  // Line Item Charge Amount
        {"SVC03", &segSVC::SVC03, "R", 1, 18},  // Line Item Provider Payment Amount
        {"SVC04", &segSVC::SVC04, "AN", 1, 48}, // Product/Service ID
        {"SVC05", &segSVC::SVC05, "R", 1, 15},  // Units of Service Paid Count
        {"SVC07", &segSVC::SVC07, "R", 1, 15},  // Original Units of Service Count
    };
    // Composite medical procedure identifier: qualifier, code, four
    // modifiers, description. Positions past the seventh are kept unchecked.
    static constexpr ComponentRule kProcedureRules[] = {
        {"ID", 2, 2}, {"AN", 1, 48}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 2, 2}, {"AN", 1, 80},
    };
    static constexpr Composite<segSVC> kComposites[] = {
        {"SVC01", &segSVC::SVC01, kProcedureRules},
        {"SVC06", &segSVC::SVC06, kProcedureRules},
    };

    // 835
    colDTM DateTimeRefs;
    colCAS ClaimsAdjustments;
    colAMT Amounts;
    colQTY Quantities;
    colLQ_835 IndustryCodes;
    // 835, 276, 277
    colREF AdditionalIDs;
    // 276, 277
    One<segDTP> DateTime;
    // 277
    One<segSTC> StatusInfo;

    segSVC();
    ~segSVC() override;

    // Create, set LoopID, prcSET_LOOPKEY (set, level code, guide, the
    // enclosing CLP or TRN text), then this.
    void prcSVC_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    std::string fncGET_SVC01_CompFieldValue(long n) const { return SVC01.get(n); }
    std::string fncGET_SVC06_CompFieldValue(long n) const { return SVC06.get(n); }
    void prcSET_SVC01_CompFieldValue(long n, std::string v) { SVC01.set(n, std::move(v)); }
    void prcSET_SVC06_CompFieldValue(long n, std::string v) { SVC06.set(n, std::move(v)); }
    std::string SVC01_1() const { return SVC01.get(1); }
    std::string SVC01_2() const { return SVC01.get(2); }
    std::string SVC01_3() const { return SVC01.get(3); }
    std::string SVC01_4() const { return SVC01.get(4); }
    std::string SVC01_5() const { return SVC01.get(5); }
    std::string SVC01_6() const { return SVC01.get(6); }
    std::string SVC01_7() const { return SVC01.get(7); }
    std::string SVC06_1() const { return SVC06.get(1); }
    std::string SVC06_2() const { return SVC06.get(2); }
    std::string SVC06_3() const { return SVC06.get(3); }
    std::string SVC06_4() const { return SVC06.get(4); }
    std::string SVC06_5() const { return SVC06.get(5); }
    std::string SVC06_6() const { return SVC06.get(6); }
    std::string SVC06_7() const { return SVC06.get(7); }

    // The contexts of the loop: which IDs it takes, in test order.
    struct Context {
        const char* set;        // lkeyTranSetIDCode()
        const char* levels;     // lkeyHierarchLevelCode(), blank-separated
        const char* enclosing;  // segment ID of lkeyLoopRecord1()
        const char* accepts;
    };
    static std::span<const Context> contexts();
    const Context* context() const;

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return nodetype::Line; }

private:
    static const ChildRule<segSVC> kChildren[];
};

}  // namespace velmora
