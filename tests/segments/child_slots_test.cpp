// The single-child slot: occurrences in file order, the latest for readers,
// an object of its own for a changeable access to an empty slot (never
// counted or listed), and release of what it holds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "segments/common/segREF.h"

using namespace velmora;

namespace {

// A REF that holds its segment text, as a parsed one does.
std::unique_ptr<segREF> readRef(const std::string& id) {
    auto ref = std::make_unique<segREF>();
    ref->REF02 = id;
    ref->RecordStrings.Add("REF*EI*" + id + "~", "REF");
    return ref;
}

std::vector<std::string> listed(One<segREF>& slot) {
    colRecordStrings data;
    slot.gather(data);
    std::vector<std::string> out;
    for (auto& r : data) out.push_back(r.Record);
    return out;
}

}  // namespace

TEST(SingleChildSlot, OccurrencesLatestAndCounts) {
    struct Case {
        std::vector<std::string> ids;
    };
    const Case cases[] = {{{}}, {{"1"}}, {{"1", "2"}}, {{"1", "2", "3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.size());
        One<segREF> slot;
        for (auto& id : c.ids) slot.add(readRef(id));
        const long n = static_cast<long>(c.ids.size());
        EXPECT_EQ(slot.occurrences(), n);
        EXPECT_EQ(slot.recordCount(), n);
        std::vector<std::string> texts;
        for (long i = 1; i <= n; ++i) {
            EXPECT_EQ(slot.occurrence(i).REF02, c.ids[static_cast<size_t>(i - 1)]);
            texts.push_back("REF*EI*" + c.ids[static_cast<size_t>(i - 1)] + "~");
        }
        EXPECT_EQ(listed(slot), texts);
        if (n == 0) {
            EXPECT_EQ(slot.latest(), nullptr);
            EXPECT_EQ(std::as_const(slot)->REF02, "");
        } else {
            ASSERT_NE(slot.latest(), nullptr);
            EXPECT_EQ(slot.latest()->REF02, c.ids.back());
            EXPECT_EQ(slot->REF02, c.ids.back());
        }
        // positions outside 1..n are refused
        for (long bad : {0L, -1L, n + 1}) EXPECT_THROW(slot.occurrence(bad), std::out_of_range);
        slot.release();
        EXPECT_EQ(slot.occurrences(), 0);
        EXPECT_EQ(slot.latest(), nullptr);
        EXPECT_EQ(slot.recordCount(), 0);
    }
}

TEST(SingleChildSlot, ChangeableAccessToAnEmptySlotIsNeitherCountedNorShared) {
    One<segREF> a, b;
    a->REF02 = "typed";  // a changeable access makes an object of a's own
    EXPECT_EQ(std::as_const(a)->REF02, "typed");
    EXPECT_EQ(std::as_const(b)->REF02, "");  // the empty object stays empty for every other slot
    EXPECT_EQ(a.occurrences(), 0);
    EXPECT_EQ(a.latest(), nullptr);
    EXPECT_EQ(a.recordCount(), 0);
    EXPECT_TRUE(listed(a).empty());
    // an occurrence read later is what the slot gives from then on
    a.add(readRef("9"));
    EXPECT_EQ(a->REF02, "9");
    EXPECT_EQ(a.occurrences(), 1);
    EXPECT_EQ(listed(a), std::vector<std::string>{"REF*EI*9~"});
}

// The presence test answers from what was read and makes nothing: an empty
// slot stays without an object of its own, an occurrence without its text
// is not found, the latest one with its text is.
TEST(SingleChildSlot, FoundMakesNoObject) {
    One<segREF> slot;
    EXPECT_EQ(slot.found(), nullptr);
    EXPECT_EQ(slot.held(), nullptr);  // nor does held
    EXPECT_EQ(slot.held(), nullptr);
    One<segREF> own;
    segREF& made = *own;  // a changeable access: held gives that object from then on
    EXPECT_EQ(own.held(), &made);
    EXPECT_EQ(own.found(), nullptr);
    EXPECT_EQ(slot.occurrences(), 0);
    EXPECT_FALSE(std::as_const(slot)->present());
    slot.add(std::make_unique<segREF>());  // an occurrence that holds no text
    EXPECT_EQ(slot.found(), nullptr);
    segREF& read = slot.add(readRef("7"));
    EXPECT_EQ(slot.found(), &read);
    EXPECT_EQ(slot.held(), &read);
    EXPECT_EQ(slot.occurrences(), 2);
}

// A slot is one word; a move hands over every occurrence and the object of
// its own, and leaves the slot it came from empty and usable.
TEST(SingleChildSlot, OneWordMovedAndUsedAgain) {
    static_assert(sizeof(One<segREF>) == sizeof(void*));
    for (int n : {0, 1, 3}) {
        SCOPED_TRACE(n);
        One<segREF> a;
        if (n == 0) a->REF02 = "own";
        for (int i = 1; i <= n; ++i) a.add(readRef(std::to_string(i)));
        One<segREF> b(std::move(a));
        EXPECT_EQ(b.occurrences(), n);
        EXPECT_EQ(std::as_const(b)->REF02, n == 0 ? "own" : std::to_string(n));
        EXPECT_EQ(a.occurrences(), 0);
        EXPECT_EQ(std::as_const(a)->REF02, "");
        One<segREF> c;
        c.add(readRef("x"));
        c = std::move(b);  // lets go of what c held
        EXPECT_EQ(c.occurrences(), n);
        if (n > 0) EXPECT_EQ(c.occurrence(n).REF02, std::to_string(n));
        a.add(readRef("again"));
        EXPECT_EQ(listed(a), std::vector<std::string>{"REF*EI*again~"});
    }
}
