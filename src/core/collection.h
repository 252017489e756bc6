#pragma once
// The ordered keyed collection behind every collection class: items at
// positions 1..Count in the order added, an optional text key per item
// (unique, compared without regard to case), lookups by position or key.
// The collection owns its items; Ptr is std::unique_ptr for plain ownership
// or std::shared_ptr where one object may stand in two collections.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
    Collection(Collection&& o) noexcept : head_(std::exchange(o.head_, nullptr)) {}
    Collection& operator=(Collection&& o) noexcept {
        if (this != &o) {
            Collection gone(std::move(*this));
            head_ = std::exchange(o.head_, nullptr);
        }
        return *this;
    }
    ~Collection() {
        if (!head_) return;
        // release from the back so deep chains of owners unwind one level at a time
        while (head_->count > 0) items()[--head_->count].~Ptr();
        freeHead();
    }

    long Count() const { return head_ ? static_cast<long>(head_->count) : 0; }
    bool empty() const { return Count() == 0; }

    // 1-based position; out of range raises error 9.
    T& Item(long position) const {
        if (position < 1 || position > Count() || !items()[position - 1])
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        return *items()[position - 1];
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
        const Keys* keys = head_ ? head_->keys.get() : nullptr;
        if (!keys) return nullptr;
        if (keys->index) {
            auto it = keys->index->find(foldKey(key));
            return it == keys->index->end() ? nullptr : it->second;
        }
        const auto& k = keys->itemKeys;
        for (size_t i = 0; i < k.size(); ++i)
            if (sameFolded(k[i], key)) return items()[i].get();
        return nullptr;
    }
    bool hasKey(std::string_view key) const { return find(key) != nullptr; }

    // Appends the item, under sKey when sKey is not empty. A key already
    // present raises error 457 and leaves the collection unchanged.
    T& Add(Ptr item, std::string_view sKey = {}) {
        T* raw = item.get();
        if (!sKey.empty() && find(sKey))
            throw VelmoraError(err::DuplicateKey, "Collection", "This key is already associated with an element of this collection");
        const size_t n = static_cast<size_t>(Count());
        if (!head_ || n == head_->room) grow(n < 2 ? 2 : 2 * n);
        std::unique_ptr<Keys>& keys = head_->keys;
        if (!sKey.empty()) {
            if (!keys) keys = std::make_unique<Keys>();
            keys->itemKeys.resize(n);
            keys->itemKeys.emplace_back(sKey);
            ++keys->keyed;
            if (keys->index) keys->index->emplace(foldKey(sKey), raw);
        } else if (keys && !keys->itemKeys.empty()) {
            keys->itemKeys.emplace_back();
        }
        new (items() + n) Ptr(std::move(item));
        ++head_->count;
        if (keys && !keys->index && keys->keyed > kIndexFrom) buildIndex();
        return *raw;
    }

    void Remove(long position) {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        size_t i = static_cast<size_t>(position - 1);
        if (Keys* keys = head_->keys.get(); keys && i < keys->itemKeys.size()) {
            auto& k = keys->itemKeys;
            if (!k[i].empty()) {
                --keys->keyed;
                if (keys->index) keys->index->erase(foldKey(k[i]));
            }
            k.erase(k.begin() + static_cast<long>(i));
        }
        Ptr gone = std::move(items()[i]);
        std::move(items() + i + 1, items() + head_->count, items() + i);
        items()[--head_->count].~Ptr();
    }
    void Remove(std::string_view key) {
        T* p = find(key);
        if (!p) throw VelmoraError(err::InvalidArgument, "Collection", "Invalid procedure call or argument");
        for (long i = 1; i <= Count(); ++i)
            if (items()[i - 1].get() == p) { Remove(i); return; }
    }
    void Clear() {
        if (!head_) return;
        std::destroy_n(items(), head_->count);
        head_->count = 0;
        freeHead();
    }
    // Takes the item at a position out but keeps its place: Count still
    // counts it, iteration passes over it, and Item there raises error 9.
    // For a collection whose owner lets go of items it has done with.
    Ptr takeOut(long position) {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        const size_t i = static_cast<size_t>(position - 1);
        if (Keys* keys = head_->keys.get(); keys && i < keys->itemKeys.size() && !keys->itemKeys[i].empty()) {
            --keys->keyed;
            if (keys->index) keys->index->erase(foldKey(keys->itemKeys[i]));
            keys->itemKeys[i].clear();
        }
        return std::move(items()[i]);
    }

    // Whether the item at a position carries a key.
    bool keyedAt(long position) const {
        const Keys* keys = head_ ? head_->keys.get() : nullptr;
        const size_t i = static_cast<size_t>(position - 1);
        return keys && position >= 1 && i < keys->itemKeys.size() && !keys->itemKeys[i].empty();
    }
    // Takes the item at a position out, the later ones moving up (its key
    // goes with it); insert puts one back at a position, without a key.
    Ptr release(long position) {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        Ptr out = std::move(items()[position - 1]);
        Remove(position);
        return out;
    }
    void insert(long position, Ptr item) {
        Add(std::move(item));
        const long n = Count();
        position = std::clamp(position, 1L, n);
        if (Keys* keys = head_->keys.get(); keys && !keys->itemKeys.empty() && position < n) {
            auto& k = keys->itemKeys;
            if (k.size() < static_cast<size_t>(n)) k.resize(static_cast<size_t>(n));
            std::rotate(k.begin() + (position - 1), k.end() - 1, k.end());
        }
        std::rotate(items() + (position - 1), items() + (n - 1), items() + n);
    }

    // The pointer at a 1-based position (shared ownership collections hand
    // it on); the pointers stand one after another.
    const Ptr& pointerAt(long position) const {
        if (position < 1 || position > Count())
            throw VelmoraError(err::OutOfRange, "Collection", "Subscript out of range");
        return items()[position - 1];
    }
    T* last() const { return empty() ? nullptr : items()[Count() - 1].get(); }

    // Enumeration in position order (NewEnum).
    // (passes over places whose item was taken out)
    struct iterator {
        const Ptr *it, *end;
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
        iterator i{items(), itemsEnd()};
        i.skipEmpty();
        return i;
    }
    iterator end() const { return {itemsEnd(), itemsEnd()}; }

private:
    static constexpr size_t kIndexFrom = 16;
    void buildIndex() {
        Keys& keys = *head_->keys;
        keys.index = std::make_unique<std::unordered_map<std::string, T*>>();
        const auto& k = keys.itemKeys;
        for (size_t i = 0; i < k.size(); ++i)
            if (!k[i].empty()) keys.index->emplace(foldKey(k[i]), items()[i].get());
    }

    // The keys, made when the first item with a key is added: most
    // collections never use one.
    struct Keys {
        std::vector<std::string> itemKeys;  // the key of each position up to the last keyed one
        size_t keyed = 0;                   // how many items carry a key
        std::unique_ptr<std::unordered_map<std::string, T*>> index;  // made once more than kIndexFrom carry one
    };
    // The items live in one block of the heap made with the first of them:
    // this head, then room for `room` pointers. A collection is one word,
    // and one that stays empty (most of a loop's kinds of children) takes
    // nothing more.
    struct Head {
        uint32_t count = 0;
        uint32_t room = 0;
        std::unique_ptr<Keys> keys;
    };
    static_assert(sizeof(Head) % alignof(Ptr) == 0);
    Ptr* items() const { return head_ ? reinterpret_cast<Ptr*>(head_ + 1) : nullptr; }
    Ptr* itemsEnd() const { return head_ ? items() + head_->count : nullptr; }
    // Moves the items and keys to a block with room for n.
    void grow(size_t n) {
        if (n > UINT32_MAX) throw std::bad_alloc();
        void* raw = ::operator new(sizeof(Head) + n * sizeof(Ptr));
        Head* h = new (raw) Head;
        h->room = static_cast<uint32_t>(n);
        if (head_) {
            h->count = head_->count;
            h->keys = std::move(head_->keys);
            std::uninitialized_move_n(items(), head_->count, reinterpret_cast<Ptr*>(h + 1));
            std::destroy_n(items(), head_->count);
            head_->count = 0;
            freeHead();
        }
        head_ = h;
    }
    void freeHead() {
        head_->~Head();
        ::operator delete(head_);
        head_ = nullptr;
    }
    Head* head_ = nullptr;
};

}  // namespace velmora
