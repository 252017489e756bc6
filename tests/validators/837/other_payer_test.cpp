// The names of an other subscriber (2330), checked one at a time: every
// name of every other subscriber loop of a claim file goes through the name
// procedure of its guide, and each change of one segment of a clean file
// gives exactly its findings, in the order they are raised.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/claim/segSBR_LOOP.h"
#include "segments/envelope/segGS.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segISA.h"
#include "segments/envelope/segST.h"
#include "support/road_rows.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Every name of every other subscriber loop below a level and its children.
template <class F>
void forEachOtherPayerName(segHL& hl, F& f) {
    // Claims held directly by this level come before those of its children, and loops and names
    // are taken in stored order, so the walk is depth first. The callable is taken as a non-const
    // lvalue reference, so one object with its counter or flag serves the whole walk; a lambda
    // written straight into the call would not bind, which is why callers name theirs first.
    for (segCLM& clm : hl.Claims)
        for (segSBR_LOOP& sbr : clm.SubscriberInfoObjects)
            for (segNM1& nm1 : sbr.IndividualOrgEntities) f(nm1);
    // Claims below a child level are reached only through this recursion. It ends at a level
    // without children, where the loop has nothing to run over.
    for (segHL& child : hl.HierarchicalLevels) forEachOtherPayerName(child, f);
}

// A validator that runs only the name procedure of guide validator V, once
// for every name of every other subscriber loop of the set, in file order.
template <class V>
class OtherPayerNames : public TransactionValidator {
public:
    // The harness drives this object like a full validator, but the work is done by a Probe of the
    // guide. Handler, version and set are handed over first, then the walk feeds each name to the
    // guide's procedure, and the collected answers become the result. A set without other
    // subscriber names makes no call at all, so tests that expect no finding also need proof that
    // names were reached.
    bool fncValidate() override {
        // The guide validator is built anew for each run, so nothing it may keep from one set can
        // carry over to the next. V must therefore be default constructible.
        Probe v;
        // Findings are raised inside v, not in this object. Handing over the handler before the
        // first check is what lets them reach the caller of this validator.
        v.onERROR = onERROR;
        v.X12Version = X12Version;
        v.TransactionSet(TransactionSet());
        Answers answers;
        // The procedure is called for each name even after an earlier one has failed, because its
        // answer is added up and not tested here. Stopping at the first failure would lose the
        // findings of later names, and the tests compare the complete list.
        auto check = [&](segNM1& nm1) { answers += v.fncValidateNM1_OtherSubscriber(nm1); };
        for (segHL& hl : TransactionSet().HierarchicalLevels) forEachOtherPayerName(hl, check);
        return answers.ok();
    }

private:
    // The using-declaration gives the inherited procedure public access within Probe, so
    // fncValidate can call it directly on v. It compiles only if V derives from vld837Claim and
    // the procedure is accessible to derived classes.
    struct Probe : V {
        using vld837Claim::fncValidateNM1_OtherSubscriber;
    };
};

using ProNames = OtherPayerNames<vld837PRO>;
using InsNames = OtherPayerNames<vld837INS>;
using DenNames = OtherPayerNames<vld837DEN>;

// The fixture is read at the first call and kept for the life of the program. Callers get a const
// reference to that one text, so a case has to edit a copy and cannot spoil the text for the next
// one.
const std::string& cleanPro() {
    static const std::string text = readBytes(fixture("other_payer_837p.x12"));
    return text;
}
const std::string& cleanIns() {
    static const std::string text = readBytes(fixture("other_payer_837i.x12"));
    return text;
}
const std::string& cleanDen() {
    static const std::string text = readBytes(fixture("other_payer_837d.x12"));
    return text;
}

// Parses and checks nothing.
struct NoChecks : TransactionValidator {
    // This lets validateEdited parse a text and run its callback on the set while adding no
    // finding of its own.
    bool fncValidate() override { return true; }
};

// The NM101 of every name the walk reaches.
std::vector<std::string> namesReached(const std::string& text) {
    std::vector<std::string> codes;
    // The edit callback is used here only to look at the parsed set; it changes nothing. The codes
    // are copied into the vector, so they outlast the set they were read from.
    validateEdited<NoChecks>(text, [&](segST& st) {
        auto note = [&](segNM1& nm1) { codes.push_back(nm1.NM101); };
        for (segHL& hl : st.HierarchicalLevels) forEachOtherPayerName(hl, note);
    });
    return codes;
}

// The parsed set with the NM101 of its first name whose NM101 is from changed to to.
auto renamed(const std::string& from, const std::string& to) {
    // Both codes are captured by copy, because the returned callable is used after this function
    // has ended and its parameters are only references.
    return [from, to](segST& st) {
        // Only the first match in walk order is changed. The professional file holds IL twice, for
        // example, and renaming IL leaves the second one as it was.
        bool done = false;
        auto rename = [&](segNM1& nm1) {
            // The change is made after parsing, so the name stays in its loop with its references,
            // whatever the new code is. The segment's text is not rewritten either: DN changed to
            // XX is still expected to be reported on NM1*DN.
            if (!done && nm1.NM101 == from) nm1.NM101 = to, done = true;
        };
        for (segHL& hl : st.HierarchicalLevels) forEachOtherPayerName(hl, rename);
        // Without this check a code that is not in the file would leave the set unchanged, and a
        // case expecting no finding would pass without having tested anything.
        EXPECT_TRUE(done) << "no name " << from;
    };
}

// Runs the names of text, with one name renamed, and compares the findings.
template <class V>
void expectRenamed(const std::string& text, const std::string& from, const std::string& to,
                   const std::vector<Finding>& expected) {
    // Some callers run this in a loop, so the trace names the pair of codes that failed.
    SCOPED_TRACE(from + " as \"" + to + "\"");
    Run r = validateEdited<V>(text, renamed(from, to));
    // Expected findings carry only the start of a segment's text, such as NM1*DN, so the events
    // are trimmed to match before the comparison. The vectors are compared whole: an extra
    // finding, a missing one or a different order fails.
    EXPECT_EQ(trimmedTo(r.events, expected), expected);
    // The answer must agree with the list: true when no finding is expected, false as soon as
    // there is one.
    EXPECT_EQ(r.answer, expected.empty());
}

// A broken limit is reported on the name segment that owns the group, given in on, and not on the
// surplus segment. With a label the text is the general message, a colon and the label; with an
// empty label, as for PER, it is the message alone.
Finding repeat(const std::string& source, const std::string& label, const std::string& on) {
    return {label.empty() ? kRepeatExceeded : std::string(kRepeatExceeded) + ": " + label, source, on, 1, 2, 1};
}

// --- the clean files ------------------------------------------------------------------------

TEST(OtherPayerNames, CleanFilesHoldEveryKindAndGiveNoFinding) {
    // These lists pin which names the walk reaches and in what order. The cases below change text
    // in these files and the renames take the first name with a given code, so a changed fixture
    // should fail here first. Checking the lists before the clean runs also shows that a run
    // without findings did not come from an empty walk.
    EXPECT_EQ(namesReached(cleanPro()),
              (std::vector<std::string>{"IL", "PR", "QC", "DN", "82", "QB", "FA", "DQ", "IL", "PR", "P3", "77"}));
    EXPECT_EQ(namesReached(cleanIns()),
              (std::vector<std::string>{"IL", "PR", "QC", "71", "72", "73", "FA", "IL", "PR", "71"}));
    EXPECT_EQ(namesReached(cleanDen()), (std::vector<std::string>{"IL", "PR", "QC", "DN", "82", "IL", "PR", "P3"}));
    expectClean<ProNames>(cleanPro());
    expectClean<InsNames>(cleanIns());
    expectClean<DenNames>(cleanDen());
}

// The whole files on the road: parsed, validated and described without an error row.
TEST(OtherPayerNames, CleanFilesShowNoErrorRow) {
    // Both routes are needed: errorRows takes the files by path through the whole road, while the
    // expectClean calls below run the complete guide validators, not just the name procedure.
    for (const char* name : {"other_payer_837p.x12", "other_payer_837i.x12", "other_payer_837d.x12"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorRows(fixture(name)), std::vector<std::string>{});
    }
    expectClean<vld837PRO>(cleanPro());
    expectClean<vld837INS>(cleanIns());
    expectClean<vld837DEN>(cleanDen());
}

// --- professional -------------------------------------------------------------------------

const std::string kProPER = "PER*IC*CLAIMS DEPT*TE*3055559999*FX*3055559998";
// This text is searched for in the clean file and also serves as the building block for repeated
// dates, so it must match the fixture character for character.
const std::string kProDTP = "DTP*573*D8*20070312";
// The date cases of all three guides expect this text, but not the same numbers after it: the
// institutional findings end in 0, 2, 1, the professional and dental ones in 0, 0, 1.
const char* const kBadDate = "Invalid Date";

// A case gives a title, the text to find in the clean file, its replacement and the findings in
// the order they are raised. An empty list means the change is accepted. Cases are independent,
// each starting from the clean text.
TEST(OtherPayerNames, ProfessionalOtherSubscriber) {
    // The whole segment is needed when a case drops or alters its tail. A shorter search text such
    // as NM1*IL*1*DOE leaves the rest of the segment in place, so replacing it with NM1*IL**DOE
    // empties NM102 and keeps first name and member ID.
    const std::string il = "NM1*IL*1*DOE*JANE*A***MI*W987654";
    // The first name is required of a person, type 1, and not of an organization, type 2. An
    // unlisted NM108 gives its own finding and no second one for the missing identifier, whereas
    // ZZ without an identifier asks for NM109. Only references of a listed kind count towards the
    // limit of three: SY, SY, 23, IG make four and break it, while SY, SY, SY, EI count as three
    // and give only the REF01 finding for EI.
    runCases<ProNames>(cleanPro(), {
        {"person without first name", "NM1*IL*1*DOE*JANE*A", "NM1*IL*1*DOE**A", {{kReq, "NM104", "NM1*IL", 0, 2, 1}}},
        {"organization without first name", "NM1*IL*1*DOE*JANE*A", "NM1*IL*2*DOE**A", {}},
        {"NM102 empty", "NM1*IL*1*DOE", "NM1*IL**DOE", {{kReq, "NM102", "NM1*IL", 0, 2, 1}}},
        {"NM102 off the list", "NM1*IL*1*DOE", "NM1*IL*3*DOE", {{kInv, "NM102", "NM1*IL", 0, 0, 1}}},
        {"NM103 empty", "NM1*IL*1*DOE*", "NM1*IL*1**", {{kReq, "NM103", "NM1*IL", 0, 2, 1}}},
        {"prefix and relationship; middle name and suffix free", il, "NM1*IL*1*DOE*JANE*A*MRS*JR*MI*W987654*01",
         {{kNotUsed, "NM106", "NM1*IL", 0, 2, 2}, {kNotUsed, "NM110", "NM1*IL", 0, 2, 2}}},
        {"no identifier", il, "NM1*IL*1*DOE*JANE*A", {}},
        {"identifier without qualifier", il, "NM1*IL*1*DOE*JANE*A****W987654", {{kReq, "NM108", "NM1*IL", 0, 2, 2}}},
        {"ZZ without identifier", il, "NM1*IL*1*DOE*JANE*A***ZZ", {{kReq, "NM109", "NM1*IL", 0, 2, 2}}},
        {"qualifier off the list, no identifier", il, "NM1*IL*1*DOE*JANE*A***XX", {{kInv, "NM108", "NM1*IL", 0, 0, 1}}},
        {"employer ID is no professional qualifier", il, "NM1*IL*1*DOE*JANE*A***24*591234567",
         {{kInv, "NM108", "NM1*IL", 0, 0, 1}}},
        {"street missing", "N3*12 ELM ST", "N3**SUITE 4", {{kReq, "N301", "N3**", 0, 2, 1}}},
        {"location given", "N4*MIAMI*FL*33101", "N4*MIAMI*FL*33101**CY*DADE",
         {{kNotUsed, "N405", "N4*MIAMI*FL*33101", 0, 2, 2}, {kNotUsed, "N406", "N4*MIAMI*FL*33101", 0, 2, 2}}},
        {"city not looked at", "N4*MIAMI*FL*33101", "N4**FL*33101", {}},
        {"no address", "N3*12 ELM ST~\nN4*MIAMI*FL*33101~\n", "", {}},
        {"three references", "REF*SY*123456789", "REF*SY*123456789~\nREF*SY*2~\nREF*1W*3", {}},
        {"four references", "REF*SY*123456789", "REF*SY*123456789~\nREF*SY*2~\nREF*23*3~\nREF*IG*4",
         {repeat("REF", "Other Subscriber Secondary ID", "NM1*IL")}},
        {"a reference of no kind is not counted", "REF*SY*123456789",
         "REF*SY*123456789~\nREF*SY*2~\nREF*SY*3~\nREF*EI*4", {{kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"reference without qualifier and ID", "REF*SY*123456789", "REF***NOTE",
         {{kReq, "REF01", "REF**", 0, 2, 1}, {kReq, "REF02", "REF**", 0, 2, 1}, {kNotUsed, "REF03", "REF**", 0, 2, 2}}},
    });
}

// The payer's own elements are covered first, then contacts, dates and references. Unlike the
// subscriber, the payer needs an identifier: leaving out both NM108 and NM109 gives two findings,
// and an unlisted qualifier does not silence the one for a missing NM109.
TEST(OtherPayerNames, ProfessionalOtherPayer) {
    const std::string pr = "NM1*PR*2*GULF MUTUAL*****PI*55123";
    // A TE number written 305-555-9999 in the first pair gives this finding. The same hyphens in
    // the FX number of the second pair give none.
    const Finding phone{kPhone, "PER04", "PER*IC", 0, 2, 3};
    // Group limits are reported in the order of the groups, not of the file. In the case "limits
    // in group order" two T4 references are put before three 2U ones; with the T4 already in the
    // file that makes three of each, one over both limits of two, and the secondary ID finding
    // still comes first. A lone PER without numbers and one with only its second pair filled both
    // miss PER03 and PER04, but the PER04 findings differ in their last number, 1 against 2.
    runCases<ProNames>(cleanPro(), {
        {"a person", pr, "NM1*PR*1*GULF MUTUAL*****PI*55123", {{kInv, "NM102", "NM1*PR", 0, 0, 1}}},
        {"type missing", pr, "NM1*PR**GULF MUTUAL*****PI*55123", {{kReq, "NM102", "NM1*PR", 0, 2, 1}}},
        {"name missing", pr, "NM1*PR*2******PI*55123", {{kReq, "NM103", "NM1*PR", 0, 2, 1}}},
        {"person's name parts", pr, "NM1*PR*2*GULF MUTUAL*A*B*C*D*PI*55123",
         {{kNotUsed, "NM104", "NM1*PR", 0, 2, 2}, {kNotUsed, "NM105", "NM1*PR", 0, 2, 2},
          {kNotUsed, "NM106", "NM1*PR", 0, 2, 2}, {kNotUsed, "NM107", "NM1*PR", 0, 2, 2}}},
        {"no identifier", pr, "NM1*PR*2*GULF MUTUAL", {{kReq, "NM108", "NM1*PR", 0, 2, 2}, {kReq, "NM109", "NM1*PR", 0, 2, 1}}},
        {"qualifier MI", pr, "NM1*PR*2*GULF MUTUAL*****MI*55123", {{kInv, "NM108", "NM1*PR", 0, 0, 1}}},
        {"identifier checked whatever the qualifier", pr, "NM1*PR*2*GULF MUTUAL*****MI",
         {{kInv, "NM108", "NM1*PR", 0, 0, 1}, {kReq, "NM109", "NM1*PR", 0, 2, 1}}},
        {"relationship", pr, pr + "*01", {{kNotUsed, "NM110", "NM1*PR", 0, 2, 2}}},
        {"three contacts", kProPER, kProPER + "~\n" + kProPER + "~\n" + kProPER, {repeat("PER", "", "NM1*PR")}},
        {"contact without numbers", kProPER, "PER*IC*CLAIMS DEPT",
         {{kReq, "PER03", "PER*IC", 0, 2, 1}, {kReq, "PER04", "PER*IC", 0, 2, 1}}},
        {"function and name missing", kProPER, "PER***TE*3055559999",
         {{kReq, "PER01", "PER**", 0, 2, 1}, {kReq, "PER02", "PER**", 0, 2, 2}}},
        {"function off the list", kProPER, "PER*BL*CLAIMS DEPT*TE*3055559999", {{kInv, "PER01", "PER*BL", 0, 0, 1}}},
        {"extension first", kProPER, "PER*IC*CLAIMS DEPT*EX*12*FX*3055559998", {{kInv, "PER03", "PER*IC", 0, 0, 1}}},
        {"extension second", kProPER, "PER*IC*CLAIMS DEPT*TE*3055559999*EX*12", {}},
        {"lower case phone qualifier", kProPER, "PER*IC*CLAIMS DEPT*te*3055559999", {{kInv, "PER03", "PER*IC", 0, 0, 1}}},
        {"phone with hyphens", kProPER, "PER*IC*CLAIMS DEPT*TE*305-555-9999", {phone}},
        {"fax with hyphens", kProPER, "PER*IC*CLAIMS DEPT*TE*3055559999*FX*305-555-9998", {}},
        {"first pair empty, second filled", kProPER, "PER*IC*CLAIMS DEPT***TE*3055559999",
         {{kReq, "PER03", "PER*IC", 0, 2, 1}, {kReq, "PER04", "PER*IC", 0, 2, 2}}},
        {"phone qualifier without number", kProPER, "PER*IC*CLAIMS DEPT*TE", {{kReq, "PER04", "PER*IC", 0, 2, 2}}},
        {"third qualifier off the list", kProPER, kProPER + "*XX*1", {{kInv, "PER07", "PER*IC", 0, 0, 1}}},
        {"30 February 2004", kProDTP, "DTP*573*D8*20040230", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"29 February 2004", kProDTP, "DTP*573*D8*20040229", {}},
        {"29 February 2003", kProDTP, "DTP*573*D8*20030229", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"date with hyphens", kProDTP, "DTP*573*D8*2004-02-29", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"date missing", kProDTP, "DTP*573*D8", {{kReq, "DTP03", "DTP*573", 0, 2, 1}}},
        {"date past 32 bits", kProDTP, "DTP*573*D8*99999999999999999999", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"date not a number", kProDTP, "DTP*573*D8*ABCDEFGH", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        // A D8 date is eight digits naming a real day, leap years by the whole year.
        {"29 February 1900", kProDTP, "DTP*573*D8*19000229", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"29 February 2000", kProDTP, "DTP*573*D8*20000229", {}},
        {"a date with a letter after it", kProDTP, "DTP*573*D8*20070312X", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"two adjudication dates", kProDTP, kProDTP + "~\nDTP*573*D8*20070313",
         {repeat("DTP", "Date - Claim Adjustment Date", "NM1*PR")}},
        {"a date of no listed kind is not counted", kProDTP, kProDTP + "~\nDTP*999*D8*20070313", {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"qualifier missing", kProDTP, "DTP**D8*20070312", {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"a range", kProDTP, "DTP*573*RD8*20070301-20070312", {{kInv, "DTP02", "DTP*573", 0, 0, 1}}},
        {"format missing", kProDTP, "DTP*573**20070312", {{kReq, "DTP02", "DTP*573", 0, 2, 1}}},
        {"format in lower case", kProDTP, "DTP*573*d8*20070312", {{kInv, "DTP02", "DTP*573", 0, 0, 1}}},
        {"three secondary IDs", "REF*2U*GM4411", "REF*2U*GM4411~\nREF*F8*2~\nREF*TJ*3",
         {repeat("REF", "Other Payer Secondary ID", "NM1*PR")}},
        {"two adjustment indicators", "REF*T4*Y", "REF*T4*Y~\nREF*T4*N", {}},
        {"three adjustment indicators", "REF*T4*Y", "REF*T4*Y~\nREF*T4*N~\nREF*T4*Y",
         {repeat("REF", "Other Payer Claim Adjustment Indicator", "NM1*PR")}},
        {"prior authorizations and referrals counted together", "REF*9F*AUTH77", "REF*9F*AUTH77~\nREF*G1*2~\nREF*G1*3",
         {repeat("REF", "Other Payer Prior Authorization or Referral Nbr", "NM1*PR")}},
        {"limits in group order", "REF*2U*GM4411", "REF*T4*N~\nREF*T4*N~\nREF*2U*GM4411~\nREF*2U*2~\nREF*2U*3",
         {repeat("REF", "Other Payer Secondary ID", "NM1*PR"),
          repeat("REF", "Other Payer Claim Adjustment Indicator", "NM1*PR")}},
        {"a subscriber reference", "REF*2U*GM4411", "REF*1W*GM4411", {{kInv, "REF01", "REF*1W", 0, 0, 1}}},
    });
}

// The patient is identified by number alone: name parts are refused, while qualifier and ID are
// both required.
TEST(OtherPayerNames, ProfessionalPatient) {
    // The six asterisks after the type leave NM103 to NM107 empty, so MI is NM108 and PAT5522 is
    // NM109. Filling NM103 and NM104 must keep the total number of separators, or the qualifier
    // would move to another element.
    const std::string qc = "NM1*QC*1******MI*PAT5522";
    // With no identifier at all, the last numbers are 1 for NM108 and 2 for NM109, the reverse of
    // the payer's 2 and 1. Expectations therefore cannot be copied from one kind of name to
    // another.
    runCases<ProNames>(cleanPro(), {
        {"patient's name", qc, "NM1*QC*1*DOE*JANE****MI*PAT5522",
         {{kNotUsed, "NM103", "NM1*QC", 0, 2, 2}, {kNotUsed, "NM104", "NM1*QC", 0, 2, 2}}},
        {"ID missing", qc, "NM1*QC*1******MI", {{kReq, "NM109", "NM1*QC", 0, 2, 2}}},
        {"qualifier ZZ", qc, "NM1*QC*1******ZZ*PAT5522", {{kInv, "NM108", "NM1*QC", 0, 0, 1}}},
        {"no identifier", qc, "NM1*QC*1", {{kReq, "NM108", "NM1*QC", 0, 2, 1}, {kReq, "NM109", "NM1*QC", 0, 2, 2}}},
        {"an organization", qc, "NM1*QC*2******MI*PAT5522", {{kInv, "NM102", "NM1*QC", 0, 0, 1}}},
        {"four IDs", "REF*1W*MBR5522", "REF*1W*MBR5522~\nREF*1W*2~\nREF*23*3~\nREF*SY*4",
         {repeat("REF", "Other Payer Patient ID", "NM1*QC")}},
    });
}

TEST(OtherPayerNames, ProfessionalProviders) {
    const std::string rendering = "NM1*82*1~\nREF*G2*RN22";  // the claim's own rendering provider comes first
    // The same reference is joined four times, one more than the three that are accepted. No
    // terminator is added at the end, because the one that follows the replaced text in the file
    // stays there.
    auto four = [](const std::string& ref) { return ref + "~\n" + ref + "~\n" + ref + "~\n" + ref; };
    // The accepted types and reference qualifiers depend on the provider. 1A passes for the
    // facility but not for the referring, rendering or supervising provider; LU passes for the
    // referring but not the supervising one; EI passes for the purchased service provider but not
    // the facility. Five ZZ references give five REF01 findings and no limit finding, since an
    // unlisted kind is not counted.
    runCases<ProNames>(cleanPro(), {
        {"facility as a person", "NM1*FA*2", "NM1*FA*1", {{kInv, "NM102", "NM1*FA", 0, 0, 1}}},
        {"supervising organization", "NM1*DQ*1", "NM1*DQ*2", {{kInv, "NM102", "NM1*DQ", 0, 0, 1}}},
        {"rendering organization", rendering, "NM1*82*2~\nREF*G2*RN22", {}},
        {"referring type missing", "NM1*DN*1", "NM1*DN", {{kReq, "NM102", "NM1*DN", 0, 2, 1}}},
        {"referring with name and ID", "NM1*DN*1", "NM1*DN*1*SMITH*JOE****24*123456789",
         {{kNotUsed, "NM103", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM104", "NM1*DN", 0, 2, 2},
          {kNotUsed, "NM108", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM109", "NM1*DN", 0, 2, 2}}},
        {"provider without references", "NM1*DN*1~\nREF*1B*RP11", "NM1*DN*1", {}},
        {"three rendering IDs", "REF*G2*RN22", "REF*G2*RN22~\nREF*G2*2~\nREF*G2*3", {}},
        {"four rendering IDs", "REF*G2*RN22", four("REF*G2*RN22"),
         {repeat("REF", "Other Payer Rendering Provider Secondary ID", "NM1*82")}},
        {"four referring IDs", "REF*1B*RP11", four("REF*1B*RP11"), {repeat("REF", "Other Payer Referring Provider ID", "NM1*DN")}},
        {"four purchased service IDs", "REF*1A*PS33", four("REF*1A*PS33"),
         {repeat("REF", "Other Payer Purchased Service Provider ID", "NM1*QB")}},
        {"four facility IDs", "REF*LU*SF44", four("REF*LU*SF44"),
         {repeat("REF", "Other Payer Service Facility Location ID", "NM1*FA")}},
        {"four supervising IDs", "REF*N5*SV55", four("REF*N5*SV55"),
         {repeat("REF", "Other Payer Supervising Provider ID", "NM1*DQ")}},
        {"LU for the supervising provider", "REF*N5*SV55", "REF*LU*SV55", {{kInv, "REF01", "REF*LU", 0, 0, 1}}},
        {"LU for the referring provider", "REF*1B*RP11", "REF*LU*RP11", {}},
        {"1A for the referring provider", "REF*1B*RP11", "REF*1A*RP11", {{kInv, "REF01", "REF*1A", 0, 0, 1}}},
        {"1A for the rendering provider", "REF*G2*RN22", "REF*1A*RN22", {{kInv, "REF01", "REF*1A", 0, 0, 1}}},
        {"1A for the supervising provider", "REF*N5*SV55", "REF*1A*SV55", {{kInv, "REF01", "REF*1A", 0, 0, 1}}},
        {"1A for the facility", "REF*LU*SF44", "REF*1A*SF44", {}},
        {"EI for the facility", "REF*LU*SF44", "REF*EI*SF44", {{kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"EI for the purchased service provider", "REF*1A*PS33", "REF*EI*PS33", {}},
        {"five references of no kind", "REF*1B*RP11", four("REF*ZZ*1") + "~\nREF*ZZ*1",
         std::vector<Finding>(5, {kInv, "REF01", "REF*ZZ", 0, 0, 1})},
        {"reference without qualifier and ID", "REF*1B*RP11", "REF***NOTE",
         {{kReq, "REF01", "REF**", 0, 2, 1}, {kReq, "REF02", "REF**", 0, 2, 1}, {kNotUsed, "REF03", "REF**", 0, 2, 2}}},
    });
}

// A name of no kind gets its NM101 finding and nothing else, its wrong
// references included.
TEST(OtherPayerNames, ProfessionalNameOfNoKind) {
    // The empty reference would give findings of its own under a known provider code, as the case
    // without qualifier and ID above shows. Their absence from the lists below proves that the
    // references of an unknown name are not looked at.
    const std::string wrongRef = mutated(cleanPro(), "REF*1B*RP11", "REF**");
    expectRenamed<ProNames>(wrongRef, "DN", "XX", {{kInv, "NM101", "NM1*DN", 0, 0, 1}});
    expectRenamed<ProNames>(wrongRef, "DN", "", {{kReq, "NM101", "NM1*DN", 0, 2, 1}});
    // Codes are compared with regard to case, so dq is not taken for DQ.
    expectRenamed<ProNames>(cleanPro(), "DQ", "dq", {{kInv, "NM101", "NM1*DQ", 0, 0, 1}});
}

// --- institutional ------------------------------------------------------------------------

TEST(OtherPayerNames, InstitutionalSubscriberAndPayer) {
    // Every reference of the subscriber counts here, listed or not. SY, SY, SY, EI therefore
    // breaks the limit and also gives the REF01 finding, where the professional guide gives only
    // the latter. The limit is raised before the references are checked one by one, so it precedes
    // the REF02 finding for an empty ID.
    const std::string il = "NM1*IL*1*DOE*JOHN*B***MI*W123456";
    // Dates follow the same rule as the subscriber's references: a 573 and a 999 make two, so the
    // limit of one is reported first and the unlisted DTP01 after it.
    const std::string dtp = "DTP*573*D8*20070312";
    // For the payer's references the order is turned round. In the case "group limits after the
    // references" three 2U and a 9F without ID join the G1 already in the file. The empty REF02
    // comes first, then the limit of two for the 2U group and the limit of one for 9F and G1
    // together. N4 is checked more fully than in the other guides: a bare N4 gives findings for
    // city, state and ZIP, where the professional and dental cases accept a missing city.
    runCases<InsNames>(cleanIns(), {
        {"person without first name", il, "NM1*IL*1*DOE**B***MI*W123456", {{kReq, "NM104", "NM1*IL*1*DOE", 0, 2, 1}}},
        {"type off the list, no first name", il, "NM1*IL*3*DOE**B***MI*W123456", {{kInv, "NM102", "NM1*IL*3", 0, 0, 1}}},
        {"prefix; middle name and suffix free", il, "NM1*IL*1*DOE*JOHN*B*DR*JR*MI*W123456",
         {{kNotUsed, "NM106", "NM1*IL*1*DOE", 0, 2, 2}}},
        {"identifier without qualifier", il, "NM1*IL*1*DOE*JOHN*B****W123456", {{kReq, "NM108", "NM1*IL*1*DOE", 0, 2, 2}}},
        {"qualifier off the list, no identifier", il, "NM1*IL*1*DOE*JOHN*B***XX", {{kInv, "NM108", "NM1*IL*1*DOE", 0, 0, 1}}},
        {"city, state and ZIP missing", "N4*MIAMI BEACH*FL*33139", "N4",
         {{kReq, "N401", "N4", 0, 2, 1}, {kReq, "N402", "N4", 0, 2, 1}, {kReq, "N403", "N4", 0, 2, 1}}},
        {"location given", "N4*MIAMI BEACH*FL*33139", "N4*MIAMI BEACH*FL*33139**CY*DADE",
         {{kNotUsed, "N405", "N4*MIAMI BEACH", 0, 2, 2}, {kNotUsed, "N406", "N4*MIAMI BEACH", 0, 2, 2}}},
        {"four references: the limit first", "REF*SY*123456789", "REF*SY*123456789~\nREF*SY*2~\nREF*1W*3~\nREF*IG",
         {repeat("REF", "Other Subscriber Secondary Information", "NM1*IL*1*DOE"), {kReq, "REF02", "REF*IG", 0, 2, 1}}},
        {"every reference counts", "REF*SY*123456789", "REF*SY*123456789~\nREF*SY*2~\nREF*SY*3~\nREF*EI*4",
         {repeat("REF", "Other Subscriber Secondary Information", "NM1*IL*1*DOE"), {kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"payer street missing", "N3*PO BOX 500", "N3**SUITE 9", {{kReq, "N301", "N3**", 0, 2, 1}}},
        {"payer state missing", "N4*TAMPA*FL*33601", "N4*TAMPA**33601", {{kReq, "N402", "N4*TAMPA", 0, 2, 1}}},
        {"no payer address", "N3*PO BOX 500~\nN4*TAMPA*FL*33601~\n", "", {}},
        {"payer without identifier", "NM1*PR*2*GULF MUTUAL*****PI*55123", "NM1*PR*2*GULF MUTUAL",
         {{kReq, "NM108", "NM1*PR*2*GULF", 0, 2, 2}, {kReq, "NM109", "NM1*PR*2*GULF", 0, 2, 1}}},
        {"two adjudication dates", dtp, dtp + "~\nDTP*573*D8*20070313", {repeat("DTP", "Claim Adjudication Date", "NM1*PR*2*GULF")}},
        {"every date counts, before the dates", dtp, dtp + "~\nDTP*999*D8*20070313",
         {repeat("DTP", "Claim Adjudication Date", "NM1*PR*2*GULF"), {kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"30 February", dtp, "DTP*573*D8*20070230", {{kBadDate, "DTP03", "DTP*573", 0, 2, 1}}},
        {"letters only", dtp, "DTP*573*D8*ABCDEFGH", {{kBadDate, "DTP03", "DTP*573", 0, 2, 1}}},
        {"a date with a letter after it", dtp, "DTP*573*D8*20070312X", {{kBadDate, "DTP03", "DTP*573", 0, 2, 1}}},
        {"date past 32 bits", dtp, "DTP*573*D8*99999999999999999999", {{kBadDate, "DTP03", "DTP*573", 0, 2, 1}}},
        // An empty date is missing, and only that.
        {"date missing", dtp, "DTP*573*D8", {{kReq, "DTP03", "DTP*573", 0, 2, 1}}},
        {"a range", dtp, "DTP*573*RD8*20070301-20070312", {{kInv, "DTP02", "DTP*573", 0, 0, 1}}},
        {"format missing", dtp, "DTP*573**20070312", {{kReq, "DTP02", "DTP*573", 0, 2, 1}}},
        {"qualifier missing", dtp, "DTP**D8*20070312", {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"three secondary IDs", "REF*2U*GM4411", "REF*2U*GM4411~\nREF*2U*2~\nREF*F8*3",
         {repeat("REF", "Other Payer Secondary Identification and Reference Number", "NM1*PR*2*GULF")}},
        {"two referral numbers", "REF*G1*AUTH77", "REF*G1*AUTH77~\nREF*9F*2",
         {repeat("REF", "Other Payer Prior Authorization or Referral Number", "NM1*PR*2*GULF")}},
        {"two secondary IDs and a referral number", "REF*2U*GM4411", "REF*2U*GM4411~\nREF*FY*2", {}},
        {"group limits after the references", "REF*2U*GM4411", "REF*2U*GM4411~\nREF*2U*2~\nREF*2U*3~\nREF*9F",
         {{kReq, "REF02", "REF*9F", 0, 2, 1},
          repeat("REF", "Other Payer Secondary Identification and Reference Number", "NM1*PR*2*GULF"),
          repeat("REF", "Other Payer Prior Authorization or Referral Number", "NM1*PR*2*GULF")}},
        {"a subscriber reference", "REF*2U*GM4411", "REF*1W*GM4411", {{kInv, "REF01", "REF*1W", 0, 0, 1}}},
    });
}

// Patient and providers have their own reference lists here, and those lists do not match the
// professional ones.
TEST(OtherPayerNames, InstitutionalPatientAndProviders) {
    // The text equals the professional patient's, but EI is accepted as a qualifier beside MI.
    const std::string qc = "NM1*QC*1******MI*PAT5522";
    const std::string attending = "NM1*71*1~\nREF*1A*AT11";  // the claim's own attending physician comes first
    const std::string facility = "NM1*FA*2~\nREF*1D*SF44";  // and its own facility
    // 23 is refused for the patient, although the professional and dental guides count it as a
    // patient reference; likewise 1A is refused for the facility, which the professional guide
    // allows. Provider limits are raised before the single references: 1D, 1B, 1C and a bare LU
    // make four, so the limit comes first and the missing REF02 second. A type of 2 is refused for
    // the operating provider, while the other provider may be either type.
    runCases<InsNames>(cleanIns(), {
        {"patient qualifier EI", qc, "NM1*QC*1******EI*PAT5522", {}},
        {"patient ID missing", qc, "NM1*QC*1******MI", {{kReq, "NM109", "NM1*QC", 0, 2, 2}}},
        {"patient without identifier", qc, "NM1*QC*1", {{kReq, "NM108", "NM1*QC", 0, 2, 1}, {kReq, "NM109", "NM1*QC", 0, 2, 2}}},
        {"patient's name", qc, "NM1*QC*1*DOE*****MI*PAT5522", {{kNotUsed, "NM103", "NM1*QC", 0, 2, 2}}},
        {"23 is no institutional patient reference", "REF*IG*POL5522", "REF*23*POL5522", {{kInv, "REF01", "REF*23", 0, 0, 1}}},
        {"four patient references", "REF*IG*POL5522", "REF*IG*POL5522~\nREF*1W*2~\nREF*SY*3~\nREF*IG*4",
         {repeat("REF", "Other Payer Patient Identification Number", "NM1*QC")}},
        {"operating organization", "NM1*72*1", "NM1*72*2", {{kInv, "NM102", "NM1*72*2", 0, 0, 1}}},
        {"other provider person", "NM1*73*2", "NM1*73*1", {}},
        {"operating with name and ID", "NM1*72*1", "NM1*72*1*CUTTER*AL****24*123456789",
         {{kNotUsed, "NM103", "NM1*72", 0, 2, 2}, {kNotUsed, "NM104", "NM1*72", 0, 2, 2},
          {kNotUsed, "NM108", "NM1*72", 0, 2, 2}, {kNotUsed, "NM109", "NM1*72", 0, 2, 2}}},
        {"four attending references", attending, attending + "~\nREF*1B*2~\nREF*1G*3~\nREF*1H*4",
         {repeat("REF", "Other Payer Attending Provider Identification", "NM1*71*1")}},
        {"four operating references", "REF*1C*OP22", "REF*1C*OP22~\nREF*EI*2~\nREF*G2*3~\nREF*N5*4",
         {repeat("REF", "Other Payer Operating Provider Identification", "NM1*72")}},
        {"four other provider references", "REF*G2*OT33", "REF*G2*OT33~\nREF*LU*2~\nREF*1D*3~\nREF*1A*4",
         {repeat("REF", "Other Payer Other Provider Identification", "NM1*73")}},
        {"four facility references: the limit first", facility, facility + "~\nREF*1B*2~\nREF*1C*3~\nREF*LU",
         {repeat("REF", "Other Payer Service Facility Provider Identification", "NM1*FA*2"),
          {kReq, "REF02", "REF*LU", 0, 2, 1}}},
        {"1A for the facility", facility, "NM1*FA*2~\nREF*1A*SF44", {{kInv, "REF01", "REF*1A", 0, 0, 1}}},
    });
}

// The institutional check passes a name of no kind without a finding; the
// referring provider's references are not limited.
TEST(OtherPayerNames, InstitutionalNameOfNoKindAndReferringProvider) {
    // An unknown code, 85 and an empty code all give a true answer and no finding here. In the
    // professional guide XX and the empty code each give an NM101 finding.
    for (const char* code : {"XX", "85", ""}) expectRenamed<InsNames>(cleanIns(), "73", code, {});
    std::string tenRefs = "REF*G2*OT33";
    // Nine qualifiers added to the G2 already there make ten references, far over the limit of
    // three that the other providers have.
    for (const char* q : {"1A", "1B", "1C", "1D", "1G", "B3", "BQ", "SY", "X5"}) tenRefs += std::string("~\nREF*") + q + "*1";
    // The edit adds nine segments, and an X12 set states its number of segments in its trailer, so
    // the text goes through recounted before it is parsed. Edits that only swap one segment for
    // another do not need this.
    const std::string text = recounted(mutated(cleanIns(), "REF*G2*OT33", tenRefs));
    // The same ten references pass under DN and under P3. Only the code differs from the run with
    // 71 below, so the silence comes from the kind of name and not from the references.
    expectRenamed<InsNames>(text, "73", "DN", {});
    expectRenamed<InsNames>(text, "73", "P3", {});
    // Under 71 the limit is raised first, then a REF01 finding for each of B3, BQ, SY and X5 in
    // file order; the other six qualifiers are on the attending provider's list. The findings
    // still name NM1*73, because renaming leaves the segment's text alone.
    expectRenamed<InsNames>(text, "73", "71",
                            {repeat("REF", "Other Payer Attending Provider Identification", "NM1*73"),
                             {kInv, "REF01", "REF*B3", 0, 0, 1}, {kInv, "REF01", "REF*BQ", 0, 0, 1},
                             {kInv, "REF01", "REF*SY", 0, 0, 1}, {kInv, "REF01", "REF*X5", 0, 0, 1}});
}

// --- dental -------------------------------------------------------------------------------

TEST(OtherPayerNames, DentalOtherSubscriber) {
    // The identifier is the part of this name with the most branches: the qualifier decides both
    // how NM109 is checked and which numbers its finding carries.
    const std::string il = "NM1*IL*1*DOE*MARY*C***MI*W555444";
    // The expected segment text stops after the first name, so it fits each case that changes only
    // later elements. The case that turns the type to 2 has to spell out its own.
    const std::string on = "NM1*IL*1*DOE*MARY";
    // Unlike in the professional guide, an organization also needs a first name element here. The
    // employer ID check does not ask for digits: 59-1234567 and ABCDEFGHI pass, while 1234567890,
    // ten characters without a hyphen, is reported. A missing NM109 ends in 1 under qualifier 24
    // and in 2 under MI.
    runCases<DenNames>(cleanDen(), {
        {"organization without first name", il, "NM1*IL*2*DOE**C***MI*W555444", {{kReq, "NM104", "NM1*IL*2*DOE", 0, 2, 1}}},
        {"middle name and suffix free", il, "NM1*IL*1*DOE*MARY*C**JR*MI*W555444", {}},
        {"employer ID with a hyphen", il, "NM1*IL*1*DOE*MARY*C***24*59-1234567", {}},
        {"employer ID of nine letters", il, "NM1*IL*1*DOE*MARY*C***24*ABCDEFGHI", {}},
        // A warning alone fails the name.
        {"employer ID of ten digits", il, "NM1*IL*1*DOE*MARY*C***24*1234567890",
         {{"Employer's ID Nbr appears to be invalid", "NM109", on, 0, 2, 3}}},
        {"employer ID missing", il, "NM1*IL*1*DOE*MARY*C***24", {{kReq, "NM109", on, 0, 2, 1}}},
        {"member ID missing", il, "NM1*IL*1*DOE*MARY*C***MI", {{kReq, "NM109", on, 0, 2, 2}}},
        {"qualifier off the list, no identifier", il, "NM1*IL*1*DOE*MARY*C***XX", {{kInv, "NM108", on, 0, 0, 1}}},
        {"identifier without qualifier", il, "NM1*IL*1*DOE*MARY*C****W555444", {{kReq, "NM108", on, 0, 2, 2}}},
        {"street missing", "N3*19 PALM AVE", "N3**APT 2", {{kReq, "N301", "N3**", 0, 2, 1}}},
        {"city not looked at", "N4*MIAMI*FL*33141", "N4**FL*33141", {}},
        {"location given", "N4*MIAMI*FL*33141", "N4*MIAMI*FL*33141**CY*DADE",
         {{kNotUsed, "N405", "N4*MIAMI*FL*33141", 0, 2, 2}, {kNotUsed, "N406", "N4*MIAMI*FL*33141", 0, 2, 2}}},
        {"three references", "REF*SY*123456789", "REF*SY*123456789~\nREF*SY*2~\nREF*SY*3", {}},
        {"four references", "REF*SY*123456789", "REF*SY*123456789~\nREF*SY*2~\nREF*SY*3~\nREF*SY*4",
         {repeat("REF", "Other Subscriber Secondary ID", on)}},
    });
    // The lower case code is not recognised, and the finding still shows the segment with IL as it
    // was parsed.
    expectRenamed<DenNames>(cleanDen(), "IL", "il", {{kInv, "NM101", on, 0, 0, 1}});
}

// The limits differ from the professional payer's: three secondary IDs are accepted instead of
// two, and a second adjustment indicator is already one too many.
TEST(OtherPayerNames, DentalOtherPayer) {
    const std::string pr = "NM1*PR*2*GULF DENTAL*****PI*55123";
    // The clean contact carries an extension in its second pair, which is allowed there; the same
    // EX in the first pair gives a PER03 finding.
    const std::string per = "PER*IC*CLAIMS DEPT*TE*3055559999*EX*12";
    const std::string dtp = "DTP*573*D8*20070312";
    const std::string on = "NM1*PR*2*GULF";
    // The contact limit is raised before the contacts are checked, so the hyphenated number in the
    // third PER is reported after it. In the case "limits in group order" the added T4 stands
    // before four secondary IDs, 2U, 2U, 2U, TJ, and joins the T4 of the file to make two. Both
    // limits are broken, and the secondary ID finding comes first because groups, not file
    // positions, set the order. Dates of another kind are not counted, so 573 with 050 gives only
    // the DTP01 finding.
    runCases<DenNames>(cleanDen(), {
        {"a person", pr, "NM1*PR*1*GULF DENTAL*****PI*55123", {{kInv, "NM102", "NM1*PR*1", 0, 0, 1}}},
        {"qualifier missing", pr, "NM1*PR*2*GULF DENTAL******55123", {{kReq, "NM108", on, 0, 2, 2}}},
        {"qualifier MI", pr, "NM1*PR*2*GULF DENTAL*****MI*55123", {{kInv, "NM108", on, 0, 0, 1}}},
        {"three contacts: the limit first", per, per + "~\n" + per + "~\nPER*IC*X*TE*305-555-0000",
         {repeat("PER", "", on), {kPhone, "PER04", "PER*IC*X", 0, 2, 3}}},
        {"electronic mail", per, "PER*IC*CLAIMS DEPT*EM*CLAIMS@GULF.EXAMPLE", {}},
        {"contact without numbers", per, "PER*IC*CLAIMS DEPT",
         {{kReq, "PER03", "PER*IC", 0, 2, 1}, {kReq, "PER04", "PER*IC", 0, 2, 1}}},
        {"extension first", per, "PER*IC*CLAIMS DEPT*EX*12", {{kInv, "PER03", "PER*IC", 0, 0, 1}}},
        {"lower case phone qualifier", per, "PER*IC*CLAIMS DEPT*te*3055559999", {{kInv, "PER03", "PER*IC", 0, 0, 1}}},
        {"only the second pair", per, "PER*IC*CLAIMS DEPT***TE*3055559999",
         {{kReq, "PER03", "PER*IC", 0, 2, 1}, {kReq, "PER04", "PER*IC", 0, 2, 2}}},
        {"30 February 2004", dtp, "DTP*573*D8*20040230", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"28 February 2004", dtp, "DTP*573*D8*20040228", {}},
        {"date past 32 bits", dtp, "DTP*573*D8*99999999999999999999", {{kBadDate, "DTP03", "DTP*573", 0, 0, 1}}},
        {"date missing", dtp, "DTP*573*D8", {{kReq, "DTP03", "DTP*573", 0, 2, 1}}},
        {"two paid dates", dtp, dtp + "~\nDTP*573*D8*20070313", {repeat("DTP", "Date - Claim Paid Date", on)}},
        {"a date of another kind is not counted", dtp, dtp + "~\nDTP*050*D8*20070313", {{kInv, "DTP01", "DTP*050", 0, 0, 1}}},
        {"a range", dtp, "DTP*573*RD8*20070301-20070312", {{kInv, "DTP02", "DTP*573", 0, 0, 1}}},
        {"format in lower case", dtp, "DTP*573*d8*20070312", {{kInv, "DTP02", "DTP*573", 0, 0, 1}}},
        {"three secondary IDs", "REF*2U*GD4411", "REF*2U*GD4411~\nREF*D8*2~\nREF*F8*3", {}},
        {"four secondary IDs", "REF*2U*GD4411", "REF*2U*GD4411~\nREF*D8*2~\nREF*F8*3~\nREF*NF*4",
         {repeat("REF", "Other Payer Secondary ID", on)}},
        {"three referral numbers", "REF*9F*AUTH77", "REF*9F*AUTH77~\nREF*G1*2~\nREF*G1*3",
         {repeat("REF", "Other Payer Prior Authorization or Referral Nbr", on)}},
        {"two adjustment indicators", "REF*T4*Y", "REF*T4*Y~\nREF*T4*N",
         {repeat("REF", "Other Payer Claim Adjustment Indicator", on)}},
        {"limits in group order", "REF*2U*GD4411", "REF*T4*N~\nREF*2U*GD4411~\nREF*2U*2~\nREF*2U*3~\nREF*TJ*4",
         {repeat("REF", "Other Payer Secondary ID", on), repeat("REF", "Other Payer Claim Adjustment Indicator", on)}},
    });
}

// A referring provider may carry only its code and type. Filling the remaining elements gives
// eight findings, NM103 to NM110, in element order.
TEST(OtherPayerNames, DentalPatientAndProviders) {
    const std::string qc = "NM1*QC*1******MI*PAT5522";
    // Four references of mixed listed kinds break a limit just as four of one kind do: 0B, 1E, G5,
    // SY for the referring provider, or TJ, 1H, EI, LU for the rendering one. X4 is on neither
    // list.
    runCases<DenNames>(cleanDen(), {
        {"patient's name", qc, "NM1*QC*1*DOE*****MI*PAT5522", {{kNotUsed, "NM103", "NM1*QC", 0, 2, 2}}},
        {"patient qualifier missing", qc, "NM1*QC*1*******PAT5522", {{kReq, "NM108", "NM1*QC", 0, 2, 1}}},
        {"patient ID missing", qc, "NM1*QC*1******MI", {{kReq, "NM109", "NM1*QC", 0, 2, 2}}},
        {"four patient references", "REF*23*CL5522", "REF*23*CL5522~\nREF*1W*2~\nREF*IG*3~\nREF*SY*4",
         {repeat("REF", "Other Payer Patient ID", "NM1*QC")}},
        {"referring with every element", "NM1*DN*1", "NM1*DN*1*A*B*C*D*E*24*123456789*01",
         {{kNotUsed, "NM103", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM104", "NM1*DN", 0, 2, 2},
          {kNotUsed, "NM105", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM106", "NM1*DN", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM108", "NM1*DN", 0, 2, 2},
          {kNotUsed, "NM109", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM110", "NM1*DN", 0, 2, 2}}},
        {"X4 for the referring provider", "REF*0B*RP11", "REF*X4*RP11", {{kInv, "REF01", "REF*X4", 0, 0, 1}}},
        {"X4 for the rendering provider", "REF*TJ*591112222", "REF*X4*591112222", {{kInv, "REF01", "REF*X4", 0, 0, 1}}},
        {"four referring references", "REF*0B*RP11", "REF*0B*RP11~\nREF*1E*2~\nREF*G5*3~\nREF*SY*4",
         {repeat("REF", "Other Payer Referring Provider ID", "NM1*DN")}},
        {"four rendering references", "REF*TJ*591112222", "REF*TJ*591112222~\nREF*1H*2~\nREF*EI*3~\nREF*LU*4",
         {repeat("REF", "Other Payer Rendering Provider Secondary ID", "NM1*82")}},
        {"rendering organization", "NM1*82*1", "NM1*82*2", {}},
    });
    // The empty reference again serves as a marker: if the references of an unknown name were
    // checked, its findings would appear beside the NM101 one.
    const std::string wrongRef = mutated(cleanDen(), "REF*0B*RP11", "REF**");
    // Here 85 is reported as an unlisted code, while the institutional guide lets the same code
    // pass without a finding.
    expectRenamed<DenNames>(wrongRef, "DN", "85", {{kInv, "NM101", "NM1*DN", 0, 0, 1}});
    expectRenamed<DenNames>(wrongRef, "DN", "", {{kReq, "NM101", "NM1*DN", 0, 2, 1}});
}

// --- the public samples -------------------------------------------------------------------

// The names of every other subscriber loop of a sample, each set by the
// procedure of its guide: how many there are, and each finding as the
// segment's text, its source and its text.
struct SampleNames {
    // The pointer is not owned, so the text it points to must outlive the struct; the table of
    // samples below uses string literals.
    const char* path;  // below samplesRoot()
    long names;
    std::vector<std::string> findings;
};

// The sample is parsed, the name procedure of the matching guide is run over each set, and only
// then are the names walked again to count them and to read the errors left on their segments.
// Reading before running would find none of the procedure's errors.
SampleNames namesOfSample(const char* path) {
    ParseContext ctx;
    ctx.settings.ValidateSyntax = 0;  // only the names' own findings are kept
    ctx.settings.ValidateTranSet = 0;
    // isa owns the whole parsed tree, and the groups, sets, names and errors used below are
    // references into it. What is returned is copied into strings and a number, so nothing points
    // into the tree once it is destroyed.
    const std::unique_ptr<segISA> isa = fncReadText(ctx, readBytes((samplesRoot() / path).string()));
    SampleNames out{path, 0, {}};
    for (segGS& gs : isa->FunctionalGroups) {
        for (segST& st : gs.TransactionSets) {
            const Guide837* g = fncGuide837For(st.TransmissionTypeCode);
            // A set whose type code belongs to no 837 guide is passed over and adds neither names
            // nor findings.
            if (!g) continue;
            // The rvalue reference lets each branch of the switch pass a temporary validator made
            // for this one set. No error handler is attached and the answer is not kept, because
            // the result is read from the segments afterwards.
            auto run = [&st](TransactionValidator&& v) {
                v.TransactionSet(st);
                v.fncValidate();
            };
            switch (g->kind) {
                case Guide837Kind::Professional: run(ProNames()); break;
                case Guide837Kind::Institutional: run(InsNames()); break;
                case Guide837Kind::Dental: run(DenNames()); break;
            }
            auto note = [&](segNM1& nm1) {
                // Each name counts, with or without errors, so the number tells an error-free
                // sample from one in which no name was reached.
                ++out.names;
                // An error is kept on the segment it concerns, a REF01 finding on its REF for
                // instance, so the segments collected from the name are searched too and not the
                // NM1 alone.
                std::vector<Segment*> segments;
                collectSegments(nm1, segments);
                for (Segment* s : segments) {
                    // The text is copied because terminators and line ends are cut off its end,
                    // which leaves the segment itself as it was and keeps them out of the compared
                    // strings.
                    std::string text(s->ownText());
                    while (!text.empty() && (text.back() == '~' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
                    // Positions in the error list run from 1 up to and including Count(), so a
                    // loop from 0 would not fit it.
                    for (long i = 1; i <= s->HIPAAErrors.Count(); ++i) {
                        const clsHIPAAError& e = *s->HIPAAErrors.pointerAt(i);
                        // An empty NM104 on NM1*IL*1*DOE, for example, would read "NM1*IL*1*DOE |
                        // NM104: " followed by the error's description. A failing comparison then
                        // shows the segment as well as the message.
                        out.findings.push_back(text + " | " + e.ErrSource + ": " + e.ErrDescription);
                    }
                }
            };
            for (segHL& hl : st.HierarchicalLevels) forEachOtherPayerName(hl, note);
        }
    }
    return out;
}

// The other subscribers' names of the public 837 samples are correct to the
// 4010 guides (other subscriber with member ID, address and SY reference;
// other payer with payer ID, DTP*573 and F8, G1 references) and get no finding.
TEST(OtherPayerNames, PublicSamplesRunThrough) {
    // The samples lie outside the project, so without their directory the test is reported as
    // skipped and not as failed. GTEST_SKIP also returns from the test body, so nothing below
    // runs.
    if (!fs::is_directory(samplesRoot())) GTEST_SKIP() << "no public samples beside the project (" << samplesRoot() << ")";
    const std::vector<SampleNames> expected = {
        {"pyx12/simple_837p.txt", 2, {}},    {"pyx12/loop_counting.txt", 2, {}}, {"pyx12/loop_counting2.txt", 2, {}},
        {"pyx12/simple_837i.txt", 8, {}},    {"pyx12/ordinal.txt", 4, {}},       {"pyx12/ele.txt", 4, {}},
        {"pyx12/blank1.txt", 4, {}},         {"pyx12/gs_id.txt", 4, {}},         {"pyx12/trailer_errors.txt", 8, {}},
        // Claims of these have no other subscriber.
        {"pyx12/bad_elements.txt", 0, {}},   {"pyx12/per_repeat.txt", 0, {}},   {"pyx12/trailing_terms.txt", 0, {}},
        {"pyx12/bad_2010AA_bug.txt", 0, {}},
    };
    for (const SampleNames& e : expected) {
        SCOPED_TRACE(e.path);
        // A single absent sample is passed over silently, so the test can pass with only part of
        // the table checked.
        if (!fs::exists(samplesRoot() / e.path)) continue;
        const SampleNames got = namesOfSample(e.path);
        // The count is compared beside the findings because an empty list alone would also come
        // from a walk that reached nothing. A wrong count does not stop the next check, since
        // EXPECT_EQ lets the test go on.
        EXPECT_EQ(got.names, e.names);
        EXPECT_EQ(got.findings, e.findings);
    }
}

}  // namespace
}  // namespace velmora
