#pragma once
// LX: the provider information loop of an 834 coverage (loop 2310): the
// provider's name loop and the place or location of a change of provider.
#include "segments/entity/segNM1.h"
#include "segments/enrollment/segPLA.h"
#include "segments/segment.h"

namespace velmora {

class segLX_834 : public SegmentOf<segLX_834> {
public:
    static constexpr const char* kSegmentID = "LX";
    ElementText LX01;
    static constexpr Element<segLX_834> kElements[] = {
        {"LX01", &segLX_834::LX01, "N0", 1, 6},  // Assigned Number
    };

    One<segNM1> IndividualOrgEntity;
    One<segPLA> SegmentPLA;

    segLX_834();
    ~segLX_834() override;
    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcLX_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override { return "LX  Provider Info. " + LX01; }
    int nodeType() const override { return nodetype::Line; }

private:
    static const ChildRule<segLX_834> kChildren[];
};

}  // namespace velmora
