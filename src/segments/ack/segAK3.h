#pragma once
// AK3: data segment note of a 997 - a segment of the acknowledged set that
// had errors - and the AK4 element notes that follow it.
#include "segments/ack/segAK4.h"
#include "segments/collections.h"

namespace velmora {

class segAK3 : public AckSegmentOf<segAK3> {
public:
    static constexpr const char* kSegmentID = "AK3";
    ElementText AK301, AK302, AK303, AK304;
    static constexpr Element<segAK3> kElements[] = {
        {"AK301", &segAK3::AK301, "ID", 2, 3},  // Segment ID Code
        {"AK302", &segAK3::AK302, "N0", 1, 6},  // Segment Position in Transaction Set
        {"AK303", &segAK3::AK303, "AN", 1, 6},  // Loop Identifier Code
        {"AK304", &segAK3::AK304, "ID", 1, 3},  // Segment Syntax Error Code
    };

    colAK4 AckElementNotes;

    // Kept for callers; nothing in the parse sets or reads them.
    std::string lkeyGroupControlNbr, lkeyTranSetControlNbr;
    void prcSET_LOOPKEY(std::string prmGroupControlNbr, std::string prmTranSetControlNbr);

    segAK3();
    ~segAK3() override;

    // Create, set LoopID ("AK2/AK3"), then this.
    void prcAK3_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::AckSegment; }

private:
    static const ChildRule<segAK3> kChildren[];
};

}  // namespace velmora
