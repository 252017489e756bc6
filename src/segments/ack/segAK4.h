#pragma once
// AK4: data element note of a 997 - which element of the segment named by
// the enclosing AK3 was in error, the error code and a copy of the bad data.
// AK401 is a position in the segment with an optional position inside a
// composite, read as its two components.
#include "segments/ack/ack_common.h"

namespace velmora {

class segAK4 : public AckSegmentOf<segAK4> {
public:
    static constexpr const char* kSegmentID = "AK4";
    ElementText AK402, AK403, AK404;
    ElementText AK401_1, AK401_2;
    static constexpr Element<segAK4> kElements[] = {
        {"AK401-1", &segAK4::AK401_1, "N0", 1, 2},  // Element Position in Segment
        {"AK401-2", &segAK4::AK401_2, "N0", 1, 2},  // Component Data Element Position in Composite
        {"AK402", &segAK4::AK402, "N0", 1, 4},      // Data Element Reference Number
        {"AK403", &segAK4::AK403, "ID", 1, 3},      // Data Element Syntax Error Code
        {"AK404", &segAK4::AK404, "AN", 1, 99},     // Copy of Bad Data Element
    };

    // Kept for callers; nothing in the parse sets or reads them.
    std::string lkeyGroupControlNbr, lkeyTranSetControlNbr, lkeySegmentIDCode, lkeySegmentPosition;
    void prcSET_LOOPKEY(std::string prmGroupControlNbr, std::string prmTranSetControlNbr,
                        std::string prmSegmentIDCode, std::string prmSegmentPosition);

    void prcAK4_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    void loadComponents(const RecordView& record);

protected:
    std::vector<std::pair<int, std::string_view>> modelledElements() override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::AckElement; }

private:
    std::string ak401Text_;  // AK401 as written back
};

}  // namespace velmora
