/*
 * Raises the findings on traces, repeated dates and paperwork of one level, and answers questions
 * about date periods and HI composites for its callers. A caller passes the dates of a level to
 * DateKinds::count and calls raiseRepeats after the last one. The counts are never reset, so a new
 * level needs a new DateKinds.
 */
#include "validators/278/checks278.h"

#include "segments/common/segPWK.h"
#include "segments/envelope/segHL.h"
#include "segments/inquiry/segTRN.h"
#include "validators/checkers.h"
#include "validators/readers.h"

namespace velmora {

bool DateKinds::count(std::string_view dtp01) {
    // The second bound keeps a list of kinds longer than the fixed array of counts from reaching
    // past its end.
    for (size_t i = 0; i < kinds_.size() && i < counts_.size(); ++i) {
        if (kinds_[i].code == dtp01) {
            ++counts_[i];
            return true;
        }
    }
    return false;
}

void DateKinds::raiseRepeats(Checks& c, segHL& hl) const {
    for (size_t i = 0; i < kinds_.size() && i < counts_.size(); ++i)
        fncCheckRepeat(c, hl, "DTP", counts_[i], {1, kinds_[i].label});
}

void fncCheckTraces(Checks& c, segHL& hl) {
    fncCheckRepeat(c, hl, "TRN", hl.Traces.Count(), {2, "Patient Event Tracking Number"});
    for (segTRN& trn : hl.Traces) {
        fncCheckCode(c, trn, "TRN01", trn.TRN01, {"1"}, {true, {0, 2, 1}, {0, 2, 1}});
        fncCheckRequired(c, trn, "TRN02", trn.TRN02);
        fncCheckRequired(c, trn, "TRN03", trn.TRN03);
    }
}

bool fncIsDatePeriod(std::string_view text) {
    const RD8Halves halves = fncRD8Halves(text);
    return fncIsD8(halves.from) && fncIsD8(halves.to);
}

long fncLastHIComposite(const segHI& hi) {
    long last = 0;
    // With composites 1 and 3 filled the answer is 3: a gap does not end the search.
    for (long n = 1; n <= 12; ++n)
        if (hi.fncCompFieldCount(n) > 0) last = n;
    return last;
}

void fncCheckPaperwork(Checks& c, segHL& hl, std::string_view label, bool pwk05Coded) {
    constexpr CodeRule kCode{true, {0, 2, 1}, {0, 2, 1}};
    fncCheckRepeat(c, hl, "PWK", hl.Paperworks.Count(), {10, label});
    for (segPWK& pwk : hl.Paperworks) {
        fncCheckCode(c, pwk, "PWK01", pwk.PWK01, CodeSet::PWK01, kCode);
        fncCheckCode(c, pwk, "PWK02", pwk.PWK02, {"AA", "BM", "EL", "EM", "FX", "VO"}, kCode);
        // AA and VO alone excuse PWK05, so an empty or unlisted PWK02 asks for it too.
        if (pwk.PWK02 != "VO" && pwk.PWK02 != "AA") fncCheckRequired(c, pwk, "PWK05", pwk.PWK05);
        if (pwk05Coded && !pwk.PWK05.empty() && pwk.PWK05 != "AC") c.raise(pwk, {0, 2, 1}, "PWK05", kInvalidValue);
        if (isOneOf(pwk.PWK02, {"BM", "EL", "EM", "FX"})) fncCheckRequired(c, pwk, "PWK06", pwk.PWK06);
    }
}

}  // namespace velmora
