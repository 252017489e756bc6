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

namespace {

std::string_view codeOf(const Segment& s) { return fncFieldView(s.ownText(), 1, s.delimiters()); }

// Whether a child of a loop opens a loop of its own there.
bool opensLoop(const Segment& around, const Segment& child) {
    return !child.LoopID.empty() && child.LoopID != around.LoopID;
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
    const auto same = [&](const Segment& s) { return idOfText(s) == id && (!byCode || codeOf(s) == code); };
    if (const Ahead* a = aheadOf(&loop); a && same(*a->segment)) return true;
    return std::any_of(loop.orderItems().begin(), loop.orderItems().end(), [&](const OrderItem& i) {
        return i.child && i.child != but && !i.beside && i.child->present() && !loop.keptOutOfPlace(i) &&
               same(*i.child) && !saidOutOfOrder(*i.child);
    });
}

void OutOfPlaceReading::decide(Segment& around, Segment& before, Segment& loop) {
    if (byLoop_.count(&loop)) return;
    Segment* holder = &around;
    Segment* one = lastSegmentOf(before, holder);
    // the one segment of a loop made without its start, right ahead of a
    // start of its own kind: the parse told it that loop's written ahead
    const bool ofItsOwn = before.bodyAheadOfStart() && before.startMissing();
    if (ofItsOwn) {
        if (before.LoopID != loop.LoopID || !one || holder != &before) return;
    } else {
        if (!one) {
            one = &before;
            holder = &around;
        }
        if (!one->present()) return;
        const std::string_view id = idOfText(*one);
        bool outOfPlace = saidOutOfOrder(*one);
        for (long i = 1; !outOfPlace && i <= holder->HIPAAErrors.Count(); ++i)
            outOfPlace = saysRepeated(holder->HIPAAErrors.Item(i), id);
        if (!outOfPlace) return;
        // (the loop that keeps it lists it and lacks it: it is that loop's, out of order)
        if (holder->listsChild(id) && findPosNbr(tranSet_, holder->LoopID.view(), id) >= 0 &&
            !holdsInPlace(*holder, id, codeOf(*one), one))
            return;
    }
    const std::string_view id = idOfText(*one), code = codeOf(*one);
    // (one of an ID the loop's own rows place, not its start; nor one whose
    // code places it in another loop: a claim's date written twice right
    // ahead of a service is no date of the service)
    if (id == loop.SegmentID() || findPosNbr(tranSet_, loop.LoopID.view(), id) < 0 || !loop.listsChild(id) ||
        fncCodePlacedElsewhere(setKey_, loop.LoopID.view(), id, code))
        return;
    if (holdsInPlace(loop, id, code, nullptr)) return;
    byLoop_.emplace(&loop, ahead_.size());
    ahead_.push_back({one, holder, &loop});
}

const OutOfPlaceReading::Ahead* OutOfPlaceReading::aheadOf(const Segment* loop) const {
    const auto it = byLoop_.find(loop);
    return it == byLoop_.end() ? nullptr : &ahead_[it->second];
}

OutOfPlaceReading::Lending::Lending(OutOfPlaceReading& reading) {
    for (Ahead& a : reading.ahead_)
        if (auto l = a.holder->lendChild(*a.segment, *a.loop)) {
            lent_.push_back(*l);
            a.lent = true;
        }
}

OutOfPlaceReading::Lending::~Lending() {
    for (auto l = lent_.rbegin(); l != lent_.rend(); ++l) Segment::giveBack(*l);
}

}  // namespace velmora
