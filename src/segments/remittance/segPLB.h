#pragma once
// PLB: provider level adjustment of the 835 summary: the provider, the fiscal
// period and up to six adjustments, each an identifier (PLB03, PLB05 ...
// PLB13: a reason code and a reference, of which only the first two parts
// are kept) and its amount (PLB04 ... PLB14).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "segments/segment.h"

namespace velmora {

class segPLB : public SegmentOf<segPLB> {
public:
    static constexpr const char* kSegmentID = "PLB";
    static constexpr int kAdjustments = 6;
    ElementText PLB01, PLB02, PLB04, PLB06, PLB08, PLB10, PLB12, PLB14;
    static constexpr Element<segPLB> kElements[] = {
        {"PLB01", &segPLB::PLB01, "AN", 1, 30},  // Reference Identification (provider)
        {"PLB02", &segPLB::PLB02, "DT", 8, 8},   // Fiscal Period Date
        {"PLB04", &segPLB::PLB04, "R", 1, 18},   {"PLB06", &segPLB::PLB06, "R", 1, 18},
        {"PLB08", &segPLB::PLB08, "R", 1, 18},   {"PLB10", &segPLB::PLB10, "R", 1, 18},
        {"PLB12", &segPLB::PLB12, "R", 1, 18},   {"PLB14", &segPLB::PLB14, "R", 1, 18},
    };
    void prcPLB_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // The position of the last identifier present (0 to 6): the adjustments
    // 1 to this count are the ones a walk visits, an empty one before the
    // last included, so none after a gap is skipped.
    long fncAdjReasonCount() const;
    // Whether identifier i (1 to 6) is present.
    bool fncAdjReasonPresent(int prmAdjRsnIdx) const;
    // The indexes of the adjustments that hold an identifier or an amount, in
    // order. Every walk goes through these, so an adjustment after an empty
    // one is never skipped.
    std::vector<int> presentAdjustments() const;
    // Part 1 (reason) or 2 (reference) of identifier i; empty outside 1..6 and 1..2.
    std::string fncGET_AdjReasonByIdx(int prmAdjRsnIdx, int prmCompositeNbr) const;
    // Amount i (PLB04 ... PLB14); empty outside 1..6.
    std::string fncGET_AdjAmountByIdx(int prmAdjAmtIdx) const;
    // The sum of every amount present, in ten-thousandths; nothing when a
    // filled amount is not a number (or the sum overflows).
    std::optional<int64_t> fncAdjustmentTotal() const;
    // The part count of the identifier in element 3, 5 ... 13; 0 for any other.
    long fncCompFieldCount(long prmBaseFldNbr) const;

    std::string fncGET_PLB03_CompFieldValue(int n) const { return getPart(3, n); }
    std::string fncGET_PLB05_CompFieldValue(int n) const { return getPart(5, n); }
    std::string fncGET_PLB07_CompFieldValue(int n) const { return getPart(7, n); }
    std::string fncGET_PLB09_CompFieldValue(int n) const { return getPart(9, n); }
    std::string fncGET_PLB11_CompFieldValue(int n) const { return getPart(11, n); }
    std::string fncGET_PLB13_CompFieldValue(int n) const { return getPart(13, n); }
    void prcSET_PLB03_CompFieldValue(int n, std::string v) { setPart(3, n, std::move(v)); }
    void prcSET_PLB05_CompFieldValue(int n, std::string v) { setPart(5, n, std::move(v)); }
    void prcSET_PLB07_CompFieldValue(int n, std::string v) { setPart(7, n, std::move(v)); }
    void prcSET_PLB09_CompFieldValue(int n, std::string v) { setPart(9, n, std::move(v)); }
    void prcSET_PLB11_CompFieldValue(int n, std::string v) { setPart(11, n, std::move(v)); }
    void prcSET_PLB13_CompFieldValue(int n, std::string v) { setPart(13, n, std::move(v)); }

    void loadComponents(const RecordView& record);

protected:
    void checkFields(ParseContext& ctx) override;
    std::vector<std::pair<int, std::string_view>> modelledElements() override;
    std::string caption() const override;

private:
    struct Identifier {
        int parts = 0;  // the highest part stored (0, 1 or 2)
        std::string part[2];
    };
    std::array<Identifier, kAdjustments> ids_{};
    std::vector<std::string> rebuild_;  // the identifier texts of the last rebuild

    // element 3, 5 ... 13 -> row 0..5; -1 for any other
    static int rowOf(int element) { return element >= 3 && element <= 13 && element % 2 == 1 ? (element - 3) / 2 : -1; }
    std::string getPart(int element, int part) const;
    void setPart(int element, int part, std::string value);
    std::string identifierText(int row, char componentSep) const;
};

}  // namespace velmora
