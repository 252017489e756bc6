/*
 * Cuts one segment text at its delimiters and keeps the result for lookup by code or position.
 * RecordView::split finds the elements as views into the text and notes which are composites.
 * clsHIPAARecord::fncParseRecord runs it over its own copy of the text, then copies the non-empty
 * elements and components into two keyed lists, so the record's values outlive the views.
 */
#include "core/record.h"

#include <algorithm>

#include "core/collection.h"
#include "core/errors.h"
#include "core/text.h"

namespace velmora {

// Pads to two digits, the form numberOf reads back: "NM1" with 3 gives "NM103", with 12 "NM112".
std::string elementCode(std::string_view segmentId, int number) {
    std::string code(segmentId);
    if (number < 10) code += '0';
    code += std::to_string(number);
    return code;
}

// An empty sKey skips the duplicate check, so several items may stand without a key. The reference
// points into the vector and must not be kept across a later add or removal.
clsHIPAAField& colHIPAAFields::Add(std::string FieldCode, std::string Value, std::string sKey) {
    if (!sKey.empty() && Item(std::string_view(sKey)))
        throw VelmoraError(err::DuplicateKey, "colHIPAAFields", "This key is already associated with an element of this collection");
    items_.push_back({std::move(sKey), clsHIPAAField{std::move(FieldCode), std::move(Value)}});
    return items_.back().second;
}

const clsHIPAAField* colHIPAAFields::Item(std::string_view key) const {
    for (auto& [k, f] : items_)
        if (sameFolded(k, key)) return &f;
    return nullptr;
}

const clsHIPAAField* colHIPAAFields::Item(long position) const {
    if (position < 1 || position > Count()) return nullptr;
    return &items_[static_cast<size_t>(position - 1)].second;
}

void colHIPAAFields::Remove(long position) {
    if (position < 1 || position > Count())
        throw VelmoraError(err::OutOfRange, "colHIPAAFields", "Subscript out of range");
    items_.erase(items_.begin() + (position - 1));
}

clsCompField& colCompFields::Add(std::string MainFieldCode, int MainFieldNbr, int ComponentNbr, std::string Value,
                                 std::string sKey) {
    if (!sKey.empty() && Item(std::string_view(sKey)))
        throw VelmoraError(err::DuplicateKey, "colCompFields", "This key is already associated with an element of this collection");
    // The braces follow the field order of clsCompField, not the parameter order; both numbers are
    // ints, so a swap would compile unnoticed.
    items_.push_back({std::move(sKey), clsCompField{std::move(Value), std::move(MainFieldCode), ComponentNbr, MainFieldNbr}});
    return items_.back().second;
}

const clsCompField* colCompFields::Item(std::string_view key) const {
    for (auto& [k, f] : items_)
        if (sameFolded(k, key)) return &f;
    return nullptr;
}

const clsCompField* colCompFields::Item(long position) const {
    if (position < 1 || position > Count()) return nullptr;
    return &items_[static_cast<size_t>(position - 1)].second;
}

void colCompFields::Remove(long position) {
    if (position < 1 || position > Count())
        throw VelmoraError(err::OutOfRange, "colCompFields", "Subscript out of range");
    items_.erase(items_.begin() + (position - 1));
}

// With '*', ':' and '~', the text "SV1*HC:99213*40~*" gives the ID "SV1", elements "HC:99213" and
// "40", and composites {1}. The last '*' lies past bodyEnd, so element 2 stops at the terminator.
void RecordView::split(std::string_view s, const Delimiters& d) {
    id_ = {};
    elements_.clear();
    composites_.clear();
    separatorSeen_ = false;
    component_ = d.component;
    const char E = d.element, C = d.component, T = d.terminator;
    size_t p = (E != 0) ? s.find(E) : std::string_view::npos;
    if (p == std::string_view::npos) {
        // no element separator at all: no elements, and an ID only when the
        // text ends at its terminator ("PAT~")
        if (E != 0 && T != 0 && !s.empty() && s.back() == T) id_ = s.substr(0, s.size() - 1);
        return;
    }
    id_ = s.substr(0, p);
    // The segment's body ends at the first terminator after the ID, or at the end of the text.
    size_t bodyEnd = (T != 0) ? s.find(T, p + 1) : std::string_view::npos;
    if (bodyEnd == std::string_view::npos) bodyEnd = s.size();
    size_t start = p + 1;
    int k = 1;
    while (true) {
        size_t q = s.find(E, start);
        size_t end = (q == std::string_view::npos || q > bodyEnd) ? bodyEnd : q;
        const std::string_view value = s.substr(start, end - start);
        // Empty elements are stored too, because an element's number is its index plus one;
        // "NM1*~" gives one empty element.
        elements_.push_back(value);
        if (C != 0 && !value.empty() && value.find(C) != std::string_view::npos) {
            // Separators alone, as in "::", set this flag without making the element a composite.
            separatorSeen_ = true;
            // a composite when a component holds text
            if (value.find_first_not_of(C) != std::string_view::npos) composites_.push_back(k);
        }
        if (end == bodyEnd) break;
        start = end + 1;
        ++k;
    }
}

int RecordView::numberOf(std::string_view code) const {
    if (code.size() < id_.size() + 2 || !sameFolded(code.substr(0, id_.size()), id_)) return 0;
    const std::string_view digits = code.substr(id_.size());
    // the number is written with at least two digits, and without a further leading zero
    if (digits.size() > 9 || (digits.size() > 2 && digits[0] == '0')) return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string_view RecordView::byCode(std::string_view segmentId, int n) const {
    // A matching ID needs no string built. Otherwise the joined code decides, so "NM" with 103
    // still reaches element 3 of an "NM1" segment.
    if (sameFolded(segmentId, id_)) return element(n);
    return byCode(elementCode(segmentId, n));
}

// Binary search works because split appends the element numbers in rising order.
bool RecordView::isComposite(int n) const { return std::binary_search(composites_.begin(), composites_.end(), n); }

void RecordView::Components::iterator::advance() {
    // the next component holding text, the empty ones before it counted
    while (next_ < text_.size()) {
        const size_t from = next_;
        const size_t to = std::min(text_.find(sep_, from), text_.size());
        next_ = to + 1;
        // Empty components count as well: "A::B" yields A as number 1 and B as number 3. After the
        // last component next_ lies past the end, so the following call sets done_.
        ++c_.number;
        if (to > from) {
            c_.value = text_.substr(from, to - from);
            return;
        }
    }
    done_ = true;
}

// Appends to Fields and CompFields without clearing them, so it expects a record that has not been
// parsed yet.
bool clsHIPAARecord::fncParseRecord(std::string_view s) {
    RecordString.assign(s);
    RecordView view;
    view.split(RecordString, delims_);
    RecordType = std::string(view.id());
    Fields.reserve(static_cast<size_t>(view.elementCount()));
    elementAt_.assign(static_cast<size_t>(view.elementCount()), 0);
    for (int k = 1; k <= view.elementCount(); ++k) {
        const std::string_view value = view.element(k);
        if (value.empty()) continue;
        // element codes count up, so each is new
        Fields.addNew(elementCode(RecordType, k), std::string(value));
        // Count() right after the add is the new item's position. "NM1*IL**DOE" gives {1, 0, 2},
        // the 0 marking the empty second element that Fields does not hold.
        elementAt_[static_cast<size_t>(k - 1)] = static_cast<int>(Fields.Count());
    }
    for (const int n : view.composites()) {
        for (const RecordView::Component& c : view.components(n))
            CompFields.addNew(RecordType, c.element, c.number, std::string(c.value),
                              elementCode(RecordType, c.element) + "-" + std::to_string(c.number));
        if (compFlags_.size() < static_cast<size_t>(n)) compFlags_.resize(static_cast<size_t>(n), false);
        compFlags_[static_cast<size_t>(n - 1)] = true;
    }
    // This can be true while CompFields is empty, when an element holds nothing but separators.
    if (view.componentSeparatorSeen()) CompoundFieldsExist = true;
    elementCount_ = view.elementCount();
    return true;
}

bool clsHIPAARecord::fncIsCompField(long n) const {
    if (n < 1 || static_cast<size_t>(n) > compFlags_.size()) return false;
    return compFlags_[static_cast<size_t>(n - 1)];
}

std::string clsHIPAARecord::value(std::string_view code) const {
    // A dash sends the lookup to the components, which fncParseRecord stores under keys such as
    // "SV101-2"; other codes go to the elements.
    if (code.find('-') != std::string_view::npos) {
        auto* c = CompFields.Item(code);
        return c ? c->Value : std::string();
    }
    auto* f = Fields.Item(code);
    return f ? f->Value : std::string();
}

}  // namespace velmora
