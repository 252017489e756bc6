#pragma once
// LX: the header number loop (2000) of the 835: the provider summaries (TS3,
// TS2) and the claim payment loops (2100) grouped under one assigned number.
#include "segments/collections.h"
#include "segments/remittance/segCLP.h"
#include "segments/remittance/segTS2.h"
#include "segments/remittance/segTS3.h"
#include "segments/segment.h"

namespace velmora {

class segLX_835 : public SegmentOf<segLX_835> {
public:
    static constexpr const char* kSegmentID = "LX";
    ElementText LX01;
    static constexpr Element<segLX_835> kElements[] = {
        {"LX01", &segLX_835::LX01, "N0", 1, 6},  // Assigned Number
    };

    One<segTS3> TransactionStats;
    One<segTS2> TransactionSuppStats;
    colCLP ClaimLevelDataObjects;

    segLX_835();
    ~segLX_835() override;

    // Create, set LoopID ("2000"), prcSET_LOOPKEY (ST01), then this.
    void prcLX_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override { return "LX  Assigned Nbr = " + LX01; }
    int nodeType() const override { return nodetype::RemitLine; }

private:
    static const ChildRule<segLX_835> kChildren[];
};

}  // namespace velmora
