/*
 * Describes four leaf segments through their element tables: each class names its ID, its text
 * members and their length limits, and hands the reading to the inherited parse. The overrides
 * then say which node type a segment shows as and whether its position is checked.
 */
#pragma once
// The trailers SE, GE and IEA and the interchange acknowledgment TA1:
// single segments, no children.
#include "segments/segment.h"

namespace velmora {

class segSE : public SegmentOf<segSE> {
public:
    static constexpr const char* kSegmentID = "SE";
    ElementText SE01, SE02;
    static constexpr Element<segSE> kElements[] = {
        {"SE01", &segSE::SE01, "N0", 1, 10},
        {"SE02", &segSE::SE02, "AN", 4, 9},
    };
    void prcSE_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    // The SE shares its node type with the ST, so the type alone does not tell the two apart.
    int nodeType() const override { return nodetype::TransactionSet; }
};

class segGE : public SegmentOf<segGE> {
public:
    static constexpr const char* kSegmentID = "GE";
    ElementText GE01, GE02;
    static constexpr Element<segGE> kElements[] = {
        {"GE01", &segGE::GE01, "N0", 1, 6},
        {"GE02", &segGE::GE02, "N0", 1, 9},
    };
    void prcGE_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    int nodeType() const override { return nodetype::Group; }
    // The empty body drops the position check for a GE; segSE has no such override and keeps the
    // inherited one.
    void checkPosition(ParseContext&) override {}
};

class segIEA : public SegmentOf<segIEA> {
public:
    static constexpr const char* kSegmentID = "IEA";
    ElementText IEA01, IEA02;
    // IEA02 must fill nine places, so leading zeros belong to it, as in 000000905, and it is held
    // as text.
    static constexpr Element<segIEA> kElements[] = {
        {"IEA01", &segIEA::IEA01, "N0", 1, 5},
        {"IEA02", &segIEA::IEA02, "N0", 9, 9},
    };
    void prcIEA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    int nodeType() const override { return nodetype::Interchange; }
    int relationship() const override { return 0; }
    void checkPosition(ParseContext&) override {}
};

class segTA1 : public SegmentOf<segTA1> {
public:
    static constexpr const char* kSegmentID = "TA1";
    ElementText TA101, TA102, TA103, TA104, TA105;
    // Minimum and maximum agree in each row, so every element has one fixed length, such as six
    // places for the date.
    static constexpr Element<segTA1> kElements[] = {
        {"TA101", &segTA1::TA101, "N0", 9, 9},
        {"TA102", &segTA1::TA102, "DT", 6, 6},
        {"TA103", &segTA1::TA103, "TM", 4, 4},
        {"TA104", &segTA1::TA104, "ID", 1, 1},
        {"TA105", &segTA1::TA105, "ID", 3, 3},
    };
    void prcTA1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    std::string caption() const override;
    int nodeType() const override { return nodetype::InterchangeAck; }
    void checkPosition(ParseContext&) override {}
};

}  // namespace velmora
