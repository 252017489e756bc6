#pragma once
// A composite element kept as the list of its components: component n
// (counted from 1) sits at position n. Storing past the end first adds empty
// positions, so the list's length is the highest position ever stored;
// reading outside the list gives an empty text and never grows it.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/record.h"

namespace velmora {

class ComponentList {
public:
    long Count() const { return count_; }

    std::string get(long n) const {
        if (const Item* t = tail(); t && n >= t->first) return std::string(tailComponent(*t, n));
        auto it = find(n);
        return it == items_.end() || it->first != n ? std::string() : it->second;
    }

    // Position 0 (or below) is not a component: it raises and changes nothing.
    void set(long n, std::string value) {
        if (n < 1) throw VelmoraError(err::OutOfRange, "ComponentList", "Subscript out of range");
        if (const Item* t = tail(); t && n >= t->first) unpackTail();
        count_ = std::max<long>(count_, n);
        auto it = find(n);
        const bool there = it != items_.end() && it->first == n;
        if (value.empty()) {
            if (there) items_.erase(it);
        } else if (there) {
            it->second = std::move(value);
        } else {
            items_.emplace(it, n, std::move(value));
        }
    }

    // Reads element `element` of a parsed segment: every stored component at
    // its own number (gaps stay empty positions). An element that yielded no
    // component is kept whole as component 1; an element that is not there
    // leaves the list as it was. Components past position `apart` (those
    // past the ones a composite defines) are kept together as the text they
    // stand in, to be read back and written back, not one by one.
    void load(const RecordView& record, int element, long apart = LONG_MAX) {
        for (const RecordView::Component& c : record.components(element)) {
            if (c.number > apart) {
                keepTail(c, record.element(element));
                break;
            }
            set(c.number, std::string(c.value));
        }
        if (!record.isComposite(element))
            if (const std::string_view v = record.element(element); !v.empty()) set(1, std::string(v));
    }

    // Components 1 up to the last one holding text, joined by the component
    // separator; empty when none holds text.
    std::string joined(char separator) const {
        if (items_.empty()) return {};
        std::string out;
        long p = 1;
        for (const auto& [n, value] : items_) {
            out.append(static_cast<size_t>(n - p), separator);
            if (tailed_ && &value == &items_.back().second) {
                // the tail, written with this separator
                const size_t at = out.size();
                out.append(value, 1);
                if (value[0] != separator) std::replace(out.begin() + static_cast<ptrdiff_t>(at), out.end(), value[0], separator);
                break;
            }
            out += value;
            p = n;
        }
        return out;
    }

    // Calls f(n, value) for each position n up to `last` that holds text, in order.
    template <class F>
    void forEach(long last, F&& f) const {
        for (const auto& [n, value] : items_) {
            if (n > last) return;
            if (tailed_ && &value == &items_.back().second) {
                walkTail(items_.back(), last, f);
                return;
            }
            f(n, std::string_view(value));
        }
    }

private:
    using Item = std::pair<long, std::string>;
    using Items = std::vector<Item>;
    // The first stored position at or after n.
    template <class Self>
    static auto findIn(Self& items, long n) {
        return std::lower_bound(items.begin(), items.end(), n, [](const auto& i, long k) { return i.first < k; });
    }
    Items::iterator find(long n) { return findIn(items_, n); }
    Items::const_iterator find(long n) const { return findIn(items_, n); }

    // The tail: the last item when there is one, at the first position it
    // holds, its text the separator it was read with and then the
    // components from that position on as they stood (the last holding text).
    const Item* tail() const { return tailed_ ? &items_.back() : nullptr; }
    void keepTail(const RecordView::Component& first, std::string_view element) {
        const char sep = element[static_cast<size_t>(first.value.data() - element.data()) - 1];
        std::string_view rest = element.substr(static_cast<size_t>(first.value.data() - element.data()));
        rest = rest.substr(0, rest.find_last_not_of(sep) + 1);
        std::string text(1, sep);
        text += rest;
        items_.emplace_back(first.number, std::move(text));
        tailed_ = true;
        count_ = std::max<long>(count_, first.number + static_cast<long>(std::count(rest.begin(), rest.end(), sep)));
    }
    // Calls f(n, value) for each component of the tail up to `last` that holds text.
    template <class F>
    static void walkTail(const Item& t, long last, F&& f) {
        const std::string_view text = std::string_view(t.second).substr(1);
        const char sep = t.second[0];
        long n = t.first;
        for (size_t from = 0; from <= text.size() && n <= last; ++n) {
            const size_t to = std::min(text.find(sep, from), text.size());
            if (to > from) f(n, text.substr(from, to - from));
            from = to + 1;
        }
    }
    static std::string_view tailComponent(const Item& t, long n) {
        std::string_view found;
        walkTail(t, n, [&](long at, std::string_view v) {
            if (at == n) found = v;
        });
        return found;
    }
    // The tail as positions of their own again, for a change among them.
    void unpackTail() {
        Item t = std::move(items_.back());
        items_.pop_back();
        tailed_ = false;
        walkTail(t, LONG_MAX, [&](long n, std::string_view v) { items_.emplace_back(n, std::string(v)); });
    }

    // Only positions holding text are stored, in position order, so a long
    // run of empty components costs nothing.
    Items items_;
    long count_ : 63 = 0;
    bool tailed_ : 1 = false;  // the last item is the tail (see tail())
};
static_assert(sizeof(void*) != 8 || sizeof(ComponentList) == 32);

// The check of one component position: data type and lengths.
struct ComponentRule {
    const char* type;
    int min;
    int max;
};

}  // namespace velmora
