#pragma once
// Runs a claim status validator over a fixture, or over the fixture with
// one segment changed, and lists its findings in the order they were
// raised, each with the segment that carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "support/parse.h"
#include "support/road_rows.h"
#include "road/road.h"

namespace velmora::test::claim {

struct Found {
    std::string text;
    std::string source;
    std::string grade;  // "level/type/severity"
    std::string on;     // the carrying segment's text, without its terminator
    bool operator==(const Found&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << "{\"" << f.text << "\", \"" << f.source << "\", \"" << f.grade << "\", \"" << f.on << "\"}";
}

// The segment texts of every segment at or below s that holds the finding.
inline void carriers(const Segment& s, const clsHIPAAError* e, std::string& out) {
    for (long i = 1; i <= s.HIPAAErrors.Count(); ++i)
        if (s.HIPAAErrors.pointerAt(i).get() == e) {
            std::string text = s.present() ? std::string(s.ownText()) : "(absent " + std::string(s.SegmentID()) + ")";
            if (!text.empty() && text.back() == '~') text.pop_back();
            out += (out.empty() ? "" : " + ") + text;
            break;
        }
    for (const auto& item : s.orderItems())
        if (item.child) carriers(*item.child, e, out);
}

struct Run {
    std::unique_ptr<Parsed> parsed;
    std::vector<Found> found;
    bool answer = false;
};

// The fixture with the first occurrence of `from` replaced by `to` (both
// whole segments without terminator; an empty `to` drops the segment), and
// SE01 counted again unless told not to.
inline std::string mutated(std::string text, const std::string& from, const std::string& to, bool recount = true) {
    if (!from.empty()) {
        const std::string whole = "\n" + from + "~";
        size_t p = text.find(whole);
        EXPECT_NE(p, std::string::npos) << "fixture lacks: " << from;
        if (p != std::string::npos) text.replace(p, whole.size(), to.empty() ? std::string() : "\n" + to + "~");
    }
    if (!recount) return text;
    const size_t st = text.find("\nST*");
    const size_t se = text.find("\nSE*");
    if (st == std::string::npos || se == std::string::npos) return text;
    const long count = static_cast<long>(std::count(text.begin() + st, text.begin() + se, '~')) + 1;
    const size_t from01 = se + 4;
    text.replace(from01, text.find('*', from01) - from01, std::to_string(count));
    return text;
}

// Parses the text without the driver and runs validator V over its first set.
template <class V>
Run runValidator(const std::string& text) {
    Run r;
    r.parsed = parseText(text, 1, 0);
    V v;
    segST& st = firstSet(*r.parsed);
    v.TransactionSet(st);
    std::vector<std::shared_ptr<clsHIPAAError>> events;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { events.push_back(e); };
    r.answer = v.fncValidate();
    for (const auto& e : events) {
        Found f{e->ErrDescription, e->ErrSource,
                std::to_string(e->ErrLevel) + "/" + std::to_string(e->ErrType) + "/" + std::to_string(e->ErrSeverity),
                ""};
        carriers(st, e.get(), f.on);
        r.found.push_back(f);
    }
    return r;
}

// One mutation of a fixture and the findings it gives, in order.
struct Case {
    std::string name;
    std::string from;
    std::string to;
    std::vector<Found> expected;
};

template <class V>
void expectCases(const std::string& fixtureText, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run r = runValidator<V>(mutated(fixtureText, c.from, c.to));
        EXPECT_EQ(r.found, c.expected);
        EXPECT_EQ(r.answer, c.expected.empty());
    }
}

// The level of the set whose HL text is given (without terminator).
inline segHL* findLevel(segST& st, const std::string& text) {
    std::vector<segHL*> todo;
    for (auto& hl : st.HierarchicalLevels) todo.push_back(&hl);
    while (!todo.empty()) {
        segHL* hl = todo.back();
        todo.pop_back();
        if (hl->ownText() == text + "~") return hl;
        for (auto& child : hl->HierarchicalLevels) todo.push_back(&child);
    }
    return nullptr;
}

using velmora::test::findingsOf;

// The error rows of the file's node store when it is opened as the window
// opens it (parsed, validated, described).
inline std::vector<std::string> roadErrorRows(const std::string& text) {
    const TempFile file(text, "velmora_claim_status");
    ParseContext ctx;
    colRecordNodes nodes;
    parseValidateDescribe(ctx, file.path.string(), nodes);
    std::vector<std::string> rows;
    for (const auto& n : nodes)
        if (n->NodeType() == nodetype::Error) rows.push_back(n->Description);
    return rows;
}

}  // namespace velmora::test::claim
