#pragma once
// A composite element kept as the list of its components: component n
// (counted from 1) sits at position n. Storing past the end first adds empty
// positions, so the list's length is the highest position ever stored;
// reading outside the list gives an empty text and never grows it.
#include <algorithm>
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
        auto it = find(n);
        return it == items_.end() || it->first != n ? std::string() : it->second;
    }

    // Position 0 (or below) is not a component: it raises and changes nothing.
    void set(long n, std::string value) {
        if (n < 1) throw VelmoraError(err::OutOfRange, "ComponentList", "Subscript out of range");
        count_ = std::max(count_, n);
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
    // leaves the list as it was.
    void load(const RecordView& record, int element) {
        const auto comps = record.components();
        const auto isOwn = [element](const RecordView::Component& c) { return c.element == element; };
        items_.reserve(items_.size() + static_cast<size_t>(std::count_if(comps.begin(), comps.end(), isOwn)));
        for (const RecordView::Component& c : comps)
            if (isOwn(c)) set(c.number, std::string(c.value));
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
            out += value;
            p = n;
        }
        return out;
    }

private:
    using Items = std::vector<std::pair<long, std::string>>;
    // The first stored position at or after n.
    template <class Self>
    static auto findIn(Self& items, long n) {
        return std::lower_bound(items.begin(), items.end(), n, [](const auto& i, long k) { return i.first < k; });
    }
    Items::iterator find(long n) { return findIn(items_, n); }
    Items::const_iterator find(long n) const { return findIn(items_, n); }

    // Only positions holding text are stored, in position order, so a long
    // run of empty components costs nothing.
    Items items_;
    long count_ = 0;
};

// The check of one component position: data type and lengths.
struct ComponentRule {
    const char* type;
    int min;
    int max;
};

}  // namespace velmora
