// An element's value holds its bytes exactly, in place up to 11 and on the
// heap beyond, through every copy, move and assignment (including one from
// its own bytes), and reads as a string would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "core/element_text.h"

using namespace velmora;

namespace {

void expectHolds(const ElementText& t, const std::string& want) {
    EXPECT_EQ(t.size(), want.size());
    EXPECT_EQ(t.empty(), want.empty());
    EXPECT_EQ(std::string(t.view()), want);
    EXPECT_EQ(t.c_str()[want.size()], '\0');  // always ends in a NUL
    EXPECT_TRUE(t == want);
}

}  // namespace

TEST(ElementText, HoldsEveryLengthThroughCopiesMovesAndAssignments) {
    const std::string withNul("A\0B", 3);
    for (const std::string& s : {std::string(), std::string("7"), std::string(10, 'x'), std::string(11, 'y'),
                                  std::string(12, 'z'), std::string(300, 'w'), std::string(300, '\0'), withNul}) {
        SCOPED_TRACE(s.size());
        ElementText t(s);
        expectHolds(t, s);
        ElementText copy(t);
        expectHolds(copy, s);
        ElementText moved(std::move(copy));
        expectHolds(moved, s);
        expectHolds(copy, "");  // a moved-from value is empty and usable
        copy = "again";
        expectHolds(copy, "again");

        // every length over every other: in place over the heap and back
        for (const std::string& before : {std::string("short"), std::string(40, 'h')}) {
            ElementText over(before);
            over = s;
            expectHolds(over, s);
            ElementText other(before);
            other = t;
            expectHolds(other, s);
            ElementText taken(before);
            taken = std::move(other);
            expectHolds(taken, s);
        }

        // assigned from its own bytes, and from itself
        ElementText self(s);
        self = self.view().substr(s.empty() ? 0 : 1);
        expectHolds(self, s.empty() ? s : s.substr(1));
        ElementText& same = self;
        self = same;
        expectHolds(self, s.empty() ? s : s.substr(1));
        self.clear();
        expectHolds(self, "");
    }
    EXPECT_EQ(sizeof(ElementText), 12u);
    EXPECT_EQ(ElementText::kInPlace, 11u);
}

TEST(ElementText, ReadsAsAString) {
    ElementText t("HC:99213");
    EXPECT_EQ(t, "HC:99213");
    EXPECT_NE(t, "HC");
    EXPECT_EQ("HC:99213", t);
    EXPECT_EQ(t, std::string("HC:99213"));
    EXPECT_TRUE(t.view() < "HD");
    EXPECT_EQ(t.substr(0, 2), "HC");
    EXPECT_EQ(t.find(':'), 2u);
    EXPECT_EQ(t.front(), 'H');
    EXPECT_EQ(t.back(), '3');
    EXPECT_EQ("<" + t + ">", "<HC:99213>");
    EXPECT_EQ(t + std::string("~"), "HC:99213~");
    std::string s = t;  // where a caller takes a std::string
    EXPECT_EQ(s, "HC:99213");
    t += std::string(20, '9');
    EXPECT_EQ(t.size(), 28u);
    std::ostringstream out;
    out << ElementText("NM1");
    EXPECT_EQ(out.str(), "NM1");
}
