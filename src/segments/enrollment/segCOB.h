#pragma once
// COB: coordination of benefits (834 loop 2320): the member's other
// insurance for one coverage, with its references, dates and the insurer.
#include "segments/collections.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/entity/segN1.h"
#include "segments/segment.h"

namespace velmora {

class segCOB : public SegmentOf<segCOB> {
public:
    static constexpr const char* kSegmentID = "COB";
    ElementText COB01, COB02, COB03;
    static constexpr Element<segCOB> kElements[] = {
        {"COB01", &segCOB::COB01, "ID", 1, 1},   // Payer Responsibility Sequence Number Code
        {"COB02", &segCOB::COB02, "AN", 1, 30},  // Reference Identification
        {"COB03", &segCOB::COB03, "ID", 1, 1},   // Coordination of Benefits Code
    };

    colREF AdditionalIDs;
    One<segN1> InsuranceCoName;
    colDTP DateTimes;

    segCOB();
    ~segCOB() override;
    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcCOB_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::COB; }
    // the node of a coordination of benefits loop carries no loop ID
    std::string nodeLoopID() const override { return {}; }

private:
    static const ChildRule<segCOB> kChildren[];
};

}  // namespace velmora
