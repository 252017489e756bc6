#pragma once
// How one record splits into the cells of the element grid: one cell per
// element, one per component of a composite element, with the colours that
// mark empty elements, components, and the detail and error rows ("_").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delimiters.h"

namespace velmora::ui {

namespace gridcolour {
inline constexpr uint32_t Fixed = 0x80C0FF;          // column 0 when the cell has no colour of its own
inline constexpr uint32_t Cells = 0xC0FFC0;          // the other cells
inline constexpr uint32_t Outside = 0xE0E0E0;        // the area outside the cells
inline constexpr uint32_t Empty = 0xC0C0FF;          // an empty element
inline constexpr uint32_t FirstComponent = 0xFFFF00;
inline constexpr uint32_t Component = 0xFFFFC0;
inline constexpr uint32_t EmptyLastComponent = 0xC0C000;
inline constexpr uint32_t RowCells = 0xFFC0C0;       // the cells of a "_" row
inline constexpr uint32_t RowId = 0xFF8080;          // its first cell
inline constexpr uint32_t RowIdText = 0xFFFFFF;
}  // namespace gridcolour

struct ElementCell {
    std::string text;                 // bytes as in the file
    std::optional<uint32_t> back;     // &H00BBGGRR; none: the grid's colour
    std::optional<uint32_t> fore;
    bool measured = false;            // width: the text's width plus 100 twips
    int widthTwips = 100;             // when not measured
    bool centred = false;             // else left-aligned
};

struct ElementRow {
    std::vector<ElementCell> cells;   // column 0 first; the last may be the empty spare column
    uint32_t cellsBack = gridcolour::Cells;
};

// The empty grid: a centred column 0 of 500 twips and a spare column of 100.
ElementRow resetElementRow();
// Splits a record. An element that no terminator follows runs to the end of
// the text, and a record of any length is shown whole.
ElementRow splitElementRow(std::string_view record, const Delimiters& d);

}  // namespace velmora::ui
