#pragma once
// AK1: functional group response header of a 997 and its loop - the AK2
// transaction set responses and the AK9 trailer, which is shown beside the
// AK1 under the transaction set.
#include "segments/ack/segAK2.h"
#include "segments/ack/segAK9.h"
#include "segments/collections.h"

namespace velmora {

class segAK1 : public AckSegmentOf<segAK1> {
public:
    static constexpr const char* kSegmentID = "AK1";
    ElementText AK101, AK102;
    static constexpr Element<segAK1> kElements[] = {
        {"AK101", &segAK1::AK101, "ID", 2, 2},  // Functional Identifier Code
        {"AK102", &segAK1::AK102, "N0", 1, 9},  // Group Control Number
    };

    colAK2 AckTranSetResponses;
    One<segAK9> ResponseTrailer;

    segAK1();
    ~segAK1() override;

    // Create, set LoopID (the transaction set's own), then this.
    void prcAK1_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::AckGroup; }

private:
    static const ChildRule<segAK1> kChildren[];
};

}  // namespace velmora
