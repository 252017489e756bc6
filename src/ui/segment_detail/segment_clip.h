#pragma once
// Segment texts: edited texts as the list keeps them, texts to and from the
// clipboard, a list made anew with texts put in, and the line export; the
// whole numbers the range and insertion-point boxes take. Standard library
// only.
#include <functional>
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

// Blanks and tabs, and line breaks that do not end segments: what a piece
// between two terminators may hold and still hold nothing.
inline bool isBlank(char c, char terminator) {
    return c != terminator && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
}

// A segment text that would run into the segment after it when the list is
// written out one text after another: what follows its last terminator (all
// of it when it has none) holds more than blanks and line breaks. Always
// false when the file has no terminator (0).
inline bool runsIntoNext(std::string_view text, char terminator) {
    if (terminator == 0) return false;
    const size_t last = text.rfind(terminator);
    for (size_t i = last == std::string_view::npos ? 0 : last + 1; i < text.size(); ++i)
        if (!isBlank(text[i], terminator)) return true;
    return false;
}

// An edited segment text as the list keeps it: no piece of it is written as
// a segment that holds nothing. A piece that holds nothing but blanks and
// tabs, standing where a segment would begin (at the text's start, or after
// a terminator) and ended by a terminator or by the text's end, is left out
// with its terminator: a blank typed after a segment's own terminator, or
// between two terminators. Line breaks, and the indent after one, which a
// read passes over, stay. Blanks inside a segment, or before its ID, are
// data; a terminator inside still ends a segment there, and a text of
// nothing but terminators and blanks becomes empty. Unchanged without a
// terminator (0).
std::string withoutEmptySegments(std::string_view text, char terminator);
// Whether withoutEmptySegments gives the text back as it is: a look at
// where each segment begins, so that an edit of a segment of megabytes is
// not copied once more.
bool keepsEverySegment(std::string_view text, char terminator);
// The text as withoutEmptySegments gives it, in place.
void holdToSegments(std::string& text, char terminator);

// Pasted text cut after each segment terminator: the pieces, in order, and
// what was left out after the last of them.
struct PastedText {
    std::vector<std::string> pieces;
    // The text after the last terminator (all of it when there is none),
    // line breaks and the blanks around it taken out; empty when that holds
    // nothing but blanks or a lone terminator.
    std::string leftOut;
};
// Text after the last terminator is left out, and so is a lone terminator
// as the last character. CR and LF are taken out of each piece, as the file
// reader takes them out, unless the terminator is one of them. A piece that
// holds nothing but blanks before its terminator is no segment and is
// passed over.
PastedText splitPastedText(std::string_view text, char terminator);
// The same cut, handing each piece to take as it is cut (a text that
// withoutEmptySegments keeps as it is) and answering what was left out.
std::string cutPastedText(std::string_view text, char terminator, const std::function<void(std::string_view)>& take);

// Texts one after another in one string, each known by where it ends: very
// many segment texts without a string for each.
struct TextRun {
    std::string bytes;
    std::vector<size_t> ends;
    size_t size() const { return ends.size(); }
    std::string_view operator[](size_t i) const {
        const size_t from = i == 0 ? 0 : ends[i - 1];
        return std::string_view(bytes).substr(from, ends[i] - from);
    }
    void push_back(std::string_view text) {
        bytes.append(text);
        ends.push_back(bytes.size());
    }
};

// The list with the texts put in before position at (1 to Count + 1), in
// order, as InsertMany puts them, made as a list of its own: every text, the
// list's and the run's, stands in one new block of bytes (a text too long
// for a span of it is a copy), and the lead is the list's. It has room for
// `room` segments more before its list of positions has to move. progress
// is told the texts placed so far and of how many, now and then.
colRecords withInserted(const colRecords& list, long at, const TextRun& texts, size_t room = 0,
                        const std::function<void(long done, long total)>& progress = {});

// The 32-bit whole number a box holds: blanks around, an optional sign,
// digits with at most one decimal point; a fraction is rounded to the
// nearest whole number, halves to even. Nothing for any other text.
std::optional<long> parseWholeNumber(std::string_view text);

// A segment goes into the line export when its segment ID compares above a
// single blank, byte by byte.
bool exportsAsLine(std::string_view segment, const Delimiters& d);

}  // namespace velmora::ui
