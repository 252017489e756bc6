// Find, Find Next, Find Previous, Replace and Replace All over the segment list.
#include <QAction>
#include <QListView>
#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>

#include "ui/cp1252.h"
#include "ui/frm_velmora.h"
#include "ui/off_thread.h"
#include "ui/segment_detail/segment_detail.h"
#include "ui/segment_detail/segment_model.h"
#include "ui/segment_detail/segment_search.h"

namespace velmora::ui {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

SegmentQuery SegmentDetailPage::query() const {
    SegmentQuery q(search_.searchText, search_.matchCase != 0, window_.delimiters().element);
    if (search_.inSegment) q.onlyIn(search_.segmentFilter);
    return q;
}

// A search that finds nothing walks the whole list (a large file's take a
// tenth of a second or more): the segments near the start are looked at
// here, the rest beside the window's events, as Replace All's walk goes.
long SegmentDetailPage::fncFIND(bool forward, long from) {
    if (!listLoaded_) return 0;
    constexpr long kNear = 65536;  // a couple of milliseconds' worth
    const colRecords& records = window_.records();
    const SegmentQuery q = query();
    long hit = forward ? findNext(records, q, from, kNear) : findPrevious(records, q, from, kNear);
    const long rest = forward ? std::max(from, 1L) + kNear : std::min(from, records.Count()) - kNear;
    if (hit > 0 || rest < 1 || rest > records.Count()) return hit;
    const std::exception_ptr failed = runCommandBesideEvents(
        [&] { hit = forward ? findNext(records, q, rest) : findPrevious(records, q, rest); });
    return failed ? 0 : hit;
}

void SegmentDetailPage::setFindItemsVisible(bool next, bool previous) {
    if (mnuFindNext) mnuFindNext->setVisible(next);
    if (mnuFindPrevious) mnuFindPrevious->setVisible(previous);
}

// A hit: the grid shows it in its top row, marked, and the message list
// what its elements hold; with a replacement text the hit is replaced there
// and its old text listed instead.
void SegmentDetailPage::showHit(long segment) {
    closeEditor();
    search_.lastHit = segment;
    setFirstVisibleSegment(segment);
    if (!search_.replaceText.empty()) {
        colRecords& records = window_.records();
        const std::string_view old = records.Data(segment);
        std::optional<std::string> now =
            replacedText(old, search_.searchText, search_.replaceText, search_.matchCase != 0);
        if (now) {
            std::string line = std::to_string(segment) + " " + std::string(old);
            if (model_->setSegmentText(segment, std::move(*now))) messages_->append(std::move(line));
        }
    } else {
        prcSHOW_SEGMENT_LEGEND(window_.records().Data(segment));
    }
    model_->setHighlight(segment);
    grdSEGMENT->setCurrentIndex(grdSEGMENT->cellOf(segment, SegmentListModel::TextColumn));
    focusGrid();
}

void SegmentDetailPage::mnuFIND_Click() {
    if (!window_.fileShown()) return;
    closeEditor();
    const colRecords& records = window_.records();
    const char separator = window_.delimiters().element;

    frmSEARCH dialog(this);
    dialog.setSearchText(fromCp1252(search_.searchText));
    dialog.setReplaceText(fromCp1252(search_.replaceText));
    dialog.setMatchCase(search_.matchCase);
    dialog.setSegment(fromCp1252(search_.segmentFilter));
    if (listLoaded_) {
        // A large file's segment IDs take a walk over every segment: beside
        // the window's events, as Replace All's walk goes.
        std::vector<std::string> ids;
        if (runCommandBesideEvents([&] { ids = distinctSegmentIds(records, separator); })) ids.clear();
        for (const std::string& id : ids) dialog.fncAddSegment(fromCp1252(id));
    }
    if (!dialog.Show(run_)) {
        // Closed without Find: nothing is searched.
        search_.matchCase = 0;
        search_.inSegment = false;
        return;
    }

    std::string s = toCp1252(dialog.SearchText());
    const std::string r = toCp1252(dialog.ReplaceText());
    search_.inSegment = dialog.FindInSegment();
    if (search_.inSegment) search_.segmentFilter = toCp1252(dialog.Segment());
    search_.matchCase = dialog.MatchCase();
    const bool all = dialog.ReplaceAll();
    if (search_.matchCase == 0) s = upperCase1252(s);
    if (s.empty()) return;

    search_.lastHit = 0;
    search_.searchText = s;
    search_.replaceText = r;
    if (!r.empty()) {
        messages_->clear();
        messages_->append("Replace  " + quoted(s) + "  with  " + quoted(r));
    }

    if (all) {
        // Every segment that holds the text, wherever in it; only the
        // segments that change are listed and counted. The walk over the
        // list goes beside the window's events (a large file's take a
        // second), the window taking no command meanwhile; the new texts go
        // into the list afterwards, each as an edit would.
        std::vector<std::string> listed;
        std::vector<std::pair<long, std::string>> edits;
        SegmentQuery q(s, search_.matchCase != 0, separator);
        if (listLoaded_) {
            const char terminator = model_->terminator();
            std::atomic<int> done{0};
            const std::exception_ptr failed = runCommandBesideEvents(
                [&] {
                    replaceAll(
                        records, q, r,
                        [&](long i, std::string_view old, std::string now) {
                            holdToSegments(now, terminator);
                            if (now == old) return false;
                            listed.push_back(std::to_string(i) + " " + std::string(old));
                            edits.emplace_back(i, std::move(now));
                            return true;
                        },
                        [&done](long walked, long total) {
                            done.store(static_cast<int>(1000.0 * static_cast<double>(walked) / static_cast<double>(total)));
                        });
                },
                window_.progressBar(), &done);
            if (failed) {
                listed.clear();
                edits.clear();
            }
        }
        const long count = static_cast<long>(edits.size());
        {
            // A part at a time, on the window's thread, which answers its
            // events between the parts, taking no command, under the wait
            // cursor once they take longer than a slice (half a million
            // changes and their lines take the better part of a second).
            const HoldCommands hold;
            Slices slices(true);
            constexpr size_t kPart = 4096;
            for (size_t from = 0; from < edits.size(); from += kPart) {
                const auto begin = static_cast<std::ptrdiff_t>(from);
                const auto end = static_cast<std::ptrdiff_t>(std::min(edits.size(), from + kPart));
                model_->setSegmentTexts({std::make_move_iterator(edits.begin() + begin),
                                         std::make_move_iterator(edits.begin() + end)});
                messages_->append(std::vector<std::string>(std::make_move_iterator(listed.begin() + begin),
                                                           std::make_move_iterator(listed.begin() + end)));
                slices.pauseIfDue();
            }
        }
        search_.searchText.clear();
        search_.replaceText.clear();
        setFindItemsVisible(false, false);
        setFirstVisibleSegment(1);
        model_->setHighlight(0);
        search_.lastHit = 1;
        notifier_.message("Replaced   " + std::to_string(count) + "  " + quoted(s) + "  with  " + quoted(r) +
                              "  Use the Update Button to Save Changes.",
                          "Search/Replace Results");
        return;
    }

    const long hit = fncFIND(true, 1);
    if (hit > 0) {
        if (mnuFindNext) mnuFindNext->setVisible(true);
        if (r.empty() && mnuFindPrevious) mnuFindPrevious->setVisible(true);
        showHit(hit);
        return;
    }
    setFindItemsVisible(false, false);
    setFirstVisibleSegment(1);
    model_->setHighlight(0);
    search_.lastHit = 1;
    notifier_.message("Search for  " + quoted(s) + "  not found", "Search Results");
}

void SegmentDetailPage::mnuFindNext_Click() {
    if (search_.searchText.empty()) return;
    const long hit = fncFIND(true, search_.lastHit + 1);
    if (hit > 0) {
        showHit(hit);
        return;
    }
    if (!segmentTabShown()) {
        closeEditor();
        return;
    }
    if (!search_.replaceText.empty())
        notifier_.message("No more next instances of  " + quoted(search_.searchText) +
                              "  found.  Use the Update Button to Save Changes.",
                          "Search/Replace Results");
    else
        notifier_.message("No more next instances of  " + quoted(search_.searchText) + "  found.", "Search Results");
}

void SegmentDetailPage::mnuFindPrevious_Click() {
    if (search_.searchText.empty()) return;
    const long hit = fncFIND(false, search_.lastHit - 1);
    if (hit > 0) {
        showHit(hit);
        return;
    }
    notifier_.message("No more previous instances of  " + quoted(search_.searchText) + "  found.", "Search Results");
}

}  // namespace velmora::ui
