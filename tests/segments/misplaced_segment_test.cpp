// A segment out of place costs one finding where it stands: the segments
// after it stay in their loops and keep the findings they had.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/road_rows.h"

namespace velmora::test {
namespace {

size_t indexOf(const std::vector<std::string>& segs, const std::string& prefix) {
    for (size_t i = 0; i < segs.size(); ++i)
        if (segs[i].rfind(prefix, 0) == 0) return i;
    ADD_FAILURE() << "no segment begins with " << prefix;
    return 0;
}

// The rows of a that b lacks, as a multiset difference.
std::vector<std::string> without(std::vector<std::string> a, const std::vector<std::string>& b) {
    for (const auto& r : b)
        if (auto it = std::find(a.begin(), a.end(), r); it != a.end()) a.erase(it);
    return a;
}

// One fault put into a correct file: a segment moved to stand after another,
// or a segment's beginning written otherwise.
struct Fault {
    const char* what;
    const char* fixture;
    const char* segment;    // the beginning of the segment the fault is about
    const char* moveAfter;  // move it after the segment beginning so (nullptr: no move)
    const char* rewrite;    // or rewrite it, "old|new": the first "old" in it becomes "new"
    // The error rows the faulty file adds ("segment | description"; "@" stands
    // for the faulty segment's text); it loses none but those of a segment rewritten.
    std::vector<std::string> added;
    size_t count = 1;       // the segments moved, from `segment` on (a loop start with its body)
    bool copy = false;      // the segment is repeated after moveAfter rather than moved
    // segments of the fixture written otherwise first, in this order: the
    // one beginning `first` becomes `second` (segments split at '~')
    std::vector<std::pair<const char*, const char*>> base = {};
};

const Fault kFaults[] = {
    {"837I billing provider PRV after its name", "claim_837i.x12", "PRV*BI", "NM1*85", nullptr,
     {"@ | <Error> PRV: Segment Out Of Order"}},
    // the guide has no institutional loop for a referring provider: the name
    // keeps its own PRV, which the validator reads as a referring provider's
    {"837I claim name with a code the guide has no loop for", "providers_837i.x12", "NM1*71*1*WELBY*MARCUS",
     nullptr, "NM1*71|NM1*DN", {"PRV*AT*ZZ*207R00000X | <Error> PRV01: Invalid Value"}},
    {"837D claim name with a code the guide has no loop for", "providers_837d.x12", "NM1*DN*1*WATSON", nullptr,
     "NM1*DN|NM1*71", {"@ | <Error> NM101: Invalid Value"}},
    {"837P payer name NM1*IN in place of NM1*PR", "claim_837p.x12", "NM1*PR*2*KEYSTONE", nullptr, "NM1*PR|NM1*IN",
     {"@ | <Error> NM101: Invalid Value"}},
    {"837P subscriber level with an empty HL03", "claim_837p.x12", "HL*2*1*22*0", nullptr, "*22*|**",
     {"@ | <Error> HL03: Required Field Missing"}},
    {"837P REF behind the contact in the billing provider name", "claim_837p.x12", "REF*1C*A12345", "PER*IC*MARY",
     nullptr, {"@ | <Error> REF: Segment Out Of Order"}},
    {"837P claim note after the other subscriber's names", "service_lines_837p.x12", "NTE*ADD", "NM1*PR*2*SUNSHINE",
     nullptr, {"@ | <Error> NTE: Segment Out Of Order"}},
    {"837P service line amount before its LX", "service_lines_837p.x12", "AMT*AAE", "NM1*PR*2*SUNSHINE", nullptr,
     {"@ | <Error> AMT: Segment Out Of Order"}},
    // no loop open there takes the date, which begins a claim's body right
    // ahead of the claim's CLM: the date is out of order, its claim's start
    // is not missing
    {"837P claim date before its CLM", "claim_837p.x12", "DTP*454", "NM1*PR*2*KEYSTONE", nullptr,
     {"@ | <Error> DTP: Segment Out Of Order"}},
    // the payer opens at its address without its N1 and is checked as the
    // payer: no finding on the absent N1's code
    {"835 payer's N1 mistyped", "remit835.x12", "N1*PR*INSURANCE", nullptr, "N1*PR|QN1*PR",
     {"@ | <Error> QN1*PR*INSURANCE COMPANY*XV*PAYER1~: Unable to identify this Segment ID Code as typed",
      "N3*1 MAIN ST | <Error> N1: Required Segment Missing"}},
    {"835 claim name behind the service line", "remit835.x12", "NM1*82*1*SMITH", "DTM*472*20070301", nullptr,
     {"@ | <Error> NM1: Segment Out Of Order"}},
    // the receiver's PRV lands in the subscriber's name, which holds one already:
    // behind the name's place, it gets the order finding only
    {"270 receiver PRV after the subscriber's dates", "eligibility_270.x12", "PRV*PE*ZZ*203BF0100Y", "DTP*307",
     nullptr, {"@ | <Error> PRV: Segment Out Of Order"}},
    {"834 member reference after the member name", "834_clean.x12", "REF*1L*GROUP123", "NM1*IL*1*DOE*JOHN", nullptr,
     {"@ | <Error> REF: Segment Out Of Order"}},
    // a segment the set places anywhere is out of order, never unidentified
    {"271 subscriber DMG before its name", "eligibility_271.x12", "DMG*D8*19630519", "TRN*2*93175-012547", nullptr,
     {"@ | <Error> DMG: Segment Out Of Order"}},
    {"835 service line adjustment in the next claim", "remit835.x12", "LQ*HE*M1", "NM1*QC*1*ROE", nullptr,
     {"@ | <Error> LQ: Segment Out Of Order"}},
    // a loop start out of place keeps its body: the LS...LE and its name stay with the EB
    {"271 benefit loop before the subscriber name", "eligibility_271.x12", "EB*1*IND*30", "TRN*2*93175-012547",
     nullptr, {"@ | <Error> EB: Segment Out Of Order"}, 14},
    // the responses' notes and trailers come in any order
    {"997 segment note after the response trailer", "ack_997.x12", "AK3*NM1*8**8", "AK5*R*5", nullptr, {}, 2},
    // a loop start ahead of the loop that takes it: the rest of its body,
    // after that loop's start, is carried on in a loop of its own kind
    {"997 response ahead of the group response", "ack_997.x12", "AK2*837*0001", "ST*997", nullptr,
     {"@ | <Error> AK2: Segment Out Of Order"}},
    {"997 response with its first note ahead of the group response", "ack_997.x12", "AK2*837*0001", "ST*997",
     nullptr, {"@ | <Error> AK2: Segment Out Of Order"}, 3},
    {"997 segment note ahead of its response", "ack_997.x12", "AK3*NM1*8**8", "AK1*HC", nullptr,
     {"@ | <Error> AK3: Segment Out Of Order"}},
    {"820 remittance ahead of its entity", "vld820_clean.x12", "RMR*IK*INVOICE1", "PER*IC*JOHN", nullptr,
     {"@ | <Error> RMR: Segment Out Of Order"}},
    // a name that belongs to the level after it, by its code: its body after
    // the level's HL is carried on in a name of that level, which the level
    // counts as its name
    {"837P billing provider name ahead of its level's HL", "other_subscriber_837p.x12", "HL*1**20*1", "NM1*85",
     nullptr, {"NM1*85*2*RIVERSIDE CLINIC*****24*587654321 | <Error> NM1: Segment Out Of Order"}},
    // the loop that carries a claim's body on is the claim to the validators
    // (the payment still balances), and the service lines inside it are
    // chosen by the claim's text; the LX reads its own TS3 first
    {"835 claim ahead of its LX", "remit835.x12", "LX*1", "CLP*CLAIM1", nullptr,
     {"CLP*CLAIM1*1*300*180*20*MC*PAYERCLAIM1*11 | <Error> CLP: Segment Out Of Order"}, 2},
    // a segment between the SE and the GE is passed over with its finding; GE and IEA are still read
    {"835 segment after the SE", "remit835.x12", "REF*1L*GROUP1", "SE*40*0001", nullptr,
     {"@ | <Error> REF*1L*GROUP1~: Unable to identify this Segment ID Code as typed"}, 1, true},
    // a second occurrence where the guide allows one
    {"271 subscriber DMG twice", "eligibility_271.x12", "DMG*D8*19630519", "DMG*D8*19630519", nullptr,
     {"@ | <Error> DMG: Segment Repeat Count Exceeded"}, 1, true},
    // a name code the guide does not list: the loops below take what that place takes
    {"271 subscriber name with a code the guide does not list", "eligibility_271.x12", "NM1*IL*1*SMITH", nullptr,
     "NM1*IL|NM1*XX", {"@ | <Error> NM101: Invalid Value"}},
    {"270 subscriber name with a code the guide does not list", "eligibility_270.x12", "NM1*IL*", nullptr,
     "NM1*IL|NM1*XX", {"@ | <Error> NM101: Invalid Value"}},
    // a name whose code belongs to another loop of the set opens none here and
    // leaves the claim where it stood: the claim segments after it stay in order
    {"837P payer name inside the claim, after its dates", "claim_837p.x12", "NM1*PR*2*KEYSTONE", "DTP*455", nullptr,
     {"@ | <Error> NM1: Segment Out Of Order"}, 1, true},
    {"837D subscriber name among the claim's providers", "claim_837d.x12", "NM1*IL*1*DOE*JOHN", "REF*0B*DN4455",
     nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 1, true},
    // a segment its own loop takes behind the place the loop has reached
    {"276 level DMG after the name that follows it", "claim_status_276.x12", "DMG*D8*19301210", "NM1*QC*1*SMITH",
     nullptr, {"@ | <Error> DMG: Segment Out Of Order"}},
    {"277 level DMG after the name that follows it", "claim_status_277.x12", "DMG*D8*19301210", "NM1*QC*1*SMITH",
     nullptr, {"@ | <Error> DMG: Segment Out Of Order"}},
    // a summary segment amid the detail: the claim after it stays in its
    // loop, in the validation and in the payment balance
    {"835 provider adjustment before the last claim", "remit835.x12", "PLB*PROVIDER1", "CAS*CO*45*70", nullptr,
     {"@ | <Error> PLB: Segment Out Of Order"}},
    // a loop start out of place keeps its own body, not the next name, claim
    // or line that the loops open around it take going forward
    {"837P subscriber's SBR after the subscriber name", "claim_837p.x12", "SBR*P*18", "DMG*D8*19430501", nullptr,
     {"@ | <Error> SBR: Segment Out Of Order"}},
    // a child loop that opened before the segments its loop places ahead of
    // it is the one out of place: its start gets the finding, and the line's
    // own segments after it are read in their places
    {"837P line adjudication behind the next line's LX", "other_subscriber_837p.x12", "SVD*55512*15", "LX*3",
     nullptr, {"@ | <Error> SVD: Segment Out Of Order"}, 2},
    {"837P claim's rendering provider ahead of the first line's SV1", "claim_837p.x12", "NM1*82*1*KILDARE", "LX*1",
     nullptr, {"@ | <Error> NM1: Segment Out Of Order"}},
    {"837P line adjudication ahead of its line's SV1", "other_subscriber_837p.x12", "SVD*55512*15", "LX*2", nullptr,
     {"@ | <Error> SVD: Segment Out Of Order"}, 2},
    // a date goes by its qualifier: one that another loop of the set lists,
    // and the loop it stands in does not, is out of place there, and the
    // loop's own date after it is read as its own; moved, it answers the
    // absence from the loop it left (one fault, one finding), but not an
    // absence of a date of another qualifier (the adjudication loop's)
    {"837P line's service date moved into its adjudication loop", "other_subscriber_837p.x12", "DTP*472*D8*20070310",
     "SVD*55512*25", nullptr, {"@ | <Error> DTP: Segment Out Of Order"}},
    {"276 claim period moved into its service line", "claim_status_276.x12", "DTP*232*RD8*20070301-20070305",
     "SVC*HC:99203", nullptr, {"@ | <Error> DTP: Segment Out Of Order"}},
    {"835 claim date moved into its first service", "remit835.x12", "DTM*233*20070302", "SVC*HC:99213", nullptr,
     {"@ | <Error> DTM: Segment Out Of Order"}},
    // so does a provider's specialty by its role
    {"837I attending physician's specialty in the operating physician's name", "providers_837i.x12",
     "PRV*AT*ZZ*207R00000X", "NM1*72", nullptr, {"@ | <Error> PRV: Segment Out Of Order"}},
    {"837P adjudication date written with the line's qualifier", "other_subscriber_837p.x12", "DTP*573*D8*20070320",
     nullptr, "DTP*573|DTP*472",
     {"SVD*55512*25*HC:99213**1 | <Error> DTP: Required Segment Missing", "@ | <Error> DTP: Segment Out Of Order"}},
    // a name block written between a name of a later letter and that name's
    // body: the block is out of place, and the other name reads its body on
    {"837I attending physician's name after the facility's NM1", "claim_837i.x12", "NM1*71*1*WELBY", "NM1*FA*2",
     nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 2},
    {"837P other subscriber's name after the other payer's NM1", "other_payer_837p.x12", "NM1*IL*1*DOE*JANE",
     "NM1*PR*2*GULF", nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 4},
    // so is a party's block written between the N1 of a party of a later
    // letter and that party's body
    {"835 payer's N1 block after the payee's N1", "remit835.x12", "N1*PR*INSURANCE", "N1*PE*PROVIDER", nullptr,
     {"@ | <Error> N1: Segment Out Of Order"}, 5},
    // a loop written between the start of the next loop of its kind and that
    // loop's body: the loop written between is out of place, and the loop
    // before it reads its body on
    {"837P service line written between the next line's LX and its body", "service_lines_837p.x12", "LX*1", "LX*2",
     nullptr, {"@ | <Error> LX: Segment Out Of Order"}, 13},
    {"837P other subscriber written between the next one's SBR and its body", "other_payer_837p.x12", "SBR*S*01",
     "SBR*T*18", nullptr, {"@ | <Error> SBR: Segment Out Of Order"}, 27},
    // a child loop written right after its loop's start, ahead of that
    // loop's own segments, with loops of its own open inside it, or followed
    // by a segment only its code tells from one of the child's own (kept out
    // of place, the child counts in no sum of its loop)
    {"837P service line with its adjudication ahead of its claim's own segments", "other_subscriber_837p.x12", "LX*1",
     "CLM*26463775", nullptr,
     {"CLM*26463775*100***11::1*Y*A*Y*Y*C | <Error> CLM02: Service lines sum (60) <> total charge amount for the "
      "claim (100)",
      "@ | <Error> LX: Segment Out Of Order"},
     7},
    // a name written ahead of the LS that wraps it in a benefit loop stands
    // there out of place: it opens no name of the level, and the LS wraps
    // the rest of its body (or stands empty, missing its name)
    {"271 provider name swapped with the LS that wraps it", "eligibility_271.x12", "NM1*P3*1*JONES", "III*ZZ*21",
     nullptr, {"@ | <Error> NM1: Segment Out Of Order"}},
    {"271 other payer's name swapped with the LS that wraps it", "eligibility_271.x12", "NM1*PR*2*OTHER PAYER",
     "DTP*771", nullptr, {"@ | <Error> NM1: Segment Out Of Order"}},
    // an LS written ahead of its benefit loop's EB is out of place: the EB
    // carries the rest of the wrap on (its name and its LE)
    {"271 benefit loop swapped with its LS", "eligibility_271.x12", "EB*1*IND*35", "LS*2121", nullptr,
     {"LS*2121 | <Error> LS: Segment Out Of Order"}, 1, false,
     {{"DTP*346", "DTP*346*D8*20060101~EB*1*IND*35~LS*2121~NM1*P3*1*DOC~LE*2121"}}},
    // the same with the name's body between it and the LS: the body stays
    // with the name, and the LS and LE stand empty
    {"271 provider name with its body ahead of the LS that wraps it", "eligibility_271.x12", "NM1*P3*1*JONES",
     "III*ZZ*21", nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 5},
    // with its inquiry loop open inside it, such a name written right
    // after the next level's HL is the one out of place too
    {"270 subscriber's name with its inquiry after the dependent level's HL", "eligibility_270.x12",
     "NM1*IL*1*SMITH*JOHN", "HL*4*3*23", nullptr,
     {"@ | <Error> NM1: Segment Out Of Order"}, 13},
    // a name given a code no guide lists stands for the next name of its
    // place whose loop takes what follows it, the code of its PRV included
    {"837P claim's rendering provider with a code no guide lists", "claim_837p.x12", "NM1*82*1*KILDARE", nullptr,
     "NM1*82|NM1*9K", {"@ | <Error> NM101: Invalid Value"}, 1, false,
     {{"NM1*82*1*KILDARE", "NM1*82*1*KILDARE*BEN****24*123456789~PRV*PE*ZZ*207Q00000X"}}},
    // a name of a level swapped with that level's HL, the name's body after
    // the HL: the name is out of place where it stands, and the level reads
    // its body on in a name of its own (a name of a wrong code right before
    // the next level's own name keeps the validator's "Invalid Value")
    {"270 information receiver's name swapped with its level's HL", "eligibility_270.x12", "HL*2*1*21*1",
     "NM1*1P*2*BONE", nullptr, {"NM1*1P*2*BONE AND JOINT CLINIC*****SV*2000035 | <Error> NM1: Segment Out Of Order"}},
    {"278 dependent's name swapped with its level's HL", "services_review_278.x12", "HL*4*3*23*1", "NM1*QC*1*DOE",
     nullptr, {"NM1*QC*1*DOE*JIMMY | <Error> NM1: Segment Out Of Order"}},
    {"835 service line ahead of the next claim's own segments", "remit835.x12", "SVC*HC:99214", "CLP*CLAIM2", nullptr,
     {"CLP*CLAIM1*1*300*180*20*MC*PAYERCLAIM1*11 | <Error> CLP03/04 and CAS: BALANCING: Charge(300) - Payment(180) - "
      "Adjustment(50) <> 0",
      "@ | <Error> SVC: Segment Out Of Order"},
     3, false,
     {{"NM1*QC*1*ROE", "AMT*AU*150"}, {"CAS*CO*45*50", "NM1*QC*1*ROE*RICHARD****MI*987654321A"}}},
    // a segment of a loop's body moved to stand first in the next loop, ahead
    // of that loop's own one: two readings, and both faults stand (the loop
    // it left lacks it; the next loop holds its own twice); ahead of a
    // segment that loop places before it, it is out of place there, which
    // answers the absence from the loop it left
    {"837P billing provider's N3 after the pay-to provider's NM1", "claim_837p.x12", "N3*234 SEAWAY", "NM1*87*2",
     nullptr,
     {"NM1*85*2*RIVERSIDE CLINIC*****24*587654321 | <Error> N3: Required Segment Missing",
      "N3*100 BAY ST | <Error> N3: Segment Repeat Count Exceeded"}},
    {"837P billing provider's N4 after the pay-to provider's NM1", "claim_837p.x12", "N4*MIAMI*FL*33111", "NM1*87*2",
     nullptr,
     {"@ | <Error> N4: Segment Out Of Order"}},
    // (the claim's sum no longer counts the line's charge; the next line
    // holds two: the first line lacks its own)
    {"837P service line's SV1 after the next line's LX", "service_lines_837p.x12", "SV1*HC:99213", "LX*2", nullptr,
     {"CLM*26463775*565***11::1*Y*A*Y*Y*C | <Error> CLM02: Service lines sum (525) <> total charge amount for the "
      "claim (565)",
      "LX*1 | <Error> SV1: Required Segment Missing",
      "SV1*HC:A0428*250*UN*1*41**1 | <Error> SV1: Segment Repeat Count Exceeded"}},
    // the same for a segment of the loop before that only its code tells
    // from the next loop's own one (a line's date of service, which every
    // line holds once), and for one of the loop around it that it lacks (a
    // subscriber's eligibility date, which its inquiry takes too)
    {"837P line's date of service after the next line's LX", "service_lines_837p.x12", "DTP*472*D8*20070310",
     "LX*2", nullptr,
     {"LX*1 | <Error> DTP: Required Segment Missing: Service Date", "@ | <Error> DTP: Segment Out Of Order"}},
    // a name's segment behind its place, the last before the next level: out
    // of order in the name that holds it, not the body of a name without its
    // start
    {"837P pay-to provider's N3 after its REF, right before the next level's HL", "claim_837p.x12",
     "N3*100 BAY ST", "REF*G2*RBO771", nullptr, {"@ | <Error> N3: Segment Out Of Order"}},
    // a loop begun without its start: its one finding shows where it stands,
    // on an acknowledgment's segment too, whose own findings stay unshown
    {"997 note's AK4 written before its AK3", "responses_997.x12", "AK4*3*66*1*XX", "AK2*837*0101", nullptr,
     {"@ | <Error> AK3: Required Segment Missing"}},
    // a loop start found out of place by looking ahead keeps the body that
    // stands after the segments of the loop around it stood ahead of
    {"276 service line's SVC before its claim's AMT and DTP", "claim_status_276.x12", "SVC*HC:99203", "REF*EA*MR12345",
     nullptr, {"@ | <Error> SVC: Segment Out Of Order"}},
    {"278 provider's REF after the next service level's HL", "services_review_278.x12", "REF*1G*A12345",
     "HL*6*5*SS*0", nullptr, {"@ | <Error> REF: Segment Out Of Order"}},
    {"270 subscriber's eligibility date after its inquiry's EQ", "eligibility_270.x12", "DTP*307*D8*20070301",
     "EQ*30", nullptr, {"@ | <Error> DTP: Segment Out Of Order"}},
    // a child loop moved with its body right after its parent's start: the
    // reference after it is the parent's, by a qualifier only the parent lists
    {"834 coverage after the next member's INS", "834_clean.x12", "HD*021**HLT", "INS*N*19", nullptr,
     {"@ | <Error> HD: Segment Out Of Order"}, 12},
    // a loop moved with its body right after the start of a loop of another
    // kind, ahead of that loop's own segments: its body stays with it
    {"837P other subscriber written after the first line's LX", "other_payer_837p.x12", "SBR*T*18", "LX*1", nullptr,
     {"@ | <Error> SBR: Segment Out Of Order"}, 14},
    // which of two names takes a reference both take is told by its qualifier
    // where a name block stands between the other name and its body
    {"837P other payer's name after the other patient's NM1", "other_payer_837p.x12", "NM1*PR*2*GULF",
     "NM1*QC*1", nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 6},
    // a reference of a qualifier only the next name lists, written right
    // ahead of that name, which the guide holds once: that name's own, not
    // the body of a second one without its NM1
    {"837P other payer's reference ahead of its NM1", "other_payer_837p.x12", "REF*F8*ORIG55", "N4*MIAMI*FL*33102",
     nullptr, {"@ | <Error> REF01: Invalid Value"}},
    // a provider's PRV written again right after a claim's CLM, ahead of the
    // claim's own HI: out of order there, not the body of a name without its
    // NM1, which would leave the HI behind it out of place too
    {"837P rendering provider's PRV again right after the next claim's CLM", "subscribers_837p.x12",
     "PRV*PE*ZZ*207Q00000X", "CLM*CLAIM3", nullptr, {"@ | <Error> PRV: Segment Out Of Order"}, 1, true,
     {{"HI*BK:4010", "HI*BK:4010~PRV*PE*ZZ*207Q00000X"}, {"SE*56*0001", "SE*57*0001"}}},
    // a name block whose code only another level's names list, moved into the
    // next level ahead of that level's own segment: the name is out of place
    {"837P pay-to provider's name after the subscriber level's HL", "claim_837p.x12", "NM1*87*2", "HL*2*1*22",
     nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 4},
    {"278 dependent's name after the provider level's HL", "services_review_278.x12", "NM1*QC*1", "HL*5*4*19",
     nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 4},
    // a level moved with its body past the next level of the same parent,
    // which has nothing yet: that level reads its body on after it
    {"276 subscriber level with its claim after the next subscriber's HL", "claim_status_276.x12", "HL*4*3*22*0",
     "HL*5*3*22*1", nullptr, {"@ | <Error> HL: Segment Out Of Order"}, 11},
    // ... also where the claim and lines it holds would take the next level's
    // SBR as another subscriber's
    {"837P subscriber level with its claim and lines after the next subscriber's HL", "subscribers_837p.x12",
     "HL*2*1*22*0", "HL*3*1*22*0", nullptr, {"@ | <Error> HL: Segment Out Of Order"}, 15},
    // a patient's level moved with its body past the next subscriber's HL,
    // a level of another parent: the subscriber's level reads its body on
    {"837P patient level with its claim after the next subscriber's HL", "patients_837p.x12", "HL*3*2*23*0",
     "HL*4*1*22*1", nullptr, {"@ | <Error> HL: Segment Out Of Order"}, 14},
    // a name moved with its body past the next level's HL: the level holds
    // one name, and its TRN follows the name's body
    {"270 subscriber's name with its inquiries after the next subscriber's HL", "subscribers_270.x12",
     "NM1*IL*1*SMITH", "HL*4*2*22*0", nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 7},
    // a segment written twice over is a repeat, not the body of the inquiry
    // before it, which took nothing
    {"270 inquiry's date written twice", "subscribers_270.x12", "DTP*472*D8*20070310", "DTP*472*D8*20070310",
     nullptr, {"@ | <Error> DTP: Segment Repeat Count Exceeded"}, 1, true},
    // a service moved with its body past the next claim's TRN, ahead of that
    // claim's status, which the service would take a second time
    {"277 service after the next claim's TRN", "claims_277.x12", "SVC*HC:80051*40", "TRN*2*TRACE01", nullptr,
     {"@ | <Error> SVC: Segment Out Of Order"}, 3},
    // a service's status written first in the next claim, ahead of that
    // claim's own: the service, which ended with the claim before, lacks it
    // (and the validator says so on the service), and the claim holds two
    {"277 service's status after the next claim's TRN", "claims_277.x12", "STC*A3:20*20070310", "TRN*2*TRACE01",
     nullptr,
     {"SVC*HC:80051*40*0****1 | <Error> STC: Required Segment Missing",
      "STC*A2:20:QC*20070311**101*0 | <Error> STC: Segment Repeat Count Exceeded"}},
    // a claim moved with its service past the next subscriber's HL, ahead of
    // that level's name, the level's last segment before the next HL
    {"276 claim with its service after the next subscriber's HL", "claim_status_276.x12", "TRN*1*ABCXYZ1",
     "HL*5*3*22*1", nullptr, {"@ | <Error> TRN: Segment Out Of Order"}, 8},
    // a claim moved with its service past the next LX, ahead of that LX's
    // TS3 and its own first claim (a claim out of place is not summed)
    {"835 claim after the next LX", "remit_groups_835.x12", "CLP*CL01", "LX*2", nullptr,
     {"BPR*I*560*C*ACH*CCP*01*999999999*DA*123456789*1512345678**01*999988880*DA*98765*20070320 | <Error> "
      "BPR02/CLP04 and PLB: BALANCING: TransPayment(560) - ClaimPayments(441) + ProviderAdjustments(22) <> 0",
      "@ | <Error> CLP: Segment Out Of Order"},
     8},
    // a claim moved with its lines past the next level's HL, ahead of that
    // level's SBR and name: the claim is out of place (its level, left
    // without a claim, no longer has the subscriber as the patient)
    {"837I claim with its lines after the next subscriber's HL", "subscribers_837i.x12", "CLM*CLAIM2",
     "HL*3*1*22*0", nullptr,
     {"SBR*P*18*GRP200******CI | <Error> SBR02: Field Not Used: Subscriber is the Patient",
      "@ | <Error> CLM: Segment Out Of Order"},
     10},
    // (the names of a request's service level take nothing: the name keeps
    // the body of the provider's name its code names)
    {"278 provider's name after the first service level's HL", "services_review_278.x12", "NM1*SJ*1*JONES",
     "HL*6*5*SS*0", nullptr, {"@ | <Error> NM1: Segment Out Of Order"}, 6},
    // a copy of a subscriber's N4 right after its name's NM1 is a stray of
    // that name: a subscriber whose level says it holds no child (and who is
    // the patient) opens no patient level on its word
    {"837P subscriber's N4 copied right after its NM1", "claim_837p.x12", "N4*MIAMI*FL*33413", "NM1*IL", nullptr,
     {"N3*236 N MAIN ST | <Error> N3: Segment Out Of Order", "@ | <Error> N4: Segment Repeat Count Exceeded"}, 1,
     true},
    {"837I subscriber's N4 copied right after its NM1", "claim_837i.x12", "N4*MIAMI*FL*33139", "NM1*IL*1*DOE*JANE",
     nullptr, {"N3*55 OCEAN DR | <Error> N3: Segment Out Of Order", "@ | <Error> N4: Segment Repeat Count Exceeded"},
     1, true},
    {"837D subscriber's N4 copied right after its NM1", "claim_837d.x12", "N4*MIAMI*FL*33140", "NM1*IL*1*DOE*JOHN",
     nullptr, {"N3*9 PALM AVE | <Error> N3: Segment Out Of Order", "@ | <Error> N4: Segment Repeat Count Exceeded"},
     1, true},
    // a level joins the parent its HL02 names, whatever the parent's HL04 says
    {"271 subscriber level whose HL04 is written with a blank", "eligibility_271.x12", "HL*3*2*22*1", nullptr,
     "*22*1|*22*1 ",
     {"@ | <Error> HL04: Maximum Element Length Exceeded",
      "@ | <Error> HL04: Trailing Spaces Found That Are Not Used To Meet A Minimum Length Requirement",
      "@ | <Error> HL04: Invalid Value"}},
};

TEST(MisplacedSegment, CostsOneFindingAndNoSegmentAfterItChangesLoop) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.what);
        std::vector<std::string> clean = splitSegments(readBytes(fixture(f.fixture)));
        for (const auto& [first, second] : f.base) {
            const auto at = clean.begin() + static_cast<std::ptrdiff_t>(indexOf(clean, first));
            const std::vector<std::string> more = splitSegments(std::string(second) + "~");
            clean.insert(clean.erase(at), more.begin(), more.end());
        }
        std::vector<std::string> faulty = clean;
        const size_t at = indexOf(faulty, f.segment);
        std::string segment = faulty[at];
        if (f.moveAfter) {
            const auto from = faulty.begin() + static_cast<std::ptrdiff_t>(at);
            const std::vector<std::string> block(from, from + static_cast<std::ptrdiff_t>(f.count));
            if (!f.copy) faulty.erase(from, from + static_cast<std::ptrdiff_t>(f.count));
            faulty.insert(faulty.begin() + static_cast<std::ptrdiff_t>(indexOf(faulty, f.moveAfter)) + 1, block.begin(),
                          block.end());
            // a segment added to a set is counted in its SE
            if (f.copy)
                for (auto& g : faulty)
                    if (g.rfind("SE*", 0) == 0 && std::string(f.moveAfter).rfind("SE*", 0) != 0) {
                        const size_t star = g.find('*', 3);
                        g = "SE*" + std::to_string(std::stoi(g.substr(3, star - 3)) + 1) + g.substr(star);
                    }
        } else {
            const std::string edit = f.rewrite;
            const size_t bar = edit.find('|');
            segment.replace(segment.find(edit.substr(0, bar)), bar, edit.substr(bar + 1));
            faulty[at] = segment;
        }
        TempFile cleanFile(joinSegments(clean)), faultyFile(joinSegments(faulty));
        const std::vector<std::string> before = errorRows(cleanFile.path.string());
        const std::vector<std::string> after = errorRows(faultyFile.path.string());

        // nothing the correct file showed is lost, but the rows of a segment rewritten
        const std::string old = clean[at] + " | ";
        for (const auto& r : without(before, after))
            EXPECT_TRUE(!f.moveAfter && r.rfind(old, 0) == 0) << "lost: " << r;
        std::vector<std::string> expected;
        for (const auto& r : f.added) expected.push_back(r[0] == '@' ? segment + r.substr(1) : r);
        EXPECT_EQ(without(after, before), expected);
    }
}

// The findings of a loop that carries on the body of a loop out of place,
// its start's own among them, stand on that start where it stood: a claim
// ahead of its LX keeps its wrong status code and its own balance.
TEST(MisplacedSegment, ACarriedLoopsFindingsStandOnItsStart) {
    std::vector<std::string> clean = splitSegments(readBytes(fixture("remit835.x12")));
    const size_t clp = indexOf(clean, "CLP*CLAIM1");
    clean[clp] = "CLP*CLAIM1*99*300*170*20*MC*PAYERCLAIM1*11";
    std::vector<std::string> faulty = clean;
    const size_t lx = indexOf(faulty, "LX*1");
    // LX and TS3 after the claim's CLP
    std::rotate(faulty.begin() + static_cast<std::ptrdiff_t>(lx), faulty.begin() + static_cast<std::ptrdiff_t>(lx + 2),
                faulty.begin() + static_cast<std::ptrdiff_t>(clp + 1));
    TempFile cleanFile(joinSegments(clean)), faultyFile(joinSegments(faulty));
    const std::vector<std::string> before = errorRows(cleanFile.path.string());
    const std::vector<std::string> after = errorRows(faultyFile.path.string());
    ASSERT_EQ(std::count_if(before.begin(), before.end(),
                            [](const std::string& r) { return r.rfind("CLP*CLAIM1*99", 0) == 0; }),
              2);  // CLP02 and the claim's balance
    EXPECT_EQ(without(before, after), std::vector<std::string>{});
    EXPECT_EQ(without(after, before), std::vector<std::string>{clean[clp] + " | <Error> CLP: Segment Out Of Order"});
}

}  // namespace
}  // namespace velmora::test
