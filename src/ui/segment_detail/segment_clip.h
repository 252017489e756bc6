#pragma once
// Segment texts to and from the clipboard and the line export; the whole
// numbers the range and insertion-point boxes take. Standard library only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delimiters.h"
#include "core/record_strings.h"

namespace velmora::ui {

// The texts of segments from..to, in order, with nothing between them. A
// range that reaches past the last segment is cut there; an empty text when
// the range holds no text at all.
std::string joinSegments(const colRecords& records, long from, long to);

// Pasted text cut after each segment terminator, in order. Text after the
// last terminator is left out, and so is a lone terminator as the last
// character. CR and LF are taken out of each piece, as the file reader takes
// them out, unless the terminator is one of them.
std::vector<std::string> splitPastedText(std::string_view text, char terminator);

// The 32-bit whole number a box holds: blanks around, an optional sign,
// digits with at most one decimal point; a fraction is rounded to the
// nearest whole number, halves to even. Nothing for any other text.
std::optional<long> parseWholeNumber(std::string_view text);

// A segment goes into the line export when its segment ID compares above a
// single blank, byte by byte.
bool exportsAsLine(std::string_view segment, const Delimiters& d);

}  // namespace velmora::ui
