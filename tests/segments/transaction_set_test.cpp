#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/parse.h"
#include "support/road_rows.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A set in a health care eligibility group.
std::string oneSet(const std::string& st01, const std::vector<std::string>& body) {
    return velmora::test::oneSet(st01, body, "HS", "004010X092A1");
}


// HL01/HL02/HL03/HL04 of a level and its nested levels, depth first.
void shape(const segHL& l, std::string& out, int depth = 0) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + l.HL01 + " " + l.LoopID + "\n";
    for (auto& c : l.HierarchicalLevels) shape(c, out, depth + 1);
}
std::string shapeOf(segST& st) {
    std::string out;
    for (auto& l : st.HierarchicalLevels) shape(l, out);
    return out;
}

}  // namespace

TEST(TransactionSet, LevelsNestInFileOrder) {
    auto p = parseText(oneSet("270", {"BHT*0022*13*1*20070315*1319", "HL*1**20*1", "HL*2*1*21*1", "HL*3*2*22*0",
                                      "HL*4*2*22*0"}));
    segST& st = firstSet(*p);
    EXPECT_EQ(st.SegmentOrderArray(), (StringArray{"", "BHT", " HL1", " SE"}));
    EXPECT_EQ(shapeOf(st), "1 2000A\n  2 2000B\n    3 2000C\n    4 2000C\n");
    EXPECT_EQ(st.fncRecordCount(), 7);
    EXPECT_EQ(st.SegmentSE->SE01, "7");
    EXPECT_TRUE(p->isa->HIPAAErrors.Count() == 0);
    // levels are header nodes under the ST, nested as parsed
    std::string d = p->dump();
    EXPECT_NE(d.find("        NODE16 [4] 2000C \"HL  Hierarchical Level  -  Subscriber\" -99"), std::string::npos) << d;
}

TEST(TransactionSet, LevelWhoseParentComesEarlierIsRelinked) {
    auto p = parseText(oneSet("270", {"HL*1**20*1", "HL*2*1*21*1", "HL*3*1*21*1", "HL*4*2*22*0", "HL*5*3*22*0"}));
    segST& st = firstSet(*p);
    EXPECT_EQ(shapeOf(st), "1 2000A\n  2 2000B\n    4 2000C\n  3 2000B\n    5 2000C\n");
    const segHL& two = st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    EXPECT_EQ(two.SegmentOrderArray(), (StringArray{"", " HL1"}));
    EXPECT_EQ(two.HIPAAErrors.Count(), 0);
}

TEST(TransactionSet, LevelJoinsTheParentItNamesWhateverItsHL04) {
    // HL04 "0" or written with a blank: the child still joins it, the HL04 keeps its own findings
    for (const char* parent : {"HL*1**20*0", "HL*1**20*1 "}) {
        SCOPED_TRACE(parent);
        auto p = parseText(oneSet("270", {parent, "HL*2*1*21*1", "HL*3*2*22*0"}));
        segST& st = firstSet(*p);
        EXPECT_EQ(shapeOf(st), "1 2000A\n  2 2000B\n    3 2000C\n");
        EXPECT_EQ(st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HIPAAErrors.Count(), 0);
    }
}

TEST(TransactionSet, LevelWithoutParentBecomesTopLevelWithFinding) {
    struct Case { std::vector<std::string> levels; int validateTranSet; std::string shape; std::string finding; } cases[] = {
        {{"HL*1**20*1", "HL*2*7*21*1"}, 1, "1 2000A\n2 2000B\n", "Parent HL ID 7 Not Found."},
        {{"HL*1**20*1", "HL*2*7*21*1"}, 0, "1 2000A\n2 2000B\n", ""},
        // the parent comes later in the file: it is not known yet
        {{"HL*1**20*1", "HL*2*3*22*0", "HL*3*1*21*1"}, 1, "1 2000A\n  3 2000B\n2 2000C\n", "Parent HL ID 3 Not Found."},
        // the parent ID is compared as text
        {{"HL*1**20*1", "HL*2*01*21*1"}, 1, "1 2000A\n2 2000B\n", "Parent HL ID 01 Not Found."},
    };
    for (auto& c : cases) {
        auto p = parseText(oneSet("270", c.levels), 1, c.validateTranSet);
        segST& st = firstSet(*p);
        SCOPED_TRACE(c.levels[1]);
        EXPECT_EQ(shapeOf(st), c.shape);
        const segHL& orphan = st.HierarchicalLevels.Item(2);
        if (c.finding.empty()) {
            EXPECT_EQ(orphan.HIPAAErrors.Count(), 0);
        } else {
            ASSERT_EQ(orphan.HIPAAErrors.Count(), 1);
            const clsHIPAAError& e = orphan.HIPAAErrors.Item(1);
            EXPECT_EQ(e.ErrDescription, c.finding);
            EXPECT_EQ(e.ErrSource, "HL");
            EXPECT_EQ(e.ErrLevel, 1);
            EXPECT_EQ(e.ErrType, 1);
            EXPECT_EQ(e.ErrSeverity, 0);
        }
        EXPECT_TRUE(p->isa->SegmentIEA->present());  // the parse went on to the end
    }
}

// A level whose code the set does not know reads as a level of its place,
// is found by its HL01 and takes its children.
TEST(TransactionSet, LevelOfAnUnlistedCodeTakesWhatItsPlaceTakes) {
    auto p = parseText(oneSet("270", {"HL*1**19*1", "NM1*PR*2*PAYER*****PI*1", "HL*2*1*21*1", "HL*3*2*22*0",
                                      "NM1*IL*1*DOE*JOHN", "HL*4*3*9Z*0", "NM1*03*1*DOE*JANE"},
                              "HS", "004010X092A1"));
    segST& st = firstSet(*p);
    EXPECT_EQ(shapeOf(st), "1 2000A\n  2 2000B\n    3 2000C\n      4 2000D\n");
    segHL& dependent =
        st.HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1).HierarchicalLevels.Item(1);
    ASSERT_EQ(dependent.IndividualOrgEntities.Count(), 1);
    EXPECT_EQ(dependent.IndividualOrgEntities.Item(1).LoopID, "2100D");
}

// Below the set's last level code (a dependent's in a claim or a claim
// status request) a level of a code the set does not list, or of none, reads
// as a level of its parent's code: its HL03 keeps its one finding, and its
// child level joins it. Against the same file with a listed code there, the
// finding on the HL03 is the only one added, on either road.
TEST(TransactionSet, LevelOfNoListedCodeBelowTheLastCodeKeepsItsChildren) {
    struct Shown {
        std::vector<std::string> findings;                  // "segment | description"
        std::vector<std::pair<std::string, std::string>> levels;  // an HL and the HL it stands under
    };
    auto show = [](const std::string& text, unsigned threads) {
        return readOnRoad(text, threads, "velmora_levels", [](const colRecordNodes& nodes, const RoadResult&) {
            Shown out;
            auto textOf = [](const clsRecordNode& n) {
                std::string t(n.RecordString.view());
                while (!t.empty() && (t.back() == '~' || t.back() == '\n')) t.pop_back();
                return t;
            };
            for (long i = 1; i <= nodes.Count(); ++i) {
                const clsRecordNode& n = nodes.Item(i);
                if (n.NodeType() == nodetype::Error) {
                    out.findings.push_back(textOf(nodes.Item(n.ParentKey)) + " | " + std::string(n.Description.view()));
                } else if (textOf(n).rfind("HL*", 0) == 0) {
                    const std::string parent = n.ParentKey.empty() ? std::string() : textOf(nodes.Item(n.ParentKey));
                    out.levels.emplace_back(textOf(n), parent.rfind("HL*", 0) == 0 ? parent : std::string());
                }
            }
            return out;
        });
    };
    const std::filesystem::path repro = std::filesystem::path(VELMORA_FIXTURES) / "repro";
    const std::string control = readBytes((repro / "hl-child-of-listed-code.x12").string());
    const struct {
        const char* file;
        const char* level;   // the level of no listed code
        const char* child;   // its child level, or nullptr
        const char* finding;
    } cases[] = {
        {"hl-child-of-unlisted-code.x12", "HL*6*5*ZZ*1", "HL*7*6*23*0", "HL03: Invalid Value: HL Link Not Found"},
        {"hl-child-of-empty-code.x12", "HL*6*5**1", "HL*7*6*23*0", "HL03: Required Field Missing"},
        {"hl-unlisted-code-below-dependent.x12", "HL*6*5*ZZ*0", nullptr, "HL03: Invalid Value: HL Link Not Found"},
        {"hl-276-child-of-unlisted-code.x12", "HL*7*6*ZZ*1", "HL*8*7*23", "HL03: Invalid Value: HL Link Not Found"},
    };
    for (const auto& c : cases) {
        const std::string text = readBytes((repro / c.file).string());
        const std::string level = c.level;
        ASSERT_NE(text.find(level + "~"), std::string::npos) << c.file;
        for (unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(std::string(c.file) + " on " + std::to_string(threads) + " thread(s)");
            const Shown shown = show(text, threads);
            // one finding on the level's HL03, none on its child
            EXPECT_EQ(std::count(shown.findings.begin(), shown.findings.end(), level + " | <Error> " + c.finding), 1);
            for (const auto& f : shown.findings) {
                EXPECT_TRUE(f.rfind(level + " | ", 0) != 0 || f == level + " | <Error> " + c.finding) << f;
                if (c.child) EXPECT_NE(f.rfind(std::string(c.child) + " | ", 0), 0u) << f;
            }
            // the child under it
            if (c.child) {
                const auto child = std::find_if(shown.levels.begin(), shown.levels.end(),
                                                [&](const auto& l) { return l.first == c.child; });
                ASSERT_NE(child, shown.levels.end());
                EXPECT_EQ(child->second, level);
            }
            // and beside that, what the file with a listed code in its place shows
            // (but what the guide requires of a level of the listed code, which
            // is not asked of a level of no listed code)
            if (c.file != std::string("hl-276-child-of-unlisted-code.x12")) {
                std::vector<std::string> others, controls;
                for (const auto& f : shown.findings)
                    if (f.rfind(level + " | ", 0) != 0) others.push_back(f);
                for (const auto& f : show(control, threads).findings)
                    if (f.find("Required Segment Missing") == std::string::npos) controls.push_back(f);
                EXPECT_EQ(others, controls);
            }
        }
    }
}

TEST(TransactionSet, ChildLoopsBySetAndGuide) {
    // Levels of each set and guide get their letters; a level code the set
    // does not list reads as the code of the level's place (a top level's:
    // the set's first); a set without levels gives none.
    struct Case { const char* set; const char* guide; const char* code; const char* loopId; } cases[] = {
        {"270", "", "22", "2000C"},  {"271", "", "23", "2000D"},  {"276", "", "19", "2000C"},
        {"277", "", "23", "2000E"},  {"278", "", "SS", "2000F"},  {"278", "", "19", "2000E"},
        {"837", "004010X096A1", "22", "2000B"}, {"837", "004010X097A1", "23", "2000C"},
        {"837", "004010X098A1", "20", "2000A"}, {"837", "004010X098", "21", "2000A"},
        {"837", "", "20", "2000"},   {"270", "", "19", "2000A"},   {"834", "", "20", "2000"},
    };
    for (auto& c : cases) {
        ParseContext ctx;
        ctx.delims = Delimiters{'*', ':', '~'};
        ctx.reader.openText("");
        segHL hl;
        hl.LoopID = "2000";
        hl.prcSET_LOOPKEY(c.set, c.guide);
        std::string rec = std::string("HL*1**") + c.code + "*1~";
        hl.prcHL_LOOP(ctx, rec, false);
        EXPECT_EQ(hl.LoopID, c.loopId) << c.set << " " << c.guide << " " << c.code;
    }
}

TEST(TransactionSet, HeaderOfEachSet) {
    struct Case { const char* set; std::vector<std::string> body; const char* caption; const char* order; } cases[] = {
        {"270", {"BHT*0022*13*1*20070315*1319"}, "ST  TranSet Header (270 - Health Care Eligibility Benefit Inquiry)", "|BHT| SE"},
        {"271", {"BHT*0022*11*1*20070315*1319"}, "ST  TranSet Header (271 - Health Care Eligibility Benefit Response)", "|BHT| SE"},
        {"276", {"BHT*0010*13*1*20070315*1319"}, "ST  TranSet Header (276 - Health Care Claim Status Request)", "|BHT| SE"},
        {"277", {"BHT*0010*08*1*20070315*1319*DG"}, "ST  TranSet Header (277 - Health Care Claim Status Response)", "|BHT| SE"},
        {"278", {"BHT*0078*13*1*20070315*1319"}, "ST  TranSet Header (278 - Health Care Services Review - Request for Review)", "|BHT| SE"},
        {"278", {"BHT*0078*11*1*20070315*1319"}, "ST  TranSet Header (278 - Health Care Services Review - Response)", "|BHT| SE"},
        {"820", {"BPR*C*150*C*ACH"}, "ST  TranSet Header (820 - Payment Order/Remittance Advice)", "|BPR| SE"},
        {"834", {"BGN*00*1*20070315*1200"}, "ST  TranSet Header (834 - Benefit Enrollment & Maintenance)", "|BGN| SE"},
        {"835", {"BPR*I*0*C*NON"}, "ST  TranSet Header (835 - Health Care Claim Payment/Advice)", "|BPR| SE"},
        // no REF*87 and a GS08 of no claim guide: read as professional
        {"837", {"BHT*0019*00*1*20070315*1319*CH"}, "ST  TranSet Header (837 - Health Care Claim: Professional)", "|BHT| SE"},
        {"997", {}, "ST  TranSet Header (997 - Functional Acknowledgment)", "| SE"},
        {"810", {}, "ST  TranSet Header (810 - )", ""},
    };
    for (auto& c : cases) {
        auto p = parseText(oneSet(c.set, c.body), 0);
        segST& st = firstSet(*p);
        SCOPED_TRACE(std::string(c.set) + " " + c.caption);
        std::string order;
        for (auto& item : st.SegmentOrderArray()) order += item + "|";
        order.pop_back();
        EXPECT_EQ(order, c.order);
        colRecordNodes nodes;
        st.fncCreateNodeInfo(nodes, "");
        EXPECT_EQ(nodes.Item(1L).Description, c.caption);
    }
    // a 278's levels receive BHT02 as their transmission type
    auto p = parseText(oneSet("278", {"BHT*0078*13*1*20070315*1319", "HL*1**20*1"}));
    EXPECT_EQ(firstSet(*p).TransmissionTypeCode, "13");
    EXPECT_EQ(firstSet(*p).HierarchicalLevels.Item(1).lkeyTransmissionTypeCode(), "13");
}

TEST(TransactionSet, UnknownOrMissingSetNeverAborts) {
    for (const char* st01 : {"810", "", "8A0"}) {
        for (int syntax : {0, 1}) {
            auto p = parseText(oneSet(st01, {"BHT*0022*13"}), syntax);
            segST& st = firstSet(*p);
            EXPECT_EQ(st.ST01, st01);
            EXPECT_FALSE(st.SegmentBHT->present());
            // the segments after the ST go back up to the group, which keeps
            // them with one finding and reads on to its GE and the IEA
            EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
            EXPECT_NE(p->dump().find("L_GS \"<Error> BHT*0022*13~: Unable to identify this Segment ID Code as typed\""),
                      std::string::npos);
            EXPECT_TRUE(p->isa->FunctionalGroups.Item(1).SegmentGE.found());
            EXPECT_TRUE(p->isa->SegmentIEA.found());
            EXPECT_TRUE(p->described);
        }
    }
}

TEST(TransactionSet, SegmentCountAndRepeatedSingleChild) {
    // Two BHTs: both are kept, shown and counted, and the accessor gives the latest.
    auto p = parseText(oneSet("270", {"BHT*0022*13*1*20070315*1319", "BHT*0022*01*2*20070315*1319", "HL*1**20*0"}));
    segST& st = firstSet(*p);
    EXPECT_EQ(st.SegmentBHT.occurrences(), 2);
    EXPECT_EQ(st.SegmentBHT->BHT02, "01");
    EXPECT_EQ(st.fncRecordCount(), 5);
    EXPECT_EQ(st.SegmentSE->SE01, std::to_string(st.fncRecordCount()));
    std::string d = p->dump();
    EXPECT_NE(d.find("TranSet Purpose = Request"), std::string::npos);
    EXPECT_NE(d.find("TranSet Purpose = ???01???"), std::string::npos);

    // a wrong SE01 is left to the validators; the count is what the parse took
    std::string text = oneSet("270", {"BHT*0022*13*1*20070315*1319"});
    text.replace(text.find("SE*3*"), 5, "SE*9*");
    auto q = parseText(text);
    EXPECT_EQ(firstSet(*q).fncRecordCount(), 3);
    EXPECT_EQ(firstSet(*q).SegmentSE->SE01, "9");
}

TEST(TransactionSet, TenThousandChainedLevelsStayBounded) {
    std::vector<std::string> body;
    body.push_back("HL*1**20*1");
    for (int i = 2; i <= 10000; ++i) body.push_back("HL*" + std::to_string(i) + "*" + std::to_string(i - 1) + "*21*1");
    auto p = parseText(oneSet("270", body));
    segST& st = firstSet(*p);
    EXPECT_EQ(st.fncRecordCount(), 10002);
    // every level that would nest deeper than the bound starts a new top level
    long tops = st.HierarchicalLevels.Count();
    EXPECT_GE(tops, 10000 / kMaxLevelDepth);
    EXPECT_EQ(st.HierarchicalLevels.Item(2).HIPAAErrors.Item(1).ErrDescription, "Parent HL ID 64 Not Found.");
    EXPECT_GT(p->nodes.Count(), 10000);
    p.reset();  // released without deep recursion
}

// A level without its HL that lacks a segment or name of its own too: the
// second fault is reported as it is with the HL there, on the level's first
// segment present, beside the HL's one "Required Segment Missing"; on either
// road.
TEST(TransactionSet, LevelWithoutItsHLKeepsItsOwnFindings) {
    const char* const pairs[][2] = {
        {"level-without-hl-and-sbr.x12", "control-level-without-sbr.x12"},
        {"level-without-hl-and-payer.x12", "control-level-without-payer.x12"},
        {"dependent-without-hl-and-pat.x12", "control-dependent-without-pat.x12"},
        {"dependent-276-without-hl-and-dmg.x12", "control-dependent-276-without-dmg.x12"},
    };
    const std::filesystem::path repro = std::filesystem::path(VELMORA_FIXTURES) / "repro";
    auto findings = [](const std::string& text, unsigned threads) {
        return readOnRoad(text, threads, "velmora_startless", [](const colRecordNodes& nodes, const RoadResult&) {
            std::vector<std::string> rows;
            for (long i = 1; i <= nodes.Count(); ++i) {
                const clsRecordNode& n = nodes.Item(i);
                if (n.NodeType() != nodetype::Error) continue;
                std::string on(nodes.Item(n.ParentKey).RecordString.view());
                while (!on.empty() && (on.back() == '~' || on.back() == '\n')) on.pop_back();
                rows.push_back(on + " | " + std::string(n.Description.view()));
            }
            std::sort(rows.begin(), rows.end());
            return rows;
        });
    };
    for (const auto& [file, controlFile] : pairs) {
        SCOPED_TRACE(file);
        const std::string text = readBytes((repro / file).string());
        const std::string control = readBytes((repro / controlFile).string());
        // the HL the file lacks, and the segment after it: the level's first present
        const auto segs = splitSegments(text), withHL = splitSegments(control);
        size_t at = 0;
        while (at < segs.size() && segs[at] == withHL[at]) ++at;
        ASSERT_LT(at + 1, withHL.size());
        ASSERT_EQ(withHL[at].rfind("HL*", 0), 0u) << withHL[at];
        const std::string first = withHL[at + 1];
        std::vector<std::string> want{first + " | <Error> HL: Required Segment Missing"};
        const std::vector<std::string> alone = findings(control, 1);
        ASSERT_EQ(alone.size(), 1u);  // the second fault, on the HL
        ASSERT_EQ(alone[0].rfind(withHL[at] + " | ", 0), 0u) << alone[0];
        want.push_back(first + alone[0].substr(withHL[at].size()));
        std::sort(want.begin(), want.end());
        for (unsigned threads : {1u, 4u}) EXPECT_EQ(findings(text, threads), want) << threads << " threads";
    }
}
