#pragma once
// What the functional acknowledgment segments share: they keep the findings
// of their checks but never show them, and the two trailers hold a run of up
// to five syntax error codes that is offered by element and by index.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "segments/segment.h"

namespace velmora {

// An acknowledgment segment: its node reads as free of errors of its own and
// it adds no error rows for them; the findings stay in HIPAAErrors. A
// finding that another segment is missing (another segment's ID as its
// source: the start of a loop it begins without it, a trailer its loop
// lacks) is shown: it is the file's fault where it stands.
template <class D>
class AckSegmentOf : public SegmentOf<D> {
protected:
    bool showsFinding(const clsHIPAAError& e) const override {
        constexpr std::string_view kMissing = "Required Segment Missing";
        const std::string_view text = e.ErrDescription;
        return text.starts_with(kMissing) && (text.size() == kMissing.size() || text[kMissing.size()] == ':') &&
               e.ErrSource != this->SegmentID();
    }
};

// The syntax error codes of a trailer, elements First to First + 4 (AK502 to
// AK506, AK905 to AK909), as slots 1 to 5. Storing a code first adds the
// empty slots before it, so the count is the highest slot ever stored, empty
// ones included; reading outside the slots gives an empty text.
template <int First>
class SyntaxErrorCodes {
public:
    static constexpr long kSlots = 5;

    long count() const { return slots_.Count(); }
    std::string byIndex(long i) const { return i >= 1 && i <= kSlots ? slots_.get(i) : std::string(); }
    void setByIndex(long i, std::string value) {
        if (i >= 1 && i <= kSlots) slots_.set(i, std::move(value));
    }
    std::string element(int n) const { return byIndex(n - First + 1); }
    void setElement(int n, std::string value) { setByIndex(n - First + 1, std::move(value)); }

    // Stores every code element present in the segment; an absent one makes no slot.
    void load(const RecordView& record) {
        for (int n = First; n < First + kSlots; ++n)
            if (const std::string_view v = record.element(n); !v.empty()) setElement(n, std::string(v));
    }
    // Each stored code is an identifier of one to three characters.
    void check(colHIPAAErrors& errors, std::string_view segmentId) const {
        for (long i = 1; i <= count(); ++i)
            checkElementInto(errors, byIndex(i), elementCode(segmentId, First + static_cast<int>(i) - 1), "ID", 1, 3);
    }
    // The codes at their element positions, for rebuilding the segment text.
    void modelled(std::vector<std::pair<int, std::string_view>>& out) {
        for (long i = 1; i <= kSlots; ++i) {
            texts_[static_cast<size_t>(i - 1)] = byIndex(i);
            out.emplace_back(First + static_cast<int>(i) - 1, std::string_view(texts_[static_cast<size_t>(i - 1)]));
        }
    }

private:
    ComponentList slots_;
    std::array<std::string, kSlots> texts_;
};

// The title of a transaction set named by its number; empty for a text that
// is not a number within the range of the lookup.
std::string ackTransactionSetTitle(std::string_view number);

}  // namespace velmora
