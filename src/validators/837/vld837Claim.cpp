#include "validators/837/vld837Claim.h"

#include <limits>

#include "segments/claim/segLX_837.h"
#include "segments/common/segDTP.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "validators/readers.h"

namespace velmora {

bool vld837Claim::fncValidate() {
    Answers answers;
    answers += fncValidateHeader();
    answers += fncValidateBillingProvider();
    return answers.ok();
}

segHL& vld837Claim::currentBillingLevel() const { return TransactionSet().HierarchicalLevels.Item(BillingLevelIndex); }

segHL& vld837Claim::currentSubscriberLevel() const {
    return currentBillingLevel().HierarchicalLevels.Item(SubscriberLevelIndex);
}

segHL& vld837Claim::currentPatientLevel() const {
    return currentSubscriberLevel().HierarchicalLevels.Item(PatientLevelIndex);
}

namespace {

// The start date of a line's first DTP*472; none when the line has no such
// DTP, its format is neither D8 nor RD8, or its number does not fit.
std::optional<int32_t> lineServiceDate(const segLX_837& line) {
    const long count = line.DateTimes.Count();
    for (long i = 1; i <= count; ++i) {
        const segDTP& dtp = line.DateTimes.Item(i);
        if (dtp.DTP01 != "472") continue;
        if (dtp.DTP02 != "D8" && dtp.DTP02 != "RD8") return std::nullopt;
        const std::optional<long long> value = fncLeadingNumber(dtp.DTP03);  // an RD8 stops at its "-"
        if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(*value);
    }
    return std::nullopt;
}

}  // namespace

int32_t vld837Claim::fncFirstServiceDate(const colLX_837& lines) {
    int32_t first = 0;
    const long count = lines.Count();
    for (long i = 1; i <= count; ++i) {
        const std::optional<int32_t> date = lineServiceDate(lines.Item(i));
        if (!date) continue;
        if (first == 0 || (*date > 0 && *date < first)) first = *date;
    }
    return first;
}

bool vld837Claim::fncValidateClaim(segCLM& prmCLM, const std::string& prmOwner) {
    switch (guide().kind) {
        case Guide837Kind::Professional: return fncValidateClaimPRO(prmCLM, prmOwner);
        case Guide837Kind::Institutional: return fncValidateClaimINS(prmCLM, prmOwner);
        case Guide837Kind::Dental: return fncValidateClaimDEN(prmCLM, prmOwner);
    }
    return true;
}

bool vld837Claim::fncValidateServiceLine(segLX_837& prmLX, const bool& prmHIFlag) {
    switch (guide().kind) {
        case Guide837Kind::Professional: return fncValidateServiceLinePRO(prmLX, prmHIFlag);
        case Guide837Kind::Institutional: return fncValidateServiceLineINS(prmLX);
        case Guide837Kind::Dental: return fncValidateServiceLineDEN(prmLX);
    }
    return true;
}

}  // namespace velmora
