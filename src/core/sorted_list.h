#pragma once
// Key and value pairs handed back in ascending key order, sorted on demand.
// Keys are numbers (SortMode 0) or texts compared without regard to case.
#include <string>
#include <vector>

namespace velmora {

class clsSortedList {
public:
    void Clear();
    void SortMode(int vNewValue);
    int SortMode() const { return sortMode_; }
    long Count() const { return count_; }
    void Add(const std::string& key, std::string value);
    void Remove(const std::string& Key);
    void RemoveTop();
    std::vector<std::string> Items();   // index 0 unused, 1..Count
    std::vector<std::string> Keys();    // index 0 unused, 1..Count
    bool Exists(const std::string& Key);
    std::string Item(const std::string& Key);
    bool GetTop(std::string& TopBuffer);  // false (and an empty buffer) when the list is empty
    long capacity() const { return static_cast<long>(slots_.capacity()); }

private:
    struct Slot {
        std::string key;
        double num = 0;
        std::string value;
        bool removed = false;
    };
    int compare(const Slot& a, const Slot& b) const;
    void sortIfNeeded();
    void compact();
    long search(const std::string& key);
    void reserveStep();

    std::vector<Slot> slots_;
    long count_ = 0;
    long shrink_ = 0;
    bool unsorted_ = false;
    int sortMode_ = 0;
};

// Collects text piece by piece; the whole text comes back at the end.
class clsSTRING_BUILDER {
public:
    void Concat(const std::string& s) { buf_ += s; }
    long Length() const { return static_cast<long>(buf_.size()); }
    const std::string& Text() const { return buf_; }
    void Reset() { buf_.clear(); }

private:
    std::string buf_;
};

}  // namespace velmora
