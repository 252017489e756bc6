// The premium payment findings, each raised by a small change to a valid 820
// (tests/fixtures/vld820_clean.x12: a payment by ACH with its trace,
// currency, reference and coverage period, both parties, an organization
// summary with a line item, a member count and an adjustment, and one
// individual with a coverage period and an adjustment).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "support/road_rows.h"
#include "support/validated_set.h"
#include "validators/820_834/vld820.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::readBytes;

constexpr const char* kRequired = "Required Field Missing";
constexpr const char* kInvalid = "Invalid Value";

struct Expected {
    const char* text;
    const char* source;
    const char* on;  // the segments holding it, as ID@loop, joined by "+"
    int level, type, severity;
};

// A change to the clean file: the nth segment beginning with `from`
// becomes `to`; an empty `to` takes the segment out.
struct Change {
    const char* from;
    const char* to;
    int nth = 1;
};

struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<Expected> expected;  // one per event, in order
};

struct Validated : test::ValidatedSet {
    bool paymentFlag = false;
};

const std::string kClean = readBytes(fixture("vld820_clean.x12"));

// The clean file with its segments changed; SE01 follows the segment count
// unless a change names the SE itself.
std::string changed(const std::vector<Change>& changes) {
    std::string text = kClean;
    bool seChanged = false;
    for (const Change& c : changes) {
        const std::string from = std::string("\n") + c.from;
        size_t p = text.find(from);
        for (int n = 1; n < c.nth && p != std::string::npos; ++n) p = text.find(from, p + 1);
        EXPECT_NE(p, std::string::npos) << "fixture lacks: " << c.from;
        if (p == std::string::npos) continue;
        const size_t end = text.find('~', p) + 1;  // the segment and its terminator, after the line break
        const std::string to = *c.to ? std::string("\n") + c.to + "~" : std::string();
        text.replace(p, end - p, to);
        if (std::string(c.from).rfind("SE", 0) == 0) seChanged = true;
    }
    if (!seChanged) {
        const size_t st = text.find("\nST*");
        const size_t se = text.find("\nSE*");
        if (st != std::string::npos && se != std::string::npos) {
            long count = 1;
            for (size_t p = text.find('~', st); p < se; p = text.find('~', p + 1)) ++count;
            const size_t end = text.find('*', se + 4);
            text.replace(se + 4, end - se - 4, std::to_string(count));
        }
    }
    return text;
}

Validated parse(const std::string& text) { return test::parseUnvalidated<Validated>(text); }

void validate(Validated& r) {
    vld820 v;
    test::runValidator(v, r);
    r.paymentFlag = v.PaymentFlag();
}

Validated validate(const std::string& text) {
    Validated r = parse(text);
    validate(r);
    return r;
}

// Every segment object of the transaction set that the file holds, the set first.
void collect(Segment& s, std::vector<Segment*>& out) {
    out.push_back(&s);
    for (const OrderItem& item : s.orderItems())
        if (item.child) collect(*item.child, out);
}

// The segments of the set holding the finding, as ID@loop; a finding on an
// object the file does not hold is on nothing shown.
std::string holders(segST& st, const clsHIPAAError* e) {
    std::vector<Segment*> all;
    collect(st, all);
    std::string out;
    for (Segment* s : all)
        for (long i = 1; i <= s->HIPAAErrors.Count(); ++i)
            if (s->HIPAAErrors.pointerAt(i).get() == e) {
                out += (out.empty() ? "" : "+") + std::string(s->SegmentID()) + "@" + s->LoopID;
                break;
            }
    return out.empty() ? "(not shown)" : out;
}

std::string describe(const std::vector<Expected>& list) {
    std::string out;
    for (const Expected& e : list)
        out += std::string("\n  ") + e.on + " " + e.source + " \"" + e.text + "\" " + std::to_string(e.level) + "/" +
               std::to_string(e.type) + "/" + std::to_string(e.severity);
    return out;
}

std::string describe(Validated& r) {
    std::string out;
    for (const auto& e : r.events)
        out += "\n  " + holders(r.st(), e.get()) + " " + e->ErrSource + " \"" + e->ErrDescription + "\" " +
               std::to_string(e->ErrLevel) + "/" + std::to_string(e->ErrType) + "/" + std::to_string(e->ErrSeverity);
    return out;
}

void expectFindings(Validated& r, const std::vector<Expected>& expected, const std::string& name) {
    EXPECT_EQ(describe(r), describe(expected)) << name;
    // a set with findings never reads as valid
    EXPECT_EQ(r.answer, expected.empty()) << name;
}

TEST(PremiumPaymentValidator, CleanFileHasNoFinding) {
    ASSERT_FALSE(kClean.empty());
    EXPECT_EQ(changed({}), kClean);
    Validated r = validate(kClean);
    EXPECT_TRUE(r.answer);
    EXPECT_EQ(describe(r), "");
    EXPECT_TRUE(r.paymentFlag);
    EXPECT_EQ(r.st().Entities.Count(), 2);
    // nor did the parse find anything in it
    std::vector<Segment*> all;
    collect(r.st(), all);
    for (Segment* s : all) EXPECT_EQ(s->HIPAAErrors.Count(), 0) << s->ownText();
}


// The payment order line and its trace, as the clean file has them.
constexpr const char* kBPR = "BPR*C*1500*C*ACH*CCP*01*999999999*DA*123456789*1512345678**01*999988880*DA*98765*20070320";

TEST(PremiumPaymentValidator, EachFindingFromOneChange) {
    const std::vector<Case> cases = {
        // the transaction set
        {"SE01 wrong", {{"SE*", "SE*99*0001"}}, {{"Incorrect Segment Count:  Count=25", "SE01", "SE@S_TS", 0, 1, 0}}},
        {"SE01 with leading zeros", {{"SE*", "SE*0025*0001"}}, {}},
        {"SE02 differs",
         {{"SE*", "SE*25*0002"}},
         {{"Control Numbers Don't Match", "SE02", "ST@H_TS+SE@S_TS", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST@H_TS+SE@S_TS", 0, 1, 0}}},
        {"ST02 empty",
         {{"ST*", "ST*820*"}},
         {{kRequired, "ST02", "ST@H_TS", 0, 2, 2},
          {"Control Numbers Don't Match", "SE02", "ST@H_TS+SE@S_TS", 0, 1, 0},
          {"Control Numbers Don't Match", "SE02", "ST@H_TS+SE@S_TS", 0, 1, 0}}},
        {"no SE", {{"SE*", ""}}, {{"Error In TranSet", "H_TS", "ST@H_TS", 1, -1, 0}}},

        // the payment order
        {"no BPR: its findings on the ST",
         {{"BPR*", ""}},
         {{"Required Segment Missing", "BPR", "ST@H_TS", 2, 2, 0},
          {kRequired, "BPR01", "ST@H_TS", 0, 2, 1},
          {kRequired, "BPR02", "ST@H_TS", 0, 2, 1},
          {kRequired, "BPR03", "ST@H_TS", 0, 2, 1},
          {kRequired, "BPR04", "ST@H_TS", 0, 2, 1},
          {"Invalid Date Value", "BPR16", "ST@H_TS", 0, 2, 1}}},
        {"BPR01 empty", {{"BPR*", "BPR**1500*C*CHK************20070320"}}, {{kRequired, "BPR01", "BPR@H_TS", 0, 2, 1}}},
        {"BPR01 unknown", {{"BPR*", "BPR*Z*1500*C*CHK************20070320"}}, {{kInvalid, "BPR01", "BPR@H_TS", 0, 2, 1}}},
        {"BPR02, BPR03 empty",
         {{"BPR*", "BPR*I***CHK************20070320"}},
         {{kRequired, "BPR02", "BPR@H_TS", 0, 2, 1}, {kRequired, "BPR03", "BPR@H_TS", 0, 2, 1}}},
        {"BPR03 unknown, BPR04 empty",
         {{"BPR*", "BPR*I*1500*X*************20070320"}},
         {{kInvalid, "BPR03", "BPR@H_TS", 0, 2, 1}, {kRequired, "BPR04", "BPR@H_TS", 0, 2, 1}}},
        {"BPR04 unknown: no account needed",
         {{"BPR*", "BPR*I*1500*C*XYZ************20070320"}},
         {{kInvalid, "BPR04", "BPR@H_TS", 0, 2, 1}}},
        {"cheque without accounts", {{"BPR*", "BPR*I*1500*C*CHK************20070320"}}, {}},
        {"ACH without accounts",
         {{"BPR*", "BPR*C*1500*C*ACH************20070320"}},
         {{kRequired, "BPR05", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR06", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR07", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR08", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR09", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR12", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR13", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR14", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR15", "BPR@H_TS", 0, 2, 1}}},
        {"cheque with half an account",
         {{"BPR*", "BPR*C*1500*C*CHK**01*******999988880***20070320"}},
         {{kRequired, "BPR07", "BPR@H_TS", 0, 2, 1}, {kRequired, "BPR12", "BPR@H_TS", 0, 2, 1}}},
        {"cheque with the other halves",
         {{"BPR*", "BPR*C*1500*C*CHK****DA****01**DA**20070320"}},
         {{kRequired, "BPR09", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR13", "BPR@H_TS", 0, 2, 1},
          {kRequired, "BPR15", "BPR@H_TS", 0, 2, 1}}},
        {"codes outside their lists, trace numbers that differ, no such day",
         {{"BPR*", "BPR*C*1500*C*ACH*ZZZ*02*999999999*XX*123456789*1512345679*123456789*09*999988880*XX*98765*20070230"}},
         {{kInvalid, "BPR05", "BPR@H_TS", 0, 2, 1},
          {kInvalid, "BPR06", "BPR@H_TS", 0, 2, 1},
          {kInvalid, "BPR08", "BPR@H_TS", 0, 2, 1},
          {kInvalid, "BPR10", "BPR@H_TS", 0, 2, 1},
          {kInvalid, "BPR11", "BPR@H_TS", 0, 2, 1},
          {kInvalid, "BPR12", "BPR@H_TS", 0, 2, 1},
          {kInvalid, "BPR14", "BPR@H_TS", 0, 2, 1},
          {"Invalid Date Value", "BPR16", "BPR@H_TS", 0, 2, 1}}},
        {"BPR11 matching TRN04",
         {{"BPR*", "BPR*C*1500*C*ACH*CCP*01*999999999*DA*123456789*1512345678*SUPP01*01*999988880*DA*98765*20070320"},
          {"TRN*", "TRN*1*REMIT0001*1512345678*SUPP01"}},
         {}},

        // the trace
        // (BPR10 is held against a trace that is there: one absent is its own finding)
        {"no TRN: its findings on the ST, none on the BPR",
         {{"TRN*", ""}},
         {{"Required Segment Missing", "TRN", "ST@H_TS", 2, 2, 0},
          {kRequired, "TRN01", "ST@H_TS", 0, 2, 1},
          {kRequired, "TRN02", "ST@H_TS", 0, 2, 1}}},
        {"TRN01 empty", {{"TRN*", "TRN**REMIT0001*1512345678"}}, {{kRequired, "TRN01", "TRN@H_TS", 0, 2, 1}}},
        {"TRN01 unknown, TRN02 empty",
         {{"TRN*", "TRN*2**1512345678"}},
         {{kInvalid, "TRN01", "TRN@H_TS", 0, 2, 1}, {kRequired, "TRN02", "TRN@H_TS", 0, 2, 1}}},

        // currency and references
        {"no CUR", {{"CUR*", ""}}, {}},
        {"CUR codes unknown",
         {{"CUR*", "CUR*ZZ*ABC"}},
         {{kInvalid, "CUR01", "CUR@H_TS", 0, 2, 1}, {kInvalid, "CUR02", "CUR@H_TS", 0, 2, 1}}},
        {"CUR codes empty",
         {{"CUR*", "CUR**"}},
         {{kRequired, "CUR01", "CUR@H_TS", 0, 2, 1}, {kRequired, "CUR02", "CUR@H_TS", 0, 2, 1}}},
        {"REF01 unknown, REF02 empty",
         {{"REF*", "REF*99"}},
         {{kInvalid, "REF01", "REF@H_TS", 0, 2, 1}, {kRequired, "REF02", "REF@H_TS", 0, 2, 1}}},
        {"REF01 empty", {{"REF*", "REF**POLICY123"}}, {{kRequired, "REF01", "REF@H_TS", 0, 2, 1}}},

        // header dates
        {"process date with its date in DTM02",
         {{"DTM*", "DTM*009*20070301"}},
         {{kRequired, "DTM05", "DTM@H_TS", 0, 2, 1}, {kRequired, "DTM06", "DTM@H_TS", 0, 2, 1}}},
        {"DTM01 unknown", {{"DTM*", "DTM*999****RD8*20070301-20070331"}},
         {{kInvalid, "DTM01", "DTM@H_TS", 0, 2, 1}}},
        {"DTM01 empty, DTM05 unknown",
         {{"DTM*", "DTM*****D8*20070301"}},
         {{kRequired, "DTM01", "DTM@H_TS", 0, 2, 1}, {kInvalid, "DTM05", "DTM@H_TS", 0, 2, 1}}},

        // the parties
        {"receiver without identification",
         {{"N1*PE*", "N1*PE*PREMIUM RECEIVER"}},
         {{kRequired, "N103", "N1@1000A", 0, 2, 1}, {kRequired, "N104", "N1@1000A", 0, 2, 1}}},
        {"payer without name or identification",
         {{"N1*PR*", "N1*PR"}},
         {{kRequired, "N102", "N1@1000B", 0, 2, 1},
          {kRequired, "N103", "N1@1000B", 0, 2, 1},
          {kRequired, "N104", "N1@1000B", 0, 2, 1}}},
        {"no money moves: identification not needed",
         {{"BPR*", "BPR*I*1500*C*CHK************20070320"}, {"N1*PE*", "N1*PE*PREMIUM RECEIVER"}, {"N1*PR*", "N1*PR"}},
         {}},
        {"N2 empty: on the N1", {{"N2*", "N2*"}}, {{kRequired, "N201", "N1@1000A", 0, 2, 1}}},
        {"N3 empty: on the N1", {{"N3*100", "N3*"}}, {{kRequired, "N301", "N1@1000A", 0, 2, 1}}},
        {"N4 empty: on the N4",
         {{"N4*LAKEVIEW", "N4*"}},
         {{kRequired, "N401", "N4@1000B", 0, 2, 1},
          {kRequired, "N402", "N4@1000B", 0, 2, 1},
          {kRequired, "N403", "N4@1000B", 0, 2, 1}}},
        {"PER01 unknown, PER02 empty",
         {{"PER*", "PER*XX**TE*5555551234"}},
         {{kInvalid, "PER01", "PER@1000B", 0, 2, 1}, {kRequired, "PER02", "PER@1000B", 0, 2, 1}}},
        {"PER01 empty", {{"PER*", "PER**JOHN SMITH*TE*5555551234"}}, {{kRequired, "PER01", "PER@1000B", 0, 2, 1}}},
        {"number missing", {{"PER*", "PER*IC*JOHN SMITH*TE"}}, {{kRequired, "PER04", "PER@1000B", 0, 2, 1}}},
        {"extension first", {{"PER*", "PER*IC*JOHN SMITH*EX*12"}}, {{kInvalid, "PER03", "PER@1000B", 0, 2, 1}}},
        {"second qualifier unknown",
         {{"PER*", "PER*IC*JOHN SMITH*TE*5555551234*ZZ*12"}},
         {{kInvalid, "PER05", "PER@1000B", 0, 2, 1}}},
        {"third pair without its number",
         {{"PER*", "PER*IC*JOHN SMITH*TE*5555551234*FX*5555554321*EM"}},
         {{kRequired, "PER08", "PER@1000B", 0, 2, 1}}},
        {"only the second pair: read by position",
         {{"PER*", "PER*IC*JOHN SMITH***TE*5555551234"}},
         {{kRequired, "PER03", "PER@1000B", 0, 2, 1}}},
        {"no numbers", {{"PER*", "PER*IC*JOHN SMITH"}}, {}},
        // pairs are read by position up to their count: two pairs here, so
        // the third one's qualifier is not looked at
        {"first and third pair", {{"PER*", "PER*IC*JOHN SMITH*TE*5555551234***ZZ*12"}}, {}},

        // the organization summary
        {"ENT*2L without number or identification",
         {{"ENT*1*", "ENT**2L*FI"}},
         {{kRequired, "ENT01", "ENT@2000A", 0, 2, 1}, {kRequired, "ENT04", "ENT@2000A", 0, 2, 1}}},
        {"ENT03 unknown, empty ENT03 accepted",
         {{"ENT*1*", "ENT*1*2L*ZZ*987654321"}},
         {{kInvalid, "ENT03", "ENT@2000A", 0, 2, 1}}},
        {"ENT04 not needed when no money moves",
         {{"BPR*", "BPR*I*1500*C*CHK************20070320"}, {"ENT*1*", "ENT*1*2L"}},
         {}},
        {"RMR of the summary",
         {{"RMR*IK*INVOICE1", "RMR*ZZ**XX"}},
         {{kInvalid, "RMR01", "RMR@2300A", 0, 2, 1},
          {kRequired, "RMR02", "RMR@2300A", 0, 2, 1},
          {kInvalid, "RMR03", "RMR@2300A", 0, 2, 1},
          {kRequired, "RMR04", "RMR@2300A", 0, 2, 1}}},
        {"RMR01 empty, RMR03 PA accepted",
         {{"RMR*IK*INVOICE1", "RMR**INVOICE1*PA*980"}},
         {{kRequired, "RMR01", "RMR@2300A", 0, 2, 1}}},
        {"IT101 empty", {{"IT1*", "IT1*"}}, {{kRequired, "IT101", "IT1@2310A", 0, 2, 1}}},
        {"SLN empty",
         {{"SLN*", "SLN*"}},
         {{kRequired, "SLN01", "SLN@2315A", 0, 2, 1},
          {kRequired, "SLN03", "SLN@2315A", 0, 2, 1},
          {kRequired, "SLN04", "SLN@2315A", 0, 2, 1},
          {kRequired, "SLN05-1", "SLN@2315A", 0, 2, 1}}},
        {"SLN03 unknown", {{"SLN*", "SLN*1**X*10*IE"}}, {{kInvalid, "SLN03", "SLN@2315A", 0, 2, 1}}},
        {"ADX of the summary empty",
         {{"ADX*-20", "ADX*"}},
         {{kRequired, "ADX01", "ADX@2320A", 0, 2, 1}, {kRequired, "ADX02", "ADX@2320A", 0, 2, 1}}},
        {"ADX02 AX in the summary", {{"ADX*-20", "ADX*-20*AX"}}, {{kInvalid, "ADX02", "ADX@2320A", 0, 2, 1}}},

        // the individual
        {"ENT*2J without number, qualifier or identification",
         {{"ENT*2*", "ENT**2J"}},
         {{kRequired, "ENT01", "ENT@2000B", 0, 2, 1},
          {kRequired, "ENT03", "ENT@2000B", 0, 2, 1},
          {kRequired, "ENT04", "ENT@2000B", 0, 2, 1}}},
        {"ENT03 unknown in 2J", {{"ENT*2*", "ENT*2*2J*FI*123456"}}, {{kInvalid, "ENT03", "ENT@2000B", 0, 2, 1}}},
        {"NM102 not a person, NM108 unknown",
         {{"NM1*", "NM1*EY*2*DOE*JANE****XX*123456"}},
         {{kInvalid, "NM102", "NM1@2100B", 0, 0, 1}, {kInvalid, "NM108", "NM1@2100B", 0, 0, 1}}},
        {"NM102 empty, NM108 empty accepted", {{"NM1*", "NM1*QE"}}, {{kRequired, "NM102", "NM1@2100B", 0, 2, 1}}},
        {"RMR of the individual",
         {{"RMR*IK*INVOICE2", "RMR*1L**PA"}},
         {{kInvalid, "RMR01", "RMR@2300B", 0, 2, 1},
          {kRequired, "RMR02", "RMR@2300B", 0, 2, 1},
          {kInvalid, "RMR03", "RMR@2300B", 0, 2, 1},
          {kRequired, "RMR04", "RMR@2300B", 0, 2, 1}}},
        {"RMR01 empty in 2J", {{"RMR*IK*INVOICE2", "RMR**INVOICE2*PI*520"}}, {{kRequired, "RMR01", "RMR@2300B", 0, 2, 1}}},
        {"no coverage period: its findings on the RMR",
         {{"DTM*", "", 2}},
         {{kRequired, "DTM01", "RMR@2300B", 0, 2, 1},
          {kRequired, "DTM05", "RMR@2300B", 0, 2, 1},
          {kRequired, "DTM06", "RMR@2300B", 0, 2, 1}}},
        {"coverage period of the wrong kind",
         {{"DTM*", "DTM*999****D8*20070301", 2}},
         {{kInvalid, "DTM01", "DTM@2300B", 0, 2, 1}, {kInvalid, "DTM05", "DTM@2300B", 0, 2, 1}}},
        {"coverage period without its range",
         {{"DTM*", "DTM*582", 2}},
         {{kRequired, "DTM05", "DTM@2300B", 0, 2, 1}, {kRequired, "DTM06", "DTM@2300B", 0, 2, 1}}},
        {"ADX of the individual empty",
         {{"ADX*20", "ADX*"}},
         {{kRequired, "ADX01", "ADX@2320B", 0, 2, 1}, {kRequired, "ADX02", "ADX@2320B", 0, 2, 1}}},
        {"ADX02 AX accepted in 2J", {{"ADX*20", "ADX*20*AX"}}, {}},
        {"ADX02 unknown in 2J", {{"ADX*20", "ADX*20*ZZ"}}, {{kInvalid, "ADX02", "ADX@2320B", 0, 2, 1}}},
    };
    for (const Case& c : cases) {
        Validated r = validate(changed(c.changes));
        expectFindings(r, c.expected, c.name);
    }
}

TEST(PremiumPaymentValidator, RepeatedDateKindsAfterTheirSegments) {
    Validated r = validate(changed({{"DTM*",
                                     "DTM*009****RD8*20070315-20070315~\nDTM*582****RD8*20070301-20070331~\n"
                                     "DTM*009****RD8*20070316-20070316~\nDTM*035****RD8*20070320-20070320~\n"
                                     "DTM*582****D8*20070301~\nDTM*582****RD8*20070301-20070331"}}));
    expectFindings(r,
                   {{kInvalid, "DTM05", "DTM@H_TS", 0, 2, 1},
                    {"Segment Repeat Count Exceeded: Process Date", "DTM", "ST@H_TS", 1, 2, 1},
                    {"Segment Repeat Count Exceeded: Coverage Period", "DTM", "ST@H_TS", 1, 2, 1}},
                   "two process dates, one delivery date, three coverage periods");
}

TEST(PremiumPaymentValidator, NoPartiesAtAll) {
    Validated r = validate(changed({{"N1*PE*", ""},
                                    {"N2*", ""},
                                    {"N3*", ""},
                                    {"N4*", ""},
                                    {"N1*PR*", ""},
                                    {"N3*", ""},
                                    {"N4*", ""},
                                    {"PER*", ""}}));
    expectFindings(r,
                   {{"Required Loop Missing: Premium Receiver's Name", "N1", "ST@H_TS", 1, 2, 1},
                    {"Required Loop Missing: Premium Payer's Name", "N1", "ST@H_TS", 1, 2, 1}},
                   "no N1");
}

TEST(PremiumPaymentValidator, PartyAndEntityCodesAreReportedOnTheSet) {
    // ST01, N101 and ENT02 as the parse would not have taken them: set on
    // the parsed objects. A party or entity of no known kind is not looked
    // into further (its RMR would give RMR01 otherwise).
    Validated r = parse(changed({{"RMR*IK*INVOICE2", "RMR*ZZ*INVOICE2**520"}}));
    r.st().ST01 = "";
    r.st().Names.Item(1).N101 = "XX";
    r.st().Names.Item(2).N101 = "";
    r.st().Entities.Item(1).ENT02 = "";
    r.st().Entities.Item(2).ENT02 = "2X";
    validate(r);
    expectFindings(r,
                   {{kRequired, "ST01", "ST@H_TS", 0, 2, 0},
                    {kInvalid, "N101", "ST@H_TS", 0, 2, 1},
                    {kRequired, "N101", "ST@H_TS", 0, 2, 1},
                    {kRequired, "ENT02", "ST@H_TS", 0, 2, 1},
                    {kInvalid, "ENT02", "ST@H_TS", 0, 2, 1}},
                   "codes set on the objects");

    Validated other = parse(kClean);
    other.st().ST01 = "821";
    validate(other);
    expectFindings(other, {{kInvalid, "ST01", "ST@H_TS", 0, 0, 0}}, "ST01 of another set");
}

TEST(PremiumPaymentValidator, OneOrganizationSummaryAndAnyNumberOfIndividuals) {
    Validated r = validate(changed({{"ENT*2*",
                                     "ENT*3*2L*FI*987654321~\nENT*4*2L*FI*987654321~\nENT*5*2J*EI*654321~\n"
                                     "ENT*2*2J*EI*123456"}}));
    EXPECT_EQ(r.st().Entities.Count(), 5);
    expectFindings(r,
                   {{"Segment Repeat Count Exceeded: Organization Summary Remittance", "ENT", "ST@H_TS", 1, 2, 1},
                    {"Segment Repeat Count Exceeded: Organization Summary Remittance", "ENT", "ST@H_TS", 1, 2, 1}},
                   "three ENT*2L, two ENT*2J");
}

TEST(PremiumPaymentValidator, PaymentFlagFollowsTheHandlingCode) {
    struct Row {
        const char* bpr01;
        bool moves;
    };
    const Row rows[] = {{"C", true},  {"D", true},  {"U", true}, {"X", true},
                        {"I", false}, {"P", false}, {"Z", false}, {"", false}};
    for (const Row& row : rows) {
        const std::string bpr = std::string("BPR*") + row.bpr01 + "*1500*C*CHK************20070320";
        Validated r = validate(changed({{"BPR*", bpr.c_str()}, {"N1*PR*", "N1*PR"}}));
        EXPECT_EQ(r.paymentFlag, row.moves) << row.bpr01;
        std::vector<Expected> expected;
        if (!*row.bpr01) expected.push_back({kRequired, "BPR01", "BPR@H_TS", 0, 2, 1});
        if (std::string(row.bpr01) == "Z") expected.push_back({kInvalid, "BPR01", "BPR@H_TS", 0, 2, 1});
        if (row.moves)
            for (const char* source : {"N102", "N103", "N104"})
                expected.push_back({kRequired, source, "N1@1000B", 0, 2, 1});
        expectFindings(r, expected, std::string("BPR01 ") + row.bpr01);
    }
}

// The payment date is read as a calendar date from its digits: nothing it
// holds stops the checks after it (here the individual's adjustment code).
TEST(PremiumPaymentValidator, PaymentDateNeverStopsTheChecks) {
    struct Row {
        const char* bpr16;
        bool valid;
    };
    const Row rows[] = {
        {"20070320", true},      {"20040229", true},     {"20000229", true},  {"20050229", false},
        {"19000229", false},     {"20070230", false},    {"20071301", false}, {"20070100", false},
        {"", false},             {"990101", false},      {"2007032A", false}, {"2007-03-20", false},
        {"00000000", false},     {"2147483648", false},  {"99999999999999999999", false},
        {"20070301-20070331", false}, {" 20070320", false},
    };
    const std::string head = std::string(kBPR).substr(0, std::string(kBPR).rfind('*') + 1);
    for (const Row& row : rows) {
        const std::string bpr = head + row.bpr16;
        Validated r = validate(changed({{"BPR*", bpr.c_str()}, {"ADX*20", "ADX*20*ZZ"}}));
        std::vector<Expected> expected;
        if (!row.valid) expected.push_back({"Invalid Date Value", "BPR16", "BPR@H_TS", 0, 2, 1});
        expected.push_back({kInvalid, "ADX02", "ADX@2320B", 0, 2, 1});
        expectFindings(r, expected, std::string("BPR16 \"") + row.bpr16 + "\"");
    }
}

// Line item findings fail the set like any other: the driver answers false
// and the findings show in the dump under their segments.
TEST(PremiumPaymentValidator, LineItemFindingsFailTheSet) {
    Validated r = parse(changed({{"SLN*", "SLN*1**O*10"}}));
    vldVALIDATOR driver;
    EXPECT_FALSE(driver.fncValidateTranSet(r.st()));
    segSLN& sln = r.st().Entities.Item(1).RemittanceAdvices.Item(1).BaselineItemData->SublineItemDetails.Item(1);
    ASSERT_EQ(sln.HIPAAErrors.Count(), 1);
    EXPECT_EQ(sln.HIPAAErrors.Item(1).ErrSource, "SLN05-1");

    Validated clean = parse(kClean);
    EXPECT_TRUE(driver.fncValidateTranSet(clean.st()));
}

TEST(PremiumPaymentValidator, FindingsShowInTheDump) {
    const fs::path file = fs::temp_directory_path() / ("vld820_one_fault_" + std::to_string(::getpid()) + ".x12");
    {
        std::ofstream out(file, std::ios::binary);
        out << changed({{"SLN*", "SLN*1**O*10"}});
    }
    const std::string cmd = std::string(VELMORA_DUMP) + " " + file.string() + " > " + file.string() + ".out";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string dump = readBytes(file.string() + ".out");
    EXPECT_NE(dump.find("<Error> SLN05-1: Required Field Missing"), std::string::npos) << dump;
    fs::remove(file);
    fs::remove(file.string() + ".out");
}

// The public 820 samples run through and get no finding: they are correct
// to the guide.
TEST(PremiumPaymentValidator, PublicSamples) {
    const int sets = test::forEachSampleSet("820", [](const fs::path&, segST& st) {
        bool answer = false;
        const std::vector<std::string> found = test::findingsOf<vld820>(st, &answer);
        EXPECT_TRUE(answer) << ::testing::PrintToString(found);
    });
    if (sets < 0) GTEST_SKIP() << "no public samples beside the project (" << test::samplesRoot() << ")";
    EXPECT_GT(sets, 0);
}

}  // namespace
}  // namespace velmora
