// The conditions indicator with its condition codes, and the chiropractic
// certification with its note rows.
#include "segments/claim/segCR2.h"
#include "segments/claim/segCRC.h"
#include "segments/common/leaf.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The condition codes as the validators walk them: count, then 1 to count.
std::vector<std::string> listed(const segCRC& crc) {
    // The index counts the codes that are present, while the element name tells where a code
    // really stands. "CRC*07*Y*01**09~" therefore lists as CRC03=01 and CRC05=09, with no entry
    // for the empty CRC04.
    std::vector<std::string> out;
    for (int i = 1; i <= crc.fncGET_CONDITION_CODES_COUNT(); ++i)
        out.push_back(crc.fncGET_CONDITION_CODE_ELEMENT(i) + "=" + crc.fncGET_CONDITION_CODE(i));
    return out;
}

}  // namespace

TEST(CertConditions, CodesAndDetailRows) {
    // An empty rest means the segment was consumed whole; text that the object does not take would
    // still be in it.
    Leaf<segCRC> leaf("CRC*07*Y*01*09~");
    EXPECT_EQ(leaf.rest, "");
    EXPECT_EQ(listed(leaf.seg), (std::vector<std::string>{"CRC03=01", "CRC04=09"}));
    // Node 1 is the parent the leaf is hung under, so the segment's own node is number 2 and its
    // code rows start at 3. Tests that index the nodes rely on this numbering.
    EXPECT_EQ(leaf.describe(),
              "NODE1 [3] H_TS \"parent\" -99\n"
              "  NODE2 [5] 2000F \"CRC  Ambulance Certification\" -99\n"
              "    NODE3 [8]  \"_CRC  Patient was admitted to a hospital\" -99\n"
              "    NODE4 [8]  \"_CRC  Ambulance service was medically necessary\" -99\n");
    EXPECT_TRUE(leaf.described);
    // Both code rows carry the text of the whole segment, not of their single element, and have no
    // error text because nothing was found.
    for (long k : {3L, 4L}) {
        const clsRecordNode& row = leaf.nodes.Item(k);
        EXPECT_EQ(row.RecordString, "CRC*07*Y*01*09~");
        EXPECT_EQ(row.RecordType(), "_CRC");
        EXPECT_EQ(row.ErrorDescription(), "");
    }
}

TEST(CertConditions, CaptionsAndFindings) {
    struct Case {
        std::string text, caption;
        std::vector<std::string> codes, findings;
    };
    const std::vector<Case> cases = {
        {"CRC*99*N", "CRC  ???99???", {}, {}},
        {"CRC**N*01", "CRC  ??????", {"CRC03=01"}, {}},
        {"CRC*75*Y*01*02*03*04*05", "CRC  Functional Limitations",
         {"CRC03=01", "CRC04=02", "CRC05=03", "CRC06=04", "CRC07=05"}, {}},
        {"CRC*09*YN*1**ZV*L2", "CRC  Durable Medical Equipment Certification", {"CRC03=1", "CRC05=ZV", "CRC06=L2"},
         {"CRC02: Maximum Element Length Exceeded", "CRC03: Minimum Element Length Not Met"}},
        // the code after an empty one is named and checked at its own element
        {"CRC*11*Y**7", "CRC  Oxygen Therapy Certification", {"CRC04=7"}, {"CRC04: Minimum Element Length Not Met"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Leaf<segCRC> leaf(c.text + "~");
        EXPECT_EQ(leaf.caption(), c.caption);
        EXPECT_EQ(listed(leaf.seg), c.codes);
        const std::vector<std::string>& expected = c.findings;
        EXPECT_EQ(leaf.findings(), expected);
        // own node, one row per code, then the error rows
        ASSERT_EQ(leaf.nodes.Count(), 2 + static_cast<long>(c.codes.size() + expected.size()));
        // For the CRC*09 case with three codes and two findings, nodes 3 to 5 are code rows and 6
        // and 7 are error rows, in the order of the findings. The count asserted above keeps the
        // index within the list.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(leaf.nodes.Item(static_cast<long>(3 + c.codes.size() + i)).Description, "<Error> " + expected[i]);
    }
}

TEST(CertConditions, AGapKeepsItsPlace) {
    Leaf<segCRC> leaf("CRC*07*Y*01**09~");
    // The count skips the empty CRC04, so position 2 is the code in CRC05, while the CRC04 and
    // CRC05 getters still answer by element.
    EXPECT_EQ(leaf.seg.fncGET_CONDITION_CODES_COUNT(), 2);
    EXPECT_EQ(leaf.seg.fncGET_CONDITION_CODE(2), "09");
    EXPECT_EQ(leaf.seg.CRC04(), "");
    EXPECT_EQ(leaf.seg.CRC05(), "09");
    // A position outside 1 to count answers an empty string. Here 0 lies below the range and 3 is
    // one past the count of 2.
    EXPECT_EQ(leaf.seg.fncGET_CONDITION_CODE(0), "");
    EXPECT_EQ(leaf.seg.fncGET_CONDITION_CODE(3), "");
    EXPECT_EQ(leaf.seg.fncGET_CONDITION_CODE_ELEMENT(3), "");
    leaf.seg.prcSetRecordStrings();
    EXPECT_EQ(leaf.seg.ownText(), "CRC*07*Y*01**09~");
    // Setting CRC06 on a segment that ended at CRC02 needs empty places for CRC03, CRC04 and
    // CRC05, hence four separators before the 60.
    EXPECT_EQ(rebuilt<segCRC>("CRC*07*Y~", [](segCRC& s) { s.CRC06("60"); }), "CRC*07*Y****60~");
    EXPECT_EQ(rebuilt<segCRC>("CRC*07**01~", [](segCRC& s) { s.CRC01 = "09"; }), "CRC*09**01~");
}

TEST(CertConditions, StoringCodes) {
    segCRC crc;
    EXPECT_EQ(crc.fncGET_CONDITION_CODES_COUNT(), 0);
    EXPECT_EQ(crc.fncGET_CONDITION_CODE(1), "");
    // The setter's index is a fixed place, 1 to 5 for CRC03 to CRC07, unlike the getter's index,
    // which counts present codes. Both 0 and 6 fall outside and store nothing.
    crc.prcSET_CONDITON_CODE(0, "01");
    crc.prcSET_CONDITON_CODE(6, "01");
    EXPECT_EQ(crc.fncGET_CONDITION_CODES_COUNT(), 0);
    // Place 3 is CRC05. As it is the one code stored, the getters reach it at position 1.
    crc.prcSET_CONDITON_CODE(3, "AL");
    EXPECT_EQ(listed(crc), (std::vector<std::string>{"CRC05=AL"}));
    crc.prcSET_CONDITON_CODE(3, "P1");  // the same element again replaces it
    EXPECT_EQ(listed(crc), (std::vector<std::string>{"CRC05=P1"}));
    crc.prcADD_CONDITION_CODE("01", 0);  // after the last code present
    EXPECT_EQ(listed(crc), (std::vector<std::string>{"CRC05=P1", "CRC06=01"}));
    // A nonzero index names the place directly, so 1 fills CRC03 ahead of the codes already
    // stored, and 7 is ignored.
    crc.prcADD_CONDITION_CODE("02", 1);
    crc.prcADD_CONDITION_CODE("09", 7);
    EXPECT_EQ(listed(crc), (std::vector<std::string>{"CRC03=02", "CRC05=P1", "CRC06=01"}));
    // The last code present is in CRC06, so L1 goes to CRC07. That is the final place, so L2 is
    // dropped and the count stays at 4.
    crc.prcADD_CONDITION_CODE("L1", 0);
    crc.prcADD_CONDITION_CODE("L2", 0);  // no sixth position
    EXPECT_EQ(crc.fncGET_CONDITION_CODES_COUNT(), 4);
    EXPECT_EQ(crc.CRC07(), "L1");
    // CRC01 and CRC02 were never set and CRC04 was skipped. The rebuilt text still holds their
    // separators, so that the codes stay at their elements.
    crc.prcSetRecordStrings();
    EXPECT_EQ(crc.ownText(), "CRC***02**P1*01*L1~");
}

TEST(CertConditions, ChiropracticCaptions) {
    // The condition is read from CR208 and the X-ray wording from CR212. Only the exact value
    // matches: a lower-case y leaves the X-ray unavailable, and a lower-case a is shown as an
    // unknown code.
    runCases<segCR2>({
        {"CR2*1*2*C1*C2*MO*3*4*A*N***Y", "CR2  Chiropractic Condition = Acute Condition  X-Ray Available", {}},
        {"CR2*1", "CR2  Chiropractic Condition = ??????  X-Ray Unavailable", {}},
        {"CR2************y", "CR2  Chiropractic Condition = ??????  X-Ray Unavailable", {}},
        {"CR2********a", "CR2  Chiropractic Condition = ???a???  X-Ray Unavailable", {}},
        {"CR2*1.5**C*C12345", "CR2  Chiropractic Condition = ??????  X-Ray Unavailable",
         {"CR201: Decimal Point (.) Should Not Be Used", "CR203: Minimum Element Length Not Met",
          "CR204: Maximum Element Length Exceeded"}},
    });
}

TEST(CertConditions, ChiropracticNotes) {
    {
        // Ten separators after the 1 put the text in CR211. The empty CR210 before it gives no
        // row, so this note is node 3.
        Leaf<segCR2> leaf("CR2*1**********SECOND NOTE~");
        EXPECT_EQ(leaf.describe(),
                  "NODE1 [3] H_TS \"parent\" -99\n"
                  "  NODE2 [5] 2000F \"CR2  Chiropractic Condition = ??????  X-Ray Unavailable\" -99\n"
                  "    NODE3 [8] 2000F \"_CR2  Note: SECOND NOTE\" -99\n");
        // A note row has the record type CR2 although its description starts with _CR2. The code
        // rows of a CRC differ here: their record type is _CRC itself.
        EXPECT_EQ(leaf.nodes.Item(3L).RecordType(), "CR2");
        EXPECT_EQ(leaf.nodes.Item(3L).RecordString, "CR2*1**********SECOND NOTE~");
    }
    // both notes and two findings: the notes carry the segment's severity,
    // the error rows follow them below the own node
    Leaf<segCR2> leaf("CR2*1*2*C*C*****N*FIRST*SECOND~");
    ASSERT_EQ(leaf.findings(), (std::vector<std::string>{"CR203: Minimum Element Length Not Met",
                                                         "CR204: Minimum Element Length Not Met"}));
    EXPECT_EQ(leaf.describe(),
              "NODE1 [3] H_TS \"parent\" -99\n"
              "  NODE2 [5] 2000F \"CR2  Chiropractic Condition = ??????  X-Ray Unavailable\" -2\n"
              "    NODE3 [8] 2000F \"_CR2  Note: FIRST\" -2\n"
              "    NODE4 [8] 2000F \"_CR2  Note: SECOND\" -2\n"
              "    NODE5 [18] 2000F \"<Error> CR203: Minimum Element Length Not Met\" 4\n"
              "    NODE6 [18] 2000F \"<Error> CR204: Minimum Element Length Not Met\" 4\n");
    // The findings belong to CR203 and CR204, yet the note row reports them too, because it takes
    // over the state of the whole segment.
    EXPECT_EQ(leaf.nodes.Item(3L).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(rebuilt<segCR2>("CR2*1~", [](segCR2& s) { s.CR212 = "Y"; }), "CR2*1***********Y~");
}
