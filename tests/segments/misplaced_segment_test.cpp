// A segment out of place costs one finding where it stands: the segments
// after it stay in their loops and keep the findings they had.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/road_rows.h"

namespace velmora::test {
namespace {

// A fixture's segments, one text each, without the line breaks between them.
std::vector<std::string> segmentsOf(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == '~') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& segs) {
    std::string s;
    for (const auto& g : segs) s += g + "~\n";
    return s;
}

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
     {"HL*2*1*22*0 | <Error> NM1: Required Segment Missing: Payer", "@ | <Error> NM101: Invalid Value"}},
    {"837P subscriber level with an empty HL03", "claim_837p.x12", "HL*2*1*22*0", nullptr, "*22*|**",
     {"@ | <Error> HL03: Required Field Missing"}},
    {"837P REF behind the contact in the billing provider name", "claim_837p.x12", "REF*1C*A12345", "PER*IC*MARY",
     nullptr, {"@ | <Error> REF: Segment Out Of Order"}},
    {"837P claim note after the other subscriber's names", "service_lines_837p.x12", "NTE*ADD", "NM1*PR*2*SUNSHINE",
     nullptr, {"@ | <Error> NTE: Segment Out Of Order"}},
    {"837P service line amount before its LX", "service_lines_837p.x12", "AMT*AAE", "NM1*PR*2*SUNSHINE", nullptr,
     {"@ | <Error> AMT: Segment Out Of Order"}},
    {"837P claim date before its CLM", "claim_837p.x12", "DTP*454", "NM1*PR*2*KEYSTONE", nullptr,
     {"@ | <Error> DTP*454*D8*20070302~: Unable to identify this Segment ID Code as typed"}},
    {"835 claim name behind the service line", "remit835.x12", "NM1*82*1*SMITH", "DTM*472*20070301", nullptr,
     {"@ | <Error> NM1: Segment Out Of Order"}},
    {"270 subscriber PRV after the dates", "eligibility_270.x12", "PRV*PE*ZZ*203BF0100Y", "DTP*307", nullptr,
     {"@ | <Error> PRV: Segment Out Of Order"}},
    {"834 member reference after the member name", "834_clean.x12", "REF*1L*GROUP123", "NM1*IL*1*DOE*JOHN", nullptr,
     {"@ | <Error> REF: Segment Out Of Order"}},
};

TEST(MisplacedSegment, CostsOneFindingAndNoSegmentAfterItChangesLoop) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.what);
        const std::vector<std::string> clean = segmentsOf(readBytes(fixture(f.fixture)));
        std::vector<std::string> faulty = clean;
        const size_t at = indexOf(faulty, f.segment);
        std::string segment = faulty[at];
        if (f.moveAfter) {
            faulty.erase(faulty.begin() + static_cast<std::ptrdiff_t>(at));
            faulty.insert(faulty.begin() + static_cast<std::ptrdiff_t>(indexOf(faulty, f.moveAfter)) + 1, segment);
        } else {
            const std::string edit = f.rewrite;
            const size_t bar = edit.find('|');
            segment.replace(segment.find(edit.substr(0, bar)), bar, edit.substr(bar + 1));
            faulty[at] = segment;
        }
        TempFile cleanFile(joined(clean)), faultyFile(joined(faulty));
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

}  // namespace
}  // namespace velmora::test
