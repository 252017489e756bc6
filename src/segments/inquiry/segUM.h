#pragma once
// UM: health care services review information of a services review: the
// kind of review, the certification type, the service, where it takes place
// (UM04) and related causes (UM05), the last two kept as component lists.
#include "segments/segment.h"

namespace velmora {

class segUM : public SegmentOf<segUM> {
private:
    ComponentList UM04, UM05;

public:
    static constexpr const char* kSegmentID = "UM";
    ElementText UM01, UM02, UM03, UM06, UM07, UM08, UM09, UM10;
    static constexpr Element<segUM> kElements[] = {
        {"UM01", &segUM::UM01, "ID", 1, 2},  // Request Category Code
        {"UM02", &segUM::UM02, "ID", 1, 1},  // Certification Type Code
        {"UM03", &segUM::UM03, "ID", 1, 2},  // Service Type Code
        {"UM06", &segUM::UM06, "ID", 1, 3},  // Level of Service Code
        {"UM07", &segUM::UM07, "ID", 1, 1},  // Current Health Condition Code
        {"UM08", &segUM::UM08, "ID", 1, 1},  // Prognosis Code
        {"UM09", &segUM::UM09, "ID", 1, 1},  // Release of Information Code
        {"UM10", &segUM::UM10, "ID", 1, 2},  // Delay Reason Code
    };
    // Facility type code and facility code qualifier.
    static constexpr ComponentRule kUM04Rules[] = {{"AN", 1, 2}, {"ID", 1, 2}};
    // Three related-causes codes, state or province code, country code.
    static constexpr ComponentRule kUM05Rules[] = {{"ID", 2, 3}, {"ID", 2, 3}, {"ID", 2, 3}, {"ID", 2, 2}, {"ID", 2, 3}};
    static constexpr Composite<segUM> kComposites[] = {
        {"UM04", &segUM::UM04, kUM04Rules},
        {"UM05", &segUM::UM05, kUM05Rules},
    };

    void prcUM_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    using Segment::fncCreateNodeInfo;
    // The level passes a third text; it changes nothing.
    bool fncCreateNodeInfo(colRecordNodes& prmRecordNodes, const std::string& prmParentKey,
                           const std::string& /*prmINCREMENT*/) {
        return fncCreateNodeInfo(prmRecordNodes, prmParentKey);
    }

    // Component n of UM04 or UM05: empty outside the list; storing position 0 raises.
    std::string fncGET_UM04_CompFieldValue(long prmCompositeNbr) const { return UM04.get(prmCompositeNbr); }
    void prcSET_UM04_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        UM04.set(prmCompositeNbr, std::move(prmVALUE));
    }
    std::string fncGET_UM05_CompFieldValue(long prmCompositeNbr) const { return UM05.get(prmCompositeNbr); }
    void prcSET_UM05_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        UM05.set(prmCompositeNbr, std::move(prmVALUE));
    }
    // The number of components held for UM04 (4) or UM05 (5): the position
    // of the last one that is not empty; 0 for any other element.
    long fncCompFieldCount(long prmBaseFldNbr) const {
        return prmBaseFldNbr == 4 ? UM04.Count() : prmBaseFldNbr == 5 ? UM05.Count() : 0;
    }
    std::string UM04_1() const { return UM04.get(1); }
    void UM04_1(std::string v) { UM04.set(1, std::move(v)); }
    std::string UM04_2() const { return UM04.get(2); }
    void UM04_2(std::string v) { UM04.set(2, std::move(v)); }
    std::string UM05_1() const { return UM05.get(1); }
    void UM05_1(std::string v) { UM05.set(1, std::move(v)); }
    std::string UM05_2() const { return UM05.get(2); }
    void UM05_2(std::string v) { UM05.set(2, std::move(v)); }
    std::string UM05_3() const { return UM05.get(3); }
    void UM05_3(std::string v) { UM05.set(3, std::move(v)); }
    std::string UM05_4() const { return UM05.get(4); }
    void UM05_4(std::string v) { UM05.set(4, std::move(v)); }
    std::string UM05_5() const { return UM05.get(5); }
    void UM05_5(std::string v) { UM05.set(5, std::move(v)); }

protected:
    std::string caption() const override;
    int nodeType() const override { return nodetype::Utilization; }
};

}  // namespace velmora
