#include "validators/out_of_place.h"

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "validation/code_places.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"

namespace velmora {

std::string_view idOfText(const Segment& s) { return fncSegmentIDView(s.ownText(), s.delimiters()); }

bool saidOutOfOrder(const Segment& s) {
    for (long i = 1; i <= s.HIPAAErrors.Count(); ++i) {
        const std::string& text = s.HIPAAErrors.Item(i).ErrDescription;
        if (text == kSegmentOutOfOrder || text == kRepeatCountExceeded) return true;
    }
    return false;
}

bool saysRepeated(const clsHIPAAError& e, std::string_view id) {
    return e.ErrSource == id && e.ErrDescription.starts_with(kRepeatCountExceeded);
}

bool codeListedInSet(std::string_view setKey, std::string_view id, std::string_view code) {
    if (code.empty()) return false;
    return std::any_of(fncCodePlaces().begin(), fncCodePlaces().end(), [&](const CodePlace& p) {
        if (p.set != setKey || p.segmentID != id) return false;
        for (std::string_view codes = p.codes; !codes.empty();) {
            const size_t end = std::min(codes.find(' '), codes.size());
            if (codes.substr(0, end) == code) return true;
            codes.remove_prefix(std::min(end + 1, codes.size()));
        }
        return false;
    });
}

Segment* lastSegmentOf(Segment& loop, Segment*& holder) {
    Segment* at = &loop;
    for (int depth = 0; depth < 64; ++depth) {
        const auto items = at->orderItems();
        auto it = std::find_if(items.rbegin(), items.rend(), [](const OrderItem& i) { return i.child && !i.beside; });
        if (it == items.rend()) return at == &loop ? nullptr : at;
        holder = at;
        at = it->child;
    }
    return nullptr;
}

std::string_view codeOfText(const Segment& s) { return fncFieldView(s.ownText(), 1, s.delimiters()); }

namespace {

// Whether a child of a loop opens a loop of its own there.
bool opensLoop(const Segment& around, const Segment& child) {
    return !child.LoopID.empty() && child.LoopID != around.LoopID;
}

// Whether a loop keeps a child out of place (not in a slot of its own).
bool keptHere(const Segment& loop, const Segment& child) {
    const auto items = loop.orderItems();
    return std::any_of(items.begin(), items.end(),
                       [&](const OrderItem& i) { return i.child == &child && loop.keptOutOfPlace(i); });
}

}  // namespace

OutOfPlaceReading::OutOfPlaceReading(Segment& set, std::string_view tranSet, std::string_view setKey)
    : tranSet_(tranSet), setKey_(setKey) {
    // every loop in file order, each child loop decided for and walked
    // before the loop's next child (a loop kept out of place is walked too)
    struct Frame {
        Segment* loop;
        size_t next = 0;
        Segment* before = nullptr;
    };
    std::vector<Frame> stack{{&set}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        const auto items = f.loop->orderItems();
        if (f.next >= items.size()) {
            stack.pop_back();
            continue;
        }
        const OrderItem& item = items[f.next++];
        Segment* child = item.child;
        if (!child || item.beside) continue;
        Segment* before = std::exchange(f.before, child);
        Segment& loop = *f.loop;
        if (!loop.keptOutOfPlace(item) && before && child->present() && opensLoop(loop, *child))
            decide(loop, *before, *child);
        if (!child->orderItems().empty() && stack.size() < 256) stack.push_back({child});
    }
}

bool OutOfPlaceReading::holdsInPlace(const Segment& loop, std::string_view id, std::string_view code,
                                     const Segment* but) const {
    const bool byCode = fncCodeListed(setKey_, loop.LoopID.view(), id, code) != CodeListing::Unknown;
    const auto same = [&](const Segment& s) { return idOfText(s) == id && (!byCode || codeOfText(s) == code); };
    if (const Ahead* a = aheadOf(&loop); a && same(*a->segment)) return true;
    return std::any_of(loop.orderItems().begin(), loop.orderItems().end(), [&](const OrderItem& i) {
        return i.child && i.child != but && !i.beside && i.child->present() && !loop.keptOutOfPlace(i) &&
               same(*i.child) && !saidOutOfOrder(*i.child);
    });
}

void OutOfPlaceReading::decide(Segment& around, Segment& before, Segment& loop) {
    Segment* holder = &around;
    Segment* one = lastSegmentOf(before, holder);
    // the one segment of a loop made without its start, right ahead of a
    // start of its own kind: the parse told it that loop's written ahead
    const bool ofItsOwn = before.bodyAheadOfStart();
    if (ofItsOwn) {
        if (before.LoopID != loop.LoopID || !one || holder != &before) return;
    } else {
        if (!one) {
            one = &before;
            holder = &around;
        }
        if (!one->present()) return;
        const std::string_view id = idOfText(*one), code = codeOfText(*one);
        bool outOfPlace = saidOutOfOrder(*one);
        for (long i = 1; !outOfPlace && i <= holder->HIPAAErrors.Count(); ++i)
            outOfPlace = saysRepeated(holder->HIPAAErrors.Item(i), id);
        // (or over its count there: a second of its code where the loop
        // lists codes for it, or of its ID where the guide allows it once)
        // (the tables first: the look through the loop only where they tell)
        if (!outOfPlace && (fncCodeListed(setKey_, holder->LoopID.view(), id, code) != CodeListing::Unknown ||
                            fncGuideAllowsOnce(tranSet_, holder->LoopID.view(), id)))
            outOfPlace = holdsInPlace(*holder, id, code, one);
        if (!outOfPlace) return;
        // (the loop that keeps it lists it, and its code, and lacks it: it is
        // that loop's, out of order; where the tables know no codes of that
        // loop's, a code another loop of the set lists is no code of its own)
        // (not a level: its body segment behind its place may be a child
        // level's, whose HL the numbering tells missing)
        const CodeListing held = fncCodeListed(setKey_, holder->LoopID.view(), id, code);
        if (holder->SegmentID() != "HL" && holder->listsChild(id) &&
            findPosNbr(tranSet_, holder->LoopID.view(), id) >= 0 &&
            !fncCodePlacedElsewhere(setKey_, holder->LoopID.view(), id, code) &&
            (held == CodeListing::Listed || (held == CodeListing::Unknown && !codeListedInSet(setKey_, id, code))) &&
            !holdsInPlace(*holder, id, code, one))
            return;
    }
    const std::string_view id = idOfText(*one), code = codeOfText(*one);
    // (one of an ID the loop's own rows place, not its start; nor one whose
    // code places it in another loop: a claim's date written twice right
    // ahead of a service is no date of the service)
    if (id == loop.SegmentID() || findPosNbr(tranSet_, loop.LoopID.view(), id) < 0 || !loop.listsChild(id) ||
        fncCodePlacedElsewhere(setKey_, loop.LoopID.view(), id, code))
        return;
    // (a copy of the loop's own one, right ahead of its start: it stands for
    // nothing the loop lacks, and shows as that loop's where no loop it
    // stands in lists it)
    // (the parse told a loop of its own one segment ahead of its start; else
    // one the loop holds in its place already is its own)
    if (!ofItsOwn && holdsInPlace(loop, id, code, nullptr)) {
        if (keptHere(*holder, *one) && findPosNbr(tranSet_, holder->LoopID.view(), id) < 0)
            shown_.emplace_back(one, &loop);
        return;
    }
    index(&loop, static_cast<uint32_t>(ahead_.size()));
    ahead_.push_back({one, holder, &loop, &around});
    one->setTakenAhead(true);
}

OutOfPlaceReading::~OutOfPlaceReading() {
    for (const Ahead& a : ahead_) a.segment->setTakenAhead(false);
}

void OutOfPlaceReading::tellOutOfOrder() {
    for (const Ahead& a : ahead_)
        if (a.lent) a.segment->markOutOfOrder();
}

void OutOfPlaceReading::showAsTaken() {
    for (const Ahead& a : ahead_) a.segment->LoopID = a.loop->LoopID.view();
    for (auto& [segment, loop] : std::exchange(shown_, {})) segment->LoopID = loop->LoopID.view();
}

namespace {

size_t slotOf(const Segment* loop, size_t mask) {
    return (reinterpret_cast<uintptr_t>(loop) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
}

}  // namespace

void OutOfPlaceReading::index(const Segment* loop, uint32_t at) {
    if ((used_ + 1) * 2 > byLoop_.size()) {
        std::vector<std::pair<const Segment*, uint32_t>> old(std::max<size_t>(16, byLoop_.size() * 2));
        old.swap(byLoop_);
        used_ = 0;
        for (const auto& [l, i] : old)
            if (l) index(l, i);
    }
    const size_t mask = byLoop_.size() - 1;
    size_t k = slotOf(loop, mask);
    while (byLoop_[k].first) k = (k + 1) & mask;
    byLoop_[k] = {loop, at};
    ++used_;
}

const OutOfPlaceReading::Ahead* OutOfPlaceReading::aheadOf(const Segment* loop) const {
    if (byLoop_.empty()) return nullptr;
    const size_t mask = byLoop_.size() - 1;
    for (size_t k = slotOf(loop, mask);; k = (k + 1) & mask) {
        if (byLoop_[k].first == loop) return &ahead_[byLoop_[k].second];
        if (!byLoop_[k].first) return nullptr;
    }
}

OutOfPlaceReading::Lending::Lending(OutOfPlaceReading& reading, ParseContext* checks) {
    // (last first: a loop has given its own segment kept behind its place
    // to the loop after it before it is lent the one ahead of its start, so
    // a slot of one segment holds one at a time; given back in the reverse
    // order, every loop is as read)
    // (and the loop made for one of them, set aside beside it)
    lent_.reserve(reading.ahead_.size() +
                  static_cast<size_t>(std::count_if(reading.ahead_.begin(), reading.ahead_.end(),
                                                    [](const Ahead& a) { return a.holder->bodyAheadOfStart(); })));
    for (auto it = reading.ahead_.rbegin(); it != reading.ahead_.rend(); ++it) {
        Ahead& a = *it;
        auto l = a.holder->lendChild(*a.segment, *a.loop, checks);
        if (!l) continue;
        lent_.push_back(std::move(*l));
        a.lent = true;
        if (a.holder->bodyAheadOfStart())
            if (auto aside = a.around->setAsideChild(*a.holder)) lent_.push_back(std::move(*aside));
    }
}

OutOfPlaceReading::Lending::~Lending() {
    for (auto l = lent_.rbegin(); l != lent_.rend(); ++l) Segment::giveBack(*l);
}

}  // namespace velmora
