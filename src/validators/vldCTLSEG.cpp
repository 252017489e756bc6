/*
 * Checks the envelope of a parsed interchange against fixed code lists, trailer counts and control
 * numbers, filing what it finds through a Checks object tied to the segment at hand. A full run
 * judges the interchange header and trailer first, then each group in file order, and a failed
 * check does not stop the ones after it. The interchange has to be handed in before the run, or
 * the validator's own empty one is checked. Set control numbers are checked either here, group by
 * group, or one set at a time by a driver while the file is being read; a flag keeps the two from
 * both happening.
 */
#include "validators/vldCTLSEG.h"

#include <unordered_set>
#include <utility>

#include "reader/segment_reader.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kAuthorizationQualifiers[] = {"00", "03"};   // ISA01
constexpr sv kSecurityQualifiers[] = {"00", "01"};        // ISA03
constexpr sv kInterchangeIDQualifiers[] = {"01", "14", "20", "27", "28", "29", "30", "33", "ZZ"};  // ISA05, ISA07
// The separator is judged together with the file's version: "U" in a 00401 file forms "U=00401"
// and passes, while "U" in a 00501 file forms "U=00501", which is not listed.
constexpr sv kSeparatorVersions[] = {"U=00401", ":=00501", "^=00501"};  // ISA11 "=" version of the file
constexpr sv kControlVersions[] = {"00401", "00501"};  // ISA12
constexpr sv kAckRequested[] = {"0", "1"};             // ISA14
constexpr sv kUsage[] = {"P", "T"};                    // ISA15
constexpr sv kAckCodes[] = {"A", "E", "R"};            // TA104
constexpr sv kAgency[] = {"X"};                        // GS07

// These lists are matched whole, so "004010X092" without its "A1" is refused.
constexpr sv kEligibility[] = {"004010X092A1", "005010X279"};
constexpr sv kServicesReview[] = {"004010X093A1", "005010X212"};
constexpr sv kClaimStatus[] = {"004010X094A1", "005010X217"};
constexpr sv kRemittance[] = {"004010X061A1", "005010X218"};
constexpr sv kEnrollment[] = {"004010X095A1", "005010X220"};
constexpr sv kPremium[] = {"004010X091A1", "005010X221"};
constexpr sv kClaims[] = {"004010X096A1", "004010X097A1", "004010X098A1", "005010X222", "005010X223", "005010X224"};
constexpr sv kAcknowledgment[] = {"004010", "005010"};

constexpr GroupVersions kGroupVersions[] = {
    {"HS", kEligibility}, {"HB", kEligibility}, {"HR", kServicesReview}, {"HN", kServicesReview},
    {"HI", kClaimStatus}, {"RA", kRemittance},  {"BE", kEnrollment},     {"HP", kPremium},
    {"HC", kClaims},      {"FA", kAcknowledgment},
};

// The blank tests compare with the full padded width, so ISA02, ISA04, ISA06 and ISA08 must arrive
// here with their padding still on.
const std::string kTenBlanks(10, ' ');
const std::string kFifteenBlanks(15, ' ');

// TA105: "000" to "031".
bool isNoteCode(sv code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    // The digit test above has to come first, since this arithmetic means nothing for other
    // characters. "031" gives 0 + 30 + 1 = 31 and passes; "032" gives 32 and fails.
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0') <= 31;
}

// A control number not met before is kept and answers true; one met before
// answers false. Hashed, so interchanges of many sets stay quick.
bool firstSeen(std::unordered_set<std::string>& seen, const std::string& value) {
    // An empty value is kept like any other, so a second empty control number counts as a repeat.
    return seen.insert(value).second;
}

constexpr Grade kInvalid{0, 0, 0};         // "Invalid Value"
constexpr Grade kRequired{0, 2, 0};        // "Required Field Missing"
constexpr Grade kMismatch{0, 1, 0};        // counts, control numbers, trading partners
constexpr Grade kDuplicate{0, 3, 0};       // duplicate control numbers

}  // namespace

std::span<const GroupVersions> groupVersionTable() { return kGroupVersions; }

// The empty interchange lets InterchangeControl() return a reference even before the caller has
// given one.
vldCTLSEG::vldCTLSEG() : empty_(std::make_unique<segISA>()) {}
vldCTLSEG::~vldCTLSEG() = default;

bool vldCTLSEG::fncValidate() {
    Answers answers;
    answers += fncValidateISA();
    segISA& isa = InterchangeControl();
    const long groups = isa.FunctionalGroups.Count();
    for (long i = 1; i <= groups; ++i) answers += fncValidateGS(isa.FunctionalGroups.Item(i));
    return answers.ok();
}

// Each qualifier and the element it governs form one else-if chain, so a pair gets at most one
// finding: a bad qualifier hides the blank test, and the sender lookup runs only for a valid
// qualifier with an ID that is not blank.
bool vldCTLSEG::fncValidateISA() {
    segISA& isa = InterchangeControl();
    Checks c(*this, isa);

    // authorization and security information
    if (!isOneOf(isa.ISA01, kAuthorizationQualifiers)) c.raise(kInvalid, "ISA01", kInvalidValue);
    else if (isa.ISA01 == "03" && isa.ISA02 == kTenBlanks) c.raise(kRequired, "ISA02", kRequiredFieldMissing);
    if (!isOneOf(isa.ISA03, kSecurityQualifiers)) c.raise(kInvalid, "ISA03", kInvalidValue);
    else if (isa.ISA03 == "01" && isa.ISA04 == kTenBlanks) c.raise(kRequired, "ISA04", kRequiredFieldMissing);

    // sender and receiver
    if (!isOneOf(isa.ISA05, kInterchangeIDQualifiers)) c.raise(kInvalid, "ISA05", kInvalidValue);
    else if (isa.ISA06 == kFifteenBlanks) c.raise(kRequired, "ISA06", kRequiredFieldMissing);
    else if (DatabaseAccessible() && !fncInterchangeIDExists(isa.ISA05, isa.ISA06))
        c.raise(kMismatch, "ISA05/ISA06",
                std::string(kTradingPartnerInterchange) + isa.ISA05 + "  ID: " + isa.ISA06);
    if (!isOneOf(isa.ISA07, kInterchangeIDQualifiers)) c.raise(kInvalid, "ISA07", kInvalidValue);
    else if (isa.ISA08 == kFifteenBlanks) c.raise(kRequired, "ISA08", kRequiredFieldMissing);

    // separator, version, acknowledgment, usage
    if (!isOneOf(isa.ISA11 + "=" + X12Version, kSeparatorVersions)) c.raise(kInvalid, "ISA11", kInvalidValue);
    if (!isOneOf(isa.ISA12, kControlVersions)) c.raise(kInvalid, "ISA12", kInvalidValue);
    if (!isOneOf(isa.ISA14, kAckRequested)) c.raise(kInvalid, "ISA14", kInvalidValue);
    if (!isOneOf(isa.ISA15, kUsage)) c.raise(kInvalid, "ISA15", kInvalidValue);

    // an interchange acknowledgment, when the file has one
    if (segTA1* ta1 = isa.SegmentTA1.latest(); ta1 && ta1->present()) {
        if (!isOneOf(ta1->TA104, kAckCodes)) c.raise(*ta1, {0, 0, 2}, "TA104", kInvalidValue);
        if (!isNoteCode(ta1->TA105)) c.raise(*ta1, {0, 0, 2}, "TA105", kInvalidValue);
    }

    // the trailer
    const long groups = isa.FunctionalGroups.Count();
    // Both tests are needed: the pointer may be null, and a segment object may exist without
    // having been read from the file.
    if (segIEA* found = isa.SegmentIEA.latest(); found && found->present()) {
        segIEA& iea = *found;
        if (!fncCountEquals(iea.IEA01, groups))
            c.raise(iea, kMismatch, "IEA01", std::string(kIncorrectGroupCount) + std::to_string(groups));
        if (iea.IEA02 != isa.ISA13) c.raiseOnBoth(isa, iea, kMismatch, "IEA02", kControlNumbersDontMatch);
    } else {
        c.raise({1, 1, 0}, isa.LoopID, kTrailerNotFound);
        c.raise({1, -1, 0}, isa.LoopID, kErrorInInterchange);
    }

    // group control numbers are unique in the interchange
    std::unordered_set<std::string> seen;
    // Only the later group of a pair is marked: with GS06 values 1, 2, 1 the third group gets the
    // finding and the first gets none.
    for (long i = 1; i <= groups; ++i) {
        segGS& gs = isa.FunctionalGroups.Item(i);
        if (!firstSeen(seen, gs.GS06)) c.raise(gs, kDuplicate, "GS06", kDuplicateGroupControl);
    }
    return c.ok();
}

bool vldCTLSEG::fncValidateGS(segGS& gs) {
    Checks c(*this, gs);

    // functional identifier and the convention it admits
    const GroupVersions* versions = nullptr;
    for (const auto& g : kGroupVersions)
        if (g.gs01 == gs.GS01) { versions = &g; break; }
    // GS08 can be judged only against the list of a known GS01. With an unknown or empty GS01 the
    // finding goes on GS01 and GS08 is left alone.
    if (versions) {
        if (!isOneOf(gs.GS08, versions->gs08))
            c.raise(gs.GS08.empty() ? kRequired : kInvalid, "GS08",
                    gs.GS08.empty() ? kRequiredFieldMissing : kInvalidValue);
    } else {
        c.raise(gs.GS01.empty() ? kRequired : kInvalid, "GS01", gs.GS01.empty() ? kRequiredFieldMissing : kInvalidValue);
    }

    // the application sender
    segISA& isa = InterchangeControl();
    // The sender is reported only when both lookups fail. The second, by GS02 alone, runs only if
    // the first, which also uses the interchange sender, answers 0.
    if (gs.GS02.empty()) c.raise(kRequired, "GS02", kRequiredFieldMissing);
    else if (DatabaseAccessible() && fncTradingPartnerAppIDExists(isa.ISA05, isa.ISA06, gs.GS02) == 0 &&
             !fncAppIDExists(gs.GS02))
        c.raise(kMismatch, "GS02", std::string(kTradingPartnerApp) + gs.GS02);

    c.here().required("GS03", gs.GS03, severity::Critical);
    c.here().required("GS04", gs.GS04, severity::Critical);
    c.here().required("GS05", gs.GS05, severity::Critical);
    c.here().required("GS06", gs.GS06, severity::Critical);
    c.here().oneOf("GS07", gs.GS07, kAgency, severity::Critical);

    // The trailer. A group without one shows its trailer's findings on the
    // GS, since there is no GE to show them under.
    const segGE& ge = std::as_const(gs.SegmentGE).get();
    segGE* geRead = gs.SegmentGE.latest();
    // The casts give both branches the common type Segment&, which the conditional operator needs
    // to yield one reference to either segment.
    Segment& trailer = geRead && geRead->present() ? static_cast<Segment&>(*geRead) : static_cast<Segment&>(gs);
    const long sets = gs.TransactionSets.Count();
    if (ge.GE01.empty())
        c.raise(trailer, kRequired, "GE01", kRequiredFieldMissing);
    else if (!fncCountEquals(ge.GE01, sets))
        c.raise(trailer, kRequired, "GE01",
                "Invalid Value: Tran Set Count (" + ge.GE01 + ") is not equal to actual number of Tran Sets (" +
                    std::to_string(sets) + ")");
    c.on(trailer).required("GE02", ge.GE02, severity::Critical);

    // transaction-set control numbers are unique in the group
    Answers answers;
    answers += c.ok();
    // Skipped when the sets were already checked during reading; running it again would file each
    // duplicate twice.
    if (!setsRead_) {
        // The numbers start afresh for each group, so the same ST02 in two different groups is no
        // duplicate.
        std::unordered_set<std::string> seen;
        for (long i = 1; i <= sets; ++i) answers += fncValidateSetRead(gs.TransactionSets.Item(i), seen);
    }
    return answers.ok();
}

// Asking also records the number in seen, so call this once per set and in file order; a second
// call for the same set would report it as a duplicate of itself.
bool vldCTLSEG::fncValidateSetRead(segST& st, std::unordered_set<std::string>& seen) {
    return fncValidateSetRead(st, firstSeen(seen, st.ST02));
}

// Uses neither the interchange nor any numbers kept from earlier sets, so a validator created for
// a single set, with no interchange given, can run it.
bool vldCTLSEG::fncValidateSetRead(segST& st, bool firstOfItsNumber) {
    Checks c(*this, st);
    if (!firstOfItsNumber) c.raise(kDuplicate, "ST02", kDuplicateTranSetControl);
    return c.ok();
}

}  // namespace velmora
