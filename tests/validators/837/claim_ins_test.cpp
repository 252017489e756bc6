// The institutional claim: each change of one segment of the clean claim
// gives exactly the claim's findings, in the order they are raised. The
// findings of the claim's sub-loops (home health plans, providers, other
// subscribers, service lines) are their own checks' and are left out here;
// the repeat counts of the providers are the claim's.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/envelope/segGS.h"
#include "segments/envelope/segST.h"
#include "support/validated_set.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837INS.h"
#include "support/road_rows.h"

namespace velmora {
namespace {

using namespace test;

// Checks the findings that vld837INS raises on the segments an institutional claim holds itself.
// Most tests hand runClaimCases a table of cases: a piece of the base text, its replacement and
// the findings expected in order. It applies the replacement, corrects the counts and calls
// runClaim, which parses the text, validates each transaction set and sorts the findings by the
// segment that holds them. Findings of the claim are compared in full, those of sub-loops are
// counted, and those outside the claims must be none. Constants used as search text have to match
// the clean claim character for character.
const std::string kCLM = "CLM*PCN001*500***13:A:1*Y*A*Y*Y*********Y";
// Expected findings name their segment by the start of its text, while runClaim records the whole
// text; trimmedTo stands between the two. The short prefix stays right whatever clmWith changes
// further along the CLM.
const char* const kClaim = "CLM*";
// The two charges, 200 and 300, add up to the 500 in CLM02, so the clean claim balances. The last
// terminator is included, so replacing this text by nothing removes the lines without a trace.
const std::string kLines =
    "LX*1~\nSV2*0300*HC:81000*200*UN*1~\nDTP*472*D8*20070301~\nLX*2~\nSV2*0450*HC:99283*300*UN*1~\nDTP*472*D8*"
    "20070301~\n";
// Holds no segment terminator, like the other one-segment constants here: the terminator already
// in the text closes whatever replaces it, and a replacement of several segments writes "~\n"
// between them.
const std::string kStatement = "DTP*434*RD8*20070301-20070301";
const std::string kPWK = "PWK*OZ*BM***AC*DMN0012";
const std::string kRefG1 = "REF*G1*PA12345";
const std::string kNote = "NTE*UPI*PATIENT ARRIVED BY AMBULANCE";
// Cases also use this text as the spot before which other segments are inserted, since it is the
// claim's first HI.
const std::string kFirstHI = "HI*BK:4019*BJ:7865";
const std::string kOtherHI = "HI*BF:25000*BF:2724";
// Ends at HCP03, so the number of stars appended picks the element that follows: six stars reach
// HCP09, eight reach HCP11, ten reach HCP13.
const std::string kHCP = "HCP*03*450*50";
// Not used as search text on the clean claim; the tests that need a CR6 put it in. It ends at
// CR608, so one star appended starts CR609 and seven start CR615.
const std::string kCR6 = "CR6*4*20070301*RD8*20070301-20070430*20070301*N*Y*I";
// Two segments taken as a unit, so that a doubled physician brings the PRV along with the NM1.
const std::string kAttending = "NM1*71*1*WELBY*MARCUS****24*123456789~\nPRV*AT*ZZ*207R00000X";
const char* const kCodeLength = "Code length not valid for CPT and/or HCPCS code.";

// The clean claim with element n of the CLM set to value (components as written).
std::string clmWith(std::initializer_list<std::pair<size_t, std::string>> changes) {
    // parts[0] is the tag CLM itself, which makes parts[n] element n with no offset.
    std::vector<std::string> parts;
    size_t start = 0;
    // Cuts at each star and keeps empty pieces, as the run of stars between CLM09 and CLM18 stands
    // for elements 10 to 17 that must keep their places.
    for (size_t star; (star = kCLM.find('*', start)) != std::string::npos; start = star + 1)
        parts.push_back(kCLM.substr(start, star - start));
    // The piece after the last star has no star behind it, so the loop leaves it out and it is
    // added here.
    parts.push_back(kCLM.substr(start));
    for (const auto& [n, value] : changes) {
        // The clean CLM ends at element 18. Setting element 20 grows the list to 21 parts, CLM19
        // coming in empty, and the text then ends in "*Y**11" for a value of 11.
        if (parts.size() <= n) parts.resize(n + 1);
        parts[n] = value;
    }
    std::string out = parts[0];
    // Empty elements at the end are written too: with CLM18 cleared the text ends in a star, and
    // nothing is trimmed.
    for (size_t i = 1; i < parts.size(); ++i) out += "*" + parts[i];
    return out;
}

// Every segment below seg, seg included.
void collectBelow(Segment& seg, std::set<const Segment*>& out) {
    std::vector<Segment*> all;
    collectSegments(seg, all);
    // A set makes the later membership tests simple and takes a segment that is collected twice as
    // one.
    out.insert(all.begin(), all.end());
}

// What runClaim returns: the claim's findings in full and just the number of the others, enough
// for a test to tell whether something unexpected was raised elsewhere.
struct ClaimRun {
    std::vector<Finding> claim;  // the findings of the claim's own checks
    long subLoopFindings = 0;    // those of its sub-loops, left out
    long outsideFindings = 0;    // those above the claims, left out
    // True when fncValidate returned true for each set of the text; one false is enough to clear
    // it.
    bool answer = false;
};

// Validates every set of text as an institutional claim set and keeps the
// findings on the claims and their own segments.
ClaimRun runClaim(const std::string& text) {
    // r holds the parsed tree, and the Segment pointers collected below point into it, so it has
    // to stay in scope until the findings have been built.
    ValidatedSet r = parseUnvalidated(text);
    ClaimRun run;
    // Starts as true because the sets can only clear it.
    run.answer = true;
    for (segGS& group : r.isa->FunctionalGroups)
        for (segST& st : group.TransactionSets) {
            // Keeps the errors in the order in which they are raised. The order the tests compare
            // comes from this list, not from the order of the segments in the text.
            std::vector<std::shared_ptr<clsHIPAAError>> events;
            vld837INS v;
            v.TransactionSet(st);
            // The handler has to be in place before fncValidate runs, or the findings raised would
            // not reach events. It captures events by reference, which holds because both live in
            // the same pass of the loop.
            v.onERROR = [&events](const std::shared_ptr<clsHIPAAError>& e) { events.push_back(e); };
            if (!v.fncValidate()) run.answer = false;
            std::vector<Segment*> segments;
            // Walked after the validation, when the error lists of the segments are filled; the
            // search for each finding's holder below relies on that.
            collectSegments(st, segments);
            // The sub-loops hang below the CLM, so their segments are in both sets. Being in
            // claims is therefore not enough for a finding to be kept; subLoops has to be asked as
            // well.
            std::set<const Segment*> claims, subLoops;
            for (Segment* s : segments) {
                // The cast gives null for a segment of another type, which is then passed over.
                // Several claims in one set add to the same two sets, so their findings end up in
                // one list.
                auto* clm = dynamic_cast<segCLM*>(s);
                if (!clm) continue;
                collectBelow(*clm, claims);
                // These four collections are what counts as a sub-loop here. A collection of
                // segCLM that is not listed would have its findings compared as the claim's own.
                for (segCR7& plan : clm->HomeHCPlanInfoObjects) collectBelow(plan, subLoops);
                for (segNM1& nm1 : clm->IndividualOrgEntities) collectBelow(nm1, subLoops);
                for (segSBR_LOOP& other : clm->SubscriberInfoObjects) collectBelow(other, subLoops);
                for (segLX_837& line : clm->ServiceLineNbrs) collectBelow(line, subLoops);
            }
            for (const auto& e : events) {
                // The segment is found by identity: the shared pointer raised by the event is
                // looked for in the error lists of the segments. Two findings of equal text on
                // different segments are thus kept apart. The lists are counted from 1, and once
                // holder is set the inner condition fails, so the first match stands.
                const Segment* holder = nullptr;
                for (Segment* s : segments)
                    for (long i = 1; i <= s->HIPAAErrors.Count() && !holder; ++i)
                        if (s->HIPAAErrors.pointerAt(i) == e) holder = s;
                // Counted and not compared, yet the number matters: runClaimCases asks for a true
                // answer only where it is zero.
                if (holder && subLoops.count(holder)) {
                    ++run.subLoopFindings;
                    continue;
                }
                // A finding that no segment of the set holds is counted here too, so it makes
                // runClaimCases fail instead of vanishing.
                if (!holder || !claims.count(holder)) {
                    ++run.outsideFindings;
                    continue;
                }
                // The fields follow the order of the expected tables: description, source, segment
                // text, level, type, severity. A row such as {kReq, "CLM06", kClaim, 0, 2, 2} thus
                // means level 0, type 2, severity 2.
                run.claim.push_back({e->ErrDescription, e->ErrSource, holder ? std::string(holder->ownText()) : "?", e->ErrLevel,
                                     e->ErrType, e->ErrSeverity});
            }
        }
    return run;
}

// Takes the base text as a parameter because some tables start from a claim already altered, such
// as one without service lines or one with a CR6. Each case works on a fresh copy of that base, so
// cases do not influence each other and may stand in any order.
void runClaimCases(const std::string& clean, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A replacement may add or drop segments. Without recounted() the SE count would no longer
        // match, and that finding would lie outside the claim and fail the check on
        // outsideFindings.
        const ClaimRun r = runClaim(recounted(mutated(clean, k.from, k.to)));
        EXPECT_EQ(trimmedTo(r.claim, k.expected), k.expected);
        EXPECT_EQ(r.outsideFindings, 0);
        // The answer covers the whole set, sub-loops included. With claim findings expected it
        // must be false. With none expected it is checked only if the sub-loops are quiet too: the
        // case of a service date past 32 bits changes a service line, whose own findings could
        // make the answer false without any fault of the claim.
        if (!k.expected.empty()) EXPECT_FALSE(r.answer);
        else if (r.subLoopFindings == 0) EXPECT_TRUE(r.answer);
    }
}

const std::string& clean() { return cleanInstitutional(); }

// Builds the finding for too many segments of one kind. It is expected on the CLM and not on the
// surplus segment, at level 1, type 2, severity 1; the name tells which of several kinds sharing a
// tag is meant, as with "Statement Date" among the DTP segments.
Finding repeat(const std::string& name, const std::string& source) {
    return {std::string(kRepeatExceeded) + ": " + name, source, kClaim, 1, 2, 1};
}

// The ground for the other tests: their tables are lists of what one change adds, which holds only
// while the unchanged text gives nothing.
TEST(Vld837ClaimINS, CleanClaimGivesNoFinding) {
    expectClean<vld837INS>(clean());
    const ClaimRun r = runClaim(clean());
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(r.claim, std::vector<Finding>{});
    // Were this not zero, runClaimCases would silently stop checking the answer of its cases
    // without findings.
    EXPECT_EQ(r.subLoopFindings, 0);
    EXPECT_EQ(r.outsideFindings, 0);
}

// CLM02 is compared with the sum of the SV2 charges as an amount, not as text: 500.00 equals 500,
// while a ten-thousandth more on a line, 200.0001 + 300 = 500.0001, is already a difference. The
// message gives the sum without trailing zeros and the total as it was written, so a total of
// letters appears as ABC.
TEST(Vld837ClaimINS, IdentifierAndTotalCharge) {
    const std::string noLines = mutated(clean(), kLines, "");
    // A case has a single replacement, so the one that changes both charges uses a search text
    // running from the first line's charge to the second's; 60 + 40.5 then gives the 100.5 of the
    // message.
    runClaimCases(clean(), {
        {"CLM01 empty", kCLM, clmWith({{1, ""}}), {{kReq, "CLM01", kClaim, 0, 2, 0}}},
        // No sum is made without a total.
        {"CLM02 empty", kCLM, clmWith({{2, ""}}), {{kReq, "CLM02", kClaim, 0, 2, 0}}},
        {"total with decimals", kCLM, clmWith({{2, "500.00"}}), {}},
        {"total above the lines", kCLM, clmWith({{2, "500.5"}}),
         {{"Service lines sum (500) <> total charge amount for the claim (500.5)", "CLM02", kClaim, 0, 1, 1}}},
        {"a line of a ten-thousandth", "SV2*0300*HC:81000*200*", "SV2*0300*HC:81000*200.0001*",
         {{"Service lines sum (500.0001) <> total charge amount for the claim (500)", "CLM02", kClaim, 0, 1, 1}}},
        {"lines of 60 and 40.5", "*200*UN*1~\nDTP*472*D8*20070301~\nLX*2~\nSV2*0450*HC:99283*300*",
         "*60*UN*1~\nDTP*472*D8*20070301~\nLX*2~\nSV2*0450*HC:99283*40.5*",
         {{"Service lines sum (100.5) <> total charge amount for the claim (500)", "CLM02", kClaim, 0, 1, 1}}},
        {"a line without its charge adds nothing", "SV2*0450*HC:99283*300*", "SV2*0450*HC:99283**",
         {{"Service lines sum (200) <> total charge amount for the claim (500)", "CLM02", kClaim, 0, 1, 1}}},
        // A total that is no amount, or lines past the money range, match nothing and stop nothing.
        {"total of letters", kCLM, clmWith({{2, "ABC"}}),
         {{"Service lines sum (500) <> total charge amount for the claim (ABC)", "CLM02", kClaim, 0, 1, 1}}},
        {"a line past the money range", "SV2*0300*HC:81000*200*", "SV2*0300*HC:81000*999999999999999999*",
         {{"Service lines sum (out of range) <> total charge amount for the claim (500)", "CLM02", kClaim, 0, 1, 1}}},
    });
    // Without lines the sum is 0 and is still compared: a total of 0 matches it, a total of 500
    // does not.
    runClaimCases(noLines, {
        {"no lines, total 0", kCLM, clmWith({{2, "0"}}), {}},
        {"no lines, total 500", kCLM, kCLM,
         {{"Service lines sum (0) <> total charge amount for the claim (500)", "CLM02", kClaim, 0, 1, 1}}},
    });
}

// Separates the ways an element can fail. CLM06, CLM08, CLM09 and CLM18 must be filled, CLM07 may
// be empty but not wrong, CLM10 to CLM12 and CLM16 must stay empty, and CLM19 takes even ZZ
// without a finding. In CLM06 to CLM09 a missing value has type 2 and a wrong one type 0, whereas
// a wrong CLM05-2 has type 2.
TEST(Vld837ClaimINS, ClaimCodes) {
    // A CLM05 of just 13 fills the first component, so CLM05-2 and CLM05-3 are each reported. An
    // unused CLM11 is reported once, with one component or with two.
    runClaimCases(clean(), {
        {"CLM05 without components", kCLM, clmWith({{5, "13"}}),
         {{kReq, "CLM05-2", kClaim, 0, 2, 1}, {kReq, "CLM05-3", kClaim, 0, 2, 1}}},
        {"CLM05-1 empty", kCLM, clmWith({{5, ":A:1"}}), {{kReq, "CLM05-1", kClaim, 0, 2, 1}}},
        {"CLM05-2 B", kCLM, clmWith({{5, "13:B:1"}}), {{kInv, "CLM05-2", kClaim, 0, 2, 1}}},
        {"CLM06 empty", kCLM, clmWith({{6, ""}}), {{kReq, "CLM06", kClaim, 0, 2, 2}}},
        {"CLM06 X", kCLM, clmWith({{6, "X"}}), {{kInv, "CLM06", kClaim, 0, 0, 2}}},
        {"CLM07 empty", kCLM, clmWith({{7, ""}}), {}},
        {"CLM07 B", kCLM, clmWith({{7, "B"}}), {{kInv, "CLM07", kClaim, 0, 0, 2}}},
        {"CLM08 empty", kCLM, clmWith({{8, ""}}), {{kReq, "CLM08", kClaim, 0, 2, 2}}},
        {"CLM08 X", kCLM, clmWith({{8, "X"}}), {{kInv, "CLM08", kClaim, 0, 0, 2}}},
        {"CLM09 empty", kCLM, clmWith({{9, ""}}), {{kReq, "CLM09", kClaim, 0, 2, 2}}},
        {"CLM09 X", kCLM, clmWith({{9, "X"}}), {{kInv, "CLM09", kClaim, 0, 0, 2}}},
        {"CLM10 given", kCLM, clmWith({{10, "P"}}), {{kNotUsed, "CLM10", kClaim, 0, 2, 2}}},
        {"CLM11 one component", kCLM, clmWith({{11, "AA"}}), {{kNotUsed, "CLM11", kClaim, 0, 2, 2}}},
        {"CLM11 two components", kCLM, clmWith({{11, "AA:EM"}}), {{kNotUsed, "CLM11", kClaim, 0, 2, 2}}},
        {"CLM12 given", kCLM, clmWith({{12, "01"}}), {{kNotUsed, "CLM12", kClaim, 0, 2, 2}}},
        {"CLM16 given", kCLM, clmWith({{16, "P"}}), {{kNotUsed, "CLM16", kClaim, 0, 2, 2}}},
        {"CLM18 empty", kCLM, clmWith({{18, ""}}), {{kReq, "CLM18", kClaim, 0, 2, 2}}},
        {"CLM18 X", kCLM, clmWith({{18, "X"}}), {{kInv, "CLM18", kClaim, 0, 0, 2}}},
        {"CLM19 anything", kCLM, clmWith({{19, "ZZ"}}), {}},
        {"CLM20 11", kCLM, clmWith({{20, "11"}}), {}},
        {"CLM20 12", kCLM, clmWith({{20, "12"}}), {{kInv, "CLM20", kClaim, 0, 0, 2}}},
        {"CLM20 01", kCLM, clmWith({{20, "01"}}), {{kInv, "CLM20", kClaim, 0, 0, 2}}},
    });
}

// DTP01 decides which formats DTP02 may have, and DTP02 decides how DTP03 is read and which
// message it gets. A fault in DTP01 or DTP02 is the segment's one finding: DTP*999** has both
// later elements empty and still gives DTP01 alone, and DTP*096*D8* says nothing about its empty
// DTP03.
TEST(Vld837ClaimINS, Dates) {
    // DT expects twelve digits, a date with hour and minute, and TM expects four; the cases with
    // eight and three digits rely on these lengths.
    const std::string admission = "DTP*435*DT*200703010830", discharge = "DTP*096*TM*1015";
    // Appends to the statement date instead of replacing it, so that the claim keeps that date and
    // the added DTP is the one thing that changes.
    auto add = [&](const std::string& dtp) { return kStatement + "~\n" + dtp; };
    // In the last case the second admission stands before the second discharge, yet the discharge
    // count is expected first. Repeats are therefore not reported at the moment the surplus
    // segment is met, and the expected order must not be read off the text.
    runClaimCases(clean(), {
        {"statement, admission and discharge", kStatement, add(admission + "~\n" + discharge), {}},
        {"statement date D8", kStatement, "DTP*434*D8*20070301", {}},
        {"discharge hour as D8", kStatement, add("DTP*096*D8*"), {{kInv, "DTP02", "DTP*096", 0, 0, 1}}},
        {"admission as D8", kStatement, add("DTP*435*D8*20070301"), {{kInv, "DTP02", "DTP*435", 0, 0, 1}}},
        {"DTP02 empty", kStatement, "DTP*434**20070301", {{kReq, "DTP02", "DTP*434", 0, 2, 1}}},
        {"DTP02 XX", kStatement, "DTP*434*XX*20070301", {{kInv, "DTP02", "DTP*434", 0, 0, 1}}},
        {"30 February", kStatement, "DTP*434*D8*20040230", {{"Invalid Date", "DTP03", "DTP*434", 0, 2, 1}}},
        // A date is eight digits of a real day, leap years by the full year.
        {"nine digits", kStatement, "DTP*434*D8*200703011", {{"Invalid Date", "DTP03", "DTP*434", 0, 2, 1}}},
        {"29 February 1900", kStatement, "DTP*434*D8*19000229", {{"Invalid Date", "DTP03", "DTP*434", 0, 2, 1}}},
        {"29 February 2000", kStatement, "DTP*434*D8*20000229", {}},
        // An empty date is missing, and only that.
        {"D8 date empty", kStatement, "DTP*434*D8*", {{kReq, "DTP03", "DTP*434", 0, 2, 1}}},
        {"DT of eight digits", kStatement, add("DTP*435*DT*20070301"),
         {{"Invalid DateTime", "DTP03", "DTP*435", 0, 2, 1}}},
        {"DT hour 25", kStatement, add("DTP*435*DT*200703012530"),
         {{"Invalid DateTime", "DTP03", "DTP*435", 0, 2, 1}}},
        {"TM of three digits", kStatement, add("DTP*096*TM*830"), {{"Invalid Time", "DTP03", "DTP*096", 0, 2, 1}}},
        {"RD8 without separator", kStatement, "DTP*434*RD8*2007030120070305",
         {{"Invalid Date Range", "DTP03", "DTP*434", 0, 2, 1}}},
        {"RD8 ending before it starts", kStatement, "DTP*434*RD8*20070305-20070301", {}},
        {"RD8 separator not looked at", kStatement, "DTP*434*RD8*20070301/20070305", {}},
        // Dates past 32 bits are no dates, and stop nothing.
        {"D8 past 32 bits", kStatement, "DTP*434*D8*99999999999", {{"Invalid Date", "DTP03", "DTP*434", 0, 2, 1}}},
        {"RD8 past 32 bits", kStatement, "DTP*434*RD8*20070301-999999999999999999999",
         {{"Invalid Date Range", "DTP03", "DTP*434", 0, 2, 1}}},
        {"service date past 32 bits", "DTP*472*D8*20070301~\nLX*2", "DTP*472*D8*99999999999~\nLX*2", {}},
        {"DTP01 999", kStatement, add("DTP*999**"), {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"DTP01 empty", kStatement, add("DTP**D8*20070301"), {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"two statement dates", kStatement, add(kStatement), {repeat("Statement Date", "DTP")}},
        {"two of two kinds", kStatement, add(discharge + "~\n" + admission + "~\n" + admission + "~\n" + discharge),
         {repeat("Discharge Hour", "DTP"), repeat("Admission Date/Hour", "DTP")}},
    });
}

// Ten PWK are allowed. PWK02 decides whether PWK05 and PWK06 are needed: BM asks for both, AA for
// neither. The CN1 may be absent altogether, but one that is present needs CN101.
TEST(Vld837ClaimINS, PaperworkAndContract) {
    // The eleven PWK are one changed segment and ten copies, so the list shows the limit and the
    // fault of the first segment together. Where the CN1 is removed, the search text includes its
    // terminator; otherwise an empty segment would stay behind.
    runClaimCases(clean(), {
        // The limit comes first; every PWK is still checked.
        {"eleven PWK", kPWK, "PWK*XX*BM***AC*DMN0012" + times(10, "~\n" + kPWK),
         {repeat("Claim Supplemental Information", "PWK"), {kInv, "PWK01", "PWK*XX", 0, 0, 1}}},
        {"ten PWK", kPWK, kPWK + times(9, "~\n" + kPWK), {}},
        {"sent by mail without its control number", kPWK, "PWK*OB*BM",
         {{kReq, "PWK05", "PWK*OB", 0, 2, 1}, {kReq, "PWK06", "PWK*OB", 0, 2, 1}}},
        {"available on request", kPWK, "PWK*OB*AA", {}},
        {"PWK05 XX", kPWK, "PWK*OZ*BM***XX*DMN0012", {{kInv, "PWK05", "PWK*OZ", 0, 0, 1}}},
        {"PWK01 and PWK02 empty", kPWK, "PWK*****AC*DMN0012",
         {{kReq, "PWK01", "PWK*", 0, 2, 1}, {kReq, "PWK02", "PWK*", 0, 2, 1}}},
        {"PWK02 VO", kPWK, "PWK*OZ*VO", {{kInv, "PWK02", "PWK*OZ", 0, 0, 1}}},
        {"no contract", "CN1*02*500~\n", "", {}},
        {"CN101 empty", "CN1*02*500", "CN1**500", {{kReq, "CN101", "CN1*", 0, 2, 1}}},
        {"CN101 07", "CN1*02*500", "CN1*07*500", {{kInv, "CN101", "CN1*07", 0, 0, 1}}},
    });
}

// Limits are counted by kind, not by tag. REF*9F and REF*G1 share a limit of two, so one of each
// passes and a third is too many. Notes with ADD have a limit of one apart from the ten of the
// other notes, so ten claim notes and one billing note pass. An AMT*F5 between two AMT*C5 does not
// keep these from being counted together.
TEST(Vld837ClaimINS, AmountsReferencesFilesAndNotes) {
    // Messages are compared letter for letter, the names of the segments included, so a change of
    // wording in the validator needs the same change in these tables.
    runClaimCases(clean(), {
        {"AMT01 ZZ, AMT02 empty", "AMT*F3*50", "AMT*ZZ*",
         {{kInv, "AMT01", "AMT*ZZ", 0, 0, 1}, {kReq, "AMT02", "AMT*ZZ", 0, 2, 1}}},
        {"AMT01 empty", "AMT*F3*50", "AMT**50", {{kReq, "AMT01", "AMT*", 0, 2, 1}}},
        {"two payer estimates", "AMT*F3*50", "AMT*C5*1~\nAMT*F5*2~\nAMT*C5*3",
         {repeat("Payer Estimated Amount Due", "AMT")}},
        {"9F beside G1", kRefG1, "REF*9F*R1~\n" + kRefG1, {}},
        {"a third prior authorization", kRefG1, "REF*9F*R1~\nREF*9F*R2~\n" + kRefG1,
         {repeat("Prior Authorization or Referal Number", "REF")}},
        {"exception code 3", kRefG1, "REF*4N*3", {}},
        {"exception code 8", kRefG1, "REF*4N*8", {{kInv, "REF02", "REF*4N", 0, 0, 1}}},
        {"exception code empty", kRefG1, "REF*4N*", {{kReq, "REF02", "REF*4N", 0, 2, 1}}},
        {"REF03 given", kRefG1, "REF*F8*ICN1*DESCRIPTION", {{kNotUsed, "REF03", "REF*F8", 0, 2, 2}}},
        {"REF01 and REF02 empty", kRefG1, "REF**", {{kReq, "REF01", "REF*", 0, 2, 1}, {kReq, "REF02", "REF*", 0, 2, 1}}},
        {"REF01 XX", kRefG1, "REF*XX*1", {{kInv, "REF01", "REF*XX", 0, 0, 1}}},
        {"two medical record numbers", kRefG1, "REF*EA*MRN2",
         {repeat("Medical Record Number", "REF")}},
        {"eleven K3", "K3*STATE DATA 0001", "K3*" + times(10, "~\nK3*STATE DATA 0001"),
         {repeat("File Information", "K3"), {kReq, "K301", "K3*", 0, 2, 1}}},
        {"eleven claim notes", kNote, kNote + times(10, "~\nNTE*ALG*PENICILLIN"), {repeat("Claim Note", "NTE")}},
        {"two billing notes", kNote, "NTE*ADD*ONE~\nNTE*ADD*TWO", {repeat("Biling Note", "NTE")}},
        {"ten claim notes and a billing note", kNote, kNote + times(9, "~\nNTE*MED*TEXT") + "~\nNTE*ADD*ONE", {}},
        {"NTE01 XYZ", kNote, "NTE*XYZ*", {{kInv, "NTE01", "NTE*XYZ", 0, 0, 1}, {kReq, "NTE02", "NTE*XYZ", 0, 2, 1}}},
    });
}

// The CR6 is checked in groups of elements that belong together: the period in CR603 and CR604,
// the surgery in CR609 to CR611, the last admission in CR615 to CR617. An empty group is accepted
// for the surgery and the admission, but a group that is begun has to be completed.
TEST(Vld837ClaimINS, HomeHealthCertification) {
    // The CR6 goes in after the note and becomes part of the base text, so that each case below
    // can replace it as a whole.
    const std::string withCR6 = mutated(clean(), kNote, kNote + "~\n" + kCR6);
    // The same date stands in CR602 and CR605, so the pieces given to this helper include
    // neighbouring text: "*20070301*RD8" can only be CR602.
    auto cr6 = [](const std::string& from, const std::string& to) { return mutated(kCR6, from, to); };
    const std::string kHigh = kCR6;  // the CR6 whole, then elements from CR609 on appended
    const char* const on = "CR6*";
    // Some elements are expected twice, and the double entry is meant. In the admission group each
    // filled element asks for its missing partners: with RD8 in CR615 and A in CR617 but no range,
    // both ask for CR616 and it is listed twice, while RD8 alone asks once for CR616 and once for
    // CR617. The code length is checked for the qualifier HC, where 1234 is too short; with ID the
    // same four digits pass.
    runClaimCases(withCR6, {
        {"a whole certification", kCR6, kCR6, {}},
        {"prognosis 9", kCR6, cr6("CR6*4", "CR6*9"), {{kReq, "CR601", on, 0, 2, 1}}},
        {"prognosis 80", kCR6, cr6("CR6*4", "CR6*80"), {{kReq, "CR601", on, 0, 2, 1}}},
        {"prognosis empty", kCR6, cr6("CR6*4", "CR6*"), {{kReq, "CR601", on, 0, 2, 1}}},
        // Compared as text: 12 sorts between 1 and 8.
        {"prognosis 12", kCR6, cr6("CR6*4", "CR6*12"), {}},
        {"CR602 empty", kCR6, cr6("*20070301*RD8", "**RD8"), {{kReq, "CR602", on, 0, 2, 1}}},
        {"period ending in month 13", kCR6, cr6("-20070430", "-20071330"), {{"Invalid Date Range", "CR604", on, 0, 2, 1}}},
        {"period without its end", kCR6, cr6("-20070430", "-"), {{"Invalid Date Range", "CR604", on, 0, 2, 1}}},
        {"period without a dash", kCR6, cr6("-20070430", ""), {{"Invalid Date Range", "CR604", on, 0, 2, 1}}},
        {"period past 32 bits", kCR6, cr6("-20070430", "-99999999999999"), {{"Invalid Date Range", "CR604", on, 0, 2, 1}}},
        {"period empty", kCR6, cr6("*20070301-20070430", "*"), {{kReq, "CR604", on, 0, 2, 1}}},
        {"CR603 D8", kCR6, cr6("*RD8*", "*D8*"), {{kInv, "CR603", on, 0, 2, 1}}},
        {"CR603 empty", kCR6, cr6("*RD8*", "**"), {}},
        {"CR605 to CR608 empty", kCR6, "CR6*4*20070301*RD8*20070301-20070430",
         {{kReq, "CR605", on, 0, 2, 1}, {kReq, "CR606", on, 0, 2, 1}, {kReq, "CR607", on, 0, 2, 1},
          {kReq, "CR608", on, 0, 2, 1}}},
        {"CR606 to CR608 off their lists", kCR6, cr6("*N*Y*I", "*X*U*X"),
         {{kInv, "CR606", on, 0, 2, 1}, {kInv, "CR607", on, 0, 2, 1}, {kInv, "CR608", on, 0, 2, 1}}},
        // The surgery.
        {"surgery date alone", kCR6, kHigh + "*20070215",
         {{kReq, "CR610", on, 0, 2, 1}, {kReq, "CR611", on, 0, 2, 1}}},
        {"surgery with a HCPCS code", kCR6, kHigh + "*20070215*HC*12345", {}},
        {"HCPCS code of four", kCR6, kHigh + "*20070215*HC*1234", {{kCodeLength, "CR611", on, 0, 3, 0}}},
        {"ICD code of four", kCR6, kHigh + "*20070215*ID*1234", {}},
        {"qualifier without date", kCR6, kHigh + "**HC*12345", {{kReq, "CR609", on, 0, 2, 1}}},
        {"code beside a wrong qualifier", kCR6, kHigh + "**XX*12345",
         {{kReq, "CR609", on, 0, 2, 1}, {kInv, "CR610", on, 0, 2, 1}, {kReq, "CR609", on, 0, 2, 1},
          {kReq, "CR610", on, 0, 2, 1}}},
        // The last admission (CR615 to CR617).
        {"last admission", kCR6, kHigh + "*******RD8*20070101-20070110*A", {}},
        {"last admission without its range", kCR6, kHigh + "*******RD8**A",
         {{kReq, "CR616", on, 0, 2, 1}, {kReq, "CR616", on, 0, 2, 1}}},
        {"last admission alone", kCR6, kHigh + "*******RD8",
         {{kReq, "CR616", on, 0, 2, 1}, {kReq, "CR617", on, 0, 2, 1}}},
        {"admission range of one date", kCR6, kHigh + "*******RD8*20070101*A", {{"Invalid Date", "CR616", on, 0, 2, 1}}},
        {"admission format D8", kCR6, kHigh + "*******D8*20070101-20070110*A", {{kInv, "CR615", on, 0, 2, 1}}},
        {"range and place without format", kCR6, kHigh + "********20070101-20070110*A",
         {{kReq, "CR615", on, 0, 2, 1}, {kReq, "CR615", on, 0, 2, 1}}},
        {"place off the list", kCR6, kHigh + "*******RD8*20070101-20070110*Z", {{kInv, "CR617", on, 0, 2, 1}}},
    });
}

// CRC01 picks the list that the codes from CRC03 on are held against, so AA passes under 75 and
// fails under 76. Where CRC01 is wrong or empty there is no list to use: CRC02 is still checked,
// but a code such as ZZ then gives no finding. Three segments of 75 and two of 77 are allowed.
TEST(Vld837ClaimINS, ConditionIndicators) {
    // Inserts ahead of the first HI and repeats that HI after the new text, so the diagnoses stay
    // in the claim and raise no findings of their own.
    auto before = [](const std::string& crc) { return crc + "~\n" + kFirstHI; };
    runClaimCases(clean(), {
        {"three kinds", kFirstHI, before("CRC*75*Y*AA*BL~\nCRC*76*Y*CB~\nCRC*77*N*OT"), {}},
        {"a limitation off the list", kFirstHI, before("CRC*75*Y*AA*XX"), {{kInv, "CRC04", "CRC*75", 0, 0, 1}}},
        // Each code is named by its own element, also after an empty one.
        {"a code after an empty one", kFirstHI, before("CRC*75*Y*AA**XX"), {{kInv, "CRC05", "CRC*75", 0, 0, 1}}},
        {"an activity of another kind", kFirstHI, before("CRC*76*Y*AA"), {{kInv, "CRC03", "CRC*76", 0, 0, 1}}},
        {"mental status without codes", kFirstHI, before("CRC*77*N"), {{kReq, "CRC03", "CRC*77", 0, 2, 1}}},
        {"CRC01 74", kFirstHI, before("CRC*74*X*ZZ"),
         {{kInv, "CRC01", "CRC*74", 0, 0, 1}, {kInv, "CRC02", "CRC*74", 0, 0, 1}}},
        {"CRC01 and CRC02 empty", kFirstHI, before("CRC***AA"),
         {{kReq, "CRC01", "CRC*", 0, 2, 1}, {kReq, "CRC02", "CRC*", 0, 2, 1}}},
        {"four limitations", kFirstHI, before(times(3, "CRC*75*Y*AA~\n") + "CRC*75*Y*AA"),
         {repeat("Home Health Functional Limitations", "CRC")}},
        {"three mental states", kFirstHI, before(times(2, "CRC*77*Y*OT~\n") + "CRC*77*Y*OT"),
         {repeat("Home Health Mental Status", "CRC")}},
    });
}

// The qualifier in the first component rules the rest of a composite: which of the components 3 to
// 7 may be filled, and beside which neighbours and at which place it may stand. BJ is accepted
// second after BK but not third, nor beside BF. Segments are counted by the kind of their first
// qualifier, and BP and BR count together as the principal procedure, so one of each is already
// too many.
TEST(Vld837ClaimINS, DiagnosisAndProcedureCodes) {
    // Lists the HI segments with their terminators, so that removing them leaves a claim with no
    // codes. The findings for that sit on the CLM at level 2, there being no HI to hold them.
    const std::string noCodes = "HI*BK:4019*BJ:7865~\nHI*BF:25000*BF:2724~\nHI*BH:11:D8:20070228~\nHI*BE:A1:::50~\n";
    // Qualifiers are compared with their case: bk is not BK, which makes HI01-1 invalid, then the
    // BJ beside it, and leaves the claim without its principal diagnosis, three findings from one
    // change. In a gap just the composite before the filled one is reported: with HI01 and HI12
    // filled, HI11-1 is expected and HI02 to HI10 are not.
    runClaimCases(clean(), {
        // Where no HI is, the first composite's qualifier is named.
        {"no HI", noCodes, "",
         {{"HI Segment Missing", "HI01-1", kClaim, 2, 0, 1},
          {"Required Segment Missing. Where HI01-1 = 'BK'", "HI", kClaim, 2, 0, 1}}},
        {"admitting diagnosis and E-code", kFirstHI, "HI*BK:4019*BJ:7865*BN:E8889", {}},
        {"admitting diagnosis third", kFirstHI, "HI*BK:4019*BN:E8889*BJ:7865",
         {{kInv, "HI02-1", "HI*BK", 0, 0, 1}, {kInv, "HI03-1", "HI*BK", 0, 0, 1}}},
        {"admitting diagnosis beside another diagnosis", kOtherHI, "HI*BF:25000*BJ:2724",
         {{kInv, "HI02-1", "HI*BF", 0, 0, 1}}},
        {"principal diagnosis second", kOtherHI, "HI*BF:25000*BK:2724", {{kInv, "HI02-1", "HI*BF", 0, 0, 1}}},
        {"principal diagnosis third", kOtherHI, "HI*BF:25000*BF:2724*BK:1234", {}},
        {"two principal diagnoses", kOtherHI, "HI*BK:1234",
         {repeat("Principal, Admitting, E-Code and Patient Reason For Visit Diagnosis Information", "HI")}},
        {"three other diagnoses", kOtherHI, kOtherHI + "~\nHI*BF:1~\nHI*BF:2",
         {repeat("Other Diagnosis Information", "HI")}},
        {"principal procedures of both codes", kOtherHI, kOtherHI + "~\nHI*BP:8154:D8:20070301~\nHI*BR:1234",
         {repeat("Principal Procedure Information", "HI")}},
        {"a procedure beside the principal one", kOtherHI, kOtherHI + "~\nHI*BR:8154*BQ:1234", {}},
        {"lower-case principal", kFirstHI, "HI*bk:4019*BJ:7865",
         {{kInv, "HI01-1", "HI*bk", 0, 0, 1}, {kInv, "HI02-1", "HI*bk", 0, 0, 1},
          {"Required Segment Missing. Where HI01-1 = 'BK'", "HI", kClaim, 2, 0, 1}}},
        {"patient reason qualifier", kFirstHI, "HI*BK:4019*ZZ:7865", {{kInv, "HI02-1", "HI*BK", 0, 0, 1}}},
        {"diagnosis with a date format", kFirstHI, "HI*BK:4019:D8*BJ:7865", {{kNotUsed, "HI01-3", "HI*BK", 0, 2, 2}}},
        {"occurrence without its format", "HI*BH:11:D8:20070228", "HI*BH:11::20070228",
         {{kReq, "HI01-3", "HI*BH", 0, 2, 2}}},
        {"occurrence span as a single date", "HI*BH:11:D8:20070228", "HI*BI:70:D8:20070228", {}},
        {"diagnosis with date, amount, quantity and version", kOtherHI, "HI*BF:25000:D8:20070101:5:1:9",
         {{kNotUsed, "HI01-3", "HI*BF", 0, 2, 2}, {kNotUsed, "HI01-4", "HI*BF", 0, 2, 2},
          {kNotUsed, "HI01-5", "HI*BF", 0, 2, 2}, {kNotUsed, "HI01-6", "HI*BF", 0, 2, 2},
          {kNotUsed, "HI01-7", "HI*BF", 0, 2, 2}}},
        {"other procedure with an amount", kOtherHI, kOtherHI + "~\nHI*BO:8154:D8:20070301:5",
         {{kNotUsed, "HI01-5", "HI*BO", 0, 2, 2}}},
        {"principal procedure with everything", kOtherHI, kOtherHI + "~\nHI*BP:8154:D8:20070301:5:1:9", {}},
        {"qualifier without code", kOtherHI, "HI*BF:25000*BF", {{kReq, "HI02-2", "HI*BF", 0, 2, 1}}},
        {"code without qualifier", kOtherHI, "HI*BF:25000*:2724", {{kReq, "HI02-1", "HI*BF", 0, 2, 1}}},
        {"an empty last composite", kOtherHI, "HI*BF:25000*BF:2724*", {}},
        // A composite after an empty one is still checked.
        {"a gap before a composite", kOtherHI, "HI*BF:25000**BF",
         {{kReq, "HI02-1", "HI*BF", 0, 2, 1}, {kReq, "HI03-2", "HI*BF", 0, 2, 1}}},
        {"a gap before the twelfth", kOtherHI, "HI*BF:25000***********BF:1:D8",
         {{kReq, "HI11-1", "HI*BF", 0, 2, 1}, {kNotUsed, "HI12-3", "HI*BF", 0, 2, 2}}},
    });
}

// Four QTY are allowed, and the limit is reported ahead of the faults in the segments. In the HCP,
// a qualifier and its code, or a unit and its quantity, ask for each other: a missing HCP09 or
// HCP11 has severity 2, a missing HCP10 or HCP12 severity 1.
TEST(Vld837ClaimINS, QuantitiesAndPricing) {
    auto quantities = [](const std::string& qty) { return qty + "~\n" + kHCP; };
    const char* const on = "HCP*";
    // HCP**450 lacks both HCP01 and HCP13 and gives two findings; with T1 in HCP13 the rule asking
    // for one of the two is met, and the missing HCP01 remains. The messages for HCP09 and HCP11
    // are written out because their wording is compared exactly, down to the small v in "value".
    runClaimCases(clean(), {
        {"covered days", kHCP, quantities("QTY*CA*3*DA"), {}},
        {"five quantities", kHCP, quantities(times(4, "QTY*CA*3*DA~\n") + "QTY*XX*1*DA"),
         {repeat("Claim Quantity", "QTY"), {kInv, "QTY01", "QTY*XX", 0, 2, 1}}},
        {"quantity empty", kHCP, quantities("QTY***"),
         {{kReq, "QTY01", "QTY*", 0, 2, 1}, {kReq, "QTY02", "QTY*", 0, 2, 1}, {kReq, "QTY03-1", "QTY*", 0, 2, 1}}},
        {"quantity in months", kHCP, quantities("QTY*NA*3*MO"), {{kInv, "QTY03-1", "QTY*NA", 0, 2, 1}}},
        {"no pricing", kHCP + "~\n", "", {}},
        {"HCP01 and HCP13 empty", kHCP, "HCP**450",
         {{kReq, "HCP01", on, 0, 2, 1}, {"Atleast one of the fields is Required", "HCP01/HCP13", on, 0, 0, 1}}},
        {"rejection without method", kHCP, "HCP**450***********T1", {{kReq, "HCP01", on, 0, 2, 1}}},
        {"HCP01 15", kHCP, "HCP*15*450", {{kInv, "HCP01", on, 0, 0, 1}}},
        {"HCP02 empty", kHCP, "HCP*03", {{kReq, "HCP02", on, 0, 2, 1}}},
        {"HCPCS code of four", kHCP, kHCP + "******HC*1234", {{kCodeLength, "HCP10", on, 0, 3, 0}}},
        {"HCPCS code of five", kHCP, kHCP + "******HC*12345", {}},
        {"qualifier ZZ", kHCP, kHCP + "******ZZ*12345", {{"Invalid value", "HCP09", on, 0, 2, 1}}},
        {"code without qualifier", kHCP, kHCP + "*******12345", {{kReq, "HCP09", on, 0, 2, 2}}},
        {"qualifier without code", kHCP, kHCP + "******HC", {{kReq, "HCP10", on, 0, 2, 1}}},
        {"unit XX", kHCP, kHCP + "********XX*2", {{"Invalid value", "HCP11", on, 0, 2, 1}}},
        {"quantity without unit", kHCP, kHCP + "*********2", {{kReq, "HCP11", on, 0, 2, 2}}},
        {"unit without quantity", kHCP, kHCP + "********DA", {{kReq, "HCP12", on, 0, 2, 1}}},
        {"days approved", kHCP, kHCP + "********DA*3*T1*1*6", {}},
        {"codes off their lists", kHCP, kHCP + "**********T7*6*7",
         {{kInv, "HCP13", on, 0, 0, 1}, {kInv, "HCP14", on, 0, 0, 1}, {kInv, "HCP15", on, 0, 0, 1}}},
    });
}

// The count of the providers is expected on the CLM although the NM1 segments are sub-loops, which
// is why it appears in r.claim while faults inside a provider do not. An operating physician does
// not count toward the limit of one attending physician.
TEST(Vld837ClaimINS, ProviderCounts) {
    // For the second facility the new text supplies N3 and N4 for the first NM1 and ends with the
    // second, which takes over the segments that followed the original.
    runClaimCases(clean(), {
        {"two attending physicians", kAttending, kAttending + "~\n" + kAttending,
         {repeat("Attending Physician Name", "NM1")}},
        {"an operating physician beside", kAttending, kAttending + "~\nNM1*72*1*CUTTER*ANN****24*123456780", {}},
        {"two facilities", "NM1*FA*2*SEASIDE OUTPATIENT CENTER",
         "NM1*FA*2*SEASIDE OUTPATIENT CENTER~\nN3*3 HOSPITAL DR~\nN4*MIAMI*FL*33101~\nNM1*FA*2*SEASIDE OUTPATIENT CENTER",
         {repeat("Service Facility Name", "NM1")}},
    });
}

// One fault in each group of the claim: the findings come in the order the
// groups are checked, the providers' counts last.
TEST(Vld837ClaimINS, FindingsComeInTheOrderOfTheGroups) {
    // One contiguous block from the CLM to the REF, replaced in a single step; it has to match the
    // clean claim including its line breaks.
    const std::string from = "CLM*PCN001*500***13:A:1*Y*A*Y*Y*********Y~\nDTP*434*RD8*20070301-20070301~\n"
                             "CL1*3*1*01~\nPWK*OZ*BM***AC*DMN0012~\nCN1*02*500~\nAMT*F3*50~\nREF*G1*PA12345~\n";
    // Gives each segment a single fault, so that every group shows one entry in the order.
    // PWK*XX*AA uses AA because BM would also ask for PWK05 and PWK06, and the extra DTP is added
    // beside the statement date so that the date is not missed. The CL1 stays as it is.
    const std::string to = "CLM*PCN001*500***13:A:1**A*Y*Y*********Y~\nDTP*434*RD8*20070301-20070301~\n"
                           "DTP*999*D8*20070301~\nCL1*3*1*01~\nPWK*XX*AA~\nCN1**500~\nAMT*ZZ*50~\nREF*XX*1~\n";
    // Three replacements follow one another on the same text. Their search texts do not overlap,
    // so an earlier one leaves the later ones findable.
    std::string text = mutated(clean(), from, to);
    // Adds a CR6 and a CRC, which the replaced text does not have, between the note and the first
    // HI. The wrong qualifier sits in the second composite, so that the claim keeps its BK and the
    // finding for a missing principal diagnosis stays away.
    text = mutated(text, "K3*STATE DATA 0001~\n" + kNote + "~\n" + kFirstHI,
                   "K3*~\nNTE*XYZ*TEXT~\nCR6*9*20070301*RD8*20070301-20070430*20070301*N*Y*I~\nCRC*74*Y~\n"
                   "HI*BK:4019*ZZ:7865");
    // The attending physician is written twice with no fault inside, so the one finding it brings
    // is the count, expected after the HCP.
    text = mutated(text, kHCP + "~\n" + kAttending, "QTY*XX*3*DA~\nHCP*15*450*50~\n" + kAttending + "~\n" + kAttending);
    const std::vector<Finding> expected = {
        {kReq, "CLM06", kClaim, 0, 2, 2},          {kInv, "DTP01", "DTP*999", 0, 0, 1},
        {kInv, "PWK01", "PWK*XX", 0, 0, 1},        {kReq, "CN101", "CN1*", 0, 2, 1},
        {kInv, "AMT01", "AMT*ZZ", 0, 0, 1},        {kInv, "REF01", "REF*XX", 0, 0, 1},
        {kReq, "K301", "K3*", 0, 2, 1},            {kInv, "NTE01", "NTE*XYZ", 0, 0, 1},
        {kReq, "CR601", "CR6*", 0, 2, 1},          {kInv, "CRC01", "CRC*74", 0, 0, 1},
        {kInv, "HI02-1", "HI*BK", 0, 0, 1},        {kInv, "QTY01", "QTY*XX", 0, 2, 1},
        {kInv, "HCP01", "HCP*", 0, 0, 1},          repeat("Attending Physician Name", "NM1"),
    };
    // The counts are corrected once, after the last replacement, as the steps before it added
    // several segments.
    const ClaimRun r = runClaim(recounted(text));
    EXPECT_EQ(trimmedTo(r.claim, expected), expected);
    // Confirms that the many changes stayed inside the claim and did not disturb the levels above
    // it or the trailer.
    EXPECT_EQ(r.outsideFindings, 0);
    EXPECT_FALSE(r.answer);
}

// The public institutional samples run through; the claim's findings are listed.
TEST(Vld837ClaimINS, PublicSamples) {
    const std::filesystem::path root = samplesRoot();
    // Leaves the test as skipped when the samples are not there; the reads below would have no
    // files to work on.
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    // Pairs a path below the sample folder with the claim findings expected for it; an empty list
    // expects none.
    struct Sample {
        const char* path;
        std::vector<Finding> claim;
    };
    const std::vector<Sample> samples = {
        {"pyx12/simple_837i.txt", {}},
        {"pyx12/ordinal.txt", {}},
        // Its claim ends before CLM18, which the guide requires.
        {"pyx12/trailing_terms.txt", {{kReq, "CLM18", "CLM*12522228", 0, 2, 2}}},
        {"pyx12/trailer_errors.txt", {}},
        {"pyx12/ele.txt", {}},
        {"pyx12/blank1.txt", {}},
        {"pyx12/gs_id.txt", {}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.path);
        // The bytes go in as they are, with no recounted(), because a sample is to be judged in
        // its own state. runClaim treats its sets as institutional claims.
        const ClaimRun r = runClaim(readBytes((root / s.path).string()));
        // Only the claim's findings are compared. The counts for sub-loops and outside, and the
        // answer, are left unchecked, since a sample may have findings there that are not the
        // subject of this test.
        EXPECT_EQ(trimmedTo(r.claim, s.claim), s.claim);
    }
}

}  // namespace
}  // namespace velmora
