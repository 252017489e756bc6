#pragma once
// The interchange: the root of the parsed file. Its loop takes the TA1, the
// functional groups and the IEA, and ends the parse at the first segment
// that does not belong to an interchange (a segment foreign to a transaction
// set stays in the set: see Segment::loopOver).
#include <memory>

#include "segments/envelope/segGS.h"

namespace velmora {

class segISA : public SegmentOf<segISA> {
public:
    static constexpr const char* kSegmentID = "ISA";
    ElementText ISA01, ISA02, ISA03, ISA04, ISA05, ISA06, ISA07, ISA08, ISA09, ISA10, ISA11, ISA12, ISA13, ISA14,
        ISA15, ISA16;
    static constexpr Element<segISA> kElements[] = {
        {"ISA01", &segISA::ISA01, "ID", 2, 2},   {"ISA02", &segISA::ISA02, "AN", 10, 10},
        {"ISA03", &segISA::ISA03, "ID", 2, 2},   {"ISA04", &segISA::ISA04, "AN", 10, 10},
        {"ISA05", &segISA::ISA05, "ID", 2, 2},   {"ISA06", &segISA::ISA06, "AN", 15, 15},
        {"ISA07", &segISA::ISA07, "ID", 2, 2},   {"ISA08", &segISA::ISA08, "AN", 15, 15},
        {"ISA09", &segISA::ISA09, "DT", 6, 6},   {"ISA10", &segISA::ISA10, "TM", 4, 4},
        {"ISA11", &segISA::ISA11, "ID", 1, 1},   {"ISA12", &segISA::ISA12, "ID", 5, 5},
        {"ISA13", &segISA::ISA13, "N0", 9, 9},   {"ISA14", &segISA::ISA14, "ID", 1, 1},
        {"ISA15", &segISA::ISA15, "ID", 1, 1},   {"ISA16", &segISA::ISA16, "AN", 1, 1},
    };

    colGS FunctionalGroups;
    One<segTA1> SegmentTA1;
    One<segIEA> SegmentIEA;

    segISA();
    ~segISA() override;
    void prcISA_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }
    // Whether the interchange's loop takes a segment of this ID.
    static bool takesID(std::string_view id);
    // The TA1 is not part of the interchange's listed texts.
    bool fncGET_RECORD_STRINGS(colRecordStrings& prmData) override;

protected:
    bool isOwnSegment(ParseContext& ctx, const std::string& text) const override;
    void checkPosition(ParseContext&) override {}
    void afterRead(ParseContext&) override { LoopID = "L_ISA"; }
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override { return "Interchange Header"; }
    int nodeType() const override { return nodetype::Interchange; }
    int relationship() const override { return 0; }
    void details(std::vector<DetailRow>& rows) const override;

private:
    static const ChildRule<segISA> kChildren[];
    friend class SegmentOf<segISA>;
};

// Whether a segment of this ID ends a transaction set wherever it stands in
// it: an ISA, or an ID the group or the interchange around the set takes.
bool fncEndsTransactionSet(std::string_view id);
// Opens stand-ins for the interchange's and the group's loops in a context
// that parses one transaction set alone, so that the set's loops find the
// same loops around them as in the parse of the whole file.
void fncOpenEnvelopeLoops(ParseContext& ctx);

// Parses the file at path into an interchange; nullptr when it cannot be read.
std::unique_ptr<segISA> fncReadFile(ParseContext& ctx, const std::string& path);
// The same from text in memory.
std::unique_ptr<segISA> fncReadText(ParseContext& ctx, std::string text);

}  // namespace velmora
