#pragma once
// The beginning segments of the transaction sets: BHT, BGN and BPR.
#include "segments/segment.h"

namespace velmora {

class segBHT : public SegmentOf<segBHT> {
public:
    static constexpr const char* kSegmentID = "BHT";
    ElementText BHT01, BHT02, BHT03, BHT04, BHT05, BHT06;
    static constexpr Element<segBHT> kElements[] = {
        {"BHT01", &segBHT::BHT01, "ID", 4, 4},  // Hierarchial Structure Code
        {"BHT02", &segBHT::BHT02, "ID", 2, 2},  // Transaction Set Purpose Code
        {"BHT03", &segBHT::BHT03, "AN", 1, 30}, // Originator Application Transaction Identifier
        {"BHT04", &segBHT::BHT04, "DT", 8, 8},  // Transaction Set Creation Date
        {"BHT05", &segBHT::BHT05, "TM", 4, 8},  // Transaction Set Creation Time
        {"BHT06", &segBHT::BHT06, "ID", 2, 2},  // Claim or Encoutner Identifier
    };
    void prcBHT_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

class segBGN : public SegmentOf<segBGN> {
public:
    static constexpr const char* kSegmentID = "BGN";
    ElementText BGN01, BGN02, BGN03, BGN04, BGN05, BGN06, BGN08;
    static constexpr Element<segBGN> kElements[] = {
        {"BGN01", &segBGN::BGN01, "ID", 2, 2},   // Transaction Set Purpose Code
        {"BGN02", &segBGN::BGN02, "AN", 1, 30},  // Transaction Set Identifier Code
        {"BGN03", &segBGN::BGN03, "DT", 8, 8},   // Transaction Set Creation Date
        {"BGN04", &segBGN::BGN04, "TM", 4, 8},   // Transaction Set Creation Time
        {"BGN05", &segBGN::BGN05, "ID", 2, 2},   // Time Zone Code
        {"BGN06", &segBGN::BGN06, "AN", 1, 30},  // Transaction Set Identifier Code
        {"BGN08", &segBGN::BGN08, "ID", 1, 2},   // Action Code
    };
    void prcBGN_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

class segBPR : public SegmentOf<segBPR> {
public:
    static constexpr const char* kSegmentID = "BPR";
    ElementText BPR01, BPR02, BPR03, BPR04, BPR05, BPR06, BPR07, BPR08, BPR09, BPR10, BPR11, BPR12, BPR13, BPR14,
        BPR15, BPR16;
    static constexpr Element<segBPR> kElements[] = {
        {"BPR01", &segBPR::BPR01, "ID", 1, 2},   // Transaction Handling Code
        {"BPR02", &segBPR::BPR02, "R", 1, 18},   // Total Premium Payment Amount
        {"BPR03", &segBPR::BPR03, "ID", 1, 1},   // Credit or Debit Flag Code
        {"BPR04", &segBPR::BPR04, "ID", 3, 3},   // Payment Method Code
        {"BPR05", &segBPR::BPR05, "ID", 1, 10},  // Payment Format Code
        {"BPR06", &segBPR::BPR06, "ID", 2, 2},   // DFI Identification Number Qualifier
        {"BPR07", &segBPR::BPR07, "AN", 3, 12},  // Originating DFI Identification Number
        {"BPR08", &segBPR::BPR08, "ID", 1, 3},   // Account Number Qualifier
        {"BPR09", &segBPR::BPR09, "AN", 1, 35},  // Account Number
        {"BPR10", &segBPR::BPR10, "AN", 10, 10}, // Originating Company Identifier
        {"BPR11", &segBPR::BPR11, "AN", 9, 9},   // Originating Company Supplemental Code
        {"BPR12", &segBPR::BPR12, "ID", 2, 2},   // DFI Identification Number Qualifier
        {"BPR13", &segBPR::BPR13, "AN", 3, 12},  // Receiving DFI Identifier
        {"BPR14", &segBPR::BPR14, "ID", 1, 3},   // Account Number Qualifier
        {"BPR15", &segBPR::BPR15, "AN", 1, 35},  // Account Number
        {"BPR16", &segBPR::BPR16, "DT", 8, 8},   // Date
    };
    void prcBPR_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
};

// An amount as currency: "$1,234.50", "($5.00)" for a negative one; a text
// that is not a number shows as written.
std::string formatCurrency(std::string_view amount);

}  // namespace velmora
