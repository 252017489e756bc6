#pragma once
// The ordered keyed collection behind every collection class: items at
// positions 1..Count in the order added, an optional text key per item
// (unique, compared without regard to case), lookups by position or key.
// The collection owns its items; Ptr is std::unique_ptr for plain ownership
// or std::shared_ptr where one object may stand in two collections.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/errors.h"

namespace velmora {

// Keys compare without regard to ASCII case, whatever the locale.
inline char foldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// Whether two keys or codes are the same without regard to ASCII case.
inline bool sameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldChar(a[i]) != foldChar(b[i])) return false;
    return true;
}
inline std::string foldKey(std::string_view key) {
    std::string k(key);
    for (auto& c : k) c = foldChar(c);
    return k;
}

template <class T, class Ptr = std::unique_ptr<T>>
class Collection {
public:
    using pointer = Ptr;

    Collection() = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;
    ~Collection() {
        // release from the back so deep chains of owners unwind one level at a time
        while (!items_.empty()) items_.pop_back();
    }

    long Count() const { return static_cast<long>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // 1-based position; out of range raises error 9.
    T& Item(long position) const {
        if (position < 1 || position > Count() || !items_[static_cast<size_t>(position - 1)])
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        return *items_[static_cast<size_t>(position - 1)];
    }
    // By key; a key that is not present raises error 5.
    T& Item(std::string_view key) const {
        T* p = find(key);
        if (!p) throw VelmoraError(err::InvalidArgument, "Collection", "Invalid procedure call or argument");
        return *p;
    }
    // The item under a key, or nullptr. A few keys are searched in place; a
    // hash index is built once a collection holds many.
    T* find(std::string_view key) const {
        if (!keys_) return nullptr;
        if (keys_->index) {
            auto it = keys_->index->find(foldKey(key));
            return it == keys_->index->end() ? nullptr : it->second;
        }
        const auto& k = keys_->itemKeys;
        for (size_t i = 0; i < k.size(); ++i)
            if (sameFolded(k[i], key)) return items_[i].get();
        return nullptr;
    }
    bool hasKey(std::string_view key) const { return find(key) != nullptr; }

    // Appends the item, under sKey when sKey is not empty. A key already
    // present raises error 457 and leaves the collection unchanged.
    T& Add(Ptr item, std::string_view sKey = {}) {
        T* raw = item.get();
        if (!sKey.empty()) {
            if (find(sKey))
                throw VelmoraError(err::DuplicateKey, "Collection", "This key is already associated with an element of this collection");
            if (!keys_) keys_ = std::make_unique<Keys>();
            keys_->itemKeys.resize(items_.size());
            keys_->itemKeys.emplace_back(sKey);
            ++keys_->keyed;
            if (keys_->index) keys_->index->emplace(foldKey(sKey), raw);
        } else if (keys_ && !keys_->itemKeys.empty()) {
            keys_->itemKeys.emplace_back();
        }
        items_.push_back(std::move(item));
        if (keys_ && !keys_->index && keys_->keyed > kIndexFrom) buildIndex();
        return *raw;
    }

    void Remove(long position) {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        size_t i = static_cast<size_t>(position - 1);
        if (keys_ && i < keys_->itemKeys.size()) {
            auto& k = keys_->itemKeys;
            if (!k[i].empty()) {
                --keys_->keyed;
                if (keys_->index) keys_->index->erase(foldKey(k[i]));
            }
            k.erase(k.begin() + static_cast<long>(i));
        }
        items_.erase(items_.begin() + static_cast<long>(i));
    }
    void Remove(std::string_view key) {
        T* p = find(key);
        if (!p) throw VelmoraError(err::InvalidArgument, "Collection", "Invalid procedure call or argument");
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == p) { Remove(static_cast<long>(i + 1)); return; }
    }
    void Clear() { items_.clear(); keys_.reset(); }
    // Takes the item at a position out but keeps its place: Count still
    // counts it, iteration passes over it, and Item there raises error 9.
    // For a collection whose owner lets go of items it has done with.
    Ptr takeOut(long position) {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        const size_t i = static_cast<size_t>(position - 1);
        if (keys_ && i < keys_->itemKeys.size() && !keys_->itemKeys[i].empty()) {
            --keys_->keyed;
            if (keys_->index) keys_->index->erase(foldKey(keys_->itemKeys[i]));
            keys_->itemKeys[i].clear();
        }
        return std::move(items_[i]);
    }

    // The pointer at a 1-based position (shared ownership collections hand it on).
    const Ptr& pointerAt(long position) const {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        return items_[static_cast<size_t>(position - 1)];
    }
    T* last() const { return items_.empty() ? nullptr : items_.back().get(); }

    // Enumeration in position order (NewEnum).
    // (passes over places whose item was taken out)
    struct iterator {
        typename std::vector<Ptr>::const_iterator it, end;
        T& operator*() const { return **it; }
        T* operator->() const { return it->get(); }
        iterator& operator++() {
            ++it;
            skipEmpty();
            return *this;
        }
        bool operator!=(const iterator& o) const { return it != o.it; }
        bool operator==(const iterator& o) const { return it == o.it; }
        void skipEmpty() {
            while (it != end && !*it) ++it;
        }
    };
    iterator begin() const {
        iterator i{items_.begin(), items_.end()};
        i.skipEmpty();
        return i;
    }
    iterator end() const { return {items_.end(), items_.end()}; }

private:
    static constexpr size_t kIndexFrom = 16;
    void buildIndex() {
        keys_->index = std::make_unique<std::unordered_map<std::string, T*>>();
        const auto& k = keys_->itemKeys;
        for (size_t i = 0; i < k.size(); ++i)
            if (!k[i].empty()) keys_->index->emplace(foldKey(k[i]), items_[i].get());
    }

    // The keys, made when the first item with a key is added: most
    // collections never use one, and stay two words.
    struct Keys {
        std::vector<std::string> itemKeys;  // the key of each position up to the last keyed one
        size_t keyed = 0;                   // how many items carry a key
        std::unique_ptr<std::unordered_map<std::string, T*>> index;  // made once more than kIndexFrom carry one
    };
    std::vector<Ptr> items_;
    std::unique_ptr<Keys> keys_;
};

}  // namespace velmora
