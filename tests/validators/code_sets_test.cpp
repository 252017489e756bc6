// The shared code lists: every table in ascending order without repeats, one
// lookup for all, and the checks that take a list by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "segments/envelope/segST.h"
#include "validators/code_sets.h"
#include "validators/validator.h"

namespace velmora {
namespace {

// These tests hold the shared code lists to their form, their content and their use. The first
// walks the whole table, so a new list is covered as soon as it has a row. The second pins an
// exact size and sample codes for chosen lists, and the last sends values through Checks and reads
// back the findings raised. The enum value serves as the index into codeSets(), so its order and
// the order of the rows must change together.
TEST(CodeSets, EveryTableIsAscendingWithoutRepeatsAndNamedInOrder) {
    size_t index = 0;
    for (const CodeSetInfo& info : codeSets()) {
        EXPECT_EQ(static_cast<size_t>(info.set), index++) << info.name;  // the enum indexes the table
        ASSERT_FALSE(info.codes.empty()) << info.name;
        // A strict comparison of neighbours proves ascending order and the absence of repeats at
        // once. The order is that of text, not of numbers: "10" comes before "2". A list of one
        // code passes without a comparison.
        for (size_t i = 1; i < info.codes.size(); ++i)
            EXPECT_LT(info.codes[i - 1], info.codes[i]) << info.name << " at " << info.codes[i];
        for (std::string_view code : info.codes) {
            EXPECT_FALSE(code.empty()) << info.name;
            EXPECT_EQ(code.find(' '), std::string_view::npos) << info.name;
            EXPECT_TRUE(fncInCodeSet(info.set, code)) << info.name << " " << code;
        }
        // Comparing addresses shows that fncCodes hands out the table's own storage, not an equal
        // copy.
        EXPECT_EQ(fncCodes(info.set).data(), info.codes.data());
    }
    EXPECT_EQ(index, codeSets().size());
}

// The exact size catches a code added or dropped that the samples would miss. The refused samples
// include near misses: "01" for "1", "a3" for "A3", and the empty text.
TEST(CodeSets, SizesAndMembersAsTheGuidesGiveThem) {
    struct Case {
        CodeSet set;
        size_t size;
        std::vector<std::string> in, out;
    } cases[] = {
        {CodeSet::ServiceType, 142, {"1", "28", "30", "99", "A3", "AR", "BS"}, {"29", "31", "01", "AP", "BO", "a3", ""}},
        {CodeSet::EntityIdentifier, 219, {"13", "1P", "QC", "ZZ"}, {"1", "zz", "Q C"}},
        {CodeSet::UM03, 101, {"1", "BS"}, {"9", "10"}},
        {CodeSet::PWK01, 66, {"03", "77", "XP"}, {"3", "01"}},
        {CodeSet::INS02, 26, {"01", "G8"}, {"02", "18", "1"}},
        {CodeSet::HSD07Eligibility, 40, {"1", "A", "Y", "SZ"}, {"Z", "SA", "10"}},
        {CodeSet::HSD07ReviewRequest, 44, {"I", "SA"}, {"Z"}},
        {CodeSet::HSD07ReviewResponse, 43, {"SA", "Y"}, {"I"}},
        {CodeSet::HSD07HomeHealth, 32, {"S", "W"}, {"8", "I", "Y"}},
        {CodeSet::HSD07ProfessionalLine, 31, {"W", "SZ"}, {"S", "8"}},
        {CodeSet::CRCConditionReview, 47, {"01", "27", "46", "SL"}, {"28", "1", "47"}},
        {CodeSet::SubluxationLevel, 28, {"C1", "T10", "OC"}, {"T13", "L6"}},
        {CodeSet::ReviewSupplementalID, 11, {"1L", "SY"}, {"0B"}},
        {CodeSet::ReviewProviderCode, 11, {"AD", "RF"}, {"BI", "PT"}},
        {CodeSet::ClaimProviderSecondaryID, 12, {"0B", "X5", "EI"}, {"1A", "U3"}},
        {CodeSet::DelayReason, 11, {"1", "10", "11"}, {"0", "12", "01"}},
    };
    for (const auto& c : cases) {
        const auto name = codeSets()[static_cast<size_t>(c.set)].name;
        EXPECT_EQ(fncCodes(c.set).size(), c.size) << name;
        for (const auto& code : c.in) EXPECT_TRUE(fncInCodeSet(c.set, code)) << name << " " << code;
        for (const auto& code : c.out) EXPECT_FALSE(fncInCodeSet(c.set, code)) << name << " '" << code << "'";
    }
}

// Checks needs a validator to raise its findings through; this one has no rules of its own.
class vldProbe : public TransactionValidator {
public:
    bool fncValidate() override { return true; }
};

TEST(CodeSets, ChecksTakeASetByName) {
    segST st;
    vldProbe v;
    std::vector<std::string> texts;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { texts.push_back(e->ErrSource + " " + e->ErrDescription); };
    // One Checks serves every call below, and ok() speaks for all of them so far. That is why it
    // is asked before the first bad value and again after the last.
    Checks c(v, st);
    c.here().oneOf("EQ01", "30", CodeSet::ServiceType, severity::High);          // listed
    c.here().oneOfWhenPresent("EB03", "", CodeSet::ServiceType, severity::High);  // empty passes
    EXPECT_TRUE(c.ok());
    // An empty value is reported as missing, not as invalid, and gives one finding only.
    c.here().oneOf("EQ01", "", CodeSet::ServiceType, severity::High);
    c.here().oneOf("EQ01", "29", CodeSet::ServiceType, severity::High);
    c.here().oneOfWhenPresent("PWK01", "ZZ", CodeSet::PWK01, severity::High);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(texts, (std::vector<std::string>{"EQ01 Required Field Missing", "EQ01 Invalid Value",
                                               "PWK01 Invalid Value"}));
}

}  // namespace
}  // namespace velmora
