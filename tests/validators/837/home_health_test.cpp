// The home health care plan of a professional and of an institutional claim:
// the clean plans give no finding, and each change of one segment gives
// exactly its findings, in order, on the segment that carries them. The two
// guides differ only by how many HSD a plan may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/claim/segCR7.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "support/road_rows.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;

const std::string& homeHealthProfessional() {
    static const std::string text = readBytes(fixture("home_health_837p.x12"));
    return text;
}
const std::string& homeHealthInstitutional() {
    static const std::string text = readBytes(fixture("home_health_837i.x12"));
    return text;
}

// Hands every plan of every claim of the set to the plan procedure of the
// guide's validator, as the claim procedures do, and answers for them all.
template <class Guide>
class PlanWalk : public TransactionValidator {
public:
    bool fncValidate() override {
        Checker v;
        v.onERROR = onERROR;
        v.TransactionSet(TransactionSet());
        Answers answers;
        walk(TransactionSet().HierarchicalLevels, v, answers);
        return answers.ok();
    }

private:
    struct Checker : Guide {
        using vld837Claim::fncValidateHomeHCPlan;
    };
    static void walk(colHL& levels, Checker& v, Answers& answers) {
        for (segHL& hl : levels) {
            for (segCLM& clm : hl.Claims)
                for (segCR7& cr7 : clm.HomeHCPlanInfoObjects) answers += v.fncValidateHomeHCPlan(cr7);
            walk(hl.HierarchicalLevels, v, answers);
        }
    }
};
using ProfessionalPlans = PlanWalk<vld837PRO>;
using InstitutionalPlans = PlanWalk<vld837INS>;

const char* const kOnCR7 = "CR7";

TEST(HomeHealth, CleanPlansGiveNoFinding) {
    expectClean<ProfessionalPlans>(homeHealthProfessional());
    expectClean<InstitutionalPlans>(homeHealthInstitutional());
    // and the whole validators find nothing in the files
    expectClean<vld837PRO>(homeHealthProfessional());
    expectClean<vld837INS>(homeHealthInstitutional());
    for (const char* name : {"home_health_837p.x12", "home_health_837i.x12"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorRows(fixture(name)), std::vector<std::string>{});
    }
}

TEST(HomeHealth, PlanFindings) {
    const std::string cr7 = "CR7*PT*12*24";
    const std::string hsd = "HSD*VS*3*WK*1*35*4*A*D";
    const char* on = "HSD*";
    runCases<ProfessionalPlans>(homeHealthProfessional(), {
        {"CR701 empty", cr7, "CR7**12*24", {{kReq, "CR701", kOnCR7, 0, 2, 1}}},
        {"CR701 lower case", cr7, "CR7*pt*12*24", {{kInv, "CR701", kOnCR7, 0, 0, 1}}},
        {"CR701 with a blank", cr7, "CR7*PT *12*24", {{kInv, "CR701", kOnCR7, 0, 0, 1}}},
        {"CR701 each discipline", cr7, "CR7*AI*1*1~\nCR7*MS*1*1~\nCR7*OT*1*1~\nCR7*SN*1*1~\nCR7*ST*1*1", {}},
        {"CR702 empty", cr7, "CR7*PT**24", {{kReq, "CR702", kOnCR7, 0, 2, 1}}},
        {"CR703 empty", cr7, "CR7*PT*12", {{kReq, "CR703", kOnCR7, 0, 2, 1}}},
        {"CR7 empty", cr7, "CR7",
         {{kReq, "CR701", kOnCR7, 0, 2, 1}, {kReq, "CR702", kOnCR7, 0, 2, 1}, {kReq, "CR703", kOnCR7, 0, 2, 1}}},
        {"HSD empty", hsd, "HSD", {}},
        {"HSD01 off the list", hsd, "HSD*XX*3*WK*1*35*4*A*D", {{kInv, "HSD01", on, 0, 0, 1}}},
        {"HSD03 off the list", hsd, "HSD*VS*3*YR*1*35*4*A*D", {{kInv, "HSD03", on, 0, 0, 1}}},
        {"HSD05 6", hsd, "HSD*VS*3*WK*1*6*4*A*D", {{kInv, "HSD05", on, 0, 0, 1}}},
        {"HSD05 07 is not 7", hsd, "HSD*VS*3*WK*1*07*4*A*D", {{kInv, "HSD05", on, 0, 0, 1}}},
        {"HSD07 SE", hsd, "HSD*VS*3*WK*1*35*4*SE*D", {{kInv, "HSD07", on, 0, 0, 1}}},
        {"HSD07 SA", hsd, "HSD*VS*3*WK*1*35*4*SA*D", {}},
        {"HSD08 off the list", hsd, "HSD*VS*3*WK*1*35*4*A*G", {{kInv, "HSD08", on, 0, 0, 1}}},
        {"HSD rows in order", hsd, "HSD*X*3*X*1*X*4*X*X",
         {{kInv, "HSD01", on, 0, 0, 1}, {kInv, "HSD03", on, 0, 0, 1}, {kInv, "HSD05", on, 0, 0, 1},
          {kInv, "HSD07", on, 0, 0, 1}, {kInv, "HSD08", on, 0, 0, 1}}},
        // the plan's own rows first, then its deliveries
        {"plan before its deliveries", cr7 + "~\n" + hsd, "CR7*PT*12~\nHSD*XX",
         {{kReq, "CR703", kOnCR7, 0, 2, 1}, {kInv, "HSD01", on, 0, 0, 1}}},
    });
}

// At most three HSD in a professional plan, twelve in an institutional one;
// every HSD is still checked after the count.
TEST(HomeHealth, DeliveryLimitByGuide) {
    const std::string proHSD = "HSD*VS*3*WK*1*35*4*A*D~\nHSD*VS*2*DA*1*7*10~\n";
    std::vector<Finding> fourBad{{kRepeatExceeded, "HSD", kOnCR7, 1, 2, 1}};
    for (int i = 0; i < 4; ++i) fourBad.push_back({kInv, "HSD01", "HSD*XX", 0, 0, 1});
    runCases<ProfessionalPlans>(homeHealthProfessional(), {
        {"three", proHSD, times(3, "HSD*VS*1~\n"), {}},
        {"four", proHSD, times(4, "HSD*XX~\n"), fourBad},
        {"a second plan without deliveries", proHSD, proHSD + "CR7*SN*4*8~\n", {}},
        {"four in the second plan", proHSD, proHSD + "CR7*SN*4*8~\n" + times(4, "HSD*VS~\n"),
         {{kRepeatExceeded, "HSD", "CR7*SN", 1, 2, 1}}},
    });
    const std::string insHSD = "HSD*VS*1*WK*1*35*6~\nHSD*VS*3*DA*1*7*2*SA*E~\n";
    const Finding named{"Segment Repeat Count Exceeded: Health Care Services Delivery", "HSD", "CR7*PT", 1, 2, 1};
    std::vector<Finding> thirteenBad{named};
    for (int i = 0; i < 13; ++i) thirteenBad.push_back({kInv, "HSD05", "HSD*VS", 0, 0, 1});
    runCases<InstitutionalPlans>(homeHealthInstitutional(), {
        {"four", insHSD, times(4, "HSD*VS~\n"), {}},
        {"twelve", insHSD, times(12, "HSD*VS~\n"), {}},
        {"thirteen", insHSD, times(13, "HSD*VS*1*WK*1*07~\n"), thirteenBad},
        {"CR7 empty", "CR7*SN*10*20", "CR7",
         {{kReq, "CR701", kOnCR7, 0, 2, 1}, {kReq, "CR702", kOnCR7, 0, 2, 1}, {kReq, "CR703", kOnCR7, 0, 2, 1}}},
        {"CR701 lower case", "CR7*SN*10*20", "CR7*ai*10*20", {{kInv, "CR701", kOnCR7, 0, 0, 1}}},
        {"HSD07 SE", "HSD*VS*3*DA*1*7*2*SA*E", "HSD*VS*3*DA*1*7*2*SE*E", {{kInv, "HSD07", "HSD*VS*3", 0, 0, 1}}},
    });
}

}  // namespace
}  // namespace velmora
