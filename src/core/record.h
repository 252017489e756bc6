#pragma once
// A parsed segment: its elements by code ("NM103") and the components of
// its composite elements by code and number ("SV101-2").
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/delimiters.h"

namespace velmora {

struct clsHIPAAField {
    std::string FieldCode;
    std::string Value;
};

struct clsCompField {
    std::string Value;
    std::string MainFieldCode;  // the segment ID ("SV1")
    int ComponentNbr = 0;
    int MainFieldNbr = 0;
};

// Element and component lists. A segment holds a few dozen elements at most,
// so lookups walk the list; keys compare without regard to case.
class colHIPAAFields {
public:
    clsHIPAAField& Add(std::string FieldCode, std::string Value, std::string sKey);
    // Adds under its own code, which the caller knows is not in the list yet.
    clsHIPAAField& addNew(std::string FieldCode, std::string Value) {
        std::string key = FieldCode;
        items_.push_back({std::move(key), clsHIPAAField{std::move(FieldCode), std::move(Value)}});
        return items_.back().second;
    }
    // The item under a key, nullptr when there is none.
    const clsHIPAAField* Item(std::string_view key) const;
    // The item at a 1-based position, nullptr outside 1..Count.
    const clsHIPAAField* Item(long position) const;
    long Count() const { return static_cast<long>(items_.size()); }
    void Remove(long position);
    void reserve(size_t n) { items_.reserve(n); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<std::string, clsHIPAAField>> items_;
};

class colCompFields {
public:
    clsCompField& Add(std::string MainFieldCode, int MainFieldNbr, int ComponentNbr, std::string Value,
                      std::string sKey);
    // Adds under a key the caller knows is not in the list yet.
    clsCompField& addNew(std::string MainFieldCode, int MainFieldNbr, int ComponentNbr, std::string Value,
                         std::string sKey) {
        items_.push_back({std::move(sKey), clsCompField{std::move(Value), std::move(MainFieldCode), ComponentNbr,
                                                        MainFieldNbr}});
        return items_.back().second;
    }
    const clsCompField* Item(std::string_view key) const;
    const clsCompField* Item(long position) const;
    long Count() const { return static_cast<long>(items_.size()); }
    void Remove(long position);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Kept for the record model's shape; created empty on first read.
    colHIPAAFields& HIPAAFields() { return hipaaFields_; }

private:
    std::vector<std::pair<std::string, clsCompField>> items_;
    colHIPAAFields hipaaFields_;
};

// A segment text split in place: its ID, its elements and the components of
// its composite elements as views into the text, nothing copied. One object
// is meant to be reused segment after segment (its lists keep their room),
// and its views are valid only while the text is.
class RecordView {
public:
    struct Component {
        int element;      // the element number, counted from 1
        int number;       // the component number, counted from 1
        std::string_view value;
    };
    // The components of one element that hold text, in order, read off the
    // element's text as they are walked: nothing is kept per component, so
    // an element of a million components costs no more than its text.
    class Components {
    public:
        struct End {};
        class iterator {
        public:
            const Component& operator*() const { return c_; }
            const Component* operator->() const { return &c_; }
            iterator& operator++() {
                advance();
                return *this;
            }
            bool operator==(End) const { return done_; }

        private:
            friend class Components;
            iterator(int element, std::string_view text, char separator)
                : text_(text), sep_(separator), c_{element, 0, {}} {
                advance();
            }
            void advance();
            std::string_view text_;
            char sep_;
            size_t next_ = 0;  // where the component after the current one starts
            Component c_;
            bool done_ = false;
        };
        iterator begin() const { return iterator(element_, text_, sep_); }
        End end() const { return {}; }

    private:
        friend class RecordView;
        Components(int element, std::string_view text, char separator)
            : element_(element), text_(text), sep_(separator) {}
        int element_;
        std::string_view text_;  // empty for an element that is no composite
        char sep_;
    };

    // Splits one segment text. The last element runs to the terminator, or
    // to the end of the text when the text has none; separators after the
    // terminator are not elements of this segment.
    void split(std::string_view text, const Delimiters& d);

    // The segment ID; empty when the text has none.
    std::string_view id() const { return id_; }
    // The highest element number present in the text (trailing empties included).
    int elementCount() const { return static_cast<int>(elements_.size()); }
    // Element n (counted from 1); empty when it is empty or not in the text.
    std::string_view element(int n) const {
        return n < 1 || n > elementCount() ? std::string_view() : elements_[static_cast<size_t>(n - 1)];
    }
    // The element number a code like "NM109" names in this segment (ID and
    // number of at least two digits, without regard to case); 0 for none.
    int numberOf(std::string_view code) const;
    // The element a code names; empty when it names none or the element is empty.
    std::string_view byCode(std::string_view code) const { return element(numberOf(code)); }
    // The element that segment ID and number name; empty as above.
    std::string_view byCode(std::string_view segmentId, int n) const;
    // The components of element n holding text, in order; none where it is no composite.
    Components components(int n) const {
        return Components(n, isComposite(n) ? element(n) : std::string_view(), component_);
    }
    // The elements that are composites, in element order.
    std::span<const int> composites() const { return composites_; }
    // True when element n held the component separator and a component holds text.
    bool isComposite(int n) const;
    // True when any element held the component separator.
    bool componentSeparatorSeen() const { return separatorSeen_; }

private:
    std::string_view id_;
    std::vector<std::string_view> elements_;
    std::vector<int> composites_;
    char component_ = 0;
    bool separatorSeen_ = false;
};

class clsHIPAARecord {
public:
    explicit clsHIPAARecord(const Delimiters& d) : delims_(d) {}

    colCompFields CompFields;
    colHIPAAFields Fields;
    std::string RecordType;
    std::string RecordString;
    bool CompoundFieldsExist = false;

    // Splits one segment text. The last element runs to the terminator, or to
    // the end of the text when the text has none.
    bool fncParseRecord(std::string_view prmRECORD);
    // True when element n held the component separator and a component was stored.
    bool fncIsCompField(long prmBaseFldNbr) const;

    // Value of an element or component by code; empty when absent.
    std::string value(std::string_view code) const;
    // The highest element number present in the text (trailing empties included).
    int elementCount() const { return elementCount_; }
    // Element n (counted from 1) by its position; nullptr when it is empty or
    // not in the text.
    const clsHIPAAField* element(int n) const {
        if (n < 1 || static_cast<size_t>(n) > elementAt_.size() || elementAt_[static_cast<size_t>(n - 1)] == 0)
            return nullptr;
        return Fields.Item(static_cast<long>(elementAt_[static_cast<size_t>(n - 1)]));
    }

private:
    Delimiters delims_;
    std::vector<int> elementAt_;  // the position in Fields of each element number, 0 for none
    std::vector<bool> compFlags_;
    int elementCount_ = 0;
};

// Element code: segment ID and element number of at least two digits.
std::string elementCode(std::string_view segmentId, int number);

}  // namespace velmora
