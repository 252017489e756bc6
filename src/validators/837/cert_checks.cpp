/*
 * Checks the supporting segments attached to an 837 claim or service line, from paperwork and
 * references to certifications and repricing. The caller passes in its Checks, the segments and,
 * where the rules vary, a table of codes and limits; the findings go into that Checks and nothing
 * is returned. Findings about one segment are placed on it, while repeat limits are judged over
 * the whole list and given the owner. The functions keep no state between calls and do not call
 * one another, so their order affects only the order of the findings.
 */
#include "validators/837/cert_checks.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "segments/claim/segCR1.h"
#include "segments/claim/segCR2.h"
#include "segments/claim/segCRC.h"
#include "segments/claim/segHCP.h"
#include "segments/claim/segK3.h"
#include "segments/common/segAMT.h"
#include "segments/common/segNTE.h"
#include "segments/common/segPWK.h"
#include "segments/common/segREF.h"
#include "validators/837/line_checks.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kPounds = "LB";
constexpr sv kTransportCodes[] = {"I", "R", "T", "X"};
constexpr sv kTransportReasons[] = {"A", "B", "C", "D", "E"};
constexpr sv kMiles[] = {"DH"};
constexpr sv kRoundTrip = "X";
constexpr sv kConditionNatures[] = {"A", "C", "D", "E", "F", "G", "M"};

constexpr sv kRepricedUnits[] = {"DA", "UN"};
constexpr sv kRejectReasons[] = {"T1", "T2", "T3", "T4", "T5", "T6"};
constexpr sv kComplianceCodes[] = {"1", "2", "3", "4", "5"};
constexpr sv kExceptionCodes[] = {"1", "2", "3", "4", "5", "6"};

// Size of the counter array in checkConditions. Kinds beyond the sixteenth in a table are neither
// matched nor limited, so raise this before passing a longer table.
constexpr size_t kMaxConditionKinds = 16;

}  // namespace

void checkPaperwork(Checks& c, Segment& owner, colPWK& items, const PaperworkRows& rows) {
    fncCheckRepeat(c, owner, "PWK", items.Count(), rows.limit);
    for (segPWK& pwk : items) {
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, rows.pwk01);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, rows.pwk02);
        // An empty sentCodes means the caller has no use for attachments sent separately, so both
        // elements must be empty.
        if (rows.sentCodes.empty()) {
            fncCheckNotUsed(c, pwk, "PWK05", pwk.PWK05);
            fncCheckNotUsed(c, pwk, "PWK06", pwk.PWK06);
        } else {
            // The attachment goes by another road: its qualifier and control number.
            const bool sent = isOneOf(pwk.PWK02, rows.sentCodes);
            // PWK05 is required only when PWK02 says the attachment is sent separately. PWK06 is
            // not looked at in the other case.
            fncCheckCode(c, pwk, "PWK05", pwk.PWK05, rows.pwk05, {.required = sent});
            if (sent) fncCheckRequired(c, pwk, "PWK06", pwk.PWK06);
        }
        fncCheckNotUsed(c, pwk, "PWK07", pwk.PWK07);
    }
}

// REF02 is judged in one of three ways: against a code list, as a number, or just for being there.
// A REF01 with a row in rows.coded takes the first way even if it is also the numberCode.
void checkReferences(Checks& c, Segment& owner, colREF& items, const ReferenceRows& rows) {
    for (segREF& ref : items) {
        checkKindCode(c, ref, "REF01", ref.REF01, rows.kinds);
        const CodedReference* coded = nullptr;
        // The first row with this code wins; later rows for the same code have no effect.
        for (const CodedReference& r : rows.coded)
            if (!coded && ref.REF01 == r.ref01) coded = &r;
        if (coded) {
            fncCheckCode(c, ref, "REF02", ref.REF02, coded->codes);
        } else if (!rows.numberCode.empty() && ref.REF01 == rows.numberCode) {
            const double number = fncLeadingValue(ref.REF02);
            if (ref.REF02.empty()) c.raise(ref, {0, 2, 1}, "REF02", kRequiredFieldMissing);
            // Together with the next test this accepts values from 1 to 999, or the single letter
            // "X". "1000" fails here, "0" passes here but fails below, and an empty element has
            // only its missing finding.
            if (number != 0 && (number < 1 || number > 999)) c.raise(ref, {0, 0, 1}, "REF02", kInvalidValue);
            if (!ref.REF02.empty() && number == 0 && ref.REF02 != "X")
                c.raise(ref, {0, 0, 1}, "REF02", kInvalidValue);
        } else {
            fncCheckRequired(c, ref, "REF02", ref.REF02);
        }
        fncCheckNotUsed(c, ref, "REF03", ref.REF03);
    }
    // Run after the loop over the whole list, since a limit concerns the number of each kind and
    // not any single REF.
    fncCheckKindLimits(c, owner, "REF", items, &segREF::REF01, rows.kinds);
}

void checkAmounts(Checks& c, Segment& owner, colAMT& items, std::span<const RefKind> kinds) {
    for (segAMT& amt : items) {
        checkKindCode(c, amt, "AMT01", amt.AMT01, kinds);
        // Asks only that an amount is there; whether it reads as a number is not tested here.
        fncCheckRequired(c, amt, "AMT02", amt.AMT02);
    }
    fncCheckKindLimits(c, owner, "AMT", items, &segAMT::AMT01, kinds);
}

void checkFileInfo(Checks& c, Segment& owner, colK3& items, const RepeatLimit& limit) {
    fncCheckRepeat(c, owner, "K3", items.Count(), limit);
    for (segK3& k3 : items) fncCheckRequired(c, k3, "K301", k3.K301);
}

void checkNotes(Checks& c, Segment& owner, colNTE& items, const RepeatLimit& limit, std::span<const sv> nte01) {
    fncCheckRepeat(c, owner, "NTE", items.Count(), limit);
    for (segNTE& nte : items) {
        fncCheckCode(c, nte, "NTE01", nte.NTE01, nte01);
        fncCheckRequired(c, nte, "NTE02", nte.NTE02);
    }
}

void checkAmbulanceCert(Checks& c, segCR1& cr1, const AmbulanceRows& rows) {
    // Without weightBesideUnit a given unit must be "LB" and the weight is ignored. With it, unit
    // and weight depend on each other: "LB" needs CR102, any other unit is invalid, a weight alone
    // lacks its unit, and both empty is accepted.
    if (!rows.weightBesideUnit) {
        if (!cr1.CR101.empty() && cr1.CR101 != kPounds) c.raise(cr1, {0, 0, 1}, "CR101", kInvalidValue);
    } else if (cr1.CR101 == kPounds) {
        fncCheckRequired(c, cr1, "CR102", cr1.CR102);
    } else if (!cr1.CR101.empty()) {
        c.raise(cr1, {0, 0, 1}, "CR101", kInvalidValue);
    } else if (!cr1.CR102.empty()) {
        c.raise(cr1, {0, 2, 1}, "CR101", kRequiredFieldMissing);
    }
    fncCheckCode(c, cr1, "CR103", cr1.CR103, kTransportCodes);
    fncCheckCode(c, cr1, "CR104", cr1.CR104, kTransportReasons);
    fncCheckCode(c, cr1, "CR105", cr1.CR105, kMiles);
    fncCheckRequired(c, cr1, "CR106", cr1.CR106);
    fncCheckNotUsed(c, cr1, "CR107", cr1.CR107);
    fncCheckNotUsed(c, cr1, "CR108", cr1.CR108);
    // CR109 belongs to a round trip only: required with "X" in CR103, and to be left empty with
    // any other value.
    if (cr1.CR103 == kRoundTrip) fncCheckRequired(c, cr1, "CR109", cr1.CR109);
    else fncCheckNotUsed(c, cr1, "CR109", cr1.CR109);
}

void checkChiropracticCert(Checks& c, segCR2& cr2, bool xrayNeeded) {
    // Only the first pair spells out its type; the list takes its element type from it, so that
    // pair must keep the full form.
    for (const auto& [source, value] : {std::pair<sv, sv>{"CR201", cr2.CR201},
                                        {"CR202", cr2.CR202},
                                        {"CR203", cr2.CR203},
                                        {"CR204", cr2.CR204},
                                        {"CR205", cr2.CR205},
                                        {"CR206", cr2.CR206},
                                        {"CR207", cr2.CR207}})
        fncCheckNotUsed(c, cr2, source, value);
    fncCheckCode(c, cr2, "CR208", cr2.CR208, kConditionNatures);
    fncCheckNotUsed(c, cr2, "CR209", cr2.CR209);
    // The answer may be left empty unless the caller needs it for an X-ray.
    fncCheckCode(c, cr2, "CR212", cr2.CR212, kYesNo, {.required = xrayNeeded});
}

// Matches each CRC to a kind by its category, checks it by the rules of that kind, and compares
// the count of each kind with its limit at the end.
void checkConditions(Checks& c, Segment& owner, colCRC& items, std::span<const ConditionKind> kinds) {
    const size_t kindCount = std::min(kinds.size(), kMaxConditionKinds);
    std::array<long, kMaxConditionKinds> counts{};
    for (segCRC& crc : items) {
        const ConditionKind* kind = nullptr;
        // Stops at the first kind that lists the category, so a CRC is counted once even if two
        // kinds share it.
        for (size_t k = 0; k < kindCount && !kind; ++k)
            if (isOneOf(crc.CRC01, kinds[k].categories)) {
                kind = &kinds[k];
                ++counts[k];
            }
        // With an empty list no code can match, so the category itself is reported. CRC02 is still
        // checked, but the condition codes are skipped because no kind supplies their list.
        if (!kind) fncCheckCode(c, crc, "CRC01", crc.CRC01, std::span<const sv>());
        // For a kind that is sent only when the condition applies, "N" is refused although it is
        // otherwise a proper answer.
        if (kind && kind->applyingOnly && crc.CRC02 == "N") c.raise(crc, {0, 0, 1}, "CRC02", kInvalidValue);
        else fncCheckCode(c, crc, "CRC02", crc.CRC02, kYesNo);
        if (!kind) continue;
        // A held code is named by its position among the held codes.
        const int held = crc.fncGET_CONDITION_CODES_COUNT();
        if (held == 0) c.raise(crc, {0, 2, 1}, "CRC03", kRequiredFieldMissing);
        for (int j = 1; j <= held; ++j) {
            // The codes start at CRC03, so the third held code is named CRC05.
            const std::string source = "CRC0" + std::to_string(j + 2);
            // A listed value of 0 sets no cap. With 3, a fourth code is reported as not used, at a
            // lower severity, and is not compared with the list.
            if (kind->listed != 0 && j > kind->listed) c.raise(crc, {0, 0, 2}, source, kFieldNotUsed);
            else if (!isOneOf(crc.fncGET_CONDITION_CODE(j), kind->codes))
                c.raise(crc, {0, 0, 1}, source, kInvalidValue);
        }
    }
    for (size_t k = 0; k < kindCount; ++k) fncCheckRepeat(c, owner, "CRC", counts[k], kinds[k].limit);
}

void checkRepricing(Checks& c, segHCP& hcp, const RepricingRows& rows) {
    fncCheckCode(c, hcp, "HCP01", hcp.HCP01, rows.hcp01);
    fncCheckRequired(c, hcp, "HCP02", hcp.HCP02);
    if (rows.repricedCodes) {
        // A code beside its qualifier: the qualifier asks for the code, the
        // code for the qualifier.
        auto pair = [&](sv firstSource, const std::string& first, std::span<const sv> codes, sv secondSource,
                        const std::string& second, bool procedure) {
            // A listed qualifier without a code, or a code without a qualifier, is reported on the
            // empty one; both empty is accepted. With an unlisted qualifier only the qualifier is
            // reported and the code is not examined.
            if (isOneOf(first, codes)) {
                if (second.empty()) c.raise(hcp, {0, 2, 1}, secondSource, kRequiredFieldMissing);
                else if (procedure) fncCheckProcedureCode(c, hcp, secondSource, first, second);
            } else if (first.empty()) {
                if (!second.empty()) c.raise(hcp, {0, 2, 1}, firstSource, kRequiredFieldMissing);
            } else {
                c.raise(hcp, {0, 0, 1}, firstSource, kInvalidValue);
            }
        };
        // Only HCP10 can hold a procedure code, and rows.procedureLength decides whether its form
        // is tested; HCP12 is never tested that way.
        pair("HCP09", hcp.HCP09, rows.hcp09, "HCP10", hcp.HCP10, rows.procedureLength);
        pair("HCP11", hcp.HCP11, kRepricedUnits, "HCP12", hcp.HCP12, false);
    } else {
        fncCheckNotUsed(c, hcp, "HCP09", hcp.HCP09);
        fncCheckNotUsed(c, hcp, "HCP10", hcp.HCP10);
        fncCheckNotUsed(c, hcp, "HCP11", hcp.HCP11);
        fncCheckNotUsed(c, hcp, "HCP12", hcp.HCP12);
    }
    // Each of these is given only when the repricer has one to give.
    fncCheckCode(c, hcp, "HCP13", hcp.HCP13, kRejectReasons, {.required = false});
    fncCheckCode(c, hcp, "HCP14", hcp.HCP14, kComplianceCodes, {.required = false});
    fncCheckCode(c, hcp, "HCP15", hcp.HCP15, kExceptionCodes, {.required = false});
}

}  // namespace velmora
