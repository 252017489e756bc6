#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text_pack.h"

using namespace velmora;

namespace {
std::string repeating(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() < n; ++i) s += "NM1  Billing Provider = CLINIC " + std::to_string(i % 97) + ".  ";
    s.resize(n);
    return s;
}
}  // namespace

// Every kind of text comes back byte for byte: empty, shorter than a match,
// literal and match runs past the one- and two-byte length steps (15,
// 15 + 255), a run that overlaps what it copies, bytes of every value, and
// the largest distance kept.
TEST(TextPack, RoundTrips) {
    std::mt19937 rng(7);
    std::string noise(70000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    std::string far = noise.substr(0, 100) + std::string(65535 - 100, 'q') + noise.substr(0, 100);
    const std::string cases[] = {"", "a", "abc", "abcd", "abcdabcd", std::string(15, 'x'), std::string(19, 'y'),
                                 std::string(300, 'z'), std::string(70000, 'w'), noise.substr(0, 16),
                                 noise.substr(0, 15 + 255 + 3), noise, far, repeating(48 << 10),
                                 noise.substr(0, 500) + repeating(2000) + noise.substr(0, 500)};
    for (const std::string& raw : cases) {
        SCOPED_TRACE(raw.size());
        const std::string packed = packText(raw);
        std::string back;
        ASSERT_TRUE(unpackText(packed, raw.size(), back));
        EXPECT_EQ(back, raw);
    }
    // captions that repeat themselves pack small
    EXPECT_LT(packText(repeating(48 << 10)).size(), (48u << 10) / 4);
}

// Bytes that are no packed text of the size asked give false, never a read
// or write out of bounds.
TEST(TextPack, DamagedInputIsRefused) {
    const std::string raw = repeating(4000);
    const std::string packed = packText(raw);
    std::string out;
    EXPECT_FALSE(unpackText(packed, raw.size() - 1, out));  // more bytes than room
    EXPECT_FALSE(unpackText(packed, raw.size() + 1, out));  // fewer than said
    EXPECT_FALSE(unpackText(packed.substr(0, packed.size() / 2), raw.size(), out));
    EXPECT_FALSE(unpackText(std::string("\x0F\x00\x00", 3), 4, out));   // a distance of 0
    EXPECT_FALSE(unpackText(std::string("\x10" "a\x05\x00", 4), 5, out));  // a distance before the start
    EXPECT_FALSE(unpackText(std::string("\xF0", 1), 20, out));          // a length cut off
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i) {  // random damage: any answer, no fault
        std::string bad = packed;
        bad[rng() % bad.size()] = static_cast<char>(rng());
        if (unpackText(bad, raw.size(), out)) EXPECT_EQ(out.size(), raw.size());
    }
}
