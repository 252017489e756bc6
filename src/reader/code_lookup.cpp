/*
 * Finds a code's text by binary search in a table sorted by code, and builds the marked form for a
 * code the table lacks.
 */
#include "reader/code_lookup.h"

#include <algorithm>

#include "core/text.h"

namespace velmora {

const CodeText* findCode(std::span<const CodeText> byCode, std::string_view code) {
    auto it = std::lower_bound(byCode.begin(), byCode.end(), code,
                               [](const CodeText& row, std::string_view c) { return textBefore(row.code, c); });
    // lower_bound stops at the first row not before the code, which may hold a later code, so
    // equality is tested as well.
    if (it == byCode.end() || !sameText(it->code, code)) return nullptr;
    return &*it;
}

std::string unlistedCode(std::string_view code) {
    std::string s;
    s.reserve(code.size() + 6);
    s += "???";
    s += code;
    s += "???";
    return s;
}

std::string describeCode(std::span<const CodeText> byCode, std::string_view code) {
    if (const CodeText* row = findCode(byCode, code)) return std::string(row->text);
    return unlistedCode(code);
}

}  // namespace velmora
