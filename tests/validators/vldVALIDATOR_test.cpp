// The validation driver: which validator a set selects, that every set is
// validated whatever the others answer, that a validator failing inside
// stops only its own set, the driver's event, and validation on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "support/road_rows.h"
#include "road/road.h"
#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "validators/vldVALIDATOR.h"

namespace velmora {
namespace {

using test::fixture;
using test::readBytes;

// --- selection ----------------------------------------------------------------------

TEST(ValidatorSelection, ByTypeRequestAndGuide) {
    struct Row {
        const char* st01;
        const char* bht02;
        const char* guide;     // TransmissionTypeCode
        const char* selected;  // "" for none
    } rows[] = {
        {"270", "", "", "vld270"},
        {"271", "", "", "vld271"},
        {"276", "", "", "vld276"},
        {"277", "", "", "vld277"},
        {"278", "13", "13", "vld278REQ"},
        {"278", "11", "11", "vld278RSP"},
        {"278", "18", "18", ""},
        {"278", "", "", "vld278REQ"},  // no BHT at all: checked, not left out (it reports the BHT missing)
        {"820", "", "", "vld820"},
        {"834", "", "", "vld834"},
        {"835", "", "", "vld835"},
        {"837", "", "004010X096A1", "vld837INS"},
        {"837", "", "004010X097A1", "vld837DEN"},
        {"837", "", "004010X098A1", "vld837PRO"},
        {"837", "", "004010X098DA1", "vld837PRO"},  // only the first ten characters count
        {"837", "", "004010X098", "vld837PRO"},
        {"837", "", "004010X09", ""},
        {"837", "", "", ""},                        // no REF*87
        {"837", "13", "", ""},
        {"837", "", "005010X222A1", ""},
        {"837", "", "004010x098A1", ""},            // case counts
        {"997", "", "", "vld997"},
        {"999", "", "", ""},
        {" 270", "", "", ""},
        {"270 ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& r : rows) {
        segST st;
        st.ST01 = r.st01;
        st.SegmentBHT->BHT02 = r.bht02;
        st.TransmissionTypeCode = r.guide;
        const ValidatorEntry* e = fncSelectValidator(st);
        EXPECT_EQ(e ? std::string(e->name) : std::string(), r.selected)
            << "'" << r.st01 << "' '" << r.bht02 << "' '" << r.guide << "'";
    }
}

TEST(ValidatorSelection, TableRowsAreDistinct) {
    auto table = validatorTable();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].st01.size(), 3u) << table[i].name;
        EXPECT_EQ(table[i].by == By::Nothing, table[i].value.empty()) << table[i].name;
        for (size_t j = i + 1; j < table.size(); ++j) {
            EXPECT_NE(table[i].name, table[j].name);
            EXPECT_FALSE(table[i].st01 == table[j].st01 && table[i].by == table[j].by && table[i].value == table[j].value)
                << table[i].name << " and " << table[j].name;
        }
    }
}

// --- test doubles ----------------------------------------------------------------------

// What the doubles saw, in the order they ran.
struct Seen {
    std::string name;
    std::string st02;
    std::string version;
};
std::vector<Seen> g_seen;

// Behaves by the ST02 of its set: "F..." raises one finding of each
// severity 0 to 3 and answers false; "T..." raises one finding and throws a
// VelmoraError; "R..." throws a std::runtime_error; "X..." throws something
// that is no exception; any other answers true.
template <const char* Name>
class vldDouble : public TransactionValidator {
public:
    bool fncValidate() override {
        segST& st = TransactionSet();
        g_seen.push_back({Name, st.ST02, X12Version});
        Checks c(*this, st);
        const char kind = st.ST02.empty() ? ' ' : st.ST02[0];
        if (kind == 'F')
            for (int s = 0; s <= 3; ++s) c.raise({0, 0, s}, "ST02", kInvalidValue);
        if (kind == 'T') {
            c.raise({0, 2, 0}, "ST02", kRequiredFieldMissing);
            throw VelmoraError(err::PositionLookup, "vldDouble", "code list not found");
        }
        if (kind == 'R') throw std::runtime_error("broken");
        if (kind == 'X') throw 42;
        return c.ok();
    }
};
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

const ValidatorEntry kDoubles[] = {
    {"270", By::Nothing, "", "first", &makeValidator<vldDouble<kFirst>>},
    {"835", By::Nothing, "", "second", &makeValidator<vldDouble<kSecond>>},
    {"837", By::Guide, "004010X098", "vld837PRO", nullptr},  // not built yet
};

std::unique_ptr<segISA> parseText(const std::string& text) {
    ParseContext ctx;
    return fncReadText(ctx, text);
}

// An interchange whose groups hold the given sets ("270:0001" is ST01:ST02).
std::string interchange(const std::vector<std::vector<std::string>>& groups, bool withIEA = true) {
    std::string text = test::kIsa;
    int n = 0;
    for (const auto& sets : groups) {
        const std::string gs06 = std::to_string(++n);
        text += "GS*HS*SUBMITTER*RECEIVER*20070315*1230*" + gs06 + "*X*004010X092A1~";
        for (const auto& s : sets) {
            const std::string st01 = s.substr(0, s.find(':')), st02 = s.substr(s.find(':') + 1);
            text += "ST*" + st01 + "*" + st02 + "~SE*2*" + st02 + "~";
        }
        text += "GE*" + std::to_string(sets.size()) + "*" + gs06 + "~";
    }
    if (withIEA) text += "IEA*" + std::to_string(groups.size()) + "*000000905~";
    return text;
}

segST& setAt(segISA& isa, long group, long set) { return isa.FunctionalGroups.Item(group).TransactionSets.Item(set); }

class Driver : public ::testing::Test {
protected:
    void SetUp() override { g_seen.clear(); }
};

TEST_F(Driver, SetsOfOneGroupInOrder) {
    // the 270 and the 835 run in order, the 997 gets nothing; the answer is
    // false although both validators answer true
    auto isa = parseText(interchange({{"270:0001", "835:0002", "997:0003"}}));
    const long before = setAt(*isa, 1, 3).HIPAAErrors.Count();
    vldVALIDATOR driver(kDoubles);
    driver.X12Version = "00501";
    EXPECT_FALSE(driver.fncValidateFullFile(*isa, false));
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].name, "first");
    EXPECT_EQ(g_seen[0].st02, "0001");
    EXPECT_EQ(g_seen[1].name, "second");
    EXPECT_EQ(g_seen[1].st02, "0002");
    EXPECT_EQ(g_seen[0].version, "00501");  // the version reaches the validators
    EXPECT_EQ(setAt(*isa, 1, 3).HIPAAErrors.Count(), before);
}

TEST_F(Driver, AllSetsValidatedAnswersTrue) {
    auto isa = parseText(interchange({{"270:0001"}, {"835:0001"}}));
    vldVALIDATOR driver(kDoubles);
    EXPECT_TRUE(driver.fncValidateFullFile(*isa, false));
    EXPECT_EQ(g_seen.size(), 2u);
}

TEST_F(Driver, FailingEnvelopeStillValidatesEverySet) {
    auto isa = parseText(interchange({{"270:0001", "270:F002"}, {"835:0001"}}, false));
    vldVALIDATOR driver(kDoubles);
    EXPECT_FALSE(driver.fncValidateControlSegments(*isa, false));
    g_seen.clear();
    EXPECT_FALSE(driver.fncValidateFullFile(*isa, false));
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[1].st02, "F002");
    EXPECT_EQ(g_seen[2].name, "second");
}

TEST_F(Driver, NoGroupsAnswersTheEnvelope) {
    vldVALIDATOR driver(kDoubles);
    auto good = parseText(test::kIsa + "IEA*0*000000905~");
    EXPECT_TRUE(driver.fncValidateFullFile(*good, false));
    auto bad = parseText(test::kIsa + "IEA*1*000000905~");
    EXPECT_FALSE(driver.fncValidateFullFile(*bad, false));
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(Driver, ValidatorNotBuiltYetGivesFalseAndNoFinding) {
    segST st;
    st.ST01 = "837";
    st.TransmissionTypeCode = "004010X098A1";
    vldVALIDATOR driver(kDoubles);
    EXPECT_FALSE(driver.fncValidateTranSet(st));
    EXPECT_EQ(st.HIPAAErrors.Count(), 0);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(Driver, ValidatorFailingInsideStopsOnlyItsSet) {
    auto isa = parseText(interchange({{"270:T001", "835:0002", "270:R003", "270:X004", "270:0005"}}));
    std::vector<long> before;
    for (long s = 1; s <= 5; ++s) before.push_back(setAt(*isa, 1, s).HIPAAErrors.Count());
    vldVALIDATOR driver(kDoubles);
    EXPECT_FALSE(driver.fncValidateFullFile(*isa, false));
    ASSERT_EQ(g_seen.size(), 5u);  // every set still ran

    struct Row {
        long set;
        long added;         // findings added to the ST
        const char* last;  // the text of the last one
    } rows[] = {
        {1, 2, "Transaction set validation stopped: code list not found"},
        {2, 0, ""},
        {3, 1, "Transaction set validation stopped: broken"},
        {4, 1, "Transaction set validation stopped: unknown error"},
        {5, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.set);
        const segST& st = setAt(*isa, 1, r.set);
        ASSERT_EQ(st.HIPAAErrors.Count() - before[static_cast<size_t>(r.set - 1)], r.added);
        if (!r.added) continue;
        const clsHIPAAError& e = st.HIPAAErrors.Item(st.HIPAAErrors.Count());
        EXPECT_EQ(e.ErrDescription, r.last);
        EXPECT_EQ(e.ErrSource, "ST");
        EXPECT_EQ(e.ErrLevel, level::Segment);
        EXPECT_EQ(e.ErrType, etype::Syntax);
        EXPECT_EQ(e.ErrSeverity, severity::High);
    }
    // the finding raised before the fault stays
    const segST& first = setAt(*isa, 1, 1);
    EXPECT_EQ(first.HIPAAErrors.Item(first.HIPAAErrors.Count() - 1).ErrDescription, "Required Field Missing");
}

TEST_F(Driver, SetAnswerIsItsValidatorsAnswer) {
    segST st;
    st.ST01 = "270";
    st.ST02 = "0001";
    vldVALIDATOR driver(kDoubles);
    EXPECT_TRUE(driver.fncValidateTranSet(st));
    st.ST02 = "F001";
    EXPECT_FALSE(driver.fncValidateTranSet(st));
    EXPECT_EQ(st.HIPAAErrors.Count(), 4);
}

TEST_F(Driver, EventsPassedOnBySwitchAndSeverity) {
    // a set raising severities 0 to 3, and an envelope without its IEA (two
    // critical findings)
    struct Row {
        bool active;
        std::vector<int16_t> filter;
        std::vector<int> expected;  // severities passed on, in order
    } rows[] = {
        {false, {}, {}},
        {false, {0, 1}, {}},
        {true, {}, {0, 0, 0, 1, 2, 3}},
        {true, {0, 1}, {0, 0, 0, 1}},
        {true, {3}, {3}},
        {true, {4}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.filter) + (r.active ? " on" : " off"));
        auto isa = parseText(interchange({{"270:F001"}}, false));
        vldVALIDATOR driver(kDoubles);
        driver.EventsActivated = r.active;
        driver.prcSetSeverityArray(r.filter);
        std::vector<int> passed;
        driver.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { passed.push_back(e->ErrSeverity); };
        driver.fncValidateFullFile(*isa, false);
        EXPECT_EQ(passed, r.expected);
    }
}

TEST_F(Driver, StoppedSetFindingIsPassedOn) {
    segST st;
    st.ST01 = "270";
    st.ST02 = "R001";
    vldVALIDATOR driver(kDoubles);
    driver.EventsActivated = true;
    std::vector<std::string> passed;
    driver.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { passed.push_back(e->ErrDescription); };
    EXPECT_FALSE(driver.fncValidateTranSet(st));
    EXPECT_EQ(passed, std::vector<std::string>{"Transaction set validation stopped: broken"});
}

TEST_F(Driver, EnvelopeFailingInsideStopsOnlyItself) {
    // a listener of the driver that fails on the first finding it is given
    // ends the envelope validator there; the sets are still validated
    auto isa = parseText(interchange({{"270:0001"}, {"835:0001"}}, false));
    vldVALIDATOR driver(kDoubles);
    driver.EventsActivated = true;
    int calls = 0;
    driver.onERROR = [&](const std::shared_ptr<clsHIPAAError>&) {
        ++calls;
        throw std::runtime_error("listener failed");
    };
    EXPECT_FALSE(driver.fncValidateFullFile(*isa, false));
    EXPECT_EQ(g_seen.size(), 2u);
    ASSERT_EQ(isa->HIPAAErrors.Count(), 2);  // the first envelope finding, then the stop
    EXPECT_EQ(isa->HIPAAErrors.Item(1L).ErrDescription, "Interchange Control Trailer Not Found");
    const clsHIPAAError& stop = isa->HIPAAErrors.Item(2L);
    EXPECT_EQ(stop.ErrDescription, "Interchange validation stopped: listener failed");
    EXPECT_EQ(stop.ErrSource, "ISA");
    EXPECT_EQ(stop.ErrLevel, level::Segment);
    EXPECT_EQ(stop.ErrType, etype::Syntax);
    EXPECT_EQ(stop.ErrSeverity, severity::High);
    EXPECT_EQ(calls, 2);
}

TEST_F(Driver, OptionalValuesAreKept) {
    vldVALIDATOR driver;
    EXPECT_FALSE(driver.EventsActivated);
    EXPECT_EQ(driver.OptionalIndex, 0);
    EXPECT_TRUE(driver.OptionalText.empty() && driver.OptionalFileName.empty() && driver.OptionalMode.empty());
    driver.OptionalIndex = 7;
    driver.OptionalMode = "B";
    EXPECT_EQ(driver.OptionalIndex, 7);
    EXPECT_EQ(driver.OptionalMode, "B");
}

// --- the system's own table -------------------------------------------------------------

TEST_F(Driver, AcknowledgmentIsAskedItsPartsAndUnmarkedClaimGoesByItsGroup) {
    // a 997 of nothing but its ST and SE lacks its AK1 and AK9: one finding
    // each, on its ST; an 837 whose header has no REF*87 is selected by the
    // guide its group's GS08 names
    ParseContext ctx;
    auto isa = fncReadFile(ctx, fixture("unselected_sets.x12"));
    ASSERT_TRUE(isa);
    ASSERT_EQ(isa->FunctionalGroups.Count(), 2);
    segST& ack = setAt(*isa, 1, 1);
    segST& claim = setAt(*isa, 2, 1);
    ASSERT_EQ(ack.ST01, "997");
    ASSERT_EQ(claim.ST01, "837");
    EXPECT_EQ(claim.TransmissionTypeCode, "004010X098A1");
    ASSERT_NE(fncSelectValidator(ack), nullptr);
    EXPECT_EQ(fncSelectValidator(ack)->name, "vld997");
    ASSERT_NE(fncSelectValidator(claim), nullptr);
    EXPECT_EQ(fncSelectValidator(claim)->name, "vld837PRO");

    const long ackBefore = ack.HIPAAErrors.Count();
    vldVALIDATOR driver;
    driver.EventsActivated = true;
    int events = 0;
    driver.onERROR = [&](const std::shared_ptr<clsHIPAAError>&) { ++events; };
    EXPECT_TRUE(driver.fncValidateControlSegments(*isa, false));
    EXPECT_FALSE(driver.fncValidateTranSet(ack));
    EXPECT_EQ(events, 2);
    ASSERT_EQ(ack.HIPAAErrors.Count(), ackBefore + 2);
    EXPECT_EQ(ack.HIPAAErrors.Item(ackBefore + 1).ErrDescription,
              "Required Segment Missing: Functional Group Response Header");
    EXPECT_EQ(ack.HIPAAErrors.Item(ackBefore + 2).ErrDescription,
              "Required Segment Missing: Functional Group Response Trailer");
    EXPECT_FALSE(driver.fncValidateFullFile(*isa, false));
}

// --- on the road ------------------------------------------------------------------------

std::vector<std::string> errorRows(const colRecordNodes& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes)
        if (n->NodeType() == nodetype::Error) out.push_back(n->Description);
    return out;
}

TEST(ValidationOnTheRoad, FindingsBecomeErrorRows) {
    const std::string path = ::testing::TempDir() + "velmora_no_trailer.x12";
    {
        std::string text = readBytes(fixture("envelope.x12"));
        text.erase(text.find("IEA*"));
        text.replace(text.find("GE*1*2~"), 7, "");
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::vector<std::string> expected = {
        "<Error> L_ISA: Interchange Control Trailer Not Found",
        "<Error> L_ISA: Error In Interchange Control",
        "<Error> GE01: Required Field Missing",  // on the second GS, which has no GE
        "<Error> GE02: Required Field Missing",
    };
    {
        ParseContext ctx;
        colRecordNodes nodes;
        RoadResult r = parseValidateDescribe(ctx, path, nodes);
        EXPECT_TRUE(r.parsed);
        EXPECT_EQ(errorRows(nodes), expected);
    }
    {
        ParseContext ctx;
        ctx.settings.ValidateTranSet = 0;
        colRecordNodes nodes;
        parseValidateDescribe(ctx, path, nodes);
        EXPECT_TRUE(errorRows(nodes).empty());
    }
    std::remove(path.c_str());
}

// The bar moves through every stage of the road, never backwards, and ends
// full: reading (the sets validated and described as they are read), then the
// rest of the description.
TEST(ValidationOnTheRoad, ProgressCoversEveryStage) {
    const test::TempFile file("", "velmora_progress");
    const bench::Generated made = bench::writeInterchange(bench::Kind::Professional837, file.path.string(), 2.2);
    ASSERT_TRUE(made.ok);
    ASSERT_GT(made.sets, 2);
    std::vector<uint64_t> seen;
    ParseContext ctx;
    ctx.reader.progress = [&](uint64_t done, uint64_t total) {
        EXPECT_EQ(total, 1000u);
        seen.push_back(done);
    };
    colRecordNodes nodes;
    const RoadResult r = parseValidateDescribe(ctx, file.path.string(), nodes);
    ASSERT_TRUE(r.parsed);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1000u);
    auto within = [&](uint64_t from, uint64_t to) {
        return std::count_if(seen.begin(), seen.end(), [&](uint64_t v) { return v > from && v < to; });
    };
    // a report every MiB of sets finished on the pool, heard as the reading
    // goes on: on a loaded machine the pool may finish the first two MiB
    // between two of the times it is asked
    EXPECT_GE(within(0, 900), 1) << "reading, with each set validated and described";
    EXPECT_GE(within(900, 1000), 1) << "the rest of the description";  // a report every 16384 nodes
}

TEST(ValidationOnTheRoad, VersionOfTheFileIsUsed) {
    // ISA11 "U" is right for a 4010 file and wrong for a 5010 one
    for (const char* version : {"00401", "00501"}) {
        ParseContext ctx;
        ctx.X12Version = version;
        colRecordNodes nodes;
        parseValidateDescribe(ctx, fixture("envelope.x12"), nodes);
        const auto rows = errorRows(nodes);
        if (std::string(version) == "00401") EXPECT_TRUE(rows.empty());
        else EXPECT_EQ(rows, std::vector<std::string>{"<Error> ISA11: Invalid Value"});
    }
}

}  // namespace
}  // namespace velmora
