// Whole files on the road of the program (parse, validate, describe): the
// project's clean inquiry and response show no error row, a fault shows under
// its segment, and the public eligibility samples run through with the
// findings listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/road_rows.h"
#include "validators/270_271/eligibility_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::errorRows;
using test::fixture;
using test::TempFile;

TEST(EligibilityFiles, CleanFilesShowNoErrorRow) {
    for (const char* name : {"eligibility_270.x12", "eligibility_271.x12"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorRows(fixture(name)), std::vector<std::string>{});
    }
}

TEST(EligibilityFiles, FindingsShowUnderTheirSegments) {
    const std::string clean = test::readBytes(fixture("eligibility_271.x12"));
    TempFile file(test::mutated(clean, "LS*2120", "LS*2100"));
    EXPECT_EQ(errorRows(file.path.string()), std::vector<std::string>{"LS*2100 | <Error> LS01: Invalid Value"});
    // A missing BHT is shown on the ST.
    TempFile noBHT(test::recounted(test::mutated(clean, "BHT*0022*11*10001234*20070315*1230~\n", "")));
    const std::vector<std::string> rows = errorRows(noBHT.path.string());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "ST*271*0001 | <Error> BHT: Required Segment Missing");
}

TEST(EligibilityFiles, PublicSamplesRunThrough) {
    const fs::path root = test::samplesRoot();
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    // Every finding is the file's own: SE01 and SE02 disagree with the set,
    // IEA02 with ISA13.
    const std::string isa = "ISA*03*0000000000*01*0000000000*ZZ*ABCDEFGHIJKLMNO*ZZ*123456789012345*101127*1719*U*"
                            "00401*000003438*0*P*";
    const std::string iea = "IEA*1*000014420 | <Error> IEA02: Control Numbers Don't Match";
    test::expectSampleRows({
        {"pyx12/repeat_init_seg.txt", {}},
        {"imsweb-x12-parser/x270_271/x270.txt",
         {isa + ": | <Error> IEA02: Control Numbers Don't Match",
          "ST*270*000121 | <Error> SE02: Control Numbers Don't Match",
          "SE*15*0000121 | <Error> SE01: Incorrect Segment Count:  Count=14",
          "SE*15*0000121 | <Error> SE02: Control Numbers Don't Match", iea}},
        {"imsweb-x12-parser/x270_271/x271.txt",
         {isa + "> | <Error> IEA02: Control Numbers Don't Match",
          "SE*22*4321 | <Error> SE01: Incorrect Segment Count:  Count=18", iea}},
    });
}

}  // namespace
}  // namespace velmora
