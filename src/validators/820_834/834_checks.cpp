#include "validators/820_834/834_checks.h"

#include <string>

#include "segments/common/segAMT.h"
#include "segments/common/segDTP.h"
#include "segments/common/segREF.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segNM1.h"
#include "segments/entity/segPER.h"
#include "validators/readers.h"

namespace velmora::enrollment {

namespace {

using sv = std::string_view;

constexpr sv kD8[] = {"D8"};
constexpr sv kAmountQualifiers[] = {"B9", "C1", "D2", "P3"};
constexpr sv kLocationQualifiers[] = {"60", "CY"};
constexpr Grade kElementHigh{0, 0, 1};
constexpr Grade kNotUsed{0, 2, 2};

// The element names of the communication pairs: qualifier and number.
constexpr sv kQualifierOf[] = {"PER03", "PER05", "PER07"};
constexpr sv kNumberOf[] = {"PER04", "PER06", "PER08"};

}  // namespace

void checkCode(Checks& c, Segment& on, sv source, sv value, std::span<const sv> codes, Grade g, WhenEmpty empty) {
    if (value.empty()) {
        if (empty == WhenEmpty::Required) c.raise(on, g, source, kRequiredFieldMissing);
        else if (empty == WhenEmpty::Invalid) c.raise(on, g, source, kInvalidValue);
    } else if (!isOneOf(value, codes)) {
        c.raise(on, g, source, kInvalidValue);
    }
}

void checkCode(Checks& c, Segment& on, sv source, sv value, std::initializer_list<sv> codes, Grade g,
               WhenEmpty empty) {
    checkCode(c, on, source, value, std::span<const sv>(codes.begin(), codes.size()), g, empty);
}

void checkRequired(Checks& c, Segment& on, sv source, sv value, Grade g) {
    if (value.empty()) c.raise(on, g, source, kRequiredFieldMissing);
}

void checkNotUsed(Checks& c, Segment& on, sv source, sv value, Grade g) {
    if (!value.empty()) c.raise(on, g, source, kFieldNotUsed);
}

void checkDate(Checks& c, Segment& on, sv source, sv value, Grade g, WhenEmpty empty, sv invalidText) {
    if (value.empty()) {
        if (empty == WhenEmpty::Required) c.raise(on, g, source, kRequiredFieldMissing);
        else if (empty == WhenEmpty::Invalid) c.raise(on, g, source, invalidText);
    } else if (!fncIsD8(value)) {
        c.raise(on, g, source, invalidText);
    }
}

void checkRepeat(Checks& c, Segment& on, long count, long maximum, sv source, sv text, Grade g) {
    if (count > maximum) c.raise(on, g, source, text);
}

void checkDTP(Checks& c, segDTP& dtp, std::span<const sv> qualifiers, Grade g) {
    checkCode(c, dtp, "DTP01", dtp.DTP01, qualifiers, g);
    checkCode(c, dtp, "DTP02", dtp.DTP02, kD8, g);
    checkDate(c, dtp, "DTP03", dtp.DTP03, g, WhenEmpty::Required, kInvalidDateValue);
}

void checkREF(Checks& c, segREF& ref, std::span<const sv> qualifiers, Grade g) {
    checkCode(c, ref, "REF01", ref.REF01, qualifiers, g);
    checkRequired(c, ref, "REF02", ref.REF02, g);
}

void checkAMT(Checks& c, segAMT& amt, Grade g) {
    checkCode(c, amt, "AMT01", amt.AMT01, kAmountQualifiers, g);
    checkRequired(c, amt, "AMT02", amt.AMT02, g);
}

void checkN4(Checks& c, segN4& n4, N4Use use) {
    checkRequired(c, n4, "N401", n4.N401, kElementHigh);
    checkRequired(c, n4, "N402", n4.N402, kElementHigh);
    checkRequired(c, n4, "N403", n4.N403, kElementHigh);
    if (use == N4Use::CodedLocation) {
        checkCode(c, n4, "N405", n4.N405, kLocationQualifiers, kElementHigh, WhenEmpty::Accepted);
    } else {
        checkNotUsed(c, n4, "N405", n4.N405, kNotUsed);
        checkNotUsed(c, n4, "N406", n4.N406, kNotUsed);
    }
}

void checkContacts(Checks& c, segNM1& name, Segment& at, const ContactRules& rules) {
    const long contacts = name.Contacts.Count();
    checkRepeat(c, at, contacts, rules.maximum, "PER", rules.repeatText);
    for (long i = 1; i <= contacts; ++i) {
        segPER& per = name.Contacts.Item(i);
        if (per.PER01 != rules.function) c.raise(per, kElementHigh, "PER01", kInvalidValue);
        // The pairs by position, as many as are present.
        const long pairs = per.fncCommNbrCount();
        for (int n = 1; n <= pairs && n <= segPER::kCommNbrPairs; ++n) {
            const std::string qualifier = per.PER_CommNbr(n, 1);
            if (!qualifier.empty() && !isOneOf(qualifier, rules.qualifiers))
                c.raise(per, kElementHigh, kQualifierOf[n - 1], kInvalidValue);
            else if (qualifier.empty() && n == 1)
                c.raise(per, kElementHigh, kQualifierOf[0], kRequiredFieldMissing);
            const bool numbered = !qualifier.empty() || n == 1 || rules.everyPairNumbered;
            if (numbered && per.PER_CommNbr(n, 2).empty())
                c.raise(per, kElementHigh, kNumberOf[n - 1], kRequiredFieldMissing);
        }
    }
}

}  // namespace velmora::enrollment
