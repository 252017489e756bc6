#pragma once
// The models behind the Segment Detail tab: the segment grid over the flat
// segment list (answers for the rows on screen only, whatever the list's
// size) and the message list under it.
#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QFont>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/record_strings.h"
#include "ui/segment_detail/segment_clip.h"

namespace velmora::ui {

namespace segmentcolour {
inline constexpr uint32_t NumberHeader = 0x00C0C0;  // &H00BBGGRR: dark yellow
inline constexpr uint32_t TextHeader = 0xC0C000;    // teal
inline constexpr uint32_t Checked = 0xC0FFC0;       // light green: text cells while syntax is checked
inline constexpr uint32_t Hit = 0xFFFF80;           // light cyan: the segment a search found
}  // namespace segmentcolour

// Column 0 the segment's number, column 1 its text. The rows are a window
// of the list: row r is segment base() + r + 1. A grid keeps an entry for
// each of its rows (Qt's row header takes eight bytes a row), so a list of
// millions of segments is never rows all at once; the grid moves the window
// as it scrolls. A list no longer than a window is all rows, from segment 1.
// Every change to the list goes through here so that the view hears of it.
class SegmentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn = 0, TextColumn = 1 };
    static const char* const kTextCaption;

    explicit SegmentListModel(QObject* parent = nullptr);

    // The most rows a window holds.
    static constexpr long kWindowRows = 1L << 16;
    // The most characters a text cell (and its tooltip) shows of a segment;
    // a longer one shows that many and an ellipsis. More than any row of any
    // screen shows, and few enough that a row paints in a moment whatever
    // the segment's length (the style lays out the whole text it is given
    // to elide it, on every paint).
    static constexpr size_t kShownChars = 8192;

    // The list to show, its window at its start; nullptr or an empty list
    // shows no rows.
    void setRecords(colRecords* records);
    // The list was replaced or changed as a whole.
    void reload();
    colRecords* records() const { return records_; }
    long segmentCount() const { return count_; }

    // The window: the segments before its first row, and how many it holds
    // at most (a smaller window for tests).
    long base() const { return base_; }
    void setWindowRows(long rows);
    long windowRows() const { return windowRows_; }
    long segmentOfRow(int row) const { return base_ + row + 1; }
    // The row of a segment, -1 outside the window.
    int rowOfSegment(long segment) const;
    // The cell of a segment, invalid outside the window.
    QModelIndex cellOf(long segment, int column) const;
    // The window from segment base + 1 on (held inside the list); the rows
    // are made anew when it moves.
    void moveWindow(long base);

    // The grid's font: numbers and headings are drawn in its bold form.
    void setFont(const QFont& font);
    // Whether the text cells are coloured (syntax checking on); asked on every paint.
    void setColouring(std::function<bool()> coloured) { coloured_ = std::move(coloured); }
    // The segment a search found (0: none).
    void setHighlight(long segment);
    long highlight() const { return highlight_; }

    // The file's segment terminator, which edited texts are held to (0: none).
    void setTerminator(char terminator) { terminator_ = terminator; }
    char terminator() const { return terminator_; }

    // Changes to the list. Every text set or put in here is an edit and is
    // held to withoutEmptySegments; setSegmentText says whether the segment
    // changed.
    bool setSegmentText(long segment, std::string text);
    // Several segments' texts at once (position, text), as many calls of
    // setSegmentText would set them, with one repaint.
    void setSegmentTexts(std::vector<std::pair<long, std::string>> texts);
    void insertSegments(long at, std::vector<std::string> texts);
    void removeSegment(long segment);
    // Texts of these segments changed in the list itself.
    void segmentsChanged(long from, long to);
    // n segments were put in the list itself before position at (texts held
    // to withoutEmptySegments).
    void segmentsInserted(long at, long n);

    // The segment in the top row of the view (asked when a block of more
    // segments than a window holds is put in inside the window, which then
    // keeps the rows on screen); without it, the window's first.
    void setShownTop(std::function<long()> top) { shownTop_ = std::move(top); }

    // Whether the list holds changes not yet written to the file: every
    // change above sets it, but for texts set back to what was written (an
    // edit undone in the editor); a list set anew starts without, and a
    // write clears it.
    bool modified() const { return modified_; }
    void setModified(bool on);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void modifiedChanged(bool modified);
    // The list's length or the window's place changed.
    void windowChanged();

private:
    void repaint(long from, long to);
    // A change that is not one segment's text: modified until written.
    void reshaped();
    void renumber();
    void putRowsIn(long row, long n);

    colRecords* records_ = nullptr;
    long count_ = 0;   // the list's segments
    long base_ = 0;    // those before the window
    long rows_ = 0;    // the window's rows
    long windowRows_ = kWindowRows;
    long highlight_ = 0;
    char terminator_ = 0;
    bool modified_ = false;
    // A text told by its length and a hash of its bytes: a copy of a
    // segment of megabytes, at its first key, held the window.
    struct WrittenText {
        size_t length = 0;
        size_t hash = 0;
        static WrittenText of(std::string_view text) { return {text.size(), std::hash<std::string_view>{}(text)}; }
        // (hashed only when the lengths are the same)
        bool same(std::string_view text) const {
            return text.size() == length && std::hash<std::string_view>{}(text) == hash;
        }
    };
    // The texts as last written of the segments whose text has been set one
    // by one since, while no other change was made (reshaped_).
    std::unordered_map<long, WrittenText> writtenTexts_;
    bool reshaped_ = false;
    std::function<bool()> coloured_;
    std::function<long()> shownTop_;
    QFont bold_;
};

// The message list: results of the segment commands and the legend of the
// segment being edited. Lines are bytes as in the file.
class MessageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MessageListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void clear();
    void insertFirst(std::string line);
    void append(std::string line);
    void append(std::vector<std::string> lines);
    const std::deque<std::string>& lines() const { return lines_; }
    // The lines put first since the list was last emptied: the newest
    // messages, above a Replace All's listing or a legend.
    size_t newestLines() const { return newest_; }

    // The legend of the segment being edited: the list holds it alone; lines
    // put before it later move it down. dropLegend takes it out again, and
    // leaves every other line.
    void showLegend(std::vector<std::string> lines);
    void dropLegend();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Asked for every row at each layout of the list: answered without the
    // base's two virtual calls.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
        return row >= 0 && column == 0 && !parent.isValid() && static_cast<size_t>(row) < lines_.size()
                   ? createIndex(row, 0)
                   : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::deque<std::string> lines_;
    size_t legendAt_ = 0;    // the legend's first row
    size_t legendRows_ = 0;  // 0: no legend in the list
    size_t newest_ = 0;
};

}  // namespace velmora::ui
