#pragma once
// What every validator shares: the event it raises for each finding, the
// transaction set it checks, and the one way a finding is made.
//
// A check procedure opens a Checks on the segment it looks at, raises its
// findings through it and answers c.ok() at the end. Nothing a check does
// answers a value that could be folded with &&, so no check can cut short
// the ones after it:
//
//     bool vld270::fncValidateHeader() {
//         segST& st = TransactionSet();
//         Checks c(*this, st);
//         if (st.ST02.empty()) c.raise({0, 2, 2}, "ST02", kRequiredFieldMissing);
//         segSE& se = *st.SegmentSE;
//         if (se.present() && se.SE02 != st.ST02)
//             c.raiseOnBoth(st, se, {0, 1, 0}, "SE02", kControlNumbersDontMatch);
//         segBHT& bht = *st.SegmentBHT;
//         c.on(bht).oneOf("BHT01", bht.BHT01, {"0022"}, severity::High);
//         c.include(fncValidateInfoSource());      // a called procedure's answer
//         return c.ok();
//     }
//
// The kit beside this header: readers.h (values read without throwing),
// missing.h (findings about an absent segment), code_sets.h (shared code
// lists), checkers.h (composite checks) and guide837.h (the claim guides).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/findings.h"
#include "segments/segment.h"
#include "validators/code_sets.h"

namespace velmora {

class segST;
class Checks;

// --- the texts most findings use ---------------------------------------------------
inline constexpr std::string_view kRequiredFieldMissing = "Required Field Missing";
inline constexpr std::string_view kInvalidValue = "Invalid Value";
inline constexpr std::string_view kRequiredSegmentMissing = "Required Segment Missing";
inline constexpr std::string_view kRequiredLoopMissing = "Required Loop Missing";
inline constexpr std::string_view kControlNumbersDontMatch = "Control Numbers Don't Match";
// The finding on a transaction set whose validator failed inside.
inline constexpr std::string_view kValidationStopped = "Transaction set validation stopped: ";

// Level, type and severity of a finding, in the order the guides' tables give
// them ("0/2/1"): {0, 2, 1} is Element, Syntax, High.
struct Grade {
    int level;
    int type;
    int severity;
};

// The event every validator raises for each finding, right after the finding
// was added to a segment. Handlers may keep the finding.
using ErrorEvent = std::function<void(const std::shared_ptr<clsHIPAAError>&)>;

// The part of every validator that the driver sees.
class Validator {
public:
    Validator() = default;
    virtual ~Validator() = default;
    Validator(const Validator&) = delete;
    Validator& operator=(const Validator&) = delete;

    // Runs every check; true when none raised a finding.
    virtual bool fncValidate() = 0;

    // Raised once per finding (twice for a finding shown under two segments).
    ErrorEvent onERROR;
    // The version text of the open file ("00401" or "00501").
    std::string X12Version = "00401";

private:
    friend class Checks;
    // Adds a finding to a segment and raises the event.
    void deliver(Segment& on, const std::shared_ptr<clsHIPAAError>& finding);
};

// A validator of one transaction set.
class TransactionValidator : public Validator {
public:
    TransactionValidator();
    ~TransactionValidator() override;

    // The set to check. Until one is given the validator holds an empty set
    // of its own, so a check never meets a missing object.
    void TransactionSet(segST& prmTranSet) { set_ = &prmTranSet; }
    segST& TransactionSet() const { return set_ ? *set_ : *empty_; }

    // Checks a segment that another loop holds out of place, right ahead of
    // loop's start, as loop's own: by the rules loop's kind has for a
    // segment of its ID, its findings raised through c (on the segment).
    // False where this validator has no such rules, and raised nothing.
    virtual bool fncCheckAsOwnOf(Checks& c, Segment& segment, Segment& loop);

private:
    segST* set_ = nullptr;
    std::unique_ptr<segST> empty_;
};

// True when value is one of the texts (exact, case-sensitive).
bool isOneOf(std::string_view value, std::initializer_list<std::string_view> allowed);
bool isOneOf(std::string_view value, std::span<const std::string_view> allowed);

// Whether a count written in the file (SE01, GE01, IEA01) stands for count.
// The text is read by its leading number: blanks are skipped, an optional
// sign, digits and a decimal part are taken up to the first other character,
// and a text that does not begin with a number reads 0; so "0012" and "12A"
// read 12 and "A" reads 0. Exact for any length of digits; never raises.
bool fncCountEquals(std::string_view text, long long count);

// The findings of one check procedure. Every finding goes through raise (or
// raiseOnBoth): it is made, filed on its segment, raised as the validator's
// event, and marks the procedure as failed. Answers are folded with include;
// the procedure answers ok() at its end.
class Checks {
public:
    // at: the segment findings go to unless another is named.
    Checks(Validator& validator, Segment& at) : v_(validator), at_(&at) {}
    Checks(const Checks&) = delete;
    Checks& operator=(const Checks&) = delete;

    // The one way a finding is made: on the segment of this Checks, or on another.
    void raise(Grade g, std::string_view source, std::string_view text) { raise(*at_, g, source, text); }
    void raise(Segment& on, Grade g, std::string_view source, std::string_view text);
    // A finding made elsewhere (fncProcedureCodeLengthError) with its source
    // set: filed and raised the same way; null is ignored.
    void raise(Segment& on, std::shared_ptr<clsHIPAAError> finding);
    // One finding shown under a header and its trailer (ST and SE, ISA and
    // IEA): filed on the header and raised, then filed on the trailer and
    // raised again.
    void raiseOnBoth(Segment& header, Segment& trailer, Grade g, std::string_view source, std::string_view text);

    // The answer of a check procedure this one called.
    void include(bool answer) {
        if (!answer) failed_ = true;
    }
    // True while no finding was raised here and every included answer was true.
    bool ok() const { return !failed_; }

    // The common shapes of a check, on one segment. Each raises at most one
    // finding and answers nothing.
    class On {
    public:
        // Empty gives "Required Field Missing" (Element, Syntax, severity).
        void required(std::string_view source, std::string_view value, int severity);
        // Empty gives "Required Field Missing"; a value not on the list
        // "Invalid Value" (Element, CodeList, severity).
        void oneOf(std::string_view source, std::string_view value, std::initializer_list<std::string_view> allowed,
                   int severity);
        void oneOf(std::string_view source, std::string_view value, std::span<const std::string_view> allowed,
                   int severity);
        // Only a value that is present and not on the list: "Invalid Value".
        void oneOfWhenPresent(std::string_view source, std::string_view value,
                              std::initializer_list<std::string_view> allowed, int severity);
        void oneOfWhenPresent(std::string_view source, std::string_view value,
                              std::span<const std::string_view> allowed, int severity);
        // The same against a shared code set (code_sets.h).
        void oneOf(std::string_view source, std::string_view value, CodeSet allowed, int severity);
        void oneOfWhenPresent(std::string_view source, std::string_view value, CodeSet allowed, int severity);

    private:
        // Empty (when required) gives "Required Field Missing", a value off
        // the list "Invalid Value".
        void codeCheck(std::string_view source, std::string_view value, bool listed, bool required, int severity);
        friend class Checks;
        On(Checks& c, Segment& s) : c_(c), s_(s) {}
        Checks& c_;
        Segment& s_;
    };
    On on(Segment& s) { return On(*this, s); }
    On here() { return On(*this, *at_); }

    Segment& at() const { return *at_; }

private:
    Validator& v_;
    Segment* at_;
    bool failed_ = false;
};

// The answers of several procedures that all run: false once any was false.
class Answers {
public:
    Answers& operator+=(bool answer) {
        if (!answer) failed_ = true;
        return *this;
    }
    bool ok() const { return !failed_; }

private:
    bool failed_ = false;
};

}  // namespace velmora
