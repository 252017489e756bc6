#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "validation/code_places.h"
#include "validation/position_tables.h"

namespace velmora {
namespace {

TEST(CodePlaces, TheGuideDecidesTheClaimType) {
    struct { const char* set; const char* guide; const char* key; } cases[] = {
        {"837", "004010X098A1", "837P"}, {"837", "004010X096A1", "837I"}, {"837", "004010X097A1", "837D"},
        {"837", "", "837P"},             {"837", "004010X061A1", ""},     {"837", "004010X09", ""},
        {"835", "004010X091A1", "835"},  {"278", "11", "278"},
    };
    for (const auto& c : cases) EXPECT_EQ(fncGuideSetKey(c.set, c.guide), c.key) << c.set << " " << c.guide;
}

TEST(CodePlaces, ACodeAnotherLoopListsIsOutOfPlace) {
    struct { const char* set; const char* loop; const char* segment; const char* code; bool elsewhere; } cases[] = {
        {"837P", "2430", "DTP", "472", true},   // the line's service date in its adjudication loop
        {"837P", "2430", "DTP", "573", false},  // its own
        {"837P", "2300", "DTP", "472", true},   // a line's date at the claim
        {"837P", "2300", "DTP", "573", true},   // the adjudication date at the claim
        {"837P", "2400", "DTP", "304", false},  // listed by the claim and the line alike
        {"837P", "2430", "DTP", "999", false},  // listed by no loop: a wrong code, not a wrong place
        {"837P", "2430", "DTP", "", false},
        {"837P", "2000B", "DTP", "472", false}, // a loop whose dates are not known
        {"837P", "2330B", "DTP", "472", true},  // a loop ID within a loop key
        {"837P", "2430", "DTM", "472", false},  // another segment's codes
        {"837D", "2300", "DTP", "472", false},  // a dental claim lists the service date too
        {"837I", "2400", "DTP", "434", true},
        {"276", "2210D", "DTP", "232", true},
        {"277", "2220E", "DTP", "232", true},
        {"835", "2110", "DTM", "233", true},
        {"835", "2100", "DTM", "472", true},
        {"835", "2100", "DTM", "232", false},
        {"835", "2100", "DTP", "472", false},
        {"820", "2300B", "DTM", "009", true},
        {"820", "2300B", "DTM", "582", false},  // the header lists it too
        {"834", "2320", "DTP", "348", true},
        {"271", "2110C", "DTP", "102", true},
        {"270", "2110D", "DTP", "307", false},
        {"278", "2000E", "DTP", "472", false},  // a set whose dates are not known
        {"", "2430", "DTP", "472", false},
        {"837I", "2310B", "PRV", "AT", true},   // the attending physician's role in the operating one's name
        {"837I", "2310B", "PRV", "OP", false},
        {"837I", "2310C", "PRV", "PE", false},
        {"837I", "2420A", "PRV", "AT", false},  // a name whose roles are not known
        {"837P", "2310A", "PRV", "PE", true},
        {"837P", "2420A", "PRV", "PE", false},  // a claim's and a line's rendering provider alike
        {"837P", "2310A", "PRV", "BI", false},  // the billing provider's code is listed by no name
        {"837D", "2420C", "PRV", "PE", true},
        {"837P", "2330B", "REF", "1W", true},   // the other patient's ID in the other payer's name
        {"837P", "2330H", "REF", "1A", true},   // listed by the purchased service and facility names only
        {"837P", "2330D", "REF", "G2", false},  // listed by every provider name
        {"837I", "2330C", "REF", "23", true},
        {"837D", "2330B", "REF", "D8", false},
        {"837P", "2300", "REF", "9F", false},   // a claim's references are not told apart
    };
    for (const auto& c : cases)
        EXPECT_EQ(fncCodePlacedElsewhere(c.set, c.loop, c.segment, c.code), c.elsewhere)
            << c.set << " " << c.loop << " " << c.segment << " " << c.code;
}

// Every loop listed takes its segment where the guide places it, lists each
// code once, and stands with its set's others.
TEST(CodePlaces, EveryLoopTakesItsSegment) {
    std::string setsDone = " ";
    std::string_view last;
    for (const CodePlace& d : fncCodePlaces()) {
        if (d.set != last) {
            EXPECT_EQ(setsDone.find(" " + std::string(d.set) + " "), std::string::npos) << d.set << " stands apart";
            setsDone += std::string(d.set) + " ";
            last = d.set;
        }
        const std::string tranSet(d.set.substr(0, 3));
        EXPECT_GE(findPosNbr(tranSet, d.loop.substr(0, 4), d.segmentID), 0) << d.set << " " << d.loop;
        std::string seen = " ";
        for (size_t p = 0; p < d.codes.size();) {
            const size_t e = std::min(d.codes.find(' ', p), d.codes.size());
            const std::string code(d.codes.substr(p, e - p));
            EXPECT_FALSE(code.empty()) << d.set << " " << d.loop;
            EXPECT_EQ(seen.find(" " + code + " "), std::string::npos) << d.set << " " << d.loop << " " << code;
            seen += code + " ";
            p = e + 1;
        }
    }
}

}  // namespace
}  // namespace velmora
