// The service lines of professional and institutional claims, with their
// drug and form identifications: the line procedures run over every line of
// the clean files and of one-segment changes of them, each change giving
// exactly its findings in the order they are raised. The public samples'
// lines run through the same procedures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "segments/claim/segCLM.h"
#include "segments/claim/segLX_837.h"
#include "segments/envelope/segGS.h"
#include "segments/envelope/segHL.h"
#include "segments/envelope/segST.h"
#include "support/road_rows.h"
#include "validators/837/claim_loop_support.h"
#include "validators/837/claim_support.h"
#include "validators/837/line_checks.h"
#include "validators/837/vld837INS.h"
#include "validators/837/vld837PRO.h"

namespace velmora {
namespace {

using namespace test;
namespace fs = std::filesystem;

// The line procedures, reached as the claim procedures reach them.
template <class Guide>
class LineProbe : public Guide {
public:
    using vld837Claim::fncValidateDrugIdentification;
    using vld837Claim::fncValidateFormID;
    using vld837Claim::fncValidateServiceLineINS;
    using vld837Claim::fncValidateServiceLinePRO;
};

// One line procedure, as the claim procedure of its guide calls it.
using LineCall = std::function<bool(vld837Claim&, segLX_837&, segCLM&)>;

// The cast is unchecked, so v must really be a LineProbe of vld837PRO; the callers keep that by
// naming the same guide for the probe and for this function. The second argument tells the line
// procedure whether the claim has diagnoses, and that decides whether a missing SV107-1 is a
// finding.
bool professionalLine(vld837Claim& v, segLX_837& lx, segCLM& clm) {
    return static_cast<LineProbe<vld837PRO>&>(v).fncValidateServiceLinePRO(lx, clm.HI_Records.Count() > 0);
}
// Needs a LineProbe of vld837INS behind v, for the same reason as professionalLine. The claim goes
// unused because the institutional line procedure takes the line alone; the parameter stays so
// that both functions fit LineCall.
bool institutionalLine(vld837Claim& v, segLX_837& lx, segCLM&) {
    return static_cast<LineProbe<vld837INS>&>(v).fncValidateServiceLineINS(lx);
}

// Every claim below a level, its own before those of the levels below it.
void collectClaims(segHL& hl, std::vector<segCLM*>& out) {
    // Keeps pointers into the parsed set, so the set must stay alive and unchanged while out is in
    // use. Claims are appended, which lets the recursion and the loop over top levels share one
    // list.
    for (segCLM& clm : hl.Claims) out.push_back(&clm);
    for (segHL& child : hl.HierarchicalLevels) collectClaims(child, out);
}

// What one run over a transaction set leaves behind. It holds copied texts and numbers, so it can
// be read after the parsed segments are gone.
struct LineRun {
    // In the order the events were raised; the cases compare it as a sequence, so two right
    // findings in the wrong order fail.
    std::vector<Finding> events;
    // Starts true and is cleared by the first line procedure that answers false. A set without
    // lines therefore leaves it true.
    bool answer = true;
    // Counts the lines visited. Without it, a run that found no lines at all would look the same
    // as a run without findings.
    long lines = 0;
};

// Runs the line procedure over every line of every claim of set, recording
// each event with the segment that holds it.
template <class Probe>
void runSetLines(segST& set, const LineCall& call, LineRun& run) {
    // A flat list of the set's segments, needed because an event carries the error but not its
    // segment. The handler below searches this list to find the owner.
    std::vector<Segment*> segments;
    collectSegments(set, segments);
    Probe probe;
    // One probe serves the whole set, and it gets the set before the first line procedure runs on
    // it.
    probe.TransactionSet(set);
    // The handler captures locals by reference and is called while the line procedures run inside
    // this function. It looks the segment up at once, so an error must already be in its segment's
    // HIPAAErrors when onERROR fires; otherwise the event is recorded on "?".
    probe.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
        // Doubles as the mark for "not found yet" that ends both loops, and as the text reported
        // when no segment holds the error.
        std::string on = "?";
        for (Segment* s : segments) {
            // The error collection counts from 1. Pointers are compared, not texts, so two
            // findings with the same wording on different segments are still told apart.
            for (long i = 1; i <= s->HIPAAErrors.Count() && on == "?"; ++i)
                if (s->HIPAAErrors.pointerAt(i) == e) on = s->ownText();
            if (on != "?") break;
        }
        // This order gives the meaning of the rows in the tables: text, source, segment, then
        // level, type and severity. In {kReq, "SV102", "SV1", 0, 2, 1} the level is 0, the type 2
        // and the severity 1.
        run.events.push_back({e->ErrDescription, e->ErrSource, on, e->ErrLevel, e->ErrType, e->ErrSeverity});
    };
    // Claims are gathered across the top levels first and the line procedures run afterwards,
    // which fixes the order of the events: claim by claim, and line by line within a claim.
    std::vector<segCLM*> claims;
    for (segHL& hl : set.HierarchicalLevels) collectClaims(hl, claims);
    for (segCLM* clm : claims)
        for (segLX_837& lx : clm->ServiceLineNbrs) {
            // Counted before the call, so a line with findings counts like one without.
            ++run.lines;
            if (!call(probe, lx, *clm)) run.answer = false;
        }
}

// Parses text, runs the line procedures over its transaction set and hands back the findings. The
// parse result is not kept, so the whole run has to happen inside the one statement that makes it.
template <class Probe>
LineRun runLines(const std::string& text, const LineCall& call) {
    LineRun run;
    runSetLines<Probe>(parseUnvalidated(text).st(), call, run);
    return run;
}

// Read from disk on the first call and shared by the cases after that. It is handed out as const
// because each case must start from the same text; mutated builds the changed one.
const std::string& cleanProfessionalLines() {
    static const std::string text = readBytes(fixture("service_lines_837p.x12"));
    return text;
}
// Read once like the professional text. The institutional cases depend on its exact segment texts,
// such as kSV2 followed directly by the PWK segment.
const std::string& cleanInstitutionalLines() {
    static const std::string text = readBytes(fixture("service_lines_837i.x12"));
    return text;
}

// Each change of the clean text gives exactly its findings, in order, and
// the lines answer true only without any.
template <class Probe>
void runLineCases(const std::string& clean, const LineCall& call, const std::vector<Case>& cases) {
    // A case replaces k.from by k.to in the base text, so k.from has to be spelled exactly as it
    // stands there, with the "~\n" between segments where it spans several.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // recounted comes after the change, since a change may add or drop whole segments; "eleven
        // K3", for example, puts eleven segments where one was.
        const LineRun r = runLines<Probe>(recounted(mutated(clean, k.from, k.to)), call);
        // The expected rows name just the start of a segment, such as "SV1" or "LX*1", while an
        // event holds its full text. trimmedTo is given the expected rows to bridge that before
        // the comparison.
        EXPECT_EQ(trimmedTo(r.events, k.expected), k.expected);
        // The answer must be false for a finding of whatever severity. Even the date warning with
        // severity 3 in "seen after the service" makes the line answer false.
        EXPECT_EQ(r.answer, k.expected.empty());
    }
}
// Ties the probe, the base text and the call of one guide together. The three must agree, because
// professionalLine casts the probe without a check.
void professionalCases(const std::vector<Case>& cases) {
    runLineCases<LineProbe<vld837PRO>>(cleanProfessionalLines(), professionalLine, cases);
}
// The institutional counterpart, with its own probe, text and call. Mixing one of them with the
// professional set would break the cast in institutionalLine.
void institutionalCases(const std::vector<Case>& cases) {
    runLineCases<LineProbe<vld837INS>>(cleanInstitutionalLines(), institutionalLine, cases);
}

const char* const kLine1 = "LX*1";
const char* const kLine2 = "LX*2";
const char* const kLine3 = "LX*3";
const char* const kLine4 = "LX*4";
const char* const kLine5 = "LX*5";
// Used where one of several elements must be given. The source then joins their names with
// slashes, as in "CR510/CR511".
const char* const kAtLeastOne = "Required Field Missing: At least one is required";
// Raised with severity 3, and on the compared DTP segment, not on the service date.
const char* const kAfterService = "Date Occurs After Service Date";
// Both guides use this text, but the professional rows expect type 0 and the institutional rows
// type 2.
const char* const kBadDate = "Invalid Date";
// Expected with type 3 and severity 0, on SV101-2, SV202-2 and the institutional HCP10. The
// professional HCP10 takes a code of another length without a finding.
const char* const kCodeLength = "Code length not valid for CPT and/or HCPCS code.";

// --- the clean files ---------------------------------------------------------------

void expectCleanLines(const LineRun& r, long lines) {
    // Checked first because the other two expectations would also hold for a run that visited no
    // line.
    EXPECT_EQ(r.lines, lines);
    EXPECT_TRUE(r.answer);
    // Adds a failure per finding and prints its text, source and segment, which tells more than a
    // failed comparison of counts.
    for (const Finding& f : r.events) ADD_FAILURE() << f.text << " " << f.source << " on " << f.on;
}

// Runs the unchanged texts through the same path as the cases. If this fails, the tables below
// fail too, because a finding of the base text would show up beside the expected ones.
TEST(ServiceLines, CleanFilesGiveNoFinding) {
    expectCleanLines(runLines<LineProbe<vld837PRO>>(cleanProfessionalLines(), professionalLine), 5);
    expectCleanLines(runLines<LineProbe<vld837INS>>(cleanInstitutionalLines(), institutionalLine), 2);
}

// Checks the same two files through errorRows instead of the line procedures. Both ways giving
// nothing is what lets a case blame its change for a finding.
TEST(ServiceLines, CleanFilesParseWithoutFinding) {
    for (const char* name : {"service_lines_837p.x12", "service_lines_837i.x12"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorRows(fixture(name)), std::vector<std::string>{});
    }
}

// --- professional lines: the line, service and equipment ------------------------------

const std::string kSV1 = "SV1*HC:99213*40*UN*1*11**1";

// The pointer, qualifier and indicator rules differ in strictness. A wrong SV105 such as 10 is a
// finding but an empty one is not, and an HC code must have its full length while IV:123 passes.
// In "SV5*ZZ*MO***1500*2" SV501-2 and SV503 are reported as missing, but the empty SV504 is not.
TEST(ProfessionalLines, ServiceFindings) {
    professionalCases({
        {"LX01 empty", "LX*1~", "LX*~", {{kReq, "LX01", "LX*~", 0, 2, 0}}},
        {"no SV1", kSV1 + "~\n", "", {{kReqSegment, "SV1", kLine1, 2, 2, 0}}},
        {"SV101-1 off the list", kSV1, "SV1*XX:99213*40*UN*1*11**1", {{kInv, "SV101-1", "SV1", 0, 0, 1}}},
        {"SV101-1 empty", kSV1, "SV1*:99213*40*UN*1*11**1", {{kReq, "SV101-1", "SV1", 0, 2, 1}}},
        {"SV101-2 empty", kSV1, "SV1*HC*40*UN*1*11**1", {{kReq, "SV101-2", "SV1", 0, 2, 1}}},
        {"HCPCS code of four characters", kSV1, "SV1*HC:9921*40*UN*1*11**1",
         {{kCodeLength, "SV101-2", "SV1", 0, 3, 0}}},
        {"other qualifiers take any length", kSV1, "SV1*IV:123*40*UN*1*11**1", {}},
        {"SV102 empty", kSV1, "SV1*HC:99213**UN*1*11**1", {{kReq, "SV102", "SV1", 0, 2, 1}}},
        {"SV103 off the list", kSV1, "SV1*HC:99213*40*DA*1*11**1", {{kInv, "SV103", "SV1", 0, 0, 1}}},
        {"SV103 empty", kSV1, "SV1*HC:99213*40**1*11**1", {{kReq, "SV103", "SV1", 0, 2, 1}}},
        {"SV104 empty", kSV1, "SV1*HC:99213*40*UN**11**1", {{kReq, "SV104", "SV1", 0, 2, 1}}},
        {"SV105 off the list", kSV1, "SV1*HC:99213*40*UN*1*10**1", {{kInv, "SV105", "SV1", 0, 0, 2}}},
        {"SV105 empty", kSV1, "SV1*HC:99213*40*UN*1***1", {}},
        {"no diagnosis pointer beside diagnoses", kSV1, "SV1*HC:99213*40*UN*1*11", {{kReq, "SV107-1", "SV1", 0, 2, 1}}},
        {"several pointers", kSV1, "SV1*HC:99213*40*UN*1*11**1:2:3", {}},
        {"indicators given", kSV1, "SV1*HC:99213*40*UN*1*11**1**Y**Y*Y***0", {}},
        {"indicators off their lists", kSV1, "SV1*HC:99213*40*UN*1*11**1**N**N*N***1",
         {{kInv, "SV109", "SV1", 0, 0, 2},
          {kInv, "SV111", "SV1", 0, 0, 2},
          {kInv, "SV112", "SV1", 0, 0, 2},
          {kInv, "SV115", "SV1", 0, 0, 2}}},
        {"SV5 rows", "SV5*HC:E1390*DA*31*200*1500*4", "SV5*ZZ*MO***1500*2",
         {{kInv, "SV501-1", "SV5", 0, 0, 1},
          {kReq, "SV501-2", "SV5", 0, 2, 1},
          {kInv, "SV502", "SV5", 0, 0, 1},
          {kReq, "SV503", "SV5", 0, 2, 1},
          {kInv, "SV506", "SV5", 0, 0, 2}}},
        {"SV5 qualifier empty", "SV5*HC:E1390", "SV5*:E1390", {{kReq, "SV501-1", "SV5", 0, 2, 1}}},
    });
}

// The counterpart of "no diagnosis pointer beside diagnoses". The same SV1 without SV107 gives a
// finding there and none here, because the claim has lost its HI segment.
TEST(ProfessionalLines, NoDiagnosisPointerWithoutDiagnoses) {
    // The terminator and line break go with the HI segment, so no empty segment is left in its
    // place.
    std::string text = mutated(cleanProfessionalLines(), "HI*BK:0340*BF:V7389~\n", "");
    // Both changes are made before the one recount, which then sees the final segments.
    text = recounted(mutated(text, kSV1, "SV1*HC:99213*40*UN*1*11"));
    const LineRun r = runLines<LineProbe<vld837PRO>>(text, professionalLine);
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(r.answer);
    // A line without SV1 has no SV1 rows, the pointer's included.
    const LineRun none = runLines<LineProbe<vld837PRO>>(recounted(mutated(cleanProfessionalLines(), kSV1 + "~\n", "")),
                                                        professionalLine);
    // Compares the events untrimmed, so the segment has to be the full text "LX*1~". The claim
    // still has its diagnoses here, and yet the missing SV1 is the sole finding.
    EXPECT_EQ(none.events, (std::vector<Finding>{{kReqSegment, "SV1", "LX*1~", 2, 2, 0}}));
}

// --- professional lines: paperwork and certifications ---------------------------------

TEST(ProfessionalLines, PaperworkAndCertifications) {
    const std::string pwk = "PWK*CT*AD";
    // LB and 140 form a pair: LB without a weight asks for CR102, and a weight without a unit asks
    // for CR101. With both empty there is no finding, and the wrong unit KG is reported without
    // also asking for the weight.
    const std::string cr1 = "CR1*LB*140*I*A*DH*12";
    const std::string cr2 = "CR2********M****Y";
    // CR301 to CR303 are required, so "CR3*X" gives three findings: a wrong CR301 and two missing
    // elements.
    const std::string cr3 = "CR3*I*MO*12";
    professionalCases({
        {"two PWK", pwk, pwk + "~\n" + pwk,
         {{kRepeatExceeded, "PWK", kLine4, 1, 2, 1}}},
        {"two PWK, both checked", pwk, "PWK*OZ*AD~\nPWK*CT*ab",
         {{kRepeatExceeded, "PWK", kLine4, 1, 2, 1}, {kInv, "PWK01", "PWK*OZ", 0, 0, 1}, {kInv, "PWK02", "PWK*CT*ab", 0, 0, 1}}},
        {"PWK empty", pwk, "PWK", {{kReq, "PWK01", "PWK", 0, 2, 1}, {kReq, "PWK02", "PWK", 0, 2, 1}}},
        {"PWK transmission elements", pwk, "PWK*CT*AD***AC*CTL1*X",
         {{kNotUsed, "PWK05", "PWK", 0, 2, 2}, {kNotUsed, "PWK06", "PWK", 0, 2, 2}, {kNotUsed, "PWK07", "PWK", 0, 2, 2}}},
        {"CR101 empty beside a weight", cr1, "CR1**140*I*A*DH*12", {{kReq, "CR101", "CR1", 0, 2, 1}}},
        {"CR101 off the list", cr1, "CR1*KG**I*A*DH*12", {{kInv, "CR101", "CR1", 0, 0, 1}}},
        {"CR102 empty beside LB", cr1, "CR1*LB**I*A*DH*12", {{kReq, "CR102", "CR1", 0, 2, 1}}},
        {"no weight at all", cr1, "CR1***I*A*DH*12", {}},
        {"CR103 to CR106 missing", cr1, "CR1*LB*140", {{kReq, "CR103", "CR1", 0, 2, 1}, {kReq, "CR104", "CR1", 0, 2, 1},
                                                        {kReq, "CR105", "CR1", 0, 2, 1}, {kReq, "CR106", "CR1", 0, 2, 1}}},
        {"CR103 to CR105 off their lists", cr1, "CR1*LB*140*Q*F*MI*12",
         {{kInv, "CR103", "CR1", 0, 0, 1}, {kInv, "CR104", "CR1", 0, 0, 1}, {kInv, "CR105", "CR1", 0, 0, 1}}},
        {"CR107 and CR108 given", cr1, "CR1*LB*140*I*A*DH*12*A*B",
         {{kNotUsed, "CR107", "CR1", 0, 2, 2}, {kNotUsed, "CR108", "CR1", 0, 2, 2}}},
        {"round trip without its purpose", cr1, "CR1*LB*140*X*A*DH*12", {{kReq, "CR109", "CR1", 0, 2, 1}}},
        {"round trip with its purpose", cr1, "CR1*LB*140*X*A*DH*12***DIALYSIS", {}},
        {"purpose of a one-way trip", cr1, "CR1*LB*140*I*A*DH*12***DIALYSIS", {{kNotUsed, "CR109", "CR1", 0, 2, 2}}},
        {"six CR2", cr2, cr2 + "~\n" + cr2 + "~\n" + cr2 + "~\n" + cr2 + "~\n" + cr2 + "~\nCR2*1*******M****Y",
         {{kRepeatExceeded, "CR2", kLine3, 1, 2, 1}, {kNotUsed, "CR201", "CR2*1", 0, 2, 2}}},
        {"CR2 unused elements", cr2, "CR2*1*2*A*B*C*D*E*M*F***Y",
         {{kNotUsed, "CR201", "CR2", 0, 2, 2}, {kNotUsed, "CR202", "CR2", 0, 2, 2}, {kNotUsed, "CR203", "CR2", 0, 2, 2},
          {kNotUsed, "CR204", "CR2", 0, 2, 2}, {kNotUsed, "CR205", "CR2", 0, 2, 2}, {kNotUsed, "CR206", "CR2", 0, 2, 2},
          {kNotUsed, "CR207", "CR2", 0, 2, 2}, {kNotUsed, "CR209", "CR2", 0, 2, 2}}},
        {"CR208 empty", cr2, "CR2*************Y", {{kReq, "CR208", "CR2", 0, 2, 1}}},
        {"CR208 off the list", cr2, "CR2********B****Y", {{kInv, "CR208", "CR2", 0, 0, 1}}},
        {"CR212 off the list", cr2, "CR2********M****X", {{kInv, "CR212", "CR2", 0, 0, 1}}},
        {"CR3 rows", cr3, "CR3*X", {{kInv, "CR301", "CR3", 0, 0, 1}, {kReq, "CR302", "CR3", 0, 2, 1},
                                    {kReq, "CR303", "CR3", 0, 2, 1}}},
        {"CR302 off the list", cr3, "CR3*I*DA*12", {{kInv, "CR302", "CR3", 0, 0, 1}}},
    });
}

// The X-ray indicator is needed for a service before 2000 or a line whose
// service date does not tell.
TEST(ProfessionalLines, XrayIndicatorByTheLinesServiceDate) {
    // The chiropractic line, with its other dates dropped where its service date moves.
    const std::string cr2 = "CR2********M****Y";
    // Spans the CR2 and the three dates after it, so one replacement changes the indicator and the
    // service date together. It ends without a terminator, and so must each text put in its place.
    const std::string dated = cr2 + "~\nDTP*472*D8*20070310~\nDTP*455*D8*20070215~\nDTP*453*D8*20070201";
    // Here the CR2 ends at CR208, which leaves CR212 empty. Unlike cr2, it brings its own
    // terminator so that a DTP can follow directly.
    const std::string undated = "CR2********M~\n";
    // The border lies between 19991231, which needs the indicator, and 20000101, which does not. A
    // range is judged by its start: 19991220-20000110 counts as before 2000. A missing date, or
    // one in format D6, leaves the indicator required, and the CR212 finding comes before the one
    // about the date.
    professionalCases({
        {"CR212 empty, served in 2007", cr2, "CR2********M", {}},
        {"CR212 empty, served in 1999", dated, undated + "DTP*472*D8*19991231", {{kReq, "CR212", "CR2", 0, 2, 1}}},
        {"CR212 given, served in 1999", dated, cr2 + "~\nDTP*472*D8*19991231", {}},
        {"CR212 empty, served on 1 January 2000", dated, undated + "DTP*472*D8*20000101", {}},
        {"CR212 empty, no service date", dated, undated + "DTP*455*D8*20070215",
         {{kReq, "CR212", "CR2", 0, 2, 1}, {"Required Segment Missing: Service Date", "DTP", kLine3, 2, 2, 1}}},
        {"CR212 empty, a service date of another format", dated, undated + "DTP*472*D6*070310",
         {{kReq, "CR212", "CR2", 0, 2, 1}, {kInv, "DTP02", "DTP*472", 0, 0, 1}}},
        {"CR212 empty, a range from 1999", dated, undated + "DTP*472*RD8*19991220-20000110",
         {{kReq, "CR212", "CR2", 0, 2, 1}}},
    });
}

TEST(ProfessionalLines, OxygenTherapy) {
    // The element positions matter in these strings: 56 is CR510, the empty one after it CR511, E
    // is CR512 and 1 is CR513.
    const std::string cr5 = "CR5*I*12********56**E*1";
    // A gas value of 56 or 59.9 calls for a condition in CR513 to CR515, while 55 and 60 do not; a
    // saturation calls for one at 89 but not at 88. 1E999 still counts as above 88, and HIGH does
    // not qualify. Without a test result just that is reported, not the missing condition. The
    // three conditions have their own codes: 1 is accepted in CR513 and 2 in CR514, but 2 in CR513
    // is off its list.
    professionalCases({
        {"no test result", cr5, "CR5*I*12**********E*1", {{kAtLeastOne, "CR510/CR511", "CR5", 0, 2, 1}}},
        {"no test result and no condition", cr5, "CR5*I*12**********E", {{kAtLeastOne, "CR510/CR511", "CR5", 0, 2, 1}}},
        {"a qualifying gas without a condition", cr5, "CR5*I*12********56**E",
         {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"59.9 qualifies", cr5, "CR5*I*12********59.9**E", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"55 and 60 do not qualify", cr5, "CR5*I*12********55*88*E", {}},
        {"60 does not qualify", cr5, "CR5*I*12********60**E", {}},
        {"a saturation above 88", cr5, "CR5*I*12*********89*E", {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"a saturation above 88 with a condition", cr5, "CR5*I*12*********89*E**2", {}},
        {"a saturation beyond any number", cr5, "CR5*I*12*********1E999*E",
         {{kAtLeastOne, "CR513/CR514/CR515", "CR5", 0, 2, 1}}},
        {"a result of letters", cr5, "CR5*I*12********HIGH**E", {}},
        {"CR5 rows", cr5, "CR5*X**A*B*C*D*E*F*G*56*90**2*1*4*X*Y*Z",
         {{kInv, "CR501", "CR5", 0, 0, 1},
          {kReq, "CR502", "CR5", 0, 2, 1},
          {kNotUsed, "CR503", "CR5", 0, 2, 2},
          {kNotUsed, "CR504", "CR5", 0, 2, 2},
          {kNotUsed, "CR505", "CR5", 0, 2, 2},
          {kNotUsed, "CR506", "CR5", 0, 2, 2},
          {kNotUsed, "CR507", "CR5", 0, 2, 2},
          {kNotUsed, "CR508", "CR5", 0, 2, 2},
          {kNotUsed, "CR509", "CR5", 0, 2, 2},
          {kReq, "CR512", "CR5", 0, 2, 1},
          {kInv, "CR513", "CR5", 0, 0, 1},
          {kInv, "CR514", "CR5", 0, 0, 1},
          {kInv, "CR515", "CR5", 0, 0, 1},
          {kNotUsed, "CR516", "CR5", 0, 2, 2},
          {kNotUsed, "CR517", "CR5", 0, 2, 2},
          {kNotUsed, "CR518", "CR5", 0, 2, 2}}},
        {"CR512 off the list", cr5, "CR5*I*12********56**X*1", {{kInv, "CR512", "CR5", 0, 0, 1}}},
    });
}

TEST(ProfessionalLines, ConditionIndicators) {
    const std::string ambulance = "CRC*07*Y*01";
    // With CRC03 empty but CRC04 given, CRC03 is an invalid value; with no codes at all it is a
    // missing one. The category 08 gets findings for CRC01 and CRC02. Three ambulance segments
    // pass and a fourth does not. Unlike the PWK rows, the element findings come first here and
    // the repeat finding after them.
    professionalCases({
        {"ambulance codes after an empty element", ambulance, "CRC*07*Y**10", {{kInv, "CRC03", "CRC*07", 0, 0, 1}}},
        {"ambulance without codes", ambulance, "CRC*07*Y", {{kReq, "CRC03", "CRC*07", 0, 2, 1}}},
        {"ambulance codes, the third off the list", ambulance, "CRC*07*Y*01*02*99*60",
         {{kInv, "CRC05", "CRC*07", 0, 0, 1}}},
        {"hospice with a second code", "CRC*70*Y*65", "CRC*70*Y*65*01", {{kNotUsed, "CRC04", "CRC*70", 0, 0, 2}}},
        {"hospice code off the list", "CRC*70*Y*65", "CRC*70*Y*66", {{kInv, "CRC03", "CRC*70", 0, 0, 1}}},
        {"hospice without a code", "CRC*70*Y*65", "CRC*70*N", {{kReq, "CRC03", "CRC*70", 0, 2, 1}}},
        {"DMERC code off the list", "CRC*09*Y*ZV", "CRC*11*Y*ZV*01", {{kInv, "CRC04", "CRC*11", 0, 0, 1}}},
        {"CRC02 off the list", ambulance, "CRC*07*X*01", {{kInv, "CRC02", "CRC*07", 0, 0, 1}}},
        {"CRC02 empty", ambulance, "CRC*07**01", {{kReq, "CRC02", "CRC*07", 0, 2, 1}}},
        {"a category of no kind", ambulance, "CRC*08*Q*01",
         {{kInv, "CRC01", "CRC*08", 0, 0, 1}, {kInv, "CRC02", "CRC*08", 0, 0, 1}}},
        {"an empty category", ambulance, "CRC**Y*01", {{kReq, "CRC01", "CRC**", 0, 2, 1}}},
        {"four ambulance certifications", ambulance,
         ambulance + "~\n" + ambulance + "~\n" + ambulance + "~\nCRC*07*Y*99",
         {{kInv, "CRC03", "CRC*07*Y*99", 0, 0, 1},
          {"Segment Repeat Count Exceeded: Ambulance Certification", "CRC", kLine2, 1, 2, 1}}},
        {"three ambulance certifications", ambulance, ambulance + "~\n" + ambulance + "~\n" + ambulance, {}},
        {"two hospice indicators", "CRC*70*Y*65", "CRC*70*Y*65~\nCRC*70*Y*65",
         {{"Segment Repeat Count Exceeded: Hospice Employee Indicator", "CRC", kLine1, 1, 2, 1}}},
        {"three DMERC indicators", "CRC*09*Y*ZV", "CRC*09*Y*ZV~\nCRC*11*Y*ZV~\nCRC*11*N*38",
         {{"Segment Repeat Count Exceeded: DMERC Condition Indicator", "CRC", kLine4, 1, 2, 1}}},
    });
}

// --- professional lines: dates ------------------------------------------------------------

TEST(ProfessionalLines, Dates) {
    const std::string seen = "DTP*304*D8*20070301";
    // Takes in the start of the next segment to single out one line: the same service date stands
    // on another line before a DTP*431. The replacements must put "DTP*304" back at their end.
    const std::string service1 = "DTP*472*D8*20070310~\nDTP*304";
    const std::string test = "DTP*738*D8*20070305";
    // A date on the service day passes and 20070311 against 20070310 does not. Against a service
    // range the start counts: 20070305 lies inside 20070301-20070331 and still comes after the
    // service. An invalid date such as 20070399 is compared too, so it gets both findings, the bad
    // date first. Some kinds, such as 431, are not compared. A reversed service range gives no
    // finding, but an end of seven digits does.
    professionalCases({
        {"two service dates", service1, "DTP*472*D8*20070310~\nDTP*472*D8*20070309~\nDTP*304",
         {{"Segment Repeat Count Exceeded: Date - Service Date", "DTP", kLine1, 1, 2, 1}}},
        {"seen after the service", seen, "DTP*304*D8*20070311", {{kAfterService, "DTP03", "DTP*304", 0, 2, 3}}},
        {"seen on the service date", seen, "DTP*304*D8*20070310", {}},
        {"a date of another kind after the service", "DTP*431*D8*20070309", "DTP*431*D8*20070311", {}},
        {"an invalid date after the service", seen, "DTP*304*D8*20070399",
         {{kBadDate, "DTP03", "DTP*304", 0, 0, 1}, {kAfterService, "DTP03", "DTP*304", 0, 2, 3}}},
        {"therapy inside the service range", "DTP*463*D8*20070301", "DTP*463*D8*20070305",
         {{kAfterService, "DTP03", "DTP*463", 0, 2, 3}}},
        {"a range of another kind", "DTP*607*D8*20070301", "DTP*607*RD8*20070301-20070302",
         {{kInv, "DTP02", "DTP*607", 0, 0, 1}}},
        {"a service range whose end is seven digits", "DTP*472*RD8*20070301-20070331",
         "DTP*472*RD8*20070301-2007033", {{"Invalid Date Range", "DTP03", "DTP*472", 0, 0, 1}}},
        {"a service range ending before it starts", "DTP*472*RD8*20070301-20070331", "DTP*472*RD8*20070331-20070301",
         {}},
        {"an empty service range", "DTP*472*RD8*20070301-20070331", "DTP*472*RD8", {{kReq, "DTP03", "DTP*472", 0, 2, 1}}},
        {"two oxygen tests", "DTP*480*D8*20070225", "DTP*480*D8*20070225~\nDTP*119*D8*20070226",
         {{"Segment Repeat Count Exceeded: Date - Oxygen Saturation/Arterial Blood Gas Test", "DTP", kLine4, 1, 2, 1}}},
        {"ten tests", test, times(9, test + "~\n") + test, {}},
        {"eleven tests", test, times(10, test + "~\n") + "DTP*739*D8*20070305",
         {{"Segment Repeat Count Exceeded: Date - Test", "DTP", kLine5, 1, 2, 1}}},
        {"an unknown qualifier", seen, "DTP*999*XX*ABC", {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"an empty qualifier", seen, "DTP**D8*20070301", {{kReq, "DTP01", "DTP**", 0, 2, 1}}},
        {"an empty date", seen, "DTP*304*D8", {{kReq, "DTP03", "DTP*304", 0, 2, 1}}},
        {"an empty format", seen, "DTP*304**20070301", {{kReq, "DTP02", "DTP*304", 0, 2, 1}}},
        {"another format", seen, "DTP*304*D6*070301", {{kInv, "DTP02", "DTP*304", 0, 0, 1}}},
        {"blanks in a date", seen, "DTP*304*D8*2007 0301", {}},
        {"29 February 2000", seen, "DTP*304*D8*20000229", {}},
        {"29 February 1900", seen, "DTP*304*D8*19000229", {{kBadDate, "DTP03", "DTP*304", 0, 0, 1}}},
        // Letters sort after the digits of the service date.
        {"a date of letters", seen, "DTP*304*D8*MARCH",
         {{kBadDate, "DTP03", "DTP*304", 0, 0, 1}, {kAfterService, "DTP03", "DTP*304", 0, 2, 3}}},
        {"a date beyond 32 bits", "DTP*431*D8*20070309", "DTP*431*D8*200703090000",
         {{kBadDate, "DTP03", "DTP*431", 0, 0, 1}}},
        {"a service date beyond any number", "DTP*472*D8*20070310~\nDTP*431", "DTP*472*D8*1E999~\nDTP*431",
         {{kBadDate, "DTP03", "DTP*472", 0, 0, 1}}},
        {"no service date", "DTP*472*D8*20070310~\nDTP*431", "DTP*431",
         {{"Required Segment Missing: Service Date", "DTP", kLine2, 2, 2, 1}}},
        {"three acute manifestations of five allowed", "DTP*453*D8*20070201",
         "DTP*453*D8*20070201~\nDTP*453*D8*20070202~\nDTP*453*D8*20070203", {}},
    });
}

// Without a service date there is nothing a date can come after: the line
// gets its missing service date and no warning on its other dates.
TEST(ProfessionalLines, NoServiceDateNoDateAfterIt) {
    // A missing segment is reported on the line, an empty date on the DTP itself. In text order an
    // empty service date would sort before 20070301, so a plain comparison would raise the warning
    // in the second case; the expected rows show that it must not.
    professionalCases({
        {"seen, no service date", "DTP*472*D8*20070310~\nDTP*304", "DTP*304",
         {{"Required Segment Missing: Service Date", "DTP", kLine1, 2, 2, 1}}},
        {"seen, an empty service date", "DTP*472*D8*20070310~\nDTP*304", "DTP*472*D8~\nDTP*304",
         {{kReq, "DTP03", "DTP*472", 0, 2, 1}}},
    });
}

// --- professional lines: the other rows ---------------------------------------------------

TEST(ProfessionalLines, MeasurementsReferencesAmounts) {
    const std::string mea = "MEA*TR*R1*12.5";
    const std::string tp = "REF*TP*2";
    const std::string auth = "REF*9F*A1";
    // Repeats are counted per kind, and a kind may have several qualifiers: one OZ and one VP
    // already make two product numbers. The repeats need not be neighbours, as the two sales taxes
    // with an F4 amount between them show. Four APG references pass and the fifth is reported on
    // the line.
    professionalCases({
        {"twenty measurements", mea, times(19, mea + "~\n") + mea, {}},
        {"twenty-one measurements", mea, times(20, mea + "~\n") + mea, {{kRepeatExceeded, "MEA", kLine5, 1, 2, 1}}},
        {"MEA rows", mea, "MEA*XX", {{kInv, "MEA01", "MEA", 0, 0, 1}, {kReq, "MEA02", "MEA", 0, 2, 1},
                                      {kReq, "MEA03", "MEA", 0, 2, 1}}},
        {"MEA02 off the list", mea, "MEA*OG*ZZ*1", {{kInv, "MEA02", "MEA", 0, 0, 1}}},
        {"MEA01 empty", mea, "MEA**R1*1", {{kReq, "MEA01", "MEA", 0, 2, 1}}},
        {"CN101 off the list", "CN1*05", "CN1*07", {{kInv, "CN101", "CN1", 0, 0, 1}}},
        {"CN101 empty", "CN1*05", "CN1**100", {{kReq, "CN101", "CN1", 0, 2, 1}}},
        {"flow rate X", tp, "REF*TP*X", {}},
        {"flow rate 999", tp, "REF*TP*999", {}},
        {"flow rate 1", tp, "REF*TP*1", {}},
        {"flow rate 0", tp, "REF*TP*0", {{kInv, "REF02", "REF*TP", 0, 0, 1}}},
        {"flow rate 1000", tp, "REF*TP*1000", {{kInv, "REF02", "REF*TP", 0, 0, 1}}},
        {"flow rate 999.5", tp, "REF*TP*999.5", {{kInv, "REF02", "REF*TP", 0, 0, 1}}},
        {"flow rate a half", tp, "REF*TP*0.5", {{kInv, "REF02", "REF*TP", 0, 0, 1}}},
        {"flow rate of letters", tp, "REF*TP*LOW", {{kInv, "REF02", "REF*TP", 0, 0, 1}}},
        {"flow rate beyond any number", tp, "REF*TP*9E999", {{kInv, "REF02", "REF*TP", 0, 0, 1}}},
        {"flow rate empty", tp, "REF*TP", {{kReq, "REF02", "REF*TP", 0, 2, 1}}},
        {"REF01 of no kind", tp, "REF*ZZ**X", {{kInv, "REF01", "REF*ZZ", 0, 0, 1}, {kReq, "REF02", "REF*ZZ", 0, 2, 1},
                                                {kNotUsed, "REF03", "REF*ZZ", 0, 2, 2}}},
        {"REF01 empty", tp, "REF**2", {{kReq, "REF01", "REF**", 0, 2, 1}}},
        {"three authorizations", "REF*6R*LINE0001", "REF*6R*LINE0001~\n" + auth + "~\nREF*G1*A2~\n" + auth,
         {{"Segment Repeat Count Exceeded: Prior Authorization or Referral Number", "REF", kLine1, 1, 2, 1}}},
        {"four APG", "REF*6R*LINE0001", times(3, "REF*1S*APG~\n") + "REF*1S*APG", {}},
        {"five APG", "REF*6R*LINE0001", times(4, "REF*1S*APG~\n") + "REF*1S*APG",
         {{"Segment Repeat Count Exceeded: Ambulatory Patient Group (APG)", "REF", kLine1, 1, 2, 1}}},
        {"two UPN of both codes", tp, "REF*OZ*1~\nREF*VP*2",
         {{"Segment Repeat Count Exceeded: Universal Product Number (UPN)", "REF", kLine4, 1, 2, 1}}},
        {"AMT rows", "AMT*T*2.1", "AMT*XX", {{kInv, "AMT01", "AMT*XX", 0, 0, 1}, {kReq, "AMT02", "AMT*XX", 0, 2, 1}}},
        {"AMT01 empty", "AMT*T*2.1", "AMT**2.1", {{kReq, "AMT01", "AMT**", 0, 2, 1}}},
        {"two sales taxes", "AMT*T*2.1", "AMT*T*2.1~\nAMT*F4*1~\nAMT*T*1",
         {{"Segment Repeat Count Exceeded: Sales Tax Amount", "AMT", kLine5, 1, 2, 1}}},
        {"two approved amounts", "AMT*AAE*35", "AMT*AAE*35~\nAMT*AAE*35",
         {{"Segment Repeat Count Exceeded: Approved Amount", "AMT", kLine1, 1, 2, 1}}},
    });
}

TEST(ProfessionalLines, NotesServicesPricing) {
    const std::string k3 = "K3*STATE DATA 01";
    const std::string nte = "NTE*ADD*FOLLOW UP IN TWO WEEKS";
    // HSD has no required element here: an empty segment gives no finding, and the given values
    // are checked against their lists.
    const std::string hsd = "HSD*VS*1*WK*1*35*4";
    // HC and 99213 are HCP09 and HCP10, UN and 1 are HCP11 and HCP12. Cutting the string off after
    // an element leaves the ones after it empty.
    const std::string hcp = "HCP*03*35*5*PPO1234*****HC*99213*UN*1";
    // HCP09 with HCP10 and HCP11 with HCP12 are pairs: either half asks for the other. A first
    // half that is off its list, such as the qualifier XX or the unit MJ, is reported as wrong
    // without also asking for its partner. With neither pair given, HCP01 and HCP02 are enough.
    professionalCases({
        {"ten K3", k3, times(9, k3 + "~\n") + k3, {}},
        {"eleven K3", k3, times(10, k3 + "~\n") + "K3", {{kRepeatExceeded, "K3", kLine5, 1, 2, 1},
                                                          {kReq, "K301", "K3~", 0, 2, 1}}},
        {"two notes", nte, nte + "~\nNTE*XXX",
         {{kRepeatExceeded, "NTE", kLine1, 1, 2, 1}, {kInv, "NTE01", "NTE*XXX", 0, 0, 1},
          {kReq, "NTE02", "NTE*XXX", 0, 2, 1}}},
        {"NTE01 empty", nte, "NTE**TEXT", {{kReq, "NTE01", "NTE**", 0, 2, 1}}},
        {"PS1 empty", "PS1*PSP0001*30", "PS1", {{kReq, "PS101", "PS1", 0, 2, 1}, {kReq, "PS102", "PS1", 0, 2, 1}}},
        {"HSD empty", hsd, "HSD", {}},
        {"HSD off its lists", hsd, "HSD*XX*1*YR*1*36*4*Z*G",
         {{kInv, "HSD01", "HSD", 0, 0, 1}, {kInv, "HSD03", "HSD", 0, 0, 1}, {kInv, "HSD05", "HSD", 0, 0, 1},
          {kInv, "HSD07", "HSD", 0, 0, 1}, {kInv, "HSD08", "HSD", 0, 0, 1}}},
        {"HSD pattern and time", hsd, "HSD*VS*1*WK*1*35*4*SA*E", {}},
        {"HCP with only what it needs", hcp, "HCP*00*35", {}},
        {"HCP codes given", hcp, "HCP*03*35*5*PPO1234*****HC*99213*UN*1*T1*2*6", {}},
        {"HCP codes off their lists", hcp, "HCP*03*35*5*PPO1234*****HC*99213*UN*1*T9*6*7",
         {{kInv, "HCP13", "HCP", 0, 0, 1}, {kInv, "HCP14", "HCP", 0, 0, 1}, {kInv, "HCP15", "HCP", 0, 0, 1}}},
        {"HCP01 and HCP02 empty", hcp, "HCP", {{kReq, "HCP01", "HCP", 0, 2, 1}, {kReq, "HCP02", "HCP", 0, 2, 1}}},
        {"HCP01 off the list", hcp, "HCP*15*35", {{kInv, "HCP01", "HCP", 0, 0, 1}}},
        {"a code without its qualifier", hcp, "HCP*03*35*5*PPO1234******123", {{kReq, "HCP09", "HCP", 0, 2, 1}}},
        {"a qualifier off the list", hcp, "HCP*03*35*5*PPO1234*****XX", {{kInv, "HCP09", "HCP", 0, 0, 1}}},
        {"a qualifier without its code", hcp, "HCP*03*35*5*PPO1234*****ZZ", {{kReq, "HCP10", "HCP", 0, 2, 1}}},
        {"any code length", hcp, "HCP*03*35*5*PPO1234*****HC*9921", {}},
        {"a quantity without its unit", hcp, "HCP*03*35*5*PPO1234*****HC*99213**1", {{kReq, "HCP11", "HCP", 0, 2, 1}}},
        {"a unit without its quantity", hcp, "HCP*03*35*5*PPO1234*****HC*99213*DA", {{kReq, "HCP12", "HCP", 0, 2, 1}}},
        {"a unit off the list", hcp, "HCP*03*35*5*PPO1234*****HC*99213*MJ", {{kInv, "HCP11", "HCP", 0, 0, 1}}},
    });
}

// --- professional lines: the loops below the line -------------------------------------------

TEST(ProfessionalLines, DrugIdentification) {
    // LIN01 is left empty, so N4 is LIN02 and the number LIN03.
    const std::string lin = "LIN**N4*00009000101";
    const std::string drug = lin + "~\nCTP***12.5*2*UN~\nREF*XZ*RX778899";
    // The list check tells upper from lower case, so n4 is invalid. CTP05 is judged by its first
    // component: UN:1:2 passes, and an empty first component counts as a missing value.
    // Twenty-five drugs are allowed; the twenty-sixth raises the repeat finding first and is then
    // checked itself.
    professionalCases({
        {"only the drug", drug, lin, {}},
        {"LIN02 in lower case", lin, "LIN**n4*00009000101", {{kInv, "LIN02", "LIN", 0, 0, 1}}},
        {"LIN02 of another list", lin, "LIN**N1", {{kInv, "LIN02", "LIN", 0, 0, 1}, {kReq, "LIN03", "LIN", 0, 2, 1}}},
        {"LIN02 empty", lin, "LIN***00009000101", {{kReq, "LIN02", "LIN", 0, 2, 1}}},
        {"CTP empty", "CTP***12.5*2*UN", "CTP",
         {{kReq, "CTP03", "CTP", 0, 2, 1}, {kReq, "CTP04", "CTP", 0, 2, 1}, {kReq, "CTP05", "CTP", 0, 2, 1}}},
        {"CTP05 each", "CTP***12.5*2*UN", "CTP***12.5*2*EA", {{kInv, "CTP05", "CTP", 0, 0, 1}}},
        {"CTP05 with more components", "CTP***12.5*2*UN", "CTP***12.5*2*UN:1:2", {}},
        {"CTP05 first component empty", "CTP***12.5*2*UN", "CTP***12.5*2*:1", {{kReq, "CTP05", "CTP", 0, 2, 1}}},
        {"prescription REF03", "REF*XZ*RX778899", "REF*XZ*RX778899*NOTE", {{kNotUsed, "REF03", "REF*XZ", 0, 2, 2}}},
        {"prescription REF01 and REF02", "REF*XZ*RX778899", "REF*9F",
         {{kInv, "REF01", "REF*9F", 0, 0, 1}, {kReq, "REF02", "REF*9F", 0, 2, 1}}},
        {"prescription REF01 empty", "REF*XZ*RX778899", "REF**RX1", {{kReq, "REF01", "REF**", 0, 2, 1}}},
        {"the order LIN, CTP, REF", drug, "LIN**XX*1~\nCTP***1*1*EA~\nREF*XZ*1*X",
         {{kInv, "LIN02", "LIN", 0, 0, 1}, {kInv, "CTP05", "CTP", 0, 0, 1}, {kNotUsed, "REF03", "REF*XZ", 0, 2, 2}}},
        {"twenty-five drugs", drug, times(24, lin + "~\n") + drug, {}},
        {"twenty-six drugs, every one checked", drug, times(25, lin + "~\n") + "LIN**N1*1",
         {{kRepeatExceeded, "LIN", kLine5, 1, 2, 1}, {kInv, "LIN02", "LIN**N1", 0, 0, 1}}},
    });
}

TEST(ProfessionalLines, ProviderNamesAndAdjudications) {
    const std::string rendering = "NM1*82*1*KILDARE*BEN****24*123456789";
    // A whole adjudication: the SVD with its adjustment and date. The copies repeat all three
    // segments, so the repeated loop is as complete as the first.
    const std::string adjudication = "SVD*55123*35*HC:99213**1~\nCAS*CO*45*5~\nDTP*573*D8*20070320";
    // Names the other payer together with its reference. Two such loops are allowed on a line, and
    // a third is reported.
    const std::string payer = "NM1*PR*2*SUNSHINE MUTUAL*****PI*55123~\nREF*G1*A1";
    // The names are counted by role, with different limits. A role can have more than one code:
    // one facility 77 and one facility FA together already exceed the single one allowed. The
    // finding lies on the line, not on the surplus NM1.
    professionalCases({
        {"two rendering providers", rendering, rendering + "~\n" + rendering,
         {{"Segment Repeat Count Exceeded: Rendering Provider Name", "NM1", kLine1, 1, 2, 1}}},
        {"two other payers", rendering, rendering + "~\n" + payer + "~\n" + payer, {}},
        {"three other payers", rendering, rendering + "~\n" + payer + "~\n" + payer + "~\n" + payer,
         {{"Segment Repeat Count Exceeded: Other Payer Prior Authorization or Referral Nbr", "NM1", kLine1, 1, 2, 1}}},
        {"two facilities of two codes", rendering,
         rendering + "~\nNM1*77*2*A~\nN3*1 A ST~\nN4*MIAMI*FL*33111~\nNM1*FA*2*B~\nN3*1 A ST~\nN4*MIAMI*FL*33111",
         {{"Segment Repeat Count Exceeded: Service Facility Location", "NM1", kLine1, 1, 2, 1}}},
        {"twenty-five adjudications", adjudication, times(24, adjudication + "~\n") + adjudication, {}},
        {"twenty-six adjudications", adjudication, times(25, adjudication + "~\n") + adjudication,
         {{kRepeatExceeded, "SVD", kLine1, 1, 2, 1}}},
    });
}

TEST(ProfessionalLines, FormIdentification) {
    const std::string lq = "LQ*UT*01.02";
    // Three answers that each use another response element: FRM02, FRM03 and FRM04. Together with
    // the percent case this covers the four that can satisfy an answer.
    const std::string answers = "FRM*1*Y~\nFRM*2**HOME USE~\nFRM*3***20070225";
    const std::string frm = "FRM*1*Y";
    // One filled response is enough, but FRM02 is checked against its list even when a text stands
    // beside it, so Q with TEXT is still a finding. Y and W pass; y and X do not. The limits are
    // ninety-nine answers to a form and five forms to a line, and the hundredth answer is checked
    // like the others.
    professionalCases({
        {"LQ rows", lq, "LQ*as", {{kInv, "LQ01", "LQ", 0, 0, 1}, {kReq, "LQ02", "LQ", 0, 2, 1}}},
        {"LQ01 empty", lq, "LQ**01.02", {{kReq, "LQ01", "LQ", 0, 2, 1}}},
        {"no answers", lq + "~\n" + answers, lq, {{kReqSegment, "FRM", "LQ", 2, 2, 1}}},
        {"ninety-nine answers", answers, times(98, frm + "~\n") + frm, {}},
        {"a hundred answers, every one checked", answers, times(99, frm + "~\n") + "FRM*1*X",
         {{kRepeatExceeded, "FRM", "LQ", 1, 2, 1}, {kInv, "FRM02", "FRM*1*X", 0, 0, 1}}},
        {"an answer without a response", frm, "FRM*1", {{kAtLeastOne, "FRM02/FRM03/FRM04/FRM05", "FRM", 0, 2, 1}}},
        {"an answer in lower case", frm, "FRM*1*y", {{kInv, "FRM02", "FRM", 0, 0, 1}}},
        {"a response W", frm, "FRM*1*W", {}},
        {"an answer by date only", frm, "FRM*1***20070301", {}},
        {"an answer by percent only", frm, "FRM*1****50", {}},
        {"a coded answer beside a text", frm, "FRM*1*Q*TEXT", {{kInv, "FRM02", "FRM", 0, 0, 1}}},
        {"no question number", frm, "FRM**Y", {{kReq, "FRM01", "FRM", 0, 2, 1}}},
        {"five forms", lq + "~\n" + answers, times(4, lq + "~\n" + frm + "~\n") + lq + "~\n" + answers, {}},
        {"six forms", lq + "~\n" + answers, times(5, lq + "~\n" + frm + "~\n") + lq + "~\n" + answers,
         {{kRepeatExceeded, "LQ", kLine4, 1, 2, 1}}},
    });
}

// --- institutional lines ------------------------------------------------------------------

const std::string kSV2 = "SV2*0300*HC:81000*200*UN*1";

// Most SV2 findings are expected with level 2 and type 2, even for a value off its list, where the
// professional SV1 rows have level 0 and type 0. SV202 may be left out altogether, but one
// component asks for the other. Without an SV2 the rest of the line is still checked, which the
// second case proves with a wrong PWK01.
TEST(InstitutionalLines, ServiceFindings) {
    institutionalCases({
        {"LX01 empty", "LX*1~", "LX*~", {{kReq, "LX01", "LX*~", 0, 2, 0}}},
        {"no SV2, the other rows still run", kSV2 + "~\nPWK*OB*BM***AC*DOC0001", "PWK*XX*BM***AC*DOC0001",
         {{kReqSegment, "SV2", kLine1, 2, 2, 0}, {kInv, "PWK01", "PWK", 0, 0, 1}}},
        {"SV201 empty", kSV2, "SV2**HC:81000*200*UN*1", {{kReq, "SV201", "SV2", 2, 2, 1}}},
        {"SV202 empty in both components", kSV2, "SV2*0300**200*UN*1", {}},
        {"HCPCS code of four characters", kSV2, "SV2*0300*HC:8100*200*UN*1", {{kCodeLength, "SV202-2", "SV2", 0, 3, 0}}},
        {"other qualifiers take any length", kSV2, "SV2*0300*ZZ:8*200*UN*1", {}},
        {"a qualifier off the list without a code", kSV2, "SV2*0300*XX*200*UN*1",
         {{kInv, "SV202-1", "SV2", 2, 2, 1}, {kReq, "SV202-2", "SV2", 2, 2, 1}}},
        {"a code without its qualifier", kSV2, "SV2*0300*:81000*200*UN*1", {{kReq, "SV202-1", "SV2", 2, 2, 1}}},
        {"a qualifier without its code", kSV2, "SV2*0300*HC*200*UN*1", {{kReq, "SV202-2", "SV2", 2, 2, 1}}},
        {"SV203 empty", kSV2, "SV2*0300*HC:81000**UN*1", {{kReq, "SV203", "SV2", 2, 2, 1}}},
        {"SV204 off the list", kSV2, "SV2*0300*HC:81000*200*MJ*1", {{kInv, "SV204", "SV2", 2, 2, 1}}},
        {"SV204 empty", kSV2, "SV2*0300*HC:81000*200**1", {{kReq, "SV204", "SV2", 2, 2, 1}}},
        {"SV205 empty", kSV2, "SV2*0300*HC:81000*200*UN", {{kInv, "SV205", "SV2", 2, 2, 1}}},
    });
}

TEST(InstitutionalLines, PaperworkDatesAmounts) {
    // BM is PWK02, AC is PWK05 and DOC0001 is PWK06. The institutional guide uses the last two,
    // which the professional rows report as not used.
    const std::string pwk = "PWK*OB*BM***AC*DOC0001";
    const std::string service = "DTP*472*D8*20070301";
    // Sending by BM needs PWK05 and PWK06; AA does not. An 866 segment standing after the 472 is
    // not used, though its number 20070230 is below 20070301; standing before it, or alone, it
    // passes. No service date is asked for here, unlike on a professional line. The PWK repeat
    // finding comes before the element findings, the DTP one after them.
    institutionalCases({
        {"six PWK, every one checked", pwk, times(5, pwk + "~\n") + "PWK*XX*AA",
         {{"Segment Repeat Count Exceeded: Line Supplemental Information", "PWK", kLine1, 1, 2, 1},
          {kInv, "PWK01", "PWK*XX", 0, 0, 1}}},
        {"five PWK", pwk, times(4, pwk + "~\n") + pwk, {}},
        {"nursing notes", pwk, "PWK*NN*AA", {}},
        {"the code MN", pwk, "PWK*MN*AA", {}},
        {"PWK01 and PWK02 empty", pwk, "PWK", {{kReq, "PWK01", "PWK", 0, 2, 1}, {kReq, "PWK02", "PWK", 0, 2, 1}}},
        {"PWK02 off the list", pwk, "PWK*OB*NS", {{kInv, "PWK02", "PWK", 0, 0, 1}}},
        {"sent by mail without its control number", pwk, "PWK*OB*BM",
         {{kReq, "PWK05", "PWK", 0, 2, 1}, {kReq, "PWK06", "PWK", 0, 2, 1}}},
        {"a control qualifier off the list", pwk, "PWK*OB*AA***XX", {{kInv, "PWK05", "PWK", 0, 0, 1}}},
        {"PWK07 given", pwk, pwk + "*X", {{kNotUsed, "PWK07", "PWK", 0, 2, 2}}},
        {"an assessment after the service date", service, service + "~\nDTP*866*D8*20070230",
         {{"Segment Not Used", "DTP", "DTP*866", 2, 2, 0}, {kBadDate, "DTP03", "DTP*866", 0, 2, 1}}},
        {"an assessment before the service date", service, "DTP*866*D8*20070228~\n" + service, {}},
        {"an assessment without a service date", service, "DTP*866*D8*20070228", {}},
        {"an assessment range", service, "DTP*866*RD8*20070201-20070228",
         {{kInv, "DTP02", "DTP*866", 0, 0, 1}}},
        {"two service dates, after the DTP findings", service, service + "~\nDTP*472*D8",
         {{kReq, "DTP03", "DTP*472*D8~", 0, 2, 1},
          {"Segment Repeat Count Exceeded: Service Line Date", "DTP", kLine1, 1, 2, 1}}},
        {"two assessments", service, "DTP*866*D8*20070228~\nDTP*866*D8*20070227~\n" + service,
         {{"Segment Repeat Count Exceeded: Assessment Date", "DTP", kLine1, 1, 2, 1}}},
        {"a service range ending before it starts", service, "DTP*472*RD8*20070305-20070301", {}},
        {"a service range with a bad end", service, "DTP*472*RD8*20070301-20070332",
         {{"Invalid Date Range", "DTP03", "DTP*472", 0, 2, 1}}},
        {"a date of letters", service, "DTP*472*D8*ABC", {{kBadDate, "DTP03", "DTP*472", 0, 2, 1}}},
        {"a date beyond 32 bits", service, "DTP*472*D8*99999999999", {{kBadDate, "DTP03", "DTP*472", 0, 2, 1}}},
        {"an empty date", service, "DTP*472*D8", {{kReq, "DTP03", "DTP*472", 0, 2, 1}}},
        {"a qualifier of neither", service, "DTP*999*RD8*X", {{kInv, "DTP01", "DTP*999", 0, 0, 1}}},
        {"an empty format", service, "DTP*472**20070301", {{kReq, "DTP02", "DTP*472", 0, 2, 1}}},
        {"another format", service, "DTP*472*D6*070301", {{kInv, "DTP02", "DTP*472", 0, 0, 1}}},
        {"AMT01 off the list", "AMT*GT*12.5", "AMT*XX", {{kInv, "AMT01", "AMT*XX", 0, 0, 1},
                                                         {kReq, "AMT02", "AMT*XX", 0, 2, 1}}},
        {"two service taxes", "AMT*GT*12.5", "AMT*GT*12.5~\nAMT*GT*1",
         {{"Segment Repeat Count Exceeded: Service Tax Amount", "AMT", kLine1, 1, 2, 1}}},
        {"two facility taxes", "AMT*N8*3", "AMT*N8*3~\nAMT*N8*1",
         {{"Segment Repeat Count Exceeded: Facility Tax Amount", "AMT", kLine1, 1, 2, 1}}},
    });
}

TEST(InstitutionalLines, PricingAndLoops) {
    // HC is the one qualifier seen to pass here, with IV reported as invalid, and its code is
    // checked for length: 8100 is a finding where the professional guide lets 9921 through.
    const std::string hcp = "HCP*03*180*20*PPO9*****HC*81000*UN*1";
    const std::string lin = "LIN**N4*00009000101";
    const std::string adjudication = "SVD*55123*180*HC:81000*0300*1~\nCAS*CO*45*20~\nDTP*573*D8*20070320";
    // HCP, drug and adjudication limits follow the professional ones closely, but the NM1 names
    // have no repeat limit in these rows: four copies of the same NM1*71 give no finding.
    institutionalCases({
        {"HCP with only what it needs", hcp, "HCP*00*180", {}},
        {"a code without its qualifier", hcp, "HCP*03*180*20*PPO9******81000", {{kReq, "HCP09", "HCP", 0, 2, 1}}},
        {"a qualifier other than HC", hcp, "HCP*03*180*20*PPO9*****IV*81000", {{kInv, "HCP09", "HCP", 0, 0, 1}}},
        {"an HCPCS code of four characters", hcp, "HCP*03*180*20*PPO9*****HC*8100*UN*1",
         {{kCodeLength, "HCP10", "HCP", 0, 3, 0}}},
        {"HC without its code", hcp, "HCP*03*180*20*PPO9*****HC", {{kReq, "HCP10", "HCP", 0, 2, 1}}},
        {"a quantity without its unit", hcp, "HCP*03*180*20*PPO9*****HC*81000**1", {{kReq, "HCP11", "HCP", 0, 2, 1}}},
        {"HCP codes off their lists", hcp, hcp + "*T0*0*0",
         {{kInv, "HCP13", "HCP", 0, 0, 1}, {kInv, "HCP14", "HCP", 0, 0, 1}, {kInv, "HCP15", "HCP", 0, 0, 1}}},
        {"twenty-six drugs, every one checked", lin, times(25, lin + "~\n") + "LIN**N1*1",
         {{"Segment Repeat Count Exceeded: Drug Identification", "LIN", kLine2, 1, 2, 1},
          {kInv, "LIN02", "LIN**N1", 0, 0, 1}}},
        {"the order LIN, CTP, REF", lin + "~\nCTP***25*2*UN~\nREF*XZ*RX55", "LIN**X~\nCTP***25*2~\nREF*XZ*RX55*X",
         {{kInv, "LIN02", "LIN", 0, 0, 1},
          {kReq, "LIN03", "LIN", 0, 2, 1},
          {kReq, "CTP05", "CTP", 0, 2, 1},
          {kNotUsed, "REF03", "REF*XZ", 0, 2, 2}}},
        {"twenty-six adjudications", adjudication, times(25, adjudication + "~\n") + adjudication,
         {{"Segment Repeat Count Exceeded: Service Line Adjudication Information", "SVD", kLine1, 1, 2, 1}}},
        {"any number of names", "NM1*71*1*WELBY*MARCUS****24*123456789",
         times(3, "NM1*71*1*WELBY*MARCUS****24*123456789~\n") + "NM1*71*1*WELBY*MARCUS****24*123456789", {}},
    });
}

// --- the shared readings ----------------------------------------------------------------------

TEST(LineReadings, LeadingValuesAndDates) {
    // The value is read from the start of the text for as long as it forms a number, so a text
    // without one gives 0. Blanks are skipped even between digits: " 1 2.5X" is read as 12.5.
    EXPECT_EQ(fncLeadingValue(""), 0);
    EXPECT_EQ(fncLeadingValue("ABC"), 0);
    EXPECT_EQ(fncLeadingValue(" 1 2.5X"), 12.5);
    EXPECT_EQ(fncLeadingValue("-3"), -3);
    EXPECT_EQ(fncLeadingValue("2E3"), 2000);
    // Compared exactly, so the reading must give the same double as the literal 0.2.
    EXPECT_EQ(fncLeadingValue("2e-1"), 0.2);
    // An E without digits after it is no exponent and ends the number.
    EXPECT_EQ(fncLeadingValue("7E"), 7);
    // The hyphen ends the number too, which is how a range yields its start.
    EXPECT_EQ(fncLeadingValue("20070301-20070331"), 20070301);
    // A number too large becomes infinity with its sign, and one too small becomes 0. Comparisons
    // with a limit thus still work: 1E999 is above 88.
    EXPECT_EQ(fncLeadingValue("1E999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(fncLeadingValue("-1E999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(fncLeadingValue("1E-999"), 0);
    // The same two ends reached by sheer length instead of an exponent: 400 nines are beyond the
    // largest double, and a 1 after 400 zeros is below the smallest.
    EXPECT_EQ(fncLeadingValue(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(fncLeadingValue("0." + std::string(400, '0') + "1"), 0);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(fncLeadingWhole("2.5"), 2);
    EXPECT_EQ(fncLeadingWhole("3.5"), 4);
    EXPECT_EQ(fncLeadingWhole("2147483647"), 2147483647);
    // One past the largest 32-bit value gives no number at all, where a wrapped or clipped one
    // could be taken for a date.
    EXPECT_EQ(fncLeadingWhole("2147483648"), std::nullopt);
    EXPECT_EQ(fncLeadingWhole("-2147483649"), std::nullopt);
    EXPECT_TRUE(fncIsLineDate("20070310"));
    // Text after the eight digits does not matter, because just the leading number is read.
    EXPECT_TRUE(fncIsLineDate("20070310X"));
    EXPECT_TRUE(fncIsLineDate("20240229"));
    EXPECT_FALSE(fncIsLineDate("20230229"));
    // 2100 is divisible by 100 but not by 400 and so has no 29 February, while 2024 above has one.
    EXPECT_FALSE(fncIsLineDate("21000229"));
    // Reading stops at the first hyphen, which leaves 2007, and that is not a date.
    EXPECT_FALSE(fncIsLineDate("2007-03-10"));
    // Eight digits are not enough: month and day are both zero here.
    EXPECT_FALSE(fncIsLineDate("10000000"));
    EXPECT_FALSE(fncIsLineDate(""));
    EXPECT_TRUE(fncIsLineDateRange("20070301-20070331"));
    // Neither the separator nor the order of the two dates is checked, which is why a service
    // range that ends before it starts passes in the tables above.
    EXPECT_TRUE(fncIsLineDateRange("20070331X20070301"));
    // A single date is not a range; the second one is required.
    EXPECT_FALSE(fncIsLineDateRange("20070301"));
}

// --- the earliest service date of a claim -------------------------------------------------------

// The clean professional claim with its lines replaced by lines of the given
// date segments.
const colLX_837& claimLines(std::unique_ptr<segISA>& isa, ParseContext& ctx, const std::vector<std::string>& dates) {
    // The result points into the tree that isa comes to own, so the caller must keep isa alive
    // while it uses the lines.
    const std::string& clean = cleanProfessionalLines();
    // Keeps everything before the first line: the envelope, the levels and the claim itself.
    std::string text = clean.substr(0, clean.find("LX*1~"));
    for (size_t i = 0; i < dates.size(); ++i)
        text += "LX*" + std::to_string(i + 1) + "~\nSV1*HC:99213*40*UN*1***1~\n" + dates[i];
    // Picks up again at the first "SE*" in the text, so everything between the first line and the
    // trailer is dropped. With no dates given the claim has no lines at all.
    text += clean.substr(clean.find("SE*"));
    isa = fncReadText(ctx, recounted(text));
    // The collections count from 1. The path leads through the first group, the first set and its
    // first level to that level's first child, where the claim stands.
    segHL& subscriber = isa->FunctionalGroups.Item(1).TransactionSets.Item(1).HierarchicalLevels.Item(1)
                            .HierarchicalLevels.Item(1);
    return subscriber.Claims.Item(1).ServiceLineNbrs;
}

TEST(FirstServiceDate, EarliestStartOfTheLines) {
    // One claim: a name, the date segments of its lines and the date expected from them.
    struct DateCase {
        const char* name;
        // One entry makes one line. An entry may hold several segments, each with its own
        // terminator, because claimLines appends it as it stands.
        std::vector<std::string> lines;
        // The date as the number yyyymmdd, or 0 when no line gives one.
        int32_t expected;
    };
    // The first 472 of each line counts, by its start, and the smallest of these wins. Of
    // 20050310, 20050301-20050305 and 20050308 that is 20050301. A later 472 on the same line is
    // passed over even if it is earlier. ABC and an empty date must not count as 0, which would
    // otherwise be the smallest. Formats other than D8 and RD8 are skipped.
    const std::vector<DateCase> cases = {
        {"three lines",
         {"DTP*472*D8*20050310~\n", "DTP*472*RD8*20050301-20050305~\n", "DTP*472*D8*20050308~\n"},
         20050301},
        {"no lines", {}, 0},
        {"no service dates", {"DTP*304*D8*20050301~\n"}, 0},
        {"other formats", {"DTP*472*RD6*050301-050305~\n", "DTP*472**20050301~\n"}, 0},
        {"the first of a line only", {"DTP*472*D8*20050310~\nDTP*472*D8*20050101~\n"}, 20050310},
        {"an empty first line does not hide the next", {"DTP*472*D8~\n", "DTP*472*D8*20050405~\n"}, 20050405},
        {"a zero after a date changes nothing", {"DTP*472*D8*20050405~\n", "DTP*472*D8*ABC~\n"}, 20050405},
        {"a date beyond 32 bits is passed over", {"DTP*472*D8*999999999999~\n", "DTP*472*D8*20050405~\n"}, 20050405},
        {"a date beyond any number is passed over", {"DTP*472*D8*9E999~\n", "DTP*472*D8*20050405~\n"}, 20050405},
        {"31 December 1999", {"DTP*472*D8*19991231~\n"}, 19991231},
    };
    for (const DateCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Declared before isa and so destroyed after it, which keeps the context alive for as long
        // as the segments read with it.
        ParseContext ctx;
        // Has to be set before claimLines, which reads the text with this context.
        ctx.settings.ValidateTranSet = 0;
        std::unique_ptr<segISA> isa;
        const colLX_837& lines = claimLines(isa, ctx, k.lines);
        // Stops the test if the built text did not give one line per entry; the expected date
        // would mean nothing then.
        ASSERT_EQ(lines.Count(), static_cast<long>(k.lines.size()));
        // Called without a validator object, on the lines alone.
        EXPECT_EQ(vld837Claim::fncFirstServiceDate(lines), k.expected);
    }
}

// --- the public samples ---------------------------------------------------------------------------

// The rows the line procedures raise over every 4010 professional and
// institutional claim of a file: the segment's text and the finding.
std::vector<std::string> sampleLineRows(const fs::path& path, long& lines) {
    // Rows are gathered over the sets of the file in the order they are visited.
    std::vector<std::string> rows;
    forEachClaimSet(path.string(), [&](segST& st, const Guide837& guide) {
        // Dental sets and transaction sets other than 837 have no line procedure here, so they add
        // neither rows nor lines.
        if (st.ST01 != "837" || guide.kind == Guide837Kind::Dental) return;
        LineRun run;
        // The guide picks the probe and the call together, which keeps the cast inside the call
        // valid.
        if (guide.kind == Guide837Kind::Professional) runSetLines<LineProbe<vld837PRO>>(st, professionalLine, run);
        else runSetLines<LineProbe<vld837INS>>(st, institutionalLine, run);
        // Adds to the caller's counter without resetting it, so the caller has to start from 0.
        lines += run.lines;
        for (const Finding& f : run.events) rows.push_back(findingRow(f, "~\n"));
    });
    return rows;
}

// Pins the findings for files that were not written for these tests, together with the number of
// lines visited. An empty list of rows beside 54 lines says something; beside 0 lines it just
// records that the file gives the line procedures nothing to run on.
TEST(ServiceLines, PublicSamplesLinesRunThrough) {
    const fs::path root = samplesRoot();
    // The samples are not part of the project, so their absence skips the test instead of failing
    // it.
    if (!fs::is_directory(root)) GTEST_SKIP() << "no public samples beside the project (" << root << ")";
    struct Expected {
        const char* path;
        // Compared as well as the rows, so a file whose claims are no longer reached fails even
        // though it gives no findings.
        long lines;
        std::vector<std::string> rows;
    };
    // In blank1.txt the qualifier is two blanks, which is not the same as empty: it is reported as
    // an invalid value, and it also makes the code in SV202-2 required. In x12_valid.txt the code
    // 478331 has six characters, one more than the 99213 of the base file, and gives the length
    // finding.
    const std::vector<Expected> samples = {
        {"pyx12/simple_837p.txt", 5, {}},
        {"pyx12/simple_837i.txt", 6, {}},
        {"pyx12/bad_elements.txt", 1, {}},
        {"pyx12/per_repeat.txt", 1, {}},
        {"pyx12/bad_2010AA_bug.txt", 1, {}},
        // A qualifier of blanks is no qualifier of the list.
        {"pyx12/blank1.txt", 1,
         {"SV2*0100*  :*0*UN*5*0*0 | SV202-1: Invalid Value", "SV2*0100*  :*0*UN*5*0*0 | SV202-2: Required Field Missing",
          "SVD*5222312313*0*  :*0100*5 | SVD03-1: Invalid Value"}},
        {"pyx12/ele.txt", 1, {}},
        {"pyx12/explicit_missing.txt", 0, {}},
        {"pyx12/fail_no_IEA.txt", 0, {}},
        {"pyx12/gs_id.txt", 1, {}},
        {"pyx12/loop_counting.txt", 54, {}},
        {"pyx12/loop_counting2.txt", 54, {}},
        {"pyx12/mult_isa.txt", 0, {}},
        {"pyx12/mult_trn.txt", 0, {}},
        {"pyx12/ordinal.txt", 1, {}},
        {"pyx12/simple1.txt", 0, {}},
        {"pyx12/trailer_errors.txt", 2, {}},
        {"pyx12/trailing_terms.txt", 1, {}},
        // An HCPCS code of six characters.
        {"imsweb-x12-parser/837_5010/x12_valid.txt", 2,
         {"SV1*HC:478331:25*12.25*UN*1*11**1:2:3**Y | SV101-2: Code length not valid for CPT and/or HCPCS code."}},
    };
    for (const Expected& s : samples) {
        SCOPED_TRACE(s.path);
        const fs::path path = root / s.path;
        // A single missing file is passed over without a message, while the others are still
        // checked.
        if (!fs::exists(path)) continue;
        // Declared inside the loop so that each file starts from 0, as sampleLineRows adds to it.
        long lines = 0;
        // Must come before the check of the line count, since this call is what fills lines.
        EXPECT_EQ(sampleLineRows(path, lines), s.rows);
        EXPECT_EQ(lines, s.lines);
    }
}

}  // namespace
}  // namespace velmora
