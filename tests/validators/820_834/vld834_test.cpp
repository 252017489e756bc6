// The enrollment validator on a clean 834 (tests/fixtures/834_clean.x12: a
// subscriber with every member name block, a disability, a coverage with a
// provider and a coordination of benefits loop; a child with school,
// custodial parent and responsible person; a spouse with a name correction)
// and on one-segment changes of it: each change gives exactly its findings,
// in the order they are raised, on the segment that shows them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "support/road_rows.h"
#include "support/validated_set.h"
#include "validators/820_834/vld834.h"

namespace velmora {
namespace {

using test::fixture;
using test::readBytes;

// One finding reduced to what the tests compare. The tables and found() fill it by position, so
// the order of these members must stay text, source, grade, on; all four are strings, and a swap
// would still compile.
struct Expected {
    std::string text;
    std::string source;
    // The three numbers may be negative: a set without its trailer gives "1/-1/0".
    std::string grade;  // "L/T/S"
    // Holders come in the tree order of collect(), so a finding held by both ends of the set reads
    // "ST*834*0001+SE*68*0002", never the other way round. A finding that no segment holds has ""
    // here.
    std::string on;     // the segment text of every holder, joined by "+"; "*" for the changed segment
};

// One row of a table: a change to the clean text and the findings it must give. Rows are filled by
// position, so a row that sets keepCount has to write the occurrence before it, as the SE01 rows
// do with "1, true".
struct Case {
    const char* name;
    // May also be several neighbouring segments joined by "~", as in "N3*PO BOX
    // 500~N4*PHILADELPHIA*PA*19104"; changed() compares plain text and only puts a terminator
    // before and after it.
    std::string from;  // a whole segment of the fixture, without its terminator
    // An expected holder of "*" becomes this whole text, so "*" suits a row whose replacement is
    // one segment. Rows that put in several segments write the text of the holder out.
    std::string to;    // what replaces it: "" deletes it, "~" separates several
    std::vector<Expected> expected;
    // Counted from 1 through the whole interchange. The second REF*1L*GROUP123 is the one under
    // the coverage, the first belongs to the member.
    int occurrence = 1;       // which occurrence of `from`
    // Needed where SE01 itself is under test: recounted() would write 68 over the wrong 67, the
    // letters or the empty element, and the finding would vanish.
    bool keepCount = false;   // leave SE01 as it stands
};

using Validated = test::ValidatedSet;

// The fixture is written one segment a line; the changes work on the segments.
std::string cleanText() {
    // The file is read again on each call, so no row sees the change of an earlier one.
    std::string text = readBytes(fixture("834_clean.x12"));
    // With the line breaks gone, the terminator of one segment touches the first letter of the
    // next. changed() and recounted() depend on that: they look for texts such as "~ST*", which a
    // line break after the "~" would hide.
    std::erase(text, '\n');
    return text;
}

// Replaces the n-th occurrence of a whole segment.
std::string changed(std::string text, const std::string& from, const std::string& to, int occurrence = 1) {
    // The terminators on both sides make the match a whole segment: "LX*1" cannot match the start
    // of "LX*10", nor "NM1*31*1" a longer name. The first segment of a text has no terminator
    // before it, so it cannot be changed this way.
    const std::string whole = "~" + from + "~";
    size_t p = std::string::npos;
    // The next search starts one character after the start of the last match, not after its end,
    // because two neighbours share a terminator. In "~A~A~" the first A is found at 0 and the
    // second at 2; skipping the whole first match would miss it.
    for (int i = 0; i < occurrence; ++i) p = text.find(whole, p == std::string::npos ? 0 : p + 1);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the text goes back unchanged. This catches a table row whose segment no longer matches
    // the fixture.
    EXPECT_NE(p, std::string::npos) << "fixture lacks: " << from;
    if (p == std::string::npos) return text;
    // A deletion leaves one terminator, the one that closes the segment before. Leaving both would
    // put an empty segment into the text.
    text.replace(p, whole.size(), to.empty() ? "~" : "~" + to + "~");
    return text;
}

// Writes the number of segments from ST to SE into SE01.
std::string recounted(std::string text) {
    // Both positions are those of the terminator in front of the segment. The first ST and the
    // first SE are taken, so this serves an interchange with one set; without either of them the
    // text is returned as it came.
    const size_t st = text.find("~ST*");
    const size_t se = text.find("~SE*");
    if (st == std::string::npos || se == std::string::npos) return text;
    // In "~ST*834*0001~BGN*00~SE*9*0001~" the loop starts behind the first terminator and takes in
    // the one at `se`. It counts the ends of ST and BGN, two, and with the SE itself the result is
    // 3.
    long segments = 1;  // the SE; each terminator before it ends one more
    for (size_t i = st + 1; i <= se; ++i) segments += text[i] == '~';
    // Four characters, "~SE*", lie between `se` and SE01, and the element runs up to the next "*".
    // An empty SE01 makes the two positions equal, and the count is then simply inserted.
    const size_t from = se + 4, to = text.find('*', from);
    text.replace(from, to - from, std::to_string(segments));
    return text;
}

// Stops before the validator, for tests that alter the parsed objects or look at them first. They
// call run() afterwards.
Validated parsed(const std::string& text) { return test::parseUnvalidated(text); }

// Each run gets a validator of its own, so nothing can carry over from one case to the next. The
// tests read the outcome from r.events and r.answer, and the holders of the findings from the
// tree, so all of these are looked at after this call.
void run(Validated& r) {
    vld834 v;
    test::runValidator(v, r);
}

// `adjust` runs between the parse and the validator, for values that would change how the text is
// parsed. SE01 is not counted again after it, so an adjustment that adds or removes segments has
// to correct SE01 too. The empty default means no adjustment.
Validated validated(const std::string& text, const std::function<void(segST&)>& adjust = {}) {
    Validated r = parsed(text);
    if (adjust) adjust(r.st());
    run(r);
    return r;
}

// Every segment object the set holds, the set's own first.
void collect(Segment& s, std::vector<Segment*>& out) {
    // A segment goes in before its children, which fixes the order of the joined holder texts.
    // Items without a child segment are passed over. The list is added to, not cleared, and its
    // pointers do not own anything: they hold as long as the tree does.
    out.push_back(&s);
    for (const auto& item : s.orderItems())
        if (item.child) collect(*item.child, out);
}

// The text of the segment alone, without its children. The closing terminator is dropped so that
// the result can be compared with the table texts, which are written without one; the test for
// empty guards back().
std::string textOf(const Segment& s) {
    std::string t(s.ownText());
    if (!t.empty() && t.back() == '~') t.pop_back();
    return t;
}

// Finds the segments that hold this very finding, by address and not by content. A wrong SE02
// raises two findings with equal text, each held by the ST and the SE; a comparison by content
// would list both segments twice for each. HIPAAErrors counts from 1. A segment holding the same
// object twice would be listed twice.
std::string holders(segST& st, const clsHIPAAError* e) {
    std::vector<Segment*> all;
    collect(st, all);
    std::string out;
    for (Segment* s : all)
        for (long i = 1; i <= s->HIPAAErrors.Count(); ++i)
            if (s->HIPAAErrors.pointerAt(i).get() == e) out += (out.empty() ? "" : "+") + textOf(*s);
    return out;
}

// Level, then type, then severity: "0/2/1" is level 0, type 2, severity 1. The tables write the
// numbers out, so a change in any one of them shows as a different grade.
std::string grade(const clsHIPAAError& e) {
    return std::to_string(e.ErrLevel) + "/" + std::to_string(e.ErrType) + "/" + std::to_string(e.ErrSeverity);
}

// One line for each finding, for the failure messages. An empty list gives an empty text, which
// lets the clean test compare with "" and print the unexpected findings if it fails.
std::string describe(const std::vector<Expected>& list) {
    std::string out;
    for (const auto& x : list) out += "  " + x.text + " | " + x.source + " | " + x.grade + " | " + x.on + "\n";
    return out;
}

// Takes the events in the order they were raised and looks up the holders in the tree as it stands
// now, so it belongs after run(). The order is part of what the tests compare.
std::vector<Expected> found(Validated& r) {
    std::vector<Expected> out;
    for (const auto& e : r.events) out.push_back({e->ErrDescription, e->ErrSource, grade(*e), holders(r.st(), e.get())});
    return out;
}

// GoogleTest finds this by the namespace of its argument, so it must stay beside Expected. Without
// it a failed comparison would print the bytes of the struct instead of its texts.
void PrintTo(const Expected& x, std::ostream* os) { *os << x.text << " | " << x.source << " | " << x.grade << " | " << x.on; }

// EXPECT_EQ on two vectors needs this for their elements. The vectors also compare length and
// position, so an additional, a missing or a swapped finding fails as surely as a wrong text.
bool operator==(const Expected& a, const Expected& b) {
    return a.text == b.text && a.source == b.source && a.grade == b.grade && a.on == b.on;
}

// The findings of one change, compared whole and in order.
void expectCase(const Case& k) {
    // Puts the name of the row on each failure below, including the one changed() records when the
    // fixture lacks the segment. The tables run in one loop, and the failing row could not be told
    // otherwise.
    SCOPED_TRACE(k.name);
    std::string text = changed(cleanText(), k.from, k.to, k.occurrence);
    // Done by default because a row that adds or removes segments would otherwise also raise
    // "Incorrect Segment Count", which is not what it is about. For a one-to-one replacement the
    // number stays the same.
    if (!k.keepCount) text = recounted(text);
    Validated r = validated(text);
    // A copy, as the row is const and the "*" has to be resolved. The mark becomes k.to as
    // written, so it matches only if the finding sits on a segment with exactly that text.
    std::vector<Expected> want = k.expected;
    for (auto& w : want)
        if (w.on == "*") w.on = k.to;
    const std::vector<Expected> got = found(r);
    EXPECT_EQ(got, want) << "got:\n" << describe(got) << "want:\n" << describe(want);
    // The validator's answer has to agree with the list: true where no finding is expected, false
    // as soon as there is one, whatever its grade.
    EXPECT_EQ(r.answer, want.empty());
}

// The tables rest on this test: they change one thing in a text that has no finding, so each
// finding they see comes from the change. The counts below guard the fixture itself, since a check
// of a loop that is not there would pass without having looked at anything.
TEST(Vld834, CleanInterchangeHasNoFinding) {
    Validated r = validated(cleanText());
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(describe(found(r)), "");
    // Other tests reach the members by position, counted from 1: the subscriber is Item(1), and
    // kSpouse is the INS of the third. A new member put in front of them would shift these.
    EXPECT_EQ(r.st().MemberLevelDetails.Count(), 3);
    // every loop the checks walk is there
    segINS& subscriber = r.st().MemberLevelDetails.Item(1);
    // Three name blocks under the subscriber. The second is the mailing address, which
    // NameOfNoMemberKindIsPassedOver picks by its position.
    EXPECT_EQ(subscriber.IndividualOrgEntities.Count(), 3);
    EXPECT_TRUE(subscriber.DisabilityInfo->present());
    // The provider and the coordination of benefits both hang on the first coverage.
    // ProviderContactsAndAddress and detailsTaken() go to them there.
    EXPECT_EQ(subscriber.HealthCoverages.Item(1).ProviderInfoObjects.Count(), 1);
    EXPECT_EQ(subscriber.HealthCoverages.Item(1).COBs.Count(), 1);
    EXPECT_EQ(r.st().MemberLevelDetails.Item(2).IndividualOrgEntities.Count(), 4);
    EXPECT_EQ(r.st().MemberLevelDetails.Item(3).IndividualOrgEntities.Count(), 2);
}

// Looks at the parser without the validator: no segment from the ISA downwards may hold a finding
// yet. A finding seen in the clean test after run() is then known to come from the validator.
TEST(Vld834, CleanInterchangeParsesWithoutFinding) {
    // Declared before the tree that is read with it, so it is destroyed after the tree.
    auto ctx = std::make_unique<ParseContext>();
    auto isa = fncReadText(*ctx, cleanText());
    // An ASSERT, because a parse that broke off early would leave a smaller tree, and the loop
    // below could pass on it without having seen the rest.
    ASSERT_TRUE(isa->SegmentIEA->present());
    std::vector<Segment*> all;
    // Starts at the interchange and not at the set, so the envelope segments are looked at as
    // well.
    collect(*isa, all);
    for (Segment* s : all) EXPECT_EQ(s->HIPAAErrors.Count(), 0) << textOf(*s);
}

// Serves both as the segment to change and as the expected holder. Findings about something the
// header or the set lacks are shown on the ST, so this text stands in many rows.
const char* kST = "ST*834*0001";

// --- header ----------------------------------------------------------------------------

const std::vector<Case> kHeaderCases = {
    {"ST02 empty", kST, "ST*834",
     {{"Required Field Missing", "ST02", "0/2/2", "ST*834"},
      {"Control Numbers Don't Match", "SE02", "0/1/0", "ST*834+SE*68*0001"},
      {"Control Numbers Don't Match", "SE02", "0/1/0", "ST*834+SE*68*0001"},
      {"Control numbers do not match", "ST02/SE02", "1/0/0", "ST*834"}}},
    {"SE01 not the count", "SE*68*0001", "SE*67*0001",
     {{"Incorrect Segment Count:  Count=68", "SE01", "0/1/0", "*"}}, 1, true},
    {"SE01 letters read as 0", "SE*68*0001", "SE*AB*0001",
     {{"Incorrect Segment Count:  Count=68", "SE01", "0/1/0", "*"}}, 1, true},
    {"SE02 differs", "SE*68*0001", "SE*68*0002",
     {{"Control Numbers Don't Match", "SE02", "0/1/0", "ST*834*0001+SE*68*0002"},
      {"Control Numbers Don't Match", "SE02", "0/1/0", "ST*834*0001+SE*68*0002"},
      {"Control numbers do not match", "ST02/SE02", "1/0/0", kST}}},
    {"SE01 empty", "SE*68*0001", "SE**0001",
     {{"Incorrect Segment Count:  Count=68", "SE01", "0/1/0", "*"},
      {"Required Field Missing", "SE01", "0/0/1", kST}}, 1, true},
    {"BGN01 off the list", "BGN*00*12456*20070315*1200*ET***2", "BGN*01*12456*20070315*1200*ET***2",
     {{"Invalid Value", "BGN01", "0/0/1", "*"}}},
    {"BGN01 empty", "BGN*00*12456*20070315*1200*ET***2", "BGN**12456*20070315*1200*ET***2",
     {{"Required Field Missing", "BGN01", "0/2/1", "*"}}},
    {"BGN02 empty", "BGN*00*12456*20070315*1200*ET***2", "BGN*00**20070315*1200*ET***2",
     {{"Required Field Missing", "BGN02", "0/2/1", "*"}}},
    {"BGN03 no such day", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070230*1200*ET***2",
     {{"Invalid Value", "BGN03", "0/0/1", "*"}}},
    {"BGN03 empty", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456**1200*ET***2",
     {{"Required Field Missing", "BGN03", "0/2/1", "*"}}},
    {"BGN04 no such time", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*2500*ET***2",
     {{"Invalid Value", "BGN04", "0/0/1", "*"}}},
    {"BGN04 empty", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315**ET***2",
     {{"Required Field Missing", "BGN04", "0/2/1", "*"}}},
    {"BGN05 off the list", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*1200*XX***2",
     {{"Invalid Value", "BGN05", "0/0/1", "*"}}},
    {"BGN05 24", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*1200*24***2", {}},
    {"BGN05 UT", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*1200*UT***2", {}},
    {"BGN01 15 without BGN06", "BGN*00*12456*20070315*1200*ET***2", "BGN*15*12456*20070315*1200*ET***2",
     {{"Identifier Code(BGN06) should be used when the Purpose Code(BGN01) is 15(Re-Submission) or 22(Info Copy)",
       "BGN06", "0/1/3", "*"}}},
    {"BGN01 22 with BGN06", "BGN*00*12456*20070315*1200*ET***2", "BGN*22*12456*20070315*1200*ET*12455**2", {}},
    {"BGN08 off the list", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*1200*ET***3",
     {{"Invalid Value", "BGN08", "0/0/1", "*"}}},
    {"BGN08 empty", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*1200*ET",
     {{"Required Field Missing", "BGN08", "0/2/1", "*"}}},
    // an absent BGN is shown on the ST
    {"BGN absent", "BGN*00*12456*20070315*1200*ET***2", "",
     {{"Required Segment Missing", "BGN", "2/2/0", kST},
      {"Required Field Missing", "BGN01", "0/2/1", kST},
      {"Required Field Missing", "BGN02", "0/2/1", kST},
      {"Required Field Missing", "BGN03", "0/2/1", kST},
      {"Required Field Missing", "BGN04", "0/2/1", kST},
      {"Required Field Missing", "BGN08", "0/2/1", kST}}},
    {"two header REF", "REF*38*GROUP123", "REF*38*GROUP123~REF*38*GROUP124",
     {{"Segment Repeat Count Exceeded: Reference Identification", "REF", "1/2/1", kST}}},
    {"header REF01 off the list", "REF*38*GROUP123", "REF*1L*GROUP123", {{"Invalid Value", "REF01", "0/0/1", "*"}}},
    {"header REF02 empty", "REF*38*GROUP123", "REF*38", {{"Required Field Missing", "REF02", "0/0/1", "*"}}},
    {"header DTP01 off the list", "DTP*007*D8*20070301", "DTP*999*D8*20070301",
     {{"Invalid Value", "DTP01", "0/0/1", "*"}}},
    {"header DTP01 empty", "DTP*007*D8*20070301", "DTP**D8*20070301",
     {{"Required Field Missing", "DTP01", "0/0/1", "*"}}},
    {"header DTP02 RD8", "DTP*007*D8*20070301", "DTP*007*RD8*20070301", {{"Invalid Value", "DTP02", "0/0/1", "*"}}},
    {"header DTP03 no such day", "DTP*007*D8*20070301", "DTP*007*D8*20070230",
     {{"Invalid Date Value", "DTP03", "0/0/1", "*"}}},
    {"header DTP03 one digit", "DTP*007*D8*20070301", "DTP*007*D8*2", {{"Invalid Date Value", "DTP03", "0/0/1", "*"}}},
    {"header DTP03 empty", "DTP*007*D8*20070301", "DTP*007*D8", {{"Required Field Missing", "DTP03", "0/0/1", "*"}}},
    {"header DTP 388", "DTP*007*D8*20070301", "DTP*388*D8*20070301", {}},
    {"two sponsors", "N1*P5*ACME CORPORATION*FI*123456789",
     "N1*P5*ACME CORPORATION*FI*123456789~N1*P5*ACME WEST*FI*123456780",
     {{"Segment Repeat Count Exceeded: Sponsor Name", "N1", "1/2/1", kST}}},
    {"two payers", "N1*IN*KEYSTONE HEALTH PLAN*FI*987654321",
     "N1*IN*KEYSTONE HEALTH PLAN*FI*987654321~N1*IN*OTHER PLAN*FI*987654320",
     {{"Segment Repeat Count Exceeded: Payer", "N1", "1/2/1", kST}}},
    {"three brokers", "N1*TV*TPA SERVICES*FI*444556666", "N1*TV*TPA SERVICES*FI*444556666~N1*BO*B2*FI*444556667",
     {{"Segment Repeat Count Exceeded: TPA/Broker Name", "N1", "1/2/1", kST}}},
    {"sponsor with XV", "N1*P5*ACME CORPORATION*FI*123456789", "N1*P5*ACME CORPORATION*XV*123456789",
     {{"Invalid Value", "N103", "0/0/1", "*"}}},
    {"sponsor with ZZ", "N1*P5*ACME CORPORATION*FI*123456789", "N1*P5*ACME CORPORATION*ZZ*123456789", {}},
    {"payer with ZZ", "N1*IN*KEYSTONE HEALTH PLAN*FI*987654321", "N1*IN*KEYSTONE HEALTH PLAN*ZZ*987654321",
     {{"Invalid Value", "N103", "0/0/1", "*"}}},
    {"payer with 94", "N1*IN*KEYSTONE HEALTH PLAN*FI*987654321", "N1*IN*KEYSTONE HEALTH PLAN*94*987654321",
     {{"Invalid Value", "N103", "0/0/1", "*"}}},
    {"payer with XV", "N1*IN*KEYSTONE HEALTH PLAN*FI*987654321", "N1*IN*KEYSTONE HEALTH PLAN*XV*987654321", {}},
    {"broker with 94", "N1*BO*BEST BROKERS*FI*111223333", "N1*BO*BEST BROKERS*94*111223333", {}},
    {"broker without name", "N1*BO*BEST BROKERS*FI*111223333", "N1*BO**FI*111223333",
     {{"Required Field Missing", "N102", "0/0/1", "*"}}},
    {"N103 and N104 empty", "N1*P5*ACME CORPORATION*FI*123456789", "N1*P5*ACME CORPORATION",
     {{"Required Field Missing", "N103", "0/0/1", "*"}, {"Required Field Missing", "N104", "0/0/1", "*"}}},
    {"N103 off the list", "N1*TV*TPA SERVICES*FI*444556666", "N1*TV*TPA SERVICES*24*444556666",
     {{"Invalid Value", "N103", "0/0/1", "*"}}},
    {"ACT01 empty", "ACT*BROKER01", "ACT**X", {{"Required Field Missing", "ACT01", "0/0/1", "*"}}},
};

// Some rows rest on what the fixture already holds. "three brokers" adds one BO after the TV while
// the fixture has a BO of its own; TV and BO are counted together, so the third party exceeds the
// limit. "ST02 empty" gives four findings, as the mismatch with SE02 is raised twice at level 0
// and once at level 1. "BGN absent" lists no BGN05, so that element may be missing.
TEST(Vld834, HeaderFindings) {
    for (const auto& k : kHeaderCases) expectCase(k);
}

// ST01 and N101 decide how the set and its parties parse, so they are
// changed on the parsed objects.
TEST(Vld834, HeaderCodesChangedAfterTheParse) {
    // Like Case, but with a function in place of the text change. The name goes to SCOPED_TRACE.
    struct Adjusted {
        const char* name;
        std::function<void(segST&)> adjust;
        std::vector<Expected> expected;
    };
    // The expected holders show the segments as they were read: textOf() still gives "N1*P5*..."
    // after N101 has been cleared, because setting a member does not rewrite the text of the
    // segment. That is why the rows can name the original text.
    const std::vector<Adjusted> cases = {
        {"ST01 empty", [](segST& st) { st.ST01.clear(); }, {{"Required Field Missing", "ST01", "0/2/0", kST}}},
        {"ST01 835", [](segST& st) { st.ST01 = "835"; }, {{"Invalid Value", "ST01", "0/0/0", kST}}},
        {"N101 empty", [](segST& st) { st.Names.Item(1).N101.clear(); },
         {{"Required Field Missing", "N101", "0/0/1", "N1*P5*ACME CORPORATION*FI*123456789"}}},
        // not counted; N103 and N104 still checked, N102 and ACT not
        {"N101 off the list",
         [](segST& st) {
             // The three settings work together. With N101 off the list, the cleared N102 must
             // stay without a finding, although "broker without name" in the header table reports
             // it, while the ZZ in N103 must still be reported.
             st.Names.Item(3).N101 = "XX";
             st.Names.Item(3).N102.clear();
             st.Names.Item(3).N103 = "ZZ";
         },
         {{"Invalid Value", "N101", "0/0/1", "N1*BO*BEST BROKERS*FI*111223333"},
          {"Invalid Value", "N103", "0/0/1", "N1*BO*BEST BROKERS*FI*111223333"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // SE01 needs no new count here, since the adjustments alter elements and leave the number
        // of segments alone.
        Validated r = validated(cleanText(), k.adjust);
        EXPECT_EQ(found(r), k.expected) << describe(found(r));
        EXPECT_FALSE(r.answer);
    }
}

// The Parts count parties but ask for none: a header without N1 passes.
TEST(Vld834, HeaderWithoutParties) {
    std::string text = cleanText();
    // Both positions are terminators. The one before the first N1 is erased with the parties; the
    // one before the first INS stays and closes the segment that now precedes it.
    const size_t from = text.find("~N1*P5"), to = text.find("~INS*");
    text.erase(from, to - from);
    Validated r = validated(recounted(text));
    // Proves that the cut removed the parties. Without this the test could pass on a header that
    // still has them.
    EXPECT_EQ(r.st().Names.Count(), 0);
    EXPECT_TRUE(r.events.empty()) << describe(found(r));
    EXPECT_TRUE(r.answer);
}

TEST(Vld834, SetWithoutTrailer) {
    std::string text = cleanText();
    // Not recounted: there is no SE01 left to write to. The three findings are all shown on the
    // ST, as the trailer that should hold them is gone, and no count finding is expected among
    // them.
    text = changed(text, "SE*68*0001", "");
    Validated r = validated(text);
    const std::vector<Expected> want = {{"Error In TranSet", "H_TS", "1/-1/0", kST},
                                        {"Required Field Missing", "SE01", "0/0/1", kST},
                                        {"Control numbers do not match", "ST02/SE02", "1/0/0", kST}};
    EXPECT_EQ(found(r), want) << describe(found(r));
}

// --- member level -----------------------------------------------------------------------

const char* kSubscriber = "INS*Y*18*021*28*A*E**FT";
// Holder of the finding in "member without REF": that row deletes the third REF*0F*123456789 of
// the file, which belongs to this member.
const char* kSpouse = "INS*N*01*001*25*A";

// The REF limits differ by kind. "every kind repeated" leaves the fixture's own REF*0F in place,
// so its REF*0F*1 makes two subscriber numbers; it also has two 1L, two QQ and six member IDs (17,
// 23, 3H, DX, ZZ, 60). Five member IDs pass in the next row, so the sixth is the one too many. The
// four repeat findings come in a fixed order, not in that of the segments.
const std::vector<Case> kMemberCases = {
    {"INS01 off the list", kSubscriber, "INS*X*18*021*28*A*E**FT", {{"Invalid Value", "INS01", "0/0/1", "*"}}},
    {"INS02 20", kSubscriber, "INS*Y*20*021*28*A*E**FT", {{"Invalid Value", "INS02", "0/0/1", "*"}}},
    {"INS03 empty", kSubscriber, "INS*Y*18**28*A*E**FT", {{"Required Field Missing", "INS03", "0/0/1", "*"}}},
    {"INS04 22", kSubscriber, "INS*Y*18*021*22*A*E**FT", {}},
    {"INS04 23", kSubscriber, "INS*Y*18*021*23*A*E**FT", {{"Invalid Value", "INS04", "0/0/1", "*"}}},
    {"INS05 empty", kSubscriber, "INS*Y*18*021*28**E**FT", {{"Required Field Missing", "INS05", "0/0/1", "*"}}},
    {"INS06 to INS11 off their lists", kSubscriber, "INS*Y*18*021*28*A*F*9*XX*Q*X*RD8",
     {{"Invalid Value", "INS06", "0/0/1", "*"},
      {"Invalid Value", "INS07", "0/0/1", "*"},
      {"Invalid Value", "INS08", "0/0/1", "*"},
      {"Invalid Value", "INS09", "0/0/1", "*"},
      {"Invalid Value", "INS10", "0/0/1", "*"},
      {"Invalid Value", "INS11", "0/0/1", "*"}}},
    {"INS12 no such day", kSubscriber, "INS*Y*18*021*28*A*E**FT***D8*20070230",
     {{"Invalid Date Value", "INS12", "0/0/1", "*"}}},
    {"INS12 a date", kSubscriber, "INS*Y*18*021*28*A*E**FT***D8*20070228", {}},
    {"member without REF", "REF*0F*123456789", "", {{"Required Segment Missing", "REF", "2/2/0", kSpouse}}, 3},
    {"member REF01 off the list", "REF*1L*GROUP123", "REF*XY", {{"Invalid Value", "REF01", "0/0/1", "*"},
                                                               {"Required Field Missing", "REF02", "0/0/1", "*"}}},
    {"two subscriber numbers", "REF*0F*123456789", "REF*0F*123456789~REF*0F*123456780",
     {{"Segment Repeat Count Exceeded: Subscriber Number", "REF", "1/2/1", kSubscriber}}},
    {"every kind repeated", "REF*1L*GROUP123",
     "REF*1L*GROUP123~REF*1L*G2~REF*QQ*1~REF*QQ*2~REF*0F*1~REF*17*1~REF*23*1~REF*3H*1~REF*DX*1~REF*ZZ*1~REF*60*1",
     {{"Segment Repeat Count Exceeded: Subscriber Number", "REF", "1/2/1", kSubscriber},
      {"Segment Repeat Count Exceeded: Member Policy Number", "REF", "1/2/1", kSubscriber},
      {"Segment Repeat Count Exceeded: Member ID Number", "REF", "1/2/1", kSubscriber},
      {"Segment Repeat Count Exceeded: Prior Coverage Months", "REF", "1/2/1", kSubscriber}}},
    {"five member IDs", "REF*1L*GROUP123", "REF*17*1~REF*23*1~REF*3H*1~REF*DX*1~REF*ZZ*1", {}},
    {"member DTP01 off the list", "DTP*356*D8*20070301", "DTP*999*D8*20070301", {{"Invalid Value", "DTP01", "0/0/1", "*"}}},
    {"member DTP02 empty", "DTP*356*D8*20070301", "DTP*356**20070301",
     {{"Required Field Missing", "DTP02", "0/0/1", "*"}}},
    {"member DTP03 letters", "DTP*356*D8*20070301", "DTP*356*D8*2007O301",
     {{"Invalid Date Value", "DTP03", "0/0/1", "*"}}},
    {"DSB01 empty", "DSB*1******DX*585", "DSB*******DX*585", {{"Required Field Missing", "DSB01", "0/0/1", "*"}}},
    {"DSB07 and DSB08 off their lists", "DSB*1******DX*585", "DSB*5******ZZ*250",
     {{"Invalid Value", "DSB01", "0/0/1", "*"}, {"Invalid Value", "DSB07", "0/0/1", "*"},
      {"Invalid Value", "DSB08", "0/0/1", "*"}}},
    {"DSB08 empty", "DSB*1******DX*585", "DSB*1******DX", {}},
    {"three disability dates", "DTP*360*D8*20060101", "DTP*360*D8*20060101~DTP*361*D8*20061231~DTP*999*D8*20060101",
     {{"Segment Repeat Count Exceeded: Disability Eligibility Dates", "DTP", "1/2/1", "DSB*1******DX*585"},
      {"Invalid Value", "DTP01", "0/0/1", "DTP*999*D8*20060101"}}},
};

// A failing row does not end the loop, because expectCase() uses EXPECT throughout; one run shows
// the state of the whole table.
TEST(Vld834, MemberFindings) {
    for (const auto& k : kMemberCases) expectCase(k);
}

TEST(Vld834, MemberDatesPastTheirLimitAreStillChecked) {
    // One date here and nineteen from the loop make the twenty that must pass.
    std::string many = "DTP*356*D8*20070301";
    for (int i = 0; i < 19; ++i) many += "~DTP*357*D8*20071231";
    // 20 dates: no repeat finding
    expectCase({"20 member dates", "DTP*356*D8*20070301", many, {}});
    // The twenty-first date carries a code off the list on purpose. The repeat finding goes to the
    // INS, the invalid code to the date itself, and the second shows that the checks do not stop
    // at the limit.
    expectCase({"21 member dates", "DTP*356*D8*20070301", many + "~DTP*999*D8*20071231",
                {{"Segment Repeat Count Exceeded", "DTP", "1/2/1", kSubscriber},
                 {"Invalid Value", "DTP01", "0/0/1", "DTP*999*D8*20071231"}}});
}

TEST(Vld834, SetWithoutMembers) {
    std::string text = cleanText();
    // Cuts from the terminator before the first INS up to the one before the SE, which stays to
    // close the last header segment. SE01 has to be counted again, or the expected list would need
    // a count finding too.
    const size_t from = text.find("~INS*"), to = text.find("~SE*");
    text.erase(from, to - from);
    Validated r = validated(recounted(text));
    EXPECT_EQ(found(r), (std::vector<Expected>{{"Required Segment Missing", "INS", "2/2/0", kST}})) << describe(found(r));
    EXPECT_FALSE(r.answer);
}


// --- member names ------------------------------------------------------------------------

const char* kMember = "NM1*IL*1*DOE*JOHN*A***34*123456789";
// Has no name parts at all and still passes in the clean text. In this loop a first name is the
// error: the row with JOHN in NM104 gets "Field Not Used".
const char* kMailing = "NM1*31*1";
// The employer may be an organisation or a person. With NM102 2 no first name is asked for; with
// NM102 1 a filled NM103 makes NM104 required, while "NM1*ES*1" without any name passes.
const char* kEmployer = "NM1*ES*2*ACME CORPORATION";
// Two complete pairs of qualifier and number, PER03/PER04 and PER05/PER06. The rows drop or spoil
// one part at a time.
const char* kMemberPER = "PER*IP**HP*2155551212*WP*2155551313";
// The HP that the member's contact may use in PER03 is invalid here, so the two contacts need rows
// of their own.
const char* kEmployerPER = "PER*EP**TE*2155559999";

// The same element is judged by its loop, and the rows come in groups to show it. An empty NM104
// is graded 0/0/1 in 2100B and 0/2/2 in 2100G; N405 CY passes in 2100A and is "Field Not Used" in
// 2100C and 2100E. The addresses are told apart by their postal codes, 19103, 19104 and 19106, so
// these must stay distinct in the fixture.
const std::vector<Case> kNameCases = {
    // the name segment, loop by loop
    {"2100A NM102 2", kMember, "NM1*IL*2*DOE*JOHN*A***34*123456789", {{"Invalid Value", "NM102", "0/0/1", "*"}}},
    {"2100A name parts empty", kMember, "NM1*IL",
     {{"Required Field Missing", "NM102", "0/0/1", "*"},
      {"Required Field Missing", "NM103", "0/0/1", "*"},
      {"Required Field Missing", "NM104", "0/0/1", "*"}}},
    {"2100A NM101 74", kMember, "NM1*74*1*DOE*JOHN*A***34*123456789", {}},
    {"2100A NM108 MI", kMember, "NM1*IL*1*DOE*JOHN*A***MI*123456789", {{"Invalid Value", "NM108", "0/0/1", "*"}}},
    {"2100B NM104 empty", "NM1*70*1*DOE*MARIE", "NM1*70*1*DOE", {{"Required Field Missing", "NM104", "0/0/1", "*"}}},
    {"2100C NM104 used", kMailing, "NM1*31*1**JOHN", {{"Field Not Used", "NM104", "0/2/2", "*"}}},
    {"2100C NM102 2", kMailing, "NM1*31*2", {{"Invalid Value", "NM102", "0/0/1", "*"}}},
    {"2100D person without first name", kEmployer, "NM1*ES*1*ACME CORPORATION",
     {{"Required Field Missing", "NM104", "0/2/2", "*"}}},
    {"2100D person without any name", kEmployer, "NM1*ES*1", {}},
    {"2100D NM106 and NM108", kEmployer, "NM1*ES*2*ACME CORPORATION***MR**34*1",
     {{"Field Not Used", "NM106", "0/2/2", "*"}, {"Invalid Value", "NM108", "0/2/2", "*"}}},
    {"2100D NM108 ZZ", kEmployer, "NM1*ES*2*ACME CORPORATION*****ZZ*1", {}},
    {"2100E NM102 1", "NM1*M8*2*CENTRAL HIGH SCHOOL", "NM1*M8*1*CENTRAL HIGH SCHOOL",
     {{"Invalid Value", "NM102", "0/0/1", "*"}}},
    {"2100E NM102 empty", "NM1*M8*2*CENTRAL HIGH SCHOOL", "NM1*M8**CENTRAL HIGH SCHOOL",
     {{"Required Field Missing", "NM102", "0/0/1", "*"}}},
    {"2100E identifiers used", "NM1*M8*2*CENTRAL HIGH SCHOOL", "NM1*M8*2*CENTRAL HIGH SCHOOL*****34*123",
     {{"Field Not Used", "NM108", "0/2/2", "*"}, {"Field Not Used", "NM109", "0/2/2", "*"}}},
    {"2100F NM108 MI", "NM1*S3*1*DOE*JANE", "NM1*S3*1*DOE*JANE****MI*1", {{"Invalid Value", "NM108", "0/2/2", "*"}}},
    {"2100G NM104 empty", "NM1*QD*1*SMITH*ROBERT", "NM1*QD*1*SMITH", {{"Required Field Missing", "NM104", "0/2/2", "*"}}},
    {"2100G by EI", "NM1*QD*1*SMITH*ROBERT", "NM1*EI*1*SMITH", {{"Required Field Missing", "NM104", "0/2/2", "*"}}},

    // contacts
    {"2100D two contacts", kEmployerPER, "PER*EP**TE*2155559999~PER*EP**HP*2155559998",
     {{"Segment Repeat Count Exceeded", "PER", "1/2/1", kEmployer}, {"Invalid Value", "PER03", "0/0/1", "PER*EP**HP*2155559998"}}},
    {"2100A PER01 IC", kMemberPER, "PER*IC**HP*2155551212*WP*2155551313", {{"Invalid Value", "PER01", "0/0/1", "*"}}},
    {"2100D PER01 IC", kEmployerPER, "PER*IC**TE*2155559999", {{"Invalid Value", "PER01", "0/0/1", "*"}}},
    {"PER01 empty", kMemberPER, "PER***HP*2155551212*WP*2155551313", {{"Invalid Value", "PER01", "0/0/1", "*"}}},
    {"2100D PER03 HP", kEmployerPER, "PER*EP**HP*2155559999", {{"Invalid Value", "PER03", "0/0/1", "*"}}},
    {"2100A PER03 HP", kMemberPER, "PER*IP**HP*2155551212", {}},
    {"PER04 empty", kMemberPER, "PER*IP**TE", {{"Required Field Missing", "PER04", "0/0/1", "*"}}},
    {"second pair off the list and unnumbered", kMemberPER, "PER*IP**TE*2155551212*ZZ",
     {{"Invalid Value", "PER05", "0/0/1", "*"}, {"Required Field Missing", "PER06", "0/0/1", "*"}}},
    {"third pair off the list", kMemberPER, "PER*IP**TE*1*WP*2*ZZ*3", {{"Invalid Value", "PER07", "0/0/1", "*"}}},
    {"third pair unnumbered", kMemberPER, "PER*IP**TE*1*WP*2*EM", {{"Required Field Missing", "PER08", "0/0/1", "*"}}},
    // one pair present, read at the first position
    {"only the second pair", kMemberPER, "PER*IP****HP*2155551212",
     {{"Required Field Missing", "PER03", "0/0/1", "*"}, {"Required Field Missing", "PER04", "0/0/1", "*"}}},
    {"a number without its qualifier", kMemberPER, "PER*IP***2155551212",
     {{"Required Field Missing", "PER03", "0/0/1", "*"}}},
    {"no pairs", kMemberPER, "PER*IP*JOHN DOE", {}},

    // addresses
    {"N301 empty", "N3*100 MAIN STREET*APT 4", "N3**APT 4", {{"Required Field Missing", "N301", "0/0/1", "*"}}},
    {"N402 and N403 empty", "N4*PHILADELPHIA*PA*19103", "N4*PHILADELPHIA",
     {{"Required Field Missing", "N402", "0/0/1", "*"}, {"Required Field Missing", "N403", "0/0/1", "*"}}},
    {"2100A N405 CY", "N4*PHILADELPHIA*PA*19103", "N4*PHILADELPHIA*PA*19103**CY*X", {}},
    {"2100A N405 RJ", "N4*PHILADELPHIA*PA*19103", "N4*PHILADELPHIA*PA*19103**RJ",
     {{"Invalid Value", "N405", "0/0/1", "*"}}},
    {"2100C N405 and N406", "N4*PHILADELPHIA*PA*19104", "N4*PHILADELPHIA*PA*19104**CY*X",
     {{"Field Not Used", "N405", "0/2/2", "*"}, {"Field Not Used", "N406", "0/2/2", "*"}}},
    {"2100E N405", "N4*PHILADELPHIA*PA*19106", "N4*PHILADELPHIA*PA*19106**CY",
     {{"Field Not Used", "N405", "0/2/2", "*"}}},
    {"2100C without address", "N3*PO BOX 500~N4*PHILADELPHIA*PA*19104", "", {}},

    // demographics, income, amounts, health, languages
    {"DMG all elements off", "DMG*D8*19700415*M*M*C*1", "DMG*RD8*20030229*Q*Q*Q*9",
     {{"Invalid Value", "DMG01", "0/0/1", "*"},
      {"Invalid Value", "DMG02", "0/0/1", "*"},
      {"Invalid Value", "DMG03", "0/0/1", "*"},
      {"Invalid Value", "DMG04", "0/0/1", "*"},
      {"Invalid Value", "DMG05", "0/0/1", "*"},
      {"Invalid Value", "DMG06", "0/0/1", "*"}}},
    {"DMG empty elements", "DMG*D8*19700415*M*M*C*1", "DMG***",
     {{"Required Field Missing", "DMG01", "0/0/1", "*"},
      {"Required Field Missing", "DMG02", "0/0/1", "*"},
      {"Required Field Missing", "DMG03", "0/0/1", "*"}}},
    {"DMG02 0", "DMG*D8*19700415*M*M*C*1", "DMG*D8*0*M", {{"Invalid Value", "DMG02", "0/0/1", "*"}}},
    {"DMG02 31 April", "DMG*D8*19700415*M*M*C*1", "DMG*D8*19700431*M", {{"Invalid Value", "DMG02", "0/0/1", "*"}}},
    {"DMG02 29 February 2004", "DMG*D8*19700415*M*M*C*1", "DMG*D8*20040229*M", {}},
    {"2100B DMG04 to DMG06", "DMG*D8*19720101*F", "DMG*D8*19720101*F*M*C*1",
     {{"Field Not Used", "DMG04", "0/2/2", "*"}, {"Field Not Used", "DMG05", "0/2/2", "*"},
      {"Field Not Used", "DMG06", "0/2/2", "*"}}},
    {"ICM01 empty", "ICM*1*1500*40", "ICM**1500*40", {{"Required Field Missing", "ICM01", "0/0/1", "*"}}},
    {"ICM01 A and no amount", "ICM*1*1500*40", "ICM*A", {{"Invalid Value", "ICM01", "0/0/1", "*"},
                                                         {"Required Field Missing", "ICM02", "0/0/1", "*"}}},
    {"five member amounts", "AMT*C1*250", "AMT*C1*250~AMT*B9*1~AMT*D2*1~AMT*P3*1~AMT*XX",
     {{"Incorrect Segment Count:  Member Policy Amounts", "AMT", "2/2/1", kMember},
      {"Invalid Value", "AMT01", "0/0/1", "AMT*XX"},
      {"Required Field Missing", "AMT02", "0/0/1", "AMT*XX"}}},
    {"four member amounts", "AMT*C1*250", "AMT*C1*250~AMT*B9*1~AMT*D2*1~AMT*P3*1", {}},
    {"HLH01 off the list", "HLH*N*70*180", "HLH*Q*70*180", {{"Invalid Value", "HLH01", "0/0/1", "*"}}},
    {"six languages", "LUI*LE*en**8", "LUI*LE*en**8~LUI*LD*1~LUI*LE*fr~LUI*LE*de~LUI*LE*es~LUI*XX*it**6",
     {{"Incorrect Segment Count:  Member Language", "LUI", "2/2/1", kMember},
      {"Invalid Value", "LUI01", "0/0/1", "LUI*XX*it**6"},
      {"Invalid Value", "LUI04", "0/0/1", "LUI*XX*it**6"}}},
};

// Where a row expects several findings, a limit finding on the name segment comes before those on
// the single segments: the fifth AMT is first counted on kMember and then reported for its own two
// elements.
TEST(Vld834, MemberNameFindings) {
    for (const auto& k : kNameCases) expectCase(k);
}

// A name of no member kind is passed over; the member's other names still count.
TEST(Vld834, NameOfNoMemberKindIsPassedOver) {
    Validated r = validated(cleanText(), [](segST& st) {
        // The second name of the subscriber, the mailing address. Its code is changed after the
        // parse, so the segment keeps its place in the tree and only the validator meets the
        // unknown code.
        segNM1& name = st.MemberLevelDetails.Item(1).IndividualOrgEntities.Item(2);
        name.NM101 = "XX";
        name.NM104 = "JOHN";  // would be "Field Not Used" in a mailing address
    });
    EXPECT_TRUE(r.answer);
    EXPECT_TRUE(r.events.empty());
}


// --- health coverage, provider, coordination of benefits ---------------------------------

const char* kCoverage = "HD*021**HLT*PLAN A*FAM";
// Also the holder for a provider loop without its name: the findings on NM101, NM102 and NM110
// then have no NM1 to sit on.
const char* kLX = "LX*1";
// The qualifier in NM108 decides how NM109 is checked. FI takes "12-3456789", nine digits with a
// hyphen, but not seven digits; SV takes a number of one digit. A missing number is graded 0/2/1
// under FI and 0/0/1 under XX.
const char* kProvider = "NM1*P3*1*WELBY*MARCUS****XX*1234567893*25";
// Its elements are required only while the segment is there: "PLA****1200" reports four of them,
// and deleting the whole segment reports nothing.
const char* kPLA = "PLA*2*1P*20070301*1200*AA";
// Holder of the two limit findings of its loop, the sixth reference and the third date. These
// carry the grade 1/2/1, while wrong elements of the loop are graded 0/0/1.
const char* kCOB = "COB*P*POLICY99*1";

// Limits are tested with one segment too many, and in most of these rows the last one is also off
// its list, so that it is seen to be checked as well. Four coverage dates pass and the fifth is
// reported. The eleventh card differs from the ten before it by a valid action and type, so there
// the repeat finding stands alone. Elements of the coverage, its LX and its PLA are graded 0/2/2,
// those of the provider name and the COB loop 0/0/1.
const std::vector<Case> kCoverageCases = {
    {"HD01 empty", kCoverage, "HD***HLT*PLAN A*FAM", {{"Required Field Missing", "HD01", "0/2/2", "*"}}},
    {"HD01 003", kCoverage, "HD*003**HLT*PLAN A*FAM", {{"Invalid Value", "HD01", "0/2/2", "*"}}},
    {"HD03 empty", kCoverage, "HD*021***PLAN A*FAM", {{"Required Field Missing", "HD03", "0/2/2", "*"}}},
    {"HD03 LTD", kCoverage, "HD*021**LTD*PLAN A*FAM", {}},
    {"HD03 ltd", kCoverage, "HD*021**ltd*PLAN A*FAM", {{"Invalid Value", "HD03", "0/2/2", "*"}}},
    {"HD05 empty", kCoverage, "HD*021**HLT*PLAN A", {}},
    {"HD05 off the list", kCoverage, "HD*021**HLT*PLAN A*XXX", {{"Invalid Value", "HD05", "0/2/2", "*"}}},
    {"coverage without dates", "DTP*348*D8*20070301", "",
     {{"Required Segment Missing: Health Coverage Dates", "DTP", "1/2/1", kCoverage}}},
    // up to four coverage dates, as the guide allows them
    {"four coverage dates", "DTP*348*D8*20070301",
     "DTP*348*D8*20070301~DTP*349*D8*20071231~DTP*303*D8*20070401~DTP*543*D8*20070301", {}},
    {"five coverage dates", "DTP*348*D8*20070301",
     "DTP*348*D8*20070301~DTP*349*D8*20071231~DTP*303*D8*20070401~DTP*543*D8*20070301~DTP*999*D8*20070301",
     {{"Segment Repeat Count Exceeded: Health Coverage Dates", "DTP", "1/2/1", kCoverage},
      {"Invalid Value", "DTP01", "0/2/2", "DTP*999*D8*20070301"}}},
    {"coverage DTP02 RD8", "DTP*348*D8*20070301", "DTP*348*RD8*20070301", {{"Invalid Value", "DTP02", "0/2/2", "*"}}},
    {"coverage DTP03 30 February", "DTP*348*D8*20070301", "DTP*348*D8*20070230",
     {{"Invalid Date Value", "DTP03", "0/2/2", "*"}}},
    {"coverage DTP01 off the list", "DTP*348*D8*20070301", "DTP*999*D8*20070301", {{"Invalid Value", "DTP01", "0/2/2", "*"}}},
    {"five coverage amounts", "AMT*P3*150", "AMT*P3*150~AMT*B9*1~AMT*C1*1~AMT*D2*1~AMT*XX*1",
     {{"Segment Repeat Count Exceeded: Health Coverage Amounts", "AMT", "1/2/1", kCoverage},
      {"Invalid Value", "AMT01", "0/2/2", "AMT*XX*1"}}},
    {"coverage AMT02 empty", "AMT*P3*150", "AMT*P3", {{"Required Field Missing", "AMT02", "0/2/2", "*"}}},
    {"three coverage references", "REF*1L*GROUP123", "REF*1L*GROUP123~REF*17*1~REF*38*1",
     {{"Segment Repeat Count Exceeded: Health Coverage Policy Number", "REF", "1/2/1", kCoverage},
      {"Invalid Value", "REF01", "0/2/2", "REF*38*1"}},
     2},
    {"coverage REF02 empty", "REF*1L*GROUP123", "REF*ZZ", {{"Required Field Missing", "REF02", "0/2/2", "*"}}, 2},
    {"card elements", "IDC*PLAN A*H*1*1", "IDC**X*1*3",
     {{"Required Field Missing", "IDC01", "0/2/2", "*"},
      {"Invalid Value", "IDC02", "0/2/2", "*"},
      {"Invalid Value", "IDC04", "0/2/2", "*"}}},
    {"card type empty, no action", "IDC*PLAN A*H*1*1", "IDC*PLAN A", {{"Required Field Missing", "IDC02", "0/2/2", "*"}}},
    {"eleven cards", "IDC*PLAN A*H*1*1",
     "IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*H~"
     "IDC*PLAN A*H~IDC*PLAN A*H~IDC*PLAN A*D*1*RX",
     {{"Segment Repeat Count Exceeded: Identification Card", "IDC", "1/2/1", kCoverage}}},

    // provider loop
    {"LX01 empty", kLX, "LX*", {{"Invalid Value", "LX01", "0/2/2", "*"}}},
    {"LX01 not a number", kLX, "LX*A", {}},
    {"PLA off the lists", kPLA, "PLA*1*XX*20070301*1200*ZZ",
     {{"Invalid Value", "PLA01", "0/2/2", "*"}, {"Invalid Value", "PLA02", "0/2/2", "*"},
      {"Invalid Value", "PLA05", "0/2/2", "*"}}},
    {"PLA empty elements", kPLA, "PLA****1200",
     {{"Required Field Missing", "PLA01", "0/2/2", "*"}, {"Required Field Missing", "PLA02", "0/2/2", "*"},
      {"Required Field Missing", "PLA03", "0/2/2", "*"}, {"Required Field Missing", "PLA05", "0/2/2", "*"}}},
    // the PLA is situational: a loop without one is complete
    {"no PLA", kPLA, "", {}},
    // a loop without its name shows the name's findings on its LX
    {"no provider name", kProvider, "",
     {{"Required Field Missing", "NM101", "0/0/1", kLX},
      {"Required Field Missing", "NM102", "0/0/1", kLX},
      {"Required Field Missing", "NM110", "0/0/1", kLX}}},
    {"provider NM101 and NM102 off", kProvider, "NM1*1P*3*WELBY*MARCUS****XX*1234567893*25",
     {{"Invalid Value", "NM101", "0/0/1", "*"}, {"Invalid Value", "NM102", "0/0/1", "*"}}},
    {"provider FI of nine", kProvider, "NM1*P3*1*WELBY*MARCUS****FI*12-3456789*25", {}},
    {"provider FI of seven", kProvider, "NM1*P3*1*WELBY*MARCUS****FI*1234567*25",
     {{"Federal Taxpayer's ID Nbr appears to be invalid", "NM109", "0/2/3", "*"}}},
    {"provider FI without number", kProvider, "NM1*P3*1*WELBY*MARCUS****FI**25",
     {{"Required Field Missing", "NM109", "0/2/1", "*"}}},
    {"provider XX without number", kProvider, "NM1*P3*1*WELBY*MARCUS****XX**25",
     {{"Required Field Missing", "NM109", "0/0/1", "*"}}},
    {"provider SV of any length", kProvider, "NM1*P3*1*WELBY*MARCUS****SV*1*25", {}},
    {"provider number without qualifier", kProvider, "NM1*P3*1*WELBY*MARCUS*****1234567893*25",
     {{"Required Field Missing", "NM108", "0/0/1", "*"}}},
    {"provider qualifier 24", kProvider, "NM1*P3*1*WELBY*MARCUS****24*1234567893*25",
     {{"Invalid Value", "NM108", "0/0/1", "*"}}},
    {"provider NM110 empty", kProvider, "NM1*P3*1*WELBY*MARCUS****XX*1234567893",
     {{"Required Field Missing", "NM110", "0/0/1", "*"}}},
    {"provider NM110 off the list", kProvider, "NM1*P3*1*WELBY*MARCUS****XX*1234567893*99",
     {{"Invalid Value", "NM110", "0/0/1", "*"}}},

    // coordination of benefits
    {"COB01 and COB03 off", kCOB, "COB*X*POLICY99*2",
     {{"Invalid Value", "COB01", "0/0/1", "*"}, {"Invalid Value", "COB03", "0/0/1", "*"}}},
    {"COB03 empty", kCOB, "COB*P*POLICY99", {{"Required Field Missing", "COB03", "0/0/1", "*"}}},
    {"six COB references", "REF*SY*987654321", "REF*SY*1~REF*60*1~REF*6P*1~REF*A6*1~REF*ZZ*1~REF*XX*1",
     {{"Segment Repeat Count Exceeded: Additional COB IDs", "REF", "1/2/1", kCOB},
      {"Invalid Value", "REF01", "0/0/1", "REF*XX*1"}}},
    {"COB REF02 not looked at", "REF*SY*987654321", "REF*SY", {}},
    {"three COB dates", "DTP*344*D8*20060101", "DTP*344*D8*20060101~DTP*345*D8*20061231~DTP*999*D8*20060431",
     {{"Segment Repeat Count Exceeded: COB Eligibility Dates", "DTP", "1/2/1", kCOB},
      {"Invalid Value", "DTP01", "0/0/1", "DTP*999*D8*20060431"},
      {"Invalid Date Value", "DTP03", "0/0/1", "DTP*999*D8*20060431"}}},
    {"COB without references, dates and insurer", "COB*P*POLICY99*1~REF*SY*987654321~N1*IN*OTHER INSURANCE CO",
     "COB*P*POLICY99*1", {}},
};

TEST(Vld834, CoverageProviderAndCoordinationFindings) {
    for (const auto& k : kCoverageCases) expectCase(k);
}

// The findings of one loop come before those of the next; a coverage's
// provider loops before its coordination of benefits loops.
TEST(Vld834, FindingsFollowTheLoops) {
    std::string text = cleanText();
    // The six changes are made in an order unlike the expected one, starting with the COB and
    // ending with the BGN, so the order of the findings can only come from the walk of the
    // validator. Each replaces one segment by one, which is why nothing is recounted.
    text = changed(text, kCOB, "COB*X*POLICY99*1");
    text = changed(text, kLX, "LX*");
    text = changed(text, "HD*021**DEN**DEP", "HD*021**DEN**XXX");
    text = changed(text, kSubscriber, "INS*Y*18*021*28*A*E**XX");
    text = changed(text, "NM1*QD*1*SMITH*ROBERT", "NM1*QD*1*SMITH");
    text = changed(text, "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*20070315*1200*XX***2");
    Validated r = validated(text);
    // The list follows the file: header, first member, its provider loop, its coordination loop,
    // then the members after it. HD05 comes last although the coverage of the subscriber was
    // walked long before, because this HD belongs to a later loop.
    const std::vector<Expected> want = {
        {"Invalid Value", "BGN05", "0/0/1", "BGN*00*12456*20070315*1200*XX***2"},
        {"Invalid Value", "INS08", "0/0/1", "INS*Y*18*021*28*A*E**XX"},
        {"Invalid Value", "LX01", "0/2/2", "LX*"},
        {"Invalid Value", "COB01", "0/0/1", "COB*X*POLICY99*1"},
        {"Required Field Missing", "NM104", "0/2/2", "NM1*QD*1*SMITH"},
        {"Invalid Value", "HD05", "0/2/2", "HD*021**DEN**XXX"},
    };
    EXPECT_EQ(found(r), want) << describe(found(r));
    EXPECT_FALSE(r.answer);
}


// --- sound behaviours ---------------------------------------------------------------------

// Dates are read as CCYYMMDD texts: a text that is no date, whatever it
// holds, gives the row's own finding and the checks go on.
TEST(Vld834, DatesThatAreNoDateGiveTheRowsFinding) {
    // A place where a date is read, with the finding a bad one gives there. Text and grade differ
    // by place, so each row brings its own.
    struct DateRow {
        const char* name;
        const char* from;
        // Together with `after` this rebuilds the segment around the tested value: "BGN*00*12456*"
        // + "1" + "*1200*ET***2". A date that ends its segment has "" after it.
        const char* before;  // the segment text up to the date
        const char* after;   // and after it
        const char* source;
        const char* text;
        const char* grade;
    };
    // `from` must be a whole segment of the fixture. BGN03 and DMG02 report "Invalid Value", the
    // other rows "Invalid Date Value", and the coverage date alone is graded 0/2/2.
    const DateRow rows[] = {
        {"BGN03", "BGN*00*12456*20070315*1200*ET***2", "BGN*00*12456*", "*1200*ET***2", "BGN03", "Invalid Value",
         "0/0/1"},
        {"header DTP03", "DTP*007*D8*20070301", "DTP*007*D8*", "", "DTP03", "Invalid Date Value", "0/0/1"},
        {"INS12", kSubscriber, "INS*Y*18*021*28*A*E**FT***D8*", "", "INS12", "Invalid Date Value", "0/0/1"},
        {"member DTP03", "DTP*356*D8*20070301", "DTP*356*D8*", "", "DTP03", "Invalid Date Value", "0/0/1"},
        {"DMG02", "DMG*D8*19700415*M*M*C*1", "DMG*D8*", "*M*M*C*1", "DMG02", "Invalid Value", "0/0/1"},
        {"disability DTP03", "DTP*360*D8*20060101", "DTP*360*D8*", "", "DTP03", "Invalid Date Value", "0/0/1"},
        {"coverage DTP03", "DTP*348*D8*20070301", "DTP*348*D8*", "", "DTP03", "Invalid Date Value", "0/2/2"},
        {"COB DTP03", "DTP*344*D8*20060101", "DTP*344*D8*", "", "DTP03", "Invalid Date Value", "0/0/1"},
    };
    // Several of these would get through a check that turned the text into a number first:
    // "020070315" has the value of a real date, and the very long ones do not fit the integer
    // types. The expected finding is the same for each value, so no kind of bad text may take a
    // way of its own or end the run.
    const char* notDates[] = {
        "2007O315",              // a letter among the digits
        "ABCDEFGH",              // no digit at all
        "1",                     // a number far below a date
        "020070315",             // a date behind a leading zero
        "20070315000",           // past 32 bits
        "99999999999999999999",  // past 64 bits
        "21000229",              // 2100 is no leap year
        "2007-03-15",            // separators
    };
    for (const auto& row : rows)
        for (const char* value : notDates) {
            // None of the values holds a "*" or "~", so the result is always one segment with the
            // same number of elements, and "*" in the expected finding stands for it.
            const std::string to = std::string(row.before) + value + row.after;
            expectCase({row.name, row.from, to, {{row.text, row.source, row.grade, "*"}}});
        }
    // and a leap day of a year that has one passes everywhere
    for (const auto& row : rows)
        expectCase({row.name, row.from, std::string(row.before) + "20000229" + row.after, {}});
}

// The provider's contacts and address. Built onto the parsed provider name,
// so that they run whether or not the parser takes them after that name.
struct ProviderContact {
    // Goes to SCOPED_TRACE, as the rows run in one loop.
    const char* name;
    // Index 0 is PER01, so the three pairs of qualifier and number lie at 2 to 7. An empty text
    // means the element is not set.
    std::vector<std::array<const char*, 9>> pers;  // PER01 to PER09
    // Index 3 is N405: N404 is left out, so the positions do not follow the element numbers. An
    // empty list leaves the N4 of the parsed name as it is.
    std::vector<std::string> n4;                   // N401, N402, N403, N405 ("" for no N4)
    // Labels and not segment texts, since the segments made here were never read from a file.
    std::vector<Expected> expected;                // "on": NM1, PER1, PER2 ..., N4
};

TEST(Vld834, ProviderContactsAndAddress) {
    using P = std::array<const char*, 9>;
    // The rows with a gap show how pairs are read. With "EM" and no number the second pair reports
    // PER06. With the first pair empty and the second complete, PER03 and PER04 are reported as
    // missing although one pair is there. With no pair at all nothing is reported, even with a
    // name in PER02.
    const std::vector<ProviderContact> cases = {
        {"a complete contact", {P{"IC", "", "TE", "1", "EM", "a@b", "", "", ""}}, {}, {}},
        {"PER01 not IC", {P{"IP", "", "TE", "1", "", "", "", "", ""}}, {}, {{"Invalid Value", "PER01", "0/0/1", "PER1"}}},
        {"no number", {P{"IC", "", "TE", "", "", "", "", "", ""}}, {}, {{"Required Field Missing", "PER04", "0/0/1", "PER1"}}},
        {"number without qualifier", {P{"IC", "", "", "1", "", "", "", "", ""}}, {},
         {{"Required Field Missing", "PER03", "0/0/1", "PER1"}}},
        {"second pair unnumbered", {P{"IC", "", "TE", "1", "EM", "", "", "", ""}}, {},
         {{"Required Field Missing", "PER06", "0/0/1", "PER1"}}},
        // an invalid qualifier is named by its own element
        {"second pair off the list", {P{"IC", "", "TE", "1", "XY", "2", "", "", ""}}, {},
         {{"Invalid Value", "PER05", "0/0/1", "PER1"}}},
        {"third pair off the list and unnumbered", {P{"IC", "", "TE", "1", "FX", "2", "XY", "", ""}}, {},
         {{"Invalid Value", "PER07", "0/0/1", "PER1"}, {"Required Field Missing", "PER08", "0/0/1", "PER1"}}},
        // one pair present, read at the first position
        {"only the second pair", {P{"IC", "", "", "", "TE", "1", "", "", ""}}, {},
         {{"Required Field Missing", "PER03", "0/0/1", "PER1"}, {"Required Field Missing", "PER04", "0/0/1", "PER1"}}},
        {"no pairs", {P{"IC", "DESK", "", "", "", "", "", "", ""}}, {}, {}},
        {"three contacts",
         {P{"IC", "", "TE", "1", "", "", "", "", ""}, P{"IC", "", "TE", "2", "", "", "", "", ""},
          P{"XX", "", "TE", "3", "", "", "", "", ""}},
         {},
         {{"Segment Repeat Count Exceeded: Provider Comm Numbers", "PER", "1/2/1", "NM1"},
          {"Invalid Value", "PER01", "0/0/1", "PER3"}}},
        {"two contacts", {P{"IC", "", "TE", "1", "", "", "", "", ""}, P{"IC", "", "FX", "2", "", "", "", "", ""}}, {}, {}},
        {"N4 with its city only", {}, {"PHILADELPHIA", "", "", ""},
         {{"Required Field Missing", "N402", "0/0/1", "N4"}, {"Required Field Missing", "N403", "0/0/1", "N4"}}},
        {"N405 off the list", {}, {"PHILADELPHIA", "PA", "19103", "RJ"}, {{"Invalid Value", "N405", "0/0/1", "N4"}}},
        {"N405 60", {}, {"PHILADELPHIA", "PA", "19103", "60"}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Parsed anew for each row, so the contacts added for one row are gone in the next.
        Validated r = parsed(cleanText());
        segNM1& name = *r.st().MemberLevelDetails.Item(1).HealthCoverages.Item(1).ProviderInfoObjects.Item(1)
                            .IndividualOrgEntity;
        // Pairs each segment of interest with its label, to be matched by address. The name comes
        // first, so the list has one entry when the first contact is added, and that contact
        // becomes "PER1".
        std::vector<std::pair<const Segment*, std::string>> named = {{&name, "NM1"}};
        for (const auto& p : k.pers) {
            auto per = std::make_unique<segPER>();
            per->PER01 = p[0];
            per->PER02 = p[1];
            // f / 2 + 1 is the pair and f % 2 + 1 the part, 1 for the qualifier and 2 for the
            // number. For f = 3 this gives pair 2, part 2, taken from p[5], which is PER06. Empty
            // elements are skipped and so stay unset.
            for (int f = 0; f < 6; ++f)
                if (*p[2 + f]) per->PER_CommNbr(f / 2 + 1, f % 2 + 1, p[2 + f]);
            per->RecordStrings.Add("PER", "PER");
            // Has to come before the move below: afterwards `per` is null, and the address of the
            // contact could no longer be taken from it.
            named.emplace_back(per.get(), "PER" + std::to_string(named.size()));
            name.Contacts.Add(std::move(per));
        }
        if (!k.n4.empty()) {
            // The N4 object is already part of the name, so it is filled in place and not added
            // like the contacts.
            segN4& n4 = *name.SegmentN4;
            n4.N401 = k.n4[0];
            n4.N402 = k.n4[1];
            n4.N403 = k.n4[2];
            n4.N405 = k.n4[3];
            n4.RecordStrings.Add("N4", "N4");
            named.emplace_back(&n4, "N4");
        }
        // Must follow the additions and come before run(). Otherwise each row that adds a contact
        // or an address would also get "Incorrect Segment Count".
        r.st().SegmentSE->SE01 = std::to_string(r.st().fncRecordCount());  // the added segments counted
        run(r);
        std::vector<Expected> got;
        for (const auto& e : r.events) {
            // Stays empty if the finding sits on a segment outside `named`. The comparison then
            // fails, so a finding on the wrong segment does not slip through.
            std::string on;
            for (const auto& [s, label] : named)
                for (long i = 1; i <= s->HIPAAErrors.Count(); ++i)
                    if (s->HIPAAErrors.pointerAt(i) == e) on += (on.empty() ? "" : "+") + label;
            got.push_back({e->ErrDescription, e->ErrSource, grade(*e), on});
        }
        EXPECT_EQ(got, k.expected) << describe(got);
        EXPECT_EQ(r.answer, k.expected.empty());
    }
}


// --- the whole road ----------------------------------------------------------------------

std::string dumped(const std::string& text) {
    // The process number in the name keeps test programs that run at the same time from writing
    // over each other's files.
    const auto path = std::filesystem::temp_directory_path() / ("vld834_" + std::to_string(::getpid()) + ".x12");
    {
        // The block ends the stream before the command starts, so the whole text is on disk when
        // the dump program opens it. Binary mode keeps the bytes as they are.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    const std::string outPath = path.string() + ".txt";
    // VELMORA_DUMP is the path of the dump program, set by the build. The quotes allow blanks in
    // the temporary path, and 2>&1 puts error output into the same file, so that it shows in a
    // failure message.
    const std::string cmd = std::string(VELMORA_DUMP) + " '" + path.string() + "' > '" + outPath + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    // A failed command is recorded but does not stop here: what it wrote is still read, and both
    // files are still removed.
    EXPECT_EQ(rc, 0);
    std::string d = readBytes(outPath);
    std::filesystem::remove(path);
    std::filesystem::remove(outPath);
    return d;
}

TEST(Vld834, FindingsShowInTheDump) {
    // The counterpart of the checks below: as the clean text dumps without "<Error>", an error
    // line in the second dump must come from the changed IDC02.
    EXPECT_EQ(dumped(cleanText()).find("<Error>"), std::string::npos);

    const std::string d = dumped(recounted(changed(cleanText(), "IDC*PLAN A*H*1*1", "IDC*PLAN A*X*1*1")));
    EXPECT_NE(d.find("<Error> IDC02: Invalid Value"), std::string::npos) << d;
    EXPECT_NE(d.find("ERROR NODE"), std::string::npos) << d;  // in the error list
}

// A finding about a segment the file lacks is shown on the loop that should
// have held it, so the set never reads as free of errors.
TEST(Vld834, MissingSegmentsShowTheirFindings) {
    // Each pair is a segment to delete and the line that must then appear. The provider row looks
    // for a segment finding on the NM1, while "no provider name" in the coverage table lists only
    // its elements, so the dump shows more than that table expects from the validator.
    for (const auto& [from, shown] : std::vector<std::pair<std::string, std::string>>{
             {"BGN*00*12456*20070315*1200*ET***2", "<Error> BGN: Required Segment Missing"},
             {kProvider, "<Error> NM1: Required Segment Missing: Provider Name"},
             {"DTP*348*D8*20070301", "<Error> DTP: Required Segment Missing: Health Coverage Dates"}}) {
        SCOPED_TRACE(from);
        // Recounted, so that the missing segment does not bring a count error along with it.
        const std::string d = dumped(recounted(changed(cleanText(), from, "")));
        EXPECT_NE(d.find(shown), std::string::npos) << d;
    }
}

// Every 834 set of the public samples runs through the validator.
TEST(Vld834, PublicSamplesRunThrough) {
    // The return value is used in two ways: below zero stands for samples that are not there, zero
    // for samples without such a set. Both skip the test and do not fail it.
    const int sets = test::forEachSampleSet("834", [](const std::filesystem::path& path, segST& st) {
        std::vector<std::string> findings;
        // Nothing is said about which findings the samples give; they are printed for the reader.
        // The check is that validating a set throws no exception. The list is declared outside the
        // macro so that it can still be used after it.
        EXPECT_NO_THROW(findings = test::findingsOf<vld834>(st));
        for (const auto& f : findings) std::cout << "  " << path.filename().string() << "  " << f << "\n";
    });
    if (sets < 0) GTEST_SKIP() << "no public samples beside the project (" << test::samplesRoot() << ")";
    if (sets == 0) GTEST_SKIP() << "the public samples hold no 834 set";
}


// --- the provider's and the other insurer's address and contacts in the file -------------

// The clean interchange with an address, a contact and a specialty under the
// provider's name and an address and a contact under the other insurer.
const char* kProviderDetails =
    "NM1*P3*1*WELBY*MARCUS****XX*1234567893*25~N3*1 DOCTOR WAY~N4*PHILADELPHIA*PA*19109~"
    "PER*IC**TE*2155553333*FX*2155553334~PRV*PC*ZZ*207Q00000X";
// Begins with the N1 it replaces, so the loop keeps its name and gains three segments. The postal
// code and the telephone number differ from those of the provider, which lets a row change one of
// the two alone.
const char* kInsurerDetails = "N1*IN*OTHER INSURANCE CO~N3*9 INSURER ROAD~N4*HARTFORD*CT*06101~PER*IC**TE*8605550000";

// Counted once, after both replacements. The provider gains four segments and the insurer three,
// so SE01 goes from 68 to 75. Both texts start with the segment they replace, so kProvider is
// still a valid holder.
std::string withDetails() {
    return recounted(changed(changed(cleanText(), kProvider, kProviderDetails), "N1*IN*OTHER INSURANCE CO",
                             kInsurerDetails));
}

// Whether the parser takes those segments where the guide places them.
bool detailsTaken(Validated& r) {
    // Without the closing IEA the parse did not reach the end, and the loops read below might not
    // be there at all. This must stay the first check.
    if (!r.isa->SegmentIEA->present()) return false;
    segHD& hd = r.st().MemberLevelDetails.Item(1).HealthCoverages.Item(1);
    const segNM1& name = *hd.ProviderInfoObjects.Item(1).IndividualOrgEntity;
    // A count of exactly one means that each contact landed under its own name. If one loop took
    // both, or neither, the rows of the test would not be about what they say.
    return name.SegmentN4->present() && name.Contacts.Count() == 1 && hd.COBs.Item(1).InsuranceCoName->present() &&
           hd.COBs.Item(1).InsuranceCoName->Contacts.Count() == 1;
}

TEST(Vld834, ProviderAndInsurerDetailsInTheFile) {
    {
        Validated r = parsed(withDetails());
        // Skips the whole test, including the rows further down, since GTEST_SKIP returns from it.
        // They would fail for reasons of the parser, not of the validator.
        if (!detailsTaken(r)) GTEST_SKIP() << "the parser does not take these segments in loops 2310 and 2330 yet";
        run(r);
        // The enlarged text has to be free of findings first, as the rows below compare with it in
        // the way the tables compare with the clean fixture.
        EXPECT_TRUE(r.answer) << describe(found(r));
    }
    // These rows change segments that the plain fixture does not have, so expectCase(), which
    // starts from cleanText(), cannot run them. The loop below repeats its steps on this text.
    const std::string base = withDetails();
    // The third contact in "three provider contacts" lacks its number, which shows that contacts
    // past the limit are still checked: the repeat finding sits on the name, PER04 on the contact.
    const std::vector<Case> cases = {
        {"provider N4 without state and code", "N4*PHILADELPHIA*PA*19109", "N4*PHILADELPHIA",
         {{"Required Field Missing", "N402", "0/0/1", "*"}, {"Required Field Missing", "N403", "0/0/1", "*"}}},
        {"provider N405 RJ", "N4*PHILADELPHIA*PA*19109", "N4*PHILADELPHIA*PA*19109**RJ",
         {{"Invalid Value", "N405", "0/0/1", "*"}}},
        {"provider PER01 not IC", "PER*IC**TE*2155553333*FX*2155553334", "PER*IP**TE*2155553333*FX*2155553334",
         {{"Invalid Value", "PER01", "0/0/1", "*"}}},
        {"provider second pair off the list", "PER*IC**TE*2155553333*FX*2155553334",
         "PER*IC**TE*2155553333*XY*2155553334", {{"Invalid Value", "PER05", "0/0/1", "*"}}},
        {"provider second pair unnumbered", "PER*IC**TE*2155553333*FX*2155553334", "PER*IC**TE*2155553333*FX",
         {{"Required Field Missing", "PER06", "0/0/1", "*"}}},
        {"three provider contacts", "PER*IC**TE*2155553333*FX*2155553334",
         "PER*IC**TE*2155553333~PER*IC**TE*2155553335~PER*IC**EM",
         {{"Segment Repeat Count Exceeded: Provider Comm Numbers", "PER", "1/2/1", kProvider},
          {"Required Field Missing", "PER04", "0/0/1", "PER*IC**EM"}}},
        // the other insurer's name loop takes part in no check
        {"insurer's contact", "PER*IC**TE*8605550000", "PER*XX", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Validated r = validated(recounted(changed(base, k.from, k.to)));
        std::vector<Expected> want = k.expected;
        // The same reading of "*" as in expectCase(): the mark stands for the replacing text as a
        // whole.
        for (auto& w : want)
            if (w.on == "*") w.on = k.to;
        EXPECT_EQ(found(r), want) << describe(found(r));
    }
}

}  // namespace
}  // namespace velmora
