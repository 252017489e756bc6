/*
 * Turns one record into a row of grid cells with their text, widths and colours. splitElementRow
 * starts from the reset row, cuts the record at the element separator and hands each piece to a
 * RowBuilder, which adds columns as needed and picks colours. The builder returns the last column
 * it filled, so a composite pushes later elements to the right. The final piece is cut at the
 * terminator and flagged as last, which changes column growth and how an empty piece is treated.
 */
#include "ui/element_cells.h"

namespace velmora::ui {

ElementRow resetElementRow() {
    ElementRow r;
    r.cells.resize(2);
    r.cells[0].widthTwips = 500;
    r.cells[0].centred = true;
    r.cells[1].widthTwips = 100;
    return r;
}

namespace {
class RowBuilder {
public:
    RowBuilder(ElementRow& row, bool underscore) : row_(row), underscore_(underscore) {}

    // Growth before column c is written: rule A keeps one spare column after
    // the last one written; rule B lets the last element take it.
    ElementCell& column(size_t c, bool last) {
        // From the two starting cells, writing column 1 as not last grows the row to three and
        // leaves column 2 spare; writing column 2 as last then fills that spare without growth.
        const size_t count = row_.cells.size();
        if (last ? c >= count : c + 1 >= count) row_.cells.emplace_back();
        while (row_.cells.size() <= c) row_.cells.emplace_back();
        return row_.cells[c];
    }

    void empty(size_t c) {
        ElementCell& cell = column(c, false);
        cell.widthTwips = 100;
        cell.measured = false;
        cell.back = gridcolour::Empty;
    }

    void text(size_t c, bool last, std::string_view t, std::optional<uint32_t> back = std::nullopt) {
        ElementCell& cell = column(c, last);
        cell.centred = false;
        cell.text = std::string(t);
        cell.measured = true;
        if (back) cell.back = back;
    }

    void plain(size_t c, bool last, std::string_view t) {
        text(c, last, t);
        if (!underscore_) return;
        if (c == 0) {
            row_.cellsBack = gridcolour::RowCells;
            row_.cells[0].back = gridcolour::RowId;
            row_.cells[0].fore = gridcolour::RowIdText;
        } else {
            row_.cells[c].back = gridcolour::RowCells;
        }
    }

    // One cell per component; returns the column of the last one.
    size_t composite(size_t c, bool last, std::string_view element, char comp) {
        size_t k = 0;
        while (true) {
            size_t q = element.find(comp, k);
            if (q == std::string_view::npos) {
                text(c, last, element.substr(k), gridcolour::Component);
                return c;
            }
            std::string_view part = element.substr(k, q - k);
            uint32_t back = k == 0 ? gridcolour::FirstComponent : gridcolour::Component;
            // As the last element, "A::B" split at ":" gives "A" in FirstComponent, "" in
            // EmptyLastComponent and "B" in Component; in an earlier element the empty middle is
            // Component.
            if (last && k != 0 && part.empty()) back = gridcolour::EmptyLastComponent;
            text(c, last, part, back);
            ++c;
            k = q + 1;
        }
    }

    size_t element(size_t c, bool last, std::string_view e, char comp) {
        if (e.empty() && !last) {
            empty(c);
        } else if (e.size() == 1) {
            // A lone character stays text even when it equals the component separator, so it is
            // not split into two empty cells.
            text(c, last, e);
        } else if (comp != 0 && e.size() >= 2 && e.find(comp) != std::string_view::npos) {
            return composite(c, last, e, comp);
        } else {
            plain(c, last, e);
        }
        return c;
    }

private:
    ElementRow& row_;
    bool underscore_;
};
}  // namespace

ElementRow splitElementRow(std::string_view record, const Delimiters& d) {
    ElementRow row = resetElementRow();
    if (record.empty()) return row;
    RowBuilder b(row, record.front() == '_');
    size_t s = 0;
    size_t c = 0;
    if (d.element != 0) {
        for (size_t p; (p = record.find(d.element, s)) != std::string_view::npos;) {
            c = b.element(c, false, record.substr(s, p - s), d.component) + 1;
            s = p + 1;
        }
    }
    // With "*" and "~", "N1*85~" arrives here with s = 3; the terminator is found at 5 and the
    // last cell is "85".
    size_t p = d.terminator != 0 ? record.find(d.terminator, s) : std::string_view::npos;
    if (p == std::string_view::npos) p = record.size();
    b.element(c, true, record.substr(s, p - s), d.component);
    return row;
}

}  // namespace velmora::ui
