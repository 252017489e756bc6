#include "validation/code_places.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/text.h"

namespace velmora {

namespace {

// The 837's guides by the first ten characters of GS08 or REF*87.
struct ClaimGuide {
    std::string_view prefix;
    std::string_view set;
};
constexpr ClaimGuide kClaimGuides[] = {
    {"004010X096", "837I"},
    {"004010X097", "837D"},
    {"004010X098", "837P"},
};

// The codes a segment's first element takes in one loop of a set, as the
// guides list them (and the validators check them), blank-separated. A loop
// key whose loops take different dates (a 271's subscriber and dependent
// names) lists them all. Sets, loops and segments not here are never told
// apart by code. The rows of a set stand together.
constexpr CodePlace kCodePlaces[] = {
    // eligibility: the name's dates, then its inquiry's or benefit's
    {"270", "DTP", "2100", "102 307 435 472"},
    {"270", "DTP", "2110", "307 435 472"},
    {"271", "DTP", "2100", "102 152 209 291 307 318 340 341 342 343 346 347 356 357 382 435 442 457 458 472 539 540 636 771"},
    {"271", "DTP", "2110", "193 194 198 290 292 295 304 307 318 348 349 356 357 435 472 636 771"},
    // claim status: the claim's period, the line's date
    {"276", "DTP", "2200", "232"},
    {"276", "DTP", "2210", "472"},
    {"277", "DTP", "2200", "232"},
    {"277", "DTP", "2220", "472"},
    {"277", "REF", "2200", "1K BLT EA"},
    {"277", "REF", "2220", "FJ"},
    // premium payment (DTM)
    {"820", "DTM", "H_TS", "009 035 582"},
    {"820", "DTM", "2300", "582"},
    // enrollment
    {"834", "DTP", "H_TS", "007 303 382 388"},
    {"834", "DTP", "2000", "286 296 297 300 301 303 336 337 338 339 340 341 350 351 356 357 383 393 394 473 474"},
    {"834", "DTP", "2200", "360 361"},
    {"834", "DTP", "2300", "303 348 349 543"},
    {"834", "DTP", "2320", "344 345"},
    // (a member's names by the function of their contact)
    {"834", "PER", "2100A", "IP"},
    {"834", "PER", "2100D", "EP"},
    {"834", "PER", "2100E", "SK"},
    {"834", "PER", "2100F", "PQ"},
    {"834", "PER", "2100G", "RP"},
    {"834", "REF", "H_TS", "38"},
    {"834", "REF", "2000", "0F 1L 17 23 3H DX F6 Q4 ZZ 60 QQ"},
    {"834", "REF", "2300", "17 1L ZZ"},
    {"834", "REF", "2320", "60 6P A6 SY ZZ"},
    // remittance (DTM)
    {"835", "DTM", "H_TS", "405"},
    {"835", "DTM", "2100", "036 050 232 233"},
    {"835", "DTM", "2110", "150 151 472"},
    {"835", "AMT", "2100", "AU D8 DY F5 I NL T T2 ZK ZL ZM ZN ZO ZZ"},
    {"835", "AMT", "2110", "B6 DY KH NE T T2 ZK ZL ZM ZN ZO"},
    // claims: the dates of the claim, the other payer, the line and the line's
    // adjudication; the providers' specialties by their role in each name; the
    // other payer's names' references by their qualifiers (read only where a
    // name block stands between another name and its body, or where the
    // segments after a reference tell a later name written without its NM1:
    // else a reference with another name's qualifier where it stands is the
    // validator's "Invalid Value", since the names' lists overlap and a wrong
    // qualifier is the likelier fault)
    {"837P", "DTP", "2300", "454 304 431 453 438 439 484 455 471 360 361 297 296 435 096 090 091"},
    {"837P", "DTP", "2330", "573"},
    {"837P", "DTP", "2400", "472 607 463 461 304 738 739 119 480 481 011 431 455 453 454 438"},
    {"837P", "DTP", "2430", "573"},
    {"837P", "PRV", "2310A", "RF"},
    {"837P", "PRV", "2310B", "PE"},
    {"837P", "PRV", "2420A", "PE"},
    {"837P", "PRV", "2420F", "RF"},
    {"837P", "REF", "2330A", "1W 23 IG SY"},
    {"837P", "REF", "2330B", "2U F8 FY NF TJ 9F G1 T4"},
    {"837P", "REF", "2330C", "1W 23 IG SY"},
    {"837P", "REF", "2330D", "1B 1C 1D EI G2 LU N5"},
    {"837P", "REF", "2330E", "1B 1C 1D EI G2 LU N5"},
    {"837P", "REF", "2330F", "1A 1B 1C 1D EI G2 LU N5"},
    {"837P", "REF", "2330G", "1A 1B 1C 1D G2 LU N5"},
    {"837P", "REF", "2330H", "1B 1C 1D EI G2 N5"},
    // (a line's provider names: what the professional claim's checks take for each)
    {"837P", "REF", "2420A", "0B 1B 1C 1D 1G 1H EI G2 LU N5 SY X5"},
    {"837P", "REF", "2420B", "0B 1A 1B 1C 1D 1G 1H EI G2 LU N5 SY U3 X5"},
    {"837P", "REF", "2420C", "0B 1A 1B 1C 1D 1G 1H G2 LU N5 TJ X4 X5"},
    {"837P", "REF", "2420D", "0B 1B 1C 1D 1G 1H EI G2 LU N5 SY X5"},
    {"837P", "REF", "2420E", "0B 1B 1C 1D 1G 1H EI G2 LU N5 SY X5"},
    {"837P", "REF", "2420F", "0B 1B 1C 1D 1G 1H EI G2 LU N5 SY X5"},
    {"837P", "REF", "2420G", "9F G1"},
    {"837I", "DTP", "2300", "096 434 435"},
    {"837I", "DTP", "2330", "573"},
    {"837I", "DTP", "2400", "472 866"},
    {"837I", "DTP", "2430", "573"},
    {"837I", "PRV", "2310A", "AT SU"},
    {"837I", "PRV", "2310B", "OP"},
    {"837I", "PRV", "2310C", "OT PE"},
    {"837I", "PRV", "2310E", "RP"},
    {"837I", "REF", "2330A", "1W 23 IG SY"},
    {"837I", "REF", "2330B", "2U F8 FY NF TJ 9F G1"},
    {"837I", "REF", "2330C", "1W IG SY"},
    {"837I", "REF", "2330D", "1A 1B 1C 1D 1G 1H EI G2 LU N5"},
    {"837I", "REF", "2330E", "1A 1B 1C 1D 1G 1H EI G2 LU N5"},
    {"837I", "REF", "2330F", "1A 1B 1C 1D 1G 1H EI G2 LU N5"},
    {"837I", "REF", "2330H", "1B 1C 1D EI G2 LU N5"},
    {"837D", "DTP", "2300", "435 096 330 439 452 472"},
    {"837D", "DTP", "2330", "573"},
    {"837D", "DTP", "2400", "472 441 452 446"},
    {"837D", "DTP", "2430", "573"},
    {"837D", "PRV", "2310A", "RF"},
    {"837D", "PRV", "2310B", "PE"},
    {"837D", "PRV", "2310D", "AS"},
    {"837D", "PRV", "2420A", "PE"},
    {"837D", "PRV", "2420C", "AS"},
    {"837D", "REF", "2330A", "1W 23 IG SY"},
    {"837D", "REF", "2330B", "2U D8 F8 FY NF TJ 9F G1 T4"},
    {"837D", "REF", "2330C", "1W 23 IG SY"},
    {"837D", "REF", "2330D", "0B 1A 1B 1C 1D 1E 1H EI G2 G5 LU SY TJ"},
    {"837D", "REF", "2330E", "0B 1A 1B 1C 1D 1E 1H EI G2 G5 LU SY TJ"},
};

// The codes of a segment that a loop holds once each, where the guides give
// the segment several rows of its own there and a code picks out a row of a
// single repeat (an enrollment member's subscriber number and policy number).
constexpr CodePlace kCodesOnce[] = {
    {"834", "REF", "2000", "0F 1L"},
};

}  // namespace

std::string_view fncGuideSetKey(std::string_view tranSet, std::string_view guide) noexcept {
    if (tranSet != "837") return tranSet;
    if (guide.empty()) return "837P";
    for (const ClaimGuide& g : kClaimGuides)
        if (guide.substr(0, 10) == g.prefix) return g.set;
    return {};
}

std::span<const CodePlace> fncCodePlaces() noexcept { return kCodePlaces; }

namespace {

// A segment ID of up to three characters as one number (0: a longer one),
// for the question asked of nearly every segment read.
constexpr uint32_t packedId(std::string_view id) noexcept {
    if (id.empty() || id.size() > 3) return 0;
    uint32_t v = static_cast<uint32_t>(id.size());
    for (const char c : id) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

struct SetRows {
    std::string_view set;
    std::vector<uint32_t> segments;          // those its rows tell apart by code (packed)
    std::vector<std::vector<size_t>> rows;   // each one's rows, in table order
    // The rows of the segment, or nullptr where the set's rows do not tell it by code.
    const std::vector<size_t>* of(std::string_view segmentID) const {
        const uint32_t id = packedId(segmentID);
        if (!id) return nullptr;
        const auto it = std::find(segments.begin(), segments.end(), id);
        return it == segments.end() ? nullptr : &rows[static_cast<size_t>(it - segments.begin())];
    }
};

const SetRows* findRowsOfSet(std::string_view setKey) noexcept;

// The rows of one set, or nullptr (the set asked last on this thread is
// kept: a file holds sets of few kinds).
const SetRows* rowsOfSet(std::string_view setKey) noexcept {
    thread_local char lastKey[8] = {};
    thread_local size_t lastSize = SIZE_MAX;
    thread_local const SetRows* last = nullptr;
    if (setKey.size() == lastSize && std::equal(setKey.begin(), setKey.end(), lastKey)) return last;
    last = findRowsOfSet(setKey);
    lastSize = setKey.size() < sizeof lastKey ? setKey.size() : SIZE_MAX;
    if (lastSize != SIZE_MAX) std::copy(setKey.begin(), setKey.end(), lastKey);
    return last;
}

const SetRows* findRowsOfSet(std::string_view setKey) noexcept {
    static const std::vector<SetRows> bySet = [] {
        std::vector<SetRows> out;
        for (size_t i = 0; i < std::size(kCodePlaces); ++i) {
            const CodePlace& p = kCodePlaces[i];
            if (out.empty() || out.back().set != p.set) out.push_back({p.set, {}, {}});
            SetRows& set = out.back();
            if (!set.of(p.segmentID)) {
                set.segments.push_back(packedId(p.segmentID));
                set.rows.emplace_back();
            }
            set.rows[static_cast<size_t>(std::find(set.segments.begin(), set.segments.end(), packedId(p.segmentID)) -
                                         set.segments.begin())]
                .push_back(i);
        }
        return out;
    }();
    for (const SetRows& r : bySet)
        if (sameText(r.set, setKey)) return &r;
    return nullptr;
}

// The row of loopID among the segment's rows, or SIZE_MAX.
size_t rowOfLoop(const std::vector<size_t>& rows, std::string_view loopID) noexcept {
    for (const size_t i : rows) {
        const CodePlace& p = kCodePlaces[i];
        if (loopID.size() >= p.loop.size() && sameText(loopID.substr(0, p.loop.size()), p.loop)) return i;
    }
    return SIZE_MAX;
}

}  // namespace

bool fncCodePlacedElsewhere(std::string_view setKey, std::string_view loopID, std::string_view segmentID,
                            std::string_view code) noexcept {
    if (setKey.empty() || code.empty()) return false;
    const SetRows* set = rowsOfSet(setKey);
    const std::vector<size_t>* rows = set ? set->of(segmentID) : nullptr;
    if (!rows) return false;
    // the loop's own row first, which lists the code in nearly every file
    const size_t own = rowOfLoop(*rows, loopID);
    if (own == SIZE_MAX || idListed(kCodePlaces[own].codes, code)) return false;
    return std::any_of(rows->begin(), rows->end(),
                       [&](size_t i) { return i != own && idListed(kCodePlaces[i].codes, code); });
}

bool fncCodeAllowsOnce(std::string_view setKey, std::string_view loopID, std::string_view segmentID,
                       std::string_view code) noexcept {
    if (code.empty()) return false;
    return std::any_of(std::begin(kCodesOnce), std::end(kCodesOnce), [&](const CodePlace& p) {
        return sameText(p.set, setKey) && sameText(p.segmentID, segmentID) && loopID.size() >= p.loop.size() &&
               sameText(loopID.substr(0, p.loop.size()), p.loop) && idListed(p.codes, code);
    });
}

CodeListing fncCodeListed(std::string_view setKey, std::string_view loopID, std::string_view segmentID,
                          std::string_view code) noexcept {
    const SetRows* set = setKey.empty() ? nullptr : rowsOfSet(setKey);
    const std::vector<size_t>* rows = set ? set->of(segmentID) : nullptr;
    const size_t own = rows ? rowOfLoop(*rows, loopID) : SIZE_MAX;
    if (own == SIZE_MAX) return CodeListing::Unknown;
    return idListed(kCodePlaces[own].codes, code) ? CodeListing::Listed : CodeListing::NotListed;
}

}  // namespace velmora
