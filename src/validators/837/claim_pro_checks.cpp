#include "validators/837/claim_pro_checks.h"

#include <string>

#include "core/text.h"
#include "segments/claim/segCLM.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr CodeRule kOptionalCode{.required = false};
constexpr Grade kNotUsedCode{0, 0, 2};  // "Field Not Used" of a condition code past the kind's positions

// --- PWK ---
constexpr sv kReportTypes[] = {"77", "AS", "B2", "B3", "B4", "CT", "DA", "DG", "DS", "EB",
                               "MT", "NN", "OB", "OZ", "PN", "PO", "PZ", "RB", "RR", "RT"};
constexpr sv kTransmissions[] = {"AA", "BM", "EL", "EM", "FX"};
constexpr sv kSentTransmissions[] = {"BM", "EL", "EM", "FX"};  // the attachment goes by another road
constexpr sv kAttachmentQualifiers[] = {"AC"};
constexpr long kPaperworkLimit = 10;

// --- CN1 ---
constexpr sv kContractTypes[] = {"02", "03", "04", "05", "06", "09"};

// --- AMT ---
constexpr sv kMA[] = {"MA"};
constexpr sv kF5[] = {"F5"};
constexpr sv kNE[] = {"NE"};
constexpr RefKind kAmountKinds[] = {
    {kMA, "Credit/Debit Card Max Amount", 1},
    {kF5, "Patient Amount Paid", 1},
    {kNE, "Total Purchased Service Amount", 1},
};

// --- REF ---
constexpr sv k4N[] = {"4N"};
constexpr sv kEW[] = {"EW"};
constexpr sv kPriorAuth[] = {"9F", "G1"};
constexpr sv kF8[] = {"F8"};
constexpr sv kX4[] = {"X4"};
constexpr sv k9A[] = {"9A"};
constexpr sv k9C[] = {"9C"};
constexpr sv kLX[] = {"LX"};
constexpr sv kD9[] = {"D9"};
constexpr sv k1S[] = {"1S"};
constexpr sv kEA[] = {"EA"};
constexpr sv kP4[] = {"P4"};
constexpr RefKind kReferenceKinds[] = {
    {k4N, "Service Authorization Exception Code", 1},
    {kF5, "Mandatory Medicare (Sec. 4081) Crossover Indicator", 1},
    {kEW, "Mammography Certification Nbr", 1},
    {kPriorAuth, "Prior Authorization or Referral Nbr", 2},
    {kF8, "Original Reference Nbr (ICN/DCN)", 1},
    {kX4, "CLIA Nbr", 3},
    {k9A, "Repriced Claim Nbr", 1},
    {k9C, "Adjusted Repriced Claim Nbr", 1},
    {kLX, "Investigational Device Exemption Nbr", 1},
    {kD9, "Claim ID Nbr for CHs & Other Intermediaries", 1},
    {k1S, "Ambulatory Patient Group (APG)", 4},
    {kEA, "Medical Record Nbr", 1},
    {kP4, "Demonstration Project ID", 1},
};
constexpr sv kExceptionCodes[] = {"1", "2", "3", "4", "5", "6", "7"};  // REF02 beside "4N"

// --- K3, NTE ---
constexpr long kFileInfoLimit = 10;
constexpr sv kNoteCodes[] = {"ADD", "CER", "DCP", "DGN", "PMT", "TPO"};

// --- CR1, CR2 ---
constexpr sv kPounds[] = {"LB"};
constexpr sv kTransportCodes[] = {"I", "R", "T", "X"};
constexpr sv kTransportReasons[] = {"A", "B", "C", "D", "E"};
constexpr sv kMiles[] = {"DH"};
constexpr sv kConditionNatures[] = {"A", "C", "D", "E", "F", "G", "M"};
constexpr int32_t kXRayNeededBefore = 20000101;

// --- CRC ---
constexpr sv kAmbulanceCert[] = {"07"};
constexpr sv kVision[] = {"E1", "E2", "E3"};
constexpr sv kHomebound[] = {"75"};
constexpr sv kEPSDT[] = {"ZZ"};
constexpr RefKind kConditionKinds[] = {
    {kAmbulanceCert, "Ambulance Certification", 3},
    {kVision, "Patient Condition Information: Vision", 3},
    {kHomebound, "Homebound Indicator", 1},
    {kEPSDT, "EPSDT Referral", 1},
};
constexpr sv kAmbulanceConditions[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "60"};
constexpr sv kVisionConditions[] = {"L1", "L2", "L3", "L4", "L5"};
constexpr sv kHomeboundConditions[] = {"IH"};
constexpr sv kEPSDTConditions[] = {"AV", "NU", "S2", "ST"};
// The condition codes each kind takes, row by row as kConditionKinds: the
// codes at positions 1 to `listed` are checked against the list (0: every
// position), every later one is not used.
struct ConditionCodes {
    std::span<const sv> allowed;
    int listed;
};
constexpr ConditionCodes kConditionCodes[] = {
    {kAmbulanceConditions, 0},
    {kVisionConditions, 0},
    {kHomeboundConditions, 1},
    {kEPSDTConditions, 3},
};
static_assert(std::size(kConditionCodes) == std::size(kConditionKinds));

// --- HI, HCP ---
constexpr sv kPrincipalDiagnosis = "BK";
constexpr sv kOtherDiagnosis = "BF";
constexpr sv kPricingMethods[] = {"00", "01", "02", "03", "04", "05", "07",
                                  "08", "09", "10", "11", "12", "13", "14"};
constexpr sv kRejectReasons[] = {"T1", "T2", "T3", "T4", "T5", "T6"};
constexpr sv kComplianceCodes[] = {"1", "2", "3", "4", "5"};
constexpr sv kHCPExceptionCodes[] = {"1", "2", "3", "4", "5", "6"};

// An element's qualifier of a counted kind: empty gives "Required Field
// Missing", a code of no kind "Invalid Value" (0/2/1 and 0/0/1).
std::optional<size_t> countQualifier(Checks& c, Segment& on, sv source, sv code, KindCounts& counts) {
    const std::optional<size_t> kind = counts.add(code);
    if (!kind) fncCheckCode(c, on, source, code, std::span<const sv>{});
    return kind;
}

// "HI01-1", "HI12-7".
std::string diagnosisSource(long element, int component) {
    return "HI" + fncPadLeft(std::to_string(element), 2, '0') + "-" + std::to_string(component);
}

void checkFirstDiagnosis(Checks& c, segHI& hi) {
    // Every element position is visited, also those after an empty one; an
    // empty element raises nothing.
    for (long n = 1; n <= segHI::kComposites_; ++n) {
        const std::string qualifier = hi.HIxx_y(n, 1);
        const std::string code = hi.HIxx_y(n, 2);
        if (qualifier == kPrincipalDiagnosis) {
            if (n > 1) c.raise(hi, {0, 0, 1}, diagnosisSource(n, 1), kInvalidValue);
        } else if (qualifier == kOtherDiagnosis) {
            if (n == 1) c.raise(hi, {0, 0, 1}, diagnosisSource(n, 1), kInvalidValue);
        } else if (qualifier.empty()) {
            if (!code.empty()) c.raise(hi, {0, 2, 1}, diagnosisSource(n, 1), kRequiredFieldMissing);
        } else {
            c.raise(hi, {0, 0, 1}, diagnosisSource(n, 1), kInvalidValue);
        }
        if (code.empty() && !qualifier.empty()) c.raise(hi, {0, 2, 1}, diagnosisSource(n, 2), kRequiredFieldMissing);
        for (int k = 3; k <= segHI::kComponents; ++k)
            if (!hi.HIxx_y(n, k).empty()) c.raise(hi, {0, 2, 2}, diagnosisSource(n, k), kFieldNotUsed);
    }
}

}  // namespace

std::optional<size_t> KindCounts::add(sv code) {
    for (size_t k = 0; k < kinds_.size(); ++k)
        if (isOneOf(code, kinds_[k].codes)) {
            ++counts_[k];
            return k;
        }
    return std::nullopt;
}

void KindCounts::checkLimit(Checks& c, Segment& owner, sv source, size_t kind) const {
    if (kind < kinds_.size())
        fncCheckRepeat(c, owner, source, counts_[kind], {kinds_[kind].maximum, kinds_[kind].name});
}

void KindCounts::checkLimits(Checks& c, Segment& owner, sv source) const {
    for (size_t k = 0; k < kinds_.size(); ++k) checkLimit(c, owner, source, k);
}

void checkClaimPaperwork(Checks& c, segCLM& clm) {
    fncCheckRepeat(c, clm, "PWK", clm.Paperworks.Count(), {kPaperworkLimit});
    for (segPWK& pwk : clm.Paperworks) {
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, kReportTypes);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, kTransmissions);
        const bool sent = isOneOf(pwk.PWK02, kSentTransmissions);
        fncCheckCode(c, pwk, "PWK05", pwk.PWK05, kAttachmentQualifiers, {.required = sent});
        if (sent) fncCheckRequired(c, pwk, "PWK06", pwk.PWK06);
        fncCheckNotUsed(c, pwk, "PWK07", pwk.PWK07);
    }
}

void checkClaimContract(Checks& c, segCLM& clm) {
    segCN1& cn1 = *clm.SegmentCN1;
    if (cn1.present()) fncCheckCode(c, cn1, "CN101", cn1.CN101, kContractTypes);
}

void checkClaimAmounts(Checks& c, segCLM& clm) {
    KindCounts counts(kAmountKinds);
    for (segAMT& amt : clm.Amounts) {
        countQualifier(c, amt, "AMT01", amt.AMT01, counts);
        fncCheckRequired(c, amt, "AMT02", amt.AMT02);
    }
    counts.checkLimits(c, clm, "AMT");
}

void checkClaimReferences(Checks& c, segCLM& clm) {
    KindCounts counts(kReferenceKinds);
    for (segREF& ref : clm.AdditionalIDs) {
        countQualifier(c, ref, "REF01", ref.REF01, counts);
        if (ref.REF01 == k4N[0]) fncCheckCode(c, ref, "REF02", ref.REF02, kExceptionCodes);
        else if (ref.REF01 == kF5[0]) fncCheckCode(c, ref, "REF02", ref.REF02, kYesNo);
        else fncCheckRequired(c, ref, "REF02", ref.REF02);
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    counts.checkLimits(c, clm, "REF");
}

void checkClaimFileInfo(Checks& c, segCLM& clm) {
    fncCheckRepeat(c, clm, "K3", clm.FileInfoObjects.Count(), {kFileInfoLimit});
    for (segK3& k3 : clm.FileInfoObjects) fncCheckRequired(c, k3, "K301", k3.K301);
}

void checkClaimNotes(Checks& c, segCLM& clm) {
    fncCheckRepeat(c, clm, "NTE", clm.Notes.Count(), {1});
    for (segNTE& nte : clm.Notes) {
        fncCheckCode(c, nte, "NTE01", nte.NTE01, kNoteCodes);
        fncCheckRequired(c, nte, "NTE02", nte.NTE02);
    }
}

void checkAmbulanceCert(Checks& c, segCLM& clm) {
    segCR1& cr1 = *clm.AmbulanceCert;
    if (!cr1.present()) return;
    fncCheckCode(c, cr1, "CR101", cr1.CR101, kPounds, kOptionalCode);
    fncCheckCode(c, cr1, "CR103", cr1.CR103, kTransportCodes);
    fncCheckCode(c, cr1, "CR104", cr1.CR104, kTransportReasons);
    fncCheckCode(c, cr1, "CR105", cr1.CR105, kMiles);
    fncCheckRequired(c, cr1, "CR106", cr1.CR106);
    fncCheckNotUsed(c, cr1, "CR107", cr1.CR107);
    fncCheckNotUsed(c, cr1, "CR108", cr1.CR108);
    // The round trip purpose goes with a round trip ("X") only.
    if (cr1.CR103 == "X") fncCheckRequired(c, cr1, "CR109", cr1.CR109);
    else fncCheckNotUsed(c, cr1, "CR109", cr1.CR109);
}

void checkChiropracticCert(Checks& c, segCLM& clm, int32_t firstServiceDate) {
    segCR2& cr2 = *clm.ChiropracticCert;
    if (!cr2.present()) return;
    fncCheckNotUsed(c, cr2, "CR201", cr2.CR201);
    fncCheckNotUsed(c, cr2, "CR202", cr2.CR202);
    fncCheckNotUsed(c, cr2, "CR203", cr2.CR203);
    fncCheckNotUsed(c, cr2, "CR204", cr2.CR204);
    fncCheckNotUsed(c, cr2, "CR205", cr2.CR205);
    fncCheckNotUsed(c, cr2, "CR206", cr2.CR206);
    fncCheckNotUsed(c, cr2, "CR207", cr2.CR207);
    fncCheckCode(c, cr2, "CR208", cr2.CR208, kConditionNatures);
    fncCheckNotUsed(c, cr2, "CR209", cr2.CR209);
    fncCheckCode(c, cr2, "CR212", cr2.CR212, kYesNo, {.required = firstServiceDate < kXRayNeededBefore});
}

void checkClaimConditions(Checks& c, segCLM& clm) {
    KindCounts counts(kConditionKinds);
    for (segCRC& crc : clm.ConditionsIndicators) {
        const std::optional<size_t> kind = countQualifier(c, crc, "CRC01", crc.CRC01, counts);
        // A homebound indicator is only ever given as applying.
        if (crc.CRC02 == "N" && crc.CRC01 == kHomebound[0]) c.raise(crc, {0, 0, 1}, "CRC02", kInvalidValue);
        else fncCheckCode(c, crc, "CRC02", crc.CRC02, kYesNo);
        if (!kind) continue;
        const int codes = crc.fncGET_CONDITION_CODES_COUNT();
        if (codes == 0) c.raise(crc, {0, 2, 1}, "CRC03", kRequiredFieldMissing);
        const ConditionCodes& rule = kConditionCodes[*kind];
        for (int k = 1; k <= codes; ++k) {
            const std::string source = "CRC0" + std::to_string(k + 2);
            if (rule.listed == 0 || k <= rule.listed) {
                if (!isOneOf(crc.fncGET_CONDITION_CODE(k), rule.allowed)) c.raise(crc, {0, 0, 1}, source, kInvalidValue);
            } else {
                c.raise(crc, kNotUsedCode, source, kFieldNotUsed);
            }
        }
    }
    counts.checkLimits(c, clm, "CRC");
}

bool checkClaimDiagnoses(Checks& c, segCLM& clm) {
    bool any = false;
    const long count = clm.HI_Records.Count();
    fncCheckRepeat(c, clm, "HI", count, {1});
    for (long i = 1; i <= count; ++i) {
        segHI& hi = clm.HI_Records.Item(i);
        any = true;
        if (i == 1) checkFirstDiagnosis(c, hi);
        else c.raise(hi, {2, 2, 1}, "HI", "Segment Exceeds Repeat Value");
    }
    return any;
}

void checkClaimPricing(Checks& c, segCLM& clm) {
    segHCP& hcp = *clm.PricingInfo;
    if (!hcp.present()) return;
    fncCheckCode(c, hcp, "HCP01", hcp.HCP01, kPricingMethods);
    fncCheckRequired(c, hcp, "HCP02", hcp.HCP02);
    fncCheckNotUsed(c, hcp, "HCP09", hcp.HCP09);
    fncCheckNotUsed(c, hcp, "HCP10", hcp.HCP10);
    fncCheckNotUsed(c, hcp, "HCP11", hcp.HCP11);
    fncCheckNotUsed(c, hcp, "HCP12", hcp.HCP12);
    // The reject, compliance and exception codes are given when they apply;
    // an empty one passes.
    fncCheckCode(c, hcp, "HCP13", hcp.HCP13, kRejectReasons, kOptionalCode);
    fncCheckCode(c, hcp, "HCP14", hcp.HCP14, kComplianceCodes, kOptionalCode);
    fncCheckCode(c, hcp, "HCP15", hcp.HCP15, kHCPExceptionCodes, kOptionalCode);
}

}  // namespace velmora
