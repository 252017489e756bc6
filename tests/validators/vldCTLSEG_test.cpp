// The envelope findings, each raised by one small change to a valid
// interchange (tests/fixtures/envelope.x12: two groups, a 270 group of two
// sets and an 835 group of one set, both of which use ST02 0001).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "validators/vldCTLSEG.h"

namespace velmora {
namespace {

using test::fixture;
using test::readBytes;

// One expected event. The names in "on" must stand in the order in which holders() walks the tree,
// so a finding under header and trailer is written ISA+IEA.
struct Expected {
    const char* text;
    const char* source;
    const char* on;  // the segments holding it, joined by "+": ISA, TA1, IEA, GS1, GE1, ST1.2 ...
    int level, type, severity;
};

// With an empty "from" the fixture is used as it stands, for cases that vary just the version or
// the database flag.
struct Case {
    const char* name;
    const char* from;  // the first occurrence is replaced
    const char* to;
    // Counts events, not findings: a control number mismatch is one finding raised twice and so
    // takes two equal entries. An empty list also means that fncValidate must answer true.
    std::vector<Expected> expected;  // one per event, in order
    // Handed to the reader and the validator, not taken from the text. The case with ISA11 U and
    // version 00501 still has 00401 in ISA12, and just ISA11 is reported.
    const char* version = "00401";
    // When true, trading partners are looked up. The unchanged fixture then gives three findings,
    // on the ISA and on both GS segments. A sender already in error is not looked up: a blank
    // ISA06 gives its own finding plus the two for the groups.
    bool database = false;
};

// Keeps the tree together with the events, because holders() later searches the tree's segments
// for the very objects the events delivered.
struct Validated {
    std::unique_ptr<segISA> isa;
    std::vector<std::shared_ptr<clsHIPAAError>> events;
    bool answer = false;
};

// Replaces just the first occurrence, so a pattern found in both groups changes the first one. To
// reach the second group, a pattern needs text of its own, such as GE*1*2~. The text is taken by
// value, which leaves kValid unchanged for the next case.
std::string changed(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    size_t p = text.find(from);
    // Without this a pattern that no longer matches the fixture would quietly test the valid text,
    // and a case expecting no finding would pass for nothing.
    EXPECT_NE(p, std::string::npos) << "fixture lacks: " << from;
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
}

// The path the envelope tests share: read the text into a tree, give that tree to a validator,
// collect its events and keep the answer. The validator ends here, while the tree and the findings
// live on in the result.
Validated validate(const std::string& text, const std::string& version = "00401", bool database = false) {
    Validated r;
    ParseContext ctx;
    // The same version goes to the context and to the validator below; setting just one would read
    // the file under one version and check it under another.
    ctx.X12Version = version;
    r.isa = fncReadText(ctx, text);
    vldCTLSEG v;
    v.X12Version = version;
    v.InterchangeControl(*r.isa);
    v.DatabaseAccessible(database);
    // Set before fncValidate, because the events come while it runs. The listener refers to the
    // local result, which is fine as the validator ends with this function.
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { r.events.push_back(e); };
    r.answer = v.fncValidate();
    return r;
}

// Compares addresses, not contents. Two findings with the same text, such as the lookups for GS1
// and GS2, are therefore told apart.
bool holds(const Segment& s, const clsHIPAAError* e) {
    for (long i = 1; i <= s.HIPAAErrors.Count(); ++i)
        if (s.HIPAAErrors.pointerAt(i).get() == e) return true;
    return false;
}

// The names of the envelope segments holding the finding.
std::string holders(segISA& isa, const clsHIPAAError* e) {
    std::string out;
    // Adds the name when the segment holds the finding, with a "+" before it unless it is the
    // first. If no envelope segment holds the finding, the result stays empty and matches no
    // expected entry.
    auto note = [&](const Segment& s, const std::string& name) {
        if (holds(s, e)) out += (out.empty() ? "" : "+") + name;
    };
    note(isa, "ISA");
    note(*isa.SegmentTA1, "TA1");
    for (long g = 1; g <= isa.FunctionalGroups.Count(); ++g) {
        segGS& gs = isa.FunctionalGroups.Item(g);
        const std::string n = std::to_string(g);
        note(gs, "GS" + n);
        // Sets are named by group and position, both from 1, so the second set of the first group
        // is ST1.2. Position is used because control numbers repeat: both groups have a set 0001.
        for (long s = 1; s <= gs.TransactionSets.Count(); ++s) {
            segST& st = gs.TransactionSets.Item(s);
            note(st, "ST" + n + "." + std::to_string(s));
            note(*st.SegmentSE, "SE" + n + "." + std::to_string(s));
        }
        // Noted after the group's sets, as it stands in the text. Like the TA1 and IEA, the GE is
        // dereferenced whether or not the text had one.
        note(*gs.SegmentGE, "GE" + n);
    }
    note(*isa.SegmentIEA, "IEA");
    return out;
}

// Read before the test bodies run and shared by them. The first test asserts that it is not empty,
// since the other tests build on this text.
const std::string kValid = readBytes(fixture("envelope.x12"));

constexpr const char* kInvalid = "Invalid Value";
constexpr const char* kRequired = "Required Field Missing";
// The whole first GS segment, for cases that must change several elements at once. With HC alone
// in GS01 the old GS08 would be reported, so the professional case replaces both together.
constexpr const char* kGroup1 = "GS*HS*SUBMITTER*RECEIVER*20070315*1230*1*X*004010X092A1~";

TEST(EnvelopeValidator, ValidInterchangeHasNoFinding) {
    ASSERT_FALSE(kValid.empty());
    Validated r = validate(kValid);
    EXPECT_TRUE(r.answer);
    EXPECT_TRUE(r.events.empty());
    // Checks that the groups and sets were really read; an interchange with fewer of them could be
    // free of findings too.
    ASSERT_EQ(r.isa->FunctionalGroups.Count(), 2);
    EXPECT_EQ(r.isa->FunctionalGroups.Item(1).TransactionSets.Count(), 2);
}

// Each case changes the valid text in one place and lists every event that must follow, so an
// extra finding fails the case just as a lost one does.
TEST(EnvelopeValidator, EachFindingFromOneChange) {
    // Example: putting 03 in place of 00 in ISA01 leaves ISA02 blank, and the one event is a
    // required field finding on the ISA. With the ISA02 value replaced as well, the list is empty.
    // Replacements inside the ISA keep the width of its elements, so SECRET is padded to ten
    // characters.
    const std::vector<Case> cases = {
        // authorization and security information
        {"ISA01 unknown", "ISA*00*", "ISA*99*", {{kInvalid, "ISA01", "ISA", 0, 0, 0}}},
        {"ISA01 03, ISA02 blank", "ISA*00*", "ISA*03*", {{kRequired, "ISA02", "ISA", 0, 2, 0}}},
        {"ISA01 03, ISA02 given", "ISA*00*          *", "ISA*03*SECRET    *", {}},
        {"ISA01 00, ISA02 given", "ISA*00*          *", "ISA*00*SECRET    *", {}},
        {"ISA03 unknown", "*00*          *ZZ", "*99*          *ZZ", {{kInvalid, "ISA03", "ISA", 0, 0, 0}}},
        {"ISA03 01, ISA04 blank", "*00*          *ZZ", "*01*          *ZZ", {{kRequired, "ISA04", "ISA", 0, 2, 0}}},
        {"ISA03 01, ISA04 given", "*00*          *ZZ", "*01*PASSWORD  *ZZ", {}},
        // sender and receiver
        {"ISA05 unknown", "*ZZ*SUBMITTER", "*99*SUBMITTER", {{kInvalid, "ISA05", "ISA", 0, 0, 0}}},
        {"ISA05 unknown, ISA06 blank", "*ZZ*SUBMITTER      ", "*99*               ",
         {{kInvalid, "ISA05", "ISA", 0, 0, 0}}},
        {"ISA06 blank", "*ZZ*SUBMITTER      ", "*ZZ*               ", {{kRequired, "ISA06", "ISA", 0, 2, 0}}},
        {"ISA07 unknown", "*ZZ*RECEIVER", "*99*RECEIVER", {{kInvalid, "ISA07", "ISA", 0, 0, 0}}},
        {"ISA08 blank", "*ZZ*RECEIVER       ", "*ZZ*               ", {{kRequired, "ISA08", "ISA", 0, 2, 0}}},
        {"trading partners looked up",
         "",
         "",
         {{"Trading Partner Not Found For Interchange ID Type: ZZ  ID: SUBMITTER      ", "ISA05/ISA06", "ISA", 0, 1, 0},
          {"Trading Partner Not Found For Trading Partner ID: SUBMITTER", "GS02", "GS1", 0, 1, 0},
          {"Trading Partner Not Found For Trading Partner ID: SUBMITTER", "GS02", "GS2", 0, 1, 0}},
         "00401",
         true},
        {"lookup skipped for a sender in error",
         "*ZZ*SUBMITTER      ",
         "*ZZ*               ",
         {{kRequired, "ISA06", "ISA", 0, 2, 0},
          {"Trading Partner Not Found For Trading Partner ID: SUBMITTER", "GS02", "GS1", 0, 1, 0},
          {"Trading Partner Not Found For Trading Partner ID: SUBMITTER", "GS02", "GS2", 0, 1, 0}},
         "00401",
         true},
        {"lookup skipped for an empty GS02",
         "GS*HS*SUBMITTER*",
         "GS*HS**",
         {{"Trading Partner Not Found For Interchange ID Type: ZZ  ID: SUBMITTER      ", "ISA05/ISA06", "ISA", 0, 1, 0},
          {kRequired, "GS02", "GS1", 0, 2, 0},
          {"Trading Partner Not Found For Trading Partner ID: SUBMITTER", "GS02", "GS2", 0, 1, 0}},
         "00401",
         true},
        // separator against version, version, acknowledgment, usage
        {"ISA11 ^ in a 4010 file", "*U*00401*", "*^*00401*", {{kInvalid, "ISA11", "ISA", 0, 0, 0}}},
        {"ISA11 U in a 5010 file", "", "", {{kInvalid, "ISA11", "ISA", 0, 0, 0}}, "00501"},
        {"ISA11 ^ in a 5010 file", "*U*00401*", "*^*00401*", {}, "00501"},
        {"ISA11 : in a 5010 file", "*U*00401*", "*:*00401*", {}, "00501"},
        {"ISA12 unknown", "*U*00401*", "*U*00402*", {{kInvalid, "ISA12", "ISA", 0, 0, 0}}},
        {"ISA12 5010", "*U*00401*", "*U*00501*", {}},
        {"ISA14 unknown", "*000000905*0*T*", "*000000905*2*T*", {{kInvalid, "ISA14", "ISA", 0, 0, 0}}},
        {"ISA15 unknown", "*0*T*:~", "*0*X*:~", {{kInvalid, "ISA15", "ISA", 0, 0, 0}}},
        // interchange acknowledgment
        {"TA1 valid", ":~GS*HS", ":~TA1*000000905*070315*1230*A*031~GS*HS", {}},
        {"TA104 unknown", ":~GS*HS", ":~TA1*000000905*070315*1230*X*000~GS*HS", {{kInvalid, "TA104", "TA1", 0, 0, 2}}},
        {"TA105 032", ":~GS*HS", ":~TA1*000000905*070315*1230*A*032~GS*HS", {{kInvalid, "TA105", "TA1", 0, 0, 2}}},
        // interchange trailer
        {"IEA01 differs", "IEA*2*", "IEA*3*", {{"Incorrect Functional Group Count:  Count=2", "IEA01", "IEA", 0, 1, 0}}},
        {"IEA01 leading zero", "IEA*2*", "IEA*02*", {}},
        {"IEA01 leading number", "IEA*2*", "IEA*2A*", {}},
        {"IEA02 differs",
         "IEA*2*000000905",
         "IEA*2*000000906",
         {{"Control Numbers Don't Match", "IEA02", "ISA+IEA", 0, 1, 0},
          {"Control Numbers Don't Match", "IEA02", "ISA+IEA", 0, 1, 0}}},
        {"IEA02 equal in number, not in text",
         "IEA*2*000000905",
         "IEA*2*905",
         {{"Control Numbers Don't Match", "IEA02", "ISA+IEA", 0, 1, 0},
          {"Control Numbers Don't Match", "IEA02", "ISA+IEA", 0, 1, 0}}},
        {"IEA missing",
         "IEA*2*000000905~",
         "",
         {{"Interchange Control Trailer Not Found", "L_ISA", "ISA", 1, 1, 0},
          {"Error In Interchange Control", "L_ISA", "ISA", 1, -1, 0}}},
        // group control numbers
        {"GS06 repeated", "*1230*2*X*004010X091A1", "*1230*1*X*004010X091A1",
         {{"Duplicate Group Control Number", "GS06", "GS2", 0, 3, 0}}},
        // group header
        {"GS08 empty", "*X*004010X092A1~", "*X*~", {{kRequired, "GS08", "GS1", 0, 2, 0}}},
        {"GS08 of another group", "*X*004010X092A1~", "*X*004010X091A1~", {{kInvalid, "GS08", "GS1", 0, 0, 0}}},
        {"GS08 without its addenda", "*X*004010X092A1~", "*X*004010X092~", {{kInvalid, "GS08", "GS1", 0, 0, 0}}},
        {"GS08 5010", "*X*004010X092A1~", "*X*005010X279~", {}},
        {"GS08 of another functional identifier", "GS*HS*", "GS*HC*", {{kInvalid, "GS08", "GS1", 0, 0, 0}}},
        {"GS01 HC, GS08 professional", kGroup1, "GS*HC*SUBMITTER*RECEIVER*20070315*1230*1*X*004010X098A1~", {}},
        {"GS01 HC, GS08 compared whole", kGroup1, "GS*HC*SUBMITTER*RECEIVER*20070315*1230*1*X*005010X222A1~",
         {{kInvalid, "GS08", "GS1", 0, 0, 0}}},
        {"GS01 FA", kGroup1, "GS*FA*SUBMITTER*RECEIVER*20070315*1230*1*X*004010~", {}},
        {"GS01 empty", "GS*HS*", "GS**", {{kRequired, "GS01", "GS1", 0, 2, 0}}},
        {"GS01 unknown, GS08 unchecked", kGroup1,
         "GS*XX*SUBMITTER*RECEIVER*20070315*1230*1*X*~", {{kInvalid, "GS01", "GS1", 0, 0, 0}}},
        {"GS02 empty", "GS*HS*SUBMITTER*", "GS*HS**", {{kRequired, "GS02", "GS1", 0, 2, 0}}},
        {"GS03 empty", "*SUBMITTER*RECEIVER*2007", "*SUBMITTER**2007", {{kRequired, "GS03", "GS1", 0, 2, 0}}},
        {"GS04 empty", "*RECEIVER*20070315*", "*RECEIVER**", {{kRequired, "GS04", "GS1", 0, 2, 0}}},
        {"GS05 empty", "*20070315*1230*1*", "*20070315**1*", {{kRequired, "GS05", "GS1", 0, 2, 0}}},
        {"GS06 empty", "*1230*1*X*", "*1230**X*", {{kRequired, "GS06", "GS1", 0, 2, 0}}},
        {"GS07 empty", "*1*X*004010X092A1", "*1**004010X092A1", {{kRequired, "GS07", "GS1", 0, 2, 0}}},
        {"GS07 unknown", "*1*X*004010X092A1", "*1*T*004010X092A1", {{kInvalid, "GS07", "GS1", 0, 0, 0}}},
        // group trailer
        {"GE01 differs", "GE*2*1~", "GE*3*1~",
         {{"Invalid Value: Tran Set Count (3) is not equal to actual number of Tran Sets (2)", "GE01", "GE1", 0, 2, 0}}},
        {"GE01 not a number", "GE*2*1~", "GE*A*1~",
         {{"Invalid Value: Tran Set Count (A) is not equal to actual number of Tran Sets (2)", "GE01", "GE1", 0, 2, 0}}},
        {"GE01 leading number", "GE*2*1~", "GE*2A*1~", {}},
        {"GE01 empty", "GE*2*1~", "GE**1~", {{kRequired, "GE01", "GE1", 0, 2, 0}}},
        {"GE02 empty", "GE*2*1~", "GE*2~", {{kRequired, "GE02", "GE1", 0, 2, 0}}},
        {"GE02 not compared with GS06", "GE*2*1~", "GE*2*5~", {}},
        {"GE missing: its findings on the GS",
         "GE*1*2~",
         "",
         {{kRequired, "GE01", "GS2", 0, 2, 0}, {kRequired, "GE02", "GS2", 0, 2, 0}}},
        // transaction-set control numbers
        {"ST02 repeated in a group", "ST*270*0002~", "ST*270*0001~",
         {{"Duplicate TranSet Control Number", "ST02", "ST1.2", 0, 3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Validated r = validate(changed(kValid, c.from, c.to), c.version, c.database);
        // The answer must agree with the events: true when none is expected, false as soon as
        // there is one, whatever its severity.
        EXPECT_EQ(r.answer, c.expected.empty());
        EXPECT_EQ(r.events.size(), c.expected.size());
        // The size difference is already reported above. Going on would index past the shorter
        // list, so just this case is dropped and the others still run.
        if (r.events.size() != c.expected.size()) continue;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Expected& x = c.expected[i];
            const clsHIPAAError& e = *r.events[i];
            EXPECT_EQ(e.ErrDescription, x.text);
            EXPECT_EQ(e.ErrSource, x.source);
            // Looked up after validation has finished, so both events of a control number mismatch
            // show ISA+IEA, even the first one.
            EXPECT_EQ(holders(*r.isa, &e), x.on);
            EXPECT_EQ(e.ErrLevel, x.level);
            EXPECT_EQ(e.ErrType, x.type);
            EXPECT_EQ(e.ErrSeverity, x.severity);
        }
    }
}

TEST(EnvelopeValidator, ControlNumberFindingIsOneObjectUnderBoth) {
    // The ISA carries 000000905, so a trailer with 1 differs. The table compares the contents of
    // the two events; here the pointers must be the same.
    Validated r = validate(changed(kValid, "IEA*2*000000905", "IEA*2*1"));
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].get(), r.events[1].get());
    // the header holds it first, the trailer after
    EXPECT_EQ(r.isa->HIPAAErrors.pointerAt(r.isa->HIPAAErrors.Count()).get(), r.events[0].get());
    EXPECT_EQ(r.isa->SegmentIEA->HIPAAErrors.pointerAt(r.isa->SegmentIEA->HIPAAErrors.Count()).get(),
              r.events[0].get());
}

TEST(EnvelopeValidator, RepeatedGroupControlNumbers) {
    // groups with GS06 1, 2, 1, 1: the third and the fourth are duplicates
    const std::string isa = kValid.substr(0, kValid.find("GS*"));
    // Starts with the fixture's interchange header, cut off before its first group, so the IEA
    // below must repeat 000000905.
    std::string text = isa;
    // The groups hold no sets and say so with GE*0, and IEA*4 matches the four groups. That leaves
    // the repeated GS06 values as the sole findings.
    for (const char* n : {"1", "2", "1", "1"})
        text += std::string("GS*HS*SUBMITTER*RECEIVER*20070315*1230*") + n + "*X*004010X092A1~GE*0*" + n + "~";
    text += "IEA*4*000000905~";
    Validated r = validate(text);
    ASSERT_EQ(r.events.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(r.events[i]->ErrDescription, "Duplicate Group Control Number");
        // Event 0 belongs to the third group and event 1 to the fourth, hence i + 3. The fourth
        // repeats two earlier numbers but gets one finding, and the first group, where the number
        // is new, gets none.
        EXPECT_EQ(holders(*r.isa, r.events[i].get()), "GS" + std::to_string(i + 3));
    }
    EXPECT_FALSE(r.answer);
}

TEST(EnvelopeValidator, EveryGroupCheckedAfterAFailure) {
    // the first group fails twice, the second once: all three are raised
    std::string text = changed(kValid, "GS*HS*", "GS*XX*");
    // Each change works on the result of the one before. GE*2~ drops GE02 from the first group;
    // GE**2~ below empties GE01 in the second.
    text = changed(text, "GE*2*1~", "GE*2~");
    text = changed(text, "GE*1*2~", "GE**2~");
    Validated r = validate(text);
    ASSERT_EQ(r.events.size(), 3u);
    // Events come group by group, the header before the trailer. An unknown GS01 leaves GS08
    // unchecked, so XX gives one finding and not two.
    EXPECT_EQ(holders(*r.isa, r.events[0].get()), "GS1");
    EXPECT_EQ(holders(*r.isa, r.events[1].get()), "GE1");
    EXPECT_EQ(holders(*r.isa, r.events[2].get()), "GE2");
    EXPECT_FALSE(r.answer);
}

TEST(EnvelopeValidator, GroupVersionTable) {
    // every code once, every convention list non-empty and without repeats
    std::vector<std::string_view> codes;
    // A code is counted among those seen so far before it is added, so a repeat fails at its
    // second entry and is named in the message.
    for (const auto& g : groupVersionTable()) {
        EXPECT_EQ(std::count(codes.begin(), codes.end(), g.gs01), 0) << g.gs01;
        codes.push_back(g.gs01);
        ASSERT_FALSE(g.gs08.empty()) << g.gs01;
        // Each convention is counted within its own group's list, so 1 means it found just itself.
        // The same convention under two different codes is not tested here.
        for (auto v : g.gs08) EXPECT_EQ(std::count(g.gs08.begin(), g.gs08.end(), v), 1) << g.gs01 << " " << v;
    }
    // The listed codes must each be in the table once. A further code in the table does not fail
    // this test.
    for (auto code : {"HS", "HB", "HR", "HN", "HI", "RA", "BE", "HP", "HC", "FA"})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), std::string_view(code)), 1) << code;
}

TEST(EnvelopeValidator, EmptyValidatorChecksAnEmptyInterchange) {
    // no interchange given: the checks meet empty values, never a missing object
    vldCTLSEG v;
    int events = 0;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>&) { ++events; };
    EXPECT_FALSE(v.fncValidate());
    // Asks for at least one event and not an exact number, so that adding a check to the validator
    // does not break this test.
    EXPECT_GT(events, 0);
    // Database lookups are off until a caller turns them on.
    EXPECT_FALSE(v.DatabaseAccessible());
}

}  // namespace
}  // namespace velmora
