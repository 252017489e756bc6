#pragma once
// Code lists: an X12 code value and the English words shown beside it.
//
// Every list is a constexpr table written in the order the code list gives
// it; a sorted copy is made at compile time for the lookup, and a code that
// occurs twice in one list does not compile. Codes are compared exactly:
// case, blanks and length all count.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

struct CodeText {
    std::string_view code;
    std::string_view text;
};

template <std::size_t N>
struct CodeList {
    std::array<CodeText, N> rows{};    // in the order the list gives them
    std::array<CodeText, N> byCode{};  // the same rows sorted by code

    consteval explicit CodeList(const CodeText (&list)[N]) {
        for (std::size_t i = 0; i < N; ++i) rows[i] = byCode[i] = list[i];
        std::sort(byCode.begin(), byCode.end(),
                  [](const CodeText& a, const CodeText& b) { return a.code < b.code; });
        for (std::size_t i = 1; i < N; ++i)
            if (byCode[i - 1].code == byCode[i].code) throw "a code occurs twice in one list";
    }
};

template <std::size_t N>
consteval CodeList<N> codeList(const CodeText (&list)[N]) { return CodeList<N>(list); }

// The row whose code equals `code`, or nullptr. `byCode` is sorted by code.
const CodeText* findCode(std::span<const CodeText> byCode, std::string_view code);

// What a list gives for a code it does not hold: "???", the code as
// received, "???".
std::string unlistedCode(std::string_view code);

// The common lookup: the code's text, or the unlisted form.
std::string describeCode(std::span<const CodeText> byCode, std::string_view code);

template <std::size_t N>
std::string describeCode(const CodeList<N>& list, std::string_view code) {
    return describeCode(std::span<const CodeText>(list.byCode), code);
}

}  // namespace velmora
