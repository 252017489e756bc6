#include "validation/date_places.h"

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

// The qualifiers of the dates one loop of a set takes, as the guides list
// them (and the validators check them), blank-separated. A loop whose ID
// covers loops of different dates (a 271's subscriber and dependent names)
// lists them all. Sets and loops not here are never told apart by date.
constexpr DateLoop kDateLoops[] = {
    // eligibility: the name's dates, then its inquiry's or benefit's
    {"270", "2100", "102 307 435 472"},
    {"270", "2110", "307 435 472"},
    {"271", "2100", "102 152 209 291 307 318 340 341 342 343 346 347 356 357 382 435 442 457 458 472 539 540 636 771"},
    {"271", "2110", "193 194 198 290 292 295 304 307 318 348 349 356 357 435 472 636 771"},
    // claim status: the claim's period, the line's date
    {"276", "2200", "232"},
    {"276", "2210", "472"},
    {"277", "2200", "232"},
    {"277", "2220", "472"},
    // premium payment (DTM)
    {"820", "H_TS", "009 035 582"},
    {"820", "2300", "582"},
    // enrollment
    {"834", "H_TS", "007 303 382 388"},
    {"834", "2000", "286 296 297 300 301 303 336 337 338 339 340 341 350 351 356 357 383 393 394 473 474"},
    {"834", "2200", "360 361"},
    {"834", "2300", "303 348 349 543"},
    {"834", "2320", "344 345"},
    // remittance (DTM)
    {"835", "H_TS", "405"},
    {"835", "2100", "036 050 232 233"},
    {"835", "2110", "150 151 472"},
    // claims: the claim's, the other payer's, the line's, the line's adjudication
    {"837P", "2300", "454 304 431 453 438 439 484 455 471 360 361 297 296 435 096 090 091"},
    {"837P", "2330", "573"},
    {"837P", "2400", "472 607 463 461 304 738 739 119 480 481 011 431 455 453 454 438"},
    {"837P", "2430", "573"},
    {"837I", "2300", "096 434 435"},
    {"837I", "2330", "573"},
    {"837I", "2400", "472 866"},
    {"837I", "2430", "573"},
    {"837D", "2300", "435 096 330 439 452 472"},
    {"837D", "2330", "573"},
    {"837D", "2400", "472 441 452 446"},
    {"837D", "2430", "573"},
};

}  // namespace

std::string_view fncGuideSetKey(std::string_view tranSet, std::string_view guide) noexcept {
    if (tranSet != "837") return tranSet;
    if (guide.empty()) return "837P";
    for (const ClaimGuide& g : kClaimGuides)
        if (guide.substr(0, 10) == g.prefix) return g.set;
    return {};
}

std::span<const DateLoop> fncDateLoops() noexcept { return kDateLoops; }

bool fncDatePlacedElsewhere(std::string_view setKey, std::string_view loopKey, std::string_view qualifier) noexcept {
    if (setKey.empty() || qualifier.empty()) return false;
    // the rows of a set stand together
    struct SetRows {
        std::string_view set;
        size_t from, to;
    };
    static const std::vector<SetRows> bySet = [] {
        std::vector<SetRows> out;
        for (size_t i = 0; i < std::size(kDateLoops); ++i) {
            if (out.empty() || out.back().set != kDateLoops[i].set) out.push_back({kDateLoops[i].set, i, i});
            out.back().to = i + 1;
        }
        return out;
    }();
    const SetRows* rows = nullptr;
    for (const SetRows& r : bySet)
        if (sameText(r.set, setKey)) rows = &r;
    if (!rows) return false;
    // its own loop's row first, which lists the qualifier in nearly every file
    size_t own = SIZE_MAX;
    for (size_t i = rows->from; i < rows->to && own == SIZE_MAX; ++i)
        if (sameText(kDateLoops[i].loopKey, loopKey)) own = i;
    if (own == SIZE_MAX || idListed(kDateLoops[own].qualifiers, qualifier)) return false;
    for (size_t i = rows->from; i < rows->to; ++i)
        if (i != own && idListed(kDateLoops[i].qualifiers, qualifier)) return true;
    return false;
}

}  // namespace velmora
