// Small valid files whose loops hold segments the 4010 guides place there:
// each is read to its SE without a foreign segment, with the loops shown
// under their own loop IDs.
#include <gtest/gtest.h>

#include "support/parse.h"

using namespace velmora;
using namespace velmora::test;

// Each body is wrapped into one set by oneSet, parsed and dumped as text, where a row gives its
// loop ID before its quoted caption. A segment taken by the wrong loop therefore fails here even
// if the parse reports no finding.
TEST(GuideLoops, ValidFilesReadThroughWithTheirLoops) {
    struct Case {
        const char* what;
        const char* set;
        const char* gs01;
        const char* gs08;
        std::vector<std::string> body;
        // Only the start of a row is given: loop ID, opening quote and enough of the caption to
        // tell it from its neighbours.
        std::vector<std::string> shown;  // texts of the dump, in this order
    };
    // The bodies make the reader leave a loop as well as enter it. In the 834 case the last DTP
    // follows the PER of the N1 loop 2330, yet must be shown under 2320, the loop around it. In
    // the 837 case a PRV belongs to the NM1 just before it, so the one after NM1*72 lands in 2310B
    // and the one after NM1*73 in 2310C.
    const Case cases[] = {
        {"834 provider and related entity addresses",
         "834",
         "BE",
         "004010X095A1",
         {"BGN*00*12456*20070315*1200", "N1*P5*SPONSOR*FI*123456789", "N1*IN*INSURER*FI*987654321",
          "INS*Y*18*030*XN*A", "REF*0F*123456789", "NM1*IL*1*DOE*JOHN", "HD*030**HLT", "DTP*348*D8*20070101", "LX*1",
          "NM1*P3*1*SMITH*JANE****XX*1234567890", "N3*1 MAIN ST", "N4*CITY*ST*12345", "PER*IC**TE*5551234",
          "PRV*PE*ZZ*207Q00000X", "COB*P*POL1*1", "N1*IN*OTHER INSURER", "N3*2 SIDE ST", "N4*TOWN*ST*54321",
          "PER*IC**TE*5559876", "DTP*344*D8*20070101"},
         {"[7] 2310 \"NM1", "2310 \"N3  Address = 1 MAIN ST\"", "2310 \"PRV", "2330 \"N1",
          "2330 \"N3  Address = 2 SIDE ST\"", "2330 \"PER", "2320 \"DTP"}},
        {"278 response contacts",
         "278",
         "HI",
         "004010X094A1",
         {"BHT*0007*11*1*20070315*1200", "HL*1**20*1", "NM1*X3*2*UMO*****46*1", "HL*2*1*21*1",
          "NM1*1P*1*DOC*****XX*1234567890", "HL*3*2*22*1", "NM1*IL*1*DOE*JOHN****MI*1", "NM1*1P*1*CONTACT",
          "N3*1 MAIN", "N4*C*ST*12345", "PER*IC*NAME*TE*5551234", "HL*4*3*23*1", "NM1*QC*1*DOE*JANE",
          "NM1*2B*2*AGENCY", "PER*IC*X*TE*1", "HL*5*4*19*1", "NM1*SJ*1*PROV*****XX*1", "HL*6*5*SS*0",
          "TRN*2*1*9012345678", "UM*HS*I*2", "HCR*A1*1", "NM1*FA*2*FACILITY", "N3*2 MAIN", "PER*IC*Y*TE*2"},
         {"2010CB \"NM1", "2010CB \"N3", "2010CB \"PER", "2010DB \"NM1", "2010DB \"PER", "2010F \"NM1",
          "2010F \"N3", "2010F \"PER"}},
        {"837 institutional specialties, adjustments and adjudications",
         "837",
         "HC",
         "004010X096A1",
         {"BHT*0019*00*1*20070315*1230*CH", "REF*87*004010X096A1", "NM1*41*2*SUBMITTER*****46*1",
          "PER*IC*A*TE*5551234", "NM1*40*2*RECEIVER*****46*2", "HL*1**20*1", "NM1*85*2*HOSPITAL*****24*1",
          "N3*1 MAIN", "N4*C*ST*12345", "HL*2*1*22*0", "SBR*P*18*******MB", "NM1*IL*1*DOE*JOHN****MI*1",
          "NM1*PR*2*PAYER*****PI*1", "CLM*1*100***11:A:1*Y*A*Y*Y", "DTP*434*RD8*20070101-20070102",
          "CL1*9*9*09", "HI*BK:29689", "NM1*72*1*SURGEON", "PRV*OP*ZZ*207X00000X", "NM1*73*1*OTHER",
          "PRV*OT*ZZ*207Q00000X", "NM1*FA*2*FACILITY", "PRV*RP*ZZ*101Y00000X", "N3*2 MAIN", "N4*C*ST*12345",
          "SBR*S*18*******CI", "CAS*CO*45*10", "AMT*C4*15", "OI***Y***Y", "MIA*0***12", "MOA***MA01",
          "NM1*IL*1*DOE*JOHN", "NM1*PR*2*OTHER PAYER", "LX*1", "SV2*0300*HC:80053*100*UN*1",
          "DTP*472*D8*20070101", "NM1*71*1*ATTENDING", "PRV*AT*ZZ*207Q00000X"},
         {"2310B \"NM1", "2310B \"PRV", "2310C \"PRV", "2310E \"PRV", "2310E \"N3", "2320 \"CAS", "2320 \"MIA",
          "2320 \"MOA", "2330A \"NM1", "2420A \"NM1", "2420A \"PRV"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = parseText(oneSet(c.set, c.body, c.gs01, c.gs08), 1, 0);
        const std::string d = p->dump();
        // This text is the finding a foreign segment gets, so its absence shows that some loop
        // took each segment of the body.
        EXPECT_EQ(d.find("Unable to identify"), std::string::npos) << d;
        EXPECT_EQ(p->isa->HIPAAErrors.Count(), 0);
        EXPECT_TRUE(firstSet(*p).SegmentSE->present());
        // The body leaves out ST and SE, which the set counts too: the 834 body has 20 segments
        // and must give 22.
        EXPECT_EQ(firstSet(*p).fncRecordCount(), static_cast<long>(c.body.size()) + 2);
        size_t at = 0;
        for (const auto& text : c.shown) {
            // Searching from the last hit is what checks the order: a row that stands before its
            // forerunner in the list is not found.
            const size_t found = d.find(text, at);
            EXPECT_NE(found, std::string::npos) << text << "\n" << d;
            // After a miss the position stays at the last hit. Taking npos instead would make the
            // remaining texts of the case fail as well.
            if (found != std::string::npos) at = found;
        }
    }
}
