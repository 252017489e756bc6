#pragma once
// The value of one element of a segment: its bytes, as a std::string would
// hold them, in 12 bytes. A value of up to 11 bytes (nearly every one: codes,
// amounts, dates) stands in place; a longer one is kept on the heap. A
// segment holds one of these for each element it models, most of them empty,
// so their size is most of what a parsed segment costs.
//
// Reads go through std::string_view (an ElementText converts to one, and to a
// std::string where a caller takes one).
#include <compare>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

class ElementText {
public:
    static constexpr size_t kInPlace = sizeof(char*) + 3;
    static constexpr size_t npos = std::string_view::npos;

    ElementText() noexcept { setInPlace(0); }
    ElementText(std::string_view s) { make(s); }
    ElementText(const char* s) { make(std::string_view(s)); }
    ElementText(const std::string& s) { make(std::string_view(s)); }
    ElementText(const ElementText& o) { make(o.view()); }
    ElementText(ElementText&& o) noexcept {
        std::memcpy(b_, o.b_, sizeof b_);
        o.setInPlace(0);
    }
    ~ElementText() { release(); }

    ElementText& operator=(const ElementText& o) {
        if (this != &o) assign(o.view());
        return *this;
    }
    ElementText& operator=(ElementText&& o) noexcept {
        if (this != &o) {
            release();
            std::memcpy(b_, o.b_, sizeof b_);
            o.setInPlace(0);
        }
        return *this;
    }
    ElementText& operator=(std::string_view s) { return assign(s); }
    ElementText& operator=(const char* s) { return assign(std::string_view(s)); }
    ElementText& operator=(const std::string& s) { return assign(std::string_view(s)); }
    ElementText& operator=(char c) { return assign(std::string_view(&c, 1)); }

    ElementText& assign(std::string_view s) {
        // s may lie inside this value
        if (s.size() <= kInPlace) {
            char tmp[kInPlace];
            std::memcpy(tmp, s.data(), s.size());
            release();
            std::memcpy(b_, tmp, s.size());
            setInPlace(s.size());
        } else {
            ElementText copy(s);
            *this = std::move(copy);
        }
        return *this;
    }
    ElementText& operator+=(std::string_view s) { return assign(str().append(s)); }
    ElementText& operator+=(char c) { return assign(str().append(1, c)); }

    operator std::string_view() const noexcept { return view(); }
    // (for the many callers that take a std::string; reads that need no
    // copy take the view)
    operator std::string() const { return str(); }
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }

    const char* data() const noexcept { return onHeap() ? heapPtr() : b_; }
    const char* c_str() const noexcept { return data(); }
    size_t size() const noexcept {
        if (!onHeap()) return kInPlace - static_cast<unsigned char>(b_[kInPlace]);
        uint32_t n;
        std::memcpy(&n, heapPtr() - sizeof n, sizeof n);
        return n;
    }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    void clear() noexcept {
        release();
        setInPlace(0);
    }

    char operator[](size_t i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }

    std::string substr(size_t pos = 0, size_t n = npos) const { return std::string(view().substr(pos, n)); }
    size_t find(std::string_view s, size_t pos = 0) const noexcept { return view().find(s, pos); }
    size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
    size_t rfind(std::string_view s, size_t pos = npos) const noexcept { return view().rfind(s, pos); }
    size_t rfind(char c, size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    size_t find_first_of(std::string_view s, size_t pos = 0) const noexcept { return view().find_first_of(s, pos); }
    size_t find_first_not_of(std::string_view s, size_t pos = 0) const noexcept {
        return view().find_first_not_of(s, pos);
    }
    size_t find_last_not_of(std::string_view s, size_t pos = npos) const noexcept {
        return view().find_last_not_of(s, pos);
    }
    int compare(std::string_view s) const noexcept { return view().compare(s); }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }

    friend bool operator==(const ElementText& a, const ElementText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const ElementText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const ElementText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const ElementText& a, const std::string& b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const ElementText& a, const ElementText& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const ElementText& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }

    friend std::string operator+(const ElementText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const ElementText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const ElementText& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const ElementText& a, const ElementText& b) { return a.str().append(b.view()); }
    friend std::string operator+(const ElementText& a, char b) { return a.str().append(1, b); }
    friend std::string operator+(std::string a, const ElementText& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const ElementText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(char a, const ElementText& b) { return std::string(1, a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const ElementText& t) { return out << t.view(); }

private:
    // In place: the bytes, a NUL after them, and in the last byte kInPlace
    // less the count (0, the NUL itself, for kInPlace bytes). On the heap: the
    // pointer to the bytes (the count stands before them, a NUL after), and
    // kHeap in the last byte.
    static constexpr unsigned char kHeap = 0xFF;
    bool onHeap() const noexcept { return static_cast<unsigned char>(b_[kInPlace]) == kHeap; }
    char* heapPtr() const noexcept {
        char* p;
        std::memcpy(&p, b_, sizeof p);
        return p;
    }
    void setInPlace(size_t n) noexcept {
        b_[n] = '\0';
        b_[kInPlace] = static_cast<char>(kInPlace - n);
    }
    void make(std::string_view s) {
        if (s.size() <= kInPlace) {
            std::memcpy(b_, s.data(), s.size());
            setInPlace(s.size());
            return;
        }
        if (s.size() > UINT32_MAX - sizeof(uint32_t) - 1) throw std::length_error("ElementText");
        const auto n = static_cast<uint32_t>(s.size());
        char* p = new char[sizeof n + s.size() + 1] + sizeof n;
        std::memcpy(p - sizeof n, &n, sizeof n);
        std::memcpy(p, s.data(), s.size());
        p[s.size()] = '\0';
        std::memcpy(b_, &p, sizeof p);
        b_[kInPlace] = static_cast<char>(kHeap);
    }
    void release() noexcept {
        if (onHeap()) delete[] (heapPtr() - sizeof(uint32_t));
    }
    char b_[kInPlace + 1] = {};
};
static_assert(sizeof(void*) != 8 || sizeof(ElementText) == 12);

}  // namespace velmora
