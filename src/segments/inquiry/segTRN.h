#pragma once
// TRN: a trace number. In the claim status request and response it opens
// the claim status tracking loop of the subscriber and dependent levels and
// takes that loop's references, dates, amount, status and service lines; in
// every other set it stands alone.
#include <span>

#include "segments/remittance/segSVC.h"
#include "segments/collections.h"
#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/inquiry/segSTC.h"
#include "segments/segment.h"

namespace velmora {

class segTRN : public SegmentOf<segTRN> {
public:
    static constexpr const char* kSegmentID = "TRN";
    ElementText TRN01, TRN02, TRN03, TRN04;
    static constexpr Element<segTRN> kElements[] = {
        {"TRN01", &segTRN::TRN01, "ID", 1, 2},   // Trace Type Code
        {"TRN02", &segTRN::TRN02, "AN", 1, 30},  // Reference Identification (50 outside 4010)
        {"TRN03", &segTRN::TRN03, "AN", 10, 10}, // Originating Company Identifier
        {"TRN04", &segTRN::TRN04, "AN", 1, 30},  // Reference Identification (supplemental code)
    };
    // TRN02 takes 30 characters in a 4010 file and 50 in any other.
    static int elementMax(const Element<segTRN>& e, const ParseContext& ctx) {
        return e.member == &segTRN::TRN02 && ctx.X12Version != "00401" ? 50 : e.max;
    }

    colREF AdditionalIDs;
    colDTP DateTimes;
    One<segAMT> Amount;
    colSVC ServiceInfoObjects;  // 276, 277: the service lines
    One<segSTC> StatusInfo;

    segTRN();
    ~segTRN() override;

    // Create, set LoopID, prcSET_LOOPKEY, then this.
    void prcTRN_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

    // Which segments the tracking loop takes, by set and level.
    struct Context {
        const char* set;
        const char* levels;   // HL03, blank-separated
        const char* accepts;  // segment IDs, blank-separated
    };
    static std::span<const Context> contexts();
    // The IDs taken with the current loop keys ("" when none).
    const char* accepted() const;

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    bool readsBodyLater() const override { return true; }
    std::string caption() const override;

private:
    static const ChildRule<segTRN> kChildren[];
};

}  // namespace velmora
