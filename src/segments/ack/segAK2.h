#pragma once
// AK2: transaction set response header of a 997 and its loop - the AK3
// segment notes and the AK5 trailer, which is shown beside the AK2.
#include "segments/ack/segAK3.h"
#include "segments/ack/segAK5.h"
#include "segments/collections.h"

namespace velmora {

class segAK2 : public AckSegmentOf<segAK2> {
public:
    static constexpr const char* kSegmentID = "AK2";
    ElementText AK201, AK202;
    static constexpr Element<segAK2> kElements[] = {
        {"AK201", &segAK2::AK201, "ID", 3, 3},  // Transaction Set Identifier Code
        {"AK202", &segAK2::AK202, "AN", 4, 9},  // Transaction Set Control Number
    };

    colAK3 AckSegmentNotes;
    One<segAK5> TranSetResponseTrailer;
    std::string AcknowledgeCode;  // not filled by the loop

    // Kept for callers; nothing in the parse sets or reads them.
    std::string lkeyGroupControlNbr;
    long lkeyLineNbr = 0;
    void prcSET_LOOPKEY(std::string prmGroupControlNbr, long prmLineNbr) {
        lkeyGroupControlNbr = std::move(prmGroupControlNbr);
        lkeyLineNbr = prmLineNbr;
    }

    segAK2();
    ~segAK2() override;

    // Create, set LoopID ("AK2"), then this.
    void prcAK2_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::AckSet; }

private:
    static const ChildRule<segAK2> kChildren[];
};

}  // namespace velmora
