// Whole claim files on the road of the program (parse, validate, describe):
// the project's clean claims of the three guides and the example show no
// error row, a fault shows under its segment, and the public 837 samples run
// through with the findings listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/road_rows.h"
#include "validators/837/claim_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::errorRows;
using test::fixture;
using test::TempFile;

// Runs whole files from raw text to printed error rows and compares the rows, in order, with lists
// written out here. errorRows takes a path and gives strings of the form "segment text | <Error>
// element: message", so a test pins both the segment a finding is shown under and its wording. The
// input is a fixture, a clean claim changed by text replacement and written to a TempFile, or a
// public sample below samplesRoot(). Comparing whole lists means that an extra, lost or reordered
// row fails as surely as a wrong one.
TEST(ClaimFiles, CleanFilesShowNoErrorRow) {
    // The last name is relative with two steps up, out of the fixtures and into the examples, so
    // moving either folder breaks this entry.
    for (const char* name : {"claim_837p.x12", "claim_837i.x12", "claim_837d.x12", "../../examples/837P-sample.x12"}) {
        // The loop shares one assertion among the files; without the trace a failure would not say
        // which file it came from.
        SCOPED_TRACE(name);
        // Compared with an empty list instead of tested with empty(), so that a failure prints the
        // unexpected rows themselves.
        EXPECT_EQ(errorRows(fixture(name)), std::vector<std::string>{});
    }
}

// Shows the two places where a row can land. A fault in an element goes under the segment that
// holds the element; a segment that is missing has no text to show, so its row goes under one that
// exists, here the ST. Both inputs are clean claims with one change, and the single expected row
// also proves that the change draws no further findings.
TEST(ClaimFiles, FindingsShowUnderTheirSegments) {
    // The number loses its last digit, nine digits becoming eight. The search text takes in the
    // empty elements and the 24 before it, which ties the replacement to a segment of that shape
    // and not to a bare occurrence of the number. No segment is added or dropped, so the count in
    // the SE still holds and recounted() is not needed.
    TempFile file(test::mutated(test::cleanInstitutional(), "*****24*591234567", "*****24*59123456"), "velmora_claim");
    // The left half of the row is the segment as it stands in the changed file, so the shortened
    // number is expected there.
    EXPECT_EQ(errorRows(file.path.string()),
              std::vector<std::string>{"NM1*85*2*SEASIDE GENERAL HOSPITAL*****24*59123456 | <Error> NM109: Employer's "
                                       "ID Nbr appears to be invalid"});
    // A missing BHT is shown on the ST, as one row (its elements say nothing more).
    TempFile noBHT(test::recounted(test::mutated(test::cleanDental(), "BHT*0019*00*0125*20070315*1230*CH~\n", "")),
                   "velmora_claim");
    // This text lost a whole segment and therefore went through recounted(). With the old count
    // left in the SE, a row for SE01 would join the one expected below, as it does for the samples
    // whose count is wrong.
    const std::vector<std::string> rows = errorRows(noBHT.path.string());
    EXPECT_EQ(rows, std::vector<std::string>{"ST*837*0001 | <Error> BHT: Required Segment Missing"});
}

// Checks the samples at two depths. The files given to expectSampleRows have their full list of
// rows pinned, so a change in a validator's wording or order shows up there; the files of the loop
// at the end are only searched for the message of a stopped validation, and their other findings
// may change freely.
TEST(ClaimFiles, PublicSamplesRunThrough) {
    const fs::path root = test::samplesRoot();
    // GTEST_SKIP leaves the test at once, so nothing below runs without the folder, and the test
    // is reported as skipped, not as passed.
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    // The pyx12 files with a deliberate fault share an ISA without ISA04.
    const std::string isa04 = "ISA*03*SENDER    *01*          *ZZ*SENDER         *ZZ*RECEIVER       *040608*1333*U*"
                              "00401*000000288*0*P*: | <Error> ISA04: Required Field Missing";
    // Each entry pairs a path with its rows in order; an empty list expects no row. Several
    // findings on one segment repeat its text. For HI*BK*8901*BF*87200*BF:5559 the stars make five
    // composites: BK, 8901, BF, 87200 and BF:5559. So 8901 is read as the qualifier HI02-1, too
    // long and invalid, while BK and BF are left without codes, which gives HI01-2 and HI03-2. The
    // fifth composite is well formed and gives no row. In the SE01 rows the count in the message
    // is the one found: SE*30 stands against 29.
    test::expectSampleRows({
        // Both claims charge less than their lines.
        {"pyx12/simple_837p.txt",
         {"CLM*3215338*21***12::1*Y*A*Y*A*B | <Error> CLM02: Service lines sum (42) <> total charge amount for the "
          "claim (21)",
          "CLM*5555*21***12::1*Y*A*Y*A*B | <Error> CLM02: Service lines sum (43) <> total charge amount for the claim "
          "(21)"}},
        {"pyx12/simple_837i.txt", {}},
        {"pyx12/bad_elements.txt",
         {isa04,
          "REF*87*004010X098A2 | <Error> REF02: Invalid Value",
          "PER*IC*Contact Name*TA*111-555-1111 | <Error> PER03: Invalid Value",
          "PER*IC*Contact Name*TE*111-555-1111 | <Error> PER04: Phone Number Should Be Numbers Only",
          "NM1*40*2*Payer*****47*21312311 | <Error> NM108: Invalid Value",
          "PER*IC*Contact Name*TE*111-555-2222 | <Error> PER04: Phone Number Should Be Numbers Only",
          "NM1*IL*1*GAIMAN*NEIL*MMMM***MIM*101911111 | <Error> NM108: Maximum Element Length Exceeded",
          "NM1*IL*1*GAIMAN*NEIL*MMMM***MIM*101911111 | <Error> NM108: Invalid Value",
          "DMG*D8*19461301*R | <Error> DMG02: Invalid Date",
          "DMG*D8*19461301*R | <Error> DMG03: Invalid Value",
          "CLM*6643-1019AA*999.6***95::8*Y*A*N*Y*B | <Error> CLM02: Service lines sum (14.84) <> total charge amount "
          "for the claim (999.6)",
          "CLM*6643-1019AA*999.6***95::8*Y*A*N*Y*B | <Error> CLM05-1: Invalid Value",
          "SE*30*000000001 | <Error> SE01: Incorrect Segment Count:  Count=29"}},
        {"pyx12/per_repeat.txt",
         {isa04,
          "NM1*41*2*SENDER 1*****46*2309-0923 | <Error> PER: Segment Repeat Count Exceeded",
          "PER*IC*Contact Name*TE*111-555-1111 | <Error> PER04: Phone Number Should Be Numbers Only",
          "PER*IC*Contact Name*TE*111-555-1111 | <Error> PER04: Phone Number Should Be Numbers Only",
          "PER*IC*Contact Name*TE*111-555-1111 | <Error> PER04: Phone Number Should Be Numbers Only",
          "PER*IC*Contact Name*TE*111-555-2222 | <Error> PER04: Phone Number Should Be Numbers Only",
          "CLM*6643-1019AA*999.6***12::1*Y*A*N*Y*B | <Error> CLM02: Service lines sum (14.84) <> total charge amount "
          "for the claim (999.6)"}},
        {"pyx12/bad_2010AA_bug.txt",
         {isa04,
          "HL*1**20*1 | <Error> NM1: Required Segment Missing: Billing Provider"}},
        {"pyx12/simple1.txt",
         {"ST*837*11280001 | <Error> BHT: Required Segment Missing",
          "ST*837*11280001 | <Error> REF: Required Segment Missing",
          "ST*837*11280001 | <Error> NM1: Required Segment Missing: Submitter",
          "ST*837*11280001 | <Error> NM1: Required Segment Missing: Receiver",
          "ST*837*11280001 | <Error> HL: Required Segment Missing: Billing/Pay-To Provider Hierarchical Level"}},
        {"pyx12/mult_trn.txt",
         {"ST*278*11280001 | <Error> HL: Required Segment Missing: Utilization Management Organization (UMO) "
          "Hierarchical Level",
          "ST*278*11280002 | <Error> HL: Required Segment Missing: Utilization Management Organization (UMO) "
          "Hierarchical Level",
          "ST*278*11280003 | <Error> HL: Required Segment Missing: Utilization Management Organization (UMO) "
          "Hierarchical Level",
          "ST*837*11280001 | <Error> REF: Required Segment Missing",
          "ST*837*11280001 | <Error> NM1: Required Segment Missing: Submitter",
          "ST*837*11280001 | <Error> NM1: Required Segment Missing: Receiver",
          "ST*837*11280001 | <Error> HL: Required Segment Missing: Billing/Pay-To Provider Hierarchical Level",
          // the file's second set, an 835 of ST and SE only: each part its guide requires, once
          "ST*835*0001 | <Error> H_TS: BPR Segment Missing", "ST*835*0001 | <Error> LX: Required Loop Missing",
          "ST*835*0001 | <Error> TRN: Required Segment Missing: Reassociation Trace Number",
          "ST*835*0001 | <Error> N1: Required Segment Missing: Payer",
          "ST*835*0001 | <Error> N1: Required Segment Missing: Payee"}},
        {"imsweb-x12-parser/837_5010/x12_valid.txt",
         {"GS*HC*SENDER CODE*RECEIVER CODE*19991231*0802*1*X*005010X222A1 | <Error> GS08: Invalid Value",
          "ST*837*987654*005010X222A1 | <Error> REF: Required Segment Missing",
          "NM1*87*2 | <Error> NM103: Required Field Missing",
          "NM1*87*2 | <Error> NM108: Required Field Missing",
          "NM1*87*2 | <Error> NM109: Required Field Missing",
          "HL*2*1*22*1 | <Error> HL04: Child HL Levels Not Found",
          "SBR*P**SUBSCRIBER GROUP******CI | <Error> SBR02: Required Field Missing",
          "NM1*IL*1*DOE*JOHN*T**JR*MI*123456 | <Error> N3: Required Segment Missing",
          "NM1*IL*1*DOE*JOHN*T**JR*MI*123456 | <Error> N4: Required Segment Missing",
          "NM1*IL*1*DOE*JOHN*T**JR*MI*123456 | <Error> DMG: Required Segment Missing",
          "CLM*A37YH556*500***11:B:1*Y*A*Y*I*P | <Error> CLM02: Service lines sum (12.25) <> total charge amount for "
          "the claim (500)",
          // the diagnoses written with element separators between qualifier and code
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI02-1: Maximum Element Length Exceeded",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI04-1: Maximum Element Length Exceeded",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI01-2: Required Field Missing",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI02-1: Invalid Value",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI02-2: Required Field Missing",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI03-2: Required Field Missing",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI04-1: Invalid Value",
          "HI*BK*8901*BF*87200*BF:5559 | <Error> HI04-2: Required Field Missing",
          // the second subscriber names a parent level that does not exist: it
          // is checked as a subscriber level, with its claim and line
          "HL*2*3*22*1 | <Error> HL: Parent HL ID 3 Not Found.",
          "HL*2*3*22*1 | <Error> HL04: Child HL Levels Not Found",
          "SBR*P**SUBSCRIBER GROUP TWO******CI | <Error> SBR02: Required Field Missing",
          "NM1*IL*1*DOE*DAVID*J**JR*MI*123456 | <Error> N3: Required Segment Missing",
          "NM1*IL*1*DOE*DAVID*J**JR*MI*123456 | <Error> N4: Required Segment Missing",
          "NM1*IL*1*DOE*DAVID*J**JR*MI*123456 | <Error> DMG: Required Segment Missing",
          "CLM*A37YH667*500***11:B:1*Y*A*Y*I*P | <Error> CLM02: Service lines sum (12.25) <> total charge amount for "
          "the claim (500)",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI02-1: Maximum Element Length Exceeded",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI04-1: Maximum Element Length Exceeded",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI01-2: Required Field Missing",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI02-1: Invalid Value",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI02-2: Required Field Missing",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI03-2: Required Field Missing",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI04-1: Invalid Value",
          "HI*BK*1987*BF*4134*BF:5559 | <Error> HI04-2: Required Field Missing",
          "SV1*HC:478331:25*12.25*UN*1*11**1:2:3**Y | <Error> SV101-2: Code length not valid for CPT and/or HCPCS "
          "code.",
          "SE*25*987654 | <Error> SE01: Incorrect Segment Count:  Count=34"}},

    });
    // Every other file holding an 837 runs through without stopping its validator.
    for (const char* name : {"pyx12/blank1.txt", "pyx12/ele.txt", "pyx12/explicit_missing.txt", "pyx12/fail_no_IEA.txt",
                             "pyx12/gs_id.txt", "pyx12/loop_counting.txt", "pyx12/loop_counting2.txt",
                             "pyx12/mult_isa.txt", "pyx12/ordinal.txt", "pyx12/trailer_errors.txt",
                             "pyx12/trailing_terms.txt", "imsweb-x12-parser/837_5010/x12_bad_segment_identifier.txt",
                             "imsweb-x12-parser/837_5010/x12_loop_errors3_missing_loops.txt",
                             "imsweb-x12-parser/837_5010/x12_missing_elements.txt",
                             "imsweb-x12-parser/837_5010/x12_segments_out_of_order.txt"}) {
        // Names the sample in a failure, since the loop shares one assertion.
        SCOPED_TRACE(name);
        const fs::path path = root / name;
        // A sample folder may hold just part of the list; a name that is not found is passed over
        // and does not fail the test.
        if (!fs::exists(path)) continue;
        // The message could stand under any segment, so every row is searched. EXPECT lets the
        // loop go on after a failure, and the printed row tells where the validation stopped.
        for (const std::string& row : errorRows(path.string()))
            EXPECT_EQ(row.find("Transaction set validation stopped"), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace velmora
