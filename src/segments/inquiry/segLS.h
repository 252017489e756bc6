#pragma once
// LS: the loop header of the eligibility response that brackets the names
// of the entities related to a benefit (NM1 loops 2120C and 2120D); the LE
// trailer closes it and is shown beside it.
#include <span>

#include "segments/collections.h"
#include "segments/inquiry/name_context.h"
#include "segments/inquiry/segLE.h"
#include "segments/segment.h"

namespace velmora {

class segLS : public SegmentOf<segLS> {
public:
    static constexpr const char* kSegmentID = "LS";
    ElementText LS01;
    static constexpr Element<segLS> kElements[] = {
        {"LS01", &segLS::LS01, "AN", 1, 6},  // Loop Identifier Code
    };

    colNM1 IndividualOrgEntities;
    One<segLE> SegmentLE;

    segLS();
    ~segLS() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcLS_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    static std::span<const NameContext> contexts();

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override { return "LS   Loop Nbr = " + LS01; }
    int nodeType() const override { return nodetype::LoopMarker; }

private:
    static const ChildRule<segLS> kChildren[];
};

}  // namespace velmora
