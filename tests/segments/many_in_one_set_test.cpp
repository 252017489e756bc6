// One transaction set of many like units, each with the same fault: every
// unit after the first few reads as the one before it, however many the
// set's loops hold by then (a loop of many children answers from tables of
// what it holds; what each loop of the set lacks is reported loop by loop).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/parse.h"
#include "support/road_rows.h"

namespace velmora::test {
namespace {

std::string interchange(const std::string& gs, const std::string& st01, const std::string& head,
                        const std::string& unit, int units) {
    std::string body = head;
    for (int k = 0; k < units; ++k) body += unit;
    const auto segments = std::count(body.begin(), body.end(), '~') + 2;
    return "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *070315*1230*U*00401*000000905*0*T*:~" +
           gs + "~ST*" + st01 + "*0001~" + body + "SE*" + std::to_string(segments) + "*0001~GE*1*1~IEA*1*000000905~";
}

std::vector<std::string> rowsOf(const std::string& text) {
    const TempFile file(text, "velmora_many_in_one_set");
    return errorRows(file.path.string());
}

// The rows of the last `tail` units of a file of n units: those of a file of
// n units, less those of a file of n - tail.
std::vector<std::string> lastRows(const std::vector<std::string>& all, const std::vector<std::string>& fewer) {
    EXPECT_GE(all.size(), fewer.size());
    EXPECT_TRUE(std::equal(fewer.begin(), fewer.end(), all.begin())) << "the units before read otherwise";
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(fewer.size(), all.size())), all.end()};
}

// A 278 review whose every level and name lacks its start (HL and NM1): the
// levels without their HL open inside one another, and one level comes to
// hold the children of every review after it.
const std::string kReview =
    "REF*EI*123456789~N3*100 MAIN STREET~N4*SEATTLE*WA*98101~PER*IC*JANE DOE*TE*2065551212~PRV*RF*ZZ*207Q00000X~"
    "TRN*1*111099*9012345678~DTP*431*D8*20070301~HI*BK:7840:D8:20070301~PWK*OB*BM***AC*DMN0012~"
    "REF*SY*123456789~DMG*D8*19700101*F~REF*SY*987654321~DMG*D8*19950505*M~INS*N*19***************1~"
    "MSG*PLEASE REVIEW PROMPTLY~REF*1G*A12345~N3*200 OAK STREET~N4*SEATTLE*WA*98101~"
    "PER*IC*MARY JONES*TE*2065551313~PRV*PE*ZZ*207Q00000X~TRN*1*222333*9012345678~UM*HS*I*1*11:B*****Y~"
    "REF*BB*AUTH12345~DTP*472*RD8*20070401-20070430~HI*BO:99213:D8:20070401~HSD*VS*12*WK*3*34*1~PWK*77*VO~"
    "MSG*FOLLOW-UP VISITS~UM*HS*I*56*41:B**U***Y~DTP*472*D8*20070402~CRC*07*Y*01~CR1*LB*140*I*A*DH*12~"
    "UM*HS*I*42*12:B*****Y~DTP*472*RD8*20070401-20070430~HSD*VS*2*WK***7~CRC*75*Y*01~"
    "CR5***A*******56**E*1****A*A~CR6*4*20070301*RD8*20070401-20070430**Y*N*I~";

TEST(ManyInOneSet, StartlessLevelsAndNamesOfAReviewReadAlikeWhateverTheLevelHolds) {
    auto file = [](int units) {
        return interchange("GS*HI*SENDER*RECEIVER*20070315*1230*1*X*004010X094A1", "278",
                           "BHT*0078*13*REQ0001234*20070315*1230~", kReview, units);
    };
    // (a level holds a few dozen children a review: past the first reviews
    // it holds far more than the count from which it keeps tables)
    const std::vector<std::string> three = rowsOf(file(3)), four = rowsOf(file(4));
    const std::vector<std::string> unit = lastRows(four, three);
    ASSERT_FALSE(unit.empty());
    const int many = 40;
    const std::vector<std::string> before = rowsOf(file(many - 1)), all = rowsOf(file(many));
    const std::vector<std::string> last = lastRows(all, before);
    EXPECT_EQ(last, unit);
    // (and the file of many is the file of four, its fourth review's rows repeated)
    ASSERT_GE(all.size(), three.size() + unit.size() * (many - 3));
    for (int k = 3; k < many; ++k) {
        const auto at = all.begin() + static_cast<std::ptrdiff_t>(three.size() + unit.size() * (k - 3));
        // (the set's own rows, after the last review, are the file of four's too)
        EXPECT_TRUE(std::equal(unit.begin(), unit.end(), at)) << "review " << k + 1;
    }
}

// An 834 of many members, each coverage's provider name without its NM1*P3:
// one finding a member, on the loop that lacks the name, and nothing more.
TEST(ManyInOneSet, EveryMemberWithoutItsProviderNameCostsOneFinding) {
    const std::string member =
        "INS*Y*18*021*28*A***FT~REF*0F*100000001~DTP*356*D8*20070301~NM1*IL*1*DOE*JOHN****34*100000001~"
        "N3*100 MAIN STREET~N4*PHILADELPHIA*PA*19100~DMG*D8*19700415*M~HD*021**HLT*PLAN A0*FAM~"
        "DTP*348*D8*20070401~LX*1~PLA*2*1P*20070301*1200*AA~";
    const std::string whole = "INS*Y*18*021*28*A***FT~REF*0F*100000001~DTP*356*D8*20070301~"
                              "NM1*IL*1*DOE*JOHN****34*100000001~N3*100 MAIN STREET~N4*PHILADELPHIA*PA*19100~"
                              "DMG*D8*19700415*M~HD*021**HLT*PLAN A0*FAM~DTP*348*D8*20070401~LX*1~"
                              "NM1*P3*1*WELBY*MARCUS****XX*1234567893*25~PLA*2*1P*20070301*1200*AA~";
    auto file = [](const std::string& unit, int units) {
        return interchange("GS*BE*SENDER*RECEIVER*20070315*1230*1*X*004010X095A1", "834",
                           "BGN*00*22456*20070315*1200*ET***2~REF*38*GROUP456~N1*P5*ACME CORPORATION*FI*123456789~"
                           "N1*IN*HEALTH PLAN*FI*987654321~",
                           unit, units);
    };
    const int many = 120;
    const std::vector<std::string> control = rowsOf(file(whole, many)), rows = rowsOf(file(member, many));
    // (the rows the names' absences add, each on its own member's loop)
    std::vector<std::string> added;
    for (const std::string& r : rows)
        if (std::find(control.begin(), control.end(), r) == control.end() ||
            std::count(rows.begin(), rows.end(), r) > std::count(control.begin(), control.end(), r))
            added.push_back(r);
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    ASSERT_EQ(added.size(), 1u) << (added.empty() ? std::string() : added.front());
    EXPECT_NE(added.front().find("Provider Name"), std::string::npos) << added.front();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), added.front()), many);
    EXPECT_EQ(rows.size(), control.size() + many);
}

// A 270 subscriber of many inquiries, every other one with its date written
// ahead of its III: the inquiry lists that date and lacks it, so the date is
// the inquiry's, whatever the subscriber name holds, and its III is out of
// order. Every such inquiry reads as the first, however many inquiries the
// name holds by then.
TEST(ManyInOneSet, InquiriesWithTheirDateFirstReadAlikeWhateverTheNameHolds) {
    const std::string inquiries =
        "EQ*30**IND~III*ZZ*21~DTP*472*D8*20070301~EQ*30**IND~DTP*472*D8*20070302~III*ZZ*22~";
    auto file = [&](const std::string& name, int units) {
        return interchange("GS*HS*SENDER*RECEIVER*20070315*1230*1*X*004010X092A1", "270",
                           "BHT*0022*13*10001234*20070315*1230~HL*1**20*1~NM1*PR*2*ABC INSURANCE*****PI*842610001~"
                           "HL*2*1*21*1~NM1*1P*2*BONE AND JOINT CLINIC*****SV*2000035~HL*3*2*22*0~"
                           "TRN*1*93175-012547*9877281234~NM1*IL*1*SMITH*JOHN****MI*123456789~DMG*D8*19630519*M~" +
                               name,
                           inquiries, units);
    };
    auto unitRows = [&](const std::string& name) {
        SCOPED_TRACE(name);
        const std::vector<std::string> unit = lastRows(rowsOf(file(name, 2)), rowsOf(file(name, 1)));
        EXPECT_FALSE(unit.empty());
        // (past a hundred inquiries the subscriber holds too many: one
        // finding on its HL, ahead of every inquiry's rows)
        const int many = 80;
        const std::vector<std::string> before = rowsOf(file(name, many - 1)), all = rowsOf(file(name, many));
        EXPECT_EQ(lastRows(all, before), unit);
        EXPECT_GE(all.size(), unit.size() * many);
        for (int k = 1; k < many && all.size() >= unit.size() * many; ++k) {
            const auto at = all.end() - static_cast<std::ptrdiff_t>(unit.size() * (many - k));
            EXPECT_TRUE(std::equal(unit.begin(), unit.end(), at)) << "inquiry pair " << k + 1;
        }
        return unit;
    };
    // the name with a date of the inquiries' code, with a date of another
    // code (its ID held, not its code), and with none
    const std::vector<std::string> holds = unitRows("DTP*472*D8*20070228~"), other = unitRows("DTP*307*D8*20070228~"),
                                   none = unitRows("");
    // (the date first in an inquiry that lists it and lacks it is that
    // inquiry's, whatever the name holds: the III behind it is out of place)
    EXPECT_EQ(holds, none);
    EXPECT_EQ(other, none);
}

// Whether a loop holds a child of an ID (and first element) is answered the
// same by a loop of few children, read one by one, and by one of many open
// in the parse, which answers from its tables; and the same again once the
// tables are made.
TEST(ManyInOneSet, ALoopOfManyChildrenTellsWhatItHolds) {
    const std::string member = "INS*Y*18*021*28*A***FT~REF*0F*100000001~DTP*356*D8*20070301~"
                               "NM1*IL*1*DOE*JOHN****34*100000001~DMG*D8*19700415*M~HD*021**HLT*PLAN A0*FAM~";
    auto file = [&](int units) {
        return interchange("GS*BE*SENDER*RECEIVER*20070315*1230*1*X*004010X095A1", "834",
                           "BGN*00*22456*20070315*1200*ET***2~REF*38*GROUP456~N1*P5*ACME CORPORATION*FI*123456789~"
                           "N1*IN*HEALTH PLAN*FI*987654321~",
                           member, units);
    };
    struct Ask {
        const char* id;
        const char* code;
        bool holds;
    };
    // (the set holds its header's segments, its members and its trailer; a
    // member's own segments are the member's, not the set's)
    const Ask asks[] = {{"BGN", "", true},  {"BGN", "00", true},  {"BGN", "01", false}, {"REF", "", true},
                        {"REF", "38", true}, {"REF", "0F", false}, {"N1", "IN", true},   {"N1", "P5", true},
                        {"N1", "BO", false}, {"INS", "", true},    {"INS", "Y", true},   {"INS", "N", false},
                        {"DTP", "", false},  {"HD", "", false},    {"HL", "", false},    {"SE", "", true},  {"GE", "", false}};
    for (const int units : {2, 200}) {
        SCOPED_TRACE(units);
        auto p = parseText(file(units));
        segST& st = firstSet(*p);
        ParseContext& ctx = *p->ctx;
        ASSERT_EQ(st.orderItems().size() > 64, units > 2);
        auto take = [](const std::string&) { return false; };
        for (int round = 0; round < 2; ++round) {
            for (const Ask& a : asks) EXPECT_EQ(st.holdsChild(ctx, a.id, a.code), a.holds) << a.id << "*" << a.code;
            const OpenLoopScope open(ctx, st, take);
            for (const Ask& a : asks)
                EXPECT_EQ(st.holdsChild(ctx, a.id, a.code), a.holds) << a.id << "*" << a.code << " (open)";
        }
    }
}

}  // namespace
}  // namespace velmora::test
