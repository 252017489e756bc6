#pragma once
// Runs an eligibility validator over an interchange held in memory and keeps
// its events, each with the segment that carries it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "segments/envelope/segST.h"
#include "support/fixtures.h"
#include "support/validated_set.h"
#include "validators/validator.h"

namespace velmora::test {

// One finding as a test writes it: text, source, the start of the carrying
// segment's text, level/type/severity.
struct Finding {
    std::string text;
    std::string source;
    std::string on;
    int level, type, severity;
    bool operator==(const Finding&) const = default;
};

inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << "{\"" << f.text << "\", \"" << f.source << "\", \"" << f.on << "\", " << f.level << "/" << f.type << "/"
        << f.severity << "}";
}

// Every segment of a transaction set, the ST first, in file order.
inline void collectSegments(Segment& s, std::vector<Segment*>& out) {
    out.push_back(&s);
    for (const auto& item : s.orderItems())
        if (item.child) collectSegments(*item.child, out);
}

struct Run {
    std::unique_ptr<ParseContext> ctx;
    std::unique_ptr<segISA> isa;
    std::vector<Finding> events;
    bool answer = false;
    segST& set() const { return isa->FunctionalGroups.Item(1).TransactionSets.Item(1); }
};

// Records every event of v as a finding carrying the start of the text of
// the segment of set that holds it ("?" when none does). A finding held by
// two segments is listed with the first.
inline void recordEvents(Validator& v, segST& set, std::vector<Finding>& events) {
    auto segments = std::make_shared<std::vector<Segment*>>();
    collectSegments(set, *segments);
    v.onERROR = [segments, &events](const std::shared_ptr<clsHIPAAError>& e) {
        std::string on = "?";
        for (Segment* s : *segments) {
            bool held = false;
            for (long i = 1; i <= s->HIPAAErrors.Count(); ++i)
                if (s->HIPAAErrors.pointerAt(i) == e) held = true;
            if (held) {
                on = s->ownText();
                break;
            }
        }
        events.push_back({e->ErrDescription, e->ErrSource, on, e->ErrLevel, e->ErrType, e->ErrSeverity});
    };
}

// Parses text, changes its first transaction set with edit, runs validator
// V over it with the file's version text and records every event with the
// segment holding it.
template <class V, class Edit>
Run validateEdited(const std::string& text, Edit edit, const std::string& version = "00401") {
    Run r = parseUnvalidated<Run>(text);
    edit(r.set());
    V v;
    v.X12Version = version;
    v.TransactionSet(r.set());
    recordEvents(v, r.set(), r.events);
    r.answer = v.fncValidate();
    return r;
}

// The same on the set as parsed.
template <class V>
Run validateWith(const std::string& text) {
    return validateEdited<V>(text, [](segST&) {});
}

// The text with the first occurrence of from replaced (a missing one fails the test).
inline std::string mutated(std::string text, const std::string& from, const std::string& to) {
    const size_t p = text.find(from);
    EXPECT_NE(p, std::string::npos) << "fixture lacks: " << from;
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
}

// The text with SE01 of every transaction set set to its number of segments
// (segments end with "~"; line breaks between them are passed over).
inline std::string recounted(const std::string& text) {
    std::string out;
    size_t start = 0, st = 0;
    long count = 0;
    while (start < text.size()) {
        size_t end = text.find('~', start);
        if (end == std::string::npos) end = text.size() - 1;
        std::string seg = text.substr(start, end + 1 - start);
        const size_t id = seg.find_first_not_of("\r\n");
        if (id != std::string::npos && seg.compare(id, 3, "ST*") == 0) count = 0, st = 1;
        if (st) ++count;
        if (id != std::string::npos && seg.compare(id, 3, "SE*") == 0 && st) {
            const size_t star = seg.find('*', id + 3);
            seg = seg.substr(0, id + 3) + std::to_string(count) + (star == std::string::npos ? "~" : seg.substr(star));
            st = 0;
        }
        out += seg;
        start = end + 1;
    }
    return out;
}

// Findings carry the start of their segment's text; trims each event's to
// the length the expected one gives.
inline std::vector<Finding> trimmedTo(const std::vector<Finding>& events, const std::vector<Finding>& expected) {
    std::vector<Finding> out = events;
    for (size_t i = 0; i < out.size() && i < expected.size(); ++i)
        if (out[i].on.compare(0, expected[i].on.size(), expected[i].on) == 0) out[i].on = expected[i].on;
    return out;
}

inline constexpr const char* kReq = "Required Field Missing";
inline constexpr const char* kInv = "Invalid Value";
inline constexpr const char* kNotUsed = "Field Not Used";
inline constexpr const char* kRepeatExceeded = "Segment Repeat Count Exceeded";

// One change of a clean file and the findings it gives, in order.
struct Case {
    const char* name;
    std::string from;
    std::string to;
    std::vector<Finding> expected;
};

// Runs the cases of a table over the clean text; SE01 follows the segments
// added or removed unless the table is about SE01 itself.
template <class V>
void runCases(const std::string& clean, const std::vector<Case>& cases, bool recount = true) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string text = mutated(clean, k.from, k.to);
        Run r = validateWith<V>(recount ? recounted(text) : text);
        EXPECT_EQ(trimmedTo(r.events, k.expected), k.expected);
        EXPECT_EQ(r.answer, k.expected.empty());
    }
}

// The clean text gives no finding and a true answer.
template <class V>
void expectClean(const std::string& clean) {
    ASSERT_FALSE(clean.empty());
    Run r = validateWith<V>(clean);
    EXPECT_TRUE(r.answer);
    for (const Finding& f : r.events) ADD_FAILURE() << f.text << " " << f.source << " on " << f.on;
}

// n copies of a segment text (with its "~").
inline std::string times(int n, const std::string& segment) {
    std::string out;
    for (int i = 0; i < n; ++i) out += segment;
    return out;
}

}  // namespace velmora::test
