#include "core/record.h"

#include <strings.h>

#include <algorithm>

#include "core/errors.h"
#include "core/text.h"

namespace velmora {

namespace {
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

std::string elementCode(std::string_view segmentId, int number) {
    std::string code(segmentId);
    if (number < 10) code += '0';
    code += std::to_string(number);
    return code;
}

clsHIPAAField& colHIPAAFields::Add(std::string FieldCode, std::string Value, std::string sKey) {
    if (!sKey.empty() && Item(std::string_view(sKey)))
        throw VelmoraError(err::DuplicateKey, "colHIPAAFields", "This key is already associated with an element of this collection");
    items_.push_back({std::move(sKey), clsHIPAAField{std::move(FieldCode), std::move(Value)}});
    return items_.back().second;
}

const clsHIPAAField* colHIPAAFields::Item(std::string_view key) const {
    for (auto& [k, f] : items_)
        if (sameKey(k, key)) return &f;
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
    items_.push_back({std::move(sKey), clsCompField{std::move(Value), std::move(MainFieldCode), ComponentNbr, MainFieldNbr}});
    return items_.back().second;
}

const clsCompField* colCompFields::Item(std::string_view key) const {
    for (auto& [k, f] : items_)
        if (sameKey(k, key)) return &f;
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

bool clsHIPAARecord::fncParseRecord(std::string_view s) {
    RecordString.assign(s);
    const char E = delims_.element, C = delims_.component, T = delims_.terminator;
    size_t p = (E != 0) ? s.find(E) : std::string_view::npos;
    if (p == std::string_view::npos) {
        // no element separator at all: no elements, and an ID only when the
        // text ends at its terminator ("PAT~")
        RecordType = fncGetSegmentID(s, delims_);
        return true;
    }
    if (p > 0) RecordType = std::string(s.substr(0, p));
    // The segment's body ends at the first terminator after the ID, or at the end of the text.
    size_t bodyEnd = (T != 0) ? s.find(T, p + 1) : std::string_view::npos;
    if (bodyEnd == std::string_view::npos) bodyEnd = s.size();
    // Separators after the terminator are not elements of this segment.
    size_t start = p + 1;
    {
        // one allocation for the element lists, however many elements there are
        const std::string_view body = s.substr(p, bodyEnd - p);
        const size_t n = static_cast<size_t>(std::count(body.begin(), body.end(), E));
        Fields.reserve(n);
        elementAt_.reserve(n);
    }
    int k = 1;
    while (true) {
        size_t q = s.find(E, start);
        size_t end = (q == std::string_view::npos || q > bodyEnd) ? bodyEnd : q;
        if (end > start) {
            std::string_view value = s.substr(start, end - start);
            std::string code = elementCode(RecordType, k);
            // element codes count up, so each is new
            Fields.addNew(code, std::string(value));
            elementAt_.resize(static_cast<size_t>(k), 0);
            elementAt_[static_cast<size_t>(k - 1)] = static_cast<int>(Fields.Count());
            if (C != 0 && value.find(C) != std::string_view::npos) {
                CompoundFieldsExist = true;
                int j = 1;
                size_t cs = 0;
                while (true) {
                    size_t ce = value.find(C, cs);
                    size_t cend = ce == std::string_view::npos ? value.size() : ce;
                    if (cend > cs) {
                        CompFields.addNew(RecordType, k, j, std::string(value.substr(cs, cend - cs)),
                                          code + "-" + std::to_string(j));
                        if (compFlags_.size() < static_cast<size_t>(k)) compFlags_.resize(static_cast<size_t>(k), false);
                        compFlags_[static_cast<size_t>(k - 1)] = true;
                    }
                    if (ce == std::string_view::npos) break;
                    cs = ce + 1;
                    ++j;
                }
            }
        }
        elementCount_ = k;
        if (end == bodyEnd) break;
        start = end + 1;
        ++k;
    }
    return true;
}

bool clsHIPAARecord::fncIsCompField(long n) const {
    if (n < 1 || static_cast<size_t>(n) > compFlags_.size()) return false;
    return compFlags_[static_cast<size_t>(n - 1)];
}

std::string clsHIPAARecord::value(std::string_view code) const {
    if (code.find('-') != std::string_view::npos) {
        auto* c = CompFields.Item(code);
        return c ? c->Value : std::string();
    }
    auto* f = Fields.Item(code);
    return f ? f->Value : std::string();
}

}  // namespace velmora
