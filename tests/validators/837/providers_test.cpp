// The provider names of claims and service lines of the three guides, each
// name checked on its own: the clean provider files give nothing, each change
// of one segment gives exactly its findings in the order they are raised, and
// the public 837 samples run through with the findings listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/claim/segLX_837.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/segGS.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "support/road_rows.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;

// The provider procedures of a guide's validator, open to the tests.
template <class V>
class Providers : public V {
public:
    using vld837Claim::fncValidateNM1_Claim;
    using vld837Claim::fncValidateNM1_ServiceLine;
};

// Reads a fixture on the first call for its letter and answers later calls from the static array.
// The returned reference stays valid for the rest of the program, which lets the tables below hold
// it without copying. Only the first character picks the slot, and anything but p or i lands in
// the third.
const std::string& providerFile(const char* letter) {
    static std::string texts[3];
    const int i = letter[0] == 'p' ? 0 : letter[0] == 'i' ? 1 : 2;
    if (texts[i].empty()) texts[i] = readBytes(fixture(std::string("providers_837") + letter + ".x12"));
    return texts[i];
}
const std::string& professional() { return providerFile("p"); }
const std::string& institutional() { return providerFile("i"); }
const std::string& dental() { return providerFile("d"); }

// What one walk over the provider names of a set saw.
struct Walk {
    // Kept as pointers, not as text, because holderOf finds the segment of a finding by comparing
    // the pointer itself.
    std::vector<std::shared_ptr<clsHIPAAError>> raised;  // in run order
    std::vector<std::string> claimNames, lineNames;      // NM101 of each name checked
    // Turns false with the first check that answers false and stays so; the walk goes on
    // regardless, so later names still get their findings.
    bool answer = true;
};

// Every provider name of every claim of the set, each claim with its owner
// ("D" for a patient level's claim, "S" otherwise, unless owner is given),
// then those of the claim's service lines, checked by v.
template <class V>
void walkLevels(Providers<V>& v, colHL& levels, const std::string& owner, Walk& w, int depth) {
    // Bounds the recursion: the top levels have depth 0, so nine layers are walked and anything
    // nested deeper is left out.
    if (depth > 8) return;
    for (segHL& hl : levels) {
        // A given owner wins on every level. Without one, HL03 "23", the X12 code of a dependent,
        // gives "D" and any other code gives "S". The owner decides whether a claim's facility
        // must have its address.
        const std::string levelOwner = !owner.empty() ? owner : hl.HL03 == "23" ? "D" : "S";
        for (segCLM& clm : hl.Claims) {
            for (segNM1& nm1 : clm.IndividualOrgEntities) {
                w.claimNames.push_back(nm1.NM101);
                // The answer is only noted. Stopping at the first false would cut off the findings
                // of the names that follow, and the tables expect all of them in order.
                if (!v.fncValidateNM1_Claim(nm1, levelOwner)) w.answer = false;
            }
            // Lines come after the names of their own claim, so with several claims the findings
            // alternate between claims and lines, while claimNames and lineNames each gather
            // theirs in one list.
            for (segLX_837& lx : clm.ServiceLineNbrs)
                for (segNM1& nm1 : lx.IndividualOrgEntities) {
                    w.lineNames.push_back(nm1.NM101);
                    if (!v.fncValidateNM1_ServiceLine(nm1)) w.answer = false;
                }
        }
        // Hands down owner, not levelOwner. With levelOwner, the "S" chosen for the top level
        // would count as given further down, and a patient level would never get its "D".
        walkLevels(v, hl.HierarchicalLevels, owner, w, depth + 1);
    }
}

template <class V>
Walk walkSet(segST& st, const std::string& version, const std::string& owner = "") {
    // A fresh validator for each walk, so nothing it keeps can pass from one set or case to the
    // next.
    Providers<V> v;
    // The version comes from the caller, not from the text, which lets a 4010 file be checked
    // under the 5010 rules. It is set before the first name is checked because the accepted NM108
    // and PRV02 codes depend on it.
    v.X12Version = version;
    v.TransactionSet(st);
    Walk w;
    // Connected after the set is handed over, so w.raised holds only what is raised from here on,
    // in run order. The handler refers to the local w; v ends with this function as well.
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { w.raised.push_back(e); };
    walkLevels(v, st.HierarchicalLevels, owner, w, 0);
    return w;
}

// The segment of the set that holds a finding.
std::string holderOf(segST& st, const std::shared_ptr<clsHIPAAError>& e) {
    // Searches every collected segment of the set for the one whose HIPAAErrors holds this very
    // object. Comparing descriptions would not do, since two segments can carry the same text:
    // seven equal REF rows give seven equal findings. The error collection counts from 1.
    std::vector<Segment*> segments;
    collectSegments(st, segments);
    for (Segment* s : segments)
        for (long i = 1; i <= s->HIPAAErrors.Count(); ++i)
            if (s->HIPAAErrors.pointerAt(i) == e) return std::string(s->ownText());
    // Reached when the finding hangs on no segment of the set. No expected row has a holder of
    // that name, so the comparison fails visibly.
    return "?";
}

// Keeps the parse together with what the walk saw, so the context and the parsed segments stay
// alive as long as the result is looked at.
struct ProviderRun {
    Run parsed;
    Walk walk;
    std::vector<Finding> events;
};

// Parses text and walks the provider names of its first set.
// A change made to the parsed set before the walk.
using Edit = std::function<void(segST&)>;

// Works in a fixed order: read the text, apply the edit, walk the names, then turn the raised
// errors into rows that can be compared. The edit has to come between reading and walking, because
// it builds names that the parser would not place there from a file.
template <class V>
ProviderRun runProviders(const std::string& text, const std::string& version = "00401",
                         const std::string& owner = "", const Edit& edit = {}) {
    ProviderRun r;
    r.parsed.ctx = std::make_unique<ParseContext>();
    // Set before the text is read, since fncReadText works with this context and its settings.
    r.parsed.ctx->settings.ValidateTranSet = 0;
    r.parsed.isa = fncReadText(*r.parsed.ctx, text);
    segST& st = r.parsed.set();
    // The default {} is an empty std::function, which tests as false; calling it without this test
    // would throw std::bad_function_call.
    if (edit) edit(st);
    r.walk = walkSet<V>(st, version, owner);
    // The holder is looked up here, while the set is still at hand. It is given by the segment's
    // own text, which stays as it was read even when an edit has changed the fields: a name turned
    // from 73 into DN still shows as "NM1*73".
    for (const auto& e : r.walk.raised)
        r.events.push_back({e->ErrDescription, e->ErrSource, holderOf(st, e), e->ErrLevel, e->ErrType, e->ErrSeverity});
    return r;
}

// Each case changes one spot of the clean text; its findings come in order.
// The texts are compared without their line breaks, so a change may span segments.
std::string oneLine(std::string text) {
    // Works on its own copy, so the cached fixture texts keep their line breaks.
    std::erase(text, '\n');
    return text;
}

// Runs a table of changes against one clean text. The version, the owner and the edit are the same
// for the whole table, so cases that need another owner or an edit stand in a test of their own.
template <class V>
void runProviderCases(const std::string& clean, const std::vector<Case>& cases, const std::string& version = "00401",
                      const std::string& owner = "", const Edit& edit = {}) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All three texts lose their line breaks, so a pattern may be written with "~\n" or with
        // "~" between segments and match either way. Each case parses its text anew, so no finding
        // of an earlier case remains on the segments.
        ProviderRun r = runProviders<V>(mutated(oneLine(clean), oneLine(k.from), oneLine(k.to)), version, owner, edit);
        // The expected rows give only the start of the holding segment, such as "NM1*XX", while
        // the events carry its full text; trimmedTo brings them to a common form before they are
        // compared. The order counts too, since the two are compared as vectors.
        EXPECT_EQ(trimmedTo(r.events, k.expected), k.expected);
        // The answer must be true exactly when nothing is expected. Even a lone warning of
        // severity 3, such as the one for an employer number, has to turn it false.
        EXPECT_EQ(r.walk.answer, k.expected.empty());
    }
}

// The first claim of the first subscriber level, and the n-th name of it or of its first line.
segCLM& firstClaim(segST& st) { return st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).Claims.Item(1); }
// Items count from 1, so claimName(st, 3) is the third name of the claim in file order.
segNM1& claimName(segST& st, long n) { return firstClaim(st).IndividualOrgEntities.Item(n); }
// Both numbers count from 1: lineName(st, 2, 2) is the second name of the second service line.
segNM1& lineName(segST& st, long line, long n) {
    return firstClaim(st).ServiceLineNbrs.Item(line).IndividualOrgEntities.Item(n);
}

// Raised when the number does not have nine characters once its hyphens are left out. 59-1112222
// passes, 59111222 has eight and 5911122223 has ten, and 1234-5678 is nine characters long but
// only eight without the hyphen. ABCDEFGHI passes, so digits are not asked for.
const char* const kEmployerWarning = "Employer's ID Nbr appears to be invalid";
// The words after the prefix depend on the kind of name, and the rows add them. A row has to wrap
// the prefix in std::string first, because two C strings can't be joined with +.
const char* const kRepeatPrefix = "Segment Repeat Count Exceeded: ";

// Every copy ends in "~". A case that swaps one segment for several usually adds the last copy by
// hand, since the terminator of the replaced segment is still there: repeated(x, 4) + x makes five
// segments.
std::string repeated(const std::string& segment, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += segment + "~";
    return out;
}

// --- clean files ----------------------------------------------------------------------

TEST(Providers837, CleanFilesHoldEveryKindAndGiveNothing) {
    // Pairs a file with its validator and with the names it must hold. The name lists matter as
    // much as the absence of findings: a fixture that lost a name, or a parse that put it
    // elsewhere, would also raise nothing.
    struct File {
        const char* name;
        const std::string& text;
        // A plain function pointer, so the three guides fit in one table although each uses a
        // different validator type. The lambdas below convert to it because they capture nothing.
        Walk (*walk)(const std::string&);
        std::vector<std::string> claimNames, lineNames;
    };
    // Only the walk is taken out of the run. Its errors are shared pointers, so they outlast the
    // parse that ends here.
    auto pro = [](const std::string& t) { return runProviders<vld837PRO>(t).walk; };
    auto ins = [](const std::string& t) { return runProviders<vld837INS>(t).walk; };
    auto den = [](const std::string& t) { return runProviders<vld837DEN>(t).walk; };
    // The names stand in the order of the walk, claim names apart from line names. The line lists
    // join the lines of a claim: the institutional 71, 72 and 73 come from two lines.
    const File files[] = {
        {"professional", professional(), pro, {"DN", "P3", "82", "QB", "77", "DQ"},
         {"82", "QB", "FA", "DQ", "DK", "DN", "PR"}},
        {"institutional", institutional(), ins, {"71", "72", "73", "FA"}, {"71", "72", "73"}},
        {"dental", dental(), den, {"DN", "82", "FA", "DD"}, {"82", "PR", "DD"}},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const Walk w = f.walk(f.text);
        EXPECT_EQ(w.claimNames, f.claimNames);
        EXPECT_EQ(w.lineNames, f.lineNames);
        EXPECT_TRUE(w.raised.empty());
        EXPECT_TRUE(w.answer);
    }
    // A claim of a patient level needs no facility address; the clean names pass there too.
    EXPECT_TRUE(runProviders<vld837PRO>(professional(), "00401", "D").events.empty());
    // Only the professional and institutional files are tried again with a forced "D"; their
    // facilities have an address, and having one where none is needed must not be reported.
    EXPECT_TRUE(runProviders<vld837INS>(institutional(), "00401", "D").events.empty());
}

// The whole validators over the clean provider files: the levels above the
// claims and the claims find nothing either.
TEST(Providers837, CleanFilesPassTheirValidators) {
    // The walk above calls the two name checks directly. Here the validator finds its own way to
    // the names, with the owners it works out itself, so this also covers the path from the set
    // down to the claim names.
    EXPECT_EQ(validateWith<vld837PRO>(professional()).events, std::vector<Finding>{});
    EXPECT_EQ(validateWith<vld837INS>(institutional()).events, std::vector<Finding>{});
    EXPECT_EQ(validateWith<vld837DEN>(dental()).events, std::vector<Finding>{});
}

// --- professional claim ---------------------------------------------------------------

const char* const kRendering = "NM1*82*1*KILDARE*BEN****24*123456789";
// Carries 24 in NM108, so its NM109 is held to the nine characters of an employer number. The same
// name with 34 is not.
const char* const kReferring = "NM1*DN*1*WATSON*JOHN*H***24*591112222";
// An organization, with NM104 to NM107 empty. As a person it needs a first name, while its NM107
// is reported as not used.
const char* const kPurchased = "NM1*QB*2*HARBOR IMAGING*****24*587650000";
// NM103 of a facility may be empty without a finding, but a person's parts in NM104, NM105 or
// NM107 are reported one by one.
const char* const kFacility = "NM1*77*2*RIVERSIDE SURGERY CENTER*****24*587650001";
// Has to be a person: NM102 2 is reported, and the empty first name is asked for all the same.
const char* const kSupervising = "NM1*DQ*1*CASEY*MARGARET****24*587650002";

// The severity of an absent name part depends on the kind: 2 for the referring and supervising
// provider, 1 for the purchased service provider. NM108 and NM109 ask for each other on the
// supervising name, and the rendering name needs both. A PRV may be left out, but one that is
// there needs its first three elements and the PRV01 of its kind, PE for the rendering and RF for
// the referring provider.
TEST(Providers837, ProfessionalClaimNames) {
    // Up to five REFs pass under a name. The row of six is made of the original, four from
    // repeated and one more, and gives a single repeat finding on the NM1. Seven unlisted codes
    // give seven REF01 findings and no repeat finding, because unlisted codes are not counted.
    runProviderCases<vld837PRO>(professional(), {
        // a name of no kind stands in the place of the name it replaced, and
        // its own elements and segments are checked as that name's
        {"no kind", "NM1*QB*2*HARBOR IMAGING*****24*587650000~REF*G2*HI3344",
         "NM1*XX*1******MI*5~REF*ZZ*HI3344",
         {{kInv, "NM101", "NM1*XX", 0, 0, 1},
          {kReq, "NM103", "NM1*XX", 0, 2, 1},
          {kReq, "NM104", "NM1*XX", 0, 2, 1},
          {kInv, "NM108", "NM1*XX", 0, 0, 1},
          {kInv, "REF01", "REF*ZZ", 0, 0, 1}}},
        {"NM101 empty", "NM1*QB*2*HARBOR IMAGING", "NM1**2*HARBOR IMAGING", {{kReq, "NM101", "NM1**2", 0, 2, 1}}},
        {"NM101 in lower case", "NM1*DQ*1*CASEY", "NM1*dq*1*CASEY", {{kInv, "NM101", "NM1*dq", 0, 0, 1}}},
        {"rendering NM108 34", kRendering, "NM1*82*1*KILDARE*BEN****34*123456789", {}},
        {"rendering NM108 empty", kRendering, "NM1*82*1*KILDARE*BEN*****123456789",
         {{kReq, "NM108", "NM1*82", 0, 2, 2}}},
        {"rendering NM108 and NM109 empty", kRendering, "NM1*82*1*KILDARE*BEN",
         {{kReq, "NM108", "NM1*82", 0, 2, 2}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"rendering NM108 other", kRendering, "NM1*82*1*KILDARE*BEN****MI*123456789",
         {{kInv, "NM108", "NM1*82", 0, 0, 1}}},
        {"billing PRV under the referring provider", "PRV*RF*ZZ*207Q00000X", "PRV*BI*ZZ*207Q00000X",
         {{kInv, "PRV01", "PRV*BI", 0, 0, 1}}},
        {"PRV empty", "PRV*PE*ZZ*207Q00000X", "PRV",
         {{kReq, "PRV01", "PRV", 0, 2, 1}, {kReq, "PRV02", "PRV", 0, 2, 1}, {kReq, "PRV03", "PRV", 0, 2, 1}}},
        {"PRV02 of 5010 in a 4010 file", "PRV*PE*ZZ*", "PRV*PE*PXC*", {{kInv, "PRV02", "PRV*PE", 0, 0, 1}}},
        {"no PRV", "PRV*RF*ZZ*207Q00000X~", "", {}},
        {"referring EIN with a hyphen", kReferring, "NM1*DN*1*WATSON*JOHN*H***24*59-1112222", {}},
        {"referring EIN of eight digits", kReferring, "NM1*DN*1*WATSON*JOHN*H***24*59111222",
         {{kEmployerWarning, "NM109", "NM1*DN", 0, 2, 3}}},
        {"referring EIN of nine letters", kReferring, "NM1*DN*1*WATSON*JOHN*H***24*ABCDEFGHI", {}},
        {"referring EIN empty", kReferring, "NM1*DN*1*WATSON*JOHN*H***24", {{kReq, "NM109", "NM1*DN", 0, 2, 1}}},
        {"referring SSN empty", "NM1*P3*1*HOUSE*GREGORY****34*123456789", "NM1*P3*1*HOUSE*GREGORY****34",
         {{kReq, "NM109", "NM1*P3", 0, 2, 2}}},
        {"referring NM104 empty beside NM102 1", kReferring, "NM1*DN*1*WATSON**H***24*591112222",
         {{kReq, "NM104", "NM1*DN", 0, 2, 2}}},
        {"referring NM103 empty, NM106 given", kReferring, "NM1*DN*1**JOHN*H*DR**24*591112222",
         {{kReq, "NM103", "NM1*DN", 0, 2, 2}, {kNotUsed, "NM106", "NM1*DN", 0, 2, 2}}},
        {"supervising NM109 without NM108", kSupervising, "NM1*DQ*1*CASEY*MARGARET*****587650002",
         {{kReq, "NM108", "NM1*DQ", 0, 2, 2}}},
        {"purchased NM108 MI", kPurchased, "NM1*QB*2*HARBOR IMAGING*****MI*587650000",
         {{kInv, "NM108", "NM1*QB", 0, 0, 1}}},
        {"purchased NM109 empty", kPurchased, "NM1*QB*2*HARBOR IMAGING*****XX", {{kReq, "NM109", "NM1*QB", 0, 2, 2}}},
        {"purchased person without first name", kPurchased, "NM1*QB*1*HARBOR*****24*587650000",
         {{kReq, "NM104", "NM1*QB", 0, 2, 1}}},
        {"purchased NM103 empty, NM107 given", kPurchased, "NM1*QB*2*****JR*24*587650000",
         {{kReq, "NM103", "NM1*QB", 0, 2, 1}, {kNotUsed, "NM107", "NM1*QB", 0, 2, 2}}},
        {"supervising NM102 2", kSupervising, "NM1*DQ*2*CASEY*****24*587650002",
         {{kInv, "NM102", "NM1*DQ", 0, 0, 1}, {kReq, "NM104", "NM1*DQ", 0, 2, 2}}},
        {"supervising NM102 empty", kSupervising, "NM1*DQ**CASEY*MARGARET****24*587650002",
         {{kReq, "NM102", "NM1*DQ", 0, 2, 1}}},
        {"facility NM102 1", kFacility, "NM1*77*1*RIVERSIDE SURGERY CENTER*****24*587650001",
         {{kInv, "NM102", "NM1*77", 0, 0, 1}}},
        {"facility without name, with person's parts", kFacility, "NM1*77*2**ANN*B**MD*24*587650001",
         {{kNotUsed, "NM104", "NM1*77", 0, 2, 2},
          {kNotUsed, "NM105", "NM1*77", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*77", 0, 2, 2}}},
        {"NM110 given", kRendering, std::string(kRendering) + "*72", {{kNotUsed, "NM110", "NM1*82", 0, 2, 2}}},
        {"facility without its address", "N3*12 RIVER RD~\nN4*MIAMI*FL*33112~\n", "",
         {{kReqSegment, "N3", "NM1*77", 2, 2, 1}, {kReqSegment, "N4", "NM1*77", 2, 2, 1}}},
        {"facility N4 of a city only", "N4*MIAMI*FL*33112", "N4*MIAMI",
         {{kReq, "N402", "N4*MIAMI", 0, 2, 1}, {kReq, "N403", "N4*MIAMI", 0, 2, 1}}},
        {"facility N301 empty, N405 and N406 given", "N3*12 RIVER RD~\nN4*MIAMI*FL*33112",
         "N3~\nN4*MIAMI*FL*33112**DP*X",
         {{kReq, "N301", "N3", 0, 2, 1}, {kNotUsed, "N405", "N4*MIAMI", 0, 2, 2},
          {kNotUsed, "N406", "N4*MIAMI", 0, 2, 2}}},
        {"five rendering REFs", "REF*1C*K12345", "REF*1C*K12345~" + repeated("REF*G2*K1", 3) + "REF*G2*K1", {}},
        {"six rendering REFs", "REF*1C*K12345", "REF*1C*K12345~" + repeated("REF*G2*K1", 4) + "REF*G2*K1",
         {{std::string(kRepeatPrefix) + "Rendering Provider Secondary ID", "REF", "NM1*82", 1, 2, 1}}},
        {"seven unlisted REFs", "REF*1G*S12345", repeated("REF*ZZ*1", 6) + "REF*ZZ*1",
         std::vector<Finding>(7, {kInv, "REF01", "REF*ZZ", 0, 0, 1})},
        {"REF01 and REF02 empty, REF03 given", "REF*1G*S12345", "REF***X",
         {{kReq, "REF01", "REF", 0, 2, 1}, {kReq, "REF02", "REF", 0, 2, 1}, {kNotUsed, "REF03", "REF", 0, 2, 2}}},
        {"facility REF X4", "REF*1C*F12345", "REF*X4*F12345", {}},
        {"facility REF EI", "REF*1C*F12345", "REF*EI*F12345", {{kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"facility REF SY", "REF*1C*F12345", "REF*SY*F12345", {{kInv, "REF01", "REF*SY", 0, 0, 1}}},
        {"rendering REF TJ", "REF*1C*K12345", "REF*TJ*K12345", {{kInv, "REF01", "REF*TJ", 0, 0, 1}}},
        {"purchased REF U3", "REF*G2*HI3344", "REF*U3*HI3344", {}},
        {"purchased REF 1A", "REF*G2*HI3344", "REF*1A*HI3344", {}},
        {"supervising REF U3", "REF*1G*S12345", "REF*U3*S12345", {{kInv, "REF01", "REF*U3", 0, 0, 1}}},
        {"supervising REF 1A", "REF*1G*S12345", "REF*1A*S12345", {{kInv, "REF01", "REF*1A", 0, 0, 1}}},
    });
}

// Six rendering REFs of which one is unlisted stay within the limit; the
// count is of listed codes only.
TEST(Providers837, ProfessionalClaimCountsListedREFsOnly) {
    runProviderCases<vld837PRO>(professional(), {
        {"five listed and one unlisted", "REF*1C*K12345", repeated("REF*G2*K1", 5) + "REF*TJ*K1",
         {{kInv, "REF01", "REF*TJ", 0, 0, 1}}},
    });
}

// A claim of a patient level may leave out the facility's address; one that
// is there is still checked.
TEST(Providers837, ProfessionalFacilityAddressOfAPatientClaim) {
    // The forced "D" is what makes the first row pass; the same change in ProfessionalClaimNames,
    // where the level gives "S", expects both N3 and N4 to be asked for. In the second row the
    // absent N3 is still not reported, while the N4 that is there is checked in full.
    runProviderCases<vld837PRO>(professional(), {
        {"no address", "N3*12 RIVER RD~\nN4*MIAMI*FL*33112~\n", "", {}},
        {"no N3, N4 of a city only", "N3*12 RIVER RD~\nN4*MIAMI*FL*33112", "N4*MIAMI",
         {{kReq, "N402", "N4*MIAMI", 0, 2, 1}, {kReq, "N403", "N4*MIAMI", 0, 2, 1}}},
    }, "00401", "D");
}

// The rendering provider's identifier and every PRV02 follow the version of the file.
TEST(Providers837, ProfessionalCodesByVersion) {
    // What the clean 4010 file gives under the 5010 rules, in walk order: the claim's referring
    // PRV, the rendering NM108 and PRV, then the PRV segments of two line names. The line's
    // rendering name also has 24 in NM108 but is not in the list, so only the claim's rendering
    // row follows the version.
    const std::vector<Finding> prv02 = {
        {kInv, "PRV02", "PRV*RF*ZZ*207Q", 0, 0, 1},
        {kInv, "NM108", "NM1*82*1*KILDARE*BEN", 0, 0, 1},
        {kInv, "PRV02", "PRV*PE*ZZ*207Q", 0, 0, 1},
        {kInv, "PRV02", "PRV*PE*ZZ*207R", 0, 0, 1},
        {kInv, "PRV02", "PRV*RF*ZZ*207X", 0, 0, 1},
    };
    // Only the argument says 00501; the text is the unchanged clean file.
    ProviderRun r = runProviders<vld837PRO>(professional(), "00501");
    EXPECT_EQ(trimmedTo(r.events, prv02), prv02);
    // In a 5010 file the rendering provider's NM108 must be "XX", the PRV02 "PXC".
    std::string text = mutated(professional(), "NM1*82*1*KILDARE*BEN****24", "NM1*82*1*KILDARE*BEN****XX");
    // Position 7 is where PRV02 starts: "PRV*RF*" is seven characters long, so the two characters
    // ZZ become PXC and the rest of the segment stays. The text is built up step by step, each
    // round changing the result of the one before.
    for (const char* prv : {"PRV*RF*ZZ*207Q", "PRV*PE*ZZ*207Q", "PRV*PE*ZZ*207R", "PRV*RF*ZZ*207X"})
        text = mutated(text, prv, std::string(prv).replace(7, 2, "PXC"));
    // With XX and the four PXC codes in place nothing is left to report, which shows that the list
    // above was complete.
    EXPECT_EQ(runProviders<vld837PRO>(text, "00501").events, std::vector<Finding>{});
    // From the passing 5010 text only NM108 is changed, so this one finding can come from nothing
    // else.
    const std::vector<Finding> ssnIn5010 = {{kInv, "NM108", "NM1*82*1*KILDARE*BEN", 0, 0, 1}};
    EXPECT_EQ(trimmedTo(runProviders<vld837PRO>(mutated(text, "BEN****XX", "BEN****34"), "00501").events, ssnIn5010),
              ssnIn5010);
    // In a 4010 file "34" passes and "PXC" does not.
    const std::vector<Finding> in4010 = {
        {kInv, "PRV02", "PRV*RF*PXC*207Q", 0, 0, 1},
        {kInv, "PRV02", "PRV*PE*PXC*207Q", 0, 0, 1},
        {kInv, "PRV02", "PRV*PE*PXC*207R", 0, 0, 1},
        {kInv, "PRV02", "PRV*RF*PXC*207X", 0, 0, 1},
    };
    // The same text under the other version, with 34 in NM108: the identifier that was refused now
    // passes, and the four PXC codes that passed are now refused.
    r = runProviders<vld837PRO>(mutated(text, "BEN****XX", "BEN****34"), "00401");
    EXPECT_EQ(trimmedTo(r.events, in4010), in4010);
}

// --- professional service line ----------------------------------------------------------

const char* const kLineRendering = "NM1*82*1*KILDARE*BETH****24*123456789";
// The ordering provider is the line name that may carry a contact, and it may stand without an
// address. An N4 that is present is checked in full even so.
const char* const kLineOrdering = "NM1*DK*1*BURKE*ALAN****24*587650003";
// Runs on into the REF after the name, so only a payer name directly followed by REF*G1 matches.
// The replacements have to end in "~REF*G1" for the same reason; without it the REF would lose its
// start.
const char* const kLinePayer = "NM1*PR*2*GULF COAST HEALTH*****PI*44556~REF*G1";
// The contact cases are built by changing this one segment. Its number is ten digits without
// hyphens, the form a TE number must have.
const char* const kOrderingContact = "PER*IC*ALAN BURKE*TE*3055557777";

// The rules for a line differ from those for a claim. A rendering employer number that is empty is
// found twice, with severity 1 by the row for employer numbers and with severity 2 by the plain
// row. A rendering organization needs no first name. A purchased service provider may not carry a
// person's parts even when NM102 is 1, whereas the claim's asks for the first name then. A
// supervising name may leave out both NM108 and NM109.
TEST(Providers837, ProfessionalLineNames) {
    // The limit on REFs is five listed codes for the supervising name and two for the other payer,
    // where A, B and C make three. One contact is allowed: a second gives the repeat finding
    // first, and its own elements are checked after it. Hyphens are reported in a TE number but
    // not in an FX number, and EX is accepted only in the second pair.
    runProviderCases<vld837PRO>(professional(), {
        {"NM101 empty", kLineOrdering, "NM1**1*BURKE*ALAN****24*587650003", {{kReq, "NM101", "NM1**1", 0, 2, 1}}},
        // a code of another loop (the subscriber's): the parse keeps the name
        // out of place, and the line's names go on without it
        {"NM101 IL", kLineOrdering, "NM1*IL*1*BURKE*ALAN****24*587650003", {}},
        {"rendering EIN with a hyphen", kLineRendering, "NM1*82*1*KILDARE*BETH****24*12-3456789", {}},
        {"rendering EIN of eight digits", kLineRendering, "NM1*82*1*KILDARE*BETH****24*12345678",
         {{kEmployerWarning, "NM109", "NM1*82", 0, 2, 3}}},
        // The EIN row and the plain NM109 row both find the empty NM109.
        {"rendering EIN empty", kLineRendering, "NM1*82*1*KILDARE*BETH****24",
         {{kReq, "NM109", "NM1*82", 0, 2, 1}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"rendering NM108 and NM109 empty", kLineRendering, "NM1*82*1*KILDARE*BETH",
         {{kReq, "NM108", "NM1*82", 0, 2, 2}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"rendering NM108 other", kLineRendering, "NM1*82*1*KILDARE*BETH****MI",
         {{kInv, "NM108", "NM1*82", 0, 0, 1}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"supervising NM108 and NM109 empty", "NM1*DQ*1*CASEY*MARK****24*587650002", "NM1*DQ*1*CASEY*MARK", {}},
        {"rendering organization without first name", kLineRendering, "NM1*82*2*KILDARE*****24*123456789", {}},
        {"rendering PRV02 empty", "PRV*PE*ZZ*207R00000X", "PRV*PE**207R00000X", {{kReq, "PRV02", "PRV*PE", 0, 2, 1}}},
        {"referring PRV01 BI", "PRV*RF*ZZ*207X00000X", "PRV*BI*ZZ*207X00000X", {{kInv, "PRV01", "PRV*BI", 0, 0, 1}}},
        {"referring organization", "NM1*DN*1*WATSON*JANE*H", "NM1*DN*2*WATSON**H",
         {{kInv, "NM102", "NM1*DN", 0, 0, 1}, {kReq, "NM104", "NM1*DN", 0, 2, 2}}},
        {"purchased person's parts", "NM1*QB*2*HARBOR SCANS*****24", "NM1*QB*1**LEE*K*DR*SR*24",
         {{kReq, "NM103", "NM1*QB", 0, 2, 1},
          {kNotUsed, "NM104", "NM1*QB", 0, 2, 2},
          {kNotUsed, "NM105", "NM1*QB", 0, 2, 2},
          {kNotUsed, "NM106", "NM1*QB", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*QB", 0, 2, 2}}},
        {"facility without its address", "N3*14 RIVER RD~\nN4*MIAMI*FL*33114~\n", "",
         {{kReqSegment, "N3", "NM1*FA", 2, 2, 1}, {kReqSegment, "N4", "NM1*FA", 2, 2, 1}}},
        {"ordering without its address", "N3*40 CORAL WAY~\nN4*MIAMI*FL*33145~\n", "", {}},
        {"ordering N4 of a city only", "N4*MIAMI*FL*33145", "N4*MIAMI",
         {{kReq, "N402", "N4*MIAMI", 0, 2, 1}, {kReq, "N403", "N4*MIAMI", 0, 2, 1}}},
        {"six supervising REFs", "REF*1G*LS12345", repeated("REF*1G*S1", 5) + "REF*1G*S1",
         {{std::string(kRepeatPrefix) + "Supervising Provider Secondary ID", "REF", "NM1*DQ", 1, 2, 1}}},
        {"five listed and three unlisted REFs", "REF*1G*LS12345", repeated("REF*1G*S1", 5) + repeated("REF*ZZ*S1", 2) +
         "REF*ZZ*S1", std::vector<Finding>(3, {kInv, "REF01", "REF*ZZ", 0, 0, 1})},
        {"other payer with three REFs", "REF*G1*LPA0012345", "REF*G1*A~REF*9F*B~REF*G1*C",
         {{std::string(kRepeatPrefix) + "Other Payer Prior Authorization or Referral Nbr", "REF", "NM1*PR", 1, 2, 1}}},
        {"other payer REF 1G", "REF*G1*LPA0012345", "REF*1G*LPA0012345", {{kInv, "REF01", "REF*1G", 0, 0, 1}}},
        {"other payer NM108 empty", kLinePayer, "NM1*PR*2*GULF COAST HEALTH******44556~REF*G1",
         {{kReq, "NM108", "NM1*PR", 0, 2, 2}}},
        {"other payer NM108 XX, NM109 empty", kLinePayer, "NM1*PR*2*GULF COAST HEALTH*****XX~REF*G1",
         {{kInv, "NM108", "NM1*PR", 0, 0, 1}, {kReq, "NM109", "NM1*PR", 0, 2, 2}}},
        {"other payer person", kLinePayer, "NM1*PR*1*GULF*JO****XV*44556~REF*G1",
         {{kInv, "NM102", "NM1*PR", 0, 0, 1}, {kNotUsed, "NM104", "NM1*PR", 0, 2, 2}}},
        // Contacts of the ordering provider.
        {"two contacts", kOrderingContact, std::string(kOrderingContact) + "~PER*XX*ALAN BURKE*TE*3055557777",
         {{kRepeatExceeded, "PER", "NM1*DK", 1, 2, 1}, {kInv, "PER01", "PER*XX", 0, 0, 1}}},
        {"contact without numbers", kOrderingContact, "PER*IC",
         {{kReq, "PER02", "PER", 0, 2, 2}, {kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 1}}},
        {"telephone with hyphens", kOrderingContact, "PER*IC*ALAN BURKE*TE*305-555-7777",
         {{kPhone, "PER04", "PER", 0, 2, 3}}},
        {"fax with hyphens", kOrderingContact, "PER*IC*ALAN BURKE*FX*305-555-7777", {}},
        {"extension first", kOrderingContact, "PER*IC*ALAN BURKE*EX*12", {{kInv, "PER03", "PER", 0, 0, 1}}},
        {"extension second", kOrderingContact, "PER*IC*ALAN BURKE*TE*3055557777*EX*12", {}},
        {"PER01 empty, number empty", kOrderingContact, "PER**ALAN BURKE*TE",
         {{kReq, "PER01", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 2}}},
        // The pairs are taken by their count: a lone second pair is read as the first.
        {"only the second pair", kOrderingContact, "PER*IC*ALAN BURKE***TE*3055557777",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 2}}},
    });
}

// --- institutional claim ---------------------------------------------------------------

const char* const kAttending = "NM1*71*1*WELBY*MARCUS****24*591110000";
// Uses 34, so no employer number rule comes into play. Unlike the attending name it may leave out
// NM108 and NM109 together.
const char* const kOperating = "NM1*72*1*CHASE*ROBERT****34*123456789";
// Reaches into the PRV that follows, so only the name directly before PRV*OT matches. Each
// replacement puts "~PRV*OT" back.
const char* const kOtherProvider = "NM1*73*1*HUNT*ANNA****34*234567890~PRV*OT";
// Needs NM102 2 and an address with N3 and N4, unless the claim belongs to a patient level.
const char* const kServiceFacility = "NM1*FA*2*SEASIDE OUTPATIENT CENTER*****24*591234569";

// The attending name needs both NM108 and NM109; the operating name passes without them, and with
// ZZ in NM108 only the code is reported, not the empty NM109. The employer number of the attending
// name is not measured here, so 1234-5678 passes, although the same kind of name on a line is held
// to nine characters. Absent name parts weigh 1 for the other provider and 2 for the attending
// one.
TEST(Providers837, InstitutionalClaimNames) {
    // Counting works differently from the professional claim: each REF counts, listed or not, and
    // the repeat finding comes before those of the single REFs. Five W1 and one ZZ make six, so
    // the row expects the repeat finding first and then the REF01 of the ZZ.
    runProviderCases<vld837INS>(institutional(), {
        {"NM101 empty", kOperating, "NM1**1*CHASE*ROBERT****34*123456789", {{kReq, "NM101", "NM1**1", 0, 2, 1}}},
        {"NM101 82", kOperating, "NM1*82*1*CHASE*ROBERT****34*123456789", {{kInv, "NM101", "NM1*82", 0, 0, 1}}},
        {"NM101 dn", kOperating, "NM1*dn*1*CHASE*ROBERT****34*123456789", {{kInv, "NM101", "NM1*dn", 0, 0, 1}}},
        {"attending NM108 and NM109 empty", kAttending, "NM1*71*1*WELBY*MARCUS",
         {{kReq, "NM108", "NM1*71", 0, 2, 2}, {kReq, "NM109", "NM1*71", 0, 2, 2}}},
        {"operating NM108 and NM109 empty", kOperating, "NM1*72*1*CHASE*ROBERT", {}},
        {"attending NM108 ZZ", kAttending, "NM1*71*1*WELBY*MARCUS****ZZ",
         {{kInv, "NM108", "NM1*71", 0, 0, 1}, {kReq, "NM109", "NM1*71", 0, 2, 2}}},
        {"operating NM108 ZZ", kOperating, "NM1*72*1*CHASE*ROBERT****ZZ", {{kInv, "NM108", "NM1*72", 0, 0, 1}}},
        {"attending EIN empty", kAttending, "NM1*71*1*WELBY*MARCUS****24", {{kReq, "NM109", "NM1*71", 0, 2, 2}}},
        {"attending EIN of eight characters", kAttending, "NM1*71*1*WELBY*MARCUS****24*1234-5678", {}},
        {"other provider without names", kOtherProvider, "NM1*73*1******34*234567890~PRV*OT",
         {{kReq, "NM103", "NM1*73", 0, 2, 1}, {kReq, "NM104", "NM1*73", 0, 2, 1}}},
        {"attending without names", kAttending, "NM1*71*1******24*591110000",
         {{kReq, "NM103", "NM1*71", 0, 2, 2}, {kReq, "NM104", "NM1*71", 0, 2, 2}}},
        {"attending organization", kAttending, "NM1*71*2*WELBY*MARCUS****24*591110000", {}},
        {"operating organization", kOperating, "NM1*72*2*CHASE*ROBERT****34*123456789",
         {{kInv, "NM102", "NM1*72", 0, 0, 1}}},
        {"facility NM102 1, NM104 given", kServiceFacility, "NM1*FA*1*SEASIDE*ANN****24*591234569",
         {{kInv, "NM102", "NM1*FA", 0, 0, 1}, {kNotUsed, "NM104", "NM1*FA", 0, 2, 2}}},
        {"facility NM105 to NM107 given, NM110 given", kServiceFacility,
         "NM1*FA*2*SEASIDE OUTPATIENT CENTER**B*DR*JR*24*591234569*72",
         {{kNotUsed, "NM105", "NM1*FA", 0, 2, 2},
          {kNotUsed, "NM106", "NM1*FA", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*FA", 0, 2, 2},
          {kNotUsed, "NM110", "NM1*FA", 0, 2, 2}}},
        {"facility without its address", "N3*3 HOSPITAL DR~\nN4*MIAMI*FL*33101~\n", "",
         {{kReqSegment, "N3", "NM1*FA", 2, 2, 1}, {kReqSegment, "N4", "NM1*FA", 2, 2, 1}}},
        {"attending PRV01 in lower case", "PRV*AT*ZZ*207R00000X", "PRV*at*ZZ*207R00000X",
         {{kInv, "PRV01", "PRV*at", 0, 0, 1}}},
        {"attending PRV01 SU", "PRV*AT*ZZ*207R00000X", "PRV*SU*ZZ*207R00000X", {}},
        {"facility PRV02 PXC, PRV03 empty", "PRV*RP*ZZ*261QA1903X", "PRV*RP*PXC",
         {{kInv, "PRV02", "PRV*RP", 0, 0, 1}, {kReq, "PRV03", "PRV*RP", 0, 2, 1}}},
        {"five REFs", "REF*1C*W12345", repeated("REF*1C*W1", 4) + "REF*1C*W1", {}},
        // The count comes first, of every REF, listed or not.
        {"six REFs", "REF*1C*W12345", repeated("REF*1C*W1", 5) + "REF*ZZ*W1",
         {{std::string(kRepeatPrefix) + "Attending Physician Secondary Identification", "REF", "NM1*71", 1, 2, 1},
          {kInv, "REF01", "REF*ZZ", 0, 0, 1}}},
        {"six other provider REFs", "REF*G2*H12345", repeated("REF*G2*H1", 5) + "REF*G2*H1",
         {{std::string(kRepeatPrefix) + "Other Provider Secondary Information", "REF", "NM1*73", 1, 2, 1}}},
        {"facility REF 1J", "REF*1C*O12345", "REF*1J*O12345", {}},
        {"facility REF SY", "REF*1C*O12345", "REF*SY*O12345", {{kInv, "REF01", "REF*SY", 0, 0, 1}}},
        {"attending REF G5", "REF*1C*W12345", "REF*G5*W12345", {{kInv, "REF01", "REF*G5", 0, 0, 1}}},
        {"operating REF B3", "REF*1C*C12345", "REF*B3*C12345", {{kInv, "REF01", "REF*B3", 0, 0, 1}}},
        {"REF01 and REF02 empty", "REF*G2*H12345", "REF", {{kReq, "REF01", "REF", 0, 2, 1}, {kReq, "REF02", "REF", 0, 2, 1}}},
    });
}

// The institutional guide has no loop of its own for a referring provider, so
// no file brings one with its PRV and REF segments: the other provider of the
// clean claim is made one before its names are checked.
TEST(Providers837, InstitutionalReferringProvider) {
    const Edit referring = [](segST& st) {
        // The clean claim holds 71, 72, 73 and FA in this order, so the third name is the other
        // provider.
        segNM1& nm1 = claimName(st, 3);
        nm1.NM101 = "DN";
        // The PRV of the clean name says OT, which a referring provider may not carry. Without
        // this line each row would begin with a PRV01 finding that has nothing to do with its
        // case.
        nm1.SegmentPRV->PRV01 = "RF";
    };
    const std::string name = "NM1*73*1*HUNT*ANNA****34*234567890";
    // "as made" replaces the name with itself and shows that the edit alone raises nothing. The
    // expected holder stays "NM1*73" in the other rows, because the segment's own text is the one
    // read from the file, before the edit. The six REF*B3 give one repeat finding, with the
    // wording for the referring provider.
    runProviderCases<vld837INS>(institutional(), {
        {"as made", name, name, {}},
        {"EIN with a hyphen", name, "NM1*73*1*HUNT*ANNA****24*12-3456789", {}},
        {"EIN of letters", name, "NM1*73*1*HUNT*ANNA****24*ABCDEFGHI", {}},
        {"EIN of eight characters", name, "NM1*73*1*HUNT*ANNA****24*1234-5678",
         {{kEmployerWarning, "NM109", "NM1*73", 0, 2, 3}}},
        {"EIN empty", name, "NM1*73*1*HUNT*ANNA****24", {{kReq, "NM109", "NM1*73", 0, 2, 1}}},
        {"SSN empty", name, "NM1*73*1*HUNT*ANNA****34", {{kReq, "NM109", "NM1*73", 0, 2, 2}}},
        {"NM108 and NM109 empty", name, "NM1*73*1*HUNT*ANNA", {}},
        {"without first name", name, "NM1*73*1*HUNT*****34*234567890", {{kReq, "NM104", "NM1*73", 0, 2, 2}}},
        {"REF B3, BQ and 1H", "REF*G2*H12345", "REF*B3*H1~REF*BQ*H1~REF*1H*H1", {{kInv, "REF01", "REF*1H", 0, 0, 1}}},
        {"six REFs", "REF*G2*H12345", repeated("REF*B3*H1", 6),
         {{std::string(kRepeatPrefix) + "Referring Provider Physician Secondary Identification", "REF", "NM1*73", 1,
           2, 1}}},
    }, "00401", "", referring);
}

// A claim of a patient level may leave out the facility's address; an N4 that is there is still checked.
TEST(Providers837, InstitutionalFacilityAddressOfAPatientClaim) {
    // The same change without the "D", in InstitutionalClaimNames, expects N3 and N4 to be asked
    // for. In the second row the N3 is taken out and not missed, and the city alone leaves N402
    // and N403 to be reported.
    runProviderCases<vld837INS>(institutional(), {
        {"no address", "N3*3 HOSPITAL DR~\nN4*MIAMI*FL*33101~\n", "", {}},
        {"N4 of a city only", "N3*3 HOSPITAL DR~\nN4*MIAMI*FL*33101", "N4*MIAMI",
         {{kReq, "N402", "N4*MIAMI", 0, 2, 1}, {kReq, "N403", "N4*MIAMI", 0, 2, 1}}},
    }, "00401", "D");
}

// --- institutional service line ---------------------------------------------------------

const char* const kLineAttending = "NM1*71*1*WELBY*MARTHA****24*591110000";
// Line names differ from the claim's in the first name, ROBIN here and ROBERT on the claim, so a
// pattern changes one spot and leaves the other level as it was.
const char* const kLineOperating = "NM1*72*1*CHASE*ROBIN****34*123456789";
// ANDREW on the line, ANNA on the claim; the surname, the identifier and the code 73 are the same
// in both.
const char* const kLineOther = "NM1*73*1*HUNT*ANDREW****34*234567890";

// The attending employer number is measured here: ten digits give the warning, and an empty one is
// found twice, with severities 1 and 2. The operating and other names may leave out NM108 and
// NM109 together, but an NM109 alone asks for its NM108. An absent surname weighs 2 for the
// attending name and 1 for the two others. The operating name must be a person; the attending and
// the other name may be organizations.
TEST(Providers837, InstitutionalLineNames) {
    // A line name takes a single REF, against five on a claim. The second one counts even when its
    // code is off the list, and the repeat finding comes before the REF01 finding. SY is accepted
    // for the attending and operating names but not for the other provider.
    runProviderCases<vld837INS>(institutional(), {
        {"attending EIN with a hyphen", kLineAttending, "NM1*71*1*WELBY*MARTHA****24*59-1110000", {}},
        {"attending EIN of letters", kLineAttending, "NM1*71*1*WELBY*MARTHA****24*ABCDEFGHI", {}},
        {"attending EIN of ten digits", kLineAttending, "NM1*71*1*WELBY*MARTHA****24*5911100001",
         {{kEmployerWarning, "NM109", "NM1*71", 0, 2, 3}}},
        {"attending EIN empty", kLineAttending, "NM1*71*1*WELBY*MARTHA****24",
         {{kReq, "NM109", "NM1*71", 0, 2, 1}, {kReq, "NM109", "NM1*71", 0, 2, 2}}},
        {"attending NM108 and NM109 empty", kLineAttending, "NM1*71*1*WELBY*MARTHA",
         {{kReq, "NM108", "NM1*71", 0, 2, 2}, {kReq, "NM109", "NM1*71", 0, 2, 2}}},
        {"operating NM108 and NM109 empty", kLineOperating, "NM1*72*1*CHASE*ROBIN", {}},
        {"other NM108 and NM109 empty", kLineOther, "NM1*73*1*HUNT*ANDREW", {}},
        {"other NM109 without NM108", kLineOther, "NM1*73*1*HUNT*ANDREW*****234567890",
         {{kReq, "NM108", "NM1*73", 0, 2, 2}}},
        {"operating organization", kLineOperating, "NM1*72*2*CHASE*****34*123456789",
         {{kInv, "NM102", "NM1*72", 0, 0, 1}, {kReq, "NM104", "NM1*72", 0, 2, 1}}},
        {"attending organization", kLineAttending, "NM1*71*2*WELBY*****24*591110000", {}},
        {"other organization", kLineOther, "NM1*73*2*HUNT*****34*234567890", {}},
        {"attending NM103 empty", kLineAttending, "NM1*71*1**MARTHA****24*591110000",
         {{kReq, "NM103", "NM1*71", 0, 2, 2}}},
        {"operating NM103 empty", kLineOperating, "NM1*72*1**ROBIN****34*123456789",
         {{kReq, "NM103", "NM1*72", 0, 2, 1}}},
        {"other NM103 empty, NM106 and NM110 given", kLineOther, "NM1*73*1**ANDREW**DR**34*234567890*72",
         {{kReq, "NM103", "NM1*73", 0, 2, 1}, {kNotUsed, "NM106", "NM1*73", 0, 2, 2},
          {kNotUsed, "NM110", "NM1*73", 0, 2, 2}}},
        {"other with two REFs", "REF*G2*LH12345", "REF*G2*LH12345~REF*ZZ*X",
         {{std::string(kRepeatPrefix) + "Other Provider Name", "REF", "NM1*73", 1, 2, 1},
          {kInv, "REF01", "REF*ZZ", 0, 0, 1}}},
        {"attending with two REFs", "REF*1C*LW12345", "REF*1C*LW12345~REF*SY*X",
         {{std::string(kRepeatPrefix) + "Attending Physician Name", "REF", "NM1*71", 1, 2, 1}}},
        {"operating REF SY", "REF*1C*LC12345", "REF*SY*LC12345", {}},
        {"other REF SY", "REF*G2*LH12345", "REF*SY*LH12345", {{kInv, "REF01", "REF*SY", 0, 0, 1}}},
        {"REF empty, REF03 given", "REF*1C*LC12345", "REF***X",
         {{kReq, "REF01", "REF", 0, 2, 1}, {kReq, "REF02", "REF", 0, 2, 1}, {kNotUsed, "REF03", "REF", 0, 2, 2}}},
        // The line's PRV, NM105 and NM107 are not looked at.
        {"PRV empty, NM105 and NM107 given", kLineOperating + std::string("~PRV*OP*ZZ*208G00000X"),
         "NM1*72*1*CHASE*ROBIN*B**JR*34*123456789~PRV", {}},
        // A name of no kind is not reported.
        {"NM101 QC", kLineOperating, "NM1*QC*1*CHASE*ROBIN****34*123456789", {}},
        {"NM101 empty", kLineOperating, "NM1**1*CHASE*ROBIN****34*123456789", {}},
    });
    // A code of another loop (the patient's) is out of place in the parse:
    // such a name is not handed over, and the line passes without it.
    ProviderRun r = runProviders<vld837INS>(mutated(oneLine(institutional()),
                                                    std::string(kLineOperating) + "~PRV*OP*ZZ*208G00000X~REF*1C*LC12345",
                                                    "NM1*QC*1*CHASE*ROBIN"));
    // The table row for QC can't tell a name that was checked and passed from one that was not
    // handed over; this list can. The changed text also takes out the PRV and REF of the replaced
    // name, which would otherwise be left without it.
    EXPECT_EQ(r.walk.lineNames, (std::vector<std::string>{"71", "73"}));
    EXPECT_TRUE(r.walk.answer);
}

// A line's facility is checked as an other provider without the limit on its
// REF segments. The guide has no line loop for it, so the other provider of
// the clean line is made one.
TEST(Providers837, InstitutionalLineFacility) {
    // All three facility codes are expected to behave alike, so the same table runs once for each.
    for (const char* code : {"FA", "LI", "TL"}) {
        SCOPED_TRACE(code);
        // Captures the pointer to the code by value. The name it changes, the second of the second
        // line, is the 73 that carries REF*G2*LH12345 in the clean file.
        const Edit facility = [code](segST& st) { lineName(st, 2, 2).NM101 = code; };
        // Two REFs give no repeat finding here, while the same change under the code 73 in
        // InstitutionalLineNames does. The SY is still refused, which shows that the second REF
        // was looked at and only the count is left out.
        runProviderCases<vld837INS>(institutional(), {
            {"as made", kLineOther, kLineOther, {}},
            {"two REFs", "REF*G2*LH12345", "REF*G2*LH12345~REF*SY*X", {{kInv, "REF01", "REF*SY", 0, 0, 1}}},
            {"without first name", kLineOther, "NM1*73*1*HUNT*****34*234567890", {{kReq, "NM104", "NM1*73", 0, 2, 1}}},
        }, "00401", "", facility);
    }
}

// --- dental claim ------------------------------------------------------------------------

const char* const kDenReferring = "NM1*DN*1*WATSON*JOHN*H***24*591112222";
// Must carry both NM108 and NM109: with the two empty it gets both findings, unlike the referring
// name, which passes.
const char* const kDenRendering = "NM1*82*1*MOLAR*DONNA****34*123456789";
// A facility is an organization and needs no name: NM103 may be empty, but NM104, NM105 and NM107
// may not be filled.
const char* const kDenFacility = "NM1*FA*2*HARBOR DENTAL SURGERY CENTER*****24*593456781";
// May be an organization, and then goes without a first name.
const char* const kDenAssistant = "NM1*DD*1*FANG*PETER****34*234567890";

// With NM108 and NM109 both empty the four kinds answer in three ways: the referring name passes,
// the rendering name gets both findings, and the facility and the assistant surgeon are asked for
// NM109 only. NM108 is asked of the assistant surgeon once an NM109 is there. Only an NM108 of 24
// brings the employer number rule, so ten digits pass beside 34.
TEST(Providers837, DentalClaimNames) {
    // REFs are counted by listed codes, as on the professional claim: five G2 and one 1E exceed
    // the limit, while five G2 and one X4 only give the REF01 finding. The lists differ by kind,
    // so 1E passes for the rendering name and is refused for the facility.
    runProviderCases<vld837DEN>(dental(), {
        {"NM101 71", kDenAssistant, "NM1*71*1*FANG*PETER****34*234567890", {{kInv, "NM101", "NM1*71", 0, 0, 1}}},
        {"NM101 empty", kDenAssistant, "NM1**1*FANG*PETER****34*234567890", {{kReq, "NM101", "NM1**1", 0, 2, 1}}},
        {"NM101 dn", kDenReferring, "NM1*dn*1*WATSON*JOHN*H***24*591112222", {{kInv, "NM101", "NM1*dn", 0, 0, 1}}},
        {"referring EIN with a hyphen", kDenReferring, "NM1*DN*1*WATSON*JOHN*H***24*59-1112222", {}},
        {"referring EIN of letters", kDenReferring, "NM1*DN*1*WATSON*JOHN*H***24*ABCDEFGHI", {}},
        {"referring EIN of ten digits", kDenReferring, "NM1*DN*1*WATSON*JOHN*H***24*5911122223",
         {{kEmployerWarning, "NM109", "NM1*DN", 0, 2, 3}}},
        {"referring EIN empty", kDenReferring, "NM1*DN*1*WATSON*JOHN*H***24", {{kReq, "NM109", "NM1*DN", 0, 2, 1}}},
        {"referring SSN of ten digits", kDenReferring, "NM1*DN*1*WATSON*JOHN*H***34*5911122223", {}},
        {"referring NM108 and NM109 empty", kDenReferring, "NM1*DN*1*WATSON*JOHN*H", {}},
        {"rendering NM108 and NM109 empty", kDenRendering, "NM1*82*1*MOLAR*DONNA",
         {{kReq, "NM108", "NM1*82", 0, 2, 2}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"rendering NM108 MI", kDenRendering, "NM1*82*1*MOLAR*DONNA****MI*123456789",
         {{kInv, "NM108", "NM1*82", 0, 0, 1}}},
        {"facility NM108 and NM109 empty", kDenFacility, "NM1*FA*2*HARBOR DENTAL SURGERY CENTER",
         {{kReq, "NM109", "NM1*FA", 0, 2, 2}}},
        {"assistant NM108 and NM109 empty", kDenAssistant, "NM1*DD*1*FANG*PETER", {{kReq, "NM109", "NM1*DD", 0, 2, 2}}},
        {"facility NM109 empty", kDenFacility, "NM1*FA*2*HARBOR DENTAL SURGERY CENTER*****XX",
         {{kReq, "NM109", "NM1*FA", 0, 2, 2}}},
        {"assistant NM109 without NM108", kDenAssistant, "NM1*DD*1*FANG*PETER*****234567890",
         {{kReq, "NM108", "NM1*DD", 0, 2, 2}}},
        {"assistant NM108 ZZ, NM109 empty", kDenAssistant, "NM1*DD*1*FANG*PETER****ZZ",
         {{kInv, "NM108", "NM1*DD", 0, 0, 1}, {kReq, "NM109", "NM1*DD", 0, 2, 2}}},
        {"facility without name, with a person's parts", kDenFacility, "NM1*FA*2**ANN*B**MD*24*593456781",
         {{kNotUsed, "NM104", "NM1*FA", 0, 2, 2},
          {kNotUsed, "NM105", "NM1*FA", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*FA", 0, 2, 2}}},
        {"rendering NM105 and NM107 given", kDenRendering, "NM1*82*1*MOLAR*DONNA*B**JR*34*123456789", {}},
        {"rendering without first name", kDenRendering, "NM1*82*1*MOLAR*****34*123456789",
         {{kReq, "NM104", "NM1*82", 0, 2, 2}}},
        {"assistant organization without first name", kDenAssistant, "NM1*DD*2*FANG*****34*234567890", {}},
        {"facility NM102 1", kDenFacility, "NM1*FA*1*HARBOR DENTAL SURGERY CENTER*****24*593456781",
         {{kInv, "NM102", "NM1*FA", 0, 0, 1}}},
        {"PRV BI under the assistant surgeon", "PRV*AS*ZZ*1223S0112X", "PRV*BI*ZZ*1223S0112X",
         {{kInv, "PRV01", "PRV*BI", 0, 0, 1}}},
        {"PRV BI under the referring provider", "PRV*RF*ZZ*1223G0001X", "PRV*BI*ZZ*1223G0001X",
         {{kInv, "PRV01", "PRV*BI", 0, 0, 1}}},
        {"PRV02 empty", "PRV*PE*ZZ*1223G0001X", "PRV*PE**1223G0001X", {{kReq, "PRV02", "PRV*PE", 0, 2, 1}}},
        {"six listed REFs", "REF*G2*DM4457", repeated("REF*G2*D1", 5) + "REF*1E*D1",
         {{std::string(kRepeatPrefix) + "Rendering Provider Secondary ID", "REF", "NM1*82", 1, 2, 1}}},
        {"five listed and one unlisted REF", "REF*G2*DM4457", repeated("REF*G2*D1", 5) + "REF*X4*D1",
         {{kInv, "REF01", "REF*X4", 0, 0, 1}}},
        {"six assistant REFs with empty REF02", "REF*G2*AS7788", repeated("REF*G2", 5) + "REF*G2",
         [] {
             // The lambda is called on the spot because a braced list can't repeat a row. The six
             // copies match the six REF*G2 segments, five from repeated and one added, each
             // lacking its REF02.
             std::vector<Finding> f(6, {kReq, "REF02", "REF*G2", 0, 2, 1});
             // Added last: the repeat finding comes after those of the single REFs, and a REF
             // without its REF02 still counts, since its code is a listed one.
             f.push_back({std::string(kRepeatPrefix) + "Assistant Surgeon Secondary Identification", "REF", "NM1*DD",
                          1, 2, 1});
             return f;
         }()},
        {"facility REF X5 and 1G", "REF*LU*HD100", "REF*X5*HD100~REF*1G*HD100", {}},
        {"facility REF 1E and EI", "REF*LU*HD100", "REF*1E*HD100~REF*EI*HD100",
         {{kInv, "REF01", "REF*1E", 0, 0, 1}, {kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"referring REF X4, G5 and SY", "REF*0B*R12345", "REF*X4*R1~REF*G5*R1~REF*SY*R1",
         {{kInv, "REF01", "REF*X4", 0, 0, 1}}},
        {"assistant REF EI, X5 and 1E", "REF*G2*AS7788", "REF*EI*A1~REF*X5*A1~REF*1E*A1",
         {{kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"rendering REF 1G", "REF*G2*DM4457", "REF*1G*DM4457", {{kInv, "REF01", "REF*1G", 0, 0, 1}}},
    });
}

// --- dental service line --------------------------------------------------------------

const char* const kDenLineRendering = "NM1*82*1*MOLAR*DAVID****34*123456789";
// Includes the start of the following REF, so only the payer name that stands directly before
// REF*G1 matches. The replacements give that start back.
const char* const kDenLinePayer = "NM1*PR*2*GULF COAST DENTAL*****PI*44557~REF*G1";
// PAULA here and PETER on the claim keep the two assistant surgeons apart when a pattern is looked
// up.
const char* const kDenLineAssistant = "NM1*DD*1*FANG*PAULA****34*234567890";

// Here the assistant surgeon and the other payer may leave out NM108 and NM109 together, although
// the claim's assistant surgeon is asked for NM109. A wrong NM108 with an empty NM109 gives one
// finding for the line's assistant surgeon and two for the claim's. The other payer must be an
// organization: as a person it is refused by NM102, and each filled part from NM104 to NM107 is
// reported as well.
TEST(Providers837, DentalLineNames) {
    // The number of REFs allowed depends on the kind: five for the rendering name, one for the
    // assistant surgeon, two for the other payer. In the first row a DK name takes the assistant
    // surgeon's place; its PRV*AS still passes and its REF is still checked, so three findings
    // come from two segments.
    runProviderCases<vld837DEN>(dental(), {
        {"NM101 DK", kDenLineAssistant + std::string("~PRV*AS*ZZ*1223X0400X~REF*G2*LAS7788"),
         "NM1*DK*1*FANG*PAULA****34*234567890~PRV*AS*ZZ*1223X0400X~REF*ZZ",
         {{kInv, "NM101", "NM1*DK", 0, 0, 1}, {kInv, "REF01", "REF*ZZ", 0, 0, 1}, {kReq, "REF02", "REF*ZZ", 0, 2, 1}}},
        {"NM101 empty", kDenLineAssistant, "NM1**1*FANG*PAULA****34*234567890", {{kReq, "NM101", "NM1**1", 0, 2, 1}}},
        {"rendering organization without first name", kDenLineRendering, "NM1*82*2*MOLAR*****34*123456789", {}},
        {"rendering person without first name", kDenLineRendering, "NM1*82*1*MOLAR*****34*123456789",
         {{kReq, "NM104", "NM1*82", 0, 2, 2}}},
        {"rendering EIN with a hyphen", kDenLineRendering, "NM1*82*1*MOLAR*DAVID****24*12-3456789", {}},
        {"rendering EIN of ten digits", kDenLineRendering, "NM1*82*1*MOLAR*DAVID****24*1234567890",
         {{kEmployerWarning, "NM109", "NM1*82", 0, 2, 3}}},
        {"rendering EIN empty", kDenLineRendering, "NM1*82*1*MOLAR*DAVID****24",
         {{kReq, "NM109", "NM1*82", 0, 2, 1}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"rendering SSN of five characters", kDenLineRendering, "NM1*82*1*MOLAR*DAVID****34*12345", {}},
        {"rendering NM108 and NM109 empty", kDenLineRendering, "NM1*82*1*MOLAR*DAVID",
         {{kReq, "NM108", "NM1*82", 0, 2, 2}, {kReq, "NM109", "NM1*82", 0, 2, 2}}},
        {"other payer NM108 and NM109 empty", kDenLinePayer, "NM1*PR*2*GULF COAST DENTAL~REF*G1", {}},
        {"assistant NM108 and NM109 empty", kDenLineAssistant, "NM1*DD*1*FANG*PAULA", {}},
        {"assistant NM108 ZZ, NM109 empty", kDenLineAssistant, "NM1*DD*1*FANG*PAULA****ZZ",
         {{kInv, "NM108", "NM1*DD", 0, 0, 1}}},
        {"other payer NM108 24", kDenLinePayer, "NM1*PR*2*GULF COAST DENTAL*****24*44557~REF*G1",
         {{kInv, "NM108", "NM1*PR", 0, 0, 1}}},
        {"other payer XV without NM109", kDenLinePayer, "NM1*PR*2*GULF COAST DENTAL*****XV~REF*G1",
         {{kReq, "NM109", "NM1*PR", 0, 2, 2}}},
        {"other payer person", kDenLinePayer, "NM1*PR*1**JO*K*DR*SR*PI*44557~REF*G1",
         {{kInv, "NM102", "NM1*PR", 0, 0, 1},
          {kReq, "NM103", "NM1*PR", 0, 2, 2},
          {kNotUsed, "NM104", "NM1*PR", 0, 2, 2},
          {kNotUsed, "NM105", "NM1*PR", 0, 2, 2},
          {kNotUsed, "NM106", "NM1*PR", 0, 2, 2},
          {kNotUsed, "NM107", "NM1*PR", 0, 2, 2}}},
        {"assistant NM103 empty, NM104 to NM107 free but the prefix", kDenLineAssistant,
         "NM1*DD*2**PAULA*B*DR*SR*34*234567890",
         {{kReq, "NM103", "NM1*DD", 0, 2, 1}, {kNotUsed, "NM106", "NM1*DD", 0, 2, 2}}},
        {"no rendering PRV", "PRV*PE*ZZ*1223E0200X~", "", {}},
        {"assistant PRV01 BI", "PRV*AS*ZZ*1223X0400X", "PRV*BI*ZZ*1223X0400X", {{kInv, "PRV01", "PRV*BI", 0, 0, 1}}},
        {"six rendering REFs", "REF*G2*LDM4455", repeated("REF*0B*D1", 5) + "REF*0B*D1",
         {{std::string(kRepeatPrefix) + "Rendering Provider Secondary ID", "REF", "NM1*82", 1, 2, 1}}},
        {"five listed and one unlisted REF", "REF*G2*LDM4455", repeated("REF*0B*D1", 5) + "REF*XY*D1",
         {{kInv, "REF01", "REF*XY", 0, 0, 1}}},
        {"two assistant REFs", "REF*G2*LAS7788", "REF*G2*A1~REF*TJ*A2",
         {{std::string(kRepeatPrefix) + "Assistant Surgeon Secondary Identification", "REF", "NM1*DD", 1, 2, 1}}},
        {"two other payer REFs", "REF*G1*LPA0099887", "REF*G1*A1~REF*9F*A2", {}},
        {"three other payer REFs", "REF*G1*LPA0099887", "REF*G1*A1~REF*9F*A2~REF*G1*A3",
         {{std::string(kRepeatPrefix) + "Other Payer Referral Number", "REF", "NM1*PR", 1, 2, 1}}},
        {"assistant REF EI", "REF*G2*LAS7788", "REF*EI*LAS7788", {{kInv, "REF01", "REF*EI", 0, 0, 1}}},
        {"rendering REF X4", "REF*G2*LDM4455", "REF*X4*LDM4455", {{kInv, "REF01", "REF*X4", 0, 0, 1}}},
        {"REF01 and REF02 empty", "REF*G2*LDM4455", "REF",
         {{kReq, "REF01", "REF", 0, 2, 1}, {kReq, "REF02", "REF", 0, 2, 1}}},
    });
}

// --- the REF01 codes of every kind ------------------------------------------------------

// Each kind accepts exactly its REF01 codes: the first REF of a clean name,
// made a name of the kind, is tried with every code any kind knows.
TEST(Providers837, EveryKindAcceptsItsREF01Codes) {
    // Every code that occurs in a list below has to stand here as well; a code left out would
    // never be tried, and a list that wrongly names it would go unnoticed. With 32 rows and 23
    // codes the test makes 736 runs, each with its own parse.
    const std::vector<std::string> allCodes = {"0B", "1A", "1B", "1C", "1D", "1E", "1G", "1H", "1J", "B3", "BQ", "EI",
                                               "G2", "G5", "LU", "N5", "SY", "TJ", "U3", "X4", "X5", "9F", "G1"};
    // The base list of the professional guide, shared by claims and lines. The codes are parted by
    // single blanks, and the search at the end relies on that.
    const std::string pro = "0B 1B 1C 1D 1G 1H EI G2 LU N5 SY X5";
    // The base list with 1A and U3 added.
    const std::string proPurchased = "0B 1A 1B 1C 1D 1G 1H EI G2 LU N5 SY U3 X5";
    // Against the base list it gains 1A, TJ and X4 and loses EI and SY.
    const std::string proFacility = "0B 1A 1B 1C 1D 1G 1H G2 LU N5 TJ X4 X5";
    // The professional base list with 1A added; it serves the claim and the line names alike,
    // except for a line's other provider.
    const std::string ins = "0B 1A 1B 1C 1D 1G 1H EI G2 LU N5 SY X5";
    // The list above without SY.
    const std::string insOther = "0B 1A 1B 1C 1D 1G 1H EI G2 LU N5 X5";
    const std::string den = "0B 1A 1B 1C 1D 1E 1H EI G2 G5 LU SY TJ";
    const std::string denFacility = "0B 1A 1B 1C 1D 1G 1H G2 LU TJ X4 X5";
    // The dental facility's list with 1E in the place of 1G.
    const std::string denAssistant = "0B 1A 1B 1C 1D 1E 1H G2 LU TJ X4 X5";
    struct Row {
        Guide837Kind guide;
        // True takes the names of the first service line, false those of the claim itself.
        bool line;
        const char* nm101;
        std::string accepted;
    };
    const Row rows[] = {
        {Guide837Kind::Professional, false, "DN", pro},
        {Guide837Kind::Professional, false, "P3", pro},
        {Guide837Kind::Professional, false, "82", pro},
        {Guide837Kind::Professional, false, "QB", proPurchased},
        {Guide837Kind::Professional, false, "77", proFacility},
        {Guide837Kind::Professional, false, "FA", proFacility},
        {Guide837Kind::Professional, false, "LI", proFacility},
        {Guide837Kind::Professional, false, "TL", proFacility},
        {Guide837Kind::Professional, false, "DQ", pro},
        {Guide837Kind::Professional, true, "82", pro},
        {Guide837Kind::Professional, true, "QB", proPurchased},
        {Guide837Kind::Professional, true, "77", proFacility},
        {Guide837Kind::Professional, true, "DQ", pro},
        {Guide837Kind::Professional, true, "DK", pro},
        {Guide837Kind::Professional, true, "DN", pro},
        {Guide837Kind::Professional, true, "PR", "9F G1"},
        {Guide837Kind::Institutional, false, "DN", "0B 1A 1B 1C 1D 1G B3 BQ EI G2 LU N5 SY X5"},
        {Guide837Kind::Institutional, false, "71", ins},
        {Guide837Kind::Institutional, false, "73", ins},
        {Guide837Kind::Institutional, false, "FA", "0B 1A 1B 1C 1D 1G 1H 1J EI G2 G5 LU N5 X5"},
        {Guide837Kind::Institutional, false, "72", ins},
        {Guide837Kind::Institutional, true, "71", ins},
        {Guide837Kind::Institutional, true, "72", ins},
        {Guide837Kind::Institutional, true, "73", insOther},
        {Guide837Kind::Institutional, true, "TL", insOther},
        {Guide837Kind::Dental, false, "DN", den},
        {Guide837Kind::Dental, false, "82", den},
        {Guide837Kind::Dental, false, "FA", denFacility},
        {Guide837Kind::Dental, false, "DD", denAssistant},
        {Guide837Kind::Dental, true, "82", den},
        {Guide837Kind::Dental, true, "PR", "9F G1"},
        {Guide837Kind::Dental, true, "DD", denAssistant},
    };
    for (const Row& row : rows) {
        for (const std::string& code : allCodes) {
            SCOPED_TRACE(std::string(row.nm101) + (row.line ? " of a line, REF01 " : " of a claim, REF01 ") + code);
            // The first name of the claim or line that has a REF, given the kind and the code.
            const Edit edit = [&](segST& st) {
                segCLM& clm = firstClaim(st);
                // Must be a reference: a copy of the collection could leave the parsed set as it
                // was.
                colNM1& names = row.line ? clm.ServiceLineNbrs.Item(1).IndividualOrgEntities : clm.IndividualOrgEntities;
                for (segNM1& nm1 : names)
                    if (nm1.AdditionalIDs.Count() > 0) {
                        nm1.NM101 = row.nm101;
                        nm1.AdditionalIDs.Item(1).REF01 = code;
                        // Stops after one name. With several names changed, a refusal could no
                        // longer be traced to the kind under test.
                        break;
                    }
            };
            ProviderRun r = row.guide == Guide837Kind::Professional
                                ? runProviders<vld837PRO>(professional(), "00401", "", edit)
                            : row.guide == Guide837Kind::Institutional
                                ? runProviders<vld837INS>(institutional(), "00401", "", edit)
                                : runProviders<vld837DEN>(dental(), "00401", "", edit);
            // A changed NM101 can bring findings of its own, for instance about a PRV that belongs
            // to the former kind. That is why neither the answer nor the whole list is compared,
            // only whether a REF01 was called invalid.
            bool rejected = false;
            for (const Finding& f : r.events) rejected = rejected || (f.source == "REF01" && f.text == kInv);
            // Holds in both directions: a listed code must pass and an unlisted one must be
            // refused. The blanks put around the list and the code make the first and last entries
            // findable too; "9F G1" is searched as " 9F G1 ", so " G1 " matches at its end.
            EXPECT_EQ(rejected, (" " + row.accepted + " ").find(" " + code + " ") == std::string::npos);
        }
    }
}

// --- the public samples ------------------------------------------------------------------

// What the provider names of every 837 set of a file get: the names checked
// (NM101, claim names first, then line names, set by set) and the findings
// as "segment | source: text" rows.
struct SampleWalk {
    std::vector<std::string> names, rows;
};

SampleWalk walkSample(const std::string& path) {
    ParseContext ctx;
    ctx.settings.ValidateTranSet = 0;
    auto isa = fncReadText(ctx, readBytes(path));
    // Only the exact value 00501 picks the 5010 rules; any other version in the envelope is
    // checked as 00401.
    const std::string version = isa->ISA12 == "00501" ? "00501" : "00401";
    SampleWalk out;
    for (segGS& gs : isa->FunctionalGroups)
        for (segST& st : gs.TransactionSets) {
            const Guide837* g = fncGuide837For(st.TransmissionTypeCode);
            // Skips sets of another kind and those for which no guide is found. It has to stand
            // before the walk is chosen, because g is used there without a further check.
            if (st.ST01 != "837" || !g) continue;
            // No owner is given, so each level decides for itself between "D" and "S", unlike in
            // the tests that force one.
            Walk w = g->kind == Guide837Kind::Professional    ? walkSet<vld837PRO>(st, version)
                     : g->kind == Guide837Kind::Institutional ? walkSet<vld837INS>(st, version)
                                                              : walkSet<vld837DEN>(st, version);
            // Added set by set, so a file with two sets lists the claim and line names of the
            // first before those of the second.
            out.names.insert(out.names.end(), w.claimNames.begin(), w.claimNames.end());
            out.names.insert(out.names.end(), w.lineNames.begin(), w.lineNames.end());
            for (const auto& e : w.raised)
                out.rows.push_back(holderOf(st, e) + " | " + e->ErrSource + ": " + e->ErrDescription);
        }
    return out;
}

// The samples whose claims hold provider names: every name is a correct one
// and gets nothing.
TEST(Providers837, PublicSamplesRunThrough) {
    namespace fs = std::filesystem;
    const fs::path root = samplesRoot();
    // The samples lie outside the project. Without them the test is reported as skipped, not as
    // failed.
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    struct Sample {
        const char* path;
        std::vector<std::string> names;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> rendering = {"82"};
    const std::vector<std::string> attendingAndFacility = {"71", "FA"};
    // A file whose provider names come twice lists them twice: simple_837i.txt has 71 and FA, then
    // the same pair again.
    const std::vector<Sample> samples = {
        {"pyx12/simple_837p.txt", rendering, {}},
        {"pyx12/loop_counting.txt", rendering, {}},
        {"pyx12/loop_counting2.txt", rendering, {}},
        {"pyx12/simple_837i.txt", {"71", "FA", "71", "FA"}, {}},
        {"pyx12/trailer_errors.txt", {"71", "FA", "71", "FA"}, {}},
        {"pyx12/blank1.txt", attendingAndFacility, {}},
        {"pyx12/ele.txt", attendingAndFacility, {}},
        {"pyx12/gs_id.txt", attendingAndFacility, {}},
        {"pyx12/ordinal.txt", attendingAndFacility, {}},
        {"pyx12/trailing_terms.txt", attendingAndFacility, {}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.path);
        const fs::path path = root / s.path;
        // A single absent sample is passed over without a message, so a partial collection still
        // runs with the files it has.
        if (!fs::exists(path)) continue;
        const SampleWalk w = walkSample(path.string());
        // The names guard the rows: a walk that found no provider name would raise nothing, and
        // comparing empty findings alone would let it pass.
        EXPECT_EQ(w.names, s.names);
        EXPECT_EQ(w.rows, s.rows);
    }
}

}  // namespace
}  // namespace velmora
