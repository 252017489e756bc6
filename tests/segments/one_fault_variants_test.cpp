// One fault anywhere costs one finding. Every correct fixture file holding
// transaction sets is changed in one place at a time, by rule, and each
// changed file is held against the file it came from:
// - each segment inside a set swapped with the next one;
// - each segment repeated right after itself (SE01 counted anew);
// - each segment that opens no loop moved one loop up (before the segment
//   that opens its loop) and one loop down (after the next segment that
//   opens a loop);
// - each segment that opens a loop moved with its body before the segment
//   before it and after the segment after it;
// - each set's SE written before the set's last segment;
// - each name (NM1, N1) given a code in its first element that no guide lists;
// - each loop start dropped, and each loop start's ID mistyped (one letter
//   changed, to an ID no set knows);
// - each loop start dropped together with one segment or child loop of its
//   body whose loss alone costs a finding (a segment or a name the loop
//   requires): the findings are those of that loss alone, each with its own
//   text, and the start's one "Required Segment Missing";
// - each loop start dropped together with a value fault in one segment of
//   its body, each in turn (its first element set to a code no list holds,
//   or else blanked, the first of the two that costs a finding alone): the
//   findings are those of the value fault alone and the start's one
//   "Required Segment Missing", whatever the loop chose its rules by (where
//   the start dropped alone is not seen, as its body reads as the loop's
//   before it, the value fault's findings alone);
// - each level's HL02 changed to a number no level has, to its own HL01 and
//   to a later level's; each HL03 changed to a code no set lists;
// - an ISA (of 4010 and of 5010, with and without a GS after it) written
//   before each ST and in the midst of each set, and a small whole
//   interchange written between each SE and what follows it;
// - each segment of a level or claim moved three or more places on, right
//   after the start of another level or claim;
// - each loop or segment the set's guide requires of a loop (the rows of
//   requiredParts), where the loop holds one alone, deleted whole: one
//   finding, on the start of the loop that lacks it (the ST for the set's
//   header), and nothing else but a sum the deletion changed;
// - each segment of a loop's own body moved to right before the loop's start
//   (of every kind of start): one finding, on the moved segment (its order,
//   or the start missing of a loop it is read as), nothing else but a sum;
// - each level's HL dropped together with the NM1 of its name, where the
//   name has a body: the two starts' "Required Segment Missing" besides the
//   findings of the file it came from, every other segment in its loop;
// - (in tests of their own) each segment of a repeated loop written right
//   ahead of its loop's start, alone and beside a value fault, and each
//   required segment moved last in its loop.
// For the level changes, and for each level, member or entity whose start is
// dropped, a value fault is also planted in its claim, benefit, review
// decision, coverage or remittance: what it costs in the correct file it
// costs in the changed one.
// The new kinds are read on the pool road too, which gives the same nodes.
// For each changed file: every finding added stands on a moved segment, or
// names a segment missing from a loop, or is a sum the move really changed;
// every other segment keeps its loop ID; no finding of the file it came from
// is lost but one on a moved segment. The changes that cannot meet this for a
// sound reason are listed below with the reason.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "road/road.h"
#include "validation/position_tables.h"
#include "validators/required_parts.h"
#include "support/pasted_interchange.h"
#include "support/road_rows.h"

namespace velmora::test {
namespace {

std::string idOf(const std::string& seg) { return seg.substr(0, seg.find('*')); }

// A segment as the node store shows it: its text, its loop ID, the text of
// the segment it stands under, and its finding rows.
struct Shown {
    std::string text;
    std::string loop;
    std::string parent;
    std::vector<std::string> findings;
};

struct Outcome {
    std::vector<Shown> segments;       // in the order of the node store
    std::vector<std::string> findings;  // "segment | description"
};

// A segment text as shown, without its terminator; an SE as "SE", since a
// change that adds a segment counts it anew.
std::string trimmed(std::string_view s) {
    std::string t(s);
    while (!t.empty() && (t.back() == '~' || t.back() == '\n' || t.back() == '\r')) t.pop_back();
    if (t.rfind("SE*", 0) == 0) t = "SE";
    return t;
}

// What the node store of a file shows.
Outcome outcomeOf(const colRecordNodes& nodes) {
    Outcome out;
    for (long i = 1; i <= nodes.Count(); ++i) {
        const clsRecordNode& n = nodes.Item(i);
        if (n.NodeType() == nodetype::Error) {
            const clsRecordNode& owner = nodes.Item(n.ParentKey);
            const std::string row = trimmed(owner.RecordString.view()) + " | " + std::string(n.Description.view());
            out.findings.push_back(row);
            continue;
        }
        if (n.NodeType() == nodetype::Detail) continue;
        const std::string t = trimmed(n.RecordString.view());
        if (t.empty() || t[0] == '_') continue;
        std::string parent;
        if (!n.ParentKey.empty()) parent = trimmed(nodes.Item(n.ParentKey).RecordString.view());
        out.segments.push_back({t, std::string(n.LoopID().view()), parent, {}});
    }
    return out;
}

Outcome runOn(const std::string& text, unsigned threads = 1) {
    return readOnRoad(text, threads, "velmora_variant", [](const colRecordNodes& nodes, const RoadResult&) {
        return outcomeOf(nodes);
    });
}

// The rows of a that b lacks, as a multiset difference.
std::vector<std::string> lacking(std::vector<std::string> a, const std::vector<std::string>& b) {
    for (const auto& r : b)
        if (auto it = std::find(a.begin(), a.end(), r); it != a.end()) a.erase(it);
    return a;
}

// The loop ID of every occurrence of every segment text, occurrences counted
// in the order of the node store.
std::map<std::pair<std::string, int>, std::string> loopsByText(const Outcome& o) {
    std::map<std::pair<std::string, int>, std::string> out;
    std::map<std::string, int> seen;
    for (const auto& s : o.segments) out[{s.text, ++seen[s.text]}] = s.loop;
    return out;
}

// A finding that another segment than the moved ones may gain: a segment
// missing from the loop the move left, or a sum the move changed.
// A finding about another segment than the one it stands on (a segment
// missing from the loop, reported on the loop's start or the ST, with the
// elements it lacks; the repeats of a moved segment counted by its loop) is
// about the segments the move took away or added.
bool namesOneOf(const std::string& row, std::initializer_list<const char*> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return row.find(k) != std::string::npos; });
}
// A sum or balance over several segments, which a move changes when it
// takes a segment out of what is summed or puts one in.
bool isASum(const std::string& row) {
    return namesOneOf(row, {"Balance", "BALANCING", "not equal", "Not Equal", "Sum", "sum", "Total"});
}
// The segment ID a finding's source names: the source is a segment ID (two
// or three characters, the last of them perhaps a digit: N3, AK3, SV1) or an
// element code, which is a segment ID and two digits, perhaps with a
// component ("NM109", "AK304", "CLM05-1").
std::string segmentOfSource(std::string source) {
    auto digits = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    if (const size_t dash = source.rfind('-'); dash != std::string::npos && digits(std::string_view(source).substr(dash + 1)))
        source.erase(dash);
    if (source.size() >= 4 && digits(std::string_view(source).substr(source.size() - 2))) source.resize(source.size() - 2);
    return source;
}

// A rule the guide ties to what a loop holds: an 837 subscriber is the
// patient when the level holds claims, and SBR02 is used only then, so a
// claim moved out of its level changes what that level's SBR02 may hold.
bool isARuleOverTheLoop(const std::string& row) { return namesOneOf(row, {"Subscriber is the Patient"}); }

// A finding row's parts: the segment it stands on and its source (empty
// where the row is no finding row).
std::string standsOn(const std::string& row) {
    const size_t bar = row.find(" | <Error> ");
    return bar == std::string::npos ? std::string() : row.substr(0, bar);
}
std::string sourceOf(const std::string& row) {
    const size_t bar = row.find(" | <Error> ");
    return bar == std::string::npos ? std::string() : row.substr(bar + 11, row.find(':', bar + 11) - bar - 11);
}

bool namesWhatTheMoveChanged(const std::string& row) {
    if (isASum(row) || isARuleOverTheLoop(row) ||
        namesOneOf(row, {"Segment Missing", "Required Loop Missing", "Missing Loop", "Missing:", "Not Found", "does not",
                         "Does Not"}))
        return true;
    if (row.find(" | <Error> ") == std::string::npos) return false;
    const std::string on = idOf(standsOn(row));
    const std::string sourceId = segmentOfSource(sourceOf(row));
    return !sourceId.empty() && sourceId != on && on != "SE";
}

enum class Change {
    Swap, Repeat, Up, Down, BlockBefore, BlockAfter, TrailerEarly, NameCode,
    StartDropped, StartMistyped, ParentUnknown, ParentItself, ParentLater, LevelCode,
    IsaBeforeSet, IsaInSet, InterchangeAfterSet, MovedFar, StartDroppedWithRequired, StartDroppedWithValueFault,
    RequiredDeleted, AheadOfStart, LevelAndNameStarts, RequiredMovedAway, RequiredMiscoded,
    // (made and held by tests of their own, not by variantsOf)
    AheadOfRepeat, RequiredLast
};
const char* nameOf(Change c) {
    switch (c) {
        case Change::Swap: return "swapped with the next";
        case Change::Repeat: return "repeated";
        case Change::Up: return "moved one loop up";
        case Change::Down: return "moved one loop down";
        case Change::BlockBefore: return "moved with its body before the segment before it";
        case Change::BlockAfter: return "moved with its body after the segment after it";
        case Change::TrailerEarly: return "its set's trailer one segment early";
        case Change::NameCode: return "given a name code no guide lists";
        case Change::StartDropped: return "its loop start dropped";
        case Change::StartMistyped: return "its loop start's ID mistyped";
        case Change::ParentUnknown: return "HL02 naming no level";
        case Change::ParentItself: return "HL02 naming its own HL01";
        case Change::ParentLater: return "HL02 naming a later level";
        case Change::LevelCode: return "HL03 a code no set lists";
        case Change::IsaBeforeSet: return "an ISA written before it";
        case Change::IsaInSet: return "an ISA written before it, in the midst of its set";
        case Change::InterchangeAfterSet: return "a whole interchange written after it";
        case Change::MovedFar: return "moved three or more places into another level or claim";
        case Change::StartDroppedWithRequired: return "its loop start dropped with one its loop requires";
        case Change::StartDroppedWithValueFault: return "its loop start dropped with a value fault in its body";
        case Change::RequiredDeleted: return "a part its loop requires deleted whole";
        case Change::AheadOfStart: return "moved to right before its own loop's start";
        case Change::LevelAndNameStarts: return "dropped with its name's NM1";
        case Change::RequiredMovedAway: return "a part its loop requires moved into another loop";
        case Change::RequiredMiscoded: return "a part its loop requires given a code no list holds";
        case Change::AheadOfRepeat: return "moved to right before the start of its repeated loop";
        case Change::RequiredLast: return "a part its loop requires moved last in its loop";
    }
    return "";
}

// The fixtures that hold a set and use "~" and "*".
std::vector<std::string> setFixtures() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_FIXTURES)) {
        if (!entry.is_regular_file()) continue;
        const std::string text = readBytes(entry.path().string());
        if (text.rfind("ISA*", 0) != 0 || text.size() < 106 || text[105] != '~') continue;
        if (text.find("~ST*") == std::string::npos && text.find("~\nST*") == std::string::npos) continue;
        out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Variant {
    Change change;
    size_t first;                     // the first segment moved, in the file it came from
    std::vector<std::string> moved;   // the texts moved (or repeated)
    std::vector<std::string> segments;
    std::string form{};               // which of the forms of the change (the ISA's)
    long plantAt = -1;                // what a level, member or entity changed holds, in the file it came from
    long plantShift = 0;              // where that segment stands in the changed file, from plantAt
    std::vector<std::string> control{};  // the second fault alone, where the change makes two
    bool orElse = false;                 // held only where the variant before it was not
};

// The kinds a later round added, which are read on both roads.
bool readOnBothRoads(Change c) { return c >= Change::StartDropped; }

// An ID no set knows, one letter away from a loop start's.
std::string mistyped(const std::string& id) { return (id[0] == 'Q' ? "X" : "Q") + id.substr(1); }

// The ISA forms written into a file: the version's ISA, and its GS where one goes with it.
struct IsaForm {
    const char* name;
    std::vector<std::string> segments;
};
const IsaForm kIsaForms[] = {
    {"4010", {kPastedIsa4010}},
    {"4010 with its GS", {kPastedIsa4010, kPastedGs4010}},
    {"5010", {kPastedIsa5010}},
    {"5010 with its GS", {kPastedIsa5010, kPastedGs5010}},
};

// A value fault planted in a claim, benefit, decision, coverage or
// remittance: a claim's total one more, the first code of the others one no
// guide lists; empty where the segment holds none of them.
std::string planted(const std::string& seg) {
    const std::string id = idOf(seg);
    const size_t a = seg.find('*'), b = a == std::string::npos ? a : seg.find('*', a + 1);
    if ((id == "EB" || id == "HCR" || id == "HD" || id == "RMR") && a != std::string::npos)
        return id + "*9Z" + (b == std::string::npos ? std::string() : seg.substr(b));
    if (id != "CLM" || b == std::string::npos) return {};
    const size_t c = seg.find('*', b + 1);
    const std::string total = seg.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
    if (total.empty() || total.find_first_not_of("0123456789") != std::string::npos) return {};
    return seg.substr(0, b + 1) + std::to_string(std::stol(total) + 1) +
           (c == std::string::npos ? std::string() : seg.substr(c));
}

// Fixes SE01 of every set to its segment count.
void countSets(std::vector<std::string>& segs) {
    size_t st = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        if (idOf(segs[i]) == "ST") st = i;
        if (idOf(segs[i]) == "SE") {
            const size_t star = segs[i].find('*', 3);
            segs[i] = "SE*" + std::to_string(i - st + 1) + (star == std::string::npos ? "" : segs[i].substr(star));
        }
    }
}

// Element n of a segment ("" where it has none), and the segment with it set.
std::string elementOf(const std::string& seg, size_t n) {
    size_t at = 0;
    for (size_t k = 0; k < n; ++k)
        if ((at = seg.find('*', at)) == std::string::npos) return {};
        else ++at;
    return seg.substr(at, seg.find('*', at) == std::string::npos ? std::string::npos : seg.find('*', at) - at);
}
std::string withElement(const std::string& seg, size_t n, const std::string& value) {
    size_t at = 0;
    for (size_t k = 0; k < n; ++k)
        if ((at = seg.find('*', at)) == std::string::npos) return seg;
        else ++at;
    const size_t end = seg.find('*', at);
    return seg.substr(0, at) + value + (end == std::string::npos ? std::string() : seg.substr(end));
}

// The value faults planted in a segment of a loop's body, in the order they
// are tried: its first element set to a code no list holds, else blanked
// (an element the segment requires). The first that costs a finding counts.
std::vector<std::string> valueFaultsOf(const std::string& seg) {
    if (elementOf(seg, 1).empty()) return {};
    return {withElement(seg, 1, "9Z"), withElement(seg, 1, "")};
}

// The kinds of change a later round added (see the head of the file).
// The first claim, benefit, decision, coverage or remittance of the loop that starts at i (a
// segment a value fault can be planted in), or -1.
template <class BodyEnd>
long plantIn(const std::vector<std::string>& segs, size_t i, BodyEnd&& bodyEnd) {
    for (size_t j = i + 1; j <= bodyEnd(i); ++j)
        if (!planted(segs[j]).empty()) return static_cast<long>(j);
    return -1;
}

template <class BodyEnd, class Add>
void addLaterKinds(const std::vector<std::string>& segs, const std::vector<long>& parentOf,
                   const std::vector<bool>& opensLoop, const std::vector<std::string>& loopOf, BodyEnd&& bodyEnd,
                   Add&& add) {
    auto inserted = [&](size_t before, const std::vector<std::string>& more) {
        auto s = segs;
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(before), more.begin(), more.end());
        return s;
    };
    // the nearest level or claim around a segment, or -1
    auto home = [&](size_t i) {
        long p = parentOf[i];
        auto levelOrClaim = [](const std::string& id) { return id == "HL" || id == "CLM" || id == "CLP"; };
        while (p >= 0 && !levelOrClaim(idOf(segs[static_cast<size_t>(p)]))) p = parentOf[static_cast<size_t>(p)];
        return p;
    };
    size_t st = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        const std::string id = idOf(segs[i]);
        if (id == "ST") {
            st = i;
            size_t se = i;
            while (se < segs.size() && idOf(segs[se]) != "SE") ++se;
            const size_t mid = i + (se - i) / 2;
            for (const IsaForm& f : kIsaForms) {
                add(Change::IsaBeforeSet, i, f.segments, inserted(i, f.segments), f.name);
                if (se < segs.size() && se - i >= 3) add(Change::IsaInSet, mid, f.segments, inserted(mid, f.segments), f.name);
            }
            continue;
        }
        if (id == "SE" && st) {
            add(Change::InterchangeAfterSet, i, kPastedInterchange, inserted(i + 1, kPastedInterchange), "");
            st = 0;
            continue;
        }
        if (!st || id == "GE" || id == "IEA" || id == "GS") continue;
        if (opensLoop[i]) {
            auto dropped = segs;
            dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(i));
            // a level, member or entity dropped: what it holds is still checked
            const bool holds = id == "HL" || id == "INS" || id == "ENT";
            add(Change::StartDropped, i, {segs[i]}, dropped, "", holds ? plantIn(segs, i, bodyEnd) : -1, -1);
            // and with it each segment or child loop of its body in turn, where
            // the loop keeps a segment of its own beside it (a level holds its
            // child levels, which stand by themselves)
            auto ownChildren = [&](size_t but) {
                int n = 0;
                for (size_t j = i + 1; j <= bodyEnd(i); ++j)
                    n += parentOf[j] == static_cast<long>(i) && j != but && idOf(segs[j]) != "HL" ? 1 : 0;
                return n;
            };
            for (size_t j = i + 1; j <= bodyEnd(i); ++j) {
                if (parentOf[j] != static_cast<long>(i) || ownChildren(j) == 0) continue;
                const size_t end = opensLoop[j] ? bodyEnd(j) : j;
                auto alone = segs;
                alone.erase(alone.begin() + static_cast<std::ptrdiff_t>(j), alone.begin() + static_cast<std::ptrdiff_t>(end) + 1);
                auto both = alone;
                both.erase(both.begin() + static_cast<std::ptrdiff_t>(i));
                std::vector<std::string> moved{segs[i]};
                moved.insert(moved.end(), segs.begin() + static_cast<std::ptrdiff_t>(j), segs.begin() + static_cast<std::ptrdiff_t>(end) + 1);
                add(Change::StartDroppedWithRequired, i, std::move(moved), both, trimmed(segs[j]), -1, 0, alone);
            }
            // and with it a value fault in each segment of its body in turn
            for (size_t j = i + 1; j <= bodyEnd(i); ++j) {
                if (parentOf[j] != static_cast<long>(i) || opensLoop[j]) continue;
                bool first = true;
                for (const std::string& faulty : valueFaultsOf(segs[j])) {
                    auto alone = segs;
                    alone[j] = faulty;
                    auto both = alone;
                    both.erase(both.begin() + static_cast<std::ptrdiff_t>(i));
                    add(Change::StartDroppedWithValueFault, i, {segs[i], faulty}, both, trimmed(faulty), -1, 0, alone,
                        !first);
                    first = false;
                }
            }
            // each segment of its own body moved to right before it
            for (size_t j = i + 1; j <= bodyEnd(i); ++j) {
                // (a child loop's start, its body or none, is no segment of this loop's body)
                if (parentOf[j] != static_cast<long>(i) || opensLoop[j] || loopOf[j] != loopOf[i]) continue;
                auto s = segs;
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(j));
                s.insert(s.begin() + static_cast<std::ptrdiff_t>(i), segs[j]);
                add(Change::AheadOfStart, i, {segs[j]}, s, trimmed(segs[j]));
            }
            auto typed = segs;
            typed[i] = mistyped(id) + segs[i].substr(id.size());
            add(Change::StartMistyped, i, {segs[i], typed[i]}, typed, "");
        }
        if (id == "HL" && opensLoop[i]) {
            // its HL and its name's NM1, where the name has a body of its own
            for (size_t j = i + 1; j <= bodyEnd(i); ++j) {
                if (parentOf[j] != static_cast<long>(i) || idOf(segs[j]) != "NM1" || !opensLoop[j]) continue;
                auto s = segs;
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(j));
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
                add(Change::LevelAndNameStarts, i, {segs[i], segs[j]}, s, trimmed(segs[j]));
                break;
            }
        }
        if (id == "HL") {
            const long plant = plantIn(segs, i, bodyEnd);
            auto level = [&](Change c, size_t n, const std::string& value) {
                auto s = segs;
                s[i] = withElement(segs[i], n, value);
                add(c, i, {segs[i], s[i]}, s, "", plant);
            };
            if (!elementOf(segs[i], 2).empty()) {
                level(Change::ParentUnknown, 2, "999");
                level(Change::ParentItself, 2, elementOf(segs[i], 1));
                for (size_t j = i + 1; j < segs.size() && idOf(segs[j]) != "SE"; ++j)
                    if (idOf(segs[j]) == "HL") {
                        level(Change::ParentLater, 2, elementOf(segs[j], 1));
                        break;
                    }
            }
            level(Change::LevelCode, 3, "9Z");
        }
        if (const long h = opensLoop[i] ? -1 : home(i); h >= 0) {
            // right after the start of the next level or claim of its kind, three or more places on
            const std::string kind = idOf(segs[static_cast<size_t>(h)]);
            for (size_t j = i + 3; j < segs.size() && idOf(segs[j]) != "SE"; ++j)
                if (idOf(segs[j]) == kind) {
                    auto s = segs;
                    s.insert(s.begin() + static_cast<std::ptrdiff_t>(j) + 1, segs[i]);
                    s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
                    add(Change::MovedFar, i, {segs[i]}, s, "");
                    break;
                }
        }
    }
}

// The validator whose guide a set follows, as the driver chooses it: by
// ST01, a 278 by its BHT02, an 837 by its REF*87 or else its group's GS08.
std::string guideOf(const std::vector<std::string>& segs, size_t st) {
    const std::string st01 = elementOf(segs[st], 1);
    auto inSet = [&](const char* id) -> std::string {
        for (size_t j = st + 1; j < segs.size() && idOf(segs[j]) != "SE"; ++j)
            if (idOf(segs[j]) == id && (std::string(id) != "REF" || elementOf(segs[j], 1) == "87")) return segs[j];
        return {};
    };
    if (st01 == "278") return elementOf(inSet("BHT"), 2) == "11" ? "vld278RSP" : "vld278REQ";
    if (st01 != "837") return "vld" + st01;
    std::string convention = elementOf(inSet("REF"), 2);
    for (size_t j = st; convention.empty() && j-- > 0;)
        if (idOf(segs[j]) == "GS") convention = elementOf(segs[j], 8);
    if (convention.rfind("004010X096", 0) == 0) return "vld837INS";
    if (convention.rfind("004010X097", 0) == 0) return "vld837DEN";
    return "vld837PRO";
}

// Each part that a loop's guide requires, where the loop holds one alone,
// deleted whole (a loop with its body); a segment part of an ID the set
// places in that loop alone moved into the next loop, and one of a code
// given a code no list holds. The form names the part.
template <class BodyEnd, class Add>
void addRequiredDeletions(const std::vector<std::string>& segs, const std::vector<long>& parentOf,
                          const std::vector<bool>& opensLoop, const std::vector<std::string>& loopOf,
                          BodyEnd&& bodyEnd, Add&& add) {
    std::string guide;
    size_t st = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        const std::string id = idOf(segs[i]);
        if (id == "ST") {
            guide = guideOf(segs, i);
            st = i;
        }
        if (guide.empty() || !opensLoop[i] || id == "GS" || id == "ISA") continue;
        const std::string key = id == "ST" ? "ST" : loopOf[i];
        for (const RequiredPart& p : requiredParts()) {
            if (p.guide != guide || p.loop != key) continue;
            std::vector<size_t> held;
            for (size_t j = i + 1; j <= bodyEnd(i); ++j) {
                if (parentOf[j] != static_cast<long>(i)) continue;
                const bool ownLoop = loopOf[j] != loopOf[i];
                if (!p.start.empty() ? ownLoop && (" " + std::string(p.part) + " ").find(" " + loopOf[j] + " ") !=
                                                      std::string::npos
                                     : idOf(segs[j]) == p.part && (p.code.empty() || elementOf(segs[j], 1) == p.code))
                    held.push_back(j);
            }
            if (held.size() != 1) continue;
            const size_t from = held.front(), to = p.start.empty() ? from : bodyEnd(from);
            if (p.start.empty()) {
                const std::string& seg = segs[from];
                // a segment whose ID the set places in this loop alone, moved
                // right after the next loop start that is not its loop's
                const std::string set = elementOf(segs[st], 1);
                std::set<std::string_view> placing;
                for (const PositionEntry& e : positionTable(set))
                    if (e.segmentID == p.part) placing.insert(e.loopKey);
                size_t next = from + 1;
                while (next < segs.size() && idOf(segs[next]) != "SE" &&
                       (!opensLoop[next] || next <= bodyEnd(i) && idOf(segs[i]) != "ST" || loopOf[next] == loopOf[from]))
                    ++next;
                // (not into a loop that holds one of its own: the guides place
                // some IDs in loops the tables do not, and a loop that holds
                // two reads as that loop's repeat beside the absence)
                bool holdsOwn = false;
                for (size_t j = next + 1; next < segs.size() && j <= bodyEnd(next); ++j)
                    holdsOwn = holdsOwn || (parentOf[j] == static_cast<long>(next) && idOf(segs[j]) == p.part);
                if (placing.size() == 1 && !holdsOwn && next < segs.size() && idOf(segs[next]) != "SE") {
                    auto m = segs;
                    m.insert(m.begin() + static_cast<std::ptrdiff_t>(next) + 1, seg);
                    m.erase(m.begin() + static_cast<std::ptrdiff_t>(from));
                    add(Change::RequiredMovedAway, from, {seg}, m, std::string(p.part));
                }
                // a part of a code written with a code no list holds
                if (!p.code.empty()) {
                    auto m = segs;
                    m[from] = withElement(seg, 1, std::string(p.code.size(), '9'));
                    add(Change::RequiredMiscoded, from, {m[from], seg}, m,
                        std::string(p.part) + "*" + std::string(p.code));
                }
            }
            auto s = segs;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            add(Change::RequiredDeleted, i,
                std::vector<std::string>(segs.begin() + static_cast<std::ptrdiff_t>(from),
                                         segs.begin() + static_cast<std::ptrdiff_t>(to) + 1),
                s, std::string(p.part) + (p.code.empty() ? "" : "*" + std::string(p.code)));
        }
    }
}

// Where each segment of a file stands, as the node store of the file read
// shows it: the segment that opens the loop around it (-1 for none), whether
// it opens a loop, and its loop ID.
struct Tree {
    std::vector<long> parentOf;
    std::vector<bool> opensLoop;
    std::vector<std::string> loopOf;
    // the last segment of a loop's body, in file order
    size_t bodyEnd(size_t start) const {
        size_t end = start;
        for (size_t j = start + 1; j < parentOf.size(); ++j) {
            long p = parentOf[j];
            bool below = false;
            while (p >= 0 && !below) {
                below = static_cast<size_t>(p) == start;
                p = parentOf[static_cast<size_t>(p)];
            }
            if (!below) break;
            end = j;
        }
        return end;
    }
};

Tree treeOf(const std::vector<std::string>& segs, const Outcome& base) {
    // each segment's place in the file, matched with its node by text and occurrence
    std::map<std::pair<std::string, int>, size_t> fileAt;
    {
        std::map<std::string, int> seen;
        for (size_t i = 0; i < segs.size(); ++i) fileAt[{segs[i], ++seen[segs[i]]}] = i;
    }
    Tree t{std::vector<long>(segs.size(), -1), std::vector<bool>(segs.size(), false),
           std::vector<std::string>(segs.size())};
    std::map<std::string, int> seen;
    std::map<std::string, size_t> lastAt;  // the latest file place of a text met in node order
    for (const auto& s : base.segments) {
        auto it = fileAt.find({s.text, ++seen[s.text]});
        if (it == fileAt.end()) continue;
        lastAt[s.text] = it->second;
        t.loopOf[it->second] = s.loop;
        if (auto p = lastAt.find(s.parent); p != lastAt.end()) {
            t.parentOf[it->second] = static_cast<long>(p->second);
            t.opensLoop[p->second] = true;
        }
    }
    return t;
}

std::vector<Variant> variantsOf(const std::vector<std::string>& segs, const Outcome& base) {
    const Tree tree = treeOf(segs, base);
    const std::vector<long>& parentOf = tree.parentOf;
    const std::vector<bool>& opensLoop = tree.opensLoop;
    const std::vector<std::string>& loopOf = tree.loopOf;
    auto bodyEnd = [&](size_t start) { return tree.bodyEnd(start); };
    std::vector<Variant> out;
    auto add = [&](Change c, size_t first, std::vector<std::string> moved, std::vector<std::string> s,
                   std::string form = {}, long plantAt = -1, long plantShift = 0, std::vector<std::string> control = {},
                   bool orElse = false) {
        countSets(s);
        if (!control.empty()) countSets(control);
        out.push_back({c, first, std::move(moved), std::move(s), std::move(form), plantAt, plantShift, std::move(control),
                       orElse});
    };
    auto moveBlock = [&](size_t from, size_t to, size_t before) {
        // segments [from, to] go before index `before` of the file as it was
        std::vector<std::string> s;
        std::vector<std::string> block(segs.begin() + static_cast<std::ptrdiff_t>(from),
                                       segs.begin() + static_cast<std::ptrdiff_t>(to) + 1);
        for (size_t i = 0; i <= segs.size(); ++i) {
            if (i == before) s.insert(s.end(), block.begin(), block.end());
            if (i < segs.size() && (i < from || i > to)) s.push_back(segs[i]);
        }
        return std::pair{block, s};
    };
    size_t st = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        const std::string id = idOf(segs[i]);
        if (id == "ST") st = i;
        const bool inside = st && i > st && id != "SE" && id != "ST" && id != "GE" && id != "IEA" && id != "GS";
        if (id == "SE" && st && i - 1 > st) {
            // the trailer before the set's last segment, which then stands between the SE and what follows
            auto s = segs;
            std::swap(s[i - 1], s[i]);
            add(Change::TrailerEarly, i - 1, {segs[i - 1], "SE"}, s);
        }
        if (id == "SE") st = 0;
        if (!inside) continue;
        const bool lastBeforeSe = idOf(segs[i + 1]) == "SE";
        if (!lastBeforeSe) {
            auto s = segs;
            std::swap(s[i], s[i + 1]);
            add(Change::Swap, i, {segs[i], segs[i + 1]}, s);
        }
        {
            auto s = segs;
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(i) + 1, segs[i]);
            add(Change::Repeat, i, {segs[i]}, s);
        }
        if ((id == "NM1" || id == "N1") && segs[i].size() > id.size() + 1) {
            // NM101 or N101 a code that no guide lists: the name keeps its place, and its loop what it takes
            const size_t end = segs[i].find('*', id.size() + 1);
            auto s = segs;
            s[i] = id + "*9Z" + (end == std::string::npos ? std::string() : segs[i].substr(end));
            add(Change::NameCode, i, {segs[i], s[i]}, s);
        }
        if (!opensLoop[i]) {
            const long p = parentOf[i];
            if (p > static_cast<long>(st) && idOf(segs[static_cast<size_t>(p)]) != "ST") {
                auto [b, s] = moveBlock(i, i, static_cast<size_t>(p));
                add(Change::Up, i, b, s);
            }
            for (size_t j = i + 1; j < segs.size() && idOf(segs[j]) != "SE"; ++j)
                if (opensLoop[j]) {
                    auto [b, s] = moveBlock(i, i, j + 1);
                    add(Change::Down, i, b, s);
                    break;
                }
        } else {
            const size_t end = bodyEnd(i);
            // the segment it passes counts as moved too: it was swapped with the block
            if (i - 1 > st) {
                auto [b, s] = moveBlock(i, end, i - 1);
                b.push_back(segs[i - 1]);
                add(Change::BlockBefore, i, b, s);
            }
            if (end + 1 < segs.size() && idOf(segs[end + 1]) != "SE") {
                auto [b, s] = moveBlock(i, end, end + 2);
                b.insert(b.begin(), segs[end + 1]);
                add(Change::BlockAfter, i, b, s);
            }
        }
    }
    addLaterKinds(segs, parentOf, opensLoop, loopOf, bodyEnd, add);
    addRequiredDeletions(segs, parentOf, opensLoop, loopOf, bodyEnd, add);
    return out;
}

// Every segment of `from` but those whose texts are in `left` keeps its loop
// ID in `to`: a line for each that does not.
void loopsKept(const Outcome& from, const Outcome& to, const std::set<std::string>& left,
               std::vector<std::string>& out) {
    const auto after = loopsByText(to);
    for (const auto& [key, loop] : loopsByText(from)) {
        if (left.count(key.first)) continue;
        auto it = after.find(key);
        if (it == after.end()) out.push_back("lost from the tree: " + key.first);
        else if (it->second != loop) out.push_back("loop " + loop + " became " + it->second + ": " + key.first);
    }
}

// What a changed file breaks of the rule, one line each.
std::vector<std::string> breaches(const Outcome& base, const Outcome& changed, const Variant& v) {
    std::vector<std::string> out;
    std::set<std::string> moved(v.moved.begin(), v.moved.end());
    // every other segment keeps its loop ID
    loopsKept(base, changed, moved, out);
    auto onMoved = [&](const std::string& row) { return moved.count(row.substr(0, row.find(" | "))) > 0; };
    for (const auto& r : lacking(changed.findings, base.findings))
        if (!onMoved(r) && !namesWhatTheMoveChanged(r)) out.push_back("added: " + r);
    // a finding that counts the moved segment's ID in its loop (a repeat
    // counted on the loop's start) changes with the count
    auto countsMoved = [&](const std::string& row) {
        if (row.find("Repeat Count Exceeded") == std::string::npos) return false;
        const std::string source = sourceOf(row);
        return std::any_of(v.moved.begin(), v.moved.end(), [&](const std::string& m) { return idOf(m) == source; });
    };
    for (const auto& r : lacking(base.findings, changed.findings))
        if (!onMoved(r) && !isASum(r) && !countsMoved(r)) out.push_back("lost: " + r);
    return out;
}

// What a file with a segment moved ahead of its loop's start breaks of the
// rule: one finding added, on the moved segment, and no other finding added
// or lost but a sum or one on the moved segment; every other segment keeps
// its loop.
std::vector<std::string> aheadBreaches(const Outcome& base, const Outcome& changed, const Variant& v) {
    std::vector<std::string> out;
    const std::string moved = trimmed(v.moved.front());
    loopsKept(base, changed, {moved}, out);
    std::vector<std::string> added;
    for (const auto& r : lacking(changed.findings, base.findings))
        if (!isASum(r)) added.push_back(r);
    // (or its repeat, counted on the loop before, which holds it once)
    const auto repeatOfMoved = [&](const std::string& r) {
        return sourceOf(r) == idOf(moved) && namesOneOf(r, {"Repeat Count Exceeded"});
    };
    if (added.size() != 1)
        for (const auto& r : added) out.push_back("added, one of " + std::to_string(added.size()) + ": " + r);
    else if (standsOn(added.front()) != moved && !repeatOfMoved(added.front()))
        out.push_back("added, not on " + moved + ": " + added.front());
    if (added.empty()) out.push_back("no finding added");
    for (const auto& r : lacking(base.findings, changed.findings))
        if (!isASum(r) && standsOn(r) != moved) out.push_back("lost: " + r);
    return out;
}

// What a file with a required part deleted breaks of the rule: one finding
// added, on the start of the loop that lacks it, and no other finding
// added or lost but a sum or one on a deleted segment; every segment left
// keeps its loop.
std::vector<std::string> deletionBreaches(const Outcome& base, const Outcome& changed, const Variant& v) {
    std::vector<std::string> out;
    const std::set<std::string> deleted(v.moved.begin(), v.moved.end());
    loopsKept(base, changed, deleted, out);
    std::vector<std::string> added;
    for (const auto& r : lacking(changed.findings, base.findings))
        if (!isASum(r) || namesOneOf(r, {"Missing"})) added.push_back(r);
    const std::string start = trimmed(v.segments[v.first]);
    if (added.size() != 1)
        for (const auto& r : added) out.push_back("added, one of " + std::to_string(added.size()) + ": " + r);
    else if (standsOn(added.front()) != start)
        out.push_back("added, not on " + start + ": " + added.front());
    if (added.empty()) out.push_back("no finding added");
    for (const auto& r : lacking(base.findings, changed.findings))
        if (!isASum(r) && !deleted.count(r.substr(0, r.find(" | ")))) out.push_back("lost: " + r);
    return out;
}

// What a file of a required part moved into another loop, or written with a
// code no list holds, breaks of the rule: one finding, on that segment as it
// stands (its order, or its value), nothing lost but a sum, every other
// segment in its loop.
std::vector<std::string> partElsewhereBreaches(const Outcome& base, const Outcome& changed, const Variant& v) {
    std::vector<std::string> out;
    const std::string seg = trimmed(v.moved.front());
    std::set<std::string> left;
    for (const auto& m : v.moved) left.insert(trimmed(m));
    loopsKept(base, changed, left, out);
    std::vector<std::string> added;
    for (const auto& r : lacking(changed.findings, base.findings))
        if (!isASum(r)) added.push_back(r);
    if (added.size() != 1)
        for (const auto& r : added) out.push_back("added, one of " + std::to_string(added.size()) + ": " + r);
    else if (standsOn(added.front()) != seg)
        out.push_back("added, not on " + seg + ": " + added.front());
    for (const auto& r : lacking(base.findings, changed.findings))
        if (!isASum(r)) out.push_back("lost: " + r);
    return out;
}

// A finding row without the segment it stands on: "<Error> SOURCE: TEXT".
std::string descriptionOf(const std::string& row) { return row.substr(row.find(" | ") + 3); }
// The one finding of a loop start dropped (its text as shown, or its ID).
std::string missingStartRow(const std::string& start) {
    return "<Error> " + idOf(start) + ": Required Segment Missing";
}
// A finding on one of the start's own elements, standing on the start (the
// start as shown): a start that is missing has no elements to report on.
bool onStartsElement(const std::string& row, const std::string& start) {
    const std::string source = sourceOf(row);
    return standsOn(row) == start && source != idOf(start) && segmentOfSource(source) == idOf(start);
}

// A changed file's findings (but sums) held against those wanted, as their
// texts: a line for each lost and each added.
void compareFindings(const std::vector<std::string>& want, const Outcome& changed, std::vector<std::string>& out) {
    std::vector<std::string> got;
    for (const auto& r : changed.findings)
        if (!isASum(r)) got.push_back(descriptionOf(r));
    for (const auto& r : lacking(want, got)) out.push_back("lost: " + r);
    for (const auto& r : lacking(got, want)) out.push_back("added: " + r);
}

// What a file of a level without its HL and its name without its NM1 breaks
// of the rule: the findings of the file it came from and each start's one
// "Required Segment Missing", nothing else but a sum; every other segment
// keeps its loop.
std::vector<std::string> twoStartsBreaches(const Outcome& base, const Outcome& changed, const Variant& v) {
    std::vector<std::string> out;
    loopsKept(base, changed, {trimmed(v.moved[0]), trimmed(v.moved[1])}, out);
    std::vector<std::string> want{missingStartRow(v.moved[0]), missingStartRow(v.moved[1])};
    for (const auto& r : base.findings)
        if (!isASum(r)) want.push_back(descriptionOf(r));
    compareFindings(want, changed, out);
    return out;
}

// What a file of a missing start and a second fault in its loop breaks of the
// rule, against the file of the second fault alone: every finding of that
// one with its own text, one "Required Segment Missing" for the start, nothing
// else; every segment keeps its loop.
// Where the start dropped alone is not seen at all (its body reads as the
// body of the loop before it, as in a file where that loop never began),
// only the second fault's findings are asked for.
std::vector<std::string> secondFaultBreaches(const Outcome& alone, const Outcome& changed, const Variant& v,
                                             bool startSeen = true) {
    std::vector<std::string> out;
    const std::string start = trimmed(v.moved.front());
    // an element of the start, which the missing start does not have, and a
    // sum over its amounts are no question
    const auto aboutTheStart = [&](const std::string& row) { return isASum(row) || onStartsElement(row, start); };
    std::vector<std::string> want;
    if (startSeen) want.push_back(missingStartRow(start));
    for (const auto& r : alone.findings)
        if (!aboutTheStart(r)) want.push_back(descriptionOf(r));
    compareFindings(want, changed, out);
    if (startSeen) loopsKept(alone, changed, {start}, out);
    return out;
}

// A change that cannot meet the rule for a sound reason: which breaches it
// may show, and why. The parse reads forward and never looks ahead.
struct Exempt {
    const char* reason;
    bool (*covers)(const Variant& v, const std::string& breach);
};

// The segment that follows the moved ones in the changed file.
std::string segmentAfterMoved(const Variant& v) {
    auto moved = [&](const std::string& t) { return std::find(v.moved.begin(), v.moved.end(), t) != v.moved.end(); };
    size_t i = v.first;
    while (i < v.segments.size() && !moved(v.segments[i])) ++i;
    while (i < v.segments.size() && moved(v.segments[i])) ++i;
    return i < v.segments.size() ? trimmed(v.segments[i]) : std::string();
}

const Exempt kExempt[] = {
    {"a segment moved ahead of its loop's start into the loop before, which takes it in its place by its ID "
     "and its code, where the loop it left does not require it: the file reads as correct as it stands, and "
     "nothing in it tells the segment is the next loop's",
     [](const Variant& v, const std::string& b) { return v.change == Change::AheadOfStart && b == "no finding added"; }},
    {"a segment moved into a loop that takes it too is taken there; the loop's own segments after it "
     "then stand behind it, and the first of them gets the order finding, or the repeat finding where "
     "the loop holds the segment once (the reader cannot tell which of the two moved)",
     [](const Variant& v, const std::string& b) {
         return b.rfind("added: " + segmentAfterMoved(v) + " | ", 0) == 0 &&
                namesOneOf(b, {"Segment Out Of Order", "Repeat Count Exceeded", "Exceeds Repeat Value"});
     }},
};

// The reason every breach of a change is exempt for, or nullptr.
const Exempt* exemptFor(const Variant& v, const std::vector<std::string>& found) {
    for (const Exempt& e : kExempt)
        if (std::all_of(found.begin(), found.end(), [&](const std::string& b) { return e.covers(v, b); })) return &e;
    return nullptr;
}

// The changes the parse does not yet hold to the rule: open faults, not
// sound exemptions, one "fixture|change|segment" a line. A change listed
// here that meets the rule now fails the test too, so that the list only
// shrinks.
std::set<std::string> openFaults() {
    std::set<std::string> out;
    std::istringstream in(readBytes(std::string(VELMORA_FIXTURES) + "/../segments/one_fault_open.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.insert(line);
    return out;
}

// The change a key of the list names ("fixture|change (form)|segment").
std::string changeOfKey(const std::string& key) {
    const size_t a = key.find('|'), b = key.find('|', a + 1);
    const std::string middle = key.substr(a + 1, b - a - 1);
    return middle.substr(0, middle.find(" ("));
}
// The kinds held by tests of their own, whose listed keys those tests ask after.
bool heldByOwnTest(const std::string& key) {
    const std::string c = changeOfKey(key);
    return c == nameOf(Change::AheadOfRepeat) || c == nameOf(Change::RequiredLast);
}

// Whether two roads showed the same segments, loops, parents and findings.
bool sameNodes(const Outcome& a, const Outcome& b) {
    if (a.findings != b.findings || a.segments.size() != b.segments.size()) return false;
    for (size_t i = 0; i < a.segments.size(); ++i)
        if (a.segments[i].text != b.segments[i].text || a.segments[i].loop != b.segments[i].loop ||
            a.segments[i].parent != b.segments[i].parent)
            return false;
    return true;
}

// What the changes of a set of files came to.
struct Tally {
    int variants = 0, exempt = 0, onBothRoads = 0, plants = 0, secondFaults = 0, valueFaults = 0, deletions = 0;
    std::set<const Exempt*> used;
    std::set<std::string> stillOpen;  // listed as open, and still breaking the rule
    std::map<std::string, int> failing;  // "change" -> variants that break the rule, not listed
};

// Makes every one-fault change of one file (its segments given) and holds
// each against it; a change that breaks the rule and is neither listed as
// open nor exempt is handed to fail with its key and its breaches. With
// VELMORA_SHOW_OPEN set, the breaches of the listed changes are printed too.
template <class Fail>
void holdVariants(const std::string& name, const std::vector<std::string>& segs, const std::set<std::string>& open,
                  Tally& tally, Fail&& fail) {
    static const bool showOpen = std::getenv("VELMORA_SHOW_OPEN") != nullptr;
    // the file as the changes count it: a wrong SE01 of its own is not a finding a change may lose
    std::vector<std::string> counted = segs;
    countSets(counted);
    const Outcome base = runOn(joinSegments(counted));
    bool heldBefore = false;
    std::map<size_t, bool> seenStarts;
    for (const Variant& v : variantsOf(counted, base)) {
        const std::string key = name + "|" + nameOf(v.change) + (v.form.empty() ? "" : " (" + v.form + ")") + "|" +
                                counted[v.first];
        std::optional<Outcome> alone;
        // (a form tried only where the one before it cost nothing)
        if (v.orElse && heldBefore) continue;
        heldBefore = false;
        if (!v.control.empty()) {
            // where the start alone breaks the rule, two faults are no question
            if (open.count(name + "|" + nameOf(Change::StartDropped) + "|" + counted[v.first])) continue;
            // and only a loss or a value that costs a finding by itself is a fault
            alone = runOn(joinSegments(v.control));
            if (lacking(alone->findings, base.findings).empty()) continue;
            heldBefore = true;
            ++(v.change == Change::StartDroppedWithValueFault ? tally.valueFaults : tally.secondFaults);
        }
        ++tally.variants;
        if (v.change == Change::RequiredDeleted) ++tally.deletions;
        const Outcome changed = runOn(joinSegments(v.segments));
        // (whether the start dropped alone is seen, asked once for each start)
        auto startSeen = [&] {
            auto [at, fresh] = seenStarts.try_emplace(v.first, false);
            if (fresh) {
                auto dropped = counted;
                dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(v.first));
                countSets(dropped);
                const std::string row = missingStartRow(counted[v.first]);
                const auto findings = runOn(joinSegments(dropped)).findings;
                at->second = std::any_of(findings.begin(), findings.end(),
                                         [&](const std::string& r) { return descriptionOf(r) == row; });
            }
            return at->second;
        };
        auto found = v.change == Change::RequiredDeleted ? deletionBreaches(base, changed, v)
                     : v.change == Change::RequiredMovedAway || v.change == Change::RequiredMiscoded
                         ? partElsewhereBreaches(base, changed, v)
                     : v.change == Change::AheadOfStart      ? aheadBreaches(base, changed, v)
                     : v.change == Change::LevelAndNameStarts ? twoStartsBreaches(base, changed, v)
                     : !alone ? breaches(base, changed, v)
                     : secondFaultBreaches(*alone, changed, v,
                                           v.change != Change::StartDroppedWithValueFault || startSeen());
        if (readOnBothRoads(v.change)) {
            ++tally.onBothRoads;
            EXPECT_TRUE(sameNodes(changed, runOn(joinSegments(v.segments), 4))) << key << ": the pool road differs";
        }
        if (v.plantAt >= 0) {
            // a value fault in what the loop holds costs what it costs in the correct file
            auto plantedIn = [&](std::vector<std::string> segs, long at) {
                segs[static_cast<size_t>(at)] = planted(segs[static_cast<size_t>(at)]);
                return runOn(joinSegments(segs));
            };
            const auto cost = lacking(plantedIn(counted, v.plantAt).findings, base.findings);
            if (!cost.empty()) {
                ++tally.plants;
                for (const auto& r : lacking(cost, plantedIn(v.segments, v.plantAt + v.plantShift).findings))
                    found.push_back("the planted fault's finding lost: " + r);
            }
        }
        if (found.empty()) continue;
        if (open.count(key)) {
            tally.stillOpen.insert(key);
            if (showOpen) {
                std::cout << "open: " << key;
                for (const auto& f : found) std::cout << "\n    " << f;
                std::cout << "\n";
            }
            continue;
        }
        if (const Exempt* e = alone ? nullptr : exemptFor(v, found)) {
            ++tally.exempt;
            tally.used.insert(e);
            continue;
        }
        ++tally.failing[nameOf(v.change)];
        std::string all;
        for (const auto& f : found) all += "\n    " + f;
        fail(key, all);
    }
}

// A finding's source read as the segment it names: a finding on a segment
// whose ID ends in a digit names that segment, not another one.
TEST(OneFaultVariants, FindingSourcesNameTheirSegment) {
    const struct {
        const char* source;
        const char* segment;
    } cases[] = {
        {"N3", "N3"},   {"AK3", "AK3"},   {"SV1", "SV1"},     {"HL", "HL"},         {"NM109", "NM1"},
        {"N301", "N3"}, {"AK304", "AK3"}, {"SV101", "SV1"},   {"CLM05-1", "CLM"},  {"IEA02", "IEA"},
    };
    for (const auto& c : cases) EXPECT_EQ(segmentOfSource(c.source), c.segment) << c.source;
    // so a finding a segment gets of its own is one on it, and one naming another segment is not
    EXPECT_FALSE(namesWhatTheMoveChanged("AK3*NM1*8**8 | <Error> AK3: Segment Out Of Order"));
    EXPECT_FALSE(namesWhatTheMoveChanged("SV1*HC:99213*40*UN*1 | <Error> SV101: Invalid Value"));
    EXPECT_TRUE(namesWhatTheMoveChanged("CLM*1*100 | <Error> HI01: Invalid Value"));
}

TEST(OneFaultVariants, EachCostsOneFindingWhereItStands) {
    const std::set<std::string> open = openFaults();
    const auto fixtures = setFixtures();
    ASSERT_FALSE(fixtures.empty());
    Tally tally;
    for (const auto& name : fixtures)
        holdVariants(name, splitSegments(readBytes(fixture(name))), open, tally,
                     [](const std::string& key, const std::string& all) { ADD_FAILURE() << key << all; });
    EXPECT_GT(tally.variants, 1000);
    EXPECT_GT(tally.onBothRoads, 1000);
    EXPECT_GT(tally.plants, 20);
    EXPECT_GT(tally.secondFaults, 200);
    EXPECT_GT(tally.valueFaults, 500);
    EXPECT_GT(tally.deletions, 300);
    for (const auto& k : open)
        if (!heldByOwnTest(k))
            EXPECT_TRUE(tally.stillOpen.count(k)) << k << " meets the rule now: take it off the list of open faults";
    std::cout << tally.variants << " variants of " << fixtures.size() << " files (" << tally.onBothRoads
              << " on both roads, " << tally.plants << " with a planted fault, " << tally.secondFaults
              << " with a second fault, " << tally.valueFaults << " with a value fault, " << tally.deletions
              << " with a required part deleted), " << tally.exempt
              << " exempt for a reason, " << tally.stillOpen.size() << " open faults\n";
}

// A loop without its start and one more fault in it: the findings of that
// fault alone (in the file with the start), each with its own text, the
// start's one "Required Segment Missing" and what the row names besides;
// every segment in its loop; on one thread and on the pool. The loop's
// rules are chosen by the code of its place, and a segment the set never
// places right after its first segment does not end the look for its body.
std::vector<std::string> sortedDescriptions(const Outcome& o) {
    std::vector<std::string> out;
    for (const auto& r : o.findings) out.push_back(descriptionOf(r));
    std::sort(out.begin(), out.end());
    return out;
}

// How a file read on one thread and on the pool differs from the findings
// wanted (as sorted texts; but those it may lose or add), and every segment of
// the control but those left that changes its loop: a line each.
std::vector<std::string> readsAsBreaches(const std::string& text, const std::vector<std::string>& want,
                                         const Outcome& control, const std::set<std::string>& left,
                                         const std::set<std::string>& mayLose = {},
                                         const std::set<std::string>& mayAdd = {}) {
    std::vector<std::string> out;
    for (unsigned threads : {1u, 4u}) {
        const Outcome got = runOn(text, threads);
        const auto findings = sortedDescriptions(got);
        const std::string on = " (" + std::to_string(threads) + " threads)";
        for (const auto& d : lacking(want, findings))
            if (!mayLose.count(d)) out.push_back("lost" + on + ": " + d);
        for (const auto& d : lacking(findings, want))
            if (!mayAdd.count(d)) out.push_back("added" + on + ": " + d);
        std::vector<std::string> moved;
        loopsKept(control, got, left, moved);
        for (const auto& m : moved) out.push_back(m + on);
    }
    return out;
}

// A file read on one thread and on the pool shows the findings wanted (as
// sorted texts), and every segment of the control but those left keeps its loop.
void expectReadsAs(const std::string& text, const std::vector<std::string>& want, const Outcome& control,
                   const std::set<std::string>& left) {
    for (const auto& b : readsAsBreaches(text, want, control, left)) ADD_FAILURE() << b;
}

struct Edit {
    enum Op { None, Drop, Replace, InsertAfter, InsertBefore, SwapWithNext, MoveBefore } op = None;
    const char* at = "";
    const char* text = "";
};
std::vector<std::string> edited(std::vector<std::string> segs, const Edit& e) {
    if (e.op == Edit::None) return segs;
    const auto it = std::find(segs.begin(), segs.end(), std::string(e.at));
    if (it == segs.end()) {
        ADD_FAILURE() << "no segment " << e.at;
        return segs;
    }
    switch (e.op) {
        case Edit::Drop: segs.erase(it); break;
        case Edit::Replace: *it = e.text; break;
        case Edit::InsertAfter: segs.insert(it + 1, e.text); break;
        case Edit::InsertBefore: segs.insert(it, e.text); break;
        case Edit::MoveBefore: {
            // (the first segment of that text after the one it goes before)
            const auto from = std::find(it, segs.end(), std::string(e.text));
            if (from == segs.end()) {
                ADD_FAILURE() << "no segment " << e.text;
                break;
            }
            std::rotate(it, from, from + 1);
            break;
        }
        case Edit::SwapWithNext: std::iter_swap(it, it + 1); break;
        case Edit::None: break;
    }
    countSets(segs);
    return segs;
}

TEST(OneFaultVariants, LoopWithoutItsStartAndOneMoreFault) {
    // (the payment against BPR02 honestly needs the CLP04 a claim without its CLP lacks)
    const std::string unpaid =
        "<Error> BPR02/CLP04 and PLB: BALANCING: TransPayment(265) - ClaimPayments(100) + ProviderAdjustments(15) <> 0";
    const struct {
        const char* what;
        const char* fixture;
        Edit fault;   // in both files
        Edit change;  // in the changed file only
        std::vector<std::string> besides;  // findings the change adds but the start's
        // the segment written right ahead of the start, whose order finding
        // stands in place of the start's (empty: the start is missing)
        std::string ahead = {};
    } rows[] = {
        {"834 member name, a contact of no listed function", "834_clean.x12",
         {Edit::Replace, "PER*IP**HP*2155551212*WP*2155551313", "PER*9Z**HP*2155551212*WP*2155551313"},
         {Edit::Drop, "NM1*IL*1*DOE*JOHN*A***34*123456789"}, {}},
        {"834 member name, born on 29 February 1995", "834_clean.x12",
         {Edit::Replace, "DMG*D8*19700415*M*M*C*1", "DMG*D8*19950229*M*M*C*1"},
         {Edit::Drop, "NM1*IL*1*DOE*JOHN*A***34*123456789"}, {}},
        {"834 employer name, a contact number of no listed kind", "834_clean.x12",
         {Edit::Replace, "PER*EP**TE*2155559999", "PER*EP**9Z*2155559999"}, {Edit::Drop, "NM1*ES*2*ACME CORPORATION"}, {}},
        {"834 responsible person, a contact number of no listed kind", "834_clean.x12",
         {Edit::Replace, "PER*RP**TE*2155552222", "PER*RP**9Z*2155552222"}, {Edit::Drop, "NM1*QD*1*SMITH*ROBERT"}, {}},
        {"834 broker, its account blank", "834_clean.x12", {Edit::Replace, "ACT*BROKER01", "ACT*"},
         {Edit::Drop, "N1*BO*BEST BROKERS*FI*111223333"}, {}},
        {"820 payee, its city blank", "vld820_clean.x12", {Edit::Replace, "N4*RIVERTON*NY*12345", "N4**NY*12345"},
         {Edit::Drop, "N1*PE*PREMIUM RECEIVER*FI*123456789"}, {}},
        {"820 payer, a contact number of no listed kind", "vld820_clean.x12",
         {Edit::Replace, "PER*IC*JOHN SMITH*TE*5555551234*EX*12", "PER*IC*JOHN SMITH*9Z*5555551234*EX*12"},
         {Edit::Drop, "N1*PR*PREMIUM PAYER*FI*987654321"}, {}},
        {"276 payer name with its contact, a number of no listed kind", "claim_status_276.x12",
         {Edit::Replace, "PER*IC*CLAIMS DESK*TE*8005551212*EX*123", "PER*IC*CLAIMS DESK*9Z*8005551212*EX*123"},
         {Edit::Drop, "NM1*PR*2*ABC INSURANCE*****PI*12345"}, {}},
        {"837P referring provider, its taxonomy qualifier of no list", "providers_837p.x12",
         {Edit::Replace, "PRV*RF*ZZ*207Q00000X", "PRV*RF*9Z*207Q00000X"},
         {Edit::Drop, "NM1*DN*1*WATSON*JOHN*H***24*591112222"}, {}},
        {"837P referring provider, its reference blank", "providers_837p.x12", {Edit::Replace, "REF*1G*R12345", "REF*1G*"},
         {Edit::Drop, "NM1*DN*1*WATSON*JOHN*H***24*591112222"}, {}},
        {"837I attending provider, a reference of no listed kind", "providers_837i.x12",
         {Edit::Replace, "REF*1C*W12345", "REF*9Z*W12345"}, {Edit::Drop, "NM1*71*1*WELBY*MARCUS****24*591110000"}, {}},
        {"835 claim, a service that does not balance", "remit835.x12",
         {Edit::Replace, "SVC*HC:99214*200*130**1", "SVC*HC:99214*200*120**1"},
         {Edit::Drop, "CLP*CLAIM1*1*300*180*20*MC*PAYERCLAIM1*11"}, {unpaid}},
        {"837P claim, an EB right after its first segment", "claim_837p.x12",
         {Edit::InsertAfter, "DTP*431*D8*20070301", "EB*1"},
         {Edit::Drop, "CLM*26463774*100***11::1*Y*A*Y*Y*C*AA:::FL"}, {}},
        {"837P line, an EB right after its first segment", "claim_837p.x12",
         {Edit::InsertAfter, "SV1*HC:99213*40*UN*1***1", "EB*1"}, {Edit::Drop, "LX*1"}, {}},
        {"837P subscriber level, an EB right after its first segment", "claim_837p.x12",
         {Edit::InsertAfter, "SBR*P*18*12312-A******HM", "EB*1"}, {Edit::Drop, "HL*2*1*22*0"}, {}},
        {"835 claim, an INS right after its first segment", "remit835.x12", {Edit::InsertAfter, "CAS*PR*1*20", "INS*Y"},
         {Edit::Drop, "CLP*CLAIM1*1*300*180*20*MC*PAYERCLAIM1*11"}, {unpaid}},
        // (one fault: the TS3 written right ahead of its LX is out of order, its
        // LX is not missing, and the group holds it)
        {"835 TS3 written before its LX", "remit835.x12", {}, {Edit::SwapWithNext, "LX*1"}, {}, "TS3"},
        // (so too a name's: the segment written ahead stands for no name, and the name holds it)
        {"837P billing provider's N3 written before its NM1", "claim_837p.x12", {},
         {Edit::SwapWithNext, "NM1*85*2*RIVERSIDE CLINIC*****24*587654321"}, {}, "N3"},
        {"834 member's DTP*356 written before its INS", "834_clean.x12", {},
         {Edit::MoveBefore, "INS*Y*18*021*28*A*E**FT", "DTP*356*D8*20070301"}, {}, "DTP"},
        {"837P billing provider's N3 copied before its NM1", "claim_837p.x12", {},
         {Edit::InsertBefore, "NM1*85*2*RIVERSIDE CLINIC*****24*587654321", "N3*234 SEAWAY ST"}, {}, "N3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> control = edited(splitSegments(readBytes(fixture(row.fixture))), row.fault);
        const std::vector<std::string> changed = edited(control, row.change);
        const std::string start = row.change.at;  // dropped, or swapped with its body's first segment
        const Outcome alone = runOn(joinSegments(control));
        if (row.fault.op != Edit::None) EXPECT_FALSE(alone.findings.empty()) << "the fault alone costs nothing";
        std::vector<std::string> want{row.ahead.empty() ? missingStartRow(start)
                                                        : "<Error> " + row.ahead + ": Segment Out Of Order"};
        for (const auto& r : alone.findings)
            if (!onStartsElement(r, trimmed(start))) want.push_back(descriptionOf(r));
        want.insert(want.end(), row.besides.begin(), row.besides.end());
        std::sort(want.begin(), want.end());
        expectReadsAs(joinSegments(changed), want, alone, {trimmed(start)});
    }
}

// A level without its HL whose name lacks its NM1 too, where a segment after
// the level's first tells it: the file reads as the one with both starts,
// with each start's one finding, every segment in its loop. So too a level
// without its HL after a name without its NM1.
TEST(OneFaultVariants, LevelAndItsNameWithoutTheirStarts) {
    const struct {
        const char* what;
        const char* fixture;
        Edit shape;  // in both files
        const char* level;
        const char* name;
    } rows[] = {
        // (the next level's SBR, a second of the level's one)
        {"837P subscriber", "subscribers_837p.x12", {}, "HL*3*1*22*0", "NM1*IL*1*JONES*ANN****MI*000332222B"},
        // (its PAT, which the subscriber level takes behind its name, then an N3, a second of the
        // subscriber name's, written right before it)
        {"837P patient right after its subscriber's name", "patients_837p.x12",
         {Edit::Drop, "NM1*PR*2*KEYSTONE HEALTH PLAN 2*****PI*66782"}, "HL*3*2*23*0", "NM1*QC*1*SMITH*KIM"},
        {"270 subscriber", "subscribers_270.x12", {}, "HL*4*2*22*0", "NM1*IL*1*BROWN*ALICE****MI*223456789"},
        {"271 dependent", "eligibility_271.x12", {}, "HL*4*3*23*0", "NM1*03*1*SMITH*MARY"},
        // (its REF, which the subscriber's name takes behind its place, then a second DMG)
        {"278 dependent", "services_review_278.x12", {}, "HL*4*3*23*1", "NM1*QC*1*DOE*JIMMY"},
        {"278 service provider", "services_review_278.x12", {}, "HL*5*4*19*1",
         "NM1*SJ*1*JONES*MARY****XX*1234567893"},
        // (two faults: a level's name without its NM1, still open, then the next level without its
        // HL, whose name tells it: not the first level's second name)
        {"270 subscriber's name, then the next subscriber's HL", "subscribers_270.x12", {}, "HL*4*2*22*0",
         "NM1*IL*1*SMITH*JOHN****MI*123456789"},
        {"837P patient's subscriber's name, then the next subscriber's HL", "patients_837p.x12", {},
         "HL*4*1*22*1", "NM1*IL*1*SMITH*TED****MI*000221111A"},
        // (the name's REF, which the service level takes too, is the name's: its level holds none yet)
        {"278 service provider's name, then its service level's HL", "services_review_278.x12", {}, "HL*6*5*SS*0",
         "NM1*SJ*1*JONES*MARY****XX*1234567893"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> control = edited(splitSegments(readBytes(fixture(row.fixture))), row.shape);
        const std::vector<std::string> changed =
            edited(edited(control, {Edit::Drop, row.level}), {Edit::Drop, row.name});
        const Outcome alone = runOn(joinSegments(control));
        std::vector<std::string> want{missingStartRow(row.level), missingStartRow(row.name)};
        for (const auto& r : alone.findings)
            if (!onStartsElement(r, row.level) && !onStartsElement(r, row.name)) want.push_back(descriptionOf(r));
        std::sort(want.begin(), want.end());
        expectReadsAs(joinSegments(changed), want, alone, {row.level, row.name});
    }
}

// Two levels of one file, each without its HL and its name's NM1 (nested, a
// subscriber and its dependent, or apart): where each alone reads as its two
// starts' findings, the two read as their four, every segment in its loop.
TEST(OneFaultVariants, TwoLevelsAndTheirNamesWithoutTheirStarts) {
    const auto startsOf = [](const std::vector<std::string>& segs) {
        std::vector<std::pair<size_t, size_t>> out;  // a level's HL, its name's NM1
        for (size_t i = 0; i < segs.size(); ++i) {
            if (segs[i].rfind("HL*", 0) != 0) continue;
            for (size_t j = i + 1; j < segs.size() && j < i + 8; ++j) {
                if (segs[j].rfind("HL*", 0) == 0 || segs[j].rfind("SE*", 0) == 0) break;
                if (segs[j].rfind("NM1*", 0) == 0) {
                    out.emplace_back(i, j);
                    break;
                }
            }
        }
        return out;
    };
    const auto without = [](std::vector<std::string> segs, std::vector<size_t> at) {
        std::sort(at.rbegin(), at.rend());
        for (size_t k : at) segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(k));
        countSets(segs);
        return joinSegments(segs);
    };
    int pairs = 0;
    for (const std::string& name : setFixtures()) {
        const std::vector<std::string> segs = splitSegments(readBytes(fixture(name.c_str())));
        const Outcome base = runOn(joinSegments(segs));
        std::vector<std::string> kept;
        for (const auto& r : base.findings)
            if (!isASum(r)) kept.push_back(descriptionOf(r));
        const auto wanted = [&](const std::vector<std::string>& starts) {
            std::vector<std::string> want = kept;
            for (const auto& st : starts) want.push_back(missingStartRow(st));
            std::sort(want.begin(), want.end());
            return want;
        };
        // (the levels that read right alone)
        std::vector<std::pair<size_t, size_t>> alone;
        for (const auto& [hl, nm1] : startsOf(segs))
            if (sortedDescriptions(runOn(without(segs, {hl, nm1}))) == wanted({segs[hl], segs[nm1]}))
                alone.emplace_back(hl, nm1);
        for (size_t a = 0; a < alone.size(); ++a)
            for (size_t b = a + 1; b < alone.size(); ++b) {
                const auto [h1, n1] = alone[a];
                const auto [h2, n2] = alone[b];
                SCOPED_TRACE(name + ": " + segs[h1] + " and " + segs[h2]);
                ++pairs;
                expectReadsAs(without(segs, {h1, n1, h2, n2}), wanted({segs[h1], segs[n1], segs[h2], segs[n2]}), base,
                              {trimmed(segs[h1]), trimmed(segs[n1]), trimmed(segs[h2]), trimmed(segs[n2])});
            }
    }
    EXPECT_GT(pairs, 20);
}

// Files of a party or name without its start beside the file they must
// read as (repro/startless_pairs.tsv: a file, its control, the findings it
// adds, ";" between two, or "-" for none): the control's findings and those,
// every segment in its loop, on one thread and on the pool.
TEST(OneFaultVariants, StartlessPairsReadAsTheirControl) {
    const std::filesystem::path repro = std::filesystem::path(VELMORA_FIXTURES) / "repro";
    std::istringstream table(readBytes((repro / "startless_pairs.tsv").string()));
    int pairs = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string file, control, adds;
        std::getline(cells, file, '\t');
        std::getline(cells, control, '\t');
        std::getline(cells, adds);
        SCOPED_TRACE(file);
        ++pairs;
        const std::string controlText = readBytes((repro / control).string());
        const Outcome base = runOn(controlText);
        std::vector<std::string> want = sortedDescriptions(base);
        std::istringstream added(adds == "-" ? std::string() : adds);
        for (std::string one; std::getline(added, one, ';');) {
            while (!one.empty() && one.front() == ' ') one.erase(0, 1);
            want.push_back("<Error> " + one);
        }
        std::sort(want.begin(), want.end());
        // (what the file lacks: the first segment where the two differ, and
        // every segment of the control the file does not hold)
        const std::string text = readBytes((repro / file).string());
        const auto segs = splitSegments(text), whole = splitSegments(controlText);
        size_t at = 0;
        while (at < segs.size() && at < whole.size() && segs[at] == whole[at]) ++at;
        ASSERT_LT(at, whole.size());
        std::set<std::string> left{trimmed(whole[at])};
        for (const std::string& w : whole)
            if (std::find(segs.begin(), segs.end(), w) == segs.end()) left.insert(trimmed(w));
        expectReadsAs(text, want, base, left);
    }
    EXPECT_EQ(pairs, 32);
}

// Two faults, each told: every segment part a loop's guide requires, where
// the loop holds one alone, deleted, beside a segment of the same ID in a
// loop of another kind written twice there. The copy is that loop's repeat
// and answers no other loop's absence: the file shows what each fault shows
// alone (a sum or count either changes aside), on one thread and on the pool.
TEST(TwoFaultVariants, ARequiredSegmentDeletedBesideARepeatElsewhereIsBothFaults) {
    int pairs = 0, held = 0;
    std::vector<std::string> failures;
    for (const std::string& name : setFixtures()) {
        std::vector<std::string> segs = splitSegments(readBytes(fixture(name)));
        countSets(segs);
        const Outcome base = runOn(joinSegments(segs));
        const auto loopOf = loopsByText(base);
        for (const Variant& v : variantsOf(segs, base)) {
            if (v.change != Change::RequiredDeleted || v.moved.size() != 1) continue;
            const std::string& gone = v.moved.front();
            const std::string id = idOf(gone);
            const auto lost = loopOf.find({trimmed(gone), 1});
            if (lost == loopOf.end()) continue;
            // the first segment of its ID in a loop of another kind, in the file without it
            std::map<std::string, int> seen;
            size_t other = v.segments.size();
            for (size_t i = 0; i < v.segments.size() && other == v.segments.size(); ++i) {
                const std::string t = trimmed(v.segments[i]);
                const int n = ++seen[t];
                if (idOf(v.segments[i]) != id || t == trimmed(gone)) continue;
                const auto at = loopOf.find({t, n});
                if (at != loopOf.end() && at->second != lost->second) other = i;
            }
            if (other == v.segments.size()) continue;
            std::vector<std::string> both = v.segments, repeated = segs;
            both.insert(both.begin() + static_cast<std::ptrdiff_t>(other) + 1, v.segments[other]);
            repeated.insert(std::find(repeated.begin(), repeated.end(), v.segments[other]) + 1, v.segments[other]);
            countSets(both);
            countSets(repeated);
            const std::string key = name + "|" + gone + "|" + v.segments[other];
            ++pairs;
            // what each fault alone adds to the file it came from
            std::vector<std::string> want = sortedDescriptions(base);
            for (const Outcome& alone : {runOn(joinSegments(v.segments)), runOn(joinSegments(repeated))})
                for (const auto& r : lacking(alone.findings, base.findings))
                    if (!isASum(r)) want.push_back(descriptionOf(r));
            std::sort(want.begin(), want.end());
            bool ok = true;
            for (unsigned threads : {1u, 4u}) {
                std::vector<std::string> got;
                for (const auto& r : runOn(joinSegments(both), threads).findings)
                    if (!isASum(r)) got.push_back(descriptionOf(r));
                std::sort(got.begin(), got.end());
                // (a sum either fault changes stands as it falls)
                std::erase_if(want, [](const std::string& d) { return isASum(" | " + d); });
                if (got != want) {
                    ok = false;
                    std::string lostRows, added;
                    for (const auto& d : lacking(want, got)) lostRows += "\n    lost: " + d;
                    for (const auto& d : lacking(got, want)) added += "\n    added: " + d;
                    failures.push_back(key + " (" + std::to_string(threads) + " threads)" + lostRows + added);
                }
            }
            held += ok;
        }
    }
    for (const auto& f : failures) ADD_FAILURE() << f;
    EXPECT_GT(pairs, 50);
    std::cout << held << " of " << pairs << " pairs of faults read as both\n";
}

// Generated cases held against the list of open faults: a case that breaks
// its rule fails unless it is listed, and a listed case of its kind that
// holds fails too, so that the list only shrinks. With VELMORA_SHOW_OPEN set,
// the breaches of the listed cases are printed.
struct OpenCases {
    const std::set<std::string>& open;
    Change kind;
    int cases = 0, held = 0;
    std::set<std::string> stillOpen;

    void hold(const std::string& key, const std::vector<std::string>& found) {
        static const bool showOpen = std::getenv("VELMORA_SHOW_OPEN") != nullptr;
        ++cases;
        std::string all;
        for (const auto& f : found) all += "\n    " + f;
        if (found.empty()) ++held;
        else if (!open.count(key)) ADD_FAILURE() << key << all;
        else if (stillOpen.insert(key).second && showOpen) std::cout << "open: " << key << all << "\n";
    }
    // once every case is held
    void finish() {
        for (const auto& k : open)
            if (changeOfKey(k) == nameOf(kind))
                EXPECT_TRUE(stillOpen.count(k)) << k << " meets the rule now: take it off the list of open faults";
        std::cout << held << " of " << cases << " cases hold, " << stillOpen.size() << " listed open\n";
    }
};

// The file with each segment of the moves (its place, the place of the
// start it goes before) written right before that start.
std::vector<std::string> writtenAhead(const std::vector<std::string>& segs,
                                      const std::vector<std::pair<size_t, size_t>>& moves) {
    std::vector<std::string> out;
    for (size_t i = 0; i < segs.size(); ++i) {
        for (const auto& [seg, start] : moves)
            if (start == i) out.push_back(segs[seg]);
        if (std::none_of(moves.begin(), moves.end(), [&](const auto& m) { return m.first == i; })) out.push_back(segs[i]);
    }
    countSets(out);
    return out;
}

// Whether a segment is one of a loop's own body (no child loop's start, body
// or none, and not the set's trailer).
bool ownOf(const std::vector<std::string>& segs, const Tree& t, size_t start, size_t j) {
    return t.parentOf[j] == static_cast<long>(start) && !t.opensLoop[j] && t.loopOf[j] == t.loopOf[start] &&
           idOf(segs[j]) != "SE";
}
std::vector<size_t> ownSegments(const std::vector<std::string>& segs, const Tree& t, size_t start) {
    std::vector<size_t> out;
    for (size_t j = start + 1; j <= t.bodyEnd(start); ++j)
        if (ownOf(segs, t, start, j)) out.push_back(j);
    return out;
}

// A segment of a loop's own body of the ID of seg, of its first element where
// one is, else of its ID alone; or -1.
long ownOfItsKind(const std::vector<std::string>& segs, const Tree& t, size_t loop, const std::string& seg) {
    long byId = -1;
    for (size_t j : ownSegments(segs, t, loop)) {
        if (idOf(segs[j]) != idOf(seg)) continue;
        if (elementOf(segs[j], 1) == elementOf(seg, 1)) return static_cast<long>(j);
        if (byId < 0) byId = static_cast<long>(j);
    }
    return byId;
}

// The first value fault of a segment (as valueFaultsOf tries them) that costs
// a finding where it stands: the file with it, and how that file reads.
std::optional<std::pair<std::vector<std::string>, Outcome>> costlyFault(const std::vector<std::string>& segs,
                                                                         size_t at, const Outcome& base) {
    for (const std::string& faulty : valueFaultsOf(segs[at])) {
        auto s = segs;
        s[at] = faulty;
        Outcome o = runOn(joinSegments(s));
        if (!lacking(o.findings, base.findings).empty()) return std::pair{std::move(s), std::move(o)};
    }
    return std::nullopt;
}

std::string outOfOrderRow(const std::string& seg) { return "<Error> " + idOf(seg) + ": Segment Out Of Order"; }

// A segment of a loop that its parent holds more than once, written right
// ahead of its loop's start (of the first repeat, of the second, and of both
// in a row, each with its segment of that ID and code ahead): the loop before
// keeps it where it stands, but it is the next loop's, out of order. The file
// reads as the file with it in place and one "Segment Out Of Order" for each
// moved: its values checked, and sums and balances made, as that loop's. So
// too beside a value fault in a moved segment, and beside one in the loop
// before's own segment of that ID (the one it would displace): that fault's
// findings as it costs them in place, and the order findings. On one thread
// and on the pool; every other segment keeps its loop. (Where the loop before
// takes the segment in its place and the loop it left does not require it,
// the file is correct as it stands: no order finding is asked of it.)
TEST(TwoFaultVariants, ASegmentWrittenAheadOfItsRepeatReadsAsInPlace) {
    const std::set<std::string> open = openFaults();
    OpenCases held{open, Change::AheadOfRepeat};
    int free = 0;
    for (const std::string& name : setFixtures()) {
        std::vector<std::string> segs = splitSegments(readBytes(fixture(name)));
        countSets(segs);
        const Outcome base = runOn(joinSegments(segs));
        const Tree tree = treeOf(segs, base);
        // the starts of each loop by the loop that holds it and its loop ID
        std::map<std::pair<long, std::string>, std::vector<size_t>> repeats;
        for (size_t i = 0; i < segs.size(); ++i)
            if (tree.opensLoop[i] && tree.parentOf[i] >= 0 && idOf(segs[i]) != "ISA" && idOf(segs[i]) != "GS" &&
                idOf(segs[i]) != "ST")
                repeats[{tree.parentOf[i], tree.loopOf[i]}].push_back(i);
        // the loop the segment before a start stands in, or one around it
        // below the start's parent, that holds its own of the ID of seg
        const auto ownBefore = [&](size_t start, const std::string& seg) {
            long h = tree.opensLoop[start - 1] ? static_cast<long>(start - 1) : tree.parentOf[start - 1];
            for (; h >= 0 && h != tree.parentOf[start]; h = tree.parentOf[static_cast<size_t>(h)])
                if (const long at = ownOfItsKind(segs, tree, static_cast<size_t>(h), seg); at >= 0) return at;
            return -1L;
        };
        // whether a segment written right ahead of a start reads as in its
        // place there: the loop before takes it by its ID and its code, and
        // the loop it left does not require it (the file without it reads as
        // this one), so the file is correct as it stands and nothing in it
        // tells the segment is the next loop's
        std::map<std::pair<size_t, size_t>, bool> fitsBefore;  // by the segment's place and the start's
        const auto fits = [&](size_t seg, size_t start) {
            auto [at, fresh] = fitsBefore.try_emplace({seg, start}, false);
            if (fresh) {
                auto without = segs;
                without.erase(without.begin() + static_cast<std::ptrdiff_t>(seg));
                countSets(without);
                at->second = sortedDescriptions(runOn(joinSegments(writtenAhead(segs, {{seg, start}})))) ==
                                 sortedDescriptions(base) &&
                             sortedDescriptions(runOn(joinSegments(without))) == sortedDescriptions(base);
            }
            return at->second;
        };
        const auto hold = [&](const std::string& shape, const std::vector<std::pair<size_t, size_t>>& moves) {
            std::vector<std::string> orders;
            std::set<std::string> left;
            std::string texts;
            for (const auto& [seg, start] : moves) {
                if (!fits(seg, start)) orders.push_back(outOfOrderRow(segs[seg]));
                left.insert(trimmed(segs[seg]));
                texts += (texts.empty() ? "" : ", ") + segs[seg];
            }
            const std::string key = name + "|" + nameOf(Change::AheadOfRepeat) + " (" + shape + ": " + texts;
            const auto readsAs = [&](const std::string& fault, const std::vector<std::string>& control,
                                     const Outcome& in, const std::set<std::string>& besides,
                                     const std::set<std::string>& mayLose = {}, const std::set<std::string>& mayAdd = {}) {
                std::vector<std::string> want = sortedDescriptions(in);
                want.insert(want.end(), orders.begin(), orders.end());
                std::sort(want.begin(), want.end());
                std::set<std::string> moved = left;
                moved.insert(besides.begin(), besides.end());
                held.hold(key + fault + ")|" + segs[moves.front().second],
                          readsAsBreaches(joinSegments(writtenAhead(control, moves)), want, in, moved, mayLose, mayAdd));
            };
            readsAs("", segs, base, {});
            // a value fault in a moved segment, and in the one before's own of its ID
            std::vector<std::pair<std::string, long>> faults;
            for (const auto& m : moves) faults.emplace_back("; a value fault in it", static_cast<long>(m.first));
            faults.emplace_back("; a value fault in the one before's", ownBefore(moves.front().second, segs[moves.front().first]));
            for (const auto& [what, at] : faults) {
                if (at < 0) continue;
                const auto fault = costlyFault(segs, static_cast<size_t>(at), base);
                if (!fault) continue;
                const std::string faulty = fault->first[static_cast<size_t>(at)];
                if (what != "; a value fault in it") {
                    // (the one before's keeps its loop)
                    readsAs(what + " " + faulty, fault->first, fault->second, {});
                    continue;
                }
                // A moved segment's code, where the loops tell its ID apart by
                // it, is what says which loop's it is: given one no list holds,
                // it may stand as the loop before's (over its count, or in its
                // place), and answer its own loop's absence of it beside it.
                // Its values are checked all the same.
                std::set<std::string> mayLose{outOfOrderRow(faulty)}, mayAdd{
                    "<Error> " + idOf(faulty) + ": Segment Repeat Count Exceeded",
                    "<Error> " + idOf(faulty) + ": Required Segment Missing"};
                for (const auto& r : lacking(fault->second.findings, base.findings))
                    if (namesOneOf(r, {"Missing Segment", "Required Segment Missing"})) mayLose.insert(descriptionOf(r));
                readsAs(what + " " + faulty, fault->first, fault->second, {trimmed(faulty)}, mayLose, mayAdd);
            }
        };
        for (const auto& [loop, starts] : repeats) {
            if (starts.size() < 2) continue;
            for (size_t k = 0; k < 2; ++k)
                for (size_t j : ownSegments(segs, tree, starts[k])) {
                    hold(k == 0 ? "the first repeat" : "a later repeat", {{j, starts[k]}});
                    // and the next repeat's of its ID and code ahead of its start too
                    if (k == 0)
                        if (const long next = ownOfItsKind(segs, tree, starts[1], segs[j]);
                            next >= 0 && idOf(segs[static_cast<size_t>(next)]) == idOf(segs[j]) &&
                            elementOf(segs[static_cast<size_t>(next)], 1) == elementOf(segs[j], 1))
                            hold("two in a row", {{j, starts[0]}, {static_cast<size_t>(next), starts[1]}});
                }
        }
        for (const auto& [move, fit] : fitsBefore) free += fit;
    }
    held.finish();
    EXPECT_GT(held.cases, 300);
    std::cout << free << " moved segments read as in their place in the loop before\n";
}

// Each segment part a loop's guide requires, where the loop holds one alone,
// moved last among the loop's own segments, right ahead of the next loop's
// start (a child's, the next sibling's, or whatever follows the loop): the
// loop lists it and lacks it in its place, so it is that loop's, out of
// order. One finding, its order, and nothing else; every other segment keeps
// its loop; on one thread and on the pool.
TEST(OneFaultVariants, ARequiredSegmentLastInItsLoopCostsItsOrderFinding) {
    const std::set<std::string> open = openFaults();
    OpenCases held{open, Change::RequiredLast};
    for (const std::string& name : setFixtures()) {
        std::vector<std::string> segs = splitSegments(readBytes(fixture(name)));
        countSets(segs);
        const Outcome base = runOn(joinSegments(segs));
        const Tree tree = treeOf(segs, base);
        std::string guide;
        for (size_t i = 0; i < segs.size(); ++i) {
            const std::string id = idOf(segs[i]);
            if (id == "ST") guide = guideOf(segs, i);
            if (guide.empty() || !tree.opensLoop[i] || id == "GS" || id == "ISA") continue;
            const std::string key = id == "ST" ? "ST" : tree.loopOf[i];
            const auto own = ownSegments(segs, tree, i);
            for (const RequiredPart& p : requiredParts()) {
                if (p.guide != guide || p.loop != key || !p.start.empty()) continue;
                std::vector<size_t> part;
                for (size_t j : own)
                    if (idOf(segs[j]) == p.part && (p.code.empty() || elementOf(segs[j], 1) == p.code)) part.push_back(j);
                if (part.size() != 1) continue;
                // the end of the run of the loop's own segments it stands in
                size_t next = part.front() + 1;
                while (next < segs.size() && ownOf(segs, tree, i, next)) ++next;
                if (next == part.front() + 1) continue;
                auto s = segs;
                s.insert(s.begin() + static_cast<std::ptrdiff_t>(next), segs[part.front()]);
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(part.front()));
                countSets(s);
                std::vector<std::string> want = sortedDescriptions(base);
                want.push_back(outOfOrderRow(segs[part.front()]));
                std::sort(want.begin(), want.end());
                held.hold(name + "|" + nameOf(Change::RequiredLast) + " (" + std::string(p.part) + ")|" + segs[part.front()],
                          readsAsBreaches(joinSegments(s), want, base, {trimmed(segs[part.front()])}));
            }
        }
    }
    held.finish();
    EXPECT_GT(held.cases, 100);
}

// One segment opens no level the file cannot have: a child of a level that
// says it holds none (an 837P patient's name after the payer of a subscriber
// who is the patient), one on the body of a level of a code no set lists (a
// 278 services review's level EV holding a service provider's name), or one
// that only the set's trailer follows (a 277 patient's DMG after the last
// claim). Each stays where it stands, on one thread and on the pool: its own
// finding, nothing asked of a level the file lacks.
TEST(OneFaultVariants, NoLevelOpensThatTheFileCannotHave) {
    const std::filesystem::path repro = std::filesystem::path(VELMORA_FIXTURES) / "repro";
    const struct {
        const char* file;
        std::vector<std::string> findings;  // sorted
        const char* stray;                  // the segment each finding stands on, but the first
    } cases[] = {
        {"patient-name-837p-after-payer-no-patient-level.x12", {"<Error> NM1: Segment Out Of Order"}, "NM1*QC*1*SMITH*TED"},
        {"level-278-unlisted-code-ev-with-service-body.x12",
         {"<Error> HL: Invalid Loop: ???EV??? Level", "<Error> HSD: Segment Out Of Order",
          "<Error> NM1: Segment Out Of Order", "<Error> UM: Segment Out Of Order"},
         nullptr},
        {"dmg-277-after-last-claim.x12", {"<Error> DMG: Segment Out Of Order"}, "DMG*D8*19510101*F"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        const std::string text = readBytes((repro / k.file).string());
        for (unsigned threads : {1u, 4u}) {
            const Outcome got = runOn(text, threads);
            EXPECT_EQ(sortedDescriptions(got), k.findings) << threads << " threads";
            if (k.stray)
                for (const auto& row : got.findings) EXPECT_EQ(row.substr(0, row.find(" | ")), k.stray) << row;
        }
    }
}

// An interchange written with other delimiters, rewritten with "*", ":" and
// "~" so that the changes can be made by text; empty when it cannot be (no
// ISA at its head, or a delimiter of ours used as data).
std::string withOurDelimiters(std::string text) {
    const size_t isa = text.find("ISA");
    if (isa == std::string::npos || text.size() < isa + 106) return {};
    text.erase(0, isa);
    const char element = text[3], component = text[104], terminator = text[105];
    const std::string ours = "*:~";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == element) out += '*';
        else if (c == component) out += ':';
        else if (c == terminator) out += '~';
        else if (ours.find(c) != std::string::npos) return {};
        else out += c;
    }
    return out;
}

// The same rule on interchanges that are not the project's own: every file
// below the folder VELMORA_VARIANT_SAMPLES names that holds a 4010
// transaction set. The files are not correct as a fixture is (some carry
// faults of their own), and each change is held against the file it came
// from. No change is listed as open here: every change that breaks the rule
// fails, with its breaches, and the run ends with their count by kind of
// change, so that a run shows what is left beyond the project's fixtures.
// Skipped when the variable is not set.
TEST(OneFaultVariants, HoldOnInterchangesFromElsewhere) {
    const char* root = std::getenv("VELMORA_VARIANT_SAMPLES");
    if (!root || !std::filesystem::is_directory(root)) GTEST_SKIP() << "VELMORA_VARIANT_SAMPLES names no folder";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    Tally tally;
    int held = 0, otherVersion = 0;
    for (const auto& path : files) {
        const std::vector<std::string> segs = splitSegments(withOurDelimiters(readBytes(path.string())));
        if (std::none_of(segs.begin(), segs.end(), [](const std::string& s) { return idOf(s) == "ST"; })) continue;
        // the program reads the 4010 guides; an interchange of another version is not held to them
        const bool other = std::any_of(segs.begin(), segs.end(), [](const std::string& s) {
            return idOf(s) == "GS" && s.find("*004010") == std::string::npos;
        });
        if (other) {
            ++otherVersion;
            continue;
        }
        ++held;
        const std::string name = std::filesystem::relative(path, root).string();
        holdVariants(name, segs, {}, tally,
                     [](const std::string& key, const std::string& all) { ADD_FAILURE() << key << all; });
    }
    std::cout << tally.variants << " variants of " << held << " files (" << otherVersion
              << " of another version left out), " << tally.exempt << " exempt for a reason\n";
    for (const auto& [change, n] : tally.failing) std::cout << "  " << n << " " << change << "\n";
}

}  // namespace
}  // namespace velmora::test
