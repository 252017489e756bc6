/*
 * Compares the elements of parsed segments with rules structs and raises each mismatch on the
 * Checks passed in, so a caller learns the result from there and the order of the calls is the
 * order of the findings. Small checks of one element (code, required, not used, date) are the
 * base, and the checks of whole segments and loops are built on them. Nothing is remembered
 * between calls; repeat counts by kind live in a Tally, which must be filled with count() before
 * raiseExceeded() reads it.
 */
#include "validators/checkers.h"

#include <vector>

#include "core/text.h"
#include "reader/codes_segment.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/envelope/trailers.h"
#include "segments/envelope/segST.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/envelope/segHL.h"
#include "segments/inquiry/segAAA.h"
#include "segments/remittance/segCAS.h"
#include "validation/shared_checks.h"
#include "validators/readers.h"

namespace velmora {

namespace {

// "PER03", "CAS05", ... for element n of a segment.
std::string elementName(std::string_view segment, int element) {
    // Pads to two digits so that the source matches the usual element names: 3 gives "PER03", 10
    // stays "CAS10".
    return std::string(segment) + fncPadLeft(std::to_string(element), 2, '0');
}
std::string perSource(int element) { return elementName("PER", element); }

}  // namespace

void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
                  std::span<const std::string_view> allowed, const CodeRule& rule) {
    // Empty and off the list exclude each other, so a value gets at most one finding here, and an
    // optional empty value passes without the list being looked at. The other overloads all end in
    // this one.
    if (value.empty()) {
        if (rule.required) c.raise(on, rule.missing, source, kRequiredFieldMissing);
    } else if (!isOneOf(value, allowed)) {
        c.raise(on, rule.invalid, source, kInvalidValue);
    }
}

void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value, CodeSet allowed,
                  const CodeRule& rule) {
    fncCheckCode(c, on, source, value, fncCodes(allowed), rule);
}

void fncCheckCode(Checks& c, Segment& on, std::string_view source, std::string_view value,
                  std::initializer_list<std::string_view> allowed, const CodeRule& rule) {
    // The span points into the array behind the initializer list, which lives only until the
    // caller's full expression ends. It may be used during the call but must not be stored.
    fncCheckCode(c, on, source, value, std::span<const std::string_view>(allowed.begin(), allowed.size()), rule);
}

std::string_view fncNameCode(Checks& c, segNM1& nm1, const std::function<bool(std::string_view)>& known) {
    const std::string_view role = nm1.roleCode();
    // NM101 stands when it agrees with the place, when the caller has rules for it, or when the
    // caller has no rules for the place either. Only an unknown code in a known place goes on to
    // be replaced.
    if (role == nm1.NM101 || known(nm1.NM101) || !known(role)) return nm1.NM101;
    // The empty list makes every non-empty NM101 invalid. With codes 85 and 87, a name with NM101
    // "ZZ" standing in the place of 85 gets "Invalid Value" and is then checked as an 85, so its
    // other elements are still covered.
    fncCheckCode(c, nm1, "NM101", nm1.NM101, std::span<const std::string_view>{});
    return role;
}

std::string_view fncNameCode(Checks& c, segNM1& nm1, std::span<const std::string_view> codes) {
    return fncNameCode(c, nm1, [&](std::string_view code) { return isOneOf(code, codes); });
}

std::string_view fncNameCode(Checks& c, segNM1& nm1, std::initializer_list<std::string_view> codes) {
    return fncNameCode(c, nm1, std::span<const std::string_view>(codes.begin(), codes.size()));
}

void fncCheckRequired(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g) {
    if (value.empty()) c.raise(on, g, source, kRequiredFieldMissing);
}

void fncCheckNotUsed(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g) {
    if (!value.empty()) c.raise(on, g, source, kFieldNotUsed);
}

void fncCheckD8(Checks& c, Segment& on, std::string_view source, std::string_view value, const DateRule& rule) {
    if (value.empty()) {
        if (rule.required) c.raise(on, rule.missing, source, kRequiredFieldMissing);
    } else if (!fncIsD8(value)) {
        c.raise(on, rule.invalid, source, rule.invalidText);
    }
}

std::string fncRepeatText(const RepeatLimit& limit, long count) {
    // The loop-total form wins over a label. With maximum 5 and count 7 it reads "Total Segment
    // Repeat Count (5) Exceeded for this Loop: Count = 7".
    if (limit.loopTotal)
        return "Total Segment Repeat Count (" + std::to_string(limit.maximum) +
               ") Exceeded for this Loop: Count = " + std::to_string(count);
    if (limit.label.empty()) return std::string(kRepeatCountExceeded);
    return std::string(kRepeatCountExceeded) + ": " + std::string(limit.label);
}

void fncCheckRepeat(Checks& c, Segment& owner, std::string_view source, long count, const RepeatLimit& limit) {
    if (count > limit.maximum) c.raise(owner, limit.grade, source, fncRepeatText(limit, count));
}

void fncCheckPERPairs(Checks& c, segPER& per, const PERRules& r, Segment* pairTarget) {
    Segment& target = pairTarget ? *pairTarget : per;
    // With no pair at all the findings go on the PER itself even when a pairTarget is given, and
    // the return keeps the loop from reporting PER03 a second time.
    if (per.fncCommNbrCount() == 0) {
        if (r.noPairRow) {
            c.raise(per, r.noPair, "PER03", kRequiredFieldMissing);
            c.raise(per, r.noPair, "PER04", kRequiredFieldMissing);
        }
        return;
    }
    // Pair k sits in elements 2k+1 and 2k+2, so k = 2 means PER05 and PER06. Pair 1 is not skipped
    // when empty, because reaching this point means that some later pair is filled.
    for (int k = 1; k <= segPER::kCommNbrPairs; ++k) {
        const std::string qualifier = per.PER_CommNbr(k, 1);
        const std::string number = per.PER_CommNbr(k, 2);
        if (k > 1 && qualifier.empty() && number.empty()) continue;  // a gap: the later pairs still count
        const auto& accepted = k == 1 ? r.firstQualifiers : r.laterQualifiers;
        if (qualifier.empty())
            c.raise(target, r.qualifierMissing, perSource(2 * k + 1), kRequiredFieldMissing);
        else if (!isOneOf(qualifier, accepted))
            c.raise(target, r.qualifierInvalid, perSource(2 * k + 1), kInvalidValue);
        if (number.empty()) {
            // With numberOnlyBesideQualifier set, a pair 1 that is wholly empty gives only the
            // qualifier finding; otherwise it gives one for the qualifier and one for the number.
            if (!r.numberOnlyBesideQualifier || !qualifier.empty())
                c.raise(target, r.numberMissing, perSource(2 * k + 2), kRequiredFieldMissing);
        } else if (r.phoneDigits && qualifier == "TE" && !fncIsNumeric(number)) {
            c.raise(target, {0, 2, 3}, perSource(2 * k + 2), kPhoneNumbersOnly);
        }
    }
}

void fncCheckNineCharID(Checks& c, Segment& on, std::string_view nm108, std::string_view nm109,
                        std::span<const std::string_view> qualifiers, std::string_view ending, Grade g) {
    // An empty NM109 or a qualifier off the list is passed over in silence, so a caller that needs
    // either of them must check for it separately.
    if (nm109.empty() || !isOneOf(nm108, qualifiers) || fncIsNineCharID(nm109)) return;
    c.raise(on, g, "NM109", fncIDCodeQualifierDesc(nm108) + std::string(ending));
}

void fncCheckAAA(Checks& c, segAAA& aaa, const AAARules& r) {
    fncCheckCode(c, aaa, "AAA01", aaa.AAA01, r.aaa01, r.rule);
    // A copy of the common rule, so that AAA03 can be made optional while its grades stay the same
    // as those of AAA01 and AAA04.
    CodeRule aaa03 = r.rule;
    aaa03.required = r.aaa03Required;
    fncCheckCode(c, aaa, "AAA03", aaa.AAA03, r.aaa03, aaa03);
    fncCheckCode(c, aaa, "AAA04", aaa.AAA04, r.aaa04, r.rule);
}

bool fncDateFits(std::string_view format, std::string_view value) {
    if (format == "D8") return fncIsD8(value);
    if (format == "RD8") return fncIsRD8(value);
    // An unlisted format is left to the DTP02 check, so a wrong DTP02 does not also produce a date
    // finding.
    return true;
}

void fncCheckDTP(Checks& c, segDTP& dtp, const DTPRules& r) { fncCheckDTP(c, dtp, dtp, r); }

void fncCheckDTP(Checks& c, Segment& on, segDTP& dtp, const DTPRules& r) {
    // Kept as a lambda so that the same rows can run before or after the DTP02 check, as
    // datesFirst asks.
    auto dates = [&] {
        if (dtp.DTP03.empty()) {
            if (r.dateRequired) c.raise(on, r.dateMissing, "DTP03", kRequiredFieldMissing);
        } else if (!fncDateFits(dtp.DTP02, dtp.DTP03)) {
            // Only "D8" and "RD8" can fail fncDateFits, so badD8 is used for "D8" alone. A range
            // such as 20240101-20240131 beside "D8" gets badD8, not badRD8.
            const DateFinding& f = dtp.DTP02 == "RD8" ? r.badRD8 : r.badD8;
            c.raise(on, f.grade, f.source, f.text);
        }
    };
    if (r.datesFirst) dates();
    fncCheckCode(c, on, "DTP02", dtp.DTP02, r.formats, r.format);
    if (!r.datesFirst) dates();
}

void fncCheckDMGDate(Checks& c, Segment& on, const segDMG& dmg, const DMGRules& r) {
    const bool d8 = dmg.DMG01 == "D8";
    auto badDate = [&] {
        if (!dmg.DMG02.empty() && !fncIsD8(dmg.DMG02)) c.raise(on, r.badDate, "DMG02", r.badDateText);
    };
    // Here DMG02 is tested as a date whatever DMG01 holds, while the optional form below tests it
    // only beside "D8". For an empty DMG01 with DMG02 "19800231", this branch raises the missing
    // DMG01 and the bad date, the optional form only the missing DMG01.
    if (r.required) {
        fncCheckCode(c, on, "DMG01", dmg.DMG01, kD8, {true, {0, 2, 1}, r.formatInvalid});
        if (dmg.DMG02.empty()) c.raise(on, {0, 2, 1}, "DMG02", kRequiredFieldMissing);
        badDate();
        return;
    }
    if (d8) {
        if (dmg.DMG02.empty()) c.raise(on, {0, 2, 1}, "DMG02", kRequiredFieldMissing);
        badDate();
    }
    if (dmg.DMG01.empty() && !dmg.DMG02.empty()) c.raise(on, {0, 2, 1}, "DMG01", kRequiredFieldMissing);
    if (!dmg.DMG01.empty() && !d8) c.raise(on, r.formatInvalid, "DMG01", kInvalidValue);
}

// counts_ points either at the array inside this object or at its vector, which is why a Tally
// cannot be copied: the copy's pointer would still lead to the first object's counts. The table is
// held as a span and must outlive the Tally.
Tally::Tally(std::span<const RefKind> kinds) : kinds_(kinds), counts_(few_.data()) {
    if (kinds.size() > few_.size()) {
        many_.assign(kinds.size(), 0);
        counts_ = many_.data();
    }
}

bool Tally::count(std::string_view code) {
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (isOneOf(code, kinds_[i].codes)) {
            ++counts_[i];
            return true;
        }
    return false;
}

void Tally::raiseExceeded(Checks& c, Segment& on, Grade g, std::string_view source, size_t from, size_t to) const {
    // The second bound cuts `to` down to the table's size, so the default SIZE_MAX means up to the
    // last kind.
    for (size_t i = from; i < to && i < kinds_.size(); ++i)
        fncCheckRepeat(c, on, source, counts_[i], {kinds_[i].maximum, kinds_[i].name, g});
}

void fncCheckREFs(Checks& c, Segment& owner, const colREF& refs, const RefRules& r) {
    const long count = refs.Count();
    if (r.total.maximum > 0) fncCheckRepeat(c, owner, "REF", count, r.total);
    Tally tally(r.kinds);
    for (long i = 1; i <= count; ++i) {
        segREF& ref = refs.Item(i);
        // Counted before REF01 is judged, since the answer also tells whether the code is on the
        // table. Where other codes are allowed, an unlisted one passes and counts only toward the
        // total.
        const bool counted = tally.count(ref.REF01);
        if (ref.REF01.empty()) {
            if (r.ref01.required) c.raise(ref, r.ref01.missing, "REF01", kRequiredFieldMissing);
        } else if (!counted && !r.othersAllowed) {
            c.raise(ref, r.ref01.invalid, "REF01", kInvalidValue);
        }
        if (r.ref02Required && ref.REF02.empty()) c.raise(ref, r.ref02Missing, "REF02", kRequiredFieldMissing);
    }
    // Must follow the loop, because the counts are complete only once every REF has been seen.
    tally.raiseExceeded(c, owner, r.kindGrade, "REF");
}

void fncCheckHL(Checks& c, segHL& hl, const HLRules& r) {
    // a level without its HL has its one finding from the parse
    if (hl.startMissing()) return;
    auto required = [&](std::string_view source, const std::string& value) {
        if (value.empty()) c.raise(hl, r.required, source, kRequiredFieldMissing);
    };
    // An empty HL03 gives only the missing finding, a filled but different one only the wrong-HL03
    // text.
    auto hl03 = [&] {
        required("HL03", hl.HL03);
        if (!hl.HL03.empty() && hl.HL03 != r.levelCode) c.raise(hl, r.wrongHL03, "HL03", r.wrongHL03Text);
    };
    // Settled before anything is raised, so it holds in either order of the rows. With levelCode
    // "22" and HL03 "20", a default rule set reports HL03 and leaves HL02 and HL04 alone, as their
    // rules are those of a level of another kind.
    const bool rows = hl.HL03 == r.levelCode || !r.onlyWithRightHL03;
    if (r.hl01) required("HL01", hl.HL01);
    if (r.hl03First) hl03();
    if (rows) {
        if (!r.topLevel) required("HL02", hl.HL02);
        else if (!hl.HL02.empty()) c.raise(hl, {0, 2, 2}, "HL02", kFieldNotUsed);
    }
    if (!r.hl03First) hl03();
    if (!rows) return;
    // Tests the claim of HL04 against the levels actually parsed below this one. The code list is
    // checked afterwards on its own, so an HL04 of "1" that the list does not accept can give both
    // findings.
    if (r.childNeeded && hl.HL04 == "1" && hl.HierarchicalLevels.Count() == 0)
        c.raise(hl, r.required, "HL04", kChildLevelsNotFound);
    fncCheckCode(c, hl, "HL04", hl.HL04, r.hl04Codes, {true, r.required, r.hl04Invalid});
}

void fncCheckStreet(Checks& c, segN3& n3, Grade required) { fncCheckRequired(c, n3, "N301", n3.N301, required); }

void fncCheckCityStateZip(Checks& c, segN4& n4, bool locationUsed, Grade required) {
    fncCheckRequired(c, n4, "N401", n4.N401, required);
    fncCheckRequired(c, n4, "N402", n4.N402, required);
    fncCheckRequired(c, n4, "N403", n4.N403, required);
    // The three required elements have been checked by now; the flag spares only N405 and N406.
    if (locationUsed) return;
    fncCheckNotUsed(c, n4, "N405", n4.N405);
    fncCheckNotUsed(c, n4, "N406", n4.N406);
}

void fncCheckCAS(Checks& c, segCAS& cas, const CASRules& r) {
    fncCheckCode(c, cas, "CAS01", cas.CAS01, r.groups, r.group);
    // The return below matters: with no triplet the loop would not run, and the CAS would
    // otherwise pass without a word about its missing adjustment.
    const int count = cas.fncAdjustmentCount();
    if (count == 0) {
        c.raise(cas, r.missing, "CAS02", kRequiredFieldMissing);
        c.raise(cas, r.missing, "CAS03", kRequiredFieldMissing);
        return;
    }
    for (int j = 1; j <= count; ++j) {
        const std::string reason = cas.fncGET_AdjReasonByIdx(j), amount = cas.fncGET_AdjAmountByIdx(j),
                          quantity = cas.fncGET_AdjQuantityByIdx(j);
        // Triplet j fills elements 3j-1, 3j and 3j+1, so j = 2 gives CAS05 (reason), CAS06
        // (amount) and CAS07 (quantity). The names serve both as sources and inside the texts.
        const std::string R = elementName("CAS", 3 * j - 1), A = elementName("CAS", 3 * j),
                          Q = elementName("CAS", 3 * j + 1);
        if (reason.empty()) {
            if (!amount.empty() || !quantity.empty())
                c.raise(cas, r.missing, R,
                        "Required Field Missing: " + R + " is required if " + A + " or " + Q + " is present");
            // A triplet without a reason ends here, whether it raised or is an empty gap, since
            // the remaining rows need a reason to test. Later triplets are still checked.
            continue;
        }
        if (fncClaimAdjReasonCodeDesc(reason).find("???") != std::string::npos)
            c.raise(cas, r.invalidReason, R, kInvalidValue);
        // Independent of the row above: an unknown reason in triplet 2 with neither amount nor
        // quantity gives two findings, one on CAS05 and one on "CAS06/CAS07".
        if (amount.empty() && quantity.empty())
            c.raise(cas, r.missing, A + "/" + Q, "Required Field Missing: At least one is required if " + R + " is present");
    }
}

void fncCheckCASs(Checks& c, Segment& owner, colCAS& adjustments, const RepeatLimit& limit, const CASRules& r) {
    fncCheckRepeat(c, owner, "CAS", adjustments.Count(), limit);
    for (segCAS& cas : adjustments) fncCheckCAS(c, cas, r);
}

void fncCheckProcedureCode(Checks& c, Segment& on, std::string_view source, std::string_view qualifier,
                           std::string_view code) {
    auto finding = fncProcedureCodeLengthError(qualifier, code);
    if (!finding) return;
    // The shared length check builds the finding; only its source is replaced, so that it names
    // the element the caller took the code from. The finding is then moved away and must not be
    // used after the raise.
    finding->ErrSource = std::string(source);
    c.raise(on, std::move(finding));
}

void fncCheckTrailer(Checks& c, segST& st) {
    // A null pointer means the set has no SE, and the else branch then reports on the ST because
    // there is no trailer to hold the finding.
    if (segSE* seHeld = st.SegmentSE.heldPresent()) {
        segSE& se = *seHeld;
        const long count = st.segmentCount();
        // The text carries the number counted, not the one sent: SE01 "10" in a set of 12 segments
        // ends in "Count=12". The control numbers are compared regardless of this result.
        if (!fncCountEquals(se.SE01, count))
            c.raise(se, {0, 1, 0}, "SE01", std::string(kIncorrectSegmentCount) + std::to_string(count));
        if (se.SE02 != st.ST02) c.raiseOnBoth(st, se, {0, 1, 0}, "SE02", kControlNumbersDontMatch);
    } else {
        c.raise(st, {1, -1, 0}, st.LoopID, kErrorInTranSet);
    }
}

}  // namespace velmora
