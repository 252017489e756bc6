// The other subscriber of a claim (2320): its SBR, the claim-level
// adjustments, the amounts by kind, the demographics of a person, the other
// insurance, the Medicare inpatient adjudication, and every name (2330)
// handed to the name check. One walk for the three guides; they differ by
// the rows of kRows.
#include <array>
#include <iterator>
#include <span>
#include <string_view>

#include "segments/claim/segOI.h"
#include "segments/claim/segSBR_LOOP.h"
#include "segments/common/segAMT.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segNM1.h"
#include "segments/remittance/segMIA.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/missing.h"

namespace velmora {

namespace {

using sv = std::string_view;

// A code counted by kind, at most once per loop; name labels its repeat finding.
struct CountedKind {
    sv code;
    sv name;
};

// What the guides check differently in an other subscriber loop.
struct OtherSubscriberRows {
    std::span<const sv> sbr02;
    std::span<const sv> sbr05;  // empty: SBR05 is not used
    std::span<const sv> sbr09;
    bool sbr09Required;
    sv casRepeatLabel;  // empty: the plain repeat text
    std::span<const CountedKind> amounts;
    Grade dmgBadDate;
    std::span<const sv> oi04;  // empty: OI04 is not used; else needed unless OI06 is "N"
    std::span<const sv> oi06;
    bool miaChecked;                    // MIA01 needed when there is an MIA
    std::span<const CountedKind> names;  // NM101 kinds limited to one each; none counted when empty
};

constexpr sv kSBR01[] = {"P", "S", "T"};
constexpr sv kRelationships[] = {"01", "04", "05", "07", "10", "15", "17", "18", "19", "20", "21", "22",
                                 "23", "24", "29", "32", "33", "36", "39", "40", "41", "43", "53", "G8"};
constexpr sv kRelationshipsDen[] = {"01", "18", "19", "20", "21", "22", "29", "32", "76"};
constexpr sv kInsuranceTypes[] = {"AP", "C1", "CP", "GP", "HM", "IP", "LD", "LT",
                                  "MB", "MC", "MI", "MP", "OT", "PP", "SP"};
constexpr sv kFilingPro[] = {"09", "10", "11", "12", "13", "14", "15", "16", "AM", "BL", "CH", "CI",
                             "DS", "HM", "LI", "LM", "MB", "MC", "OF", "TV", "VA", "WC", "ZZ"};
constexpr sv kFilingIns[] = {"09", "10", "11", "12", "13", "14", "15", "16", "AM", "BL", "CH", "CI",
                             "DS", "HM", "LI", "LM", "MA", "MB", "MC", "OF", "TV", "VA", "WC", "ZZ"};
constexpr sv kFilingDen[] = {"09", "11", "12", "13", "14", "15", "16", "17", "BL", "CH", "CI", "DS",
                             "FI", "HM", "LM", "MB", "MC", "MH", "OF", "SA", "VA", "WC", "ZZ"};

constexpr CountedKind kAmountsPro[] = {
    {"D", "COB Payer Paid Amount"},      {"AAE", "COB Approved Amount"},
    {"B6", "COB Allowed Amount"},        {"F2", "COB Patient Responsibility Amount"},
    {"AU", "COB Covered Amount"},        {"D8", "COB Discount Amount"},
    {"DY", "COB Per Day Limit Amount"},  {"F5", "COB Patient Paid Amount"},
    {"T", "COB Tax Amount"},             {"T2", "COB Total Claim Before Taxes Amount"},
};
constexpr CountedKind kAmountsIns[] = {
    {"C4", "Payer Prior Payment"},
    {"B6", "Coordination of Benefits (COB) Total Allowed Amount"},
    {"T3", "Coordination of Benefits (COB) Total Submitted Charges"},
    {"ZZ", "Diagnostic Related Group (DRG) Outlier Amount"},
    {"N1", "Coordination of Benefits (COB) Total Medicare Paid Amount"},
    {"KF", "Medicare Paid Amount - 100%"},
    {"PG", "Medicare Paid Amount - 80%"},
    {"AA", "Coordination of Benefits (COB) Medicare A Trust Fund Paid Amount"},
    {"B1", "Coordination of Benefits (COB) Medicare B Trust Fund Paid Amount"},
    {"A8", "Coordination of Benefits (COB) Total Non-covered Amount"},
    {"YT", "Coordination of Benefits (COB) Total Denied Amount"},
};
// The dental kinds are the first six professional ones and the patient paid amount.
constexpr CountedKind kAmountsDen[] = {
    {"D", "COB Payer Paid Amount"},  {"AAE", "COB Approved Amount"},
    {"B6", "COB Allowed Amount"},    {"F2", "COB Patient Responsibility Amount"},
    {"AU", "COB Covered Amount"},    {"D8", "COB Discount Amount"},
    {"F5", "COB Patient Paid Amount"},
};
constexpr CountedKind kNamesIns[] = {
    {"IL", "Other Subscriber Name"},          {"PR", "Other Payer Name"},
    {"QC", "Other Payer Patient Information"}, {"71", "Other Payer Attending Provider"},
    {"72", "Other Payer Operating Provider"}, {"73", "Other Payer Other Provider"},
    {"FA", "Other Payer Service Facility"},
};
constexpr size_t kMaxKinds = 11;
static_assert(std::size(kAmountsPro) <= kMaxKinds && std::size(kAmountsIns) <= kMaxKinds &&
              std::size(kAmountsDen) <= kMaxKinds && std::size(kNamesIns) <= kMaxKinds);

constexpr sv kSignatureSources[] = {"B", "C", "M", "P", "S"};
constexpr sv kReleaseCodes[] = {"A", "I", "M", "N", "O", "Y"};
constexpr sv kSexCodes[] = {"F", "M", "U"};

// Professional, institutional, dental: the order of Guide837Kind.
constexpr OtherSubscriberRows kRows[] = {
    {kRelationships, kInsuranceTypes, kFilingPro, true, {}, kAmountsPro, {0, 0, 1}, kSignatureSources, kReleaseCodes,
     false, {}},
    {kRelationships, {}, kFilingIns, true, "Claim Level Adjustment", kAmountsIns, {0, 2, 1}, {}, kReleaseCodes, true,
     kNamesIns},
    {kRelationshipsDen, {}, kFilingDen, false, {}, kAmountsDen, {0, 0, 1}, {}, kYesNo, false, {}},
};

constexpr int kMaxAdjustments = 5;

// The position of code among kinds; kinds.size() when it is none of them.
size_t kindOf(std::span<const CountedKind> kinds, sv code) {
    size_t k = 0;
    while (k < kinds.size() && kinds[k].code != code) ++k;
    return k;
}

// One repeat finding on owner for each kind counted more than once, in the
// order of kinds.
void checkKindCounts(Checks& c, Segment& owner, sv source, std::span<const CountedKind> kinds,
                     const std::array<long, kMaxKinds>& counts) {
    for (size_t k = 0; k < kinds.size(); ++k)
        fncCheckRepeat(c, owner, source, counts[k], {1, kinds[k].name});
}

// The other subscriber is a person when the first name "IL" of the loop has
// NM102 "1"; a loop without such a name is not.
bool otherSubscriberIsPerson(segSBR_LOOP& sbr) {
    for (segNM1& nm1 : sbr.IndividualOrgEntities)
        if (nm1.roleCode() == "IL") return nm1.NM102 == "1";
    return false;
}

void checkSBR(Checks& c, segSBR_LOOP& sbr, const OtherSubscriberRows& g) {
    fncCheckCode(c, sbr, "SBR01", sbr.SBR01, kSBR01);
    fncCheckCode(c, sbr, "SBR02", sbr.SBR02, g.sbr02);
    if (g.sbr05.empty()) fncCheckNotUsed(c, sbr, "SBR05", sbr.SBR05);
    else fncCheckCode(c, sbr, "SBR05", sbr.SBR05, g.sbr05);
    fncCheckCode(c, sbr, "SBR09", sbr.SBR09, g.sbr09, {.required = g.sbr09Required});
}

// Each AMT (its qualifier counted by kind, its amount needed), then the kinds
// given more than once.
void checkAmounts(Checks& c, segSBR_LOOP& sbr, std::span<const CountedKind> kinds) {
    std::array<long, kMaxKinds> counts{};
    for (segAMT& amt : sbr.Amounts) {
        const size_t k = kindOf(kinds, amt.AMT01);
        if (k < kinds.size()) ++counts[k];
        else if (amt.AMT01.empty()) c.raise(amt, {0, 2, 1}, "AMT01", kRequiredFieldMissing);
        else c.raise(amt, {0, 0, 1}, "AMT01", kInvalidValue);
        fncCheckRequired(c, amt, "AMT02", amt.AMT02);
    }
    checkKindCounts(c, sbr, "AMT", kinds, counts);
}

// The other subscriber's DMG: needed for a person; when there, the birth date
// beside its format, the sex, and DMG04 to DMG06 unused.
void checkDemographics(Checks& c, segSBR_LOOP& sbr, bool person, Grade badDate) {
    segDMG* found = sbr.DemographicInfo.heldPresent();
    if (!found) {
        if (person) c.raise(sbr, {2, 2, 1}, "DMG", kRequiredSegmentMissing);
        return;
    }
    segDMG& dmg = *found;
    fncCheckDMGDate(c, dmg, dmg, {.badDate = badDate});
    fncCheckCode(c, dmg, "DMG03", dmg.DMG03, kSexCodes);
    fncCheckNotUsed(c, dmg, "DMG04", dmg.MaritalStatus());
    fncCheckNotUsed(c, dmg, "DMG05", dmg.RaceCode());
    fncCheckNotUsed(c, dmg, "DMG06", dmg.CitizenStatus());
}

void checkOtherInsurance(Checks& c, segSBR_LOOP& sbr, const OtherSubscriberRows& g) {
    segOI* found = sbr.SegmentOI.heldPresent();
    if (!found) {
        c.raise(sbr, {2, 2, 1}, "OI", kRequiredSegmentMissing);
        return;
    }
    segOI& oi = *found;
    fncCheckCode(c, oi, "OI03", oi.OI03, kYesNo);
    if (g.oi04.empty()) fncCheckNotUsed(c, oi, "OI04", oi.OI04);
    else fncCheckCode(c, oi, "OI04", oi.OI04, g.oi04, {.required = oi.OI06 != "N"});
    fncCheckCode(c, oi, "OI06", oi.OI06, g.oi06);
}

}  // namespace

bool vld837Claim::fncValidateOtherSubscriber(segSBR_LOOP& prmSBR) {
    const OtherSubscriberRows& g = kRows[static_cast<size_t>(guide().kind)];
    Checks c(*this, prmSBR);
    const bool person = otherSubscriberIsPerson(prmSBR);
    checkSBR(c, prmSBR, g);
    fncCheckCASs(c, prmSBR, prmSBR.ClaimsAdjustments, {kMaxAdjustments, g.casRepeatLabel});
    checkAmounts(c, prmSBR, g.amounts);
    checkDemographics(c, prmSBR, person, g.dmgBadDate);
    checkOtherInsurance(c, prmSBR, g);
    if (segMIA* mia = prmSBR.MedicareInpatAdjud.heldPresent(); g.miaChecked && mia)
        fncCheckRequired(c, *mia, "MIA01", mia->MIA01);
    std::array<long, kMaxKinds> names{};
    for (segNM1& nm1 : prmSBR.IndividualOrgEntities) {
        c.include(fncValidateNM1_OtherSubscriber(nm1));
        const size_t k = kindOf(g.names, nm1.roleCode());
        if (k < g.names.size()) ++names[k];
    }
    checkKindCounts(c, prmSBR, "NM1", g.names, names);
    return c.ok();
}

}  // namespace velmora
