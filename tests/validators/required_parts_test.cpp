// What each loop's guide requires: the table against the guides' loops,
// and each absence read as one finding on the loop that lacks it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/road_rows.h"
#include "validators/required_parts.h"

namespace velmora::test {
namespace {

using Row = std::tuple<std::string, std::string, std::string>;  // guide, loop, part

// The rows the guides' loops give: each segment of usage R that its loop
// holds alone (not the loop's own start), and each child loop of usage R;
// the set's header is the ST, and a detail that may be absent requires
// nothing of it.
std::set<Row> guideRows(const std::string& text) {
    const std::pair<const char*, const char*> guides[] = {
        {"270/X092A1", "vld270"},      {"271/X092A1", "vld271"},        {"276/X093A1", "vld276"},
        {"277/X093A1", "vld277"},      {"278-req/X094A1", "vld278REQ"}, {"278-resp/X094A1", "vld278RSP"},
        {"820/X061A1", "vld820"},      {"834/X095A1", "vld834"},        {"835/X091A1", "vld835"},
        {"837I/X096A1", "vld837INS"},  {"837D/X097A1", "vld837DEN"},    {"837P/X098A1", "vld837PRO"},
        {"997/4010", "vld997"},
    };
    const std::regex segment(R"((\w+)(?:\[[^\]]*\])?\(([^)]*)\))");
    std::set<Row> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, '|');) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() < 7) continue;
        const auto guide = std::find_if(std::begin(guides), std::end(guides), [&](const auto& g) { return cells[0] == g.first; });
        if (guide == std::end(guides)) continue;
        const std::string& loop = cells[1];
        const std::string& parent = cells[2];
        if (loop == "ISA_LOOP" || loop == "GS_LOOP" || loop == "ST_LOOP" || loop == "DETAIL" || loop == "FOOTER") continue;
        const std::string holder = loop == "HEADER" ? "ST" : loop;
        std::vector<std::pair<std::string, std::string>> held;
        const std::string& body = cells[5];
        for (auto it = std::sregex_iterator(body.begin(), body.end(), segment); it != std::sregex_iterator(); ++it)
            held.emplace_back((*it)[1], (*it)[2]);
        for (size_t i = loop == "HEADER" ? 0 : 1; i < held.size(); ++i) {
            const auto& [id, usage] = held[i];
            const auto alone = std::count_if(held.begin(), held.end(), [&](const auto& h) { return h.first == id; }) == 1;
            if (alone && usage[0] == 'R' && usage.find('/') == std::string::npos) out.insert({guide->second, holder, id});
        }
        if (cells[4][0] == 'R' && parent != "DETAIL" && parent != "ST_LOOP")
            out.insert({guide->second, parent == "HEADER" ? "ST" : parent, loop});
    }
    return out;
}

TEST(RequiredParts, TableIsWhatTheGuidesRequire) {
    const std::filesystem::path file = samplesRoot() / ".." / "guides" / "loops-4010.txt";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the guides' loops are not beside the project";
    std::set<Row> table;
    for (const RequiredPart& p : requiredParts()) {
        std::istringstream parts{std::string(p.part)};
        for (std::string one; parts >> one;) table.insert({std::string(p.guide), std::string(p.loop), one});
    }
    std::set<Row> guide = guideRows(readBytes(file.string()));
    ASSERT_GT(guide.size(), 100u);
    // The other payer's provider references: the claim guides' rules ask for none.
    for (const char* loop : {"2330D", "2330E", "2330F", "2330G", "2330H"}) {
        EXPECT_EQ(table.count({"vld837PRO", loop, "REF"}), 0u) << loop;
        guide.erase({"vld837PRO", loop, "REF"});
        guide.erase({"vld837INS", loop, "REF"});
    }
    // What the guides' maps cannot say alone: the institutional claim's
    // statement dates are the one of its three DTPs that is required, and a
    // services review subscriber's service providers may stand below a
    // dependent instead.
    guide.insert({"vld837INS", "2300", "DTP"});
    guide.insert({"vld278REQ", "2000C", "2000D"});
    std::vector<Row> onlyGuide, onlyTable;
    std::set_difference(guide.begin(), guide.end(), table.begin(), table.end(), std::back_inserter(onlyGuide));
    std::set_difference(table.begin(), table.end(), guide.begin(), guide.end(), std::back_inserter(onlyTable));
    for (const auto& [g, l, p] : onlyGuide) ADD_FAILURE() << "the guide requires, the table lacks: " << g << " " << l << " " << p;
    for (const auto& [g, l, p] : onlyTable) ADD_FAILURE() << "the table requires, the guide does not: " << g << " " << l << " " << p;
}

// The segments written back, each set's SE01 counted anew.
std::string recounted(std::vector<std::string> segs) {
    size_t st = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].rfind("ST*", 0) == 0) st = i;
        if (segs[i].rfind("SE*", 0) == 0) segs[i] = "SE*" + std::to_string(i - st + 1) + segs[i].substr(segs[i].find('*', 3));
    }
    return joinSegments(segs);
}

// A fixture with the segments from `from` up to (not including) `to`
// deleted, or with `from` changed to `to` where change is set.
std::string edited(const char* fixtureName, const std::string& from, const std::string& to, bool change = false) {
    std::vector<std::string> segs = splitSegments(readBytes(fixture(fixtureName)));
    const auto at = std::find_if(segs.begin(), segs.end(), [&](const std::string& s) { return s.rfind(from, 0) == 0; });
    EXPECT_NE(at, segs.end()) << from;
    if (at == segs.end()) return {};
    if (change) {
        *at = to;
    } else {
        auto end = to.empty() ? at + 1 : std::find_if(at + 1, segs.end(), [&](const std::string& s) { return s.rfind(to, 0) == 0; });
        EXPECT_NE(end, segs.end()) << to;
        segs.erase(at, end);
    }
    return recounted(segs);
}

std::vector<std::string> rowsOf(const std::string& text) {
    const TempFile file(text, "velmora_required");
    return errorRows(file.path.string());
}

TEST(RequiredParts, EachAbsenceIsOneFindingOnTheLoopThatLacksIt) {
    const struct {
        const char* what;
        const char* fixture;
        std::string from, to;  // deleted from `from` up to `to`
        const char* shown;     // the one row added
    } cases[] = {
        {"835 without its payee", "remit835.x12", "N1*PE", "LX*1", "ST*835*0001 | <Error> N1: Required Segment Missing: Payee"},
        {"997 without its AK9", "ack_997.x12", "AK9", "", "ST*997*0001 | <Error> AK9: Required Segment Missing: Functional Group Response Trailer"},
        {"997 response without its AK5", "ack_997.x12", "AK5*A", "",
         "AK2*837*0003 | <Error> AK5: Required Segment Missing: Transaction Set Response Trailer"},
        {"835 without its payer", "remit835.x12", "N1*PR", "N1*PE", "ST*835*0001 | <Error> N1: Required Segment Missing: Payer"},
        {"834 without its sponsor", "834_clean.x12", "N1*P5", "", "ST*834*0001 | <Error> N1: Required Segment Missing: Sponsor Name"},
        {"834 member without its name", "834_clean.x12", "NM1*IL*1*DOE*JOHN", "NM1*31",
         "INS*Y*18*021*28*A*E**FT | <Error> NM1: Required Segment Missing: Member Name"},
        {"820 with its payer alone", "vld820_clean.x12", "N1*PE", "N1*PR",
         "ST*820*0001 | <Error> N1: Required Segment Missing: Premium Receiver's Name"},
        {"270 without its receiver's name", "eligibility_270.x12", "NM1*1P", "HL*3",
         "HL*2*1*21*1 | <Error> NM1: Required Segment Missing: Information Receiver Name"},
        {"270 without its receiver level", "eligibility_270.x12", "HL*2", "SE*",
         "HL*1**20*1 | <Error> HL: Missing Loop: Information Receiver Level"},
        {"278 request without its review organization's name", "services_review_278.x12", "NM1*X3", "",
         "HL*1**20*1 | <Error> NM1: Required Segment Missing: Utilization Management Organization (UMO) Name"},
        {"837P other payer without its name", "other_payer_837p.x12", "NM1*PR*2*GULF MUTUAL", "NM1*QC",
         "SBR*S*01*GRP44**C1****CI | <Error> NM1: Required Segment Missing: Other Payer Name"},
        {"837I claim without its statement dates", "claim_837i.x12", "DTP*434", "",
         "CLM*PCN001*500***13:A:1*Y*A*Y*Y*********Y | <Error> DTP: Required Segment Missing: Statement Dates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> control = rowsOf(readBytes(fixture(c.fixture)));
        std::vector<std::string> want = control;
        want.push_back(c.shown);
        std::vector<std::string> got = rowsOf(edited(c.fixture, c.from, c.to));
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
}

// A 271 benefit's wrap trailer written right ahead of the benefit's EB is
// the wrap's: its order finding alone. A trailer that does not repeat its
// wrap's LS01 does not close it, and the wrap still lacks its own.
TEST(RequiredParts, AWrapsTrailerWrittenAheadClosesItOnlyByItsCode) {
    for (const std::string trailer : {"LE*2120", "LE*2121"}) {
        SCOPED_TRACE(trailer);
        std::vector<std::string> segs = splitSegments(readBytes(fixture("eligibility_271.x12")));
        const auto eb = std::find(segs.begin(), segs.end(), std::string("EB*1*DEP*30"));
        const auto le = std::find(eb, segs.end(), std::string("LE*2120"));
        ASSERT_NE(le, segs.end());
        segs.erase(le);
        segs.insert(std::find(segs.begin(), segs.end(), std::string("EB*1*DEP*30")), trailer);
        std::vector<std::string> want{trailer + " | <Error> LE: Segment Out Of Order"};
        if (trailer != "LE*2120") want.push_back("LS*2120 | <Error> LE01: Invalid Value");
        std::vector<std::string> got = rowsOf(recounted(segs));
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
}

// A subscriber name's AAA written after its DTP, right ahead of the first
// EB, stands in a loop that lists it and lacks it: it is the name's, out of
// order there, and its reason code is checked by the name's list, not the
// benefit's (53 is a benefit's only, 43 a name's only, RC neither's).
TEST(RequiredParts, ASegmentOutOfOrderInALoopThatListsAndLacksItIsThatLoops) {
    const std::string control = readBytes((std::filesystem::path(VELMORA_FIXTURES) / "repro" /
                                           "aaa-271-subscriber-invalid-code-ahead-of-eb.x12").string());
    const struct {
        const char* code;
        bool invalid;
    } kCases[] = {{"53", true}, {"43", false}, {"RC", true}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.code);
        std::string text = control;
        const std::string aaa = std::string("AAA*Y**") + k.code + "*C";
        text.replace(text.find("AAA*Y**RC*C"), 11, aaa);
        std::vector<std::string> want{aaa + " | <Error> AAA: Segment Out Of Order"};
        if (k.invalid) want.push_back(aaa + " | <Error> AAA03: Invalid Value");
        TempFile file(text);
        EXPECT_EQ(errorRows(file.path.string()), want);
    }
}

// A required segment the set holds elsewhere (moved into another loop,
// where it stands out of place) or under a code its loop does not list
// answers its absence: one finding, where it stands. One the loop lacks
// outright, of which the validator checks only the fields, is one segment
// finding in their place.
TEST(RequiredParts, APartHeldElsewhereOrMiscodedIsOneFinding) {
    const struct {
        const char* what;
        const char* fixture;
        const char* segment;  // the beginning of the segment
        const char* after;    // moved after the segment beginning so; nullptr: rewritten or deleted
        const char* into;     // what it is rewritten to (nullptr: deleted)
        std::vector<std::string> rows;  // "@" for the segment as it stands
    } cases[] = {
        {"837P BHT moved into the billing provider's level", "claim_837p.x12", "BHT*", "PRV*BI", nullptr,
         {"@ | <Error> BHT: Segment Out Of Order"}},
        {"835 BPR moved into a claim", "remit835.x12", "BPR*", "CLP*CLAIM1", nullptr,
         {"@ | <Error> BPR: Segment Out Of Order"}},
        {"834 BGN moved into a member", "834_clean.x12", "BGN*", "INS*", nullptr,
         {"@ | <Error> BGN: Segment Out Of Order"}},
        {"276 BHT moved into the source level", "claim_status_276.x12", "BHT*", "HL*1", nullptr,
         {"@ | <Error> BHT: Segment Out Of Order"}},
        {"837I statement dates written DTP*232", "claim_837i.x12", "DTP*434", nullptr,
         "DTP*232*RD8*20070301-20070301", {"@ | <Error> DTP01: Invalid Value"}},
        {"278 dependent name without its DMG", "services_review_278.x12", "DMG*D8*19950505", nullptr, nullptr,
         {"NM1*QC*1*DOE*JIMMY | <Error> DMG: Required Segment Missing"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> segs = splitSegments(readBytes(fixture(k.fixture)));
        const auto at = std::find_if(segs.begin(), segs.end(), [&](const std::string& s) { return s.rfind(k.segment, 0) == 0; });
        ASSERT_NE(at, segs.end());
        std::string segment = *at;
        if (k.after) {
            segs.erase(at);
            const auto to = std::find_if(segs.begin(), segs.end(), [&](const std::string& s) { return s.rfind(k.after, 0) == 0; });
            ASSERT_NE(to, segs.end());
            segs.insert(to + 1, segment);
        } else if (k.into) {
            *at = segment = k.into;
        } else {
            segs.erase(at);
        }
        std::vector<std::string> want;
        for (const auto& r : k.rows) want.push_back(r[0] == '@' ? segment + r.substr(1) : r);
        EXPECT_EQ(rowsOf(recounted(segs)), want);
    }
}

// An 835 without its payee still has every claim checked: a service that
// does not balance shows as it does with the payee.
TEST(RequiredParts, ARemittanceWithoutItsPayeeChecksItsClaims) {
    std::vector<std::string> segs = splitSegments(readBytes(fixture("remit835.x12")));
    auto service = std::find(segs.begin(), segs.end(), std::string("SVC*HC:99214*200*130**1"));
    ASSERT_NE(service, segs.end());
    *service = "SVC*HC:99214*200*120**1";
    const std::vector<std::string> control = rowsOf(recounted(segs));
    ASSERT_FALSE(control.empty());
    const auto payee = std::find_if(segs.begin(), segs.end(), [](const std::string& s) { return s.rfind("N1*PE", 0) == 0; });
    const auto lx = std::find_if(payee, segs.end(), [](const std::string& s) { return s.rfind("LX*", 0) == 0; });
    segs.erase(payee, lx);
    std::vector<std::string> want = control;
    want.push_back("ST*835*0001 | <Error> N1: Required Segment Missing: Payee");
    std::vector<std::string> got = rowsOf(recounted(segs));
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

// A claim of no charge and no lines reads as lacking its lines, which the
// sum of its lines against CLM02 cannot say.
TEST(RequiredParts, AClaimOfNoChargeWithoutLinesIsNotClean) {
    const char* clm = "CLM*26463774*100***11::1*Y*A*Y*Y*C*AA:::FL";
    const std::string zero = "CLM*26463774*0***11::1*Y*A*Y*Y*C*AA:::FL";
    std::vector<std::string> segs = splitSegments(edited("claim_837p.x12", clm, zero, true));
    // every line, up to the SE
    const auto lx = std::find_if(segs.begin(), segs.end(), [](const std::string& s) { return s.rfind("LX*", 0) == 0; });
    const auto se = std::find_if(segs.begin(), segs.end(), [](const std::string& s) { return s.rfind("SE*", 0) == 0; });
    ASSERT_LT(lx, se);
    segs.erase(lx, se);
    const std::vector<std::string> rows = rowsOf(recounted(segs));
    EXPECT_EQ(rows, std::vector<std::string>{zero + " | <Error> LX: Required Loop Missing: Service Line"});
}

}  // namespace
}  // namespace velmora::test
