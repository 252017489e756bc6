#pragma once
// HD: one health coverage of an 834 member (loop 2300), with its dates,
// amounts, references and identification cards, its provider loops (LX,
// 2310) and its coordination of benefits loops (COB, 2320).
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/enrollment/segCOB.h"
#include "segments/enrollment/segIDC.h"
#include "segments/enrollment/segLX_834.h"
#include "segments/segment.h"

namespace velmora {

class segHD : public SegmentOf<segHD> {
public:
    static constexpr const char* kSegmentID = "HD";
    ElementText HD01, HD03, HD04, HD05;  // HD02 and the elements after HD05 stay in the text only
    static constexpr Element<segHD> kElements[] = {
        {"HD01", &segHD::HD01, "ID", 3, 3},   // Maintenance Type Code
        {"HD03", &segHD::HD03, "ID", 2, 3},   // Insurance Line Code
        {"HD04", &segHD::HD04, "AN", 1, 50},  // Plan Coverage Description
        {"HD05", &segHD::HD05, "ID", 3, 3},   // Coverage Level Code
    };

    colDTP DateTimes;
    colAMT Amounts;
    colREF AdditionalIDs;
    colIDC IDCards;
    colLX_834 ProviderInfoObjects;
    colCOB COBs;

    segHD();
    ~segHD() override;
    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcHD_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;
    int nodeType() const override { return nodetype::Coverage; }

private:
    static const ChildRule<segHD> kChildren[];
    // The loop keys of the provider and coordination of benefits loops.
    WithLoopKeys subLoop(long add) const;
};

}  // namespace velmora
