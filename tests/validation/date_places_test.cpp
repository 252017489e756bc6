#include <gtest/gtest.h>

#include <string>

#include "validation/date_places.h"
#include "validation/position_tables.h"

namespace velmora {
namespace {

TEST(DatePlaces, TheGuideDecidesTheClaimType) {
    struct { const char* set; const char* guide; const char* key; } cases[] = {
        {"837", "004010X098A1", "837P"}, {"837", "004010X096A1", "837I"}, {"837", "004010X097A1", "837D"},
        {"837", "", "837P"},             {"837", "004010X061A1", ""},     {"837", "004010X09", ""},
        {"835", "004010X091A1", "835"},  {"278", "11", "278"},
    };
    for (const auto& c : cases) EXPECT_EQ(fncGuideSetKey(c.set, c.guide), c.key) << c.set << " " << c.guide;
}

TEST(DatePlaces, AQualifierAnotherLoopListsIsOutOfPlace) {
    struct { const char* set; const char* loop; const char* qualifier; bool elsewhere; } cases[] = {
        {"837P", "2430", "472", true},   // the line's service date in its adjudication loop
        {"837P", "2430", "573", false},  // its own
        {"837P", "2300", "472", true},   // a line's date at the claim
        {"837P", "2300", "573", true},   // the adjudication date at the claim
        {"837P", "2400", "304", false},  // listed by the claim and the line alike
        {"837P", "2430", "999", false},  // listed by no loop: a wrong code, not a wrong place
        {"837P", "2430", "", false},
        {"837P", "2000", "472", false},  // a loop whose dates are not known
        {"837D", "2300", "472", false},  // a dental claim lists the service date too
        {"837I", "2400", "434", true},
        {"276", "2210", "232", true},
        {"277", "2220", "232", true},
        {"835", "2110", "233", true},
        {"835", "2100", "472", true},
        {"835", "2100", "232", false},
        {"820", "2300", "009", true},
        {"820", "2300", "582", false},   // the header lists it too
        {"834", "2320", "348", true},
        {"271", "2110", "102", true},
        {"270", "2110", "307", false},
        {"278", "2000", "472", false},   // a set whose dates are not known
        {"", "2430", "472", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fncDatePlacedElsewhere(c.set, c.loop, c.qualifier), c.elsewhere)
            << c.set << " " << c.loop << " " << c.qualifier;
}

// Every loop listed takes dates where the guide places them, lists each
// qualifier once as a three-character code, and stands with its set's others.
TEST(DatePlaces, EveryLoopTakesItsDates) {
    std::string setsDone = " ";
    std::string_view last;
    for (const DateLoop& d : fncDateLoops()) {
        if (d.set != last) {
            EXPECT_EQ(setsDone.find(" " + std::string(d.set) + " "), std::string::npos) << d.set << " stands apart";
            setsDone += std::string(d.set) + " ";
            last = d.set;
        }
        const std::string tranSet(d.set.substr(0, 3));
        const std::string id = tranSet == "820" || tranSet == "835" ? "DTM" : "DTP";
        EXPECT_GE(findPosNbr(tranSet, d.loopKey, id), 0) << d.set << " " << d.loopKey;
        std::string seen = " ";
        for (size_t p = 0; p < d.qualifiers.size(); p += 4) {
            const std::string q(d.qualifiers.substr(p, 3));
            EXPECT_EQ(q.size(), 3u) << d.set << " " << d.loopKey;
            EXPECT_EQ(seen.find(" " + q + " "), std::string::npos) << d.set << " " << d.loopKey << " " << q;
            seen += q + " ";
        }
    }
}

}  // namespace
}  // namespace velmora
