/*
 * Reads what follows a coordination of benefits segment and words its caption. The child rules
 * share one condition, inMember, so outside an 834 member under an INS they do not apply.
 * References and dates gather in collections, while the insurer's name has a single slot and gets
 * its loop keys from childNameKeys.
 */
#include "segments/enrollment/segCOB.h"

#include "reader/codes_segment.h"
#include "segments/enrollment/member_context.h"

namespace velmora {

namespace {
bool inMember(const segCOB& c) { return inEnrollmentMember(c); }
}  // namespace

// The references and dates keep the loop's own loop ID; the related entity
// opens loop 2330.
const ChildRule<segCOB> segCOB::kChildren[] = {
    {"REF", &inMember,
     [](segCOB& c, ParseContext& ctx, std::string& rec) {
         c.takeMany(c.AdditionalIDs, ctx, rec, WithLoopID{c.LoopID});
     }},
    {"N1", &inMember,
     [](segCOB& c, ParseContext& ctx, std::string& rec) {
         c.takeOne(c.InsuranceCoName, ctx, rec, c.childNameKeys("N1"));
     }},
    {"DTP", &inMember,
     [](segCOB& c, ParseContext& ctx, std::string& rec) { c.takeMany(c.DateTimes, ctx, rec, WithLoopID{c.LoopID}); }},
};

segCOB::segCOB() { registerSlots({&AdditionalIDs, &InsuranceCoName, &DateTimes}); }
segCOB::~segCOB() = default;

void segCOB::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segCOB::caption() const {
    std::string c = "COB";
    if (!COB02.empty()) c += "  Policy Nbr = " + COB02;
    // Both codes are described even when empty; only the policy number is optional.
    c += "  PayerResponsibility = " + fncPayerRespSeqCodeDesc(COB01);
    c += "  COB? = " + fncCOBCodeDesc(COB03);
    return c;
}

WithLoopKeys segCOB::childNameKeys(std::string_view start) const {
    if (start != "N1") return {};
    // From loop 2320, adding 10 gives the name's loop 2330.
    return WithLoopKeys{fncAddSubLoopID(LoopID, 10), lkeyTranSetIDCode()};
}

}  // namespace velmora
