/*
 * Element checks for the eligibility inquiry and response segments: contacts, names, dates,
 * references, demographics, addresses, providers and industry codes. Each function reads the
 * fields of a parsed segment and reports through the Checks object it is given, returning nothing,
 * so findings build up there and one bad element does not stop the checks of the next. The four
 * small helpers for coded, required and unused values carry most of the rules; the segment
 * functions call them with the lists and grades that fit. Callers pass in whatever differs between
 * loops, such as qualifier lists and flags.
 */
#include "validators/270_271/eligibility_checks.h"

#include <string>

#include "core/text.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/entity/segPRV.h"
#include "segments/envelope/segST.h"
#include "segments/envelope/trailers.h"
#include "segments/inquiry/segIII.h"
#include "validators/checkers.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kProviderCodes[] = {"AD", "AT", "BI", "CO", "CV", "H",  "HH", "LA", "OT",
                                 "P1", "P2", "PC", "PE", "R",  "RF", "SB", "SK", "SU"};

// "PER" and the element number in two digits.
std::string perSource(int element) { return "PER" + fncPadLeft(std::to_string(element), 2, '0'); }

}  // namespace


void checkCode(Checks& c, Segment& on, sv source, sv value, Codes list, Grade required, Grade invalid) {
    fncCheckCode(c, on, source, value, list.codes(), {true, required, invalid});
}

// Differs from checkCode in the leading false of the rule, which makes the value optional, so the
// caller gives no grade for a missing one.
void checkCodeWhenPresent(Checks& c, Segment& on, sv source, sv value, Codes list, Grade invalid) {
    fncCheckCode(c, on, source, value, list.codes(), {false, kRequired, invalid});
}

void checkRequired(Checks& c, Segment& on, sv source, sv value, Grade g) {
    if (value.empty()) c.raise(on, g, source, kRequiredFieldMissing);
}

void checkNotUsed(Checks& c, Segment& on, sv source, sv value) {
    if (!value.empty()) c.raise(on, kUnused, source, kFieldNotUsed);
}

// Findings on PER01 and PER02 go on the PER itself, while those on the number pairs go on pairsOn,
// which may be another segment.
void checkContact(Checks& c, segPER& per, Segment& pairsOn, const ContactRules& rules) {
    checkCode(c, per, "PER01", per.PER01, {"IC"});
    if (rules.nameRequired) checkRequired(c, per, "PER02", per.PER02, kWanted);
    const long pairs = per.fncCommNbrCount();
    // With no pairs the loop below does not run, so the missing first pair has to be reported
    // here.
    if (pairs == 0) {
        c.raise(per, kRequired, "PER03", kRequiredFieldMissing);
        c.raise(per, kRequired, "PER04", kRequiredFieldMissing);
    }
    for (int k = 1; k <= pairs; ++k) {
        const std::string qualifier = per.PER_CommNbr(k, 1);
        const std::string number = per.PER_CommNbr(k, 2);
        // Pair k sits in elements 2k+1 and 2k+2: k = 1 gives PER03 and PER04, k = 2 gives PER05
        // and PER06. The first pair has its own qualifier list.
        checkCode(c, pairsOn, perSource(2 * k + 1), qualifier, k == 1 ? rules.firstQualifiers : rules.laterQualifiers);
        checkRequired(c, pairsOn, perSource(2 * k + 2), number, kWanted);
        // An empty number is left out because checkRequired has already reported it.
        if (rules.phoneDigitsOnly && !number.empty() && qualifier == "TE" && !fncIsNumeric(number))
            c.raise(pairsOn, {0, 2, 3}, perSource(2 * k + 2), "Phone Number Should Be Numbers Only");
    }
}

// DTP02 decides how DTP03 is read; when DTP02 is empty or unknown, only DTP02 is reported and
// DTP03 is not looked at.
void checkNameDate(Checks& c, segDTP& dtp, Codes qualifiers) {
    checkCode(c, dtp, "DTP01", dtp.DTP01, qualifiers);
    if (dtp.DTP02 == "D8") {
        if (dtp.DTP03.empty()) c.raise(dtp, kRequired, "DTP03", kRequiredFieldMissing);
        else if (!fncIsD8(dtp.DTP03)) c.raise(dtp, kInvalid, "DTP03", kInvalidDate);
    } else if (dtp.DTP02 == "RD8") {
        if (!fncIsRD8(dtp.DTP03)) c.raise(dtp, kInvalid, "DTP02", kInvalidDate);
    } else if (dtp.DTP02.empty()) {
        c.raise(dtp, kRequired, "DTP02", kRequiredFieldMissing);
    } else {
        c.raise(dtp, kInvalid, "DTP02", kInvalidValue);
    }
}

void checkMemberName(Checks& c, segNM1& nm1, sv entityCode) {
    checkCode(c, nm1, "NM101", nm1.NM101, {entityCode});
    checkCode(c, nm1, "NM102", nm1.NM102, {"1"});
    checkCodeWhenPresent(c, nm1, "NM108", nm1.NM108, {"MI", "ZZ"});
}

void checkPersonNameParts(Checks& c, segNM1& nm1, bool nm107OnlyForOrganization) {
    const bool organization = fncNM102IsTwo(nm1.NM102);
    if (organization) checkNotUsed(c, nm1, "NM104", nm1.NM104);
    if (organization) checkNotUsed(c, nm1, "NM105", nm1.NM105);
    checkNotUsed(c, nm1, "NM106", nm1.NM106);
    // NM107 is reported for an organization whatever the flag says; for a person it is reported
    // only when the flag is false.
    if (organization || !nm107OnlyForOrganization) checkNotUsed(c, nm1, "NM107", nm1.NM107);
}

void checkMemberReferences(Checks& c, segNM1& nm1, Codes qualifiers, bool descriptionNotUsed) {
    // The repeat count concerns the group, so it is reported on the owning NM1; the element
    // findings go on each REF.
    fncCheckRepeat(c, nm1, "REF", nm1.AdditionalIDs.Count(), {9});
    for (segREF& ref : nm1.AdditionalIDs) {
        checkCode(c, ref, "REF01", ref.REF01, qualifiers);
        checkRequired(c, ref, "REF02", ref.REF02);
        if (descriptionNotUsed) checkNotUsed(c, ref, "REF03", ref.REF03);
    }
}

void checkDemographics(Checks& c, segDMG& dmg, bool dependent, Codes genders, bool detailsNotUsed) {
    if (!dmg.present()) return;
    fncCheckDMGDate(c, dmg, dmg);
    // A dependent must have a gender code; for others an empty DMG03 passes, and only a filled one
    // is compared with the list.
    if (dependent) checkCode(c, dmg, "DMG03", dmg.DMG03, genders);
    else checkCodeWhenPresent(c, dmg, "DMG03", dmg.DMG03, genders);
    if (!detailsNotUsed) return;
    checkNotUsed(c, dmg, "DMG04", dmg.DMG04);
    checkNotUsed(c, dmg, "DMG05", dmg.DMG05);
    checkNotUsed(c, dmg, "DMG06", dmg.DMG06);
}

void checkStreet(Checks& c, segN3& n3) {
    if (n3.present()) checkRequired(c, n3, "N301", n3.N301);
}

// An absent N4 raises nothing here, so a caller that needs the address must check for its presence
// itself.
void checkCityStateZip(Checks& c, segN4& n4) {
    if (!n4.present()) return;
    checkRequired(c, n4, "N401", n4.N401);
    checkRequired(c, n4, "N402", n4.N402);
    checkRequired(c, n4, "N403", n4.N403);
    checkNotUsed(c, n4, "N405", n4.N405);
    checkNotUsed(c, n4, "N406", n4.N406);
}

void checkProvider(Checks& c, segPRV& prv, Codes qualifiers) {
    if (!prv.present()) return;
    checkCode(c, prv, "PRV01", prv.PRV01, kProviderCodes);
    checkCode(c, prv, "PRV02", prv.PRV02, qualifiers);
    checkRequired(c, prv, "PRV03", prv.PRV03);
}

void checkIndustryCodes(Checks& c, Segment& holder, Many<segIII>& items) {
    fncCheckRepeat(c, holder, "III", items.Count(), {10, "Subscriber Eligibility or Benefit Additional Inquriy Info"});
    for (segIII& iii : items) {
        checkCode(c, iii, "III01", iii.III01, {"BF", "BK", "ZZ"});
        checkRequired(c, iii, "III02", iii.III02);
    }
}

}  // namespace velmora
