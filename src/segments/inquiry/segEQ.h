#pragma once
// EQ: what an eligibility inquiry asks about (a service type, or a procedure
// with its modifiers in the EQ02 composite, a coverage level and an
// insurance type), and the inquiry loop it opens below the subscriber or
// dependent name: spend-down amount, industry codes, reference and date.
#include <span>

#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/inquiry/name_context.h"
#include "segments/inquiry/segIII.h"
#include "segments/segment.h"

namespace velmora {

class segEQ : public SegmentOf<segEQ> {
private:
    ComponentList EQ02;

public:
    static constexpr const char* kSegmentID = "EQ";
    ElementText EQ01, EQ03, EQ04;
    static constexpr Element<segEQ> kElements[] = {
        {"EQ01", &segEQ::EQ01, "ID", 1, 2},  // Service Type Code
        {"EQ03", &segEQ::EQ03, "ID", 3, 3},  // Coverage Level Code
        {"EQ04", &segEQ::EQ04, "ID", 1, 3},  // Insurance Type Code
    };
    // Product/service ID qualifier, procedure code, four procedure modifiers.
    static constexpr ComponentRule kEQ02Rules[] = {{"ID", 2, 2}, {"AN", 1, 48}, {"AN", 2, 2},
                                                   {"AN", 2, 2}, {"AN", 2, 2},  {"AN", 2, 2}};
    static constexpr Composite<segEQ> kComposites[] = {
        {"EQ02", &segEQ::EQ02, kEQ02Rules},
    };

    colIII AdditionalInfoObjects;
    One<segAMT> Amount;
    One<segREF> AdditionalID;
    One<segDTP> DateTime;

    segEQ();
    ~segEQ() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcEQ_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Component n of EQ02: empty outside the list; storing position 0 raises.
    std::string fncGET_EQ02_CompFieldValue(long prmCompositeNbr) const { return EQ02.get(prmCompositeNbr); }
    void prcSET_EQ02_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        EQ02.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string EQ02_1() const { return EQ02.get(1); }
    void EQ02_1(std::string v) { EQ02.set(1, std::move(v)); }
    std::string EQ02_2() const { return EQ02.get(2); }
    void EQ02_2(std::string v) { EQ02.set(2, std::move(v)); }
    std::string EQ02_3() const { return EQ02.get(3); }
    void EQ02_3(std::string v) { EQ02.set(3, std::move(v)); }
    std::string EQ02_4() const { return EQ02.get(4); }
    void EQ02_4(std::string v) { EQ02.set(4, std::move(v)); }
    std::string EQ02_5() const { return EQ02.get(5); }
    void EQ02_5(std::string v) { EQ02.set(5, std::move(v)); }
    std::string EQ02_6() const { return EQ02.get(6); }
    void EQ02_6(std::string v) { EQ02.set(6, std::move(v)); }

    static std::span<const NameContext> contexts();

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return nodetype::Eligibility; }
    // One row per procedure modifier present (components 3 to 6).
    void details(std::vector<DetailRow>& rows) const override;

private:
    static const ChildRule<segEQ> kChildren[];
};

// The modifier rows of a procedure composite (components 3 to 6), shared by
// the inquiry and the benefit segments.
void procedureModifierRows(std::string_view segmentId, const ComponentList& procedure, const Delimiters& d,
                           std::vector<DetailRow>& rows);

}  // namespace velmora
