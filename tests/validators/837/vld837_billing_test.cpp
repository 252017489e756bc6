// The billing and pay-to provider level and its names: each change of one
// segment of a clean claim gives exactly its findings, in the order they are
// raised; the guides differ by their rows.
#include <gtest/gtest.h>

#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "segments/envelope/segST.h"
#include "validators/837/claim_support.h"
#include "validators/837/vld837DEN.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;

// Expected findings quote the opening text of the segment they concern. The star after the 1 keeps
// this from also being the start of a level such as HL*10, and a level with an empty HL01 has to
// be quoted as "HL**" instead.
const char* const kHL = "HL*1*";
const char* const kBilling = "NM1*85";
const char* const kPayTo = "NM1*87";
// Expected for an employer number of eight digits. 58-7654321 passes although the hyphen makes it
// ten characters, and nine letters pass too, so the cases pin down a length apart from the hyphen
// and not a digit test.
const char* const kEmployerWarning = "Employer's ID Nbr appears to be invalid";

// The professional billing provider and its last segment, where REF and
// PER segments are added.
const std::string kProBillingName = "NM1*85*2*RIVERSIDE CLINIC*****24*587654321";
// Ends with the segment terminator, so more segments can be appended directly. kProBillingName has
// none, so cases that add segments after it write the "~" themselves.
const std::string kProBillingEnd = "PER*IC*MARY BROWN*TE*3055551234~";
const std::string kProPayToEnd = "REF*G2*RBO771~";

// A claim body around one billing level, for levels the clean file cannot show.
std::string levels(const std::vector<std::string>& body) {
    // These segments come before the first HL, so a body starts with its own HL segment.
    std::vector<std::string> all = {"BHT*0019*00*0123*20070315*1230*CH", "REF*87*004010X098A1",
                                    "NM1*41*2*NORTHWIND BILLING*****46*TGJ23", "PER*IC*JERRY SMITH*TE*3055552222",
                                    "NM1*40*2*KEYSTONE HEALTH PLAN*****46*66783JJT"};
    // An item may hold several segments joined by "~".
    for (const std::string& item : body)
        for (size_t start = 0;;) {
            // An item must not end with "~": "A~" would give "A" and then an empty segment,
            // because the search goes on once more from the end of the string.
            const size_t end = item.find('~', start);
            // For the last piece end is npos, so the length is far too large and substr cuts it at
            // the end of the item. start is at most the item's size, so substr does not throw.
            all.push_back(item.substr(start, end - start));
            // The test comes after the push so that the last piece is kept, and before the step
            // below because npos + 1 wraps to 0 and would start the item over without end.
            if (end == std::string::npos) break;
            start = end + 1;
        }
    // The version text here repeats the one in REF*87 above; keep the two the same when changing
    // either.
    return oneSet("837", all, "HC", "004010X098A1");
}

// A level's own HL, PRV and CUR segments, and which names may stand on it. An emptied segment
// gives one finding for each required element, as the three for "PRV*" show, not one for the whole
// segment.
TEST(Vld837Billing, LevelFindings) {
    // The PE name and the name with empty NM101 are put in front of the billing provider rather
    // than in its place, or the missing billing provider would be a second finding. Neither has an
    // N3 or N4 and no finding is expected for that. The repeated billing provider does bring its
    // own N3 and N4, so that the count is its one finding.
    runCases<vld837PRO>(cleanProfessional(), {
        {"HL02 used", "HL*1**20*1", "HL*1*7*20*1", {{kNotUsed, "HL02", kHL, 0, 2, 2}}},
        // Without HL04 the subscriber level still joins the level its HL02
        // names: the empty HL04 is the one finding.
        {"HL04 empty", "HL*1**20*1", "HL*1**20*", {{kReq, "HL04", kHL, 0, 2, 0}}},
        {"PRV01 other", "PRV*BI*", "PRV*XX*", {{kInv, "PRV01", "PRV", 0, 0, 1}}},
        {"PRV01 performing", "PRV*BI*", "PRV*PT*", {}},
        {"PRV empty", "PRV*BI*ZZ*203BF0100Y", "PRV*",
         {{kReq, "PRV01", "PRV", 0, 2, 1}, {kReq, "PRV02", "PRV", 0, 2, 1}, {kReq, "PRV03", "PRV", 0, 2, 1}}},
        {"PRV02 taxonomy code of 5010", "PRV*BI*ZZ*", "PRV*BI*PXC*", {{kInv, "PRV02", "PRV", 0, 0, 1}}},
        {"CUR01 payer", "CUR*85*USD", "CUR*PR*USD", {{kInv, "CUR01", "CUR", 0, 0, 1}}},
        {"CUR02 empty, CUR03 used", "CUR*85*USD", "CUR*85**1.5",
         {{kReq, "CUR02", "CUR", 0, 2, 1}, {kNotUsed, "CUR03", "CUR", 0, 2, 2}}},
        {"CUR01 empty", "CUR*85*USD", "CUR**USD", {{kReq, "CUR01", "CUR", 0, 2, 1}}},
        {"a name of neither kind", kProBillingName, "NM1*PE*2*X~" + kProBillingName,
         {{kInv, "NM101", "NM1*PE", 0, 0, 1}}},
        {"NM101 empty", kProBillingName, "NM1**2*X~" + kProBillingName, {{kReq, "NM101", "NM1**2", 0, 2, 1}}},
        {"two billing providers", kProBillingName, kProBillingName + "~N3*1 A ST~N4*MIAMI*FL*33111~" + kProBillingName,
         {{"Segment Repeat Count Exceeded: Billing Provider Name", "NM1", kHL, 1, 2, 1}}},
    });
}

// Levels whose shape the clean file does not have.
TEST(Vld837Billing, LevelShapes) {
    // The pieces carry no terminator, since each is an item of its own in a body. One address
    // serves both kinds of name.
    const std::string provider = "NM1*85*2*RIVERSIDE CLINIC*****24*587654321";
    const std::string address = "N3*234 SEAWAY ST", city = "N4*MIAMI*FL*33111";
    const std::string payTo = "NM1*87*2*RIVERSIDE BILLING*****24*587654322";
    // A subscriber level whose patient levels hold the claims.
    auto subscriber = [](const char* hl) {
        // One item of four segments, which levels() splits again. The HL passed in must name its
        // parent in HL02: "HL*4*3*22*0" hangs below HL*3, not below the first billing level.
        return std::string(hl) + "~SBR*P********HM~NM1*IL*1*SMITH*TED****MI*1~NM1*PR*2*PLAN*****PI*1";
    };
    struct Shape {
        const char* name;
        // Items for levels(), each one segment or several joined by "~".
        std::vector<std::string> body;
        // In the order raised; empty means the validator must also answer true.
        std::vector<Finding> expected;
    };
    // A billing level needs a level below it whatever HL04 says: 1 with nothing below gives the
    // missing child finding, 0 gives an invalid HL04. Levels whose HL03 is 22 or empty are
    // expected to give no HL04 finding. The billing provider is looked for on each level by
    // itself, so in the last row the provider under HL*1 does not help HL*3, and the missing
    // provider is raised before a repeat count.
    const std::vector<Shape> shapes = {
        {"one level, its only child the subscriber", {"HL*1**20*1", provider, address, city, subscriber("HL*2*1*22*0")}, {}},
        {"no levels below", {"HL*1**20*1", provider, address, city}, {{"Child HL Levels Not Found", "HL04", kHL, 0, 2, 0}}},
        {"HL04 0 and no levels below", {"HL*1**20*0", provider, address, city}, {{kInv, "HL04", kHL, 0, 0, 0}}},
        {"HL01 empty", {"HL***20*0", provider, address, city}, {{kReq, "HL01", "HL**", 0, 2, 0}, {kInv, "HL04", "HL**", 0, 0, 0}}},
        {"billing and pay-to", {"HL*1**20*1", provider, address, city, payTo, address, city, subscriber("HL*2*1*22*0")}, {}},
        {"pay-to only", {"HL*1**20*1", payTo, address, city, subscriber("HL*2*1*22*0")},
         {{"Required Segment Missing: Billing Provider", "NM1", kHL, 2, 2, 0}}},
        {"three pay-to and no billing provider",
         {"HL*1**20*1", payTo, address, city, payTo, address, city, payTo, address, city, subscriber("HL*2*1*22*0")},
         {{"Required Segment Missing: Billing Provider", "NM1", kHL, 2, 2, 0},
          {"Segment Repeat Count Exceeded: Pay-to Provider Name", "NM1", kHL, 1, 2, 1}}},
        // A subscriber level at the top is walked as a billing level, its names checked as providers.
        {"a subscriber level at the top", {"HL*1**22*0", "SBR*P*18*******HM", "NM1*IL*1*SMITH*TED****MI*1"},
         {{"Invalid Value: HL Link Not Found", "HL03", kHL, 0, 0, 0},
          {kInv, "NM101", "NM1*IL", 0, 0, 1},
          {"Required Segment Missing: Billing Provider", "NM1", kHL, 2, 2, 0}}},
        {"HL03 empty", {"HL*1**"},
         {{kReq, "HL03", kHL, 0, 2, 0}, {"Required Segment Missing: Billing Provider", "NM1", kHL, 2, 2, 0}}},
        {"two billing levels, each with its names", {"HL*1**20*1", provider, address, city, subscriber("HL*2*1*22*0"),
                                                     "HL*3**20*1", payTo, address, city, subscriber("HL*4*3*22*0")},
         {{"Required Segment Missing: Billing Provider", "NM1", "HL*3", 2, 2, 0}}},
    };
    for (const Shape& s : shapes) {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(s.name);
        test::Run r = validateWith<vld837PRO>(levels(s.body));
        EXPECT_EQ(trimmedTo(r.events, s.expected), s.expected);
        // A single expected finding is enough to require a false answer.
        EXPECT_EQ(r.answer, s.expected.empty());
    }
}

// The professional PRV codes follow the version text of the file.
TEST(Vld837Billing, ProviderCodesByVersion) {
    // Only the professional findings are listed for each row; those of the other two guides are
    // worked out from prv02 in the loop.
    struct Row {
        const char* version;
        const char* prv01;
        const char* prv02;
        std::vector<Finding> professional;
    };
    // With 00401 the professional guide takes BI or PT together with ZZ; with 00501 it takes BI
    // with PXC, and PT and ZZ each give a finding of their own.
    const std::vector<Row> rows = {
        {"00401", "BI", "ZZ", {}},
        {"00401", "PT", "ZZ", {}},
        {"00401", "BI", "PXC", {{kInv, "PRV02", "PRV", 0, 0, 1}}},
        {"00501", "BI", "PXC", {}},
        {"00501", "PT", "ZZ", {{kInv, "PRV01", "PRV", 0, 0, 1}, {kInv, "PRV02", "PRV", 0, 0, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " " + row.prv01 + " " + row.prv02);
        // the claim's rendering provider goes by its national provider ID, right in either version
        const std::string text = mutated(mutated(cleanProfessional(), "PRV*BI*ZZ*", std::string("PRV*") + row.prv01 + "*" + row.prv02 + "*"),
                                         "NM1*82*1*KILDARE*BEN****24*123456789", "NM1*82*1*KILDARE*BEN****XX*1234567893");
        // The edit does nothing because the codes were already changed in the text; the call is
        // used to pass the row's version.
        test::Run r = validateEdited<vld837PRO>(text, [](segST&) {}, row.version);
        EXPECT_EQ(trimmedTo(r.events, row.professional), row.professional);
        // The other guides take BI, PT and ZZ whatever the version.
        const bool old = std::string(row.prv02) == "ZZ";
        // The same replacement is made in the other two clean claims, so each of them must contain
        // "PRV*BI*ZZ*" as well.
        const std::string ins = mutated(cleanInstitutional(), "PRV*BI*ZZ*", std::string("PRV*") + row.prv01 + "*" + row.prv02 + "*");
        const std::string den = mutated(cleanDental(), "PRV*BI*ZZ*", std::string("PRV*") + row.prv01 + "*" + row.prv02 + "*");
        // The version plays no part here. For 00501 with BI and PXC the professional guide has no
        // finding and these guides have one for PRV02; for 00501 with PT and ZZ it is two against
        // none.
        const std::vector<Finding> others = old ? std::vector<Finding>{} : std::vector<Finding>{{kInv, "PRV02", "PRV", 0, 0, 1}};
        EXPECT_EQ(trimmedTo(validateEdited<vld837INS>(ins, [](segST&) {}, row.version).events, others), others);
        EXPECT_EQ(trimmedTo(validateEdited<vld837DEN>(den, [](segST&) {}, row.version).events, others), others);
    }
}

// The number in NM109 is judged by its qualifier in NM108: the length counts for 24, while 34
// takes a number of any length. An empty NM109 under 24 is reported twice, by two findings that
// differ in their last value.
TEST(Vld837Billing, BillingProviderName) {
    // The stars place the values: five after the name leave NM104 to NM107 empty and put 24 in
    // NM108, while six leave NM108 empty too and move the number to NM109. Cases that drop a
    // segment also remove its "~" and line break, so that no empty segment stays behind.
    runCases<vld837PRO>(cleanProfessional(), {
        {"person without first name", "NM1*85*2*", "NM1*85*1*", {{kReq, "NM104", kBilling, 0, 2, 2}}},
        {"NM102 empty, NM103 empty", "NM1*85*2*RIVERSIDE CLINIC*", "NM1*85***",
         {{kReq, "NM102", kBilling, 0, 2, 1}, {kReq, "NM103", kBilling, 0, 2, 2}}},
        {"NM105 and NM107 not checked, NM106 not used", "*RIVERSIDE CLINIC*****24", "*RIVERSIDE CLINIC**B*DR*JR*24",
         {{kNotUsed, "NM106", kBilling, 0, 2, 2}}},
        {"NM108 EI", "*****24*587654321", "*****EI*587654321", {{kInv, "NM108", kBilling, 0, 0, 1}}},
        {"NM108 empty", "*****24*587654321", "******587654321", {{kReq, "NM108", kBilling, 0, 2, 1}}},
        {"EIN of eight", "*****24*587654321", "*****24*58765432", {{kEmployerWarning, "NM109", kBilling, 0, 2, 3}}},
        {"EIN with a hyphen", "*****24*587654321", "*****24*58-7654321", {}},
        {"EIN of nine letters", "*****24*587654321", "*****24*ABCDEFGHI", {}},
        {"SSN of any length", "*****24*587654321", "*****34*5876", {}},
        {"NPI", "*****24*587654321", "*****XX*1234567893", {}},
        {"EIN empty", "*****24*587654321", "*****24*",
         {{kReq, "NM109", kBilling, 0, 2, 1}, {kReq, "NM109", kBilling, 0, 2, 2}}},
        {"NM110 used", "*****24*587654321", "*****24*587654321*XX", {{kNotUsed, "NM110", kBilling, 0, 2, 2}}},
        {"no N3", "N3*234 SEAWAY ST~\n", "", {{kReqSegment, "N3", kBilling, 2, 2, 1}}},
        {"N301 empty", "N3*234 SEAWAY ST", "N3*", {{kReq, "N301", "N3", 0, 2, 1}}},
        {"no N4", "N4*MIAMI*FL*33111~\n", "", {{kReqSegment, "N4", kBilling, 2, 2, 1}}},
        {"N4 without zip, with location", "N4*MIAMI*FL*33111", "N4*MIAMI*FL***CY*X",
         {{kReq, "N403", "N4", 0, 2, 1}, {kNotUsed, "N405", "N4", 0, 2, 2}, {kNotUsed, "N406", "N4", 0, 2, 2}}},
        {"N4 empty", "N4*MIAMI*FL*33111", "N4*",
         {{kReq, "N401", "N4", 0, 2, 1}, {kReq, "N402", "N4", 0, 2, 1}, {kReq, "N403", "N4", 0, 2, 1}}},
    });
}

// References are counted in two groups by their REF01 code, each with a limit of eight. A code of
// neither group gets its own finding and is left out of both counts.
TEST(Vld837Billing, BillingProviderReferencesAndContacts) {
    // Both end with "~" so that times() can set copies one after another. The code 1C counts in
    // the first group and 06 in the second.
    const std::string group1 = "REF*1C*A12345~", group2 = "REF*06*C1~";
    // Eight of each group makes sixteen references and no finding, which a shared count would not
    // allow. In the row of three contacts the repeat finding comes first, and the third contact is
    // still checked, so its PER01 is reported as well.
    runCases<vld837PRO>(cleanProfessional(), {
        {"REF01 other, REF02 empty", "REF*1C*A12345", "REF*ZZ", {{kInv, "REF01", "REF*ZZ", 0, 0, 1}, {kReq, "REF02", "REF*ZZ", 0, 2, 1}}},
        {"REF01 empty", "REF*1C*A12345", "REF**A12345", {{kReq, "REF01", "REF**", 0, 2, 1}}},
        {"REF03 used", "REF*1C*A12345", "REF*1C*A12345*X", {{kNotUsed, "REF03", "REF*1C", 0, 2, 2}}},
        {"eight of group 1", group1, times(8, group1), {}},
        {"nine of group 1", group1, times(9, group1),
         {{"Segment Repeat Count Exceeded: Billing Provider Secondary ID", "REF", kBilling, 1, 2, 1}}},
        {"eight of each group", group1, times(8, group1) + times(8, group2), {}},
        {"nine of group 2", group1, times(9, group2),
         {{"Segment Repeat Count Exceeded: Credit/Debit Card Billing Info", "REF", kBilling, 1, 2, 1}}},
        {"nine with one not counted", group1, times(8, group1) + "REF*ZZ*1~",
         {{kInv, "REF01", "REF*ZZ", 0, 0, 1}}},
        {"LU and U3 in group 1", group1, "REF*LU*1~REF*U3*2~", {}},
        {"three contacts, all checked", kProBillingEnd, kProBillingEnd + "PER*IC*A*TE*1~PER*XX*B*TE*2~",
         {{kRepeatExceeded, "PER", kBilling, 1, 2, 1}, {kInv, "PER01", "PER*XX", 0, 0, 1}}},
        {"contact without number", kProBillingEnd, "PER*IC*MARY BROWN~",
         {{kReq, "PER03", "PER", 0, 2, 1}, {kReq, "PER04", "PER", 0, 2, 1}}},
        {"contact phone with hyphens", "*TE*3055551234~", "*TE*305-555-1234~", {{kPhone, "PER04", "PER", 0, 2, 3}}},
        {"contact EX first", "*TE*3055551234~", "*EX*12~", {{kInv, "PER03", "PER", 0, 0, 1}}},
        {"contact EX second", "*TE*3055551234~", "*TE*3055551234*EX*12~", {}},
    });
    // Two billing providers on one level: the REF groups are counted per name.
    const std::string name = kProBillingName + "~N3*234 SEAWAY ST~N4*MIAMI*FL*33111~";
    // Sixteen references of group 1 stand on this level, eight under each name. A count kept for
    // the whole level would add a second finding to the one for the repeated name.
    runCases<vld837PRO>(cleanProfessional(), {
        {"two names of eight each", group1, times(8, group1) + name + times(8, group1),
         {{"Segment Repeat Count Exceeded: Billing Provider Name", "NM1", kHL, 1, 2, 1}}},
    });
}

// The pay-to provider has looser number checks than the billing provider: a short employer number
// passes, and an empty one gives one finding instead of two.
TEST(Vld837Billing, PayToProvider) {
    const std::string listed = "REF*G2*RBO771~";
    // The searched texts hold values that tell the pay-to provider from the billing provider, such
    // as 587654322 against 587654321 or zip 33112 against 33111. Five references are allowed and
    // unlisted codes do not count: four listed and two unlisted give two REF01 findings and no
    // limit. "REF*G2~" with its terminator fits the sixth reference alone, the one with an empty
    // REF02.
    runCases<vld837PRO>(cleanProfessional(), {
        {"NM102 empty", "NM1*87*2*", "NM1*87**", {{kReq, "NM102", kPayTo, 0, 2, 1}}},
        {"person without first name", "NM1*87*2*", "NM1*87*1*", {{kReq, "NM104", kPayTo, 0, 2, 2}}},
        {"NM106 used", "*RIVERSIDE BILLING OFFICE*****24", "*RIVERSIDE BILLING OFFICE***DR**24",
         {{kNotUsed, "NM106", kPayTo, 0, 2, 2}}},
        // Only presence is tested, whatever NM108.
        {"EIN of any length", "*****24*587654322", "*****24*5876", {}},
        {"EIN empty", "*****24*587654322", "*****24*", {{kReq, "NM109", kPayTo, 0, 2, 2}}},
        {"NM108 FI", "*****24*587654322", "*****FI*587654322", {{kInv, "NM108", kPayTo, 0, 0, 1}}},
        {"no N3", "N3*100 BAY ST~\n", "", {{kReqSegment, "N3", kPayTo, 2, 2, 1}}},
        {"N4 without state", "N4*MIAMI*FL*33112", "N4*MIAMI**33112", {{kReq, "N402", "N4", 0, 2, 1}}},
        {"REF01 other", "REF*G2*RBO771", "REF*06*RBO771", {{kInv, "REF01", "REF*06", 0, 0, 1}}},
        {"five listed", listed, times(5, listed), {}},
        {"six listed, the limit after the REFs", listed, times(5, listed) + "REF*G2~",
         {{kReq, "REF02", "REF*G2~", 0, 2, 1},
          {"Segment Repeat Count Exceeded: Pay-to Provider Secondary ID", "REF", kPayTo, 1, 2, 1}}},
        {"six with two unlisted", listed, times(4, listed) + "REF*ZZ*1~REF*06*2~",
         {{kInv, "REF01", "REF*ZZ", 0, 0, 1}, {kInv, "REF01", "REF*06", 0, 0, 1}}},
    });
}

// Compared with the professional rows, the provider must be an organization, so NM102 of 1 is
// invalid, and each of NM104 to NM107 is reported when used.
TEST(Vld837Billing, InstitutionalRows) {
    const std::string ref = "REF*1C*H12345~", payToRef = "REF*1C*H12346~";
    // REF codes differ by name and guide: LU is accepted but not counted, where the professional
    // guide has it in group 1, and U3 is invalid on the billing provider yet accepted on the
    // pay-to provider. The pay-to limit counts references of any code, so four listed and two
    // unlisted exceed it here, while the same mix stays within the professional limit.
    runCases<vld837INS>(cleanInstitutional(), {
        {"person", "NM1*85*2*", "NM1*85*1*", {{kInv, "NM102", kBilling, 0, 0, 1}}},
        {"name parts", "*SEASIDE GENERAL HOSPITAL*****24", "*SEASIDE GENERAL HOSPITAL*A*B*C*D*24",
         {{kNotUsed, "NM104", kBilling, 0, 2, 2},
          {kNotUsed, "NM105", kBilling, 0, 2, 2},
          {kNotUsed, "NM106", kBilling, 0, 2, 2},
          {kNotUsed, "NM107", kBilling, 0, 2, 2}}},
        {"pay-to name parts", "NM1*87*2*SEASIDE HOSPITAL BILLING*****24", "NM1*87*1*SEASIDE HOSPITAL BILLING*A****24",
         {{kInv, "NM102", kPayTo, 0, 0, 1}, {kNotUsed, "NM104", kPayTo, 0, 2, 2}}},
        {"nine LU counted in no group", ref, times(9, "REF*LU*1~"), {}},
        {"nine of group 1", ref, times(9, ref),
         {{"Segment Repeat Count Exceeded: Billing Provider Secondary Information", "REF", kBilling, 1, 2, 1}}},
        {"nine of group 2", ref, times(9, "REF*06*C1~"),
         {{"Segment Repeat Count Exceeded: Credit/Debit Card Billing Information", "REF", kBilling, 1, 2, 1}}},
        {"U3 on the billing provider", ref, "REF*U3*1~", {{kInv, "REF01", "REF*U3", 0, 0, 1}}},
        {"U3 on the pay-to provider", payToRef, "REF*U3*1~", {}},
        {"three contacts", "PER*IC*BILLING OFFICE*TE*3055550000~", times(3, "PER*IC*BILLING OFFICE*TE*3055550000~"),
         {{"Segment Repeat Count Exceeded: Billing Provider Contact Information", "PER", kBilling, 1, 2, 1}}},
        // Six of any code: one finding before the REFs' own.
        {"six pay-to REFs", payToRef, times(4, payToRef) + "REF*ZZ*1~REF*06*2~",
         {{"Segment Repeat Count Exceeded: Pay-To Provider Secondary Identification", "REF", kPayTo, 1, 2, 1},
          {kInv, "REF01", "REF*ZZ", 0, 0, 1},
          {kInv, "REF01", "REF*06", 0, 0, 1}}},
    });
}

// The billing provider of the clean dental claim is a person, so NM104 is required there and the
// first case only has to cut off the first name.
TEST(Vld837Billing, DentalRows) {
    const std::string ref = "REF*G2*DM4455~", payToRef = "REF*G2*DG4456~";
    // The pay-to limit here leaves the reference codes alone to be judged one by one: six listed
    // references give just the count, and 1J gives just its REF01 finding.
    runCases<vld837DEN>(cleanDental(), {
        {"person without first name", "NM1*85*1*MOLAR*DONNA", "NM1*85*1*MOLAR*", {{kReq, "NM104", kBilling, 0, 2, 2}}},
        {"1E and TJ in group 1, U3 not", ref, "REF*1E*1~REF*TJ*2~REF*U3*3~", {{kInv, "REF01", "REF*U3", 0, 0, 1}}},
        {"nine of group 2", ref, times(9, "REF*06*C1~"),
         {{"Segment Repeat Count Exceeded: Claim Submitter Credit/Debit Card Information", "REF", kBilling, 1, 2, 1}}},
        {"six pay-to REFs listed", payToRef, times(6, payToRef),
         {{"Segment Repeat Count Exceeded: Pay-to Provider Secondary ID", "REF", kPayTo, 1, 2, 1}}},
        {"pay-to 1J not listed", payToRef, "REF*1J*1~", {{kInv, "REF01", "REF*1J", 0, 0, 1}}},
        {"pay-to without zip", "N4*MIAMI*FL*33132", "N4*MIAMI*FL", {{kReq, "N403", "N4", 0, 2, 1}}},
    });
    // The dental guide does not read the billing provider's contacts (its
    // loop has none, so they are added to the parsed name here).
    test::Run r = validateEdited<vld837DEN>(cleanDental(), [](segST& st) {
        // Taken by reference, so the contacts are added to the parsed set itself and not to a
        // copy.
        segNM1& billing = st.HierarchicalLevels.Item(1).IndividualOrgEntities.Item(1);
        // Three contacts with PER01 of XX would break both the count and the code rule of the
        // professional guide, so reading them in the same way would show up as findings.
        for (int i = 0; i < 3; ++i) billing.Contacts.Add(std::make_unique<segPER>()).PER01 = "XX";
    });
    // The whole list is compared, without trimmedTo, so an event of any kind fails the test.
    EXPECT_EQ(r.events, std::vector<Finding>{});
    EXPECT_TRUE(r.answer);
}

}  // namespace
}  // namespace velmora
