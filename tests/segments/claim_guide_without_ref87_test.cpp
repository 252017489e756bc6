// An 837 without REF*87 is read and checked by the guide of its group's GS08,
// or as professional, instead of stopping at the billing provider's address.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/parse.h"
#include "validators/validator_table.h"

namespace velmora {
namespace {

// Builds what stands between ST and SE: a billing provider level and a subscriber level with one
// claim. The REF goes in directly behind BHT, ahead of the first HL; ref02 plays no part when
// withRef87 is false.
std::vector<std::string> claimBody(bool withRef87, const std::string& ref02 = "004010X096A1") {
    std::vector<std::string> body = {"BHT*0019*00*0123*20070315*1230*CH"};
    if (withRef87) body.push_back("REF*87*" + ref02);
    for (const char* s : {"NM1*41*2*SUBMITTER*****46*123", "NM1*40*2*RECEIVER*****46*456", "HL*1**20*1",
                          "NM1*85*2*BILLING*****24*123456789", "N3*1 MAIN ST", "N4*TOWN*ST*12345", "HL*2*1*22*0",
                          "SBR*P*18*******MB", "NM1*IL*1*DOE*JOHN****MI*123", "CLM*A1*100***11::1*Y*A*Y*Y"})
        body.emplace_back(s);
    return body;
}

// Each row gives one REF*87 and GS08 pairing. A REF naming no claim guide is passed over:
// 005010X222A1 with GS08 004010X096A1 ends at 004010X096A1 and vld837INS, while XYZ with an empty
// GS08 ends at 004010X098 and vld837PRO.
TEST(ClaimGuide, WithoutRef87TheGuideComesFromGS08ElseProfessional) {
    struct Case {
        const char* what;
        bool ref87;
        std::string ref02, gs08;
        std::string guide;      // the set's TransmissionTypeCode
        std::string validator;  // the class the driver selects
    } cases[] = {
        {"GS08 institutional", false, "", "004010X096A1", "004010X096A1", "vld837INS"},
        {"GS08 dental", false, "", "004010X097A1", "004010X097A1", "vld837DEN"},
        {"GS08 names no claim guide", false, "", "004010X092A1", "004010X098", "vld837PRO"},
        {"GS08 empty", false, "", "", "004010X098", "vld837PRO"},
        {"REF*87 wins over GS08", true, "004010X097A1", "004010X096A1", "004010X097A1", "vld837DEN"},
        {"REF*87 naming no claim guide: GS08", true, "005010X222A1", "004010X096A1", "004010X096A1", "vld837INS"},
        {"REF*87 naming no claim guide: professional", true, "XYZ", "", "004010X098", "vld837PRO"},
    };
    for (const auto& c : cases) {
        auto p = test::parseText(test::oneSet("837", claimBody(c.ref87, c.ref02), "HC", c.gs08));
        segST& st = test::firstSet(*p);
        EXPECT_EQ(st.TransmissionTypeCode, c.guide) << c.what;
        // A null row becomes an empty name below, so a set without a validator shows as a mismatch
        // under its case text instead of a null dereference.
        const ValidatorEntry* row = fncSelectValidator(st);
        EXPECT_EQ(row ? std::string(row->name) : std::string(), c.validator) << c.what;
        // the whole set is read: billing provider address, subscriber, claim, trailers
        const std::string dump = p->dump();
        EXPECT_EQ(dump.find("Unable to identify"), std::string::npos) << c.what;
        EXPECT_EQ(dump.find("Interchange Control Trailer Not Found"), std::string::npos) << c.what;
        EXPECT_NE(dump.find("N3  Address = 1 MAIN ST"), std::string::npos) << c.what;
        EXPECT_NE(dump.find("Claim: A1"), std::string::npos) << c.what;
        EXPECT_TRUE(st.SegmentSE->present()) << c.what;
        // The next line reads Item(1), so a wrong count has to end the test here.
        ASSERT_EQ(st.HierarchicalLevels.Count(), 1) << c.what;
        EXPECT_EQ(st.HierarchicalLevels.Item(1).HierarchicalLevels.Count(), 1) << c.what;
    }
}

// Both sets share GS08 004010X096A1, which is also the REF's default value, so the REF segment
// itself is the one difference in the input.
TEST(ClaimGuide, ASetWithoutRef87ReadsLikeOneWithIt) {
    auto with = test::parseText(test::oneSet("837", claimBody(true), "HC", "004010X096A1"));
    auto without = test::parseText(test::oneSet("837", claimBody(false), "HC", "004010X096A1"));
    // the node texts from the submitter on, without their numbers and the trailer's count
    auto texts = [](const std::string& dump) {
        std::vector<std::string> t;
        std::istringstream lines(dump);
        bool from = false;
        for (std::string line; std::getline(lines, line);) {
            // First and last quote bound the text, so quotes inside it survive. A line with no
            // quote or just one is skipped.
            const size_t open = line.find('"'), close = line.rfind('"');
            if (open == std::string::npos || close == open) continue;
            const std::string text = line.substr(open + 1, close - open - 1);
            // Once set, the flag stays set. Starting at the submitter leaves out the header nodes,
            // where the REF shows in one dump and not in the other.
            from = from || text.rfind("NM1  Submitter", 0) == 0;
            // The SE text is dropped because its segment count is one higher with the REF.
            if (from && text.rfind("SE  ", 0) != 0) t.push_back(text);
        }
        return t;
    };
    // Two empty lists would compare equal, so the number of texts is checked first.
    EXPECT_GT(texts(without->dump()).size(), 9u);  // names, levels, address, subscriber, claim, trailers
    EXPECT_EQ(texts(with->dump()), texts(without->dump()));
    EXPECT_EQ(test::firstSet(*without).AdditionalIDs.Count(), 0);  // the header REF is still missing
}

TEST(ClaimGuide, OtherSetsKeepTheirOwnKeys) {
    auto p = test::parseText(test::oneSet("270", {"BHT*0022*13*1*20070315*1230", "HL*1**20*1"}, "HS", "004010X092A1"));
    // The same GS08 in an 837 falls back to 004010X098; a 270 gets no claim guide from it.
    EXPECT_EQ(test::firstSet(*p).TransmissionTypeCode, "");
}

}  // namespace
}  // namespace velmora
