// Whole 997 interchanges: the header takes the group response, and the
// public acknowledgment samples parse to their end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "segments/envelope/segGS.h"
#include "segments/envelope/segST.h"
#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {
// The list runs from GS to GE without ISA and IEA; interchange() supplies those. SE01 counts the
// set from ST to SE, both included, so it must change whenever a segment is added to or taken from
// the set.
const std::vector<std::string> k997 = {
    "GS*FA*SENDER*RECEIVER*20070315*1230*1*X*004010X098A1",
    "ST*997*0001",
    "AK1*HC*3444",
    "AK2*837*0001",
    "AK3*NM1*8*2010*8",
    "AK4*9*67*1",
    "AK5*R*5",
    "AK9*R*1*1*0",
    "SE*8*0001",
    "GE*1*1",
};
}  // namespace

TEST(AckFiles, HeaderTakesTheGroupResponse) {
    auto p = parseText(interchange(k997));
    const segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    ASSERT_TRUE(st.AckGrpResponse->present());
    EXPECT_EQ(st.AckGrpResponse->LoopID, "H_TS");
    EXPECT_TRUE(st.SegmentSE->present());
    EXPECT_TRUE(p->isa->SegmentIEA->present());
    // the count that SE01 states: ST, AK1, AK2, AK3, AK4, AK5, AK9, SE
    EXPECT_EQ(st.fncRecordCount(), 8);
    // Joining the gathered records must give back the input character for character, so a segment
    // lost, repeated or out of order shows up here.
    colRecordStrings texts;
    p->isa->fncGET_RECORD_STRINGS(texts);
    std::string all;
    for (auto& t : texts) all += t.Record;
    EXPECT_EQ(all, interchange(k997));
    // the group response and its trailer stand under the transaction set
    const std::string dump = p->dump();
    // Only fragments of the dump are searched for, so the rows of the envelope can change without
    // touching this test. The number in brackets is the node type.
    EXPECT_NE(dump.find("      NODE"), std::string::npos);
    EXPECT_NE(dump.find("[9] H_TS \"AK1  Health Care Claim (837)    GroupControlNbr = 3444\" -99"), std::string::npos);
    EXPECT_NE(dump.find("[11] AK2/AK3 \"Segment Type=NM1  Position=8  LoopId=2010  SegmentError=Segment Has Data "
                        "Element Errors\" -99"),
              std::string::npos);
    // No row of node type 18 may appear; the whole dump goes into the failure message so that the
    // tree can be read there.
    EXPECT_EQ(dump.find("[18]"), std::string::npos) << dump;
}

TEST(AckFiles, OnlyGroupResponsesInTheHeader) {
    // a segment the 997 header does not take ends the set's loop
    auto p = parseText(interchange({"GS*FA*S*R*20070315*1230*1*X*004010", "ST*997*0001", "AK1*HC*1", "AK2*837*0001",
                                    "AK5*A", "AK9*A*1*1*1", "SE*6*0001", "GE*1*1"}));
    const segST& st = p->isa->FunctionalGroups.Item(1).TransactionSets.Item(1);
    // The six are ST, AK1, AK2, AK5, AK9 and SE; the GS and GE around the set do not count.
    EXPECT_EQ(st.fncRecordCount(), 6);
    EXPECT_EQ(st.AckGrpResponse->AckTranSetResponses.Count(), 1);
    EXPECT_EQ(st.AckGrpResponse->ResponseTrailer->AK904, "1");
}

TEST(AckFiles, PublicAcknowledgmentSamplesParseToTheirEnd) {
    const fs::path root = fs::path(VELMORA_FIXTURES) / ".." / ".." / ".." / "shared" / "samples" / "pyx12";
    // A checkout without the samples skips the test instead of failing it.
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    int files = 0;
    for (auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // The length is tested before substr, because for a name under 9 characters the unsigned
        // subtraction would wrap and substr would throw.
        if (!entry.is_regular_file() || name.size() < 9 || name.substr(name.size() - 9) != ".997.base") continue;
        SCOPED_TRACE(name);
        // Binary mode keeps line ends as they are in the file, so the parser sees its exact bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto p = parseText(ss.str());
        // every segment of the file is kept, so the parse went to the end
        EXPECT_TRUE(p->isa->SegmentIEA->present());
        colRecordStrings texts;
        p->isa->fncGET_RECORD_STRINGS(texts);
        long n = 0;
        for (long g = 1; g <= p->isa->FunctionalGroups.Count(); ++g) {
            const segGS& gs = p->isa->FunctionalGroups.Item(g);
            for (long s = 1; s <= gs.TransactionSets.Count(); ++s) {
                const segST& st = gs.TransactionSets.Item(s);
                if (st.ST01 != "997") continue;
                ++n;
                EXPECT_TRUE(st.AckGrpResponse->present());
                EXPECT_TRUE(st.SegmentSE->present());
                // The comparison is between texts, so a padded SE01 such as 08 would not equal a
                // count of 8.
                EXPECT_EQ(std::to_string(st.fncRecordCount()), st.SegmentSE->SE01);
            }
        }
        // Without this a file in which no 997 was found would pass, since the checks in the loop
        // would not have run.
        EXPECT_GE(n, 1);
        ++files;
    }
    // A directory that exists but holds no matching file fails here rather than passing with
    // nothing tested.
    EXPECT_GT(files, 0);
}
