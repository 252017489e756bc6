// The remittance validator on a clean 835 (tests/fixtures/remit835.x12) and
// on one-segment changes of it, each giving exactly its findings in order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "road/road.h"
#include "support/fixtures.h"
#include "support/road_rows.h"
#include "validators/835/remit_checks.h"
#include "validators/835/vld835.h"
#include "validators/validator_table.h"

namespace velmora {
namespace {

using namespace remit;
using test::fixture;
using test::readBytes;

// The fixture is read once and stays const; each case edits its own copy, so no change reaches the
// next one. New cases have to keep its amounts in balance: claim 1 charges 300, pays 180 and
// carries 120 of adjustments, claim 2 has 150, 100 and 50, the provider adjustments are 25 and
// -10, and BPR02 is 280 - 15 = 265.
const std::string kClean = readBytes(fixture("remit835.x12"));

// One finding that a case expects. The entries are brace lists filled by position, so the order of
// the fields is part of the format: {kReq, "N301", "N3**X", 0, 2, 1} means level 0, type 2,
// severity 1. Reordering the int fields would still compile and silently change what the cases
// demand.
struct Expected {
    std::string text;
    std::string source;
    // Compared as a prefix, unlike the other fields. A short one such as "BPR*I" stays valid when
    // a case changes later elements; a longer one such as "N4****US" proves that the finding sits
    // on the N4 and not on its N1.
    std::string on;  // the start of the text of the segment that holds it
    int level, type, severity;
};

// One finding as the validator raised it. The shared pointer keeps the object alive, and its
// address is what ties it to the segments that hold it. The text stays empty when no segment of
// the set lists the finding.
struct Event {
    std::shared_ptr<clsHIPAAError> finding;
    std::string on;  // the text of the segment(s) holding it, joined by " + "
};

// The result owns what its findings were made from. Members are destroyed in reverse order of
// declaration, so the tree goes before the context it was read with; keep ctx ahead of isa.
struct Validated {
    std::unique_ptr<ParseContext> ctx;
    std::unique_ptr<segISA> isa;
    std::vector<Event> events;
    // What fncValidate returned. The cases want true exactly when no finding is expected, whatever
    // the severity of a finding.
    bool answer = false;
};

// Names a segment by its own text without the trailing terminator and line breaks, so "SE*40*1~\n"
// becomes "SE*40*1" and several labels can be joined on one line.
std::string label(const Segment& s) {
    std::string t(s.ownText());
    while (!t.empty() && (t.back() == '~' || t.back() == '\n' || t.back() == '\r')) t.pop_back();
    // A segment object without text of its own gets a placeholder with its ID, so a finding held
    // by it still shows a holder in the failure output.
    return t.empty() ? "(absent " + std::string(s.SegmentID()) + ")" : t;
}

// Compares addresses, not texts. Two findings can read the same, as the pair of SE02 mismatches
// does, and each has to be traced to its own holders.
bool holds(const Segment& s, const clsHIPAAError* e) {
    // The collection counts from 1, so Count() is itself a valid index.
    for (long i = 1; i <= s.HIPAAErrors.Count(); ++i)
        if (s.HIPAAErrors.pointerAt(i).get() == e) return true;
    return false;
}

// Walks the tree depth first, a parent before its children, and does not stop at the first hit: a
// finding stored on several segments lists them all. The caller passes an empty string, since an
// earlier content would be joined with " + " as if it were a holder.
void collect(const Segment& s, const clsHIPAAError* e, std::string& out) {
    if (holds(s, e)) out += (out.empty() ? "" : " + ") + label(s);
    // An order item may come without a child segment; such items are skipped, and the recursion
    // ends at segments that have no children.
    for (const OrderItem& item : s.orderItems())
        if (item.child) collect(*item.child, e, out);
}

// Counts the segments from ST to SE again and writes SE01.
std::string recounted(const std::string& text) {
    std::vector<std::string> segs;
    std::stringstream in(text);
    // Splitting at the terminator leaves each line break at the front of the next piece. It is
    // stripped because the tests for ST* and SE* below look at position 0, and because the piece
    // behind the last terminator must become empty to be dropped.
    for (std::string seg; std::getline(in, seg, '~');) {
        while (!seg.empty() && (seg.front() == '\n' || seg.front() == '\r')) seg.erase(0, 1);
        if (!seg.empty()) segs.push_back(seg);
    }
    size_t st = 0;
    std::string out;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].rfind("ST*", 0) == 0) st = i;
        // Both ends count: an ST at index 2 and its SE at index 41 give 41 - 2 + 1 = 40. The index
        // of the latest ST is used, so each set is counted from its own start. SE02 is written as
        // 0001 whatever stood there, so a case about the SE itself has to switch the recount off
        // or its change is overwritten.
        if (segs[i].rfind("SE*", 0) == 0) segs[i] = "SE*" + std::to_string(i - st + 1) + "*0001";
        // Terminator and line break are put back in one fixed form. Search strings that span
        // several segments, such as "N3*2 ELM ST~\nN4*", rely on it when a text is changed again
        // after a recount.
        out += segs[i] + "~\n";
    }
    return out;
}

// Every occurrence of from replaced (from empty: none).
std::string changed(std::string text, const std::string& from, const std::string& to, bool all = false) {
    // An empty search text matches at position 0, so without this return the new text would be put
    // in front of the ISA.
    if (from.empty()) return text;
    size_t p = text.find(from);
    // EXPECT and not ASSERT, because an ASSERT can only leave a function that returns void. When
    // the text is not found, the failure is recorded, the loop is not entered and the text comes
    // back unchanged.
    EXPECT_NE(p, std::string::npos) << "fixture lacks: " << from;
    while (p != std::string::npos) {
        text.replace(p, from.size(), to);
        if (!all) break;
        // The search goes on behind the inserted text. Many replacements contain what they replace
        // ("REF*EV*" becomes "CUR*PR*CAD~\nREF*EV*"), and searching from p again would find the
        // same place without end.
        p = text.find(from, p + to.size());
    }
    return text;
}

using Tweak = std::function<void(segST&)>;

// Validates the first set of the text, after tweak changed what the parser
// would not take from a file.
Validated validate(const std::string& text, const Tweak& tweak = nullptr) {
    Validated r;
    // Context and tree live on the heap, so their addresses stay the same when the result is
    // handed to the caller.
    r.ctx = std::make_unique<ParseContext>();
    r.isa = fncReadText(*r.ctx, text);
    segST& st = r.isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    // Runs between parsing and validating: the parser has already accepted the set, and the
    // validator sees the changed value.
    if (tweak) tweak(st);
    vld835 v;
    v.TransactionSet(st);
    std::vector<std::shared_ptr<clsHIPAAError>> raised;
    // Has to be attached before fncValidate runs, or the findings would be lost. It stores them in
    // the order they are raised, and that order is what the expected lists are compared with.
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { raised.push_back(e); };
    r.answer = v.fncValidate();
    // The holders are looked up after the run, on the tree as the validator left it, by searching
    // the whole set for each finding.
    for (auto& e : raised) {
        std::string on;
        collect(st, e.get(), on);
        // The SE is asked apart from the walk and after it, so its label comes last: a mismatch of
        // the control numbers reads "ST*835*0001 + SE*40*1". The dereference needs an SE object
        // even in the case whose text has no SE line.
        if (holds(*st.SegmentSE, e.get())) on += (on.empty() ? "" : " + ") + label(*st.SegmentSE);
        r.events.push_back({e, on});
    }
    return r;
}

// Prints the findings in the notation of the expected lists, field for field in the same order, so
// that a failure can be held against the case directly.
std::string describe(const std::vector<Event>& events) {
    std::string out;
    for (auto& e : events)
        out += "  {\"" + e.finding->ErrDescription + "\", \"" + e.finding->ErrSource + "\", \"" + e.on + "\", " +
               std::to_string(e.finding->ErrLevel) + ", " + std::to_string(e.finding->ErrType) + ", " +
               std::to_string(e.finding->ErrSeverity) + "}\n";
    return out;
}

// Compares the findings one by one in order; a case that raises the right findings in another
// order fails. The trace carries the full list of what came, which is printed with each failure
// below.
void expectFindings(const Validated& r, const std::vector<Expected>& expected) {
    SCOPED_TRACE("got:\n" + describe(r.events));
    // Has to stop here on a difference, since the loop indexes the events by the length of the
    // expected list. It leaves this function and not the caller, so the remaining cases of a table
    // still run.
    ASSERT_EQ(r.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const clsHIPAAError& f = *r.events[i].finding;
        const Expected& x = expected[i];
        SCOPED_TRACE("finding " + std::to_string(i + 1));
        EXPECT_EQ(f.ErrDescription, x.text);
        EXPECT_EQ(f.ErrSource, x.source);
        // rfind with position 0 can match nowhere but at the start, which makes it a prefix test.
        // When it fails, the full holder text is printed.
        EXPECT_EQ(r.events[i].on.rfind(x.on, 0), 0u) << r.events[i].on;
        EXPECT_EQ(f.ErrLevel, x.level);
        EXPECT_EQ(f.ErrType, x.type);
        EXPECT_EQ(f.ErrSeverity, x.severity);
    }
    // A finding of any level, type or severity has to make the answer false: the ten-digit
    // taxpayer number with severity 3 counts as much as a missing field.
    EXPECT_EQ(r.answer, expected.empty());
}

// The three texts most cases share. The comparison is exact, so findings that add to such a text,
// like "Required Field Missing: At least one is required if CAS02 is present", are written out in
// full in their case.
const std::string kReq = "Required Field Missing";
const std::string kInv = "Invalid Value";
const std::string kDate = "Invalid Date Value";

// One row of a table: edits of the clean text and the findings they must give. An empty expected
// list is a test too, that the changed text is still accepted. The last two fields have defaults,
// but since they are filled by position, a row with a tweak must also spell out recount.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;  // each: first occurrence of from -> to
    std::vector<Expected> expected;
    // On by default, as inserting or removing a segment would otherwise add a finding on SE01.
    // Rows that change the SE turn it off.
    bool recount = true;
    Tweak tweak = nullptr;
};

// Runs each row on a fresh copy of the clean text, under its name in the trace. A failing row does
// not hold back the rows after it.
void runCases(const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string text = kClean;
        // Applied in the order written, each to the result of the one before. A search text hits
        // its first occurrence in the whole file, so it must carry enough neighbours to be the
        // right one: "*20071231*WO" reaches PLB02, where the bare date would reach TS303.
        for (auto& [from, to] : k.changes) text = changed(text, from, to);
        if (k.recount) text = recounted(text);
        expectFindings(validate(text, k.tweak), k.expected);
    }
}

// The text is asserted first, so a fixture that could not be read shows as such and not as a parse
// problem. The other tables build on this result: a finding of the clean file would turn up in all
// of their rows.
TEST(Remittance835, CleanInterchangeHasNoFinding) {
    ASSERT_FALSE(kClean.empty());
    Validated r = validate(kClean);
    EXPECT_TRUE(r.events.empty()) << describe(r.events);
    EXPECT_TRUE(r.answer);
}

// Asks the table with a parsed set and checks the type of the object the row makes. Row and maker
// are asserted before they are used; the object itself is a temporary that lives until the end of
// the cast's statement.
TEST(Remittance835, IsTheValidatorOfEveryRemittance) {
    Validated r = validate(kClean);
    const ValidatorEntry* row = fncSelectValidator(r.isa->FunctionalGroups.Item(1).TransactionSets.Item(1));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->make, nullptr);
    EXPECT_NE(dynamic_cast<vld835*>(row->make().get()), nullptr);
}

// Covers ST, SE, BPR and TRN. Findings on elements of a missing BPR or TRN are held by the ST.
// Bank details are required for ACH and not for CHK. BPR08 refuses SG while BPR14 takes it. TRN03
// is compared with BPR10, and TRN04 with BPR11, when that BPR element is filled.
TEST(Remittance835, TransactionHeader) {
    // The balance rule is BPR02 - claim payments + provider adjustments = 0, for the clean file
    // 265 - 280 + 15. A changed BPR02 therefore brings a second finding: 0 - 280 + 15 is -265. The
    // message quotes BPR02 as it was written, "2X5" or "-10.00", and without a BPR no balance is
    // reported. SE01 is compared as a number, so 0040 equals 40.
    runCases({
        {"SE01 as 0-padded count", {{"SE*40*0001", "SE*0040*0001"}}, {}, false},
        {"SE01 wrong", {{"SE*40*0001", "SE*9*0001"}}, {{"Incorrect Segment Count:  Count=40", "SE01", "SE*9", 0, 1, 0}},
         false},
        {"SE02 differs", {{"SE*40*0001", "SE*40*1"}},
         {{"Control Numbers Don't Match", "SE02", "ST*835*0001 + SE*40*1", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST*835*0001 + SE*40*1", 0, 1, 0}},
         false},
        {"no SE", {{"SE*40*0001~\n", ""}}, {{"Error In TranSet", "H_TS", "ST*835", 1, -1, 0}}, false},
        {"no BPR",
         {{"BPR*I*265*C*ACH*CCP*01*999999992*DA*123456*1512345678**01*999988880*DA*98765*20070320~\n", ""}},
         {{"BPR Segment Missing", "H_TS", "ST*835", 2, 2, 0},
          {kReq, "BPR01", "ST*835", 0, 2, 1},
          {kReq, "BPR02", "ST*835", 0, 2, 1},
          {kReq, "BPR03", "ST*835", 0, 2, 1},
          {kReq, "BPR04", "ST*835", 0, 2, 1},
          {kReq, "BPR16", "ST*835", 0, 2, 1}}},
        {"BPR01 other", {{"BPR*I*", "BPR*Z*"}}, {{kInv, "BPR01", "BPR*Z", 0, 2, 1}}},
        {"BPR02 negative", {{"BPR*I*265*", "BPR*I*-10.00*"}},
         {{kInv, "BPR02", "BPR*I", 0, 2, 1},
          {"BALANCING: TransPayment(-10.00) - ClaimPayments(280) + ProviderAdjustments(15) <> 0", "BPR02/CLP04 and PLB",
           "BPR*I", 0, 1, 0}}},
        {"BPR02 zero", {{"BPR*I*265*", "BPR*I*0*"}},
         {{"BALANCING: TransPayment(0) - ClaimPayments(280) + ProviderAdjustments(15) <> 0", "BPR02/CLP04 and PLB",
           "BPR*I", 0, 1, 0}}},
        {"BPR02 no number", {{"BPR*I*265*", "BPR*I*2X5*"}},
         {{kInv, "BPR02", "BPR*I", 0, 2, 1},
          {"BALANCING: TransPayment(2X5) - ClaimPayments(280) + ProviderAdjustments(15) <> 0", "BPR02/CLP04 and PLB",
           "BPR*I", 0, 1, 0}}},
        {"BPR03 other", {{"*265*C*", "*265*X*"}}, {{kInv, "BPR03", "BPR*I", 0, 2, 1}}},
        {"BPR04 other", {{"*C*ACH*", "*C*XYZ*"}}, {{kInv, "BPR04", "BPR*I", 0, 2, 1}}},
        {"BPR05 other", {{"*ACH*CCP*", "*ACH*PPD*"}}, {{kInv, "BPR05", "BPR*I", 0, 2, 1}}},
        {"BPR06 other", {{"*CCP*01*", "*CCP*99*"}}, {{kInv, "BPR06", "BPR*I", 0, 2, 1}}},
        {"BPR12 any value", {{"**01*999988880", "**99*999988880"}}, {}},
        {"ACH without bank details",
         {{"*ACH*CCP*01*999999992*DA*123456*1512345678**01*999988880*DA*98765*", "*ACH************"}},
         {{kReq, "BPR07", "BPR*I", 0, 2, 1},
          {kReq, "BPR08", "BPR*I", 0, 2, 1},
          {kReq, "BPR09", "BPR*I", 0, 2, 1},
          {kReq, "BPR10", "BPR*I", 0, 2, 1},
          {kReq, "BPR12", "BPR*I", 0, 2, 1},
          {kReq, "BPR13", "BPR*I", 0, 2, 1},
          {kReq, "BPR14", "BPR*I", 0, 2, 1},
          {kReq, "BPR15", "BPR*I", 0, 2, 1}}},
        {"CHK without bank details",
         {{"*ACH*CCP*01*999999992*DA*123456*1512345678**01*999988880*DA*98765*", "*CHK************"}}, {}},
        {"BPR08 SG, BPR14 SG", {{"*999999992*DA*", "*999999992*SG*"}, {"*999988880*DA*", "*999988880*SG*"}},
         {{kInv, "BPR08", "BPR*I", 0, 2, 1}}},
        {"BPR16 empty", {{"*98765*20070320", "*98765*"}}, {{kReq, "BPR16", "BPR*I", 0, 2, 1}}},
        {"BPR16 30 February", {{"*98765*20070320", "*98765*20040230"}}, {{kDate, "BPR16", "BPR*I", 0, 2, 1}}},
        {"BPR16 29 February", {{"*98765*20070320", "*98765*20040229"}}, {}},
        {"BPR16 month 13", {{"*98765*20070320", "*98765*20071301"}}, {{kDate, "BPR16", "BPR*I", 0, 2, 1}}},
        {"BPR16 no number", {{"*98765*20070320", "*98765*2007MMDD"}}, {{kDate, "BPR16", "BPR*I", 0, 2, 1}}},
        {"BPR16 past 32 bits", {{"*98765*20070320", "*98765*99999999999"}}, {{kDate, "BPR16", "BPR*I", 0, 2, 1}}},
        {"TRN01 other", {{"TRN*1*", "TRN*2*"}}, {{kInv, "TRN01", "TRN*2", 0, 2, 1}}},
        {"TRN02 empty", {{"TRN*1*12345*", "TRN*1**"}}, {{kReq, "TRN02", "TRN*1", 0, 2, 1}}},
        {"TRN03 empty", {{"TRN*1*12345*1512345678", "TRN*1*12345"}}, {{kReq, "TRN03", "TRN*1", 0, 2, 1}}},
        {"TRN03 other than BPR10", {{"TRN*1*12345*1512345678", "TRN*1*12345*1512345679"}},
         {{"TRN03 must equal BPR10 if it exists", "TRN03", "TRN*1", 0, 2, 1}}},
        {"TRN03 without BPR10", {{"*1512345678**01*", "***01*"}, {"*12345*1512345678", "*12345*9999999999"}},
         {{kReq, "BPR10", "BPR*I", 0, 2, 1}}},
        {"TRN04 other than BPR11", {{"*1512345678**01*", "*1512345678*123456789*01*"},
                                    {"*12345*1512345678", "*12345*1512345678*123456780"}},
         {{"TRN04 must equal BPR11 if it exists", "TRN04", "TRN*1", 0, 2, 1}}},
        {"TRN04 equal to BPR11", {{"*1512345678**01*", "*1512345678*123456789*01*"},
                                  {"*12345*1512345678", "*12345*1512345678*123456789"}},
         {}},
        {"no TRN", {{"TRN*1*12345*1512345678~\n", ""}},
         {{kReq, "TRN01", "ST*835", 0, 2, 1}, {kReq, "TRN02", "ST*835", 0, 2, 1}, {kReq, "TRN03", "ST*835", 0, 2, 1}}},
    });
}

// Values the parser would not take as an 835 from a file, set on the parsed set.
TEST(Remittance835, ValuesSetAfterParsing) {
    // The rows leave the text alone and act through the tweak. An emptied ST02 also no longer
    // equals SE02, so the mismatch pair follows the missing field. Findings on N101 are held by
    // the ST and not by the N1, unlike those on N103.
    runCases({
        {"ST01 other", {}, {{kInv, "ST01", "ST*835", 0, 0, 0}}, true, [](segST& st) { st.ST01 = "836"; }},
        {"ST02 empty",
         {},
         {{kReq, "ST02", "ST*835", 0, 2, 2},
          {"Control Numbers Don't Match", "SE02", "ST*835", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST*835", 0, 1, 0}},
         true,
         [](segST& st) { st.ST02.clear(); }},
        {"N101 other", {}, {{kInv, "N101", "ST*835", 0, 2, 1}}, true, [](segST& st) { st.Names.Item(1).N101 = "ZZ"; }},
        {"N101 empty", {}, {{kReq, "N101", "ST*835", 0, 2, 1}}, true, [](segST& st) { st.Names.Item(1).N101.clear(); }},
    });
}

// Covers the segments of the set's header and the PLB. The receiver references have two limits,
// one for all of them and one for each kind: three EV break both, two F2 break the limit of their
// kind alone, one EV with one F2 breaks none.
TEST(Remittance835, HeaderDetail) {
    // A PLB row that changes an amount adjusts BPR02 when the balance is not its subject. With
    // three CS of 1 and a ZX of 1 the adjustments are 25 - 10 + 4 = 19, so BPR02 becomes 261; an
    // amount with a refused reason is still summed. Pair n has its reason in PLB element 2n + 1,
    // hence PLB13 for the sixth. An empty first amount is reported, an empty second one is not.
    runCases({
        {"CUR of the payer", {{"REF*EV*", "CUR*PR*CAD~\nREF*EV*"}}, {}},
        {"CUR01 other, CUR02 empty", {{"REF*EV*", "CUR*PE~\nREF*EV*"}},
         {{kInv, "CUR01", "CUR*PE", 0, 2, 1}, {kReq, "CUR02", "CUR*PE", 0, 2, 1}}},
        {"REF01 other", {{"REF*EV*RECEIVER1", "REF*ZZ*RECEIVER1"}}, {{kInv, "REF01", "REF*ZZ", 0, 2, 1}}},
        {"REF02 empty", {{"REF*EV*RECEIVER1", "REF*EV"}}, {{kReq, "REF02", "REF*EV", 0, 2, 1}}},
        {"EV and F2", {{"REF*EV*RECEIVER1", "REF*EV*RECEIVER1~\nREF*F2*1"}}, {}},
        {"three EV", {{"REF*EV*RECEIVER1", "REF*EV*A~\nREF*EV*B~\nREF*EV*C"}},
         {{"Segment Repeat Count Exceeded: Reference Identification", "REF", "ST*835", 1, 2, 1},
          {"Segment Repeat Count Exceeded: Receiver Identification", "REF", "ST*835", 1, 2, 1}}},
        {"two F2", {{"REF*EV*RECEIVER1", "REF*F2*A~\nREF*F2*B"}},
         {{"Segment Repeat Count Exceeded: Version Identification", "REF", "ST*835", 1, 2, 1}}},
        {"DTM01 other", {{"DTM*405*", "DTM*406*"}}, {{kInv, "DTM01", "DTM*406", 0, 2, 1}}},
        {"DTM02 month 13", {{"DTM*405*20070315", "DTM*405*20071315"}}, {{kDate, "DTM02", "DTM*405", 0, 2, 1}}},
        {"DTM02 no number", {{"DTM*405*20070315", "DTM*405*TODAY"}}, {{kDate, "DTM02", "DTM*405", 0, 2, 1}}},
        {"second DTM not examined", {{"DTM*405*20070315", "DTM*405*20070315~\nDTM*999*X"}}, {}},
        {"two payers",
         {{"N1*PE*PROVIDER", "N1*PR*SECOND PAYER~\nN3*3 OAK ST~\nN4*CITY*ST*12345~\nN1*PE*PROVIDER"}},
         {{"Segment Repeat Count Exceeded: Payer Identification", "N1", "ST*835", 1, 2, 1}}},
        {"PLB all empty", {{"PLB*PROVIDER1*20071231*WO:REF1*25*L6*-10", "PLB*"}},
         {{kReq, "PLB01", "PLB", 0, 2, 1},
          {kReq, "PLB02", "PLB", 0, 2, 1},
          {kReq, "PLB03", "PLB", 0, 2, 1},
          {"BALANCING: TransPayment(265) - ClaimPayments(280) + ProviderAdjustments(0) <> 0", "BPR02/CLP04 and PLB",
           "BPR*I", 0, 1, 0}}},
        {"PLB02 of seven digits", {{"*20071231*WO", "*1010010*WO"}}, {{kDate, "PLB02", "PLB", 0, 2, 1}}},
        {"PLB02 no number", {{"*20071231*WO", "*2007-12-31*WO"}}, {{kDate, "PLB02", "PLB", 0, 2, 1}}},
        {"PLB second reason other", {{"*L6*-10", "*XX*-10"}}, {{kInv, "PLB05-1", "PLB", 0, 2, 1}}},
        {"PLB first amount empty", {{"WO:REF1*25*", "WO:REF1**"}},
         {{kReq, "PLB04", "PLB", 0, 2, 1},
          {"BALANCING: TransPayment(265) - ClaimPayments(280) + ProviderAdjustments(-10) <> 0",
           "BPR02/CLP04 and PLB", "BPR*I", 0, 1, 0}}},
        {"PLB second amount empty", {{"*L6*-10", "*L6*"}, {"BPR*I*265*", "BPR*I*255*"}}, {}},
        {"PLB sixth reason other", {{"*L6*-10", "*L6*-10*CS*1*CS*1*CS*1*ZX*1"}, {"BPR*I*265*", "BPR*I*261*"}},
         {{kInv, "PLB13-1", "PLB", 0, 2, 1}}},
        {"PLB fifth reason other", {{"*L6*-10", "*L6*-10*CS*1*CS*1*ZX*1"}, {"BPR*I*265*", "BPR*I*262*"}},
         {{kInv, "PLB11-1", "PLB", 0, 2, 1}}},
    });
}

// Payer and payee share segment types but not rules. The payer may leave N103 empty and takes XV
// there, yet needs N3 and N4. The payee must fill N103, where XX passes and XV does not, and may
// omit both address segments; an N4 that is present needs its elements in either loop.
TEST(Remittance835, PayerAndPayee) {
    // Both parties have the same N4 text, so the search strings include the REF that follows:
    // REF*2U for the payer, REF*TJ for the payee. "N4****US" keeps the segment present with its
    // first three elements empty, which moves the findings from the N1 to the N4. A refused
    // qualifier in PER05 is reported with the source PER03.
    runCases({
        {"payer N103 other", {{"*INSURANCE COMPANY*XV*", "*INSURANCE COMPANY*FI*"}},
         {{kInv, "N103", "N1*PR", 0, 2, 1}}},
        {"payer N103 empty", {{"*INSURANCE COMPANY*XV*PAYER1", "*INSURANCE COMPANY"}}, {}},
        {"payer without N3", {{"N3*1 MAIN ST~\n", ""}}, {{"Required Segment Missing", "N3", "N1*PR", 2, 2, 1}}},
        {"payer N301 empty", {{"N3*1 MAIN ST", "N3**X"}}, {{kReq, "N301", "N3**X", 0, 2, 1}}},
        {"payer without N4", {{"N4*CITY*ST*12345~\nREF*2U", "REF*2U"}},
         {{kReq, "N401", "N1*PR", 0, 2, 1}, {kReq, "N402", "N1*PR", 0, 2, 1}, {kReq, "N403", "N1*PR", 0, 2, 1}}},
        {"payer N4 empty elements", {{"N4*CITY*ST*12345~\nREF*2U", "N4****US~\nREF*2U"}},
         {{kReq, "N401", "N4****US", 0, 2, 1}, {kReq, "N402", "N4****US", 0, 2, 1},
          {kReq, "N403", "N4****US", 0, 2, 1}}},
        {"payer 2U and NF", {{"REF*2U*PAYER1", "REF*2U*PAYER1~\nREF*NF*12345"}}, {}},
        {"payer two 2U, REF TJ",
         {{"REF*2U*PAYER1", "REF*2U*PAYER1~\nREF*TJ~\nREF*2U*PAYER2"}},
         {{kInv, "REF01", "REF*TJ", 0, 2, 1},
          {kReq, "REF02", "REF*TJ", 0, 2, 1},
          {"Segment Repeat Count Exceeded: Payer Identification Nbr", "REF", "N1*PR", 1, 2, 1}}},
        {"PER01 other", {{"PER*CX*", "PER*IC*"}}, {{kInv, "PER01", "PER*IC", 0, 2, 1}}},
        {"PER03 TE, no PER04", {{"*TE*8005551212", "*TE"}}, {{kReq, "PER04", "PER*CX", 0, 0, 1}}},
        {"PER03 empty, PER04 given", {{"*TE*8005551212", "**8005551212"}},
         {{kReq, "PER03", "PER*CX", 0, 0, 1}, {kReq, "PER04", "PER*CX", 0, 0, 1}}},
        {"PER03 other", {{"*TE*8005551212", "*XX*8005551212"}}, {{kInv, "PER03", "PER*CX", 0, 0, 1}}},
        {"PER05 EM without PER06", {{"*TE*8005551212", "*TE*8005551212*EM"}}, {{kReq, "PER06", "PER*CX", 0, 0, 1}}},
        {"PER05 other", {{"*TE*8005551212", "*TE*8005551212*ZZ*1"}}, {{kInv, "PER03", "PER*CX", 0, 0, 1}}},
        {"PER without numbers", {{"PER*CX*CLAIMS DEPT*TE*8005551212", "PER*CX*CLAIMS DEPT"}}, {}},
        // kept as given: the pairs walked are 1 up to the number of pairs filled
        {"PER with only its second pair", {{"*TE*8005551212", "***TE*8005551212"}},
         {{kReq, "PER03", "PER*CX", 0, 0, 1}, {kReq, "PER04", "PER*CX", 0, 0, 1}}},
        {"payee N103 empty", {{"*PROVIDER CLINIC*XX*1234567893", "*PROVIDER CLINIC"}},
         {{kReq, "N103", "N1*PE", 0, 2, 1}}},
        {"payee N103 other", {{"*PROVIDER CLINIC*XX*", "*PROVIDER CLINIC*XV*"}}, {{kInv, "N103", "N1*PE", 0, 2, 1}}},
        {"payee without N3 and N4", {{"N3*2 ELM ST~\nN4*CITY*ST*12345~\n", ""}}, {}},
        {"payee N4 empty elements", {{"N4*CITY*ST*12345~\nREF*TJ", "N4****US~\nREF*TJ"}},
         {{kReq, "N401", "N4****US", 0, 2, 1}, {kReq, "N402", "N4****US", 0, 2, 1},
          {kReq, "N403", "N4****US", 0, 2, 1}}},
        {"payee REF 2U, five PQ", {{"REF*TJ*123456789", "REF*2U*1~\nREF*PQ*1~\nREF*PQ*2~\nREF*PQ*3~\nREF*PQ*4~\nREF*PQ*5"}},
         {{kInv, "REF01", "REF*2U", 0, 2, 1}}},
    });
}

// An empty LX01 or TS3 element is reported on its own segment, and the claims below are still read
// and balanced, so no further finding comes. The TS3 is optional, and a TS2 may stand without it.
TEST(Remittance835, HeaderNumberLoop) {
    runCases({
        {"LX01 empty", {{"LX*1", "LX*"}}, {{kReq, "LX01", "LX", 0, 2, 1}}},
        {"TS3 all empty", {{"TS3*PROVIDER1*11*20071231*2*450", "TS3*"}},
         {{kReq, "TS301", "TS3", 0, 2, 1},
          {kReq, "TS302", "TS3", 0, 2, 1},
          {kReq, "TS303", "TS3", 0, 2, 1},
          {kReq, "TS304", "TS3", 0, 2, 1},
          {kReq, "TS305", "TS3", 0, 2, 1}}},
        {"TS303 30 February", {{"*11*20071231*2", "*11*20040230*2"}}, {{kDate, "TS303", "TS3", 0, 2, 1}}},
        {"TS303 letters", {{"*11*20071231*2", "*11*ABCDEFGH*2"}}, {{kDate, "TS303", "TS3", 0, 2, 1}}},
        {"TS305 empty", {{"*20071231*2*450", "*20071231*2"}}, {{kReq, "TS305", "TS3", 0, 2, 1}}},
        {"no TS3, a TS2", {{"TS3*PROVIDER1*11*20071231*2*450", "TS2*1*2"}}, {}},
    });
}

// Claim 1 balances as 300 - 180 - 120 = 0, with 20 of the adjustments in its own CAS and 100 in
// the CAS of its services. Dropping the claim's CAS amount therefore leaves Adjustment(100) in the
// message. Rows about other rules keep the sum at 120 so that no balance finding joins in.
TEST(Remittance835, ClaimPayment) {
    // With CLP04 empty the claims pay 100 in place of 280, so BPR02 is set to 100 - 15 = 85. An
    // amount counts without its reason: CAS03 and CAS06 of 10 each still make the 20. Triplets go
    // by position, so a reason in CAS08 is read behind an empty one. Reference kinds have separate
    // limits: 1L and G1 share one, 1L and 1A do not. A segment over its limit is still checked, as
    // the fourth PER shows.
    runCases({
        {"CLP01 empty", {{"CLP*CLAIM1*", "CLP**"}}, {{kReq, "CLP01", "CLP**", 0, 2, 1}}},
        {"CLP02 empty", {{"CLP*CLAIM1*1*", "CLP*CLAIM1**"}}, {{kReq, "CLP02", "CLP*CLAIM1", 0, 2, 1}}},
        {"CLP02 6", {{"CLP*CLAIM1*1*", "CLP*CLAIM1*6*"}}, {{kInv, "CLP02", "CLP*CLAIM1", 0, 2, 1}}},
        {"CLP06 ZZ", {{"*20*MC*PAYERCLAIM1", "*20*ZZ*PAYERCLAIM1"}}, {{kInv, "CLP06", "CLP*CLAIM1", 0, 2, 1}}},
        // an empty charge or payment is reported and the claim is not balanced
        {"CLP03 empty", {{"CLP*CLAIM1*1*300*", "CLP*CLAIM1*1**"}}, {{kReq, "CLP03", "CLP*CLAIM1", 0, 2, 1}}},
        {"CLP04 empty", {{"CLP*CLAIM1*1*300*180*", "CLP*CLAIM1*1*300**"}, {"BPR*I*265*", "BPR*I*85*"}},
         {{kReq, "CLP04", "CLP*CLAIM1", 0, 2, 1}}},
        {"CAS with only CAS01", {{"CAS*PR*1*20", "CAS*PR"}},
         {{kReq, "CAS02", "CAS*PR", 0, 2, 1},
          {kReq, "CAS03", "CAS*PR", 0, 2, 1},
          {"BALANCING: Charge(300) - Payment(180) - Adjustment(100) <> 0", "CLP03/04 and CAS", "CLP*CLAIM1", 0, 1,
           0}}},
        {"CAS01 other", {{"CAS*PR*1*20", "CAS*XX*1*20"}}, {{kInv, "CAS01", "CAS*XX", 0, 0, 1}}},
        // amounts balance as numbers: an exponent is read, a fifth decimal half goes to the even digit
        {"CAS amount with an exponent", {{"CAS*PR*1*20", "CAS*PR*1*2E1"}}, {}},
        {"CLP04 with an exponent", {{"CLP*CLAIM1*1*300*180*", "CLP*CLAIM1*1*300*1.8E2*"}}, {}},
        {"CAS amount with a fifth decimal half", {{"CAS*PR*1*20", "CAS*PR*1*20.00005"}}, {}},
        {"CAS reason without amount", {{"CAS*PR*1*20", "CAS*PR*1~\nCAS*PR*2*20"}},
         {{"Required Field Missing: At least one is required if CAS02 is present", "CAS03/CAS04", "CAS*PR*1", 0, 2,
           1}}},
        {"CAS amount without reason", {{"CAS*PR*1*20", "CAS*PR*1*10***10"}},
         {{"Required Field Missing: CAS05 is required if CAS06 or CAS07 is present", "CAS05", "CAS*PR", 0, 2, 1}}},
        {"CAS unknown reason, no amount", {{"CAS*PR*1*20", "CAS*PR*1*20**ZZZ"}},
         {{kInv, "CAS05", "CAS*PR", 0, 0, 1},
          {"Required Field Missing: At least one is required if CAS05 is present", "CAS06/CAS07", "CAS*PR", 0, 2,
           1}}},
        {"CAS gap between triplets", {{"CAS*PR*1*20", "CAS*PR*1*10*****2*10"}}, {}},
        {"no patient", {{"NM1*QC*1*DOE*JOHN****MI*123456789A~\n", ""}},
         {{"Missing Segment: Patient Name", "NM1", "CLP*CLAIM1", 2, 2, 1}}},
        {"two patients", {{"NM1*QC*1*DOE*JOHN****MI*123456789A", "NM1*QC*1*DOE*JOHN****MI*1~\nNM1*QC*1*DOE*J****MI*2"}},
         {{"Segment Repeat Count Exceeded: Patient Name", "NM1", "CLP*CLAIM1", 2, 2, 1}}},
        {"three priority payers",
         {{"NM1*82*", "NM1*PR*2*A*****PI*1~\nNM1*PR*2*B*****PI*2~\nNM1*PR*2*C*****PI*3~\nNM1*82*"}},
         {{"Segment Repeat Count Exceeded: Corrected Priority Payer Name", "NM1", "CLP*CLAIM1", 2, 2, 1}}},
        {"two insured", {{"NM1*82*", "NM1*IL*1*DOE*J****MI*2~\nNM1*82*"}},
         {{"Segment Repeat Count Exceeded: Insured Name", "NM1", "CLP*CLAIM1", 2, 2, 1}}},
        {"NM101 other", {{"NM1*82*1*SMITH", "NM1*XX*1*SMITH"}}, {{kInv, "NM101", "CLP*CLAIM1", 0, 2, 1}}},
        {"MIA01 empty", {{"REF*1L*GROUP1", "MIA**1~\nREF*1L*GROUP1"}}, {{kReq, "MIA01", "MIA", 0, 0, 1}}},
        {"MIA given, MOA", {{"REF*1L*GROUP1", "MIA*0~\nMOA***MA01~\nREF*1L*GROUP1"}}, {}},
        {"two other-claim references", {{"REF*1L*GROUP1", "REF*1L*GROUP1~\nREF*G1*AUTH1"}},
         {{"Segment Repeat Count Exceeded: Other Claim Related Identification", "REF", "CLP*CLAIM1", 2, 2, 1}}},
        {"one of each reference kind", {{"REF*1L*GROUP1", "REF*1L*GROUP1~\nREF*1A*PROV1"}}, {}},
        {"claim REF01 other, REF02 empty", {{"REF*1L*GROUP1", "REF*XX"}},
         {{kInv, "REF01", "REF*XX", 0, 0, 1}, {kReq, "REF02", "REF*XX", 0, 0, 1}}},
        {"claim DTM month 13", {{"DTM*232*20070301", "DTM*036*20071301"}}, {{kDate, "DTM02", "DTM*036", 0, 0, 1}}},
        {"claim DTM01 other", {{"DTM*232*20070301", "DTM*999*20071301"}},
         {{kInv, "DTM01", "DTM*999", 0, 0, 1}, {kDate, "DTM02", "DTM*999", 0, 0, 1}}},
        {"claim DTM02 empty", {{"DTM*232*20070301", "DTM*232"}}, {{kReq, "DTM02", "DTM*232", 0, 0, 1}}},
        {"four claim contacts", {{"AMT*AU*300", "PER*CX**TE*1~\nPER*CX**TE*2~\nPER*CX**TE*3~\nPER*CX**TE~\nAMT*AU*300"}},
         {{"Segment Repeat Count Exceeded: Claim Contact Information", "PER", "CLP*CLAIM1", 2, 2, 1},
          {kReq, "PER04", "PER*CX**TE", 0, 0, 1}}},
        {"claim AMT01 other, AMT02 empty", {{"AMT*AU*300", "AMT*B6"}},
         {{kInv, "AMT01", "AMT*B6", 0, 0, 1}, {kReq, "AMT02", "AMT*B6", 0, 0, 1}}},
        {"claim QTY01 other, QTY02 empty", {{"QTY*CA*2", "QTY*ZZ"}},
         {{kInv, "QTY01", "QTY*ZZ", 0, 0, 1}, {kReq, "QTY02", "QTY*ZZ", 0, 0, 1}}},
    });
}

// Puts the terminator between the copies and none behind the last, because the text it replaces
// leaves its own terminator in the file. Two copies of "QTY*CA*2" give "QTY*CA*2~\nQTY*CA*2".
std::string repeated(const std::string& seg, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "~\n" : "") + seg;
    return out;
}

// Tests each limit from both sides, the last count accepted and the first refused: 99 and 100 CAS,
// 14 and 15 AMT, 15 and 16 QTY.
TEST(Remittance835, RepeatLimitsOfAClaim) {
    // The added CAS carry an amount of 0, so 98 of them and the original make 99 segments and
    // still 20 in all; the claim stays balanced, and the count is the one thing that differs.
    runCases({
        {"99 CAS", {{"CAS*PR*1*20", repeated("CAS*PR*1*0", 98) + "~\nCAS*PR*1*20"}}, {}},
        {"100 CAS", {{"CAS*PR*1*20", repeated("CAS*PR*1*0", 99) + "~\nCAS*PR*1*20"}},
         {{"Segment Repeat Count Exceeded: Claim Adjustments", "CAS", "CLP*CLAIM1", 1, 2, 1}}},
        {"14 AMT", {{"AMT*AU*300", repeated("AMT*AU*300", 14)}}, {}},
        {"15 AMT", {{"AMT*AU*300", repeated("AMT*AU*300", 15)}},
         {{"Segment Repeat Count Exceeded: Claim Supplemental Information", "AMT", "CLP*CLAIM1", 2, 2, 1}}},
        {"15 QTY", {{"QTY*CA*2", repeated("QTY*CA*2", 15)}}, {}},
        {"16 QTY", {{"QTY*CA*2", repeated("QTY*CA*2", 16)}},
         {{"Segment Repeat Count Exceeded: Claim Supplemental Information Quantity", "QTY", "CLP*CLAIM1", 2, 2, 1}}},
    });
}

// The rules for a name depend on its NM101. A patient may lack NM108 and NM109, but one of them
// requires the other; an insured needs both. A patient has to be a person, a priority payer an
// organisation, and an insured may be either.
TEST(Remittance835, ClaimNames) {
    const std::string patient = "NM1*QC*1*DOE*JOHN****MI*123456789A";
    const std::string provider = "NM1*82*1*SMITH*ROBERT****XX*1234567893";
    // Most rows replace the patient or provider, or put one more NM1 behind the provider. NM104,
    // NM105 and NM107 of a corrected name are refused when NM102 is 2. The value 02 is invalid but
    // still read as 2, so it also brings "Field Not Used"; X is no number and does not. For FI,
    // nine digits pass with a hyphen. An FI without a number gives two findings: the missing field
    // twice on the provider, missing and invalid on the crossover carrier.
    runCases({
        {"patient without ids", {{patient, "NM1*QC*1*DOE*JOHN"}}, {}},
        {"patient NM108 empty, NM109 given", {{patient, "NM1*QC*1*DOE*JOHN*****1"}},
         {{kReq, "NM108", "NM1*QC", 0, 2, 1}}},
        {"patient NM109 empty", {{patient, "NM1*QC*1*DOE*JOHN****MI"}}, {{kReq, "NM109", "NM1*QC", 0, 2, 1}}},
        {"patient NM108 other, NM109 empty", {{patient, "NM1*QC*1*DOE*JOHN****XX"}},
         {{kInv, "NM108", "NM1*QC", 0, 2, 1}, {kReq, "NM109", "NM1*QC", 0, 2, 1}}},
        {"patient NM102 2, no names", {{patient, "NM1*QC*2"}},
         {{kInv, "NM102", "NM1*QC", 0, 2, 1}, {kReq, "NM103", "NM1*QC", 0, 2, 1}, {kReq, "NM104", "NM1*QC", 0, 2, 1}}},
        {"insured organisation", {{"NM1*IL*1*DOE*JANE****MI*123456789B", "NM1*IL*2*ACME*****MI*1"}}, {}},
        {"insured person without first name, ids",
         {{"NM1*IL*1*DOE*JANE****MI*123456789B", "NM1*IL*1*DOE"}},
         {{kReq, "NM104", "NM1*IL", 0, 2, 1}, {kReq, "NM108", "NM1*IL", 0, 2, 1}, {kReq, "NM109", "NM1*IL", 0, 2, 1}}},
        {"corrected organisation with first name",
         {{provider, provider + "~\nNM1*74*2*ACME*JOHN*A**JR*C*1"}},
         {{"Field Not Used", "NM104", "NM1*74", 0, 2, 1},
          {"Field Not Used", "NM105", "NM1*74", 0, 2, 1},
          {"Field Not Used", "NM107", "NM1*74", 0, 2, 1}}},
        {"corrected person with first name", {{provider, provider + "~\nNM1*74*1*DOE*JOHN****C*1"}}, {}},
        {"corrected NM102 02", {{provider, provider + "~\nNM1*74*02*ACME*JOHN****C*1"}},
         {{kInv, "NM102", "NM1*74", 0, 2, 1}, {"Field Not Used", "NM104", "NM1*74", 0, 2, 1}}},
        {"corrected NM102 no number", {{provider, provider + "~\nNM1*74*X*ACME*JOHN****C*1"}},
         {{kInv, "NM102", "NM1*74", 0, 2, 1}}},
        {"provider FI nine digits with hyphen", {{provider, "NM1*82*2*CLINIC*****FI*12-3456789"}}, {}},
        {"provider FI ten digits", {{provider, "NM1*82*2*CLINIC*****FI*1234567890"}},
         {{"Federal Taxpayer's ID Nbr appears to be invalid", "NM109", "NM1*82", 0, 2, 3}}},
        {"provider FI empty", {{provider, "NM1*82*2*CLINIC*****FI"}},
         {{kReq, "NM109", "NM1*82", 0, 2, 1}, {kReq, "NM109", "NM1*82", 0, 2, 1}}},
        {"provider NM108 34", {{provider, "NM1*82*1*SMITH*ROBERT****34*1"}}, {{kInv, "NM108", "NM1*82", 0, 2, 1}}},
        {"provider organisation with first name", {{provider, "NM1*82*2*CLINIC*ROBERT*A***XX*1"}},
         {{"Field Not Used", "NM104", "NM1*82", 0, 2, 1}, {"Field Not Used", "NM105", "NM1*82", 0, 2, 1}}},
        {"crossover PI without NM109", {{provider, provider + "~\nNM1*TT*2*CARRIER*****PI"}},
         {{kInv, "NM109", "NM1*TT", 0, 2, 1}}},
        {"crossover FI without NM109", {{provider, provider + "~\nNM1*TT*2*CARRIER*****FI"}},
         {{kReq, "NM109", "NM1*TT", 0, 2, 1}, {kInv, "NM109", "NM1*TT", 0, 2, 1}}},
        {"priority payer person", {{provider, provider + "~\nNM1*PR*1*PAYER*****PI*1"}},
         {{kInv, "NM102", "NM1*PR", 0, 2, 1}}},
        {"priority payer without name and id", {{provider, provider + "~\nNM1*PR*2"}},
         {{kReq, "NM103", "NM1*PR", 0, 2, 1}, {kReq, "NM108", "NM1*PR", 0, 2, 1}, {kInv, "NM109", "NM1*PR", 0, 2, 1}}},
    });
}

// A service balances by itself, here 100 - 70 - 30 = 0, and its CAS amounts count again in the
// claim. Emptying that CAS therefore gives two findings, the service's first and then the claim's,
// whose adjustments fall from 120 to 90.
TEST(Remittance835, ServicePayment) {
    const std::string svc = "SVC*HC:99213*100*70**1";
    // Unlike a claim, a service with empty charge and payment is still balanced: both count as 0,
    // the adjustment of 30 remains, and the message shows the empty values. The code length is
    // checked for HC and not for NU. References are limited by kind: eight 6R or eleven HPI are
    // too many, while seven 6R with ten HPI pass although they are 17 together.
    runCases({
        {"HC code of four", {{svc, "SVC*HC:9921*100*70**1"}},
         {{"Code length not valid for CPT and/or HCPCS code.", "SVC01-2", "SVC*HC:9921", 0, 3, 0}}},
        {"HC without code", {{svc, "SVC*HC*100*70**1"}}, {{kReq, "SVC01-2", "SVC*HC*100", 0, 2, 1}}},
        {"NU code of three", {{svc, "SVC*NU:999*100*70**1"}}, {}},
        {"qualifier other", {{svc, "SVC*XX:9921*100*70**1"}}, {{kInv, "SVC01-1", "SVC*XX", 0, 0, 1}}},
        {"qualifier empty", {{svc, "SVC*:99213*100*70**1"}}, {{kReq, "SVC01-1", "SVC*:99213", 0, 2, 1}}},
        {"no charge, no payment", {{svc, "SVC*HC:99213***1"}},
         {{kReq, "SVC02", "SVC*HC:99213", 0, 2, 1},
          {kReq, "SVC03", "SVC*HC:99213", 0, 2, 1},
          {"BALANCING: Charge() - Payment() - Adjustment(30) <> 0", "SVC02/03 and CAS", "SVC*HC:99213", 0, 1, 0}}},
        {"SVC06 code only", {{svc, "SVC*HC:99213*100*70**1*:99214"}}, {{kReq, "SVC06-1", "SVC*HC:99213", 0, 2, 2}}},
        {"SVC06 HC of four", {{svc, "SVC*HC:99213*100*70**1*HC:9921"}},
         {{"Code length not valid for CPT and/or HCPCS code.", "SVC06-2", "SVC*HC:99213", 0, 3, 0}}},
        {"four dates", {{"DTM*472*20070301", "DTM*150*20070301~\nDTM*151*20070301~\nDTM*472*20070301~\nDTM*999*20070301"}},
         {{"Segment Repeat Count Exceeded: Service Date", "DTM", "SVC*HC:99213", 2, 2, 1},
          {kInv, "DTM01", "DTM*999", 0, 2, 2}}},
        {"two service dates", {{"DTM*472*20070301", "DTM*472*20070301~\nDTM*472*20070302"}},
         {{"Segment Repeat Count Exceeded: Service", "DTM", "SVC*HC:99213", 2, 2, 1}}},
        {"period start and end", {{"DTM*472*20070301", "DTM*150*20070301~\nDTM*151*20070302"}}, {}},
        {"service DTM01 other, 30 February", {{"DTM*472*20070301", "DTM*999*20040230"}},
         {{kInv, "DTM01", "DTM*999", 0, 2, 2}, {kDate, "DTM02", "DTM*999", 0, 2, 2}}},
        {"service DTM02 empty", {{"DTM*472*20070301", "DTM*472"}}, {{kReq, "DTM02", "DTM*472", 0, 2, 2}}},
        {"service CAS with only CAS01", {{"CAS*CO*45*30", "CAS*CO"}},
         {{kReq, "CAS02", "CAS*CO", 0, 2, 1},
          {kReq, "CAS03", "CAS*CO", 0, 2, 1},
          {"BALANCING: Charge(100) - Payment(70) - Adjustment(0) <> 0", "SVC02/03 and CAS", "SVC*HC:99213", 0, 1, 0},
          {"BALANCING: Charge(300) - Payment(180) - Adjustment(90) <> 0", "CLP03/04 and CAS", "CLP*CLAIM1", 0, 1, 0}}},
        {"100 service CAS", {{"CAS*CO*45*30", repeated("CAS*CO*45*0", 99) + "~\nCAS*CO*45*30"}},
         {{"Segment Repeat Count Exceeded: Service Adjustments", "CAS", "SVC*HC:99213", 2, 2, 1}}},
        {"eight 6R", {{"REF*6R*LINE1", repeated("REF*6R*LINE1", 8)}},
         {{"Segment Repeat Count Exceeded: Service Identification", "REF", "SVC*HC:99213", 2, 2, 1}}},
        {"seven 6R and ten HPI", {{"REF*6R*LINE1", repeated("REF*6R*LINE1", 7) + "~\n" + repeated("REF*HPI*1", 10)}},
         {}},
        {"eleven HPI", {{"REF*6R*LINE1", repeated("REF*HPI*1", 11)}},
         {{"Segment Repeat Count Exceeded: Rendering Provider Information", "REF", "SVC*HC:99213", 2, 2, 1}}},
        {"service REF EA, REF02 empty", {{"REF*6R*LINE1", "REF*EA"}},
         {{kInv, "REF01", "REF*EA", 0, 2, 1}, {kReq, "REF02", "REF*EA", 0, 2, 1}}},
        {"service AMT AU", {{"AMT*B6*70", "AMT*AU*70"}}, {{kInv, "AMT01", "AMT*AU*70", 0, 2, 1}}},
        {"service AMT01 empty, AMT02 empty", {{"AMT*B6*70", "AMT*"}},
         {{kReq, "AMT01", "AMT*", 0, 2, 1}, {kReq, "AMT02", "AMT*", 0, 2, 1}}},
        {"13 service AMT", {{"AMT*B6*70", repeated("AMT*B6*70", 13)}},
         {{"Segment Repeat Count Exceeded: Service Supplemental Amounts", "AMT", "SVC*HC:99213", 2, 2, 1}}},
        {"seven service QTY", {{"LQ*HE*M1", repeated("QTY*ZK*1", 7) + "~\nLQ*HE*M1"}},
         {{"Segment Repeat Count Exceeded: Service Supplemental Quantities", "QTY", "SVC*HC:99213", 2, 2, 1}}},
        {"service QTY01 CA", {{"LQ*HE*M1", "QTY*CA~\nLQ*HE*M1"}},
         {{kInv, "QTY01", "QTY*CA", 0, 2, 1}, {kReq, "QTY02", "QTY*CA", 0, 2, 1}}},
        {"LQ01 other, LQ02 empty", {{"LQ*HE*M1", "LQ*XX"}},
         {{kInv, "LQ01", "LQ*XX", 0, 2, 1}, {kReq, "LQ02", "LQ*XX", 0, 2, 1}}},
        {"100 LQ", {{"LQ*HE*M1", repeated("LQ*HE*M1", 100)}},
         {{"Segment Repeat Count Exceeded: Health Care Remark Codes", "LQ", "SVC*HC:99213", 2, 2, 1}}},
    });
}

// Covers the three balances, of a service, a claim and the whole set, each computed from its own
// amounts. A service paying 60 is off by 10, while its claim still balances, because the claim
// uses CLP04 and not the payments of its services.
TEST(Remittance835, Balancing) {
    // Amounts are kept to four decimals, so 265.00004 is read as 265. An amount too large to hold
    // is quoted as written where it stands, but makes the sum it enters "out of range". Two
    // payments of 900000000000000 are each in range and their sum is not, so the claims show the
    // number and the set shows the text. An empty BPR02 is reported as missing and not balanced.
    runCases({
        {"a service that does not balance, claim still counts its CAS",
         {{"SVC*HC:99213*100*70**1", "SVC*HC:99213*100*60**1"}},
         {{"BALANCING: Charge(100) - Payment(60) - Adjustment(30) <> 0", "SVC02/03 and CAS", "SVC*HC:99213", 0, 1,
           0}}},
        {"claim charge off", {{"CLP*CLAIM2*2*150*", "CLP*CLAIM2*2*150.50*"}},
         {{"BALANCING: Charge(150.50) - Payment(100) - Adjustment(50) <> 0", "CLP03/04 and CAS", "CLP*CLAIM2", 0, 1,
           0}}},
        {"decimals written and summed", {{"BPR*I*265*", "BPR*I*265.00*"}}, {}},
        {"a fifth decimal rounds away", {{"BPR*I*265*", "BPR*I*265.00004*"}}, {}},
        {"sum shows its decimals with a point", {{"BPR*I*265*", "BPR*I*285.5*"}, {"*L6*-10", "*L6*-10.25"}},
         {{"BALANCING: TransPayment(285.5) - ClaimPayments(280) + ProviderAdjustments(14.75) <> 0",
           "BPR02/CLP04 and PLB", "BPR*I", 0, 1, 0}}},
        {"an empty BPR02 balances nothing", {{"BPR*I*265*", "BPR*I**"}}, {{kReq, "BPR02", "BPR*I", 0, 2, 1}}},
        {"claim amounts of several loops",
         {{"CLP*CLAIM2*", "LX*2~\nCLP*CLAIM2*"}}, {}},
        {"an amount past the money range",
         {{"CLP*CLAIM2*2*150*100*", "CLP*CLAIM2*2*150*99999999999999999999*"}},
         {{"BALANCING: Charge(150) - Payment(99999999999999999999) - Adjustment(50) <> 0", "CLP03/04 and CAS",
           "CLP*CLAIM2", 0, 1, 0},
          {"BALANCING: TransPayment(265) - ClaimPayments(out of range) + ProviderAdjustments(15) <> 0",
           "BPR02/CLP04 and PLB", "BPR*I", 0, 1, 0}}},
        {"a sum past the money range",
         {{"CLP*CLAIM2*2*150*100*", "CLP*CLAIM2*2*150*900000000000000*"},
          {"CLP*CLAIM1*1*300*180*", "CLP*CLAIM1*1*300*900000000000000*"}},
         {{"BALANCING: Charge(300) - Payment(900000000000000) - Adjustment(120) <> 0", "CLP03/04 and CAS",
           "CLP*CLAIM1", 0, 1, 0},
          {"BALANCING: Charge(150) - Payment(900000000000000) - Adjustment(50) <> 0", "CLP03/04 and CAS",
           "CLP*CLAIM2", 0, 1, 0},
          {"BALANCING: TransPayment(265) - ClaimPayments(out of range) + ProviderAdjustments(15) <> 0",
           "BPR02/CLP04 and PLB", "BPR*I", 0, 1, 0}}},
    });
}

// The claims are walked once: from the first payee, or after the parties
// when the set names none.
TEST(Remittance835, ClaimsWalkedOnce) {
    // The payee's four segments as the fixture writes them, line breaks included. They are removed
    // or added to as one block, so an edit of the payee in the fixture has to be repeated here.
    const std::string payee = "N1*PE*PROVIDER CLINIC*XX*1234567893~\nN3*2 ELM ST~\nN4*CITY*ST*12345~\nREF*TJ*123456789~\n";
    const std::string badClaim = "CLP*CLAIM2*6*150*";  // CLP02 6 is no claim status
    const Expected claimFinding{kInv, "CLP02", "CLP*CLAIM2", 0, 2, 1};
    // The second payee also fixes the order: the claim finding comes first, since the claims are
    // walked at the first payee, and the repeat count of the payees is reported after that.
    runCases({
        {"without a payee, claims are checked and balanced", {{payee, ""}, {"CLP*CLAIM2*2*150*", badClaim}},
         {claimFinding}},
        {"without a payee, a claim that does not balance", {{payee, ""}, {"CLP*CLAIM2*2*150*", "CLP*CLAIM2*2*160*"}},
         {{"BALANCING: Charge(160) - Payment(100) - Adjustment(50) <> 0", "CLP03/04 and CAS", "CLP*CLAIM2", 0, 1, 0}}},
        {"two payees, each claim finding once",
         {{payee, payee + "N1*PE*SECOND CLINIC*XX*1234567893~\n"}, {"CLP*CLAIM2*2*150*", badClaim}},
         {claimFinding, {"Segment Repeat Count Exceeded: Payee Identification", "N1", "ST*835", 1, 2, 1}}},
    });
    // without header number loops: the finding on the payee, or on the ST
    std::string noClaims = kClean;
    // Cuts from the first LX up to the PLB, which stays. Both marks must exist in this order;
    // without the LX, erase would throw for a position past the end.
    noClaims.erase(noClaims.find("LX*1~"), noClaims.find("PLB*") - noClaims.find("LX*1~"));
    // With no claims left the payment has to be -15 to balance: -15 - 0 + 15 = 0. A negative BPR02
    // is itself invalid, which is why that finding heads both lists below.
    noClaims = recounted(changed(noClaims, "BPR*I*265*", "BPR*I*-15*"));
    expectFindings(validate(noClaims), {{kInv, "BPR02", "BPR*I", 0, 2, 1},
                                        {kRequiredLoopMissing.data(), "LX", "N1*PE", 1, 2, 0}});
    // Taking the payee out removes four more segments, so the text is counted a second time.
    expectFindings(validate(recounted(changed(noClaims, payee, ""))),
                   {{kInv, "BPR02", "BPR*I", 0, 2, 1}, {kRequiredLoopMissing.data(), "LX", "ST*835", 1, 2, 0}});
}

// A provider adjustment reduces the payment: BPR02 = claims - adjustments.
// The clean file pays 265 for claims of 280 with adjustments of 25 and -10.
TEST(Remittance835, ProviderAdjustmentsOfBothSigns) {
    const std::string plb = "PLB*PROVIDER1*20071231*WO:REF1*25*L6*-10";
    // The clean row needs no change: 280 - (25 - 10) = 265. Adding the adjustments would give 295,
    // which the second row shows to be off by 30. A lone -20 gives 280 + 20 = 300.
    runCases({
        {"claims less adjustments balance", {}, {}},
        {"claims plus adjustments do not", {{"BPR*I*265*", "BPR*I*295*"}},
         {{"BALANCING: TransPayment(295) - ClaimPayments(280) + ProviderAdjustments(15) <> 0",
           "BPR02/CLP04 and PLB", "BPR*I", 0, 1, 0}}},
        {"a lone negative adjustment raises the payment", {{plb, "PLB*PROVIDER1*20071231*L6*-20"}, {"BPR*I*265*", "BPR*I*300*"}},
         {}},
    });
}

// Adjustment pairs are taken by position: one after an empty pair is checked
// and summed.
TEST(Remittance835, ProviderAdjustmentAfterAnEmptyPair) {
    const std::string plb = "PLB*PROVIDER1*20071231*WO:REF1*25*L6*-10";
    // Three asterisks behind the 25 leave PLB05 and PLB06 empty and put the next pair in PLB07 and
    // PLB08, hence the source PLB07-1. The sum stays at 15 in each row, so BPR02 needs no change;
    // in the last one the 7 stands in PLB08 with PLB07 empty, and counting it would break the
    // balance.
    runCases({
        {"summed", {{plb, "PLB*PROVIDER1*20071231*WO:REF1*25***L6*-10"}}, {}},
        {"checked", {{plb, "PLB*PROVIDER1*20071231*WO:REF1*25***XX*-10"}}, {{kInv, "PLB07-1", "PLB", 0, 2, 1}}},
        {"an amount without an identifier adds nothing",
         {{plb, "PLB*PROVIDER1*20071231*WO:REF1*25*L6*-10**7"}}, {}},
    });
}

// On the road of a file the findings become error rows under their segments.
TEST(Remittance835, FindingsBecomeErrorRows) {
    const std::string path = ::testing::TempDir() + "velmora_remit835_fault.x12";
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before it is parsed. Binary mode keeps the line breaks as they are in the text.
    std::ofstream(path, std::ios::binary) << changed(kClean, "CLP*CLAIM2*2*150*", "CLP*CLAIM2*2*160*");
    for (const std::string& file : {fixture("remit835.x12"), path}) {
        // Context and nodes are new for each file, so the error rows of one run cannot appear in
        // the other.
        ParseContext ctx;
        colRecordNodes nodes;
        parseValidateDescribe(ctx, file, nodes);
        std::vector<std::string> rows;
        for (const auto& n : nodes)
            if (n->NodeType() == nodetype::Error) rows.push_back(n->Description);
        if (file == path)
            EXPECT_EQ(rows, std::vector<std::string>{
                                "<Error> CLP03/04 and CAS: BALANCING: Charge(160) - Payment(100) - Adjustment(50) <> 0"});
        else
            EXPECT_TRUE(rows.empty());
    }
    // Reached after failed checks too, as the loop uses EXPECT and does not return early.
    std::remove(path.c_str());
}

// Every 835 of the public samples runs through; the findings each gets are
// those its content deserves (see the notes on each file).
TEST(Remittance835, PublicSamplesRunThrough) {
    std::map<std::string, std::vector<std::string>> found;  // file name: "source: text" of each finding
    // The callback runs once for each 835 set. Looking up the file name creates its entry even
    // when the set has no finding, so a later count() tells whether the file was visited. Several
    // sets of one file add to the same list.
    const int sets = test::forEachSampleSet("835", [&](const std::filesystem::path& path, segST& st) {
        auto& rows = found[path.filename().string()];
        std::vector<std::string> findings;
        // The assignment is inside the check, so after an exception the list stays empty, the
        // failure is recorded and the next set is still tried.
        EXPECT_NO_THROW(findings = test::findingsOf<vld835>(st));
        rows.insert(rows.end(), findings.begin(), findings.end());
    });
    // A negative result means that the samples are not there, which is no failure: the test is
    // skipped. An empty map means that they are there without an 835.
    if (sets < 0) GTEST_SKIP() << "no public samples beside the project (" << test::samplesRoot() << ")";
    if (found.empty()) GTEST_SKIP() << "no 835 among the samples";
    // an excerpt of a larger remittance: its claims and adjustments do not add up to BPR02
    if (found.count("835_simple.txt"))
        EXPECT_EQ(found["835_simple.txt"],
                  std::vector<std::string>{"BPR02/CLP04 and PLB: BALANCING: TransPayment(5950.21) - "
                                           "ClaimPayments(-510.25) + ProviderAdjustments(-977.94) <> 0"});
    // a second payer and payee loop behind the claims stay there, each N1
    // out of order (a finding of the parse), and an SE01 of 39 for 72 segments
    if (found.count("bad_header_looping.txt"))
        EXPECT_EQ(found["bad_header_looping.txt"],
                  (std::vector<std::string>{"SE01: Incorrect Segment Count:  Count=72"}));
    // sets of an ST and an SE only: no payment, no trace, no claims
    for (const char* name : {"mult_trn.txt", "mult_isa.txt"}) {
        if (!found.count(name)) continue;
        // Checks what kind of findings these sets may have, without fixing their number or order.
        // A row outside the four allowed forms fails and is printed with its file.
        for (const std::string& row : found[name])
            EXPECT_TRUE(row.find("BPR") != std::string::npos || row.find("TRN0") != std::string::npos ||
                        row == "H_TS: BPR Segment Missing" || row == "LX: Required Loop Missing")
                << name << ": " << row;
    }
}

}  // namespace
}  // namespace velmora
