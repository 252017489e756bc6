// The child tables of the claim and other subscriber loops, as a whole.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "segments/claim/segCLM.h"

using namespace velmora;

namespace {

// Gathers the ids of the rows whose guides string contains the given letter. The set drops order
// and repeats, so a row listed twice goes unnoticed here and is caught by eachRowIsWhole instead.
// The letter must not be '\0', because strchr finds the terminator in every string and would
// select all rows.
template <class Kinds>
std::set<std::string> idsOf(Kinds kinds, char guide) {
    std::set<std::string> out;
    for (const auto& k : kinds)
        if (std::strchr(k.guides, guide)) out.insert(k.id);
    return out;
}

template <class Kinds>
void eachRowIsWhole(Kinds kinds) {
    std::set<std::string> seen;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.id);
        EXPECT_TRUE(seen.insert(k.id).second) << "listed twice";
        // Both pointers are set or both are null; a row with just one of them fails.
        EXPECT_EQ(k.slot == nullptr, k.take == nullptr) << "a child is taken and listed together";
        EXPECT_GT(std::strlen(k.guides), 0u);
        // strspn measures the leading run of I, D and P, so "IDX" would give 2 against a length of
        // 3 and fail.
        EXPECT_EQ(std::strspn(k.guides, "IDP"), std::strlen(k.guides));
    }
}

}  // namespace

TEST(ClaimChildTables, EachGuideTakesItsList) {
    eachRowIsWhole(segCLM::childKinds());
    using S = std::set<std::string>;
    EXPECT_EQ(idsOf(segCLM::childKinds(), 'I'), (S{"DTP", "CL1", "PWK", "CN1", "AMT", "REF", "K3", "NTE", "CR6", "CRC",
                                                   "HI", "QTY", "HCP", "CR7", "NM1", "SBR", "LX"}));
    EXPECT_EQ(idsOf(segCLM::childKinds(), 'D'),
              (S{"DTP", "DN1", "DN2", "PWK", "AMT", "REF", "NTE", "NM1", "SBR", "LX"}));
    // CR1 and CR2 belong to this list alone, as CL1, CR6 and QTY do to 'I' and DN1 and DN2 to 'D'.
    EXPECT_EQ(idsOf(segCLM::childKinds(), 'P'), (S{"DTP", "PWK", "CN1", "AMT", "REF", "K3", "NTE", "CR1", "CR2", "CRC",
                                                   "HI", "HCP", "CR7", "NM1", "SBR", "LX"}));
}

TEST(ClaimChildTables, OtherSubscriberGuides) {
    eachRowIsWhole(segSBR_LOOP::childKinds());
    using S = std::set<std::string>;
    EXPECT_EQ(idsOf(segSBR_LOOP::childKinds(), 'I'), (S{"CAS", "AMT", "DMG", "OI", "MIA", "MOA", "NM1"}));
    EXPECT_EQ(idsOf(segSBR_LOOP::childKinds(), 'D'), (S{"CAS", "AMT", "DMG", "OI", "NM1"}));
    // MOA is shared with 'I', MIA is not, and 'D' has neither.
    EXPECT_EQ(idsOf(segSBR_LOOP::childKinds(), 'P'), (S{"CAS", "AMT", "DMG", "OI", "MOA", "NM1"}));
}
