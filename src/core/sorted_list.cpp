/*
 * Keeps live and removed entries together in one vector and puts it in order only when a read or a
 * removal needs it. Add appends and raises unsorted_; lookups, top calls and listings run
 * sortIfNeeded before they walk slots_. Removal marks a slot and lowers count_, so slots_.size()
 * can exceed count_ until compact drops the marked slots. Finding a key goes through search, which
 * answers with a 1-based position, or 0 for none.
 */
#include "core/sorted_list.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "core/errors.h"
#include "core/text.h"

namespace velmora {

namespace {
void keyInvalid() {
    throw VelmoraError(err::SortKeyInvalid, "", "Key Invalid: Text keys are invalid when SortMode is Numeric");
}
}  // namespace

void clsSortedList::Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
}

void clsSortedList::SortMode(int v) {
    if (count_ != 0)
        throw VelmoraError(err::SortModeFailure, "",
                           "SortMode Failure: You cannot change the SortMode unless the list is empty.");
    sortMode_ = v;
}

int clsSortedList::compare(const Slot& a, const Slot& b) const {
    if (sortMode_ == 0) return a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
    int c = ::strcasecmp(a.key.c_str(), b.key.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// With 250 live items g is 25, so there is room for 25 more, and shrink_ becomes 225, the count
// below which compact moves the slots to a smaller vector.
void clsSortedList::reserveStep() {
    // grow by a tenth of the count (halves to even), at least ten slots
    long g = std::max(10L, static_cast<long>(std::nearbyint(count_ / 10.0)));
    shrink_ = count_ - g;
    slots_.reserve(slots_.size() + static_cast<size_t>(g));
}

void clsSortedList::Add(const std::string& key, std::string value) {
    Slot s;
    s.key = key;
    if (sortMode_ == 0) {
        // Checked before the push, so a refused key leaves the list as it was.
        if (!fncIsNumeric(key)) keyInvalid();
        s.num = std::strtod(trimBlanks(key).c_str(), nullptr);
    }
    s.value = std::move(value);
    if (slots_.size() == slots_.capacity()) reserveStep();
    slots_.push_back(std::move(s));
    ++count_;
    unsorted_ = true;
}

void clsSortedList::sortIfNeeded() {
    if (!unsorted_) return;
    // Stable, so entries with equal keys keep the order they were added in.
    std::stable_sort(slots_.begin(), slots_.end(), [this](const Slot& a, const Slot& b) { return compare(a, b) < 0; });
    unsorted_ = false;
}

void clsSortedList::compact() {
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.removed; }), slots_.end());
    // After growth at 250 items, a count of 224 is under 225: the new vector gets room for 224 +
    // 22 slots and shrink_ drops to 202.
    if (count_ < shrink_) {
        std::vector<Slot> fresh;
        long g = std::max(10L, static_cast<long>(std::nearbyint(count_ / 10.0)));
        shrink_ = count_ - g;
        fresh.reserve(slots_.size() + static_cast<size_t>(g));
        for (auto& s : slots_) fresh.push_back(std::move(s));
        slots_ = std::move(fresh);
    }
}

long clsSortedList::search(const std::string& key) {
    sortIfNeeded();
    Slot probe;
    probe.key = key;
    if (sortMode_ == 0) {
        if (!fncIsNumeric(key)) {
            if (slots_.empty()) return 0;
            throw VelmoraError(13, "clsSortedList", "Type mismatch");
        }
        probe.num = std::strtod(trimBlanks(key).c_str(), nullptr);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto it = std::lower_bound(slots_.begin(), slots_.end(), probe,
                                   [this](const Slot& a, const Slot& b) { return compare(a, b) < 0; });
        // among equal keys prefer a live slot
        for (auto j = it; j != slots_.end() && compare(*j, probe) == 0; ++j)
            if (!j->removed) return static_cast<long>(j - slots_.begin()) + 1;
        // Only removed slots hold this key. Dropping them invalidates the iterator, so the search
        // runs once more and then finds none.
        if (it != slots_.end() && compare(*it, probe) == 0) { compact(); continue; }
        return 0;
    }
    return 0;
}

void clsSortedList::Remove(const std::string& Key) {
    long i = search(Key);
    if (i == 0) return;
    Slot& s = slots_[static_cast<size_t>(i - 1)];
    // The key stays, because the slot must keep its place in the order for later binary searches.
    s.value.clear();
    s.removed = true;
    --count_;
}

void clsSortedList::RemoveTop() {
    sortIfNeeded();
    for (auto& s : slots_)
        if (!s.removed) { s.value.clear(); s.removed = true; --count_; return; }
}

bool clsSortedList::GetTop(std::string& TopBuffer) {
    sortIfNeeded();
    for (auto& s : slots_)
        if (!s.removed) { TopBuffer = s.value; return true; }
    TopBuffer.clear();
    return false;
}

std::vector<std::string> clsSortedList::Items() {
    std::vector<std::string> out;
    // An empty list gives a vector without even the unused index 0.
    if (count_ == 0) return out;
    sortIfNeeded();
    out.push_back({});
    for (auto& s : slots_) if (!s.removed) out.push_back(s.value);
    return out;
}

std::vector<std::string> clsSortedList::Keys() {
    std::vector<std::string> out;
    if (count_ == 0) return out;
    sortIfNeeded();
    out.push_back({});
    for (auto& s : slots_) if (!s.removed) out.push_back(s.key);
    return out;
}

bool clsSortedList::Exists(const std::string& Key) {
    // Thrown here even for an empty list, where search would answer 0.
    if (sortMode_ == 0 && !fncIsNumeric(Key)) keyInvalid();
    return search(Key) != 0;
}

std::string clsSortedList::Item(const std::string& Key) {
    // An absent key and an empty value look the same here; Exists tells them apart.
    long i = search(Key);
    return i == 0 ? std::string() : slots_[static_cast<size_t>(i - 1)].value;
}

}  // namespace velmora
