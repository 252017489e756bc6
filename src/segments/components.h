#pragma once
// A composite element kept as the list of its components: component n
// (counted from 1) sits at position n. Storing past the end first adds empty
// positions, so the list's length is the highest position ever stored;
// reading outside the list gives an empty text and never grows it.
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/record.h"

namespace velmora {

class ComponentList {
public:
    long Count() const { return static_cast<long>(items_.size()); }

    std::string get(long n) const {
        if (n < 1 || n > Count()) return {};
        return items_[static_cast<size_t>(n - 1)];
    }

    // Position 0 (or below) is not a component: it raises and changes nothing.
    void set(long n, std::string value) {
        if (n < 1) throw VelmoraError(err::OutOfRange, "ComponentList", "Subscript out of range");
        if (n > Count()) items_.resize(static_cast<size_t>(n));
        items_[static_cast<size_t>(n - 1)] = std::move(value);
    }

    // Reads element `element` of a parsed segment: every stored component at
    // its own number (gaps stay empty positions). An element that yielded no
    // component is kept whole as component 1; an element that is not there
    // leaves the list as it was.
    void load(const clsHIPAARecord& record, int element) {
        for (const auto& [key, c] : record.CompFields)
            if (c.MainFieldNbr == element && c.ComponentNbr >= 1) set(c.ComponentNbr, c.Value);
        if (!record.fncIsCompField(element))
            if (const clsHIPAAField* f = record.Fields.Item(elementCode(record.RecordType, element))) set(1, f->Value);
    }

    // Components 1 up to the last one holding text, joined by the component
    // separator; empty when none holds text.
    std::string joined(char separator) const {
        size_t last = items_.size();
        while (last > 0 && items_[last - 1].empty()) --last;
        std::string out;
        for (size_t i = 0; i < last; ++i) {
            if (i > 0) out += separator;
            out += items_[i];
        }
        return out;
    }

private:
    std::vector<std::string> items_;
};

// The check of one component position: data type and lengths.
struct ComponentRule {
    const char* type;
    int min;
    int max;
};

}  // namespace velmora
