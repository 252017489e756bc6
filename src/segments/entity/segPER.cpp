/*
 * Serves the three qualifier-and-number pairs of a PER segment by index, mapping pair and field
 * onto six separate members. Reading fields through loadComponents, or writing one later, raises
 * the pair's entry in length_. The checks, the detail rows and the pair text all take from length_
 * which pairs are present, so it has to be filled before they run.
 */
#include "segments/entity/segPER.h"

#include "reader/codes_segment.h"

namespace velmora {

ElementText* segPER::field(int pair, int fld) {
    ElementText* const fields[kCommNbrPairs][2] = {{&per03_, &per04_}, {&per05_, &per06_}, {&per07_, &per08_}};
    if (pair < 1 || pair > kCommNbrPairs || fld < 1 || fld > 2) return nullptr;
    return fields[pair - 1][fld - 1];
}

std::string segPER::PER_CommNbr(int pair, int fld) const {
    const ElementText* f = field(pair, fld);
    return f ? f->str() : std::string();
}

void segPER::PER_CommNbr(int pair, int fld, std::string v) {
    ElementText* f = field(pair, fld);
    // This return also guards length_ below, which the same pair number indexes.
    if (!f) return;
    int& len = length_[static_cast<size_t>(pair - 1)];
    if (!v.empty() && len < fld) len = fld;
    *f = std::move(v);
}

void segPER::loadComponents(const RecordView&) {
    for (int n = 1; n <= kCommNbrPairs; ++n) {
        int& len = length_[static_cast<size_t>(n - 1)];
        // Going down from 2, the first filled field settles the length; a length already higher is
        // kept.
        for (int f = 2; f >= 1; --f)
            if (!field(n, f)->empty() && len < f) len = f;
    }
}

long segPER::fncCommNbrCount() const {
    long n = 0;
    for (int len : length_)
        if (len > 0) ++n;
    return n;
}

bool segPER::fncCommNbrPresent(int pair) const {
    return pair >= 1 && pair <= kCommNbrPairs && length_[static_cast<size_t>(pair - 1)] > 0;
}

std::vector<int> segPER::presentCommNbrs() const {
    std::vector<int> out;
    for (int n = 1; n <= kCommNbrPairs; ++n)
        if (fncCommNbrPresent(n)) out.push_back(n);
    return out;
}

std::string segPER::fncGetCommNbrRecordString(int pair, bool force) const {
    if (!fncCommNbrPresent(pair)) return {};
    const char sep = delimiters().known() ? delimiters().element : '*';
    std::string text;
    // Built from the back: empty fields at the end are dropped unless forced, but one ahead of a
    // value keeps its separator. An empty qualifier with number 555 gives "**555" when the
    // separator is '*'.
    for (int f = length_[static_cast<size_t>(pair - 1)]; f >= 1; --f) {
        const std::string& v = *field(pair, f);
        if (!v.empty() || !text.empty() || force) text = sep + v + text;
    }
    return text;
}

void segPER::checkFields(ParseContext&) {
    checkElementInto(HIPAAErrors, PER01, "PER01", "ID", 2, 2);
    checkElementInto(HIPAAErrors, PER02, "PER02", "AN", 1, 60);
    checkElementInto(HIPAAErrors, PER09, "PER09", "AN", 1, 20);
    for (int n : presentCommNbrs()) {
        // Pair n sits at elements 2n+1 and 2n+2, so pair 2 reports as PER05 and PER06.
        checkElementInto(HIPAAErrors, *field(n, 1), "PER" + fncPadLeft(std::to_string(2 * n + 1), 2, '0'), "ID", 2, 2);
        checkElementInto(HIPAAErrors, *field(n, 2), "PER" + fncPadLeft(std::to_string(2 * n + 2), 2, '0'), "AN", 1,
                         80);
    }
}

std::string segPER::caption() const {
    std::string c = "PER  " + fncContactFunctionCodeDesc(PER01);
    if (!PER02.empty()) c += "  " + PER02;
    return c;
}

void segPER::details(std::vector<DetailRow>& rows) const {
    const std::string label = "_" + std::string(kSegmentID);
    for (int n : presentCommNbrs())
        rows.push_back({label, fncCommNbrQualifierDesc(*field(n, 1)) + " = " + *field(n, 2),
                        label + fncGetCommNbrRecordString(n, false), label, std::string()});
}

}  // namespace velmora
