#pragma once
// ENT: an entity of an 820 premium payment, and the loop it opens: the
// organization summary remittance (2000A, ENT02 "2L") with its remittance
// details, or the individual remittance (2000B, ENT02 "2J") with the
// individual's names and remittance details.
#include "segments/collections.h"
#include "segments/entity/segNM1.h"
#include "segments/payment/segRMR.h"
#include "segments/segment.h"

namespace velmora {

class segENT : public SegmentOf<segENT> {
public:
    static constexpr const char* kSegmentID = "ENT";
    ElementText ENT01, ENT02, ENT03, ENT04;  // later elements stay in the segment text only
    static constexpr Element<segENT> kElements[] = {
        {"ENT01", &segENT::ENT01, "N0", 1, 6},   // Assigned Number
        {"ENT02", &segENT::ENT02, "ID", 2, 3},   // Entity Identifier Code
        {"ENT03", &segENT::ENT03, "ID", 1, 2},   // Identification Code Qualifier
        {"ENT04", &segENT::ENT04, "AN", 2, 80},  // Identification Code
    };

    colNM1 IndividualOrgEntities;  // 2100B
    colRMR RemittanceAdvices;      // 2300A, 2300B

    segENT();
    ~segENT() override;

    // Create, set LoopID ("2000"), prcSET_LOOPKEY(ST01), then this.
    void prcENT_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // An entity's loop by its code: the letter of its loop ID and the
    // segment IDs it takes.
    struct Branch {
        const char* code;      // ENT02
        char letter;
        const char* children;
    };
    static std::span<const Branch> branches();
    const Branch* branch() const;

    // The text of an entity missing after `last` (nullptr: the first): the
    // next assigned number, and the code the table gives after last's (the
    // last code repeats); the first, the first code whose entity takes the
    // segment id that begins its body.
    static std::string startWithout(const segENT* last, const Delimiters& d, std::string_view id);
    // The branch of that entity: the one after the last entity's, or the
    // first whose entity takes the segment id.
    static const Branch* branchWithout(const segENT* last, std::string_view id);
    // Whether its branch takes the segment, going on.
    bool ownBodyTakes(const ParseContext& ctx, std::string_view id, std::string_view code) const override;

protected:
    WithLoopKeys childNameKeys(std::string_view start) const override;
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;
    int nodeType() const override { return nodetype::Entity; }

private:
    static const ChildRule<segENT> kChildren[];
};

}  // namespace velmora
