// The name loops of every set and guide: the letter a name adds to its loop
// ID and the segments it takes, by its loop keys and NM101.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "entity_support.h"
#include "segments/entity/segNM1.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Stands for the keys a parent passes down, in the order prcSET_LOOPKEY takes them. r1 to r3 are
// the records of the enclosing loops from the outside in, such as INS, HD and LX for an enrollment
// provider. Members left out of a braced list become empty strings. For a 278 the guide place
// holds 13 in the request rows and 11 in the response rows.
struct Keys {
    std::string set, level, guide, r1, r2, r3;
};

// Carries the result out of runName, whose Feed ends with the call, so the ID of the next segment
// is kept as a copy and the name has to answer from what it holds itself.
struct NameRun {
    std::unique_ptr<segNM1> nm1;
    std::string left;  // the segment handed back
};

// Parses the first of segs as a name and lets it collect the rest. The order memory, the loop ID
// and the keys have to be in place before prcNM1_LOOP, because the order check, the letter and the
// permitted children depend on them. The call changes f.rec to the first segment not taken, so
// left is empty when the name used up the whole list.
NameRun runName(const std::vector<std::string>& segs, const std::string& loopId, const Keys& k) {
    Feed f(segs);
    f.startSet(k.set);
    NameRun r{std::make_unique<segNM1>(), {}};
    r.nm1->LoopID = loopId;
    r.nm1->Segment::prcSET_LOOPKEY(k.set, k.level, k.guide, k.r1, k.r2, k.r3);
    r.nm1->prcNM1_LOOP(f.ctx, f.rec);
    r.left = f.currentID();
    return r;
}

std::string orderOf(const segNM1& nm1) {
    std::string out;
    StringArray items = nm1.SegmentOrderArray();
    // Starts at 1 because item 0 is not a child; a name without children gives an empty text.
    for (size_t i = 1; i < items.size(); ++i) out += (i > 1 ? "|" : "") + items[i];
    return out;
}

const char* const kPro = "004010X098A1";
const char* const kIns = "004010X096A1";
const char* const kDen = "004010X097A1";
// Serves as the first loop record of the claim contexts. It has no closing ~, while some other
// rows give their records with one; a branch is found with either form.
const char* const kCLM = "CLM*1*100***11:B:1";

}  // namespace

// A branch is chosen by set, guide, level, the IDs of the loop records and NM101, and it settles
// two separate things, the letter and the children. The 837I receiver gets its letter, 1000B, but
// hands back the PER. The 837P patient code under the subscriber gets no letter and stays at
// 2010B, yet takes the N3. A change to one of the two therefore says nothing about the other.
TEST(NameLoops, BranchesOfEverySetAndGuide) {
    struct Case {
        const char* what;
        // Small changes in the keys switch the outcome. The 278 requester takes an N3 with 13 but
        // hands it back with 11. The 271 related entity takes an N3 when the third record is an LS
        // and nothing when it is an LE. An 837 with an empty guide still gives the submitter 1000A
        // and its PER, while 004010X099 matches no branch.
        Keys keys;
        // Either a complete ID, such as 2100C in eligibility, which stays as it is, or a stem such
        // as 2310, to which the code adds its letter. A stem also stays bare when the code has no
        // letter in that context, like 36 under an 834 member.
        const char* loopGiven;
        // The last entry is often one the branch refuses, to show where the loop ends. An entry
        // without elements, such as N3 alone, is still known by its ID.
        std::vector<std::string> segs;  // the NM1 first
        const char* loopId;             // after the parse
        // Children stand as they arrived, not sorted: the 837I other payer gives DTP1, N3, REF1,
        // N4. REF, PER, AMT and DTP carry a number, N3, N4, DMG and PRV do not, and two-letter IDs
        // have a leading space.
        const char* order;              // order items after item 0
        // Empty means nothing was left over. NM1 after some children is the next name, but NM1
        // with an empty order can be the name itself, declined and unread, as for a payer code
        // directly under an 837P claim.
        const char* left;               // ID of the segment handed back
    } cases[] = {
        // eligibility inquiry
        {"270 source takes nothing", {"270", "20"}, "2100A", {"NM1*PR*2*PAYER", "PER*IC*A"}, "2100A", "", "PER"},
        {"270 receiver", {"270", "21"}, "2100B",
         {"NM1*1P*2*CLINIC", "REF*EO*1", "N3*S", "N4*C*ST*12345", "PER*IC*A", "PRV*PE*ZZ*1", "HL*3*2*22*0"}, "2100B",
         "REF1| N3| N4|PER1|PRV", "HL"},
        {"270 subscriber", {"270", "22"}, "2100C", {"NM1*IL*1*DOE", "DMG*D8*19800101", "DTP*307*D8*20070101", "HL*4"},
         "2100C", "DMG|DTP1", "HL"},
        {"270 subscriber takes no PER", {"270", "22"}, "2100C", {"NM1*IL*1*DOE", "PER*IC*A"}, "2100C", "", "PER"},
        {"270 dependent only as 03", {"270", "23"}, "2100D", {"NM1*QC*1*DOE", "REF*SY*1"}, "2100D", "REF1", ""},
        {"270 dependent", {"270", "23"}, "2100D", {"NM1*03*1*DOE", "REF*SY*1", "N3*S"}, "2100D", "REF1| N3", ""},
        {"270 lower case code", {"270", "22"}, "2100C", {"NM1*il*1*DOE", "REF*SY*1"}, "2100C", "REF1", ""},
        // eligibility response
        {"271 source", {"271", "20"}, "2100A", {"NM1*GP*2*GATE", "PER*IC*A", "REF*EO*1", "HL*2"}, "2100A", "PER1|REF1",
         "HL"},
        {"271 receiver takes no N3", {"271", "21"}, "2100B", {"NM1*1P*2*CLINIC", "N3*S"}, "2100B", "", "N3"},
        {"271 subscriber takes no PRV", {"271", "22"}, "2100C", {"NM1*IL*1*DOE", "PRV*PE*ZZ*1"}, "2100C", "", "PRV"},
        {"271 subscriber", {"271", "22"}, "2100C", {"NM1*IL*1*DOE", "N3*S", "PER*IC*A", "DMG*D8*19800101", "HL*4"},
         "2100C", " N3|PER1|DMG", "HL"},
        {"271 benefit related entity", {"271", "22", "", "NM1*IL*1*DOE~", "EB*1~", "LS*2120~"}, "2120C",
         {"NM1*P3*1*DOC", "N3*S", "N4*C*ST*12345", "PER*IC*A", "PRV*PE*ZZ*1", "LE*2120"}, "2120C",
         " N3| N4|PER1|PRV", "LE"},
        {"271 benefit related entity takes no REF", {"271", "23", "", "NM1*03*1*DOE~", "EB*1~", "LS*2120~"}, "2120D",
         {"NM1*P3*1*DOC", "REF*SY*1"}, "2120D", "", "REF"},
        // a code the set places in another loop only: the name declines it and reads nothing
        {"271 benefit related entity with a code of another loop", {"271", "22", "", "NM1*IL*1*DOE~", "EB*1~", "LS*2120~"},
         "2120C", {"NM1*03*1*DOE", "N3*S"}, "2120C", "", "NM1"},
        {"271 loop records of another shape", {"271", "22", "", "NM1*IL*1*DOE~", "EB*1~", "LE*2120~"}, "2120C",
         {"NM1*P3*1*DOC", "N3*S"}, "2120C", "", "N3"},
        // claim status
        {"276 payer", {"276", "20"}, "2100A", {"NM1*PR*2*PAYER", "PER*IC*A", "PER*IC*B", "HL*2"}, "2100A",
         "PER1|PER2", "HL"},
        {"277 payer", {"277", "20"}, "2100A", {"NM1*PR*2*PAYER", "PER*IC*A"}, "2100A", "PER1", ""},
        {"276 receiver", {"276", "21"}, "2100B", {"NM1*41*2*SUBMITTER", "PER*IC*A"}, "2100B", "", "PER"},
        {"277 subscriber", {"277", "22"}, "2100D", {"NM1*IL*1*DOE", "PER*IC*A"}, "2100D", "", "PER"},
        // services review
        {"278 request organization", {"278", "20", "13"}, "2010A", {"NM1*X3*2*UMO", "PER*IC*A"}, "2010A", "", "PER"},
        {"278 response organization", {"278", "20", "11"}, "2010A", {"NM1*X3*2*UMO", "PER*IC*A", "HL*2"}, "2010A",
         "PER1", "HL"},
        {"278 request requester", {"278", "21", "13"}, "2010B",
         {"NM1*1P*1*DOC", "REF*ZH*1", "N3*S", "N4*C*ST*12345", "PER*IC*A", "PRV*RF*ZZ*1", "HL*3"}, "2010B",
         "REF1| N3| N4|PER1|PRV", "HL"},
        {"278 response requester", {"278", "21", "11"}, "2010B", {"NM1*1P*1*DOC", "REF*ZH*1", "N3*S"}, "2010B",
         "REF1", "N3"},
        {"278 request subscriber", {"278", "22", "13"}, "2010C", {"NM1*IL*1*DOE", "REF*SY*1", "DMG*D8*19800101", "HL*4"},
         "2010CA", "REF1|DMG", "HL"},
        {"278 dependent", {"278", "23", "11"}, "2010D", {"NM1*QC*1*DOE", "DMG*D8*19800101", "HL*5"}, "2010DA", "DMG",
         "HL"},
        // the response's additional patient and service information contacts
        {"278 subscriber's contact", {"278", "22", "11"}, "2010C",
         {"NM1*1P*1*DOC", "N3*S", "N4*C*ST*12345", "PER*IC*A", "PER*IC*B", "HL*5"}, "2010CB", " N3| N4|PER1|PER2", "HL"},
        {"278 dependent's contact", {"278", "23", "11"}, "2010D", {"NM1*X3*2*UMO", "PER*IC*A", "HL*5"}, "2010DB",
         "PER1", "HL"},
        {"278 service contact", {"278", "SS", "11"}, "2010F", {"NM1*2B*2*AGENCY", "N3*S", "PER*IC*A", "NM1*PR*2*P"},
         "2010F", " N3|PER1", "NM1"},
        {"278 request contact takes nothing", {"278", "22", "13"}, "2010C", {"NM1*1P*1*DOC", "N3*S"}, "2010CB", "",
         "N3"},
        {"278 request service provider", {"278", "19", "13"}, "2010E", {"NM1*SJ*1*DOC", "AAA*N**41"}, "2010E", "",
         "AAA"},
        {"278 subscriber code at the requester level", {"278", "21", "13"}, "2010B", {"NM1*IL*1*DOE", "REF*SY*1"},
         "2010B", "REF1", ""},
        // enrollment
        {"834 member", {"834", "XX", "", "INS*Y*18*030*XN*A"}, "2100",
         {"NM1*IL*1*DOE", "PER*IP**HP*5", "N3*S", "N4*C*ST*12345", "DMG*D8*19800101*F", "AMT*D2*1", "AMT*B9*2", "HD*030"},
         "2100A", "PER1| N3| N4|DMG|AMT1|AMT2", "HD"},
        {"834 prior incorrect insured", {"834", "XX", "", "INS*Y*18"}, "2100", {"NM1*70*1*DOE", "DMG*D8*1", "N3*S"},
         "2100B", "DMG", "N3"},
        {"834 responsible party", {"834", "XX", "", "INS*Y*18"}, "2100", {"NM1*QD*1*ROE", "PER*RP**HP*5", "N3*S", "N4*C"},
         "2100G", "PER1| N3| N4", ""},
        {"834 employer", {"834", "XX", "", "INS*Y*18"}, "2100", {"NM1*36*2*EMPLOYER", "N3*S"}, "2100", " N3", ""},
        {"834 provider with address and specialty", {"834", "XX", "", "INS*Y*18~", "HD*030~", "LX*1~"}, "2310",
         {"NM1*P3*1*DOC", "N3*S", "N4*C*ST", "PER*IC**TE*5", "PRV*PE*ZZ*1", "PLA*2"}, "2310", " N3| N4|PER1|PRV", "PLA"},
        {"834 provider", {"834", "XX", "", "INS*Y*18~", "HD*030~", "LX*1~"}, "2310",
         {"NM1*P3*1*DOC", "N4*C*ST", "PER*IC**TE*5", "PLA*2"}, "2310", " N4|PER1", "PLA"},
        {"834 member without INS", {"834", "XX"}, "2100", {"NM1*IL*1*DOE", "N3*S"}, "2100", "", "N3"},
        // remittance
        {"835 claim payment names take nothing", {"835", "XX", "", "CLP*1*1*100*50"}, "2100",
         {"NM1*QC*1*DOE", "REF*1L*1"}, "2100", "", "REF"},
        // institutional claims
        {"837I submitter", {"837", "", kIns}, "1000", {"NM1*41*2*SUB", "PER*IC*A", "PER*IC*B", "NM1*40*2*RCV"},
         "1000A", "PER1|PER2", "NM1"},
        {"837I receiver", {"837", "", kIns}, "1000", {"NM1*40*2*RCV", "PER*IC*A"}, "1000B", "", "PER"},
        {"837I subscriber", {"837", "22", kIns}, "2010B",
         {"NM1*IL*1*DOE", "N3*S", "N4*C*ST*12345", "DMG*D8*19800101*F", "REF*SY*1", "REF*1W*2", "NM1*PR*2*PAYER"},
         "2010BA", " N3| N4|DMG|REF1|REF2", "NM1"},
        {"837I responsible party", {"837", "22", kIns}, "2010B", {"NM1*QD*1*ROE", "REF*SY*1"}, "2010BD", "", "REF"},
        {"837I account of", {"837", "22", kIns}, "2010B", {"NM1*AO*1*ROE", "REF*SY*1"}, "2010BB", "REF1", ""},
        {"837I claim code it does not list", {"837", "22", kIns, kCLM}, "2310", {"NM1*DN*1*DOC", "REF*1G*1"}, "2310", "REF1",
         ""},
        {"837I claim facility", {"837", "23", kIns, kCLM}, "2310",
         {"NM1*FA*2*HOSP", "PRV*RP*ZZ*101Y00000X", "N3*S", "N4*C", "REF*1J*1"}, "2310E", "PRV| N3| N4|REF1", ""},
        {"837I operating physician", {"837", "22", kIns, kCLM}, "2310", {"NM1*72*1*DOC", "PRV*OP*ZZ*1", "REF*1G*1"},
         "2310B", "PRV|REF1", ""},
        {"837I other provider", {"837", "22", kIns, kCLM}, "2310", {"NM1*73*1*DOC", "PRV*OT*ZZ*1", "REF*1G*1"}, "2310C",
         "PRV|REF1", ""},
        {"837I line operating physician", {"837", "22", kIns, kCLM, "LX*1"}, "2420", {"NM1*72*1*DOC", "PRV*OP*ZZ*1"},
         "2420B", "PRV", ""},
        {"837I line other provider", {"837", "22", kIns, kCLM, "LX*1"}, "2420", {"NM1*73*1*DOC", "PRV*OT*ZZ*1"},
         "2420C", "PRV", ""},
        {"837I other subscriber facility", {"837", "22", kIns, kCLM, "SBR*S*18"}, "2330", {"NM1*FA*2*HOSP", "REF*1J*1"},
         "2330H", "REF1", ""},
        {"837I other payer", {"837", "22", kIns, kCLM, "SBR*S*18"}, "2330",
         {"NM1*PR*2*PAYER", "DTP*573*D8*20070101", "N3*S", "REF*F8*1", "N4*C"}, "2330B", "DTP1| N3|REF1| N4", ""},
        {"837I line physician", {"837", "22", kIns, kCLM, "LX*1"}, "2420",
         {"NM1*71*1*DOC", "PRV*AT*ZZ*1", "REF*1G*1", "N3*S"}, "2420A", "PRV|REF1", "N3"},
        {"837I level code it does not know", {"837", "21", kIns}, "2010", {"NM1*85*2*X", "N3*S"}, "2010", "", "N3"},
        {"837I claim record of another segment", {"837", "22", kIns, "CLP*1"}, "2310", {"NM1*FA*2*HOSP", "REF*1J*1"},
         "2310", "", "REF"},
        // dental claims
        {"837D billing provider", {"837", "20", kDen}, "2010A",
         {"NM1*85*2*CLINIC", "N2*MORE", "N3*S", "N4*C*ST*12345", "REF*EI*1", "REF*1G*2", "NM1*87*2*PAYTO"}, "2010AA",
         " N2| N3| N4|REF1|REF2", "NM1"},
        {"837D pay-to provider", {"837", "20", kDen}, "2010A", {"NM1*87*2*PAYTO", "N2*MORE", "PER*IC*A"}, "2010AB",
         " N2", "PER"},
        {"837D claim primary care provider", {"837", "22", kDen, kCLM}, "2310", {"NM1*P3*1*DOC", "PRV*PE*ZZ*1"},
         "2310A", "PRV", ""},
        {"837D claim facility takes no N3", {"837", "22", kDen, kCLM}, "2310", {"NM1*FA*2*X", "N3*S"}, "2310C", "",
         "N3"},
        {"837D other subscriber payer", {"837", "23", kDen, kCLM, "SBR*S*18"}, "2330",
         {"NM1*PR*2*PAYER", "PER*IC*A", "DTP*573*D8*20070101", "REF*F8*1", "N3*S"}, "2330B", "PER1|DTP1|REF1", "N3"},
        {"837D other subscriber referring", {"837", "22", kDen, kCLM, "SBR*S*18"}, "2330", {"NM1*DN*1*DOC"}, "2330D",
         "", ""},
        {"837D subscriber level QD", {"837", "22", kDen}, "2010B", {"NM1*QD*1*ROE", "N3*S"}, "2010B", " N3", ""},
        {"837D subscriber payer", {"837", "22", kDen}, "2010B", {"NM1*PR*2*PAYER", "N3*S"}, "2010BB", " N3", ""},
        {"837D line assistant surgeon", {"837", "22", kDen, kCLM, "LX*1"}, "2420", {"NM1*DD*1*DOC", "PRV*AS*ZZ*1"},
         "2420C", "PRV", ""},
        // professional claims
        {"837P billing provider", {"837", "20", kPro}, "2010A",
         {"NM1*85*2*CLINIC", "N3*S", "N4*C*ST*12345", "REF*EI*1", "REF*1G*2", "PER*IC*A", "HL*2*1*22*0"}, "2010AA",
         " N3| N4|REF1|REF2|PER1", "HL"},
        {"837P receiver", {"837", "", kPro}, "1000", {"NM1*40*2*RCV", "PER*IC*A"}, "1000B", "", "PER"},
        {"837P without a guide", {"837", ""}, "1000", {"NM1*41*2*SUB", "PER*IC*A", "NM1*40*2*RCV"}, "1000A", "PER1",
         "NM1"},
        {"837P patient code under the subscriber", {"837", "22", kPro}, "2010B", {"NM1*QC*1*DOE", "N3*S"}, "2010B", " N3",
         ""},
        {"837P other subscriber supervisor", {"837", "23", kPro, kCLM, "SBR*S*18"}, "2330",
         {"NM1*DQ*1*DOC", "REF*0B*1", "REF*1G*2"}, "2330H", "REF1|REF2", ""},
        {"837P other subscriber takes no DMG", {"837", "22", kPro, kCLM, "SBR*S*18"}, "2330",
         {"NM1*IL*1*DOE", "DMG*D8*19800101"}, "2330A", "", "DMG"},
        {"837P other payer takes no N3", {"837", "22", kPro, kCLM, "SBR*S*18"}, "2330", {"NM1*PR*2*PAYER", "N3*S"},
         "2330B", "", "N3"},
        {"837P line payer", {"837", "22", kPro, kCLM, "LX*1"}, "2420", {"NM1*PR*2*PAYER", "REF*2U*1"}, "2420G", "REF1",
         ""},
        {"837P claim payer belongs to another loop", {"837", "22", kPro, kCLM}, "2310", {"NM1*PR*2*PAYER", "REF*2U*1"},
         "2310", "", "NM1"},
        {"837P claim under the patient level", {"837", "23", kPro, kCLM}, "2310", {"NM1*82*1*DOC", "PRV*PE*ZZ*1"},
         "2310B", "PRV", ""},
        {"837P ordering physician", {"837", "22", kPro, kCLM, "LX*1"}, "2420",
         {"NM1*DK*1*DOC", "N3*S", "N4*C", "REF*0B*1", "PER*IC*A"}, "2420E", " N3| N4|REF1|PER1", ""},
        {"837P service location", {"837", "22", kPro, kCLM}, "2310", {"NM1*TL*2*LAB", "N3*S", "N4*C", "REF*X4*1"},
         "2310D", " N3| N4|REF1", ""},
        {"837P segment without elements is known by its ID", {"837", "20", kPro}, "2010A", {"NM1*85*2*C", "N3", "N4*C"},
         "2010AA", " N3| N4", ""},
        {"837P other guide", {"837", "20", "004010X099"}, "2010A", {"NM1*85*2*C", "N3*S"}, "2010A", "", "N3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        NameRun r = runName(c.segs, c.loopGiven, c.keys);
        EXPECT_EQ(r.nm1->LoopID, c.loopId);
        EXPECT_EQ(orderOf(*r.nm1), c.order);
        EXPECT_EQ(r.left, c.left);
        // every child carries the loop ID with the letter
        for (auto& item : r.nm1->orderItems())
            if (item.child) EXPECT_EQ(item.child->LoopID, c.loopId) << item.text();
    }
}

TEST(NameLoops, OwnOrderCheckRunsBeforeTheLetter) {
    // The NM1 is checked under the loop ID its parent gave; its children under
    // the lettered one, where an N3 after a REF is out of the guide's order.
    NameRun r = runName({"NM1*IL*1*DOE", "REF*SY*1", "N3*S"}, "2010B", {"837", "22", kPro});
    EXPECT_EQ(r.nm1->LoopID, "2010BA");
    EXPECT_TRUE(findingsOf(*r.nm1).empty());
    // The N3 is still taken although it comes late: the order check records a finding on the
    // segment and does not end the loop.
    EXPECT_EQ(findingsOf(r.nm1->SegmentN3.get()), (std::vector<std::string>{"N3: Segment Out Of Order"}));
    EXPECT_EQ(r.nm1->SegmentN3->LoopID, "2010BA");
}

TEST(NameLoops, TheBranchTableHoldsTogether) {
    std::set<std::string> kinds;
    for (auto& k : segNM1::childKinds()) kinds.insert(k.id);
    // The set drops duplicates, so equal sizes prove that no ID is listed twice.
    EXPECT_EQ(kinds.size(), segNM1::childKinds().size());
    // The branch table splits 837 into I, D and P. The loop keys do not: there the set is plain
    // 837 and the guide tells the three apart.
    const std::set<std::string> sets = {"270", "271", "276", "277", "278", "834", "835", "837I", "837D", "837P"};
    // Splits a list at single spaces. An empty list gives no tokens and a space at the end adds
    // none, but two spaces in a row give an empty token, which in a records pattern would upset
    // the count of three.
    auto tokens = [](std::string_view list) {
        std::vector<std::string> out;
        size_t p = 0;
        while (p < list.size()) {
            size_t e = list.find(' ', p);
            if (e == std::string_view::npos) e = list.size();
            out.emplace_back(list.substr(p, e - p));
            p = e + 1;
        }
        return out;
    };
    // Holds set, level, records and code joined by bars, one key for each combination a row
    // covers. A row with two levels and two codes adds four keys, and insert reports false for a
    // key that is already there. A row without a level is run once with an empty one; with no
    // level to loop over, its codes would go unchecked.
    std::set<std::string> seen;
    for (auto& b : segNM1::branches()) {
        SCOPED_TRACE(std::string(b.set) + " " + std::string(b.level) + " " + std::string(b.records) + " " +
                     std::string(b.codes));
        EXPECT_TRUE(sets.count(std::string(b.set)));
        EXPECT_TRUE(b.letter == '\0' || (b.letter >= 'A' && b.letter <= 'H'));
        // One token for each of the three loop records. A context with fewer records still needs
        // every place filled, so that the third token is matched with the third record.
        EXPECT_EQ(tokens(b.records).size(), 3u);
        for (const char* list : {b.children, b.response})
            if (list)
                for (auto& id : tokens(list)) EXPECT_TRUE(kinds.count(id)) << id;
        // Only a 278 row may have a second child list for the response, the one used when the
        // guide place holds 11; in other rows it has to be null.
        EXPECT_TRUE(b.response == nullptr || std::string(b.set) == "278");
        // no code stands twice in one context, so no row hides another
        for (auto& level : tokens(b.level).empty() ? std::vector<std::string>{""} : tokens(b.level))
            for (auto& code : tokens(b.codes))
                EXPECT_TRUE(seen.insert(std::string(b.set) + "|" + level + "|" + std::string(b.records) + "|" + code).second)
                    << code;
    }
}

TEST(NameLoops, AnIDWhoseClassIsNotBuiltEndsTheLoop) {
    // The tables list every child of the guides; a child whose class is not
    // part of the program yet ends the loop like an ID the branch does not list.
    auto recordsFor = [](std::string_view pattern, int i) {
        // Walks to token i, counted from 0. The pattern needs at least i spaces, which the
        // three-token check of the table test covers.
        std::string token(pattern.substr(0, pattern.find(' ')));
        for (int k = 0; k < i; ++k) {
            pattern.remove_prefix(pattern.find(' ') + 1);
            token = std::string(pattern.substr(0, pattern.find(' ')));
        }
        // Both - and * give an empty record here. Other tokens are segment IDs and become a
        // minimal record, so CLM gives CLM*1~.
        return token == "-" || token == "*" ? std::string() : token + "*1~";
    };
    for (auto& k : segNM1::childKinds()) {
        // Kinds that have a take are skipped, so the test covers fewer kinds as classes are added
        // and checks nothing once all of them have one.
        if (k.take) continue;
        for (auto& b : segNM1::branches()) {
            // The response list goes first where there is one, and the keys below then have to
            // carry 11, or the name would read by the other list.
            const char* list = b.response ? b.response : b.children;
            if (!idListed(list, k.id)) continue;
            SCOPED_TRACE(std::string(b.set) + " " + std::string(b.codes) + " " + k.id);
            const std::string codes(b.codes), levels(b.level);
            // The set is cut to three characters, so 837I becomes 837, and the first level of the
            // row is enough. An empty level list gives an empty key.
            Keys keys{std::string(b.set).substr(0, 3), levels.substr(0, levels.find(' ')), b.response ? "11" : "",
                      recordsFor(b.records, 0), recordsFor(b.records, 1), recordsFor(b.records, 2)};
            // An 837P row needs no guide here, since an 837 with an empty guide is read as
            // professional.
            if (std::string(b.set) == "837I") keys.guide = kIns;
            if (std::string(b.set) == "837D") keys.guide = kDen;
            // The first code of the row opens the name and the child without a class comes
            // directly after it, so no other segment can end the loop earlier.
            NameRun r = runName({"NM1*" + codes.substr(0, codes.find(' ')) + "*1*X", std::string(k.id) + "*1"}, "2100",
                                keys);
            EXPECT_EQ(r.left, k.id);
            EXPECT_EQ(r.nm1->orderItems().size(), 1u);
            // One branch that lists the kind is enough, so the search goes on with the next kind.
            break;
        }
    }
}
