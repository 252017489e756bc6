#pragma once
// HI: health care information codes, twelve composites HI01 to HI12 of up
// to seven components each (qualifier, code, date format, date, amount,
// quantity, version).
#include <array>

#include "segments/segment.h"

namespace velmora {

class segHI : public SegmentOf<segHI> {
private:
    ComponentList HI01, HI02, HI03, HI04, HI05, HI06, HI07, HI08, HI09, HI10, HI11, HI12;

public:
    static constexpr const char* kSegmentID = "HI";
    static constexpr int kComposites_ = 12;  // composites per segment
    static constexpr int kComponents = 7;    // components per composite
    // No plain elements: every element is a composite.
    static constexpr std::array<Element<segHI>, 0> kElements{};
    static constexpr ComponentRule kCompositeRules[] = {
        {"ID", 1, 3},   // Code List Qualifier Code
        {"AN", 1, 30},  // Industry Code
        {"ID", 2, 3},   // Date Time Period Format Qualifier
        {"AN", 1, 35},  // Date Time Period
        {"R", 1, 18},   // Monetary Amount
        {"R", 1, 18},   // Quantity
        {"AN", 1, 30},  // Version Identifier
    };
    static constexpr Composite<segHI> kComposites[] = {
        {"HI01", &segHI::HI01, kCompositeRules}, {"HI02", &segHI::HI02, kCompositeRules},
        {"HI03", &segHI::HI03, kCompositeRules}, {"HI04", &segHI::HI04, kCompositeRules},
        {"HI05", &segHI::HI05, kCompositeRules}, {"HI06", &segHI::HI06, kCompositeRules},
        {"HI07", &segHI::HI07, kCompositeRules}, {"HI08", &segHI::HI08, kCompositeRules},
        {"HI09", &segHI::HI09, kCompositeRules}, {"HI10", &segHI::HI10, kCompositeRules},
        {"HI11", &segHI::HI11, kCompositeRules}, {"HI12", &segHI::HI12, kCompositeRules},
    };

    void prcHI_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Component k (1 to 7) of composite n (1 to 12); empty outside those.
    std::string HIxx_y(long prmBaseFldNbr, long prmCompositeNbr) const;
    // Stores component k of composite n; other numbers change nothing.
    void HIxx_y(long prmBaseFldNbr, long prmCompositeNbr, std::string vData);
    // The number of composites that hold something (0 to 12).
    long fncFieldCount() const;
    // The highest component number stored in composite n; 0 for other numbers.
    long fncCompFieldCount(long prmBaseFldNbr) const;
    // The composites that hold something, in element order. Every walk
    // visits these, also those after an empty composite.
    std::vector<int> presentComposites() const;
    // Composite n as written in the segment: the element separator and its
    // components up to the last one holding text; empty when none does.
    std::string fncGET_CompFieldString(long n) const;

    std::string fncGET_HI01_CompFieldValue(long k) const { return HIxx_y(1, k); }
    void prcSET_HI01_CompFieldValue(long k, std::string v) { HIxx_y(1, k, std::move(v)); }
    std::string fncGET_HI02_CompFieldValue(long k) const { return HIxx_y(2, k); }
    void prcSET_HI02_CompFieldValue(long k, std::string v) { HIxx_y(2, k, std::move(v)); }
    std::string fncGET_HI03_CompFieldValue(long k) const { return HIxx_y(3, k); }
    void prcSET_HI03_CompFieldValue(long k, std::string v) { HIxx_y(3, k, std::move(v)); }
    std::string fncGET_HI04_CompFieldValue(long k) const { return HIxx_y(4, k); }
    void prcSET_HI04_CompFieldValue(long k, std::string v) { HIxx_y(4, k, std::move(v)); }
    std::string fncGET_HI05_CompFieldValue(long k) const { return HIxx_y(5, k); }
    void prcSET_HI05_CompFieldValue(long k, std::string v) { HIxx_y(5, k, std::move(v)); }
    std::string fncGET_HI06_CompFieldValue(long k) const { return HIxx_y(6, k); }
    void prcSET_HI06_CompFieldValue(long k, std::string v) { HIxx_y(6, k, std::move(v)); }
    std::string fncGET_HI07_CompFieldValue(long k) const { return HIxx_y(7, k); }
    void prcSET_HI07_CompFieldValue(long k, std::string v) { HIxx_y(7, k, std::move(v)); }
    std::string fncGET_HI08_CompFieldValue(long k) const { return HIxx_y(8, k); }
    void prcSET_HI08_CompFieldValue(long k, std::string v) { HIxx_y(8, k, std::move(v)); }
    std::string fncGET_HI09_CompFieldValue(long k) const { return HIxx_y(9, k); }
    void prcSET_HI09_CompFieldValue(long k, std::string v) { HIxx_y(9, k, std::move(v)); }
    std::string fncGET_HI10_CompFieldValue(long k) const { return HIxx_y(10, k); }
    void prcSET_HI10_CompFieldValue(long k, std::string v) { HIxx_y(10, k, std::move(v)); }
    std::string fncGET_HI11_CompFieldValue(long k) const { return HIxx_y(11, k); }
    void prcSET_HI11_CompFieldValue(long k, std::string v) { HIxx_y(11, k, std::move(v)); }
    std::string fncGET_HI12_CompFieldValue(long k) const { return HIxx_y(12, k); }
    void prcSET_HI12_CompFieldValue(long k, std::string v) { HIxx_y(12, k, std::move(v)); }

protected:
    std::string caption() const override { return "HI  Health Care Info Codes"; }
    void details(std::vector<DetailRow>& rows) const override;

private:
    const ComponentList* composite(long n) const;
    ComponentList* composite(long n);
};

}  // namespace velmora
