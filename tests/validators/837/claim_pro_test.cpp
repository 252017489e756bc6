// The professional claim loop: each change of one segment of the clean claim
// gives exactly its findings, in the order they are raised; the counts of
// the sub-loops are on the claim, whatever the sub-loops' own checks find.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/envelope/segGS.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segISA.h"
#include "segments/envelope/segST.h"
#include "validators/837/claim_pro_checks.h"
#include "support/road_rows.h"
#include "validators/837/claim_loop_support.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;

// The cases look these texts up in the clean interchange and put others in their place, so a text
// here has to match its segment there to the letter. The terminator is left out, and a case that
// removes or doubles a segment adds "~\n" itself. CLM11 is AA:::FL here: first code AA, second and
// third empty, state FL as the fourth component.
const std::string kCLM = "CLM*26463774*100***11::1*Y*A*Y*Y*C*AA:::FL";
// Expected findings name a segment by its beginning alone. This one stands for the claim, which
// carries the repeat counts of its segments and sub-loops as well as the findings on its own
// elements.
const char* const kClaim = "CLM*";
// The three charges, 40 + 15 + 45, make the 100 of CLM02. A case that changes one of them, or adds
// a line, has to expect the sum finding or change the total along with it.
const std::string kLine1 = "SV1*HC:99213*40*UN*1***1";
const std::string kLine2 = "SV1*HC:87070*15*UN*1***1";
const std::string kLine3 = "SV1*HC:99214*45*UN*1***2";
// DTP01 439 is the accident date that the CLM11 rules look for. The clean claim has it beside the
// related cause AA, so taking away one of the two brings up a finding.
const std::string kAccident = "DTP*439*D8*20070301";
const std::string kInitial = "DTP*454*D8*20070302";
const std::string kPWK = "PWK*OZ*BM***AC*DMN0012";
const std::string kCN1 = "CN1*04*100";
const std::string kAMT = "AMT*F5*20";
const std::string kREF = "REF*EA*MRN44521";
const std::string kK3 = "K3*STATE DATA 0042";
const std::string kNTE = "NTE*ADD*PATIENT SEEN AFTER CAR ACCIDENT";
// Counted by the separators, A is CR208 and Y is CR212; the elements between and before them are
// empty.
const std::string kCR2 = "CR2********A****Y";
const std::string kCRC = "CRC*ZZ*N*NU";
const std::string kHI = "HI*BK:0340*BF:V7389";
const std::string kHCP = "HCP*02*80*20*RPO12345";
const std::string kRendering = "NM1*82*1*KILDARE*BEN****24*123456789";

// For segments counted by kind (DTP, AMT, REF, CRC, NM1) the name of the kind follows this text.
// Segments counted as a whole (PWK, K3, NTE, HI, CR7, SBR, LX) give kRepeatExceeded alone.
const std::string kRepeat = std::string(kRepeatExceeded) + ": ";

// The clean claim's CLM with CLM01 to CLM10 as they are and the rest given.
std::string claimFrom11(const std::string& rest) { return "CLM*26463774*100***11::1*Y*A*Y*Y*C*" + rest; }

// The claim of a run as parsed.
segCLM& claimOf(segST& st) { return st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).Claims.Item(1); }

// Adds a segment and everything below it.
void addTree(Segment& s, std::set<const Segment*>& out) {
    std::vector<Segment*> all;
    collectSegments(s, all);
    out.insert(all.begin(), all.end());
}

// The claims of a level and of every level below it, and what their loops
// hold: `own` the claim and its own segments, `subLoops` the home health
// plans, providers, other subscribers and service lines, which their own
// procedures check.
void addClaimLoops(segHL& hl, std::set<const Segment*>& own, std::set<const Segment*>& subLoops) {
    for (segCLM& clm : hl.Claims) {
        // This takes in the whole tree of the claim, so the segments of its sub-loops land in own
        // too. The four loops below put those same segments in subLoops, and a reader has to
        // subtract one set from the other to get the claim's own segments.
        addTree(clm, own);
        for (Segment& s : clm.HomeHCPlanInfoObjects) addTree(s, subLoops);
        for (Segment& s : clm.IndividualOrgEntities) addTree(s, subLoops);
        for (Segment& s : clm.SubscriberInfoObjects) addTree(s, subLoops);
        for (Segment& s : clm.ServiceLineNbrs) addTree(s, subLoops);
    }
    // Claims may hang below a subscriber or below a level further down, so the walk goes on to the
    // end of the hierarchy.
    for (segHL& below : hl.HierarchicalLevels) addClaimLoops(below, own, subLoops);
}

// The findings of the claim loops of one run of the validator over a set.
struct ClaimLoopRun {
    std::vector<Finding> events;
    // This is the answer for the whole transaction set, sub-loops included, while events holds the
    // findings of the claim loops alone. The answer can therefore be false with events empty.
    bool answer = false;
};
// Runs the full professional validation over the set and keeps the findings whose segment belongs
// to a claim but to none of its sub-loops. They stay in the order in which they are raised,
// because they are collected in the error event and not read from the segments afterwards.
ClaimLoopRun runClaimLoops(segST& st) {
    ClaimLoopRun out;
    std::vector<Segment*> segments;
    collectSegments(st, segments);
    std::set<const Segment*> own, subLoops;
    // The sets are filled before the validation starts, since the event handler needs them from
    // the first finding on.
    for (segHL& hl : st.HierarchicalLevels) addClaimLoops(hl, own, subLoops);
    vld837PRO v;
    v.TransactionSet(st);
    // The event brings the error without its segment. The handler finds the segment by looking for
    // the very same error object in the error lists of the set, which are counted from 1. This
    // needs the error to be on its segment's list by the time the event is raised; one that is on
    // no list is left out.
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
        for (Segment* s : segments)
            for (long i = 1; i <= s->HIPAAErrors.Count(); ++i)
                if (s->HIPAAErrors.pointerAt(i) == e) {
                    // The segment text is copied into the finding, so the events stay valid after
                    // the parsed set is gone. The last three values are level, type and severity,
                    // in the order used by the expected rows.
                    if (own.count(s) && !subLoops.count(s))
                        out.events.push_back({e->ErrDescription, e->ErrSource, std::string(s->ownText()), e->ErrLevel, e->ErrType,
                                              e->ErrSeverity});
                    // The owner is found, whether or not its finding was kept, so the search ends
                    // here and an error is recorded once at most.
                    return;
                }
    };
    out.answer = v.fncValidate();
    return out;
}
// The parsed interchange is a temporary that lives until the end of this full expression, long
// enough for the run. The result holds copies and no reference into it.
ClaimLoopRun runClaimLoop(const std::string& text) { return runClaimLoops(parseUnvalidated(text).st()); }

// Cases whose changes reach into the sub-loops or the lines' charges and
// dates: the findings of the claim loop are compared.
void runClaimCases(const std::string& clean, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The segment count in SE01 is put right after the change, so a case may add or remove
        // segments without caring about the trailer.
        const ClaimLoopRun r = runClaimLoop(recounted(mutated(clean, k.from, k.to)));
        EXPECT_EQ(trimmedTo(r.events, k.expected), k.expected);
        // A case that expects nothing does not look at the answer: the change may well upset a
        // sub-loop, and the answer covers the whole set. An expected finding of the claim loop, on
        // the other hand, has to make it false.
        if (!k.expected.empty()) EXPECT_FALSE(r.answer);
    }
}

// The other cases rest on this one. Since the unchanged text gives nothing, whatever a changed
// text gives comes from the change.
TEST(Vld837ClaimPRO, CleanClaimGivesNoFinding) { expectClean<vld837PRO>(cleanProfessional()); }

// The numbers closing an expected row are level, type and severity. CLM09 decides how CLM10 is
// read: with Y it is required and must be on the list, with N it may be empty but is still held
// against the list, and with CLM09 empty or off its list CLM10 is passed over. So "Z" with an
// empty CLM10 gives the CLM09 finding alone.
TEST(Vld837ClaimPRO, ClaimInformation) {
    // The total is compared as an amount, so 100.00 and " 100 " agree with lines of 100. Blanks
    // count as given but worth zero: they bring the sum finding with total 0, not the
    // missing-field one. In the rows built on kCLM, the added separators count on from CLM11: one
    // reaches CLM12, five reach CLM16 and nine reach CLM20.
    runCases<vld837PRO>(cleanProfessional(), {
        {"CLM01 empty", "CLM*26463774*", "CLM**", {{kReq, "CLM01", kClaim, 0, 2, 0}}},
        {"CLM02 empty", "CLM*26463774*100*", "CLM*26463774**", {{kReq, "CLM02", kClaim, 0, 2, 0}}},
        {"CLM02 off the lines", "CLM*26463774*100*", "CLM*26463774*90*",
         {{"Service lines sum (100) <> total charge amount for the claim (90)", "CLM02", kClaim, 0, 1, 1}}},
        {"CLM02 with decimals", "CLM*26463774*100*", "CLM*26463774*100.00*", {}},
        {"CLM02 with blanks around", "CLM*26463774*100*", "CLM*26463774* 100 *", {}},
        {"CLM02 zero, rewritten", "CLM*26463774*100*", "CLM*26463774*0.00*",
         {{"Service lines sum (100) <> total charge amount for the claim (0)", "CLM02", kClaim, 0, 1, 1}}},
        {"CLM02 blanks are not empty", "CLM*26463774*100*", "CLM*26463774*   *",
         {{"Service lines sum (100) <> total charge amount for the claim (0)", "CLM02", kClaim, 0, 1, 1}}},
        {"CLM05-1 empty", "*11::1*", "*::1*", {{kReq, "CLM05-1", kClaim, 0, 2, 1}}},
        {"CLM05-1 off the list", "*11::1*", "*10::1*", {{kInv, "CLM05-1", kClaim, 0, 0, 1}}},
        {"CLM05-3 empty", "*11::1*", "*11*", {{kReq, "CLM05-3", kClaim, 0, 2, 1}}},
        {"CLM06 empty", "*11::1*Y*", "*11::1**", {{kReq, "CLM06", kClaim, 0, 2, 2}}},
        {"CLM06 off the list", "*11::1*Y*", "*11::1*y*", {{kInv, "CLM06", kClaim, 0, 0, 2}}},
        {"CLM07 empty", "*Y*A*Y*Y*C*", "*Y**Y*Y*C*", {{kReq, "CLM07", kClaim, 0, 2, 2}}},
        {"CLM07 off the list", "*Y*A*Y*Y*C*", "*Y*D*Y*Y*C*", {{kInv, "CLM07", kClaim, 0, 0, 2}}},
        {"CLM08 empty", "*Y*A*Y*Y*C*", "*Y*A**Y*C*", {{kReq, "CLM08", kClaim, 0, 2, 2}}},
        {"CLM08 off the list", "*Y*A*Y*Y*C*", "*Y*A*X*Y*C*", {{kInv, "CLM08", kClaim, 0, 0, 2}}},
        {"CLM09 N, CLM10 empty", "*Y*A*Y*Y*C*", "*Y*A*Y*N**", {}},
        {"CLM09 N, CLM10 off the list", "*Y*A*Y*Y*C*", "*Y*A*Y*N*X*", {{kInv, "CLM10", kClaim, 0, 0, 2}}},
        {"CLM09 Y, CLM10 empty", "*Y*A*Y*Y*C*", "*Y*A*Y*Y**", {{kReq, "CLM10", kClaim, 0, 2, 2}}},
        {"CLM09 Y, CLM10 off the list", "*Y*A*Y*Y*C*", "*Y*A*Y*Y*X*", {{kInv, "CLM10", kClaim, 0, 0, 2}}},
        {"CLM09 empty, CLM10 not looked at", "*Y*A*Y*Y*C*", "*Y*A*Y**X*", {{kReq, "CLM09", kClaim, 0, 2, 2}}},
        {"CLM09 off the list, CLM10 not looked at", "*Y*A*Y*Y*C*", "*Y*A*Y*Z**", {{kInv, "CLM09", kClaim, 0, 0, 2}}},
        {"CLM11 without the state", kCLM, claimFrom11("AA"), {{kReq, "CLM11-4", kClaim, 0, 2, 2}}},
        {"CLM11 AA second, no state", kCLM, claimFrom11("AP:AA"), {{kReq, "CLM11-4", kClaim, 0, 2, 2}}},
        // An empty first code is no related cause: the accident date is then warned about.
        {"CLM11 first code empty", kCLM, claimFrom11(":AA::FL"),
         {{kReq, "CLM11-1", kClaim, 0, 2, 2}, {"Claim Is Not For An Accident, But Accident Date Is Given", "DTP", kClaim, 2, 2, 3}}},
        {"CLM11 codes off the list", kCLM, claimFrom11("XX:YY:ZZ:FL"),
         {{kInv, "CLM11-1", kClaim, 0, 0, 2}, {kInv, "CLM11-2", kClaim, 0, 0, 2}, {kInv, "CLM11-3", kClaim, 0, 0, 2}}},
        {"CLM11 lower case AA is no auto accident", kCLM, claimFrom11("aa"), {{kInv, "CLM11-1", kClaim, 0, 0, 2}}},
        // No CLM11 beside an accident date: the CLM11 row and the date-kind warning.
        {"CLM11 absent beside DTP*439", kCLM, claimFrom11(""),
         {{"Required Field Missing: Date of Accident (DTP01=439) Exists", "CLM11", kClaim, 0, 2, 1},
          {"Claim Is Not For An Accident, But Accident Date Is Given", "DTP", kClaim, 2, 2, 3}}},
        {"CLM12 off the list", kCLM, kCLM + "*04", {{kInv, "CLM12", kClaim, 0, 0, 2}}},
        {"CLM12 given", kCLM, kCLM + "*01", {}},
        {"CLM16 off the list", kCLM, kCLM + "*****Q", {{kInv, "CLM16", kClaim, 0, 0, 2}}},
        {"CLM16 given", kCLM, kCLM + "*****P", {}},
        {"CLM20 off the list", kCLM, kCLM + "*********12", {{kInv, "CLM20", kClaim, 0, 0, 2}}},
        {"CLM20 given", kCLM, kCLM + "*********11", {}},
    });
    // Without an accident date, any related cause asks for one.
    const std::string noAccident = recounted(mutated(cleanProfessional(), kAccident + "~\n", ""));
    // Here the rule runs the other way: the cause OA asks for an accident date that is no longer
    // there. This warning has severity 2, the opposite one, a date without a cause, has severity
    // 3. With neither cause nor date nothing is raised.
    runCases<vld837PRO>(noAccident, {
        {"related cause without accident date", kCLM, claimFrom11("OA"),
         {{"Claim Is For An Accident, But No Accident Date Is Given", "DTP", kClaim, 2, 2, 2}}},
        {"no related cause, no accident date", kCLM, claimFrom11(""), {}},
    });
}

// The total against the lines' charges, each read by the amount it begins with.
TEST(Vld837ClaimPRO, LineSum) {
    // The amounts are given as text because the wording of the message is compared too: a sum
    // shows no trailing zeros, as in "85" or "100.5".
    auto sumText = [](const std::string& sum, const std::string& total) {
        return "Service lines sum (" + sum + ") <> total charge amount for the claim (" + total + ")";
    };
    // The second line's 15 is what changes, the other two lines staying at 40 + 45 = 85. An empty
    // charge or one of letters adds 0 and leaves 85; 12abc adds 12 and gives 97; 14.9999 gives
    // 99.9999, which must not be rounded to a matching 100.
    runClaimCases(cleanProfessional(), {
        {"a charge empty", kLine2, "SV1*HC:87070**UN*1***1", {{sumText("85", "100"), "CLM02", kClaim, 0, 1, 1}}},
        {"a charge with letters after it", kLine2, "SV1*HC:87070*12abc*UN*1***1",
         {{sumText("97", "100"), "CLM02", kClaim, 0, 1, 1}}},
        {"a charge of letters", kLine2, "SV1*HC:87070*abc*UN*1***1", {{sumText("85", "100"), "CLM02", kClaim, 0, 1, 1}}},
        {"cents kept exactly", kLine2, "SV1*HC:87070*15.5*UN*1***1", {{sumText("100.5", "100"), "CLM02", kClaim, 0, 1, 1}}},
        {"tenths of cents summed exactly", kLine2, "SV1*HC:87070*14.9999*UN*1***1",
         {{sumText("99.9999", "100"), "CLM02", kClaim, 0, 1, 1}}},
        // A total that is no amount as a whole never stops the check.
        {"CLM02 not a number", "CLM*26463774*100*", "CLM*26463774*12 AB*",
         {{sumText("100", "12 AB"), "CLM02", kClaim, 0, 1, 1}}},
        {"CLM02 past the money range", "CLM*26463774*100*", "CLM*26463774*99999999999999999999*",
         {{sumText("100", "99999999999999999999"), "CLM02", kClaim, 0, 1, 1}}},
        // A charge past the money range makes a sum that matches nothing.
        {"a charge past the money range", kLine2, "SV1*HC:87070*99999999999999999999*UN*1***1",
         {{sumText("overflow", "100"), "CLM02", kClaim, 0, 1, 1}}},
    });
    // Charges that only overflow together.
    const std::string big = "SV1*HC:87070*900000000000000*UN*1***1";
    // The first line already carries the large charge in the starting text, and the case gives the
    // second line the same one. The total stays at 100, and the message shows "overflow" in place
    // of a sum.
    runClaimCases(recounted(mutated(cleanProfessional(), kLine1, big)), {
        {"a sum past the money range", kLine2, big, {{sumText("overflow", "100"), "CLM02", kClaim, 0, 1, 1}}},
    });
    // A claim without lines sums to 0.
    std::string noLines = cleanProfessional();
    // The cut runs from the first LX up to the SE segment, so the lines go together with their
    // charges and dates while the trailer stays. SE01 is put right afterwards by recounted.
    noLines.erase(noLines.find("LX*1~"), noLines.find("SE*") - noLines.find("LX*1~"));
    // The first case replaces the total by itself: it changes nothing and checks the text without
    // lines as it stands. The second shows that a sum of 0 and a total of 0.00 agree.
    runClaimCases(recounted(noLines), {
        {"no lines", "CLM*26463774*100*", "CLM*26463774*100*", {{sumText("0", "100"), "CLM02", kClaim, 0, 1, 1}}},
        {"no lines, zero total", "CLM*26463774*100*", "CLM*26463774*0.00*", {}},
    });
}

// A zero or blank total is set to "0", and the claim's caption shows it so.
TEST(Vld837ClaimPRO, ZeroTotalIsRewritten) {
    // These totals all read as zero: a zero with decimals, blanks, text that begins with no
    // number, and a negative zero. They all end up as the same "0".
    for (const char* total : {"0.00", "   ", "N/A", "-0"}) {
        SCOPED_TRACE(total);
        test::Run r = validateWith<vld837PRO>(
            mutated(cleanProfessional(), "CLM*26463774*100*", std::string("CLM*26463774*") + total + "*"));
        // The validator writes to the parsed claim itself, so the new value is read back from the
        // set after the run.
        EXPECT_EQ(claimOf(r.set()).CLM02, "0");
    }
    // A total other than zero keeps its spelling: 100.0 is not shortened to 100.
    test::Run r = validateWith<vld837PRO>(mutated(cleanProfessional(), "CLM*26463774*100*", "CLM*26463774*100.0*"));
    EXPECT_EQ(claimOf(r.set()).CLM02, "100.0");
    // The claim's node, written after validation, shows the total as set.
    TempFile file(mutated(cleanProfessional(), "CLM*26463774*100*", "CLM*26463774*0.00*"), "velmora_claim_pro");
    // This part goes the whole way from a file through parsing, validation and description.
    // Validation has to be switched on in the settings before the call, because the caption shows
    // $0 only if the total was rewritten before the nodes were described; otherwise it would show
    // the 0.00 of the file.
    SilentNotifier quiet;
    ParseContext ctx(quiet);
    ctx.settings.ValidateTranSet = 1;
    colRecordNodes nodes;
    parseValidateDescribe(ctx, file.path.string(), nodes);
    bool shown = false;
    // Nodes are counted from 1. The rfind with position 0 tests whether the caption begins with
    // the text, so whatever follows "Facility Type" does not matter.
    for (long i = 1; i <= nodes.Count(); ++i)
        if (nodes.caption(nodes.Item(i)).rfind("Claim: 26463774   Total Charge Amt = $0   Facility Type", 0) == 0) shown = true;
    EXPECT_TRUE(shown);
}

// Counts and flags start afresh with every claim: two copies of the clean
// claim under one subscriber give nothing.
TEST(Vld837ClaimPRO, EachClaimCountedApart) {
    const std::string& clean = cleanProfessional();
    // The stretch from CLM up to SE is the whole claim with its sub-loops and lines. Putting a
    // copy of it right before SE makes a second claim under the same subscriber.
    const size_t from = clean.find("CLM*"), to = clean.find("SE*");
    std::string twice = clean;
    twice.insert(to, clean.substr(from, to - from));
    const std::string text = recounted(twice);
    // If counts were carried over, the second claim would add to those of the first: its one
    // DTP*454, for example, would be taken for a second initial treatment and reported.
    expectClean<vld837PRO>(text);
    test::Run r = validateWith<vld837PRO>(text);
    // Makes sure that the copy was really parsed as a claim of its own; without this the clean
    // result above would prove little.
    EXPECT_EQ(r.set().HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).Claims.Count(), 2);
}

// DTP01 leads the way: a code of no kind ends the check of that segment, so RD8 and X behind 999
// give nothing more. For 439 the format DT is also taken, with a time of four or six digits behind
// the date; beside 454 it is an invalid value. Years follow the Gregorian rule, by which 2000 has
// a 29 February and 1900 has none.
TEST(Vld837ClaimPRO, Dates) {
    const char* const kDTP = "DTP*454";
    // Findings on a date's own elements are on the DTP, repeat findings are on the claim. Codes of
    // one kind share a count: two 090 and one 091 make three care dates and are reported once. An
    // exceeded count gives one finding for its kind, not one for each extra segment.
    runCases<vld837PRO>(cleanProfessional(), {
        {"DTP01 empty", kInitial, "DTP**D8*20070302", {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"DTP01 of no kind, nothing else looked at", kInitial, "DTP*999*RD8*X", {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"DTP02 empty", kInitial, "DTP*454**20070302", {{kReq, "DTP02", kDTP, 0, 2, 1}}},
        {"DTP02 RD8", kInitial, "DTP*454*RD8*20070302-20070303", {{kInv, "DTP02", kDTP, 0, 0, 1}}},
        {"DTP03 empty", kInitial, "DTP*454*D8*", {{kReq, "DTP03", kDTP, 0, 2, 1}}},
        {"30 February", kInitial, "DTP*454*D8*20070230", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"29 February of a leap year", kInitial, "DTP*454*D8*20080229", {}},
        {"29 February 1900", kInitial, "DTP*454*D8*19000229", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"29 February 2000", kInitial, "DTP*454*D8*20000229", {}},
        {"date with hyphens", kInitial, "DTP*454*D8*2007-03-02", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"date with letters after it", kInitial, "DTP*454*D8*20070302AB", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"date of nine digits", kInitial, "DTP*454*D8*200703021", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"date past 32 bits", kInitial, "DTP*454*D8*99999999999", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"date past 64 bits", kInitial, "DTP*454*D8*99999999999999999999999", {{"Invalid Date", "DTP03", kDTP, 0, 0, 1}}},
        {"DT beside no accident", kInitial, "DTP*454*DT*X", {{kInv, "DTP02", kDTP, 0, 0, 1}}},
        {"accident date and time", kAccident, "DTP*439*DT*200703011230", {}},
        {"accident date and time with seconds", kAccident, "DTP*439*DT*20070301123059", {}},
        {"accident time out of range", kAccident, "DTP*439*DT*200703012460", {{"Invalid DateTime", "DTP03", "DTP*439", 0, 0, 1}}},
        {"accident date out of range", kAccident, "DTP*439*DT*200702301230", {{"Invalid DateTime", "DTP03", "DTP*439", 0, 0, 1}}},
        {"accident date without time", kAccident, "DTP*439*DT*20070301", {{"Invalid DateTime", "DTP03", "DTP*439", 0, 0, 1}}},
        {"accident date and time empty", kAccident, "DTP*439*DT*", {{kReq, "DTP03", "DTP*439", 0, 2, 1}}},
        {"two initial treatments", kInitial, kInitial + "~\n" + kInitial,
         {{kRepeat + "Date - Initial Treatment", "DTP", kClaim, 1, 2, 1}}},
        {"three care dates of two codes", kInitial, kInitial + "~\nDTP*090*D8*20070301~\nDTP*090*D8*20070302~\nDTP*091*D8*20070303",
         {{kRepeat + "Date - Assumed & Relinquished Care Dates", "DTP", kClaim, 1, 2, 1}}},
        {"six acute manifestations", kInitial, kInitial + "~\n" + times(5, "DTP*453*D8*20070301~\n") + "DTP*453*D8*20070301",
         {{kRepeat + "Date - Accute Manifestation", "DTP", kClaim, 1, 2, 1}}},
        {"two prescription dates", kInitial, kInitial + "~\nDTP*471*D8*20070301~\nDTP*471*D8*20070301",
         {{kRepeat + "Date - Hearing & Vision Prescip. Date", "DTP", kClaim, 1, 2, 1}}},
        // Kinds are reported in the order of their table, not of the file.
        {"kinds in table order", kInitial, "DTP*096*D8*20070301~\nDTP*096*D8*20070301~\n" + kInitial + "~\n" + kInitial,
         {{kRepeat + "Date - Initial Treatment", "DTP", kClaim, 1, 2, 1},
          {kRepeat + "Date - Discharge", "DTP", kClaim, 1, 2, 1}}},
    });
    // The accident rules come at the accident kind, before its repeat count;
    // the CLM11 row long before both.
    runCases<vld837PRO>(cleanProfessional(), {
        {"eleven accident dates without CLM11", kCLM + "~\n", claimFrom11("") + "~\n" + times(10, kAccident + "~\n"),
         {{"Required Field Missing: Date of Accident (DTP01=439) Exists", "CLM11", kClaim, 0, 2, 1},
          {"Claim Is Not For An Accident, But Accident Date Is Given", "DTP", kClaim, 2, 2, 3},
          {kRepeat + "Date - Accident", "DTP", kClaim, 1, 2, 1}}},
    });
}

// The transmission code in PWK02 decides about the attachment elements: with AA both PWK05 and
// PWK06 may be missing, with FX both are required. A PWK05 that is given is held against its list
// even beside AA.
TEST(Vld837ClaimPRO, PaperworkContractAmountsReferences) {
    const char* const kPaper = "PWK*";
    // Ten PWK are allowed. The eleventh raises the count on the claim first, and is then still
    // checked itself. AMT and REF of no kind are reported for their code, and their second element
    // is still required. Some REF kinds may come more often than others: four 1S give nothing,
    // while two EA or four X4 are reported. A REF02 list applies to codes such as 4N and F5.
    runCases<vld837PRO>(cleanProfessional(), {
        {"PWK01 empty", kPWK, "PWK**BM***AC*DMN0012", {{kReq, "PWK01", kPaper, 0, 2, 1}}},
        {"PWK01 off the list", kPWK, "PWK*OX*BM***AC*DMN0012", {{kInv, "PWK01", kPaper, 0, 0, 1}}},
        {"PWK02 empty", kPWK, "PWK*OZ****AC*DMN0012", {{kReq, "PWK02", kPaper, 0, 2, 1}}},
        {"PWK02 off the list", kPWK, "PWK*OZ*XX***AC*DMN0012", {{kInv, "PWK02", kPaper, 0, 0, 1}}},
        {"available on request, no attachment", kPWK, "PWK*OZ*AA", {}},
        {"faxed, no attachment", kPWK, "PWK*OZ*FX", {{kReq, "PWK05", kPaper, 0, 2, 1}, {kReq, "PWK06", kPaper, 0, 2, 1}}},
        {"PWK05 off the list", kPWK, "PWK*OZ*AA***XX", {{kInv, "PWK05", kPaper, 0, 0, 1}}},
        {"PWK07 used", kPWK, kPWK + "*NOTE", {{kNotUsed, "PWK07", kPaper, 0, 2, 2}}},
        {"ten PWK", kPWK, times(9, kPWK + "~\n") + kPWK, {}},
        {"eleven PWK, all checked", kPWK, times(10, kPWK + "~\n") + "PWK*OX*BM***AC*DMN0012",
         {{kRepeatExceeded, "PWK", kClaim, 1, 2, 1}, {kInv, "PWK01", kPaper, 0, 0, 1}}},
        {"no CN1", kCN1 + "~\n", "", {}},
        {"CN101 empty", kCN1, "CN1**100", {{kReq, "CN101", "CN1", 0, 2, 1}}},
        {"CN101 off the list", kCN1, "CN1*07*100", {{kInv, "CN101", "CN1", 0, 0, 1}}},
        {"two patient amounts", kAMT, kAMT + "~\n" + kAMT, {{kRepeat + "Patient Amount Paid", "AMT", kClaim, 1, 2, 1}}},
        {"AMT of no kind without amount", kAMT, "AMT*D", {{kInv, "AMT01", "AMT", 0, 0, 1}, {kReq, "AMT02", "AMT", 0, 2, 1}}},
        {"AMT01 empty", kAMT, "AMT**20", {{kReq, "AMT01", "AMT", 0, 2, 1}}},
        {"one of each amount", kAMT, kAMT + "~\nAMT*MA*50~\nAMT*NE*10", {}},
        {"three prior authorizations of two codes", kREF, kREF + "~\nREF*9F*1~\nREF*9F*2",
         {{kRepeat + "Prior Authorization or Referral Nbr", "REF", kClaim, 1, 2, 1}}},
        {"four CLIA numbers", kREF, kREF + "~\n" + times(3, "REF*X4*1~\n") + "REF*X4*1",
         {{kRepeat + "CLIA Nbr", "REF", kClaim, 1, 2, 1}}},
        {"four APG", kREF, kREF + "~\n" + times(3, "REF*1S*1~\n") + "REF*1S*1", {}},
        {"two medical record numbers", kREF, kREF + "~\n" + kREF, {{kRepeat + "Medical Record Nbr", "REF", kClaim, 1, 2, 1}}},
        {"REF of no kind without REF02", kREF, "REF*ZZ", {{kInv, "REF01", "REF", 0, 0, 1}, {kReq, "REF02", "REF", 0, 2, 1}}},
        {"REF01 empty", kREF, "REF**1", {{kReq, "REF01", "REF", 0, 2, 1}}},
        {"exception code off the list", kREF, "REF*4N*8", {{kInv, "REF02", "REF", 0, 0, 1}}},
        {"exception code empty", kREF, "REF*4N", {{kReq, "REF02", "REF", 0, 2, 1}}},
        {"exception code given", kREF, "REF*4N*7", {}},
        {"crossover indicator lower case", kREF, "REF*F5*y", {{kInv, "REF02", "REF", 0, 0, 1}}},
        {"crossover indicator empty", kREF, "REF*F5", {{kReq, "REF02", "REF", 0, 2, 1}}},
        {"REF03 used", kREF, kREF + "*X", {{kNotUsed, "REF03", "REF", 0, 2, 2}}},
        {"kinds in table order", kREF, "REF*1S*1~\nREF*EA*1~\nREF*EA*2~\nREF*4N*1~\nREF*4N*2",
         {{kRepeat + "Service Authorization Exception Code", "REF", kClaim, 1, 2, 1},
          {kRepeat + "Medical Record Nbr", "REF", kClaim, 1, 2, 1}}},
    });
}

TEST(Vld837ClaimPRO, FileInfoNotesCertifications) {
    const std::string cr1 = "CR1*LB*140*X*A*DH*12***ROUND TRIP";
    // The CR1 goes in ahead of the CR2, and the result is shown to be clean first, so that the
    // cases below can be traced to their own change.
    const std::string withCR1 = recounted(mutated(cleanProfessional(), kCR2, cr1 + "~\n" + kCR2));
    expectClean<vld837PRO>(withCR1);
    // CR103 governs CR109: with X the purpose text is required, while with another code, or with
    // none, it must not be there. That is why "purpose beside no transport code" gives two
    // findings, CR103 missing and CR109 used. The weight unit in CR101 may be left out, but a
    // given one has to be on the list.
    runCases<vld837PRO>(withCR1, {
        {"round trip without purpose", cr1, "CR1*LB*140*X*A*DH*12", {{kReq, "CR109", "CR1", 0, 2, 1}}},
        {"purpose beside no round trip", cr1, "CR1*LB*140*I*A*DH*12***ROUND TRIP", {{kNotUsed, "CR109", "CR1", 0, 2, 2}}},
        {"purpose beside no transport code", cr1, "CR1*LB*140**A*DH*12***ROUND TRIP",
         {{kReq, "CR103", "CR1", 0, 2, 1}, {kNotUsed, "CR109", "CR1", 0, 2, 2}}},
        {"no weight unit", cr1, "CR1**140*X*A*DH*12***ROUND TRIP", {}},
        {"codes off their lists", cr1, "CR1*KG*140*Z*F*KM*12***ROUND TRIP",
         {{kInv, "CR101", "CR1", 0, 0, 1}, {kInv, "CR103", "CR1", 0, 0, 1}, {kInv, "CR104", "CR1", 0, 0, 1},
          {kInv, "CR105", "CR1", 0, 0, 1}, {kNotUsed, "CR109", "CR1", 0, 2, 2}}},
        {"reason, unit and distance empty", cr1, "CR1*LB*140*X****A*B*ROUND TRIP",
         {{kReq, "CR104", "CR1", 0, 2, 1}, {kReq, "CR105", "CR1", 0, 2, 1}, {kReq, "CR106", "CR1", 0, 2, 1},
          {kNotUsed, "CR107", "CR1", 0, 2, 2}, {kNotUsed, "CR108", "CR1", 0, 2, 2}}},
    });
    // K3 may come ten times and NTE once. Segments past the limit are still checked, after the
    // count has been reported, so the second note also gives its NTE01 finding. An empty CR212
    // passes here because the services are dated 2007.
    runCases<vld837PRO>(cleanProfessional(), {
        {"K301 empty", kK3, "K3*", {{kReq, "K301", "K3", 0, 2, 1}}},
        {"ten K3", kK3, times(9, kK3 + "~\n") + kK3, {}},
        {"eleven K3, all checked", kK3, times(10, kK3 + "~\n") + "K3*",
         {{kRepeatExceeded, "K3", kClaim, 1, 2, 1}, {kReq, "K301", "K3", 0, 2, 1}}},
        {"two notes, both checked", kNTE, kNTE + "~\nNTE*XYZ*X",
         {{kRepeatExceeded, "NTE", kClaim, 1, 2, 1}, {kInv, "NTE01", "NTE*XYZ", 0, 0, 1}}},
        {"NTE01 empty, NTE02 empty", kNTE, "NTE", {{kReq, "NTE01", "NTE", 0, 2, 1}, {kReq, "NTE02", "NTE", 0, 2, 1}}},
        {"CR201 to CR207 and CR209 used", kCR2, "CR2*1*2*C1*C2*DA*3*4*A*N***Y",
         {{kNotUsed, "CR201", "CR2", 0, 2, 2}, {kNotUsed, "CR202", "CR2", 0, 2, 2}, {kNotUsed, "CR203", "CR2", 0, 2, 2},
          {kNotUsed, "CR204", "CR2", 0, 2, 2}, {kNotUsed, "CR205", "CR2", 0, 2, 2}, {kNotUsed, "CR206", "CR2", 0, 2, 2},
          {kNotUsed, "CR207", "CR2", 0, 2, 2}, {kNotUsed, "CR209", "CR2", 0, 2, 2}}},
        {"CR208 empty", kCR2, "CR2************Y", {{kReq, "CR208", "CR2", 0, 2, 1}}},
        {"CR208 off the list", kCR2, "CR2********Z****Y", {{kInv, "CR208", "CR2", 0, 0, 1}}},
        {"CR212 off the list", kCR2, "CR2********A****X", {{kInv, "CR212", "CR2", 0, 0, 1}}},
        {"CR212 empty, services after 1999", kCR2, "CR2********A", {}},
        {"no CR2", kCR2 + "~\n", "", {}},
    });
    // CR212 is needed when the earliest service date is before 2000, or unknown.
    const std::string noXRay = mutated(cleanProfessional(), kCR2, "CR2********A");
    // The earliest service date decides. One line moved to 31 December 1999 is enough to make
    // CR212 required, though the other lines stay in 2007; 1 January 2000 is already late enough
    // for it to be left out. These changes touch the lines, so the findings of the claim loop
    // alone are compared.
    runClaimCases(noXRay, {
        {"one service in 1999", "DTP*472*D8*20070310", "DTP*472*D8*19991231", {{kReq, "CR212", "CR2", 0, 2, 1}}},
        {"first service on 1 January 2000", "DTP*472*D8*20070310", "DTP*472*D8*20000101", {}},
    });
    // The same date segment stands below several lines, so the removal goes on until no copy is
    // found.
    std::string noServiceDates = noXRay;
    for (size_t p; (p = noServiceDates.find("DTP*472*D8*20070310~\n")) != std::string::npos;)
        noServiceDates.erase(p, std::string("DTP*472*D8*20070310~\n").size());
    // The case itself replaces "CR2*" by the same text: what is being tested is already in the
    // starting text. With no date to go by, CR212 is required as if the service were before 2000.
    runClaimCases(recounted(noServiceDates), {
        {"no service date", "CR2*", "CR2*", {{kReq, "CR212", "CR2", 0, 2, 1}}},
    });
}

// CRC01 chooses the kind, and with it the list of condition codes and how many of them may be
// given: 75 takes one code, ZZ takes three. With a CRC01 of no kind the codes are not looked at.
// CRC02 depends on the kind too: N is accepted for 07 but is invalid for 75.
TEST(Vld837ClaimPRO, Conditions) {
    const char* const kCond = "CRC*";
    // Gives n copies with terminators between them but none at the end, since the text being
    // replaced has its own terminator behind it.
    auto repeated = [](int n, const std::string& crc) { return times(n - 1, crc + "~\n") + crc; };
    // Codes are numbered by their place among those present: in CRC*07*Y**61 the 61 stands in
    // CRC04 but is reported as CRC03. Unlike PWK and K3, the repeat counts come after the findings
    // of all CRC segments, so the bad code of the fourth ambulance certification precedes its
    // count.
    runCases<vld837PRO>(cleanProfessional(), {
        {"homebound given as not applying", kCRC, "CRC*75*N*IH", {{kInv, "CRC02", kCond, 0, 0, 1}}},
        {"ambulance condition not applying", kCRC, "CRC*07*N*01", {}},
        {"CRC01 of no kind: no condition code looked at", kCRC, "CRC*99*Y*XX", {{kInv, "CRC01", kCond, 0, 0, 1}}},
        {"CRC01 and CRC02 empty", kCRC, "CRC***01", {{kReq, "CRC01", kCond, 0, 2, 1}, {kReq, "CRC02", kCond, 0, 2, 1}}},
        {"CRC02 off the list", kCRC, "CRC*ZZ*X*NU", {{kInv, "CRC02", kCond, 0, 0, 1}}},
        {"no condition code", kCRC, "CRC*07*Y", {{kReq, "CRC03", kCond, 0, 2, 1}}},
        {"ambulance codes", kCRC, "CRC*07*Y*01*09*60*10", {{kInv, "CRC06", kCond, 0, 0, 1}}},
        {"vision codes", kCRC, "CRC*E2*Y*L1*L6", {{kInv, "CRC04", kCond, 0, 0, 1}}},
        {"homebound code off the list", kCRC, "CRC*75*Y*IX", {{kInv, "CRC03", kCond, 0, 0, 1}}},
        {"second homebound code", kCRC, "CRC*75*Y*IH*IH", {{kNotUsed, "CRC04", kCond, 0, 0, 2}}},
        {"five EPSDT codes", kCRC, "CRC*ZZ*Y*AV*NU*S2*ST*AV",
         {{kNotUsed, "CRC06", kCond, 0, 0, 2}, {kNotUsed, "CRC07", kCond, 0, 0, 2}}},
        {"EPSDT code off the list", kCRC, "CRC*ZZ*Y*AV*XX", {{kInv, "CRC04", kCond, 0, 0, 1}}},
        // The codes are counted as they are present: a code after an empty
        // CRC03 is the first code.
        {"code after an empty CRC03", kCRC, "CRC*07*Y**61", {{kInv, "CRC03", kCond, 0, 0, 1}}},
        {"three ambulance certifications", kCRC, repeated(3, "CRC*07*Y*01"), {}},
        {"four ambulance certifications, after their own findings", kCRC, repeated(3, "CRC*07*Y*01") + "~\nCRC*07*Y*99",
         {{kInv, "CRC03", "CRC*07*Y*99", 0, 0, 1}, {kRepeat + "Ambulance Certification", "CRC", kClaim, 1, 2, 1}}},
        {"four vision conditions of two codes", kCRC, "CRC*E1*Y*L1~\nCRC*E1*Y*L1~\nCRC*E3*Y*L1~\nCRC*E3*Y*L1",
         {{kRepeat + "Patient Condition Information: Vision", "CRC", kClaim, 1, 2, 1}}},
        {"two homebound and two EPSDT", kCRC, "CRC*75*Y*IH~\nCRC*75*Y*IH~\n" + kCRC + "~\n" + kCRC,
         {{kRepeat + "Homebound Indicator", "CRC", kClaim, 1, 2, 1}, {kRepeat + "EPSDT Referral", "CRC", kClaim, 1, 2, 1}}},
    });
}

// The first HI element takes the qualifier BK and the later ones BF, so each is invalid in the
// other's place. A qualifier and its code are checked apart: a bad qualifier with no code gives
// two findings.
TEST(Vld837ClaimPRO, DiagnosesAndPricing) {
    const char* const kDiag = "HI*";
    // A second HI gives one finding on the claim and one on itself, and its elements are not read;
    // otherwise BF:1 in first place would be reported as well. In the twelfth element, BF:10:::::V
    // has four empty components before V, which makes V the seventh. The separators added to the
    // HCP lead on from HCP04: five reach HCP09 and nine reach HCP13.
    runCases<vld837PRO>(cleanProfessional(), {
        {"second HI reported, not checked", kHI, kHI + "~\nHI*BF:1*BK:2",
         {{kRepeatExceeded, "HI", kClaim, 1, 2, 1}, {"Segment Exceeds Repeat Value", "HI", "HI*BF:1", 2, 2, 1}}},
        {"BF first", kHI, "HI*BF:0340", {{kInv, "HI01-1", kDiag, 0, 0, 1}}},
        {"BK later", kHI, "HI*BK:0340*BK:V7389", {{kInv, "HI02-1", kDiag, 0, 0, 1}}},
        {"BK and seven BF", kHI, kHI + "*BF:1*BF:2*BF:3*BF:4*BF:5*BF:6", {}},
        {"code without qualifier", kHI, "HI*:0340", {{kReq, "HI01-1", kDiag, 0, 2, 1}}},
        {"qualifier without code", kHI, "HI*BK", {{kReq, "HI01-2", kDiag, 0, 2, 1}}},
        {"qualifier off the list without code", kHI, "HI*BK:0340*XX",
         {{kInv, "HI02-1", kDiag, 0, 0, 1}, {kReq, "HI02-2", kDiag, 0, 2, 1}}},
        {"components past the code", kHI, kHI + "*BF:7231:D8:20070301:10:1:V",
         {{kNotUsed, "HI03-3", kDiag, 0, 2, 2}, {kNotUsed, "HI03-4", kDiag, 0, 2, 2}, {kNotUsed, "HI03-5", kDiag, 0, 2, 2},
          {kNotUsed, "HI03-6", kDiag, 0, 2, 2}, {kNotUsed, "HI03-7", kDiag, 0, 2, 2}}},
        {"twelfth element", kHI, kHI + "*BF:1*BF:2*BF:3*BF:4*BF:5*BF:6*BF:7*BF:8*BF:9*BF:10:::::V",
         {{kNotUsed, "HI12-7", kDiag, 0, 2, 2}}},
        // Every element is checked, also one after an empty element.
        {"element after an empty one", kHI, "HI*BK:0340**XX:7231", {{kInv, "HI03-1", kDiag, 0, 0, 1}}},
        {"HCP01 06", kHCP, "HCP*06*80*20*RPO12345", {{kInv, "HCP01", "HCP", 0, 0, 1}}},
        {"HCP01 and HCP02 empty", kHCP, "HCP***20*RPO12345", {{kReq, "HCP01", "HCP", 0, 2, 1}, {kReq, "HCP02", "HCP", 0, 2, 1}}},
        // The reject, compliance and exception codes are given only when they apply.
        {"HCP01 and HCP02 only", kHCP, "HCP*00*80", {}},
        {"HCP09 to HCP12 used", kHCP, kHCP + "*****HC*99213*UN*1",
         {{kNotUsed, "HCP09", "HCP", 0, 2, 2}, {kNotUsed, "HCP10", "HCP", 0, 2, 2}, {kNotUsed, "HCP11", "HCP", 0, 2, 2},
          {kNotUsed, "HCP12", "HCP", 0, 2, 2}}},
        {"reject, compliance and exception codes", kHCP, kHCP + "*********T1*5*6", {}},
        {"reject, compliance and exception codes off their lists", kHCP, kHCP + "*********T9*6*7",
         {{kInv, "HCP13", "HCP", 0, 0, 1}, {kInv, "HCP14", "HCP", 0, 0, 1}, {kInv, "HCP15", "HCP", 0, 0, 1}}},
        {"no HCP", kHCP + "~\n", "", {}},
    });
}

// The HI flag: true once the claim has an HI, valid or not.
TEST(Vld837ClaimPRO, DiagnosisFlag) {
    // The text in hi carries its terminator, so the row without an HI takes the whole segment away
    // and leaves no empty one behind.
    struct Row {
        const char* name;
        std::string hi;
        bool flag;
    };
    for (const Row& row : std::vector<Row>{{"no HI", "", false}, {"one HI", kHI + "~\n", true},
                                           {"an HI of nothing valid", "HI*XX~\n", true}}) {
        SCOPED_TRACE(row.name);
        // The flag starts as the opposite of what is expected, so the row fails if the diagnosis
        // check is never reached.
        bool flag = !row.flag;
        vld837PRO v;
        // The check is called directly on the first claim of the edited set, because its return
        // value is what matters here and not the findings it raises.
        validateEdited<vld837PRO>(recounted(mutated(cleanProfessional(), kHI + "~\n", row.hi)), [&](segST& st) {
            Checks c(v, st);
            flag = checkClaimDiagnoses(c, claimOf(st));
        });
        EXPECT_EQ(flag, row.flag);
    }
}

// The counts of the home health plans, providers, other subscribers and
// lines, on the claim, after the findings of the loops before them.
TEST(Vld837ClaimPRO, SubLoopCounts) {
    // These pieces end with their terminator, unlike the constants above, so they can be strung
    // together and put straight in front of another segment.
    const std::string cr7 = "CR7*PT*10*20~\n";
    const std::string referring = "NM1*DN*1*WELBY*MARCUS****24*123456780~\n";
    // One complete other subscriber loop of four segments. A new loop starts at its SBR, so eleven
    // copies make eleven loops.
    const std::string other = "SBR*S*01*GR00786******CI~\nOI***Y*B**Y~\nNM1*IL*1*SMITH*JANE****MI*JS001~\n"
                              "NM1*PR*2*EMPIRE*****PI*99999~\n";
    // The home health plans and providers go in around the rendering provider, and the other
    // subscribers before the first line or behind that provider, so that the parser meets them
    // where the claim may have them. Codes of one kind share a count: DN, DN and P3 make three
    // referring providers where two are allowed, and FA with TL makes two service facilities where
    // one is. The sub-loops' own findings are filtered out, which leaves the counts.
    runClaimCases(cleanProfessional(), {
        {"one home health plan", kRendering, cr7 + kRendering, {}},
        {"two home health plans", kRendering, cr7 + cr7 + kRendering, {{kRepeatExceeded, "CR7", kClaim, 1, 2, 1}}},
        {"two referring providers", kRendering, referring + referring + kRendering, {}},
        {"three referring providers of two codes", kRendering,
         referring + referring + "NM1*P3*1*WELBY*MARCUS****24*123456780~\n" + kRendering,
         {{kRepeat + "Referring Provider Name", "NM1", kClaim, 1, 2, 1}}},
        {"two of each other provider", kRendering,
         kRendering + "~\n" + "NM1*QB*2*LAB*****24*123456789~\nNM1*QB*2*LAB*****24*123456789~\n"
                              "NM1*FA*2*CLINIC*****24*123456789~\nN3*1 A ST~\nN4*MIAMI*FL*33111~\n"
                              "NM1*TL*2*CLINIC*****24*123456789~\nN3*1 A ST~\nN4*MIAMI*FL*33111~\n"
                              "NM1*DQ*1*DOE*JOHN****24*123456789~\nNM1*DQ*1*DOE*JOHN****24*123456789~\n" + kRendering,
         {{kRepeat + "Rendering Provider Name", "NM1", kClaim, 1, 2, 1},
          {kRepeat + "Purchased Service Provider Name", "NM1", kClaim, 1, 2, 1},
          {kRepeat + "Service Facility Location", "NM1", kClaim, 1, 2, 1},
          {kRepeat + "Supervising Provider Name", "NM1", kClaim, 1, 2, 1}}},
        {"names of no provider kind are not counted", kRendering, times(3, "NM1*XX*1*DOE~\n") + kRendering, {}},
        {"ten other subscribers", "LX*1~", times(10, other) + "LX*1~", {}},
        {"eleven other subscribers", "LX*1~", times(11, other) + "LX*1~", {{kRepeatExceeded, "SBR", kClaim, 1, 2, 1}}},
        {"counts in the order of the loops", kRendering,
         cr7 + cr7 + referring + referring + referring + kRendering + "~\n" + times(11, other),
         {{kRepeatExceeded, "CR7", kClaim, 1, 2, 1},
          {kRepeat + "Referring Provider Name", "NM1", kClaim, 1, 2, 1},
          {kRepeatExceeded, "SBR", kClaim, 1, 2, 1}}},
    });
    // Fifty lines, and fifty-one, with the total following the lines.
    auto lines = [](int n) {
        std::string out;
        // The clean claim already has three lines, so the numbering goes on from 4, and lines(50)
        // adds 47 of them. Each has a charge of 40 and a service date.
        for (int i = 4; i <= n; ++i) out += "LX*" + std::to_string(i) + "~\n" + kLine1 + "~\nDTP*472*D8*20070310~\n";
        return out;
    };
    // 100 for the three lines of the clean claim and 47 times 40 for the added ones make 1980.
    // With the old total the sum finding would come up beside the one under test.
    const std::string fifty = mutated(cleanProfessional(), "CLM*26463774*100*", "CLM*26463774*1980*");
    runClaimCases(fifty, {{"fifty lines", "SE*", lines(50) + "SE*", {}}});
    // One line more: 100 + 48 * 40 = 2020. The limit of fifty is passed by one, and the count is
    // the single finding.
    const std::string fiftyOne = mutated(cleanProfessional(), "CLM*26463774*100*", "CLM*26463774*2020*");
    runClaimCases(fiftyOne, {{"fifty-one lines", "SE*", lines(51) + "SE*", {{kRepeatExceeded, "LX", kClaim, 1, 2, 1}}}});
}

// The public professional samples: the findings of their claim loops, as
// "segment | source: text", set by set.
TEST(Vld837ClaimPRO, PublicSamples) {
    namespace fs = std::filesystem;
    // The samples lie outside the project, so a missing folder skips the test and does not fail
    // it.
    const fs::path root = samplesRoot();
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    const std::string lineSum = "CLM02: Service lines sum (";
    // The rows show how the lines are summed: 54 lines of 21 make 1134 against a claim of 21, and
    // as 54 is also more than fifty, the LX count follows the sum. An empty list means that the
    // claim loops of that file must give nothing.
    const std::vector<std::pair<const char*, std::vector<std::string>>> samples = {
        {"pyx12/simple_837p.txt",
         {"CLM*3215338*21***12::1*Y*A*Y*A*B~ | " + lineSum + "42) <> total charge amount for the claim (21)",
          "CLM*5555*21***12::1*Y*A*Y*A*B~ | " + lineSum + "43) <> total charge amount for the claim (21)"}},
        {"pyx12/bad_elements.txt",
         {"CLM*6643-1019AA*999.6***95::8*Y*A*N*Y*B~ | " + lineSum + "14.84) <> total charge amount for the claim (999.6)",
          "CLM*6643-1019AA*999.6***95::8*Y*A*N*Y*B~ | CLM05-1: Invalid Value"}},
        {"pyx12/per_repeat.txt",
         {"CLM*6643-1019AA*999.6***12::1*Y*A*N*Y*B~ | " + lineSum + "14.84) <> total charge amount for the claim (999.6)"}},
        {"pyx12/bad_2010AA_bug.txt", {}},
        {"pyx12/simple1.txt", {}},
        {"pyx12/mult_trn.txt", {}},
        // 54 service lines of 21 each under one claim of 21
        {"pyx12/loop_counting.txt",
         {"CLM*3215338*21***12::1*Y*A*Y*A*B~ | " + lineSum + "1134) <> total charge amount for the claim (21)",
          "CLM*3215338*21***12::1*Y*A*Y*A*B~ | LX: Segment Repeat Count Exceeded"}},
        {"pyx12/loop_counting2.txt",
         {"CLM*3215338*21***12::1*Y*A*Y*A*B~ | " + lineSum + "1134) <> total charge amount for the claim (21)",
          "CLM*3215338*21***12::1*Y*A*Y*A*B~ | LX: Segment Repeat Count Exceeded"}},
        {"pyx12/explicit_missing.txt", {}},
        {"pyx12/fail_no_IEA.txt", {}},
        {"pyx12/mult_isa.txt", {}},
    };
    for (const auto& [name, expected] : samples) {
        SCOPED_TRACE(name);
        const fs::path path = root / name;
        // A sample that is not in the folder is passed over, and the others are still compared.
        if (!fs::exists(path)) continue;
        std::vector<std::string> rows;
        forEachClaimSet(path.string(), [&](segST& st, const Guide837& g) {
            // The walk hands over the sets of the other claim guides too. This return leaves just
            // the current set; those after it in the file are still visited.
            if (st.ST01 != "837" || g.kind != Guide837Kind::Professional) return;
            // The loop runs over a member of the returned run, which keeps that whole temporary
            // alive until the loop ends. Line ends are cut from the segment text but its "~" is
            // kept, as in the expected rows.
            for (const Finding& f : runClaimLoops(st).events) rows.push_back(findingRow(f, "\n\r"));
        });
        // The rows of all professional sets of the file are compared together, so both their order
        // and their number have to agree.
        EXPECT_EQ(rows, expected);
    }
}

}  // namespace
}  // namespace velmora
