// The home health care plan of a claim (2305): the CR7 treatment plan
// certification and its HSD service delivery patterns. The professional and
// institutional guides check it alike and differ only by how many HSD a plan
// may hold and how that limit is reported.
#include <string_view>

#include "segments/claim/segCR7.h"
#include "segments/common/segHSD.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kDisciplines[] = {"AI", "MS", "OT", "PT", "SN", "ST"};
constexpr sv kVisits[] = {"VS"};
constexpr sv kUnits[] = {"DA", "MO", "Q1", "WK"};
constexpr sv kPeriods[] = {"7", "35"};
constexpr sv kPatterns[] = {"1", "2", "3", "4", "5", "6", "7", "A", "B", "C", "D", "E", "F", "G", "H", "J",
                            "K", "L", "N", "O", "S", "SA", "SB", "SC", "SD", "SG", "SL", "SP", "SX", "SY", "SZ", "W"};
constexpr sv kPatternTimes[] = {"D", "E", "F"};

constexpr CodeRule kRequired{true, {0, 2, 1}, {0, 0, 1}};
constexpr CodeRule kOptional{false, {0, 2, 1}, {0, 0, 1}};

// The HSD limit of a plan in a guide. The dental guide has no plan.
constexpr RepeatLimit kProfessionalHSD{3};
constexpr RepeatLimit kInstitutionalHSD{12, "Health Care Services Delivery"};

}  // namespace

bool vld837Claim::fncValidateHomeHCPlan(segCR7& prmCR7) {
    segCR7& cr7 = prmCR7;
    Checks c(*this, cr7);
    fncCheckCode(c, cr7, "CR701", cr7.CR701, kDisciplines, kRequired);
    fncCheckRequired(c, cr7, "CR702", cr7.CR702);
    fncCheckRequired(c, cr7, "CR703", cr7.CR703);
    const RepeatLimit& limit = guide().kind == Guide837Kind::Institutional ? kInstitutionalHSD : kProfessionalHSD;
    fncCheckRepeat(c, cr7, "HSD", cr7.HCServiceDeliveries.Count(), limit);
    for (segHSD& hsd : cr7.HCServiceDeliveries) {
        fncCheckCode(c, hsd, "HSD01", hsd.HSD01, kVisits, kOptional);
        fncCheckCode(c, hsd, "HSD03", hsd.HSD03, kUnits, kOptional);
        fncCheckCode(c, hsd, "HSD05", hsd.HSD05, kPeriods, kOptional);
        fncCheckCode(c, hsd, "HSD07", hsd.HSD07, kPatterns, kOptional);
        fncCheckCode(c, hsd, "HSD08", hsd.HSD08, kPatternTimes, kOptional);
    }
    return c.ok();
}

}  // namespace velmora
