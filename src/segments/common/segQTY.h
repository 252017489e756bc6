/*
 * Models a quantity segment as two plain elements and one composite, described by static tables
 * that pair each ID with a pointer to its member and its type and length limits. Reading a record
 * goes through prcQTY_LOOP to the inherited parse. The numbered QTY03 accessors go through one
 * general getter and one general setter, so a change to component access belongs in those two.
 */
#pragma once
// QTY: quantity, with the unit of measure composite QTY03 (C001) kept as its
// list of components. Elements after QTY03 are not modelled.
#include "segments/segment.h"

namespace velmora {

class segQTY : public SegmentOf<segQTY> {
private:
    // Private, so outside code has to use the accessors. kComposites can still point to it because
    // that table is itself a member of the class.
    ComponentList QTY03;

public:
    static constexpr const char* kSegmentID = "QTY";
    ElementText QTY01, QTY02;
    // The initializer is compiled where it stands, so the members it names must be declared above
    // it. The same order holds for QTY03, kQTY03Rules and kComposites.
    static constexpr Element<segQTY> kElements[] = {
        {"QTY01", &segQTY::QTY01, "ID", 2, 2},  // Quantity Qualifier
        {"QTY02", &segQTY::QTY02, "R", 1, 15},  // Quantity
    };
    // Five groups of unit or basis for measurement code, exponent and multiplier.
    static constexpr ComponentRule kQTY03Rules[] = {
        {"ID", 2, 2}, {"R", 1, 15}, {"R", 1, 10},  //
        {"ID", 2, 2}, {"R", 1, 15}, {"R", 1, 10},  //
        {"ID", 2, 2}, {"R", 1, 15}, {"R", 1, 10},  //
        {"ID", 2, 2}, {"R", 1, 15}, {"R", 1, 10},  //
        {"ID", 2, 2}, {"R", 1, 15}, {"R", 1, 10},
    };
    static constexpr Composite<segQTY> kComposites[] = {
        {"QTY03", &segQTY::QTY03, kQTY03Rules},
    };

    // The record is passed by non-const reference, so a caller should not count on its text being
    // unchanged afterwards.
    void prcQTY_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Component n of QTY03; empty outside the list, which it never grows.
    std::string fncGET_QTY03_CompFieldValue(long prmCompositeNbr) const { return QTY03.get(prmCompositeNbr); }
    // Stores component n, growing the list first; position 0 raises.
    void prcSET_QTY03_CompFieldValue(long prmCompositeNbr, std::string prmVALUE) {
        // The value parameter is this function's own copy, so it can be moved on without a second
        // copy.
        QTY03.set(prmCompositeNbr, std::move(prmVALUE));
    }
    // Getter and setter share a name and differ only in taking an argument. Pair n passes position
    // n, counted from 1, in the order of kQTY03Rules.
    std::string QTY03_1() const { return fncGET_QTY03_CompFieldValue(1); }
    void QTY03_1(std::string v) { prcSET_QTY03_CompFieldValue(1, std::move(v)); }
    std::string QTY03_2() const { return fncGET_QTY03_CompFieldValue(2); }
    void QTY03_2(std::string v) { prcSET_QTY03_CompFieldValue(2, std::move(v)); }
    std::string QTY03_3() const { return fncGET_QTY03_CompFieldValue(3); }
    void QTY03_3(std::string v) { prcSET_QTY03_CompFieldValue(3, std::move(v)); }
    std::string QTY03_4() const { return fncGET_QTY03_CompFieldValue(4); }
    void QTY03_4(std::string v) { prcSET_QTY03_CompFieldValue(4, std::move(v)); }
    std::string QTY03_5() const { return fncGET_QTY03_CompFieldValue(5); }
    void QTY03_5(std::string v) { prcSET_QTY03_CompFieldValue(5, std::move(v)); }
    std::string QTY03_6() const { return fncGET_QTY03_CompFieldValue(6); }
    void QTY03_6(std::string v) { prcSET_QTY03_CompFieldValue(6, std::move(v)); }
    std::string QTY03_7() const { return fncGET_QTY03_CompFieldValue(7); }
    void QTY03_7(std::string v) { prcSET_QTY03_CompFieldValue(7, std::move(v)); }
    // Component n lies in group (n - 1) / 3 + 1: for 8 that is 7 / 3 + 1 = 3, and as the second of
    // that group it is the exponent.
    std::string QTY03_8() const { return fncGET_QTY03_CompFieldValue(8); }
    void QTY03_8(std::string v) { prcSET_QTY03_CompFieldValue(8, std::move(v)); }
    std::string QTY03_9() const { return fncGET_QTY03_CompFieldValue(9); }
    void QTY03_9(std::string v) { prcSET_QTY03_CompFieldValue(9, std::move(v)); }
    std::string QTY03_10() const { return fncGET_QTY03_CompFieldValue(10); }
    void QTY03_10(std::string v) { prcSET_QTY03_CompFieldValue(10, std::move(v)); }
    std::string QTY03_11() const { return fncGET_QTY03_CompFieldValue(11); }
    void QTY03_11(std::string v) { prcSET_QTY03_CompFieldValue(11, std::move(v)); }
    std::string QTY03_12() const { return fncGET_QTY03_CompFieldValue(12); }
    void QTY03_12(std::string v) { prcSET_QTY03_CompFieldValue(12, std::move(v)); }
    std::string QTY03_13() const { return fncGET_QTY03_CompFieldValue(13); }
    void QTY03_13(std::string v) { prcSET_QTY03_CompFieldValue(13, std::move(v)); }
    std::string QTY03_14() const { return fncGET_QTY03_CompFieldValue(14); }
    void QTY03_14(std::string v) { prcSET_QTY03_CompFieldValue(14, std::move(v)); }
    // Position 15 matches the last rule. A later component has no named accessor and is reached by
    // passing its number to the general pair.
    std::string QTY03_15() const { return fncGET_QTY03_CompFieldValue(15); }
    void QTY03_15(std::string v) { prcSET_QTY03_CompFieldValue(15, std::move(v)); }

protected:
    std::string caption() const override;
};

}  // namespace velmora
